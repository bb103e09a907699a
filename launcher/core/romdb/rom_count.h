// The progress total of a database build: the ROMs of a folder tree.
#pragma once

#include <string>

// The files under folder that count_filter takes, at every depth, plus one
// for each subfolder (name not beginning with '.') that holds any. Links
// are followed, but a folder already visited is not entered again.
// 0 when folder cannot be opened.
int CountNumber(const std::string& folder);
