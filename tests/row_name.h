// Names for the rows of our parameterised GoogleTest suites: each row is
// named by what its printer (PrintTo or operator<<) says of it, so that
// ctest's list and a failure say which case it is.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace row_name {

// A test name of GoogleTest's alphabet (letters, digits, underscores) for
// a description: a sign becomes a word ("-1" minus_1, "1e-5" 1e_minus_5,
// "+Inf" plus_Inf; a hyphen between words is a space), any other run of
// signs or spaces one underscore.
inline std::string FromText(std::string_view text) {
    const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (alnum(c)) {
            name += c;
            continue;
        }
        if (!name.empty() && name.back() != '_') name += '_';
        const bool before_number =
            i + 1 < text.size() &&
            (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '.');
        const bool after_word = i > 0 && alnum(text[i - 1]);
        if (c == '+') name += "plus_";
        if (c == '-' && (before_number || !after_word)) name += "minus_";
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
}

// The name generator, INSTANTIATE_TEST_SUITE_P's fourth argument. Names must
// differ within a suite; GoogleTest refuses to run one that repeats a name.
struct Printed {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return FromText(::testing::PrintToString(info.param));
    }
};

}  // namespace row_name
