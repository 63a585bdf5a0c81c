#include <execinfo.h>

#include <utility>

#include "numbers/numbers.h"

namespace numbers {

// The stack is taken here, in the constructor, so that it shows the place
// where the text was rejected, not the place where the failure is caught.
EConvertError::EConvertError(std::string message) : message_(std::move(message)) {
    depth_ = backtrace(frames_, static_cast<int>(std::size(frames_)));
    if (depth_ < 0) depth_ = 0;
}

const char* EConvertError::what() const noexcept { return message_.c_str(); }

std::span<void* const> EConvertError::RaiseSite() const noexcept {
    return {frames_, static_cast<std::size_t>(depth_)};
}

}  // namespace numbers
