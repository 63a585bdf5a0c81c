// Reads the module's JSON documents back into values, so that the command
// sequences apply what the page receives, byte for byte, as the page does.
// Enough JSON for those documents: objects, arrays, strings (every escape),
// true, false, null; numbers are kept as their text.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace differential {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;              // a string's bytes (UTF-8), a number's text
    std::vector<JsonValue> items;  // Array
    std::vector<std::pair<std::string, JsonValue>> members;  // Object, in their order

    // The member of that key; throws where there is none.
    const JsonValue& operator[](std::string_view key) const;
    bool IsNull() const { return kind == Kind::Null; }
};

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one value the text holds; throws JsonError on anything else.
JsonValue ParseJson(std::string_view text);

}  // namespace differential
