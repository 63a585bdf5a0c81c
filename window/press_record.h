// The last press of Calculate that ran to its end, as the window applied it.
//
// A press's effects and the module values it leaves follow from its unit
// and its two entry texts alone: a breakdown sets every module value before
// it reads it, and a warning reads none and sets none. So a press with the
// same unit and texts, made while the module values are still the ones the
// recorded press left, would do exactly what that press did; the window
// plays the record back instead of working the breakdown out again, and
// the controls see the same calls in the same order.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "breakdown/breakdown.h"

namespace press_record {

// One effect, with the text the window gave its control.
struct AppliedEffect {
    breakdown::Effect effect;
    QString text;  // SetText and SetCaption: effect.text as a QString
};

struct Press {
    breakdown::Unit unit = breakdown::Unit::Ounces;
    QString amountText;
    QString priceText;
    breakdown::ModuleValues valuesAfter;
    std::vector<AppliedEffect> effects;
};

class Record {
public:
    // The recorded press, if a press of this unit and these texts made now
    // would repeat it; null otherwise. The pointer keeps the press alive
    // while it is played back, even if a press made meanwhile (from a
    // message's own event loop) replaces the record.
    std::shared_ptr<const Press> Repeated(breakdown::Unit unit, const QString& amountText,
                                          const QString& priceText,
                                          const breakdown::ModuleValues& values) const;

    // Keeps a press that ran to its end, in place of the last.
    void Keep(std::shared_ptr<const Press> press) { last_ = std::move(press); }

private:
    std::shared_ptr<const Press> last_;
};

}  // namespace press_record
