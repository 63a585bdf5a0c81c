// JSON strings from arbitrary bytes, and the writer's punctuation.
#include "web/module/json_writer.h"

#include <cstddef>
#include <cstdint>

namespace web {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// What a lead byte starts: the sequence's length (0: it starts none) and
// the range its second byte must lie in (no overlong forms, no surrogates,
// nothing above U+10FFFF).
struct Lead {
    std::size_t length;
    unsigned low, high;
};

Lead Classify(unsigned lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// How many bytes from text[at] on belong to the sequence its lead byte
// starts, as far as they go: the whole length when it is well formed.
// Otherwise the ill-formed part (at least the lead byte) is replaced by one
// U+FFFD and reading goes on after it, as a browser's decoder does.
std::size_t FittingBytes(std::string_view text, std::size_t at, const Lead& lead) {
    std::size_t taken = 1;
    for (; taken < lead.length && at + taken < text.size(); ++taken) {
        const unsigned next = static_cast<std::uint8_t>(text[at + taken]);
        const unsigned low = taken == 1 ? lead.low : 0x80U;
        const unsigned high = taken == 1 ? lead.high : 0xBFU;
        if (next < low || next > high) break;
    }
    return taken;
}

// Whether a byte below 0x80 must be escaped in a JSON string.
bool NeedsEscape(unsigned c) { return c < 0x20 || c == '"' || c == '\\'; }

void AppendEscape(std::string& out, unsigned c) {
    static constexpr char kHex[] = "0123456789abcdef";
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
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
    }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    // The bytes that stand as themselves go out a run at a time: one
    // append for each stretch between two escapes, not one per byte.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c < 0x80) {
            if (NeedsEscape(c)) {
                out.append(text.substr(run, i - run));
                AppendEscape(out, c);
                run = i + 1;
            }
            ++i;
            continue;
        }
        const Lead lead = Classify(c);
        const std::size_t fitting = FittingBytes(text, i, lead);
        if (fitting != lead.length) {
            out.append(text.substr(run, i - run));
            out += kReplacement;
            run = i + fitting;
        }
        i += fitting;
    }
    out.append(text.substr(run));
    out += '"';
}

JsonWriter::JsonWriter() { text_.reserve(kRoom); }

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_) text_ += ',';
    first_ = false;
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    text_ += '{';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    text_ += '}';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    text_ += '[';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    text_ += ']';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendJsonString(text_, key);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    BeforeValue();
    AppendJsonString(text_, text);
    return *this;
}

JsonWriter& JsonWriter::Int(long long value) {
    BeforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
    return *this;
}

}  // namespace web
