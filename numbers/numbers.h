// The calculator's number rules: 80-bit arithmetic, rounding to whole
// numbers, reading entry texts and writing result texts. Nothing here
// depends on the C locale, on Qt or on any widget.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "numbers/extended.h"

namespace numbers {

// Raised when an entry text is not a number. The message names the text
// exactly as it was given, zero bytes included: Message() is the whole text;
// what(), a C string, stops at the first zero byte.
//
// A report of the failure should say where it arose, not only where it was
// caught, but finding a call stack is platform code, which has no place
// here. So whoever reports failures sets a listener once at start-up; each
// failure calls it as it is raised and keeps what it returns, its copies
// too. Without a listener (the fuzzer, the tests of this library) a failure
// costs its message and nothing more.
class EConvertError : public std::exception {
public:
    // What a listener keeps with a failure: a class of the listener's own.
    class RaiseNote {
    public:
        virtual ~RaiseNote() = default;
    };
    // Returns nullptr when it has nothing to keep; it must not throw.
    using RaiseListener = std::shared_ptr<const RaiseNote> (*)() noexcept;

    // nullptr (the default) listens to nothing.
    static void SetRaiseListener(RaiseListener listener) noexcept;

    explicit EConvertError(std::string message);
    const char* what() const noexcept override;
    const std::string& Message() const noexcept { return message_; }
    // What the listener returned when this failure was raised, or nullptr.
    const RaiseNote* Note() const noexcept { return note_.get(); }

private:
    std::string message_;
    std::shared_ptr<const RaiseNote> note_;
};

LOTSPLIT_BACKEND_BEGIN

// The x87 control word and the SSE control/status register as start-up
// leaves them: full 64-bit precision, round to nearest (ties to even),
// every floating-point exception masked.
inline constexpr std::uint16_t kDefaultControlWord = 0x1332;
inline constexpr std::uint16_t kCalculatorControlWord = 0x133F;
inline constexpr std::uint32_t kCalculatorMxcsr = 0x1F80;

// Puts the calculator's arithmetic environment in force on this thread:
// loads kDefaultControlWord, then kCalculatorControlWord, and kCalculatorMxcsr.
// A CPU without the x87 unit has no control word to load: there the
// software extended type always computes as under 133F, and this does nothing.
void SetArithmeticEnvironment() noexcept;
// The x87 control word in force, without its reserved bit 6 (which the unit
// always reports as 1), so that it reads back exactly as loaded: 133F in the
// calculator's environment, 033F in the Linux process default (037F raw).
// Without an x87 unit: kCalculatorControlWord, the arithmetic always in force.
std::uint16_t ReadControlWord() noexcept;
// The SSE control/status register in force; without SSE: kCalculatorMxcsr,
// since every floating-point exception is masked there too.
std::uint32_t ReadMxcsr() noexcept;

// Nearest whole number, ties to even. NaN, infinities and everything outside
// the signed 64-bit range give the smallest 64-bit value.
std::int64_t Round(extended x) noexcept;

// An entry text to a number; throws EConvertError when it is not one.
extended StrToFloat(std::string_view text);

// The general text of a value: at most 15 significant digits, fixed or
// exponent form, "." as the decimal separator, "Nan", "+Inf", "-Inf".
std::string FloatToStr(extended x);
// The whole-number text: the general text of n converted exactly.
std::string FloatToStr(std::int64_t n);
// Any other argument type would convert silently, or ambiguously, to one of
// the two above: say which one at the call.
template <class T>
std::string FloatToStr(T) = delete;

// The first count bytes of text; the empty text for a count of 0 or less.
std::string LeftStr(std::string_view text, std::int32_t count);

LOTSPLIT_BACKEND_END
}  // namespace numbers
