// Call stacks on Windows: CaptureStackBackTrace for the frames, DbgHelp for
// the function at each address and the module loader for the file it is in.
#include <windows.h>
// dbghelp.h needs windows.h first.
#include <dbghelp.h>

#include <array>
#include <cstring>

#include "app/platform/stack_capture.h"
#include "app/platform/windows_lock.h"

namespace platform {

[[gnu::noinline]] std::vector<void*> CaptureStack() {
    std::vector<void*> frames(kMaxStackFrames);
    // Skipping one frame, this function's, starts the stack at the caller.
    const USHORT depth =
        CaptureStackBackTrace(1, static_cast<DWORD>(frames.size()), frames.data(), nullptr);
    frames.resize(depth);
    // The walk may end in a null frame past the thread's start.
    while (!frames.empty() && frames.back() == nullptr) frames.pop_back();
    return frames;
}

namespace {

// DbgHelp is not thread-safe and is initialised once per process; symbols
// are loaded on first use, not for every module at start-up.
SRWLOCK dbgHelpLock = SRWLOCK_INIT;

HANDLE SymbolProcess() {
    static const HANDLE process = [] {
        const HANDLE self = GetCurrentProcess();
        SymSetOptions(SymGetOptions() | SYMOPT_DEFERRED_LOADS);
        return SymInitialize(self, nullptr, TRUE) ? self : nullptr;
    }();
    return process;
}

std::string FileNameOf(HMODULE module) {
    std::array<char, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameA(module, path.data(), static_cast<DWORD>(path.size()));
    std::string name(path.data(), length);
    const std::size_t slash = name.find_last_of("\\/");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

FrameSymbol SymbolOf(void* address) {
    FrameSymbol symbol;
    if (address == nullptr) return symbol;  // GetModuleHandleEx would name the executable
    const auto at = reinterpret_cast<std::uintptr_t>(address);

    HMODULE module = nullptr;
    if (GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCSTR>(address), &module)) {
        symbol.module = FileNameOf(module);
        symbol.offset = at - reinterpret_cast<std::uintptr_t>(module);
        symbol.hasOffset = true;
    }

    // SYMBOL_INFO ends in a name of MaxNameLen characters.
    alignas(SYMBOL_INFO) std::array<char, sizeof(SYMBOL_INFO) + MAX_SYM_NAME> buffer{};
    auto* info = reinterpret_cast<SYMBOL_INFO*>(buffer.data());
    info->SizeOfStruct = sizeof(SYMBOL_INFO);
    info->MaxNameLen = MAX_SYM_NAME;
    DWORD64 displacement = 0;
    const ExclusiveHold hold(dbgHelpLock);
    const HANDLE process = SymbolProcess();
    if (process != nullptr && SymFromAddr(process, at, &displacement, info)) {
        symbol.function.assign(info->Name, info->NameLen);
        symbol.offset = static_cast<std::uintptr_t>(displacement);
        symbol.hasOffset = true;
    }
    return symbol;
}

}  // namespace platform
