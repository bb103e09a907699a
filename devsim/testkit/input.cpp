// Event device stand-ins a test plugs in, and the virtual devices programs
// make through uinput.
#include "devsim.h"
#include "evdev_desc.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace devsim {

namespace {

// Every event goes out in writes of whole events no larger than a pipe's
// atomic write, so a reader never sees part of one.
constexpr size_t kEventsPerWrite = 4096 / sizeof(input_event);

std::vector<std::string> readerQueues(const std::string& instance) {
  std::vector<std::string> names;
  if (DIR* d = opendir((instance + "/readers").c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

// Opens a reader's queue for writing; -1 (and the queue removed) when its
// reader is gone.
int openQueue(const std::string& instance, const std::string& name) {
  std::string path = instance + "/readers/" + name;
  int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENXIO) unlink(path.c_str());
  return fd;
}

// A reader that closes meanwhile ends the write (EPIPE, never SIGPIPE);
// one that stops reading gets what fits within a few seconds, as a device
// drops events nobody reads.
int writeAll(int fd, const void* data, size_t size) {
  signal(SIGPIPE, SIG_IGN);
  const char* p = static_cast<const char*>(data);
  int waitedMs = 0;
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && waitedMs < 5000) {
      usleep(1000);
      ++waitedMs;
      continue;
    }
    if (n <= 0) return -1;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

EvdevDesc descOf(const EventDeviceSpec& spec) {
  EvdevDesc d;
  d.name = spec.name;
  d.phys = spec.phys;
  d.uniq = spec.uniq;
  d.bustype = spec.bustype;
  d.vendor = spec.vendor;
  d.product = spec.product;
  d.version = spec.version;
  auto put = [&](int type, const std::vector<int>& codes) {
    if (!codes.empty()) d.bits[type].insert(codes.begin(), codes.end());
  };
  put(EV_KEY, spec.keys);
  put(EV_REL, spec.rels);
  put(EV_SW, spec.switches);
  put(EV_MSC, spec.miscs);
  put(EV_LED, spec.leds);
  for (const AbsAxis& a : spec.axes) d.axes[a.code] = {a.min, a.max, a.fuzz, a.flat, a.resolution, a.value};
  d.props.insert(spec.props.begin(), spec.props.end());
  d.down.insert(spec.keysDown.begin(), spec.keysDown.end());
  return d;
}

}  // namespace

int EventDevice::create(const std::string& path, const EventDeviceSpec& spec) {
  const std::string dir = "/dev/input/";
  if (!instance_.empty() || path.compare(0, dir.size(), dir) != 0) return -1;
  std::string name = path.substr(dir.size());
  if (name.empty() || name.find_first_of("/.") != std::string::npos || fileExists(path)) return -1;
  static std::atomic<int> serial{0};
  std::string instance = std::string(kEvdevStateDir) + "/" + name + "." + std::to_string(getpid()) + "." +
                         std::to_string(++serial);
  if (makeFolders(instance + "/readers", 0777) != 0) return -1;
  if (writeFile(instance + "/desc", formatEvdevDesc(descOf(spec)), 0666) != 0) return -1;
  // The description is in place before the node appears.
  std::string link = std::string(kEvdevStateDir) + "/" + name;
  std::string tmpLink = link + ".link";
  unlink(tmpLink.c_str());
  if (symlink(instance.c_str(), tmpLink.c_str()) != 0 || rename(tmpLink.c_str(), link.c_str()) != 0) return -1;
  if (mkfifo(path.c_str(), 0660) != 0) return -1;
  path_ = path;
  name_ = name;
  instance_ = instance;
  return 0;
}

void EventDevice::wakeReaders() {
  // Each reader's next read reports the device gone.
  for (const std::string& q : readerQueues(instance_)) {
    int fd = openQueue(instance_, q);
    if (fd < 0) continue;
    char wake = 0;
    writeAll(fd, &wake, 1);  // a full queue wakes its reader anyway
    close(fd);
  }
}

int EventDevice::failReads() {
  if (instance_.empty()) return -1;
  if (writeFile(instance_ + "/removed", "") != 0) return -1;
  wakeReaders();
  return 0;
}

int EventDevice::remove() {
  if (instance_.empty()) return 0;
  writeFile(instance_ + "/removed", "");
  unlink(path_.c_str());
  wakeReaders();
  std::string link = std::string(kEvdevStateDir) + "/" + name_;
  char target[512];
  ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  if (n > 0 && std::string(target, static_cast<size_t>(n)) == instance_) unlink(link.c_str());
  instance_.clear();
  return 0;
}

int EventDevice::readers() const {
  if (instance_.empty()) return 0;
  int live = 0;
  for (const std::string& q : readerQueues(instance_)) {
    int fd = openQueue(instance_, q);
    if (fd >= 0) {
      ++live;
      close(fd);
    }
  }
  return live;
}

bool EventDevice::waitForReaders(int count, int timeoutMs) const {
  return waitFor([&] { return readers() >= count; }, timeoutMs);
}

bool EventDevice::grabbed() const {
  if (instance_.empty()) return false;
  std::string holder = readFile(instance_ + "/grab");
  if (holder.empty()) return false;
  int fd = openQueue(instance_, holder);
  if (fd < 0) return false;
  close(fd);
  return true;
}

int EventDevice::send(const std::vector<InputEvent>& events) {
  if (instance_.empty()) return -1;
  std::vector<input_event> raw;
  timeval now;
  gettimeofday(&now, nullptr);
  for (const InputEvent& e : events) {
    input_event ev{};
    ev.time = now;
    ev.type = e.type;
    ev.code = e.code;
    ev.value = e.value;
    raw.push_back(ev);
  }
  std::string holder = readFile(instance_ + "/grab");
  if (!holder.empty()) {
    int fd = openQueue(instance_, holder);
    if (fd < 0) holder.clear();  // the grabbing reader is gone
    else close(fd);
  }
  int rc = 0;
  for (const std::string& q : readerQueues(instance_)) {
    if (!holder.empty() && q != holder) continue;
    int fd = openQueue(instance_, q);
    if (fd < 0) continue;
    for (size_t at = 0; at < raw.size(); at += kEventsPerWrite) {
      size_t n = std::min(kEventsPerWrite, raw.size() - at);
      if (writeAll(fd, raw.data() + at, n * sizeof(input_event)) != 0) {
        if (errno != EPIPE) rc = -1;  // a reader that just closed is no failure
        break;
      }
    }
    close(fd);
  }
  return rc;
}

int EventDevice::sendKey(uint16_t code, int32_t value) {
  return send({{EV_KEY, code, value}, {EV_SYN, SYN_REPORT, 0}});
}

std::vector<UinputDevice> uinputDevices() {
  std::vector<UinputDevice> devices;
  std::map<std::pair<long, int>, size_t> index;
  for (const Call& f : deviceLog("uinput.log")) {
    if (f.size() < 3) continue;
    std::pair<long, int> key{std::stol(f[1]), std::stoi(f[2])};
    if (!index.count(key)) {
      index[key] = devices.size();
      devices.push_back(UinputDevice{});
      devices.back().pid = key.first;
      devices.back().serial = key.second;
    }
    UinputDevice& d = devices[index[key]];
    const std::string& op = f[0];
    auto num = [&](size_t i) { return i < f.size() ? std::stol(f[i]) : 0L; };
    if (op == "event") {
      d.events.push_back({static_cast<uint16_t>(num(3)), static_cast<uint16_t>(num(4)), static_cast<int32_t>(num(5))});
      continue;
    }
    if (!d.created && op != "open" && op != "close") {
      Call request{op};
      request.insert(request.end(), f.begin() + 3, f.end());
      d.setup.push_back(request);  // up to and with UI_DEV_CREATE
    }
    if (op == "UI_DEV_CREATE") d.created = true;
    if (op == "UI_DEV_DESTROY") d.destroyed = true;
    if (op == "close") d.closed = true;
    if (op.compare(0, 7, "UI_SET_") == 0 && op != "UI_SET_PHYS") {
      d.bits[op].push_back(static_cast<int>(num(3)));
    } else if (op == "UI_SET_PHYS" && f.size() > 3) {
      d.phys = f[3];
    } else if ((op == "UI_DEV_SETUP" || op == "user_dev") && f.size() >= 8) {
      d.name = f[3];
      d.bustype = static_cast<uint16_t>(num(4));
      d.vendor = static_cast<uint16_t>(num(5));
      d.product = static_cast<uint16_t>(num(6));
      d.version = static_cast<uint16_t>(num(7));
      for (size_t i = 9; op == "user_dev" && i < f.size(); ++i) {
        AbsAxis a;
        if (std::sscanf(f[i].c_str(), "%d:%d:%d:%d:%d", &a.code, &a.min, &a.max, &a.fuzz, &a.flat) == 5)
          d.axes[a.code] = a;
      }
    } else if (op == "UI_ABS_SETUP" && f.size() >= 10) {
      AbsAxis a;
      a.code = static_cast<int>(num(3));
      a.value = static_cast<int32_t>(num(4));
      a.min = static_cast<int32_t>(num(5));
      a.max = static_cast<int32_t>(num(6));
      a.fuzz = static_cast<int32_t>(num(7));
      a.flat = static_cast<int32_t>(num(8));
      a.resolution = static_cast<int32_t>(num(9));
      d.axes[a.code] = a;
    }
  }
  return devices;
}

}  // namespace devsim
