// A driver attribute that cannot be opened for writing, for the tests of
// the writers: a folder takes the attribute's place.
#pragma once

#include "devsim.h"

#include <string>

namespace hw_test {

inline void blockAttribute(const std::string& path) {
    devsim::removePath(path);
    devsim::makeFolders(path);
}

inline void unblockAttribute(const std::string& path) { devsim::removePath(path); }

}  // namespace hw_test
