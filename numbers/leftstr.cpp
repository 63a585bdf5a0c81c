// LeftStr: the first bytes of a text (the three-character weight texts).
#include "numbers/numbers.h"

namespace numbers {
LOTSPLIT_BACKEND_BEGIN

// A cut by bytes: callers cut number texts, which are plain ASCII.
std::string LeftStr(std::string_view text, std::int32_t count) {
    if (count <= 0) return {};
    return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

LOTSPLIT_BACKEND_END
}  // namespace numbers
