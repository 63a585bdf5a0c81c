// What the failure handling tells about one failure: its class, its message
// and the stack where it arose.
#pragma once

#include <exception>
#include <string>
#include <vector>

struct FailureReport {
    std::string className;          // demangled dynamic type, "unknown" when there is none
    std::string message;            // the whole message, UTF-8
    std::vector<void*> stack;       // innermost first
    bool stackIsRaiseSite = false;  // else the stack is where the report was made
};

// Describes a caught failure. The stack is the raise site where the failure
// kept one (see raise_site.h), else the caller's stack. Never throws but for lack of memory.
FailureReport DescribeFailure(const std::exception_ptr& failure);

// The diagnostic line, "Failure left an event handler: CLASS: MESSAGE", a
// heading for the stack trace and the trace, every line ended by "\n".
std::string DiagnosticText(const FailureReport& report);
