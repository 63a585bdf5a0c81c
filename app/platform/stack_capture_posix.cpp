// Call stacks on glibc and macOS: backtrace() for the frames, dladdr() for
// what each one is. dladdr is the lookup that glibc's backtrace_symbols()
// makes too, but its fields come apart, where the text lines of
// backtrace_symbols() have one layout on glibc and another on macOS.
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstring>

#include "app/platform/stack_capture.h"

namespace platform {

[[gnu::noinline]] std::vector<void*> CaptureStack() {
    std::vector<void*> frames(kMaxStackFrames);
    const int depth = backtrace(frames.data(), static_cast<int>(frames.size()));
    frames.resize(static_cast<std::size_t>(std::max(depth, 0)));
    // Start at the caller: drop this function's frame and any that a
    // sanitizer's wrapper of backtrace() puts before it.
    void* const caller = __builtin_return_address(0);
    auto first = std::find(frames.begin(), frames.end(), caller);
    if (first == frames.end()) first = frames.empty() ? frames.begin() : frames.begin() + 1;
    frames.erase(frames.begin(), first);
    return frames;
}

FrameSymbol SymbolOf(void* address) {
    FrameSymbol symbol;
    Dl_info info{};
    if (dladdr(address, &info) == 0) return symbol;
    if (info.dli_fname != nullptr) {
        const char* slash = std::strrchr(info.dli_fname, '/');
        symbol.module = slash != nullptr ? slash + 1 : info.dli_fname;
    }
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    if (info.dli_sname != nullptr && info.dli_saddr != nullptr) {
        symbol.function = info.dli_sname;
        symbol.offset = at - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
        symbol.hasOffset = true;
    } else if (info.dli_fbase != nullptr) {
        symbol.offset = at - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
        symbol.hasOffset = true;
    }
    return symbol;
}

}  // namespace platform
