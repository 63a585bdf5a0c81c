// EConvertError, the failure of reading an entry that is not a number, and
// the listener that sees where each one is raised.
#include <atomic>
#include <utility>

#include "numbers/numbers.h"

namespace numbers {

namespace {

// Set once at start-up and read at every raise; atomic so that a listener
// set on one thread is seen whole on another.
std::atomic<EConvertError::RaiseListener> raiseListener{nullptr};

}  // namespace

void EConvertError::SetRaiseListener(RaiseListener listener) noexcept {
    raiseListener.store(listener, std::memory_order_release);
}

// The listener runs here, in the constructor, so that it sees the place
// where the text was rejected, not the place where the failure is caught.
EConvertError::EConvertError(std::string message) : message_(std::move(message)) {
    if (const RaiseListener listener = raiseListener.load(std::memory_order_acquire)) {
        note_ = listener();
    }
}

const char* EConvertError::what() const noexcept { return message_.c_str(); }

}  // namespace numbers
