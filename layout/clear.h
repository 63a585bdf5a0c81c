// Clear as a list of steps, made from the table's starting state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace layout {

// The kinds of step, X(enumerator, name) with the name in the page's layout
// document:
//   Check:   the radio button is checked (the others of its frame unchecked)
//   Enable:  the edit's Enabled := true
//   SetText: the edit's text := text
#define LOTSPLIT_CLEAR_STEP_KINDS(X) \
    X(Check, "check")                \
    X(Enable, "enable")              \
    X(SetText, "setText")

struct ClearStep {
    enum class Kind {
#define LOTSPLIT_CLEAR_STEP_KIND_ENUMERATOR(enumerator, name) enumerator,
        LOTSPLIT_CLEAR_STEP_KINDS(LOTSPLIT_CLEAR_STEP_KIND_ENUMERATOR)
#undef LOTSPLIT_CLEAR_STEP_KIND_ENUMERATOR
    };
    Kind kind;
    std::string_view control;
    std::string text;  // SetText

    bool operator==(const ClearStep&) const = default;
};

// The steps of Clear, in order: the unit back to the one checked at start,
// the six edits that a kilo breakdown disables enabled again, the two
// entries and the 18 result edits back to their starting texts. Clear
// differs from the starting window in two ways, both on purpose: it writes
// "0" into txtInvestment, and it leaves the captions of Label5 and Label6 as
// the last breakdown set them.
std::vector<ClearStep> ClearSteps();

}  // namespace layout
