// The texts of a failure that leaves an event handler: the failure
// dialog's body and the diagnostic line.
#pragma once

#include <string>
#include <string_view>

namespace dialog_texts {

// The message ended with a full stop (unless empty or already ending in
// one), an empty line, then what OK and Cancel do. Lines end with CR.
std::string FailureText(std::string_view message);

// A failure that is not a std::exception carries no message: it is reported
// with this one, under its type's name where the runtime still knows the
// type, else under kUnknownClassName.
inline constexpr std::string_view kUnknownFailureMessage = "Unknown failure";
inline constexpr std::string_view kUnknownClassName = "unknown";

// "Failure left an event handler: CLASS: MESSAGE", the first line of the
// report the program writes for a failure; no line break.
std::string DiagnosticLine(std::string_view className, std::string_view message);

}  // namespace dialog_texts
