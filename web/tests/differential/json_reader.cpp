/*
 * Parses JSON by recursive descent: one position moves forward through the text, and each method
 * consumes what it recognises and leaves the position just after it. Document() reads one value
 * and insists that only blanks follow; Value() picks the form from the first character and calls
 * itself for members and items. Strings are decoded to UTF-8 on the way, while numbers stay as
 * text. Failures throw JsonError with the byte offset reached, and no partial result is returned.
 */
#include "web/tests/differential/json_reader.h"

#include <cstdint>

namespace differential {

namespace {

// Keeps a view of the text and not a copy, so the text must outlive the reader. One reader serves
// one parse, since the position is never set back.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    JsonValue Document() {
        JsonValue value = Value();
        Blank();
        if (at_ != text_.size()) Fail("text after the value");
        return value;
    }

private:
    // Being noreturn lets callers such as Hex4() and String() use it as the end of a branch
    // without returning a value.
    [[noreturn]] void Fail(const char* what) const {
        throw JsonError(std::string(what) + " at byte " + std::to_string(at_));
    }
    void Blank() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }
    // Skips blanks even when the character then doesn't match, so it is for use between tokens and
    // not inside a string.
    bool Take(char ch) {
        Blank();
        if (at_ < text_.size() && text_[at_] == ch) {
            ++at_;
            return true;
        }
        return false;
    }
    void Expect(char ch) {
        if (!Take(ch)) Fail("unexpected character");
    }
    // Doesn't look at what follows the word: "truex" yields true here, and the x is refused by
    // whatever the caller expects next.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    JsonValue Value() {
        Blank();
        if (at_ >= text_.size()) Fail("no value");
        JsonValue value;
        const char ch = text_[at_];
        if (ch == '{') {
            ++at_;
            value.kind = JsonValue::Kind::Object;
            // The empty object is settled here because the loop below demands a member first. For
            // the same reason a trailing comma fails: after the comma in {"a":1,} String() finds
            // no quote.
            if (Take('}')) return value;
            do {
                // String() doesn't skip blanks itself, so those before the key must go first.
                Blank();
                std::string key = String();
                Expect(':');
                // Members are appended as they come, and a repeated key is kept twice; operator[]
                // then finds the first.
                value.members.emplace_back(std::move(key), Value());
            } while (Take(','));
            Expect('}');
        } else if (ch == '[') {
            ++at_;
            value.kind = JsonValue::Kind::Array;
            if (Take(']')) return value;
            do value.items.push_back(Value());
            while (Take(','));
            Expect(']');
        } else if (ch == '"') {
            value.kind = JsonValue::Kind::String;
            value.text = String();
        } else if (Word("true")) {
            value.kind = JsonValue::Kind::Bool;
            value.boolean = true;
        } else if (Word("false")) {
            // The boolean member already defaults to false.
            value.kind = JsonValue::Kind::Bool;
        } else if (Word("null")) {
            value.kind = JsonValue::Kind::Null;
        } else {
            // Takes the longest run of characters that occur in numbers: for "-3," it stops at the
            // comma and keeps "-3". An empty run means that no value starts here, which is also
            // how the ] after a trailing comma in an array is refused.
            const std::size_t start = at_;
            while (at_ < text_.size() &&
                   std::string_view("+-.0123456789eE").find(text_[at_]) != std::string_view::npos)
                ++at_;
            if (at_ == start) Fail("no value");
            value.kind = JsonValue::Kind::Number;
            value.text = std::string(text_.substr(start, at_ - start));
        }
        return value;
    }

    std::uint32_t Hex4() {
        if (at_ + 4 > text_.size()) Fail("short \\u escape");
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const char ch = text_[at_++];
            code <<= 4;
            if (ch >= '0' && ch <= '9') {
                code |= static_cast<std::uint32_t>(ch - '0');
            } else if (ch >= 'a' && ch <= 'f') {
                code |= static_cast<std::uint32_t>(ch - 'a' + 10);
            } else if (ch >= 'A' && ch <= 'F') {
                code |= static_cast<std::uint32_t>(ch - 'A' + 10);
            } else {
                Fail("bad \\u escape");
            }
        }
        return code;
    }

    // The lead byte carries the length and the top bits, and each following byte carries six more
    // bits. For 0xE9 the two bytes are 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Must be called with the position on the opening quote, and leaves it after the closing one.
    // Bytes other than quote and backslash are copied unchanged, so UTF-8 in the text passes
    // through.
    std::string String() {
        if (at_ >= text_.size() || text_[at_] != '"') Fail("no string");
        ++at_;
        std::string out;
        while (true) {
            if (at_ >= text_.size()) Fail("unended string");
            const char ch = text_[at_++];
            if (ch == '"') return out;
            if (ch != '\\') {
                out += ch;
                continue;
            }
            if (at_ >= text_.size()) Fail("unended escape");
            const char escape = text_[at_++];
            switch (escape) {
                case '"':
                case '\\':
                case '/':
                    out += escape;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t code = Hex4();
                    // A surrogate pair is one character.
                    if (code >= 0xD800 && code < 0xDC00 && text_.substr(at_, 2) == "\\u") {
                        at_ += 2;
                        const std::uint32_t low = Hex4();
                        if (low < 0xDC00 || low >= 0xE000) Fail("unpaired surrogate");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    Fail("bad escape");
            }
        }
    }

    std::string_view text_;
    // Never exceeds the size of the text, which the substr calls rely on: they throw
    // std::out_of_range for a start beyond the end.
    std::size_t at_ = 0;
};

}  // namespace

// A linear search. A value that isn't an object has no members, so looking up a key in it throws
// too.
const JsonValue& JsonValue::operator[](std::string_view key) const {
    for (const auto& [name, value] : members)
        if (name == key) return value;
    throw JsonError("no member " + std::string(key));
}

// The result owns its strings, so the text may go once this returns.
JsonValue ParseJson(std::string_view text) { return Reader(text).Document(); }

}  // namespace differential
