// Round on the backend in use: the nearest whole number, ties to even.
#include "numbers/numbers.h"
#include "numbers/round_half_even.h"

namespace numbers {
LOTSPLIT_BACKEND_BEGIN

std::int64_t Round(extended x) noexcept { return RoundHalfEven(x); }

LOTSPLIT_BACKEND_END
}  // namespace numbers
