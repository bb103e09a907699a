#include "request_words.h"

#include "device_address.h"

namespace {

enum class Argument { None, Address, ScanOption };

struct WordRule {
    const char* word;
    int code;  // BT_REQ_NONE for the words that are never queued
    Argument argument;
    bool killsScan;
};

// Each word is compared over its own length at the start of the text and
// the first one that matches wins, so the order is part of the protocol.
const WordRule kWords[] = {
    {"info ", BT_REQ_INFO, Argument::Address, true},       {"ping ", BT_REQ_PING, Argument::Address, false},
    {"scan on", BT_REQ_SCAN, Argument::ScanOption, false}, {"scan off", BT_REQ_NONE, Argument::None, false},
    {"stop", BT_REQ_NONE, Argument::None, false},          {"connect ", BT_REQ_CONNECT, Argument::Address, true},
    {"remove ", BT_REQ_REMOVE, Argument::Address, true},   {"check", BT_REQ_CHECK, Argument::None, true},
    {"clear", BT_REQ_CLEAR, Argument::None, true},         {"getdevs", BT_REQ_GETDEVS, Argument::None, true},
    {"switchon", BT_REQ_SWITCHON, Argument::None, true},   {"switchoff", BT_REQ_SWITCHOFF, Argument::None, true},
    {"power on", BT_REQ_POWER_ON, Argument::None, true},
};

std::string scanOption(std::string_view text) {
    constexpr std::string_view kWithSpace = "scan on ";
    const size_t at = text.find(kWithSpace);
    if (at == std::string_view::npos) return std::string();
    return std::string(text.substr(at + kWithSpace.size()));
}

}  // namespace

RequestWord matchRequestWord(std::string_view text) {
    RequestWord result;
    for (const WordRule& rule : kWords) {
        const std::string_view word(rule.word);
        if (text.compare(0, word.size(), word) != 0) continue;
        if (rule.code == BT_REQ_NONE) {
            result.kind = word == "stop" ? RequestKind::Stop : RequestKind::ScanOff;
            return result;
        }
        result.request.cmd = rule.code;
        result.killsScan = rule.killsScan;
        switch (rule.argument) {
            case Argument::Address:
                result.request.addr = std::string(text.substr(word.size()));
                result.kind = isDeviceAddress(result.request.addr) ? RequestKind::Queue : RequestKind::BadArgument;
                break;
            case Argument::ScanOption:
                result.request.addr = scanOption(text);
                result.kind = RequestKind::Queue;
                break;
            case Argument::None:
                result.kind = RequestKind::Queue;
                break;
        }
        return result;
    }
    return result;
}
