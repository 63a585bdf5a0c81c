// The failure dialog's body and the diagnostic line.
#include "dialogs/failure_text.h"

#include <array>

namespace dialog_texts {
namespace {

// Filled in order: the message, two CRs, one CR.
constexpr std::string_view kTemplate =
    "%s%sPress OK to ignore and risk data corruption.%sPress Cancel to kill the program.";

}  // namespace

std::string FailureText(std::string_view message) {
    std::string sentence(message);
    // Only the last byte counts: "Odd. " ends in a space and becomes "Odd. .".
    if (!sentence.empty() && sentence.back() != '.') sentence += '.';
    // The first fill is a view of sentence, which must not change from here on.
    const std::array<std::string_view, 3> fills = {sentence, "\r\r", "\r"};

    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < kTemplate.size(); ++i) {
        // Only the template is scanned, not what has been filled in, so a "%s" inside the message
        // stays as it reads. The extra ++i steps over the "s".
        if (kTemplate.substr(i, 2) == "%s" && next < fills.size()) {
            text += fills.at(next++);
            ++i;
        } else {
            text += kTemplate[i];
        }
    }
    return text;
}

std::string DiagnosticLine(std::string_view className, std::string_view message) {
    std::string line = "Failure left an event handler: ";
    line += className;
    line += ": ";
    line += message;
    return line;
}

}  // namespace dialog_texts
