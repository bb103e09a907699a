/*
 * Builds shell scripts that write down how they were started, and runs the hand-off file to read
 * that record back. A test first places a recorder as a launch script or as the front end, then
 * launches, then calls runHandOff with the same record path.
 */
#include "launch_recorder.h"

#include "devsim.h"
#include "shared_files.h"

namespace launchtest {

std::string recorderScript(const std::string& record) {
    // NUL ends each field, so line feeds in names survive.
    return "#!/bin/sh\n{ printf '%s\\0' \"$PWD\" \"$HOME\" \"${NET_PARAM-<unset>}\"\n"
           "  for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > '" +
           record + "'\n";
}

void writeRecorder(const std::string& path, const std::string& record) {
    devsim::writeFile(path, recorderScript(record), 0644);
}

void recordFrontEnd(const std::string& record) { devsim::setCanned("retroarch", recorderScript(record)); }

Started runHandOff(const std::string& record) {
    // An old record would make a line that started nothing look like a success.
    devsim::removePath(record);
    devsim::runProgram({"/bin/sh", "-c", std::string("cd /tmp && exec sh ") + kLaunchHandOff});
    Started started;
    bool ok = false;
    std::string text = devsim::readFile(record, &ok);
    if (!ok) return started;
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(text.substr(start, end - start));
    // The three fixed fields come before the arguments, so fewer means the script did not finish
    // its record.
    if (fields.size() < 3) return started;
    started.ran = true;
    started.pwd = fields[0];
    started.home = fields[1];
    started.netParam = fields[2];
    started.args.assign(fields.begin() + 3, fields.end());
    return started;
}

}  // namespace launchtest
