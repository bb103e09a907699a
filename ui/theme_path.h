// The folder of the current theme, ending in '/'; null for the built-in one.
#pragma once

extern char* gThemePath;
