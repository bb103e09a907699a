// Starting the Wi-Fi client's tools from argument vectors (the tool
// runner, no shell) and keeping their outputs in their working files.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

using ToolLine = std::vector<std::string>;

// "wpa_cli -p /etc/wifi/sockets -i wlan0" followed by words.
ToolLine wpaCliLine(std::initializer_list<const char*> words);

// Runs a tool and waits for it; its wait status, -1 when it cannot start.
int runTool(const ToolLine& line);
// Starts a tool without waiting; its pid, or -1.
int startTool(const ToolLine& line);

// Starts a tool as a shell's "&" leaves a daemon: nobody collects it.
// 0, or -1 when it cannot start.
int startDetachedTool(const ToolLine& line);

// Runs a tool and appends what it prints on standard output to output
// (stdin reads /dev/null); 0, or -1 when it cannot start.
int captureTool(const ToolLine& line, std::string& output);

// Replaces a working file whole with text; 0 or -1.
int saveToolOutput(const char* path, const std::string& text);

// The line as one text, for the log.
std::string lineText(const ToolLine& line);
