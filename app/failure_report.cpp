// A failure's report (failure_report.h): the dynamic class, the message, the
// stack, and the diagnostic text written on standard output.
#include "app/failure_report.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/platform/stack_capture.h"
#include "app/raise_site.h"
#include "app/stack_trace.h"
#include "dialogs/failure_description.h"
#include "dialogs/failure_text.h"
#include "numbers/numbers.h"

namespace {

std::string DemangledName(std::string_view mangled) { return Demangle(std::string(mangled)); }

}  // namespace

FailureReport DescribeFailure(const std::exception_ptr& failure) {
    FailureReport report;
    dialog_texts::FailureDescription described =
        dialog_texts::DescribeFailure(failure, DemangledName);
    report.className = std::move(described.className);
    report.message = std::move(described.message);
    // A conversion error keeps the stack where it was raised.
    try {
        std::rethrow_exception(failure);
    } catch (const numbers::EConvertError& e) {
        const auto site = RaiseSiteOf(e);
        report.stack.assign(site.begin(), site.end());
        report.stackIsRaiseSite = !report.stack.empty();
    } catch (...) {
        // Any other failure: the stack where it is reported, below.
    }
    if (!report.stackIsRaiseSite) {
        report.stack = platform::CaptureStack();
        if (!report.stack.empty()) report.stack.erase(report.stack.begin());  // this function
    }
    return report;
}

std::string DiagnosticText(const FailureReport& report) {
    std::string text = dialog_texts::DiagnosticLine(report.className, report.message) + '\n';
    text +=
        report.stackIsRaiseSite ? "Stack where it was raised:\n" : "Stack where it was caught:\n";
    text += FormatStackTrace(report.stack);
    return text;
}
