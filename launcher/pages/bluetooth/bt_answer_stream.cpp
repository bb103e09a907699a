/*
 * Cuts a byte stream into complete JSON answers without parsing them. feed appends each read to
 * mPending, finds the next place an answer can start, and lets scanAnswer follow its brackets to
 * the end. A complete answer goes to the callback, a cut one is dropped when the next begins, and
 * an unfinished one stays for the next read.
 */
#include "bt_answer_stream.h"

#include "bt_protocol.h"
#include "zorvik_logger.h"

namespace {

constexpr size_t npos = std::string_view::npos;

// Maybe means the text ends before the key can be told.
enum class Start { No, Yes, Maybe };

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Every answer is an object whose first key is "func"; the objects inside
// a device list have none. So `{"func"` starts an answer wherever it stands,
// also after a cut one: inside a JSON string it cannot occur unescaped.
Start answerStartsAt(std::string_view text, size_t pos) {
    static const std::string key = std::string("\"") + bt_protocol::kKeyFunc + "\"";
    size_t at = pos + 1;
    while (at < text.size() && isJsonSpace(text[at])) ++at;
    const std::string_view rest = text.substr(at);
    // At the end of the text `{"fu` or a lone brace may still become an answer, while `{"na`
    // cannot.
    if (rest.size() < key.size()) return key.compare(0, rest.size(), rest) == 0 ? Start::Maybe : Start::No;
    return rest.compare(0, key.size(), key) == 0 ? Start::Yes : Start::No;
}

size_t nextStart(std::string_view text, size_t from) {
    for (size_t at = text.find('{', from); at != npos; at = text.find('{', at + 1)) {
        if (answerStartsAt(text, at) != Start::No) return at;
    }
    return npos;
}

struct Scan {
    size_t end = npos;        // one past the closing brace, when complete
    size_t overtaken = npos;  // where the next answer starts, when this one never ends
};

Scan scanAnswer(std::string_view text, size_t start) {
    Scan scan;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t at = start; at < text.size(); ++at) {
        const char c = text[at];
        // Tested before the string state, since a cut inside a string would otherwise hide the
        // next answer. Only Yes counts: a Maybe can be a nested object whose key has not arrived
        // yet.
        if (c == '{' && at > start && answerStartsAt(text, at) == Start::Yes) {
            scan.overtaken = at;
            return scan;
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Both bracket kinds share one depth: `{"func":"a","b":[{}]}` goes 1, 2, 3, 2, 1, 0
            // and ends at the last brace.
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            scan.end = at + 1;
            return scan;
        }
    }
    return scan;
}

}  // namespace

void BtAnswerStream::feed(std::string_view bytes, const std::function<void(std::string_view answer)>& onAnswer) {
    mPending.append(bytes.data(), bytes.size());
    const std::string_view text(mPending);
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = nextStart(text, at);
        const size_t skipped = (start == npos ? text.size() : start) - at;
        if (skipped > 0) tprintf("bt answers: skipped %zu bytes that start no answer\n", skipped);
        if (start == npos) {
            at = text.size();
            break;
        }
        const Scan scan = scanAnswer(text, start);
        if (scan.end != npos) {
            // The view points into mPending, so the callback must copy what it keeps and must not
            // call feed.
            onAnswer(text.substr(start, scan.end - start));
            at = scan.end;
        } else if (scan.overtaken != npos) {
            tprintf("bt answers: dropped %zu bytes of a cut answer\n", scan.overtaken - start);
            at = scan.overtaken;
        } else {
            // Kept from its first brace and scanned again from there on the next call.
            at = start;
            break;
        }
    }
    // Erased once, after the loop, because text and the positions refer to mPending.
    mPending.erase(0, at);
    // Checked after finished answers are gone, so one large read full of short answers loses
    // nothing.
    if (mPending.size() > kMaxPending) {
        tprintf("bt answers: dropped an answer longer than %zu bytes\n", kMaxPending);
        mPending.clear();
    }
}
