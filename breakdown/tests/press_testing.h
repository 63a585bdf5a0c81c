// Helpers shared by the tests of the core: readable effects, a sink that
// records, and the rules every finished press obeys whatever its entries.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "breakdown/breakdown.h"

namespace breakdown {

inline void PrintTo(const Effect& e, std::ostream* os) {
    switch (e.kind) {
        case Effect::Kind::SetText:
            *os << Name(e.edit) << " := \"" << e.text << "\"";
            break;
        case Effect::Kind::SetCaption:
            *os << Name(e.label) << " caption := \"" << e.text << "\"";
            break;
        case Effect::Kind::Disable:
            *os << Name(e.edit) << " disabled";
            break;
        case Effect::Kind::ShowMessage:
            *os << "ShowMessage(\"" << e.text << "\")";
            break;
    }
}

inline void PrintTo(Unit unit, std::ostream* os) {
    *os << (unit == Unit::Ounces ? "Ounces" : unit == Unit::Pounds ? "Pounds" : "Kilos");
}

}  // namespace breakdown

namespace breakdown::testing {

inline Effect SetText(ResultEdit edit, std::string text) {
    return {Effect::Kind::SetText, edit, {}, std::move(text)};
}
inline Effect SetCaption(PortionLabel label, std::string text) {
    return {Effect::Kind::SetCaption, {}, label, std::move(text)};
}
inline Effect Disable(ResultEdit edit) { return {Effect::Kind::Disable, edit, {}, {}}; }
inline Effect Message(std::string_view text) {
    return {Effect::Kind::ShowMessage, {}, {}, std::string(text)};
}

class RecordingSink final : public EffectSink {
public:
    void Apply(const Effect& effect) override { effects.push_back(effect); }
    std::vector<Effect> effects;
};

// The message a failed reading of text carries.
inline std::string InvalidFloat(std::string_view text) {
    return "\"" + std::string(text) + "\" is an invalid float";
}

// The entry text the rules say a press fails on, or nothing when the press
// reads every text it needs: Ounces and Pounds read the amount and, only
// below their bound, the price; Kilos reads the price and then the amount.
std::optional<std::string> ExpectedFailure(Unit unit, std::string_view amountText,
                                           std::string_view priceText);

// Checks one press that did not fail against the rules that hold for any
// entries: the effects per unit, money texts well formed, signs as the
// entries give them, no sentinel text unless the value truly is that size.
void CheckFinishedPress(Unit unit, std::string_view amountText, std::string_view priceText,
                        const std::vector<Effect>& effects, const ModuleValues& values);

}  // namespace breakdown::testing
