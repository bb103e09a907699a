/*
 * Gives the program-wide theme folder pointer its single definition.
 */
#include "theme_path.h"

char* gThemePath = nullptr;
