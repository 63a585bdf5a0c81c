#include "app/stack_trace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>

[[gnu::noinline]] std::vector<void*> CaptureStack() {
    std::vector<void*> frames(64);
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

std::string Demangle(const std::string& name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || readable == nullptr) return name;
    return readable.get();
}

std::string ReadableFrame(std::string_view symbolLine) {
    std::string_view module = symbolLine;
    std::string_view symbol;
    std::string_view offset;
    std::string_view address;

    // The symbol is in the last parentheses: a module's path may hold some too.
    const std::size_t close = symbolLine.rfind(')');
    const std::size_t open = close == std::string_view::npos ? close : symbolLine.rfind('(', close);
    if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
        module = symbolLine.substr(0, open);
        std::string_view inside = symbolLine.substr(open + 1, close - open - 1);
        const std::size_t plus = inside.rfind('+');
        symbol = inside.substr(0, plus);
        if (plus != std::string_view::npos) offset = inside.substr(plus);
    }
    const std::size_t bracket = symbolLine.rfind('[');
    if (bracket != std::string_view::npos) {
        address = symbolLine.substr(bracket);
        if (open == std::string_view::npos) module = symbolLine.substr(0, bracket);
    }
    while (!module.empty() && module.back() == ' ') module.remove_suffix(1);
    const std::size_t slash = module.rfind('/');
    if (slash != std::string_view::npos) module.remove_prefix(slash + 1);

    std::string line = symbol.empty() ? std::string("??") : Demangle(std::string(symbol));
    line += offset;
    if (!module.empty()) {
        line += " in ";
        line += module;
    }
    if (!address.empty()) {
        line += ' ';
        line += address;
    }
    return line;
}

std::string FormatStackTrace(std::span<void* const> frames) {
    std::string trace;
    if (frames.empty()) return trace;
    std::unique_ptr<char*, decltype(&std::free)> symbols(
        backtrace_symbols(frames.data(), static_cast<int>(frames.size())), &std::free);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        trace += "  #" + std::to_string(i) + ' ';
        if (symbols != nullptr) {
            trace += ReadableFrame(symbols.get()[i]);
        } else {
            std::ostringstream address;
            address << '[' << frames[i] << ']';
            trace += address.str();
        }
        trace += '\n';
    }
    return trace;
}
