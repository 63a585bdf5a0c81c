// The arithmetic environment: the x87 control word and the SSE control
// register. Only x86-64 has them; elsewhere the extended type is computed
// in integers, always as under control word 133F, and there is nothing to load.
#include "numbers/numbers.h"

namespace numbers {
LOTSPLIT_BACKEND_BEGIN

#if defined(__x86_64__) && defined(__GNUC__)

void SetArithmeticEnvironment() noexcept {
    // Clear any pending x87 exception first: loading a word that unmasks an
    // exception whose flag is already set would trap at the next FP instruction.
    std::uint16_t cw = kDefaultControlWord;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(cw) : "memory");
    cw = kCalculatorControlWord;
    asm volatile("fldcw %0" : : "m"(cw) : "memory");
    std::uint32_t mxcsr = kCalculatorMxcsr;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

std::uint16_t ReadControlWord() noexcept {
    std::uint16_t cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw) : : "memory");
    // Bit 6 is reserved and the unit always reports it as 1 (133F loaded
    // reads back as 137F); leave it out so the word compares with the one loaded.
    return static_cast<std::uint16_t>(cw & ~0x0040u);
}

std::uint32_t ReadMxcsr() noexcept {
    std::uint32_t mxcsr = 0;
    asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
    return mxcsr;
}

#else

void SetArithmeticEnvironment() noexcept {}
std::uint16_t ReadControlWord() noexcept { return kCalculatorControlWord; }
std::uint32_t ReadMxcsr() noexcept { return kCalculatorMxcsr; }

#endif

LOTSPLIT_BACKEND_END
}  // namespace numbers
