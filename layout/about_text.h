// The text of File > About.
#pragma once

#include <string>

namespace layout {

// Three lines joined by CR LF, no line break after the last: the version,
// the credit, the date.
std::string AboutText();

}  // namespace layout
