// Records of the stand-in tools (calls.log, canned answers) and of the
// syslog capture.
#include "devsim.h"

#include <sstream>

namespace devsim {

namespace {

void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Parses one calls.log line: a JSON array of strings. False when the line
// is not one (a torn write).
bool parseCallLine(const std::string& line, Call& call) {
  size_t i = 0;
  auto skipSpace = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  };
  skipSpace();
  if (i >= line.size() || line[i++] != '[') return false;
  for (;;) {
    skipSpace();
    if (i >= line.size()) return false;
    if (line[i] == ']') return true;
    if (line[i] == ',') {
      ++i;
      continue;
    }
    if (line[i++] != '"') return false;
    std::string s;
    for (;;) {
      if (i >= line.size()) return false;
      char c = line[i++];
      if (c == '"') break;
      if (c != '\\') {
        s += c;
        continue;
      }
      if (i >= line.size()) return false;
      char e = line[i++];
      switch (e) {
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'u':
          if (i + 4 > line.size()) return false;
          appendUtf8(s, static_cast<unsigned>(std::stoul(line.substr(i, 4), nullptr, 16)));
          i += 4;
          break;
        default: s += e;  // \" \\ \/
      }
    }
    call.push_back(s);
  }
}

std::string unescapeField(const std::string& in) {
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\' || i + 1 == in.size()) {
      out += in[i];
      continue;
    }
    char e = in[++i];
    out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
  }
  return out;
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::vector<Call> calls() {
  std::vector<Call> all;
  std::istringstream in(readFile(logDir() + "/calls.log"));
  std::string line;
  while (std::getline(in, line)) {
    Call call;
    if (parseCallLine(line, call) && !call.empty()) all.push_back(call);
  }
  return all;
}

std::vector<Call> callsOf(const std::string& tool) {
  std::vector<Call> some;
  for (Call& c : calls())
    if (c[0] == tool) some.push_back(c);
  return some;
}

int clearCalls() { return writeFile(logDir() + "/calls.log", "", 0666); }

int setCanned(const std::string& tool, const std::string& script) {
  std::string text = script.compare(0, 2, "#!") == 0 ? script : "#!/bin/sh\n" + script;
  // Written aside and renamed, so a tool called meanwhile sees the old
  // answer or the new one, never half a script.
  std::string path = logDir() + "/canned/" + tool;
  if (writeFile(path + ".new", text, 0755) != 0) return -1;
  return std::rename((path + ".new").c_str(), path.c_str());
}

int setCannedOutput(const std::string& tool, const std::string& output, int status) {
  std::string quoted = "'";
  for (char c : output) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  return setCanned(tool, "printf '%s' " + quoted + "\nexit " + std::to_string(status) + "\n");
}

int clearCanned(const std::string& tool) { return removePath(logDir() + "/canned/" + tool); }

std::vector<SyslogRecord> syslogRecords() {
  std::vector<SyslogRecord> records;
  std::istringstream in(readFile(logDir() + "/syslog"));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f = splitTabs(line);
    if (f.size() < 5) continue;
    SyslogRecord r;
    r.facility = f[0];
    r.priority = f[1];
    r.pid = std::atol(f[2].c_str());
    r.ident = unescapeField(f[3]);
    std::string text = f[4];
    for (size_t k = 5; k < f.size(); ++k) text += "\t" + f[k];  // raw tabs cannot occur; be lenient
    r.message = unescapeField(text);
    records.push_back(r);
  }
  return records;
}

}  // namespace devsim
