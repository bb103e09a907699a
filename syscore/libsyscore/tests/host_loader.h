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
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_) error_ = dlerror();
  }
  ~HostLoader() {
    if (handle_) dlclose(handle_);
  }
  HostLoader(const HostLoader&) = delete;
  HostLoader& operator=(const HostLoader&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }

  // The exported function `name` as type F; a failed test when missing.
  template <typename F>
  F function(const char* name) {
    void* found = handle_ ? dlsym(handle_, name) : nullptr;
    EXPECT_NE(found, nullptr) << name << " is not exported";
    return reinterpret_cast<F>(found);
  }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

// The library's path, given as the test program's first argument.
std::string libraryPath();
