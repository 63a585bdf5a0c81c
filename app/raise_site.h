// The stack where a conversion failure was raised, kept with the failure so
// that its report can show where the entry was rejected, not only where the
// failure was caught.
#pragma once

#include <span>

#include "numbers/numbers.h"

// From now on every conversion failure keeps its raise site. Called once at
// start-up; calling it again changes nothing.
void KeepRaiseSites() noexcept;

// The failure's raise site, innermost frame first, starting at the failure's
// constructor; empty when none was kept.
std::span<void* const> RaiseSiteOf(const numbers::EConvertError& failure) noexcept;
