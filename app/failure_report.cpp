// A failure's report (failure_report.h): the dynamic class, the message, the
// stack, and the diagnostic text written on standard output.
#include "app/failure_report.h"

#include <cxxabi.h>

#include <typeinfo>

#include "app/platform/stack_capture.h"
#include "app/raise_site.h"
#include "app/stack_trace.h"
#include "dialogs/failure_text.h"
#include "numbers/numbers.h"

namespace {

std::string ClassName(const std::type_info* type) {
    return type != nullptr ? Demangle(type->name()) : std::string(kUnknownClassName);
}

}  // namespace

FailureReport DescribeFailure(const std::exception_ptr& failure) {
    FailureReport report;
    try {
        std::rethrow_exception(failure);
    } catch (const numbers::EConvertError& e) {
        report.className = ClassName(&typeid(e));
        report.message = e.Message();  // what() would stop at a zero byte in the entry
        const auto site = RaiseSiteOf(e);
        report.stack.assign(site.begin(), site.end());
        report.stackIsRaiseSite = !report.stack.empty();
    } catch (const std::exception& e) {
        report.className = ClassName(&typeid(e));
        report.message = e.what();
    } catch (...) {
        // Not a std::exception: the type, where the runtime still knows it,
        // is all there is to tell.
        report.className = ClassName(abi::__cxa_current_exception_type());
        report.message = kUnknownFailureMessage;
    }
    if (!report.stackIsRaiseSite) {
        report.stack = platform::CaptureStack();
        if (!report.stack.empty()) report.stack.erase(report.stack.begin());  // this function
    }
    return report;
}

std::string DiagnosticText(const FailureReport& report) {
    std::string text = DiagnosticLine(report.className, report.message) + '\n';
    text +=
        report.stackIsRaiseSite ? "Stack where it was raised:\n" : "Stack where it was caught:\n";
    text += FormatStackTrace(report.stack);
    return text;
}
