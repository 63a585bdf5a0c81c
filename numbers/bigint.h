// A small unsigned big integer of fixed capacity for the exact number text.
// It never allocates: every extended value scaled to 17 digits, and the
// comparison that settles a near tie, fit in kLimbs limbs.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

// Debug and fuzzing builds check that every result fits the fixed capacity
// and stop at once where one would not; release builds trust the bounds
// worked out below.
#if !defined(NDEBUG) || defined(LOTSPLIT_FUZZ)
#include <cstdio>
#include <cstdlib>
#define LOTSPLIT_BIGINT_CHECKS 1
#else
#define LOTSPLIT_BIGINT_CHECKS 0
#endif

#include "numbers/extended.h"
#include "numbers/wide_uint.h"

namespace numbers {
LOTSPLIT_BACKEND_BEGIN
namespace detail {

class BigUint {
public:
    using Limb = std::uint64_t;
    using Wide = wide::Uint128;
    // The largest numbers met: 5^4993 (the scale of the smallest subnormal),
    // a significand times 2^11404 (the largest finite value brought down to
    // 17 digits), and the near-tie comparison of about 2^11640: all below
    // 184 limbs.
    static constexpr int kLimbs = 192;

    // cppcheck-suppress uninitMemberVar ; limbs past size_ are never read
    BigUint() = default;
    explicit BigUint(Limb value) {
        limbs_[0] = value;
        size_ = value != 0 ? 1 : 0;
    }
    // Copies only the limbs in use.
    BigUint(const BigUint& other) : size_(other.size_) { std::copy_n(other.limbs_, size_, limbs_); }
    BigUint& operator=(const BigUint& other) {
        if (this != &other) {
            size_ = other.size_;
            std::copy_n(other.limbs_, size_, limbs_);
        }
        return *this;
    }

    void Assign(std::span<const Limb> limbs) {
        CheckCapacity(limbs.size());
        size_ = static_cast<int>(limbs.size());
        std::copy(limbs.begin(), limbs.end(), limbs_);
        Trim();
    }

    std::span<const Limb> Limbs() const { return {limbs_, static_cast<std::size_t>(size_)}; }
    bool IsZero() const { return size_ == 0; }

    int BitLength() const {
        return size_ == 0 ? 0 : 64 * size_ - std::countl_zero(limbs_[size_ - 1]);
    }

    void MulSmall(Limb factor) {
        Limb carry = 0;
        for (int i = 0; i < size_; ++i) {
            const Wide product = Wide::Multiply(limbs_[i], factor) + Wide(carry);
            limbs_[i] = product.Low();
            carry = product.High();
        }
        if (carry != 0) {
            CheckCapacity(size_ + 1);
            limbs_[size_++] = carry;
        }
        if (factor == 0) size_ = 0;
    }

    void ShiftLeft(int bits) {
        if (size_ == 0 || bits == 0) return;
        const int whole = bits / 64;
        const int part = bits % 64;
        CheckCapacity(size_ + whole + (part != 0 ? 1 : 0));
        if (part == 0) {
            for (int i = size_ - 1; i >= 0; --i) limbs_[i + whole] = limbs_[i];
        } else {
            limbs_[size_ + whole] = limbs_[size_ - 1] >> (64 - part);
            for (int i = size_ - 1; i > 0; --i)
                limbs_[i + whole] = (limbs_[i] << part) | (limbs_[i - 1] >> (64 - part));
            limbs_[whole] = limbs_[0] << part;
            ++size_;
        }
        std::fill(limbs_, limbs_ + whole, Limb{0});
        size_ += whole;
        Trim();
    }

    // Bits pos .. pos + 63 as one limb; bits below 0 and above the top read as 0.
    Limb BitsAt(int pos) const {
        if (pos < 0) {
            if (pos <= -64) return 0;
            return LimbAt(0) << -pos;
        }
        const int index = pos / 64;
        const int part = pos % 64;
        if (part == 0) return LimbAt(index);
        return (LimbAt(index) >> part) | (LimbAt(index + 1) << (64 - part));
    }

    // Keeps the value modulo 2^bits.
    void KeepLowBits(int bits) {
        const int whole = bits / 64;
        const int part = bits % 64;
        if (whole >= size_) return;
        if (part == 0) {
            size_ = whole;
        } else {
            limbs_[whole] &= (Limb{1} << part) - 1;
            size_ = whole + 1;
        }
        Trim();
    }

    void Add(const BigUint& other) {
        const int n = std::max(size_, other.size_);
        CheckCapacity(n);
        Limb carry = 0;
        for (int i = 0; i < n; ++i) {
            const Wide sum = Wide(LimbAt(i)) + Wide(other.LimbAt(i)) + Wide(carry);
            limbs_[i] = sum.Low();
            carry = sum.High();
        }
        size_ = n;
        if (carry != 0) {
            CheckCapacity(size_ + 1);
            limbs_[size_++] = carry;
        }
    }

    // Requires *this >= other.
    void Sub(const BigUint& other) {
        Limb borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const Limb b = other.LimbAt(i);
            const Limb d = limbs_[i] - b - borrow;
            borrow = (limbs_[i] < b || (limbs_[i] == b && borrow != 0)) ? 1 : 0;
            limbs_[i] = d;
        }
        Trim();
    }

    friend int Compare(const BigUint& a, const BigUint& b) {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    static void CheckCapacity([[maybe_unused]] std::size_t limbs) {
#if LOTSPLIT_BIGINT_CHECKS
        if (limbs > static_cast<std::size_t>(kLimbs)) {
            std::fprintf(stderr, "BigUint: %zu limbs needed, capacity %d\n", limbs, kLimbs);
            std::abort();
        }
#endif
    }
    Limb LimbAt(int i) const { return i < size_ ? limbs_[i] : 0; }
    void Trim() {
        while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    }

    int size_ = 0;
    Limb limbs_[kLimbs];  // only the first size_ limbs are meaningful
};

}  // namespace detail
LOTSPLIT_BACKEND_END
}  // namespace numbers
