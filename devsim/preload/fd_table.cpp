// Which descriptors belong to a stand-in device. kindOf() is on the path of
// every read and write of the process, so it is one atomic load.
#include "preload.h"

#include <atomic>
#include <map>
#include <mutex>

namespace devsim::preload {

namespace {

constexpr int kMaxFd = 65536;
std::atomic<uint8_t> gKinds[kMaxFd];

struct Table {
    std::mutex lock;
    std::map<int, Tracked> entries;
};

Table& table() {
    static Table* t = new Table;  // never destroyed: closes run until the very end
    return *t;
}

}  // namespace

Kind kindOf(int fd) {
    if (fd < 0 || fd >= kMaxFd) return Kind::None;
    return static_cast<Kind>(gKinds[fd].load(std::memory_order_acquire));
}

void track(int fd, const Tracked& t) {
    if (fd < 0 || fd >= kMaxFd) return;
    std::lock_guard<std::mutex> g(table().lock);
    table().entries[fd] = t;
    gKinds[fd].store(static_cast<uint8_t>(t.kind), std::memory_order_release);
}

Tracked lookup(int fd) {
    if (kindOf(fd) == Kind::None) return Tracked{};
    std::lock_guard<std::mutex> g(table().lock);
    auto it = table().entries.find(fd);
    return it == table().entries.end() ? Tracked{} : it->second;
}

void update(int fd, const Tracked& t) {
    std::lock_guard<std::mutex> g(table().lock);
    auto it = table().entries.find(fd);
    if (it != table().entries.end()) it->second = t;
}

Tracked untrack(int fd) {
    if (kindOf(fd) == Kind::None) return Tracked{};
    std::lock_guard<std::mutex> g(table().lock);
    Tracked t;
    auto it = table().entries.find(fd);
    if (it != table().entries.end()) {
        t = it->second;
        table().entries.erase(it);
    }
    gKinds[fd].store(0, std::memory_order_release);
    return t;
}

int nextSerial() {
    static std::atomic<int> serial{0};
    return ++serial;
}

}  // namespace devsim::preload
