// A JSON data file read whole and parsed: the one open, read, parse and
// close of every reader of a JSON file.
#pragma once

#include <cjson/cJSON.h>

// What readJsonFile found, for a caller that logs each failure its own way.
enum class JsonFileStatus { kParsed, kNotOpened, kNotRead, kNotJson };

// The document in the data file at path, read through loadDataFile (only a
// regular file, 1 to LOAD_CONTENT_MAX_SIZE bytes, closed again): null when
// the file does not open, cannot be read whole or holds no JSON, which
// *status tells when status is not null. The caller deletes the document.
cJSON* readJsonFile(const char* path, JsonFileStatus* status = nullptr);
