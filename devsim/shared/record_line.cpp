/*
 * Writes and reads records as JSON arrays of strings. formatRecordLine escapes line breaks and
 * other control bytes, so a record stays on one line whatever its fields hold, and parseRecordLine
 * undoes the escapes in one forward pass. Bytes from 0x80 up pass through both unchanged, so UTF-8
 * text survives without being checked.
 */
#include "record_line.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace devsim {

namespace {

// Takes codes up to 0xFFFF, the most that four hex digits can give, so three bytes are enough.
void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // For example, 0x20AC becomes the bytes E2 82 AC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void appendJsonString(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned, so that bytes from 0x80 up are not negative and taken for control characters
    // below.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04x", c);
                    out += esc;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

bool isHex(const std::string& s, size_t at, size_t n) {
    if (at + n > s.size()) return false;
    for (size_t i = at; i < at + n; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

}  // namespace

std::string formatRecordLine(const std::vector<std::string>& fields) {
    std::string line = "[";
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        appendJsonString(line, fields[i]);
    }
    line += "]\n";
    return line;
}

// On false, `fields` keeps the strings read before the failure, so callers must go by the result.
bool parseRecordLine(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    skipSpace();
    if (i >= line.size() || line[i++] != '[') return false;
    for (;;) {
        skipSpace();
        if (i >= line.size()) return false;
        // Whatever follows the closing bracket is not looked at.
        if (line[i] == ']') return true;
        // Commas are skipped like spaces; the quotes alone separate the fields.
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
                case 'n':
                    s += '\n';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 't':
                    s += '\t';
                    break;
                case 'b':
                    s += '\b';
                    break;
                case 'f':
                    s += '\f';
                    break;
                case 'u':
                    if (!isHex(line, i, 4)) return false;
                    // isHex has passed these four characters, which matters because strtoul alone
                    // would also accept a sign or leading spaces.
                    appendUtf8(s, static_cast<unsigned>(std::strtoul(line.substr(i, 4).c_str(), nullptr, 16)));
                    i += 4;
                    break;
                default:
                    s += e;  // \" \\ \/
            }
        }
        fields.push_back(s);
    }
}

}  // namespace devsim
