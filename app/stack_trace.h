// Readable call stacks for the report of a failure on standard output.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The calling thread's stack, innermost frame first, starting at the caller
// of CaptureStack.
std::vector<void*> CaptureStack();

// A C++ symbol name in source form; any other text comes back unchanged.
std::string Demangle(const std::string& name);

// One line of glibc's backtrace_symbols(), "module(symbol+offset) [address]",
// as "function+offset in module [address]" with the function demangled and
// the module's directory left out.
std::string ReadableFrame(std::string_view symbolLine);

// Every frame on its own line: "  #N " and the readable frame.
std::string FormatStackTrace(std::span<void* const> frames);
