// show.json, the show and hide choices of one catalogue folder: a JSON
// array of {"label", "show"} objects. The owner of that file.
#pragma once

#include "catalogue_records.h"

#include <string>
#include <vector>

constexpr char kShowConfFile[] = "show.json";

// The show list of the catalogue folder being read; the record readers
// take their show flags from it.
std::vector<ShowConf>& showConfList();
// The show flag of the first record labelled label, else 1.
int showFlagFor(const std::string& label);

// Replaces list with the records of folder/fileName: each element with a
// string "label" and a number "show", in order. A file that is missing or
// cannot be read whole leaves list empty.
void loadShowConf(const char* folder, const char* fileName, std::vector<ShowConf>& list);
// Replaces folder/fileName with list, formatted; an empty list writes
// nothing. 0, or -1 when the file was left as it was.
int saveShowConf(const std::string& folder, const char* fileName, const std::vector<ShowConf>& list);
