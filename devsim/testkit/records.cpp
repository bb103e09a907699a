// Records of the stand-in tools (calls.log, canned answers) and of the
// syslog capture.
#include "devsim.h"
#include "record_line.h"

#include <map>
#include <sstream>

namespace devsim {

namespace {

// Undoes backslash escapes: \n, \t and \r become control characters, and any other escaped
// character stands for itself, so a doubled backslash gives one. A lone backslash at the end is
// kept.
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

// Keeps empty fields: "a", two tabs and "b" give three fields, and an empty line gives one empty
// field.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        // Without a further tab the length is larger than what is left, and substr stops at the
        // end of the line.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

}  // namespace

std::vector<Call> deviceLog(const std::string& file) {
    std::vector<Call> all;
    std::istringstream in(readFile(logDir() + "/" + file));
    std::string line;
    while (std::getline(in, line)) {
        Call fields;
        // Empty records are dropped here, which lets callers read field 0 without a check.
        if (parseRecordLine(line, fields) && !fields.empty()) all.push_back(fields);
    }
    return all;
}

std::vector<Call> calls() { return deviceLog("calls.log"); }

std::vector<Call> callsOf(const std::string& tool) {
    std::vector<Call> some;
    for (Call& c : calls())
        if (c[0] == tool) some.push_back(c);
    return some;
}

int clearCalls() { return writeFile(logDir() + "/calls.log", "", 0666); }

int setCanned(const std::string& tool, const std::string& script) {
    // A script with its own #! line is kept as it is; anything else becomes a shell script.
    std::string text = script.compare(0, 2, "#!") == 0 ? script : "#!/bin/sh\n" + script;
    // Written aside and renamed, so a tool called meanwhile sees the old
    // answer or the new one, never half a script.
    std::string path = logDir() + "/canned/" + tool;
    if (writeFile(path + ".new", text, 0755) != 0) return -1;
    return std::rename((path + ".new").c_str(), path.c_str());
}

int setCannedOutput(const std::string& tool, const std::string& output, int status) {
    std::string quoted = "'";
    // A single quote cannot appear inside single quotes, so each one closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : output) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    // Passing the text as an argument to %s keeps percent signs and backslashes in it literal, and
    // no newline is added.
    return setCanned(tool, "printf '%s' " + quoted + "\nexit " + std::to_string(status) + "\n");
}

int clearCanned(const std::string& tool) { return removePath(logDir() + "/canned/" + tool); }

// Rewrites the device's fault file with one request changed and the others kept, as lines of
// request and error number. Error 0 takes the request out. A missing file reads as no faults.
int setDeviceFault(const std::string& device, unsigned long request, int error) {
    std::string path = logDir() + "/faults/" + device;
    std::map<unsigned long, int> faults;
    std::istringstream in(readFile(path));
    unsigned long req;
    int err;
    while (in >> req >> err) faults[req] = err;
    if (error == 0) {
        faults.erase(request);
    } else {
        faults[request] = error;
    }
    std::string text;
    for (const auto& [r, e] : faults) text += std::to_string(r) + " " + std::to_string(e) + "\n";
    return writeFile(path, text, 0666);
}

std::vector<SyslogRecord> syslogRecords() {
    std::vector<SyslogRecord> records;
    std::istringstream in(readFile(logDir() + "/syslog"));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f = splitTabs(line);
        // Lines with fewer than the five expected fields are skipped rather than half filled in.
        if (f.size() < 5) continue;
        SyslogRecord r;
        r.facility = f[0];
        r.priority = f[1];
        r.pid = std::atol(f[2].c_str());
        r.ident = unescapeField(f[3]);
        std::string text = f[4];
        for (size_t k = 5; k < f.size(); ++k) text += "\t" + f[k];  // raw tabs cannot occur; be lenient
        // Unescaping comes after the split, so a tab escaped inside a message cannot be taken for
        // a separator.
        r.message = unescapeField(text);
        records.push_back(r);
    }
    return records;
}

// Reads the whole capture anew on each try, so a record written before the call also counts. The
// text must match completely. The first match is copied to found, which may be null and is left
// untouched on a timeout.
bool waitForSyslog(const std::string& message, SyslogRecord* found, int timeoutMs) {
    return waitFor(
        [&] {
            for (const SyslogRecord& r : syslogRecords()) {
                if (r.message != message) continue;
                if (found) *found = r;
                return true;
            }
            return false;
        },
        timeoutMs);
}

}  // namespace devsim
