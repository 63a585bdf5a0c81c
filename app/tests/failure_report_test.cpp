#include "app/failure_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "app/stack_trace.h"
#include "numbers/numbers.h"

// Outside any anonymous namespace and never inlined, so that the executable
// exports their names and the traces can be checked for them.
namespace lotsplit_test {

struct SoldOut : std::logic_error {
    SoldOut() : std::logic_error("sold out") {}
};

[[gnu::noinline]] void RaiseConvertErrorDeepInside() {
    throw numbers::EConvertError("\"abc\" is an invalid float");
}

[[gnu::noinline]] std::string TraceFromHere() { return FormatStackTrace(CaptureStack()); }

}  // namespace lotsplit_test

namespace {

FailureReport ReportOf(const std::function<void()>& raise) {
    try {
        raise();
    } catch (...) {
        return DescribeFailure(std::current_exception());
    }
    ADD_FAILURE() << "nothing was raised";
    return {};
}

struct ReportCase {
    const char* name;
    std::function<void()> raise;
    std::string className;
    std::string message;
    bool raiseSite;
};

class DescribeFailureTest : public testing::TestWithParam<ReportCase> {};

TEST_P(DescribeFailureTest, NamesTheDynamicClassAndTheMessage) {
    const ReportCase& c = GetParam();
    const FailureReport report = ReportOf(c.raise);
    EXPECT_EQ(report.className, c.className);
    EXPECT_EQ(report.message, c.message);
    EXPECT_EQ(report.stackIsRaiseSite, c.raiseSite);
    EXPECT_FALSE(report.stack.empty());
    const std::string diagnostic = DiagnosticText(report);
    EXPECT_EQ(diagnostic.substr(0, diagnostic.find('\n')),
              "Failure left an event handler: " + c.className + ": " + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DescribeFailureTest,
    testing::Values(
        ReportCase{"convert_error", lotsplit_test::RaiseConvertErrorDeepInside,
                   "numbers::EConvertError", "\"abc\" is an invalid float", true},
        ReportCase{"std_exception", [] { throw std::runtime_error("disk full"); },
                   "std::runtime_error", "disk full", false},
        ReportCase{"derived_class_seen_through_base", [] { throw lotsplit_test::SoldOut(); },
                   "lotsplit_test::SoldOut", "sold out", false},
        ReportCase{"not_a_std_exception", [] { throw 42; }, "int", "Unknown failure", false}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

TEST(DescribeFailure, ConvertErrorTraceShowsWhereItWasRaised) {
    const FailureReport report = ReportOf(lotsplit_test::RaiseConvertErrorDeepInside);
    const std::string diagnostic = DiagnosticText(report);
    EXPECT_NE(diagnostic.find("\nStack where it was raised:\n"), std::string::npos) << diagnostic;
    // The raising function had returned by the time the failure was caught:
    // only the stack kept at the raise site can name it.
    EXPECT_NE(diagnostic.find("lotsplit_test::RaiseConvertErrorDeepInside()"), std::string::npos)
        << diagnostic;
}

TEST(DescribeFailure, OtherFailuresTraceWhereTheyWereCaught) {
    const std::string diagnostic = DiagnosticText(ReportOf([] { throw std::runtime_error("x"); }));
    EXPECT_NE(diagnostic.find("\nStack where it was caught:\n  #0 "), std::string::npos)
        << diagnostic;
}

TEST(StackTrace, NamesTheCallerDemangled) {
    const std::string trace = lotsplit_test::TraceFromHere();
    EXPECT_EQ(trace.rfind("  #0 lotsplit_test::TraceFromHere[abi:cxx11]()+0x", 0), 0u) << trace;
    EXPECT_EQ(trace.find("_ZN"), std::string::npos) << "a name left mangled:\n" << trace;
}

struct FrameCase {
    const char* name;
    const char* symbolLine;
    const char* readable;
};

class ReadableFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(ReadableFrameTest, DemangledFunctionOffsetModuleAddress) {
    EXPECT_EQ(ReadableFrame(GetParam().symbolLine), GetParam().readable);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadableFrameTest,
    testing::Values(
        FrameCase{"cxx_function",
                  "./lotsplit(_ZN7numbers10StrToFloatESt17basic_string_viewIcSt11char_traitsIcEE+"
                  "0x5c) [0x55d0c1e2a5bc]",
                  "numbers::StrToFloat(std::basic_string_view<char, std::char_traits<char> >)+0x5c "
                  "in lotsplit [0x55d0c1e2a5bc]"},
        FrameCase{"library_path_dropped",
                  "/lib/x86_64-linux-gnu/libQt6Core.so.6(_ZN7QObject5eventEP6QEvent+0x2a) "
                  "[0x7f0011]",
                  "QObject::event(QEvent*)+0x2a in libQt6Core.so.6 [0x7f0011]"},
        FrameCase{"c_function", "./lotsplit(main+0x10) [0x1234]", "main+0x10 in lotsplit [0x1234]"},
        FrameCase{"no_symbol", "/lib/x86_64-linux-gnu/libc.so.6(+0x271ca) [0x7f1c2a4271ca]",
                  "??+0x271ca in libc.so.6 [0x7f1c2a4271ca]"},
        FrameCase{"no_module_information", "[0x7f1c2a4271ca]", "?? [0x7f1c2a4271ca]"},
        FrameCase{"parenthesis_in_path", "/opt/a(b)/lotsplit(main+0x1) [0x2]",
                  "main+0x1 in lotsplit [0x2]"}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

}  // namespace
