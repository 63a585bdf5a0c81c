// JSON text for the page, written as it is built: objects, arrays, strings,
// numbers. Any bytes may go into a string: quotes, backslashes and control
// characters are escaped, and bytes that are not UTF-8 become U+FFFD, so
// the result is always valid JSON in valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace web {

class JsonWriter {
public:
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

    const std::string& Text() const noexcept { return text_; }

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
