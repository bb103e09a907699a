// Stand-in launch scripts and front end that record how the hand-off line
// started them, and running the hand-off line as the start-up environment
// does.
#pragma once

#include <string>
#include <vector>

namespace launchtest {

// What a stand-in saw: its working folder, HOME, NET_PARAM ("<unset>"
// when not set) and each argument.
struct Started {
    bool ran = false;
    std::string pwd;
    std::string home;
    std::string netParam;
    std::vector<std::string> args;
};

// A script that records into record; for a launch script on the card or
// the front end's canned answer.
std::string recorderScript(const std::string& record);
// Writes the recorder at path (not executable: the line makes it so).
void writeRecorder(const std::string& path, const std::string& record);
// Makes the front end's stand-in record into record.
void recordFrontEnd(const std::string& record);

// Runs the hand-off file with sh from /tmp and reads record; ran is false
// when nothing recorded.
Started runHandOff(const std::string& record);

}  // namespace launchtest
