// Clear's steps: the starting texts come from the table, so Clear and the
// starting window cannot drift apart.
#include "layout/clear.h"

#include <stdexcept>
#include <string>

#include "breakdown/breakdown.h"
#include "breakdown/result_edits.h"
#include "layout/control_table.h"

namespace layout {
namespace {

constexpr std::string_view kResultEdits[] = {
#define LOTSPLIT_RESULT_EDIT_NAME(name) #name,
    LOTSPLIT_RESULT_EDITS(LOTSPLIT_RESULT_EDIT_NAME)
#undef LOTSPLIT_RESULT_EDIT_NAME
};

// The one difference in the texts: the total outlay goes back to a plain
// zero, not to the "$0.0" the window starts with.
constexpr std::string_view kInvestment = "txtInvestment";
constexpr std::string_view kInvestmentAfterClear = "0";

const Control& Row(std::string_view name) {
    const Control* control = Find(name);
    if (control == nullptr) throw std::logic_error("Clear: no control " + std::string(name));
    return *control;
}

std::string_view StartingRadioButton() {
    for (const Control& control : Controls()) {
        if (control.kind == Kind::RadioButton && control.checked) return control.name;
    }
    throw std::logic_error("Clear: no radio button is checked at start");
}

}  // namespace

std::vector<ClearStep> ClearSteps() {
    std::vector<ClearStep> steps;
    steps.push_back({ClearStep::Kind::Check, StartingRadioButton(), {}});
    for (breakdown::ResultEdit edit : breakdown::KiloDisabledEdits())
        steps.push_back({ClearStep::Kind::Enable, Row(breakdown::Name(edit)).name, {}});
    for (const Control& control : Controls()) {
        if (IsEntry(control.role))
            steps.push_back({ClearStep::Kind::SetText, control.name, std::string(control.text)});
    }
    for (std::string_view edit : kResultEdits) {
        const std::string_view text = edit == kInvestment ? kInvestmentAfterClear : Row(edit).text;
        steps.push_back({ClearStep::Kind::SetText, Row(edit).name, std::string(text)});
    }
    return steps;
}

}  // namespace layout
