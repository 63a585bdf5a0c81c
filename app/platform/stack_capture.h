// What the failure report needs from the platform about call stacks: the
// return addresses on the calling thread's stack, and what is known of each.
// One implementation per platform: stack_capture_posix.cpp (glibc, macOS),
// stack_capture_windows.cpp (DbgHelp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// At most this many frames are kept: enough to reach from a rejected entry
// back through the event loop to main.
inline constexpr int kMaxStackFrames = 64;

// The calling thread's stack, innermost frame first, starting at the caller
// of CaptureStack. Empty where the platform cannot tell.
std::vector<void*> CaptureStack();

// What the platform knows of one code address.
struct FrameSymbol {
    std::string module;      // the executable's or library's file name, no directory
    std::string function;    // the nearest symbol as the linker names it (mangled)
    std::uintptr_t offset;   // from the function's start, else from the module's
    bool hasOffset = false;  // false: neither function nor module base is known
};

// Never throws but for lack of memory; unknown parts stay empty.
FrameSymbol SymbolOf(void* address);

}  // namespace platform
