/*
 * Keeps two maps from window type to builder function, one for the lists of page windows and one
 * for whole windows. Registration writes an entry, and the find functions look it up without
 * adding one, so asking for an unknown type leaves the maps unchanged.
 */
#include "page_factory.h"

#include <map>

namespace {

struct PageEntry {
    PageBuilder builder;
    bool placesItself;
};

// A static inside the function is constructed at the first call, so a registration made during
// static initialisation already finds a valid map.
std::map<int, PageEntry>& pages() {
    static std::map<int, PageEntry> registry;
    return registry;
}

std::map<int, WindowBuilder>& windows() {
    static std::map<int, WindowBuilder> registry;
    return registry;
}

}  // namespace

void registerPage(int type, PageBuilder builder, bool placesItself) { pages()[type] = {builder, placesItself}; }

void registerWindow(int type, WindowBuilder builder) { windows()[type] = builder; }

PageBuilder findPage(int type) {
    auto found = pages().find(type);
    return found == pages().end() ? nullptr : found->second.builder;
}

bool pagePlacesItself(int type) {
    auto found = pages().find(type);
    return found != pages().end() && found->second.placesItself;
}

WindowBuilder findWindow(int type) {
    auto found = windows().find(type);
    return found == windows().end() ? nullptr : found->second;
}

void clearPageRegistry() {
    pages().clear();
    windows().clear();
}
