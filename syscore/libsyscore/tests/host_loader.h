// Loads libsyscore the way a game's host process does: the host has SDL
// (and, when it has one, the mixer-control library) loaded already, and
// looks the library's functions up by their C names.
#pragma once

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>

class HostLoader {
public:
    explicit HostLoader(const std::string& path) {
        // Loaded once for good, as the front end does: the C++ runtime linked
        // into the library keeps buffers of its own for as long as it is mapped.
        mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!mHandle) mError = dlerror();
    }
    ~HostLoader() {
        if (mHandle) dlclose(mHandle);
    }
    HostLoader(const HostLoader&) = delete;
    HostLoader& operator=(const HostLoader&) = delete;

    bool loaded() const { return mHandle != nullptr; }
    const std::string& error() const { return mError; }

    // The exported function `name` as type F; a failed test when missing.
    template <typename F>
    F function(const char* name) {
        void* found = mHandle ? dlsym(mHandle, name) : nullptr;
        EXPECT_NE(found, nullptr) << name << " is not exported";
        return reinterpret_cast<F>(found);
    }

private:
    void* mHandle = nullptr;
    std::string mError;
};

// The library's path, given as the test program's first argument.
std::string libraryPath();
