// The About text and its line break.
#include "layout/about_text.h"

#include <string_view>

namespace layout {
namespace {

// Joins the lines of the About text with CR LF, leaving none after the last.
constexpr char CR = 13;
constexpr char LF = 10;
constexpr char NewLineChars[] = {CR, LF, '\0'};
// The view's length is found by the terminating zero, which the array therefore needs.
constexpr std::string_view NewLine = NewLineChars;

}  // namespace

std::string AboutText() {
    std::string text = "Lotsplit 0.1b";
    text += NewLine;
    text +=
        "Splits a purchase by weight into portions, by the Lotsplit developers "
        "<https://lotsplit.example.org/>";
    text += NewLine;
    text += "Created July 2012 for the hell of it.";
    return text;
}

}  // namespace layout
