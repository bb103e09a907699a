#include "request_words.h"

#include "bt_protocol.h"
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
    {bt_protocol::kInfo, BT_REQ_INFO, Argument::Address, true},
    {bt_protocol::kPing, BT_REQ_PING, Argument::Address, false},
    {bt_protocol::kScanOn, BT_REQ_SCAN, Argument::ScanOption, false},
    {bt_protocol::kScanOff, BT_REQ_NONE, Argument::None, false},
    {bt_protocol::kStop, BT_REQ_NONE, Argument::None, false},
    {bt_protocol::kConnect, BT_REQ_CONNECT, Argument::Address, true},
    {bt_protocol::kRemove, BT_REQ_REMOVE, Argument::Address, true},
    {bt_protocol::kCheck, BT_REQ_CHECK, Argument::None, true},
    {bt_protocol::kClear, BT_REQ_CLEAR, Argument::None, true},
    {bt_protocol::kGetDevs, BT_REQ_GETDEVS, Argument::None, true},
    {bt_protocol::kSwitchOn, BT_REQ_SWITCHON, Argument::None, true},
    {bt_protocol::kSwitchOff, BT_REQ_SWITCHOFF, Argument::None, true},
    {bt_protocol::kPowerOn, BT_REQ_POWER_ON, Argument::None, true},
};

// The text behind the word and a space, wherever that pair first appears.
std::string scanOption(std::string_view text) {
    const std::string withSpace = std::string(bt_protocol::kScanOn) + ' ';
    const size_t at = text.find(withSpace);
    if (at == std::string_view::npos) return std::string();
    return std::string(text.substr(at + withSpace.size()));
}

}  // namespace

RequestWord matchRequestWord(std::string_view text) {
    RequestWord result;
    for (const WordRule& rule : kWords) {
        const std::string_view word(rule.word);
        if (text.compare(0, word.size(), word) != 0) continue;
        if (rule.code == BT_REQ_NONE) {
            result.kind = word == bt_protocol::kStop ? RequestKind::Stop : RequestKind::ScanOff;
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
