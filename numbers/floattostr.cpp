// The general text and the whole-number text, computed exactly from the
// stored bits. A value is m * 2^e; the text rounds the enlarged value
// I + F * (1 + c), I its integer part, F the rest, c = 1.0842021725e-19 taken
// as the exact decimal, half up at the last digit shown.
//
// Two routes give the rounded digits. The fast one works in 64/128-bit
// integers for 1e-5 <= |x| < 2^64 and declines when the enlargement could
// decide a tie it cannot see. The exact one scales by a power of ten in a
// fixed-capacity big integer and settles near ties by an exact comparison.
// Neither touches the floating-point unit, so the control word is irrelevant.

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "numbers/bigint.h"
#include "numbers/floattostr_internal.h"
#include "numbers/floor_log10_pow2.h"
#include "numbers/numbers.h"
#include "numbers/wide_uint.h"

namespace numbers {
LOTSPLIT_BACKEND_BEGIN
namespace detail {
namespace {

using Wide = wide::Uint128;

template <std::size_t N>
constexpr std::array<std::uint64_t, N> Powers(std::uint64_t base) {
    std::array<std::uint64_t, N> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < N; ++i) p[i] = p[i - 1] * base;
    return p;
}

constexpr auto kPow10 = Powers<20>(10);
constexpr auto kPow5 = Powers<28>(5);
constexpr int kPow5Step = 27;  // 5^27 is the largest power of five in a limb

// c = 1.0842021725e-19 = 10842021725 / 10^29 = 433680869 / (2^29 * 5^27).
constexpr std::uint64_t kEnlargeNumerator = 433680869;
constexpr int kEnlargeTwos = 29;

// The form thresholds, as significand (top bit set) and power of two.
// The extended nearest 1e-5:
constexpr std::uint64_t kLowSignificand = 0xA7C5AC471B478423;
constexpr int kLowExponent = -80;
// The least extended not below 999999999999999.995, i.e.
// 999999999999999 + 16303/16384 (the nearest one, 16302/16384, is below it):
constexpr std::uint64_t kHighSignificand = 0xE35FA9319FFFFFAF;
constexpr int kHighExponent = -14;

enum class Kind { kNan, kInfinity, kZero, kFinite };

struct Decoded {
    Kind kind = Kind::kNan;
    bool negative = false;
    std::uint64_t m = 0;  // the value is m * 2^e, m with its top bit set
    int e = 0;
};

// The processor's reading of the 80 bits: an unnormal, pseudo-infinity or
// pseudo-NaN (integer bit clear with a nonzero exponent) is an invalid
// operand and behaves as a NaN; a pseudo-denormal (exponent 0, integer bit
// set) means m * 2^-16445 like any denormal.
Decoded Decode(std::uint64_t significand, std::uint16_t sign_exponent) {
    Decoded d;
    d.negative = (sign_exponent & 0x8000) != 0;
    const int biased = sign_exponent & 0x7FFF;
    const bool integer_bit = (significand >> 63) != 0;
    if (biased == 0x7FFF) {
        d.kind = significand == (std::uint64_t{1} << 63) ? Kind::kInfinity : Kind::kNan;
        return d;
    }
    if (biased == 0) {
        if (significand == 0) {
            d.kind = Kind::kZero;
            return d;
        }
        const int shift = std::countl_zero(significand);
        d.kind = Kind::kFinite;
        d.m = significand << shift;
        d.e = -16445 - shift;
        return d;
    }
    if (!integer_bit) {
        d.kind = Kind::kNan;
        return d;
    }
    d.kind = Kind::kFinite;
    d.m = significand;
    d.e = biased - 16383 - 63;
    return d;
}

bool Below(std::uint64_t m, int e, std::uint64_t bound_m, int bound_e) {
    return e < bound_e || (e == bound_e && m < bound_m);
}

// The rounded digits: for the fixed form `digits` = |x| * 10^scale rounded,
// scale being the number of decimals; for the exponent form 15 digits
// d.dddd... and scale the decimal exponent.
struct Rounded {
    bool exponent_form = false;
    std::uint64_t digits = 0;
    int scale = 0;
};

// The number of decimal digits of v > 0. With L its bit length,
// 2^(L-1) <= v < 2^L, so v has floor(L log10 2) or one more digit, and one
// comparison with a power of ten tells which. FloorLog10Pow2Short gives
// floor(L log10 2) exactly for every L up to 680, far beyond the 64 bits
// here:
static_assert(FloorLog10Pow2Holds<kFloorLog10Pow2ShortRange>(FloorLog10Pow2Short, false));
int DecimalDigits(std::uint64_t v) {
    const int guess = FloorLog10Pow2Short(64 - std::countl_zero(v | 1));
    return guess + 1 - (v < kPow10[guess] ? 1 : 0);
}

// Exponent form of a value whose integer part I has at least 15 digits;
// `fraction_half_or_more` tells the part below one, which counts only when
// I has exactly 15 digits.
Rounded RoundLargeInteger(std::uint64_t integer, bool fraction_half_or_more) {
    const int n = DecimalDigits(integer);
    Rounded r{true, 0, n - 1};
    if (n == 15) {
        r.digits = integer + (fraction_half_or_more ? 1 : 0);
    } else {
        const std::uint64_t unit = kPow10[n - 15];
        r.digits = integer / unit + (integer % unit >= unit / 2 ? 1 : 0);
    }
    if (r.digits == kPow10[15]) {
        r.digits = kPow10[14];
        ++r.scale;
    }
    return r;
}

// ---------------------------------------------------------------- fast route

bool FastRound(std::uint64_t m, int e, bool exponent_form, Rounded* out) {
    if (e > 0 || e < -80) return false;
    const int s = -e;
    if (exponent_form) {
        if (s > 14) return false;  // below 1e-5
        const bool half = s > 0 && ((m >> (s - 1)) & 1) != 0;
        *out = RoundLargeInteger(m >> s, half);
        return true;
    }
    // Fixed form: 1e-5 <= x < 1e15, so 14 <= s <= 80.
    const std::uint64_t integer = s < 64 ? m >> s : 0;
    const std::uint64_t fraction = s < 64 ? m & ((std::uint64_t{1} << s) - 1) : m;
    const int k = integer != 0 ? DecimalDigits(integer) : 1;
    const int decimals = 15 - k;
    const Wide scaled = Wide::Multiply(fraction, kPow10[decimals]);  // < 2^111
    const Wide low_mask = (Wide(1) << s) - Wide(1);
    const Wide remainder = scaled & low_mask;
    const Wide half = Wide(1) << (s - 1);
    int up = 0;
    if (remainder >= half) {
        up = 1;
    } else if (half - remainder < (scaled >> 62) + Wide(1)) {
        // The enlargement, scaled * c < scaled / 2^62, might reach the half.
        return false;
    }
    out->exponent_form = false;
    out->scale = decimals;
    out->digits = integer * kPow10[decimals] + (scaled >> s).Low() + static_cast<std::uint64_t>(up);
    return true;
}

// --------------------------------------------------------------- exact route

// 5^(27 j) for every j the exact route can need (powers up to about 4970).
class Pow5Table {
public:
    Pow5Table() {
        BigUint power(1);
        offsets_.push_back(0);
        for (int j = 0; j * kPow5Step <= kMaxPower + kPow5Step; ++j) {
            const auto limbs = power.Limbs();
            limbs_.insert(limbs_.end(), limbs.begin(), limbs.end());
            offsets_.push_back(static_cast<std::uint32_t>(limbs_.size()));
            power.MulSmall(kPow5[kPow5Step]);
        }
    }
    // out = 5^k
    void Power(int k, BigUint* out) const {
        const int j = k / kPow5Step;
        out->Assign(std::span<const BigUint::Limb>(limbs_.data() + offsets_[j],
                                                   offsets_[j + 1] - offsets_[j]));
        out->MulSmall(kPow5[k % kPow5Step]);
    }

private:
    static constexpr int kMaxPower = 5000;
    std::vector<BigUint::Limb> limbs_;
    std::vector<std::uint32_t> offsets_;
};

const Pow5Table& Pow5() {
    static const Pow5Table table;
    return table;
}

// floor(a / b) for a quotient known to fit a limb.
std::uint64_t DivideSmallQuotient(const BigUint& a, const BigUint& b) {
    const int nb = b.BitLength();
    if (nb <= 64) return DivideToLimb(Wide::FromHalves(a.BitsAt(64), a.BitsAt(0)), b.BitsAt(0));
    const int shift = nb - 64;
    const Wide top_a = Wide::FromHalves(a.BitsAt(shift + 64), a.BitsAt(shift));
    // Divided by top_b + 1, which exceeds b / 2^shift, so the quotient
    // estimate is never above a / b and fits a limb. When top_b + 1 is 2^64
    // the division is the high half.
    const std::uint64_t top_b = b.BitsAt(shift);
    auto q = top_b == ~std::uint64_t{0} ? top_a.High()
                                        : DivideToLimb(top_a, top_b + 1);  // at most 2 below
    BigUint product = b;
    product.MulSmall(q);
    BigUint rest = a;
    rest.Sub(product);
    while (Compare(rest, b) >= 0) {
        rest.Sub(b);
        ++q;
    }
    return q;
}

// floor(F * (1 + c) * 10^p) for F = fraction / 2^s < 1, p >= 0, s > p.
std::uint64_t ScaledFraction(std::uint64_t fraction, int s, int p) {
    if (fraction == 0) return 0;
    BigUint n;
    Pow5().Power(p, &n);
    n.MulSmall(fraction);
    const int w = s - p;  // F * 10^p = n / 2^w
    const std::uint64_t whole = n.BitsAt(w);
    // The enlargement n * c / 2^w is below (whole + 1) * 2^-62; it adds one
    // only when the rest of n / 2^w is that close to 1.
    const std::uint64_t rest_top = n.BitsAt(w - 64);
    if (~rest_top >= 4 * (whole + 1)) return whole;
    // rest + n * c >= 2^w, multiplied through by 2^29 * 5^27.
    BigUint lhs = n;
    lhs.KeepLowBits(w);
    lhs.MulSmall(kPow5[kPow5Step]);
    lhs.ShiftLeft(kEnlargeTwos);
    BigUint enlargement = n;
    enlargement.MulSmall(kEnlargeNumerator);
    lhs.Add(enlargement);
    BigUint rhs(kPow5[kPow5Step]);
    rhs.ShiftLeft(w + kEnlargeTwos);
    return whole + (Compare(lhs, rhs) >= 0 ? 1 : 0);
}

// floor(V * 10^p), V the enlarged |x| = m * 2^e; the result must fit a limb.
std::uint64_t ScaledValue(std::uint64_t m, int e, int p) {
    if (e >= 0) {
        // A whole number of at least 19 digits, so p < 0.
        const int q = -p;
        BigUint a;
        if (e >= q) {
            a = BigUint(m);
            a.ShiftLeft(e - q);
        } else {
            a = BigUint(q - e < 64 ? m >> (q - e) : 0);  // floor(m 2^e / 2^q)
        }
        BigUint b;
        Pow5().Power(q, &b);
        return DivideSmallQuotient(a, b);
    }
    const int s = -e;
    const std::uint64_t integer = s < 64 ? m >> s : 0;
    const std::uint64_t fraction = s < 64 ? m & ((std::uint64_t{1} << s) - 1) : m;
    if (p < 0) {
        // Here |x| >= 1e16, so F (1 + c) < 1 leaves the integer part alone.
        const int q = -p;
        return q > 19 ? 0 : integer / kPow10[q];
    }
    const std::uint64_t integer_part = integer != 0 ? integer * kPow10[p] : 0;
    return integer_part + ScaledFraction(fraction, s, p);
}

Rounded ExactRound(std::uint64_t m, int e, bool exponent_form) {
    if (!exponent_form) {
        const std::uint64_t integer = e <= -64 ? 0 : m >> -e;
        const int k = integer != 0 ? DecimalDigits(integer) : 1;
        const std::uint64_t g = ScaledValue(m, e, 16 - k);
        return {false, g / 10 + (g % 10 >= 5 ? 1 : 0), 15 - k};
    }
    // 2^b <= |x| < 2^(b+1); floor(b log10 2) is the decimal exponent or one below.
    // FloorLog10Pow2 gives it exactly for every |b| up to 16500 (the unit
    // test FloorLog10Pow2.ExactOverItsWholeRange goes through them all),
    // which holds every b of an extended value (-16445 .. 16383). The loop
    // below would mend an estimate one off in any case.
    const int b = 63 + e;
    int estimate = FloorLog10Pow2(b);
    std::uint64_t g = 0;
    for (;;) {
        g = ScaledValue(m, e, 15 - estimate);
        if (g < kPow10[15]) {
            --estimate;
        } else if (g >= kPow10[17]) {
            ++estimate;
        } else {
            break;
        }
    }
    Rounded r{true, 0, estimate};
    if (g >= kPow10[16]) {
        r.digits = g / 100 + (g % 100 >= 50 ? 1 : 0);
        r.scale = estimate + 1;
    } else {
        r.digits = g / 10 + (g % 10 >= 5 ? 1 : 0);
    }
    if (r.digits == kPow10[15]) {
        r.digits = kPow10[14];
        ++r.scale;
    }
    return r;
}

// ------------------------------------------------------------------- text

constexpr std::array<char, 200> DigitPairs() {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}

constexpr auto kDigitPairs = DigitPairs();

// v < 10^8 as exactly 8 digits (four independent pairs).
void WriteEight(char* p, std::uint32_t v) {
    const std::size_t high = v / 10000;
    const std::size_t low = v % 10000;
    std::memcpy(p, &kDigitPairs[2 * (high / 100)], 2);
    std::memcpy(p + 2, &kDigitPairs[2 * (high % 100)], 2);
    std::memcpy(p + 4, &kDigitPairs[2 * (low / 100)], 2);
    std::memcpy(p + 6, &kDigitPairs[2 * (low % 100)], 2);
}

// v < 10^16 as exactly 16 digits.
void WriteSixteen(char* p, std::uint64_t v) {
    WriteEight(p, static_cast<std::uint32_t>(v / 100000000));
    WriteEight(p + 8, static_cast<std::uint32_t>(v % 100000000));
}

std::string Format(bool negative, Rounded r) {
    // 16 digits and 16 bytes of slack, so that every copy below can move a
    // whole 16 bytes (one vector move) and keep only what it needs.
    char digits[32] = {};
    WriteSixteen(digits, r.digits);  // r.digits <= 10^15
    int last = 15;                   // the last digit to write
    char buffer[64];
    char* p = buffer;
    if (negative) *p++ = '-';
    if (!r.exponent_form) {
        // digits[0 .. 15 - scale] is the integer part, the rest the decimals.
        const int point = 16 - r.scale;
        int first = 0;
        while (first < point - 1 && digits[first] == '0') ++first;
        while (last >= point && digits[last] == '0') --last;
        std::memcpy(p, digits + first, 16);
        p += point - first;
        if (last >= point) {
            *p++ = '.';
            std::memcpy(p, digits + point, 16);
            p += last + 1 - point;
        }
    } else {
        // 15 digits in digits[1 ..]: d.dddd...
        while (digits[last] == '0') --last;
        *p++ = digits[1];
        if (last > 1) {
            *p++ = '.';
            std::memcpy(p, digits + 2, 14);
            p += last - 1;
        }
        *p++ = 'E';
        int exponent = r.scale;
        if (exponent < 0) {
            *p++ = '-';
            exponent = -exponent;
        }
        char tail[4];
        int n = 0;
        do {
            tail[n++] = static_cast<char>('0' + exponent % 10);
            exponent /= 10;
        } while (exponent != 0);
        while (n > 0) *p++ = tail[--n];
    }
    return std::string(buffer, p);
}

enum class Route { kEither, kFastOnly, kExactOnly };

std::optional<std::string> Text(std::uint64_t significand, std::uint16_t sign_exponent,
                                Route route) {
    const Decoded d = Decode(significand, sign_exponent);
    switch (d.kind) {
        case Kind::kNan:
            return "Nan";
        case Kind::kInfinity:
            return d.negative ? "-Inf" : "+Inf";
        case Kind::kZero:
            return "0";
        case Kind::kFinite:
            break;
    }
    const bool exponent_form = Below(d.m, d.e, kLowSignificand, kLowExponent) ||
                               !Below(d.m, d.e, kHighSignificand, kHighExponent);
    Rounded r;
    if (route == Route::kExactOnly || !FastRound(d.m, d.e, exponent_form, &r)) {
        if (route == Route::kFastOnly) return std::nullopt;
        r = ExactRound(d.m, d.e, exponent_form);
    }
    return Format(d.negative, r);
}

}  // namespace

std::string GeneralText(std::uint64_t significand, std::uint16_t sign_exponent) {
    return *Text(significand, sign_exponent, Route::kEither);
}

std::optional<std::string> GeneralTextFast(std::uint64_t significand, std::uint16_t sign_exponent) {
    return Text(significand, sign_exponent, Route::kFastOnly);
}

std::string GeneralTextExact(std::uint64_t significand, std::uint16_t sign_exponent) {
    return *Text(significand, sign_exponent, Route::kExactOnly);
}

}  // namespace detail

std::string FloatToStr(extended x) {
    const ExtendedBytes bytes = ToBytes(x);
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) significand = (significand << 8) | bytes[i];
    const auto sign_exponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    return detail::GeneralText(significand, sign_exponent);
}

std::string FloatToStr(std::int64_t n) {
    if (n == 0) return "0";
    const bool negative = n < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    if (magnitude < detail::kPow10[15]) return detail::Format(negative, {false, magnitude, 0});
    return detail::Format(negative, detail::RoundLargeInteger(magnitude, false));
}

LOTSPLIT_BACKEND_END
}  // namespace numbers
