// Keeping the raise site of a conversion failure (raise_site.h): the stack
// taken where the failure is raised, for its report.
#include "app/raise_site.h"

#include <memory>
#include <new>
#include <vector>

#include "app/platform/stack_capture.h"

namespace {

struct RaiseSite final : numbers::EConvertError::RaiseNote {
    std::vector<void*> frames;
};

// Called by the failure's constructor through a function pointer, so never
// inlined: the stack starts at this function, and the one frame dropped
// leaves the constructor innermost.
std::shared_ptr<const numbers::EConvertError::RaiseNote> CaptureRaiseSite() noexcept {
    try {
        auto site = std::make_shared<RaiseSite>();
        site->frames = platform::CaptureStack();
        if (!site->frames.empty()) site->frames.erase(site->frames.begin());
        return site;
    } catch (const std::bad_alloc&) {
        return nullptr;  // the failure goes on without its raise site
    }
}

}  // namespace

void KeepRaiseSites() noexcept { numbers::EConvertError::SetRaiseListener(CaptureRaiseSite); }

std::span<void* const> RaiseSiteOf(const numbers::EConvertError& failure) noexcept {
    const auto* site = dynamic_cast<const RaiseSite*>(failure.Note());
    if (site == nullptr) return {};
    return site->frames;
}
