// The system's scene folder "/usr/zorvik/scene": which scripts it holds,
// and installing or removing them when the list is left.
#pragma once

#include "menu_data.h"

#include <string>

// A launch value that names a file of the working folder: not empty, not
// "." or "..", no slash. Anything else is never copied nor deleted.
bool isPlainScriptName(const std::string& launch);

// Ticks every row whose launch is exactly the name of a regular file of
// the scene folder (names beginning with a dot left out).
void checkScriptsInSystem(MenuData& menu);

// Copies the working folder's file `launch` into the scene folder through
// a temporary file renamed over the old one: an existing file keeps its
// mode, a new one takes the source's permission bits less the umask, a
// planted link is replaced. Only a regular source is taken, opened
// without blocking. 0, or -1 with a message and the old file as it was.
int installScript(const std::string& launch);

// Deletes the scene folder's entry `launch`; 0 also when there is none.
int removeScript(const std::string& launch);

// For each row in order: ticked, install it; unticked, remove it unless
// a ticked row names the same script.
void copyScriptsToSystem(const MenuData& menu);
