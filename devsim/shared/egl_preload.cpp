/*
 * Decides from a program's own ELF headers, without running it, whether one extra library belongs
 * in its LD_PRELOAD. preloadFor drops that library from the inherited list, resolves the program
 * with findProgram, and appends it again when elfNeedsLibrary finds a matching DT_NEEDED entry.
 * Only the program's direct dependencies are looked at, not those of the libraries it loads. A
 * file that cannot be opened or parsed yields no names and so counts as not needing it.
 */
#include "egl_preload.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

namespace devsim {

namespace {

// A short read counts as failure. pread leaves the file offset alone, so the headers can be read
// in any order.
bool readAt(int fd, void* out, size_t size, uint64_t at) {
    return pread(fd, out, size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
}

// The DT_NEEDED names of one ELF class, read through the program headers
// (the dynamic section and the string table it points into).
template <typename Ehdr, typename Phdr, typename Dyn>
std::vector<std::string> neededNames(int fd) {
    std::vector<std::string> names;
    Ehdr eh;
    // The headers are read below as one packed array of Phdr, which only works when the file's
    // entry size is the same.
    if (!readAt(fd, &eh, sizeof eh, 0) || eh.e_phentsize != sizeof(Phdr)) return names;
    std::vector<Phdr> ph(eh.e_phnum);
    if (ph.empty() || !readAt(fd, ph.data(), ph.size() * sizeof(Phdr), eh.e_phoff)) return names;
    const Phdr* dynamic = nullptr;
    for (const Phdr& p : ph)
        if (p.p_type == PT_DYNAMIC) dynamic = &p;
    // The size comes from the file, so it is capped at 1 MiB before it decides an allocation.
    if (!dynamic || dynamic->p_filesz > (1u << 20)) return names;
    std::vector<Dyn> dyn(dynamic->p_filesz / sizeof(Dyn));
    if (!readAt(fd, dyn.data(), dyn.size() * sizeof(Dyn), dynamic->p_offset)) return names;
    uint64_t strtab = 0;
    std::vector<uint64_t> needed;
    for (const Dyn& d : dyn) {
        if (d.d_tag == DT_NULL) break;
        if (d.d_tag == DT_STRTAB) strtab = d.d_un.d_ptr;
        if (d.d_tag == DT_NEEDED) needed.push_back(d.d_un.d_val);
    }
    // The string table's address, as a place in the file.
    uint64_t strtabAt = 0;
    bool found = false;
    for (const Phdr& p : ph) {
        if (p.p_type == PT_LOAD && strtab >= p.p_vaddr && strtab < p.p_vaddr + p.p_filesz) {
            // DT_STRTAB holds a virtual address. With p_vaddr 0x401000, p_offset 0x1000 and strtab
            // 0x401200, the table is at 0x1200 in the file.
            strtabAt = p.p_offset + (strtab - p.p_vaddr);
            found = true;
        }
    }
    if (!found) return names;
    for (uint64_t offset : needed) {
        char name[256] = {};
        // The last byte stays zero, so the name ends even when it is cut at 255 bytes.
        if (pread(fd, name, sizeof name - 1, static_cast<off_t>(strtabAt + offset)) > 0) names.emplace_back(name);
    }
    return names;
}

}  // namespace

bool elfNeedsLibrary(const std::string& path, const std::string& prefix) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char ident[EI_NIDENT] = {};
    std::vector<std::string> names;
    if (readAt(fd, ident, sizeof ident, 0) && std::memcmp(ident, ELFMAG, SELFMAG) == 0) {
        if (ident[EI_CLASS] == ELFCLASS64) names = neededNames<Elf64_Ehdr, Elf64_Phdr, Elf64_Dyn>(fd);
        if (ident[EI_CLASS] == ELFCLASS32) names = neededNames<Elf32_Ehdr, Elf32_Phdr, Elf32_Dyn>(fd);
    }
    close(fd);
    for (const std::string& n : names)
        if (n.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

std::string findProgram(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The pass at start == size matters: "/a:" ends in an empty entry, which stands for the
    // current directory.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

std::string preloadFor(const std::string& program, const std::string& current) {
    const char* eglEnv = std::getenv("DEVSIM_EGL_PRELOAD");
    const std::string egl = eglEnv ? eglEnv : "";
    if (egl.empty()) return current;
    // Inherited from a program that uses EGL, it stays with that program.
    std::string list;
    size_t start = 0;
    while (start <= current.size()) {
        size_t end = current.find(':', start);
        if (end == std::string::npos) end = current.size();
        std::string entry = current.substr(start, end - start);
        if (!entry.empty() && entry != egl) list += (list.empty() ? "" : ":") + entry;
        start = end + 1;
    }
    // When the program is not found, the path is "", which cannot be opened, and the library stays
    // out.
    if (elfNeedsLibrary(findProgram(program), "libEGL.so")) list += (list.empty() ? "" : ":") + egl;
    return list;
}

}  // namespace devsim
