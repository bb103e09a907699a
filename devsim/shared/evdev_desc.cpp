#include "evdev_desc.h"

#include <sstream>

namespace devsim {

EvdevDesc parseEvdevDesc(const std::string& text) {
  EvdevDesc d;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    std::istringstream v(value);
    if (key == "name") {
      d.name = value;
    } else if (key == "phys") {
      d.phys = value;
    } else if (key == "uniq") {
      d.uniq = value;
    } else if (key == "id") {
      v >> d.bustype >> d.vendor >> d.product >> d.version;
    } else if (key == "bits") {
      int type, code;
      if (!(v >> type)) continue;
      std::set<int>& codes = d.bits[type];
      while (v >> code) codes.insert(code);
    } else if (key == "abs") {
      int code;
      EvdevAxis a;
      if (v >> code >> a.min >> a.max >> a.fuzz >> a.flat >> a.resolution >> a.value) d.axes[code] = a;
    } else if (key == "props" || key == "down") {
      std::set<int>& codes = key == "props" ? d.props : d.down;
      int code;
      while (v >> code) codes.insert(code);
    }
  }
  return d;
}

std::string formatEvdevDesc(const EvdevDesc& d) {
  std::ostringstream out;
  out << "name=" << d.name << "\nphys=" << d.phys << "\nuniq=" << d.uniq << "\n";
  out << "id=" << d.bustype << " " << d.vendor << " " << d.product << " " << d.version << "\n";
  for (const auto& [type, codes] : d.bits) {
    out << "bits=" << type;
    for (int c : codes) out << " " << c;
    out << "\n";
  }
  for (const auto& [code, a] : d.axes) {
    out << "abs=" << code << " " << a.min << " " << a.max << " " << a.fuzz << " " << a.flat << " "
        << a.resolution << " " << a.value << "\n";
  }
  out << "props=";
  for (int c : d.props) out << " " << c;
  out << "\ndown=";
  for (int c : d.down) out << " " << c;
  out << "\n";
  return out.str();
}

}  // namespace devsim
