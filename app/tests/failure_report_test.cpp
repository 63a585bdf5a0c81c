// The failure report: class and message for each kind of failure, the stack
// where a conversion failure was raised, and readable frames.
#include "app/failure_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/platform/stack_capture.h"
#include "app/raise_site.h"
#include "app/stack_trace.h"
#include "numbers/numbers.h"
#include "tests/row_name.h"

// Outside any anonymous namespace and never inlined, so that the executable
// exports their names and the traces can be checked for them.
namespace lotsplit_test {

struct SoldOut : std::logic_error {
    SoldOut() : std::logic_error("sold out") {}
};

[[gnu::noinline]] void RaiseConvertErrorDeepInside() {
    throw numbers::EConvertError("\"abc\" is an invalid float");
}

// The entry text as a user may paste it, with a zero byte inside.
[[gnu::noinline]] void RejectEntryWithZeroByte() {
    static_cast<void>(numbers::StrToFloat(std::string{'1', '2', '\0', '3', '4'}));
}

[[gnu::noinline]] std::string TraceFromHere() { return FormatStackTrace(platform::CaptureStack()); }

}  // namespace lotsplit_test

namespace {

FailureReport ReportOf(const std::function<void()>& raise) {
    KeepRaiseSites();  // as the application does at start-up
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

// A function as a trace names it: with its parameters where the name is
// the symbol table's, demangled (Linux); bare where DbgHelp takes it from
// the debug information (Windows).
std::string TraceName(const std::string& qualified, [[maybe_unused]] const std::string& signature) {
#ifdef _WIN32
    return qualified;
#else
    return qualified + signature;
#endif
}

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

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
    row_name::Printed());

TEST(DescribeFailure, ConvertErrorTraceShowsWhereItWasRaised) {
    const FailureReport report = ReportOf(lotsplit_test::RaiseConvertErrorDeepInside);
    const std::string diagnostic = DiagnosticText(report);
    EXPECT_NE(diagnostic.find("\nStack where it was raised:\n"), std::string::npos) << diagnostic;
    // The raising function had returned by the time the failure was caught:
    // only the stack kept at the raise site can name it.
    EXPECT_NE(diagnostic.find(TraceName("lotsplit_test::RaiseConvertErrorDeepInside", "()")),
              std::string::npos)
        << diagnostic;
}

TEST(DescribeFailure, OtherFailuresTraceWhereTheyWereCaught) {
    const std::string diagnostic = DiagnosticText(ReportOf([] { throw std::runtime_error("x"); }));
    EXPECT_NE(diagnostic.find("\nStack where it was caught:\n  #0 "), std::string::npos)
        << diagnostic;
}

TEST(StackTrace, NamesTheCallerDemangled) {
    const std::string trace = lotsplit_test::TraceFromHere();
    EXPECT_EQ(trace.rfind(
                  "  #0 " + TraceName("lotsplit_test::TraceFromHere", "[abi:cxx11]()") + "+0x", 0),
              0u)
        << trace;
    EXPECT_EQ(trace.find("_ZN"), std::string::npos) << "a name left mangled:\n" << trace;
}

// Without the listener a conversion failure keeps no raise site, and the
// report falls back to where it was caught.
TEST(DescribeFailure, ConvertErrorWithoutTheListenerTracesWhereItWasCaught) {
    numbers::EConvertError::SetRaiseListener(nullptr);
    FailureReport report;
    try {
        lotsplit_test::RaiseConvertErrorDeepInside();
    } catch (...) {
        report = DescribeFailure(std::current_exception());
    }
    KeepRaiseSites();
    EXPECT_EQ(report.message, "\"abc\" is an invalid float");
    EXPECT_FALSE(report.stackIsRaiseSite);
    EXPECT_NE(DiagnosticText(report).find("\nStack where it was caught:\n  #0 "),
              std::string::npos);
}

TEST(DescribeFailure, TheMessageGoesOnAfterAZeroByte) {
    const FailureReport report = ReportOf(lotsplit_test::RejectEntryWithZeroByte);
    const std::string whole =
        std::string{'"', '1', '2', '\0', '3', '4', '"'} + " is an invalid float";
    EXPECT_EQ(report.message, whole);
    EXPECT_TRUE(report.stackIsRaiseSite);
    const std::string diagnostic = DiagnosticText(report);
    EXPECT_EQ(diagnostic.substr(0, diagnostic.find('\n')),
              "Failure left an event handler: numbers::EConvertError: " + whole);
}

struct FrameCase {
    const char* name;
    std::uintptr_t address;
    platform::FrameSymbol symbol;
    const char* readable;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class ReadableFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(ReadableFrameTest, DemangledFunctionOffsetModuleAddress) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(ReadableFrame(reinterpret_cast<void*>(c.address), c.symbol), c.readable);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ReadableFrameTest,
    testing::Values(
        FrameCase{"cxx_function",
                  0x55d0c1e2a5bc,
                  {"lotsplit", "_ZN7numbers10StrToFloatESt17basic_string_viewIcSt11char_traitsIcEE",
                   0x5c, true},
                  "numbers::StrToFloat(std::basic_string_view<char, std::char_traits<char> >)+0x5c "
                  "in lotsplit [0x55d0c1e2a5bc]"},
        FrameCase{"library",
                  0x7f0011,
                  {"libQt6Core.so.6", "_ZN7QObject5eventEP6QEvent", 0x2a, true},
                  "QObject::event(QEvent*)+0x2a in libQt6Core.so.6 [0x7f0011]"},
        FrameCase{"c_function",
                  0x1234,
                  {"lotsplit", "main", 0x10, true},
                  "main+0x10 in lotsplit [0x1234]"},
        FrameCase{"no_symbol_offset_in_module",
                  0x7f1c2a4271ca,
                  {"libc.so.6", "", 0x271ca, true},
                  "??+0x271ca in libc.so.6 [0x7f1c2a4271ca]"},
        FrameCase{"nothing_known", 0x7f1c2a4271ca, {"", "", 0, false}, "?? [0x7f1c2a4271ca]"},
        FrameCase{"zero_offset",
                  0x40,
                  {"lotsplit.exe", "WinMain", 0, true},
                  "WinMain+0x0 in lotsplit.exe [0x40]"}),
    row_name::Printed());

// Real addresses: the symbol and its module are found for a function of
// this program, and nothing is invented for an address that is no code.
TEST(SymbolOf, FindsThisProgramsFunctionAndItsModule) {
    const platform::FrameSymbol symbol =
        platform::SymbolOf(reinterpret_cast<void*>(&lotsplit_test::TraceFromHere));
    EXPECT_EQ(Demangle(symbol.function),
              TraceName("lotsplit_test::TraceFromHere", "[abi:cxx11]()"));
    EXPECT_TRUE(symbol.hasOffset);
    EXPECT_EQ(symbol.offset, 0u);
#ifdef _WIN32
    EXPECT_EQ(symbol.module, "app_tests.exe");
#else
    EXPECT_EQ(symbol.module, "app_tests");
#endif
    EXPECT_EQ(platform::SymbolOf(nullptr).function, "");
}

}  // namespace
