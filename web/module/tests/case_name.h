// A test case's description as a GoogleTest name: letters and digits kept,
// anything else an underscore.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

inline std::string CaseName(std::string_view what) {
    std::string name;
    for (char c : what) name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    return name;
}
