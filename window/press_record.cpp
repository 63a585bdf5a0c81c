#include "window/press_record.h"

#include "numbers/extended.h"

namespace press_record {
namespace {

// Whether two sets of module values are the same, bit for bit.
bool SameValues(const breakdown::ModuleValues& a, const breakdown::ModuleValues& b) {
    // Bits, not ==: == takes -0 for 0, and a NaN for unlike itself.
    return numbers::ToBytes(a.basePrice) == numbers::ToBytes(b.basePrice) &&
           numbers::ToBytes(a.totalCost) == numbers::ToBytes(b.totalCost) &&
           a.strWhole == b.strWhole;
}

}  // namespace

std::shared_ptr<const Press> Record::Repeated(breakdown::Unit unit, const QString& amountText,
                                              const QString& priceText,
                                              const breakdown::ModuleValues& values) const {
    if (last_ == nullptr || last_->unit != unit || last_->amountText != amountText ||
        last_->priceText != priceText || !SameValues(last_->valuesAfter, values)) {
        return nullptr;
    }
    return last_;
}

}  // namespace press_record
