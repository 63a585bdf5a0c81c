// Reads the two Itanium forms of a class name that failures here take.
#include "web/module/class_name.h"

#include <cctype>
#include <cstddef>
#include <optional>

namespace web {
namespace {

// The components "7numbers13EConvertError" joined by "::", or nothing when
// the text is not made of length-prefixed identifiers alone ("St" at the
// start abbreviates std).
std::optional<std::string> Components(std::string_view text) {
    std::string name;
    std::size_t at = 0;
    if (text.substr(0, 2) == "St") {
        name = "std";
        at = 2;
    }
    while (at < text.size()) {
        std::size_t length = 0;
        const std::size_t digits = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            length = length * 10 + static_cast<std::size_t>(text[at] - '0');
            ++at;
        }
        if (at == digits || length == 0 || length > text.size() - at) return std::nullopt;
        if (!name.empty()) name += "::";
        name += text.substr(at, length);
        at += length;
    }
    if (name.empty() || name == "std") return std::nullopt;
    return name;
}

}  // namespace

std::string ClassName(std::string_view mangled) {
    std::string_view inner = mangled;
    if (inner.size() >= 2 && inner.front() == 'N' && inner.back() == 'E') {
        inner = inner.substr(1, inner.size() - 2);
    }
    return Components(inner).value_or(std::string(mangled));
}

}  // namespace web
