// What a run's presses reached, counted from the module's documents: by
// unit, the presses, the failures and the effects of each kind, and the
// presses whose texts show an infinity, a NaN or a subnormal value. Figures
// for a reader of the run, so that a run that stayed among ordinary values
// shows; both builds print them, and they are compared with the rest.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "breakdown/breakdown.h"
#include "web/tests/differential/press_generator.h"

namespace differential {

// The kinds, in the order the report gives them.
inline constexpr std::array<breakdown::Effect::Kind, 4> kEffectKinds{
    breakdown::Effect::Kind::SetText, breakdown::Effect::Kind::SetCaption,
    breakdown::Effect::Kind::Disable, breakdown::Effect::Kind::ShowMessage};

class PressCoverage {
public:
    void Count(breakdown::Unit unit, std::string_view document);
    // A table, one line a unit and one for all, then a line of extremes.
    std::string Report() const;

private:
    struct Counts {
        std::uint64_t presses = 0;
        std::uint64_t failures = 0;
        std::array<std::uint64_t, kEffectKinds.size()> effects{};  // by kEffectKinds
    };

    std::array<Counts, kUnits.size()> units_{};  // by the unit's number
    std::uint64_t infinite_ = 0;
    std::uint64_t nan_ = 0;
    std::uint64_t subnormal_ = 0;
};

}  // namespace differential
