// Sizes of the generated tables (title_tables_data.cpp), end marks
// included. Inside the library only.
#pragma once

#include "titledb.h"

#include <cstddef>

extern const size_t kMamedbEnCount;
extern const size_t kMamedbChCount;
