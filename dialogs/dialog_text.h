// Text handling shared by the dialogs, kept apart from Qt so it can be tested
// as plain functions.
#pragma once

#include <string>
#include <string_view>

namespace dialog_texts {

// Each CR, LF or CR LF pair becomes one "\n": every one of them ends a line,
// so two CRs in a row leave one empty line.
std::string NormalizeLineBreaks(std::string_view text);

}  // namespace dialog_texts
