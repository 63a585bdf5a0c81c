/*
 * Appends three lines into a new string on each call, so the caller owns the result.
 */
#include "about_text.h"

#include <string_view>

namespace {

constexpr std::string_view NewLine = "\r\n";

}  // namespace

std::string AboutText() {
    std::string text = "Lotsplit 0.1b";
    text += NewLine;
    text +=
        "Splits a purchase by weight into portions, by the Lotsplit developers "
        "<https://lotsplit.example.org/>";
    // Breaks go only between lines; the text ends without one.
    text += NewLine;
    text += "Created July 2012 for the hell of it.";
    return text;
}
