// The money and weight texts of the result fields (text_forms.h).
#include "breakdown/text_forms.h"

#include <cstdint>

namespace breakdown {
LOTSPLIT_BACKEND_BEGIN

namespace {

constexpr std::int64_t kSentinel = INT64_MIN;
constexpr extended kTwoTo63 = extended(std::uint64_t{1} << 63);
constexpr extended kMinus2To63 = -kTwoTo63;
constexpr extended kHalf = extended(1) / 2;  // exact: a power of two

// A general text in fixed form holds only a sign, digits and a point; the
// exponent form and "+Inf", "-Inf", "Nan" hold letters.
bool IsFixedForm(std::string_view text) {
    return text.find_first_not_of("-.0123456789") == std::string_view::npos;
}

// Two decimals where the number's text is in fixed form; the exponent form
// and the texts of infinities and NaNs stay as they are, since ".00" after
// them would read as a second number.
std::string MoneyText(const std::string& text) {
    if (IsFixedForm(text)) return "$" + CentsText(text);
    return "$" + text;
}

}  // namespace

std::optional<std::int64_t> RoundIfConvertible(extended x) noexcept {
    const std::int64_t r = numbers::Round(x);
    if (r != kSentinel) return r;
    // The sentinel is also the true result for values from -2^63 up to
    // -2^63 + 0.5 (which is a tie that goes to the even -2^63).
    if (x >= kMinus2To63 && x <= kMinus2To63 + kHalf) return r;
    return std::nullopt;
}

namespace {

// The whole number Round gives, where it gives one; the value itself where
// it cannot, so no text ever shows the sentinel. A whole number's text is
// the general text of its exact conversion.
extended WholeOrUnrounded(extended x) noexcept {
    const std::optional<std::int64_t> whole = RoundIfConvertible(x);
    return whole ? static_cast<extended>(*whole) : x;
}

// x toward zero to a whole number, for finite x: from 2^63 up every value
// is whole already.
extended WholePart(extended x) noexcept {
    if (Abs(x) >= kTwoTo63) return x;
    return static_cast<extended>(TruncToInt64(x));
}

}  // namespace

std::string InvestmentText(extended totalCost) { return "$" + numbers::FloatToStr(totalCost); }

std::string BaseWholeText(std::string_view priceText) { return "$" + std::string(priceText); }

std::string BaseCell(extended basePrice, extended w) {
    // Beyond the 64-bit range the cost is shown unrounded, never as the
    // sentinel: a positive price must not give a negative cost.
    return MoneyText(numbers::FloatToStr(WholeOrUnrounded(basePrice * w)));
}

std::string ProCell(extended amount, extended basePrice, extended w) {
    const extended product = amount * WholeOrUnrounded(basePrice * w);
    const std::string text = numbers::FloatToStr(product);
    // The exponent form below one is a magnitude under 0.00001: no cents.
    if (!IsFixedForm(text) && IsFinite(product) && Abs(product) < 1) return "$0.00";
    return MoneyText(text);
}

std::string WholeGramWeight(extended x) { return numbers::FloatToStr(WholeOrUnrounded(x)) + "g"; }

std::string ThreeCharWeight(extended x, std::string_view suffix) {
    return numbers::LeftStr(numbers::FloatToStr(x), 3) + std::string(suffix);
}

std::string KiloTotalWeight(extended pounds) {
    const std::string text = numbers::FloatToStr(pounds);
    if (!IsFinite(pounds) || !IsFixedForm(text)) return text + "lbs";
    // From 1000 up and from -100 down three characters drop digits of the
    // whole part; whole pounds keep the size.
    if (pounds >= 1000 || pounds <= -100) {
        return numbers::FloatToStr(WholePart(pounds)) + "lbs";
    }
    return numbers::LeftStr(text, 3) + "lbs";
}

std::string CentsText(std::string_view fixedText) {
    const bool negative = !fixedText.empty() && fixedText.front() == '-';
    if (negative) fixedText.remove_prefix(1);
    const std::size_t point = fixedText.find('.');
    std::string_view wholePart = fixedText.substr(0, point);
    std::string_view decimals =
        point == std::string_view::npos ? std::string_view{} : fixedText.substr(point + 1);
    if (wholePart.empty()) wholePart = "0";

    // The whole part and two decimals as one string of digits.
    std::string digits(wholePart);
    digits += decimals.size() > 0 ? decimals[0] : '0';
    digits += decimals.size() > 1 ? decimals[1] : '0';

    // Half away from zero on the decimal digits as written: the third
    // decimal alone decides.
    if (decimals.size() > 2 && decimals[2] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }

    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out;
    out.reserve(digits.size() + 2);
    if (negative && !zero) out += '-';
    out.append(digits, 0, digits.size() - 2);
    out += '.';
    out.append(digits, digits.size() - 2, 2);
    return out;
}

LOTSPLIT_BACKEND_END
}  // namespace breakdown
