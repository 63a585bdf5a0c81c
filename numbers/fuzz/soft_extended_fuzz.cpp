// Two 80-bit patterns (and a 64-bit integer) from the input: every
// operation of the software extended type must give what the x87 unit gives.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numbers/numbers.h"
#include "numbers/tests/extended_oracle.h"

#ifndef LOTSPLIT_HAVE_X87_EXTENDED
#error "the software extended type is fuzzed against the x87 unit, which this CPU lacks"
#endif

namespace {

using numbers::oracle::Bits;

// Twenty input bytes give two operands, ten each: eight of significand, then two of sign and
// exponent. Each operation goes through an oracle check, and Check prints the detail and aborts at
// the first mismatch.
Bits Read(const std::uint8_t* data) {
    Bits b;
    std::memcpy(&b.significand, data, 8);
    std::memcpy(&b.sign_exponent, data + 8, 2);
    return b;
}

// The detail is bound by reference, so it is read only after the check in the same call has had
// its chance to fill it in, whichever argument is evaluated first.
void Check(bool same, const std::string& detail) {
    if (same) return;
    std::fprintf(stderr, "mismatch: %s\n", detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The x87 results depend on the control word, so it is loaded before the first input runs.
    numbers::SetArithmeticEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 20) return 0;
    const Bits a = Read(data);
    const Bits b = Read(data + 10);
    std::string detail;
    using numbers::oracle::Binary;
    for (int op = 0; op < static_cast<int>(Binary::kCount); ++op) {
        // Both orders are tried because subtraction and division are not symmetric.
        Check(numbers::oracle::CheckBinary(static_cast<Binary>(op), a, b, &detail), detail);
        Check(numbers::oracle::CheckBinary(static_cast<Binary>(op), b, a, &detail), detail);
    }
    Check(numbers::oracle::CheckCompare(a, b, &detail), detail);
    Check(numbers::oracle::CheckUnary(a, &detail), detail);
    Check(numbers::oracle::CheckUnary(b, &detail), detail);
    // Inputs of 20 to 27 bytes have no integer of their own and reuse the first significand.
    std::uint64_t n = a.significand;
    if (size >= 28) std::memcpy(&n, data + 20, 8);
    Check(numbers::oracle::CheckFromInteger(n, &detail), detail);
    return 0;
}
