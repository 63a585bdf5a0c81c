// How a failure that leaves an event handler is described, the same for
// the desktop's failure handler and the web page's module: its class and
// its whole message, which the failure dialog and the diagnostic line show.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace dialog_texts {

struct FailureDescription {
    std::string className;  // kUnknownClassName where the runtime knows no type
    std::string message;    // the whole message, UTF-8
};

// Turns a type's mangled name (std::type_info::name()) into its class
// name: the desktop has the C++ runtime's demangler, the module a small
// reader of its own.
using ClassNamer = std::string (*)(std::string_view mangled);

// A conversion error by its Message(), which keeps an entry's zero bytes
// where what() would stop at the first; any other std::exception by
// what(); anything else by its type's name and kUnknownFailureMessage.
// Throws only for lack of memory.
FailureDescription DescribeFailure(const std::exception_ptr& failure, ClassNamer className);

}  // namespace dialog_texts
