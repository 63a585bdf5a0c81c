// Readable call stacks for the report of a failure on standard output.
#pragma once

#include <span>
#include <string>

#include "app/platform/stack_capture.h"

// A C++ symbol name in source form; any other text comes back unchanged.
std::string Demangle(const std::string& name);

// One frame as "function+offset in module [address]", the function
// demangled; "??" stands for an unknown function, and what else is unknown
// is left out.
std::string ReadableFrame(void* address, const platform::FrameSymbol& symbol);

// Every frame on its own line: "  #N " and the readable frame.
std::string FormatStackTrace(std::span<void* const> frames);
