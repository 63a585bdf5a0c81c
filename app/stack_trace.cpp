// Call stacks as readable text (stack_trace.h): one frame a line, the
// function demangled, its offset, module and address.
#include "app/stack_trace.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::string Hex(std::uintptr_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    do {
        // Remainders come lowest digit first, so each goes in front: 0x5c yields c, then 5. Zero
        // still passes through the loop once and gives 0x0.
        digits.insert(digits.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return "0x" + digits;
}

}  // namespace

std::string Demangle(const std::string& name) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), &std::free);
    // A plain C name such as main is no mangled name: status is nonzero and the input comes back.
    if (status != 0 || readable == nullptr) return name;
    return readable.get();
}

std::string ReadableFrame(void* address, const platform::FrameSymbol& symbol) {
    std::string line = symbol.function.empty() ? std::string("??") : Demangle(symbol.function);
    // The flag decides, not the value, so a known offset of zero still prints as +0x0.
    if (symbol.hasOffset) line += '+' + Hex(symbol.offset);
    if (!symbol.module.empty()) line += " in " + symbol.module;
    line += " [" + Hex(reinterpret_cast<std::uintptr_t>(address)) + ']';
    return line;
}

std::string FormatStackTrace(std::span<void* const> frames) {
    std::string trace;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Symbols are looked up only here, while formatting; an empty span gives an empty string.
        trace += "  #" + std::to_string(i) + ' ' +
                 ReadableFrame(frames[i], platform::SymbolOf(frames[i])) + '\n';
    }
    return trace;
}
