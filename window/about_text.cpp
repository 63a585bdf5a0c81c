/*
 * Builds the about text from three lines, with NewLine between them and none at the end.
 */
#include "window/about_text.h"

#include "breakdown/unit_constants.h"

using breakdown::NewLine;

std::string AboutText() {
    std::string text = "Lotsplit 0.1b";
    text += NewLine;
    // Both literals make one line, so the first needs its trailing space.
    text +=
        "Splits a purchase by weight into portions, by the Lotsplit developers "
        "<https://lotsplit.example.org/>";
    text += NewLine;
    text += "Created July 2012 for the hell of it.";
    return text;
}
