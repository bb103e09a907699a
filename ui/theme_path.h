// The folder of the current theme, ending in '/' ("../res/" for the
// built-in one); null until start-up chose the theme.
#pragma once

extern char* gThemePath;
