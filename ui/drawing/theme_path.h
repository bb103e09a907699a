// The folder of the current theme, ending in '/' ("../res/" for the
// built-in one); null until start-up chose the theme.
#pragma once

extern char* gThemePath;

// Points gThemePath at a copy of folder. The text it pointed at before is
// kept, never freed: a worker thread that loads a picture may still be
// reading it. UI thread only.
void replaceThemePath(const char* folder);
