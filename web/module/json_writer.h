// JSON text for the page, written as it is built: objects, arrays, strings,
// numbers. Any bytes may go into a string: quotes, backslashes and control
// characters are escaped, and bytes that are not UTF-8 become U+FFFD, so
// the result is always valid JSON in valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace web {

class JsonWriter {
public:
    // The room the text has from the start: the document of a press of
    // typed entries (about 1 kB) is written into one block, not moved as
    // it grows, and Take hands that block over. A document that holds an
    // entry thousands of characters long, and the layout's, outgrow it.
    static constexpr std::size_t kRoom = 4096;

    JsonWriter();

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The key of the next value inside an object.
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view text);
    JsonWriter& Int(long long value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    // The document written, handed over with the block it was written
    // into; the writer is spent.
    std::string Take() && noexcept { return std::move(text_); }

private:
    // A comma before every value but the first of its object or array.
    void BeforeValue();

    std::string text_;
    bool first_ = true;
    bool afterKey_ = false;
};

// text as a JSON string literal, quotes included.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace web
