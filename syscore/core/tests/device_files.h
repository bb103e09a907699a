// Small helpers for the files of the simulated device.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

// A path that cannot be opened gives an empty string, the same as an empty file does.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline bool fileExists(const std::string& path)
{
    // access follows symbolic links, so a link whose target is gone counts as absent.
    return access(path.c_str(), F_OK) == 0;
}
