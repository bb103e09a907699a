/*
 * Lays out, reads and blocks files for tests, and finds recorded tool runs in a log with one line
 * per call. Writers make missing parent directories first. Failed system calls are not reported,
 * so a test notices them only by what it reads back.
 */
#include "hw_test_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hw_test {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

// The search starts past the root slash: "/a/b/c" makes "/a" and "/a/b" but not the last part.
void makeParents(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0755);
  }
}

}  // namespace

void writeFile(const std::string& path, const std::string& text) {
  makeParents(path);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void removeFile(const std::string& path) { unlink(path.c_str()); }

void blockFile(const std::string& path) {
  unlink(path.c_str());
  makeParents(path);
  // A directory in the file's place makes opening it for writing fail, even for root.
  mkdir(path.c_str(), 0755);
}

void unblockFile(const std::string& path) { rmdir(path.c_str()); }

void writeScript(const std::string& path, const std::string& body) {
  writeFile(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
}

std::string recordDir() {
  const char* dir = std::getenv("DEVSIM_LOG");
  return dir ? dir : "/run/devsim/log";
}

std::vector<std::string> toolCalls(const std::string& tool) {
  std::vector<std::string> calls;
  std::ifstream in(recordDir() + "/calls.log");
  std::string line;
  // The closing quote makes the name match whole: "am" does not find "amixer".
  std::string prefix = "[\"" + tool + "\"";
  while (std::getline(in, line)) {
    if (line.compare(0, prefix.size(), prefix) == 0) calls.push_back(line);
  }
  return calls;
}

void clearToolCalls() { removeFile(recordDir() + "/calls.log"); }

}  // namespace hw_test
