#include "theme_path.h"

#include <cstring>
#include <mutex>
#include <vector>

char* gThemePath = nullptr;

namespace {

// A handful at most: one per theme chosen while the program runs. Never
// destroyed, so the texts stay reachable to the very end.
std::vector<char*>* sRetiredPaths = new std::vector<char*>();
std::mutex sRetiredLock;

}  // namespace

void replaceThemePath(const char* folder) {
    char* copy = strdup(folder);
    char* old = __atomic_exchange_n(&gThemePath, copy, __ATOMIC_ACQ_REL);
    if (!old) return;
    std::lock_guard<std::mutex> hold(sRetiredLock);
    sRetiredPaths->push_back(old);
}
