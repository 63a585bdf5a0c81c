#include "web/differential/press_transcript.h"

#include <cstdio>
#include <vector>

namespace differential {

namespace {

using breakdown::Effect;

// A text in quotes, every byte outside printable ASCII (and the quote and
// the backslash) as \xNN, so a transcript is one line of plain bytes.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte >= 0x7F || ch == '"' || ch == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
}

void AppendBits(std::string& out, numbers::extended x) {
    char bits[22];
    std::snprintf(bits, sizeof bits, "%04X:%016llX", static_cast<unsigned>(x.SignExponent()),
                  static_cast<unsigned long long>(x.Significand()));
    out += bits;
}

std::string_view UnitName(breakdown::Unit unit) {
    switch (unit) {
        case breakdown::Unit::Ounces:
            return "Ounces";
        case breakdown::Unit::Pounds:
            return "Pounds";
        case breakdown::Unit::Kilos:
            break;
    }
    return "Kilos";
}

void AppendEffect(std::string& out, const Effect& e) {
    out += " | ";
    switch (e.kind) {
        case Effect::Kind::SetText:
            out += "SetText ";
            out += breakdown::Name(e.edit);
            out += ' ';
            AppendQuoted(out, e.text);
            break;
        case Effect::Kind::SetCaption:
            out += "SetCaption ";
            out += breakdown::Name(e.label);
            out += ' ';
            AppendQuoted(out, e.text);
            break;
        case Effect::Kind::Disable:
            out += "Disable ";
            out += breakdown::Name(e.edit);
            break;
        case Effect::Kind::ShowMessage:
            out += "ShowMessage ";
            AppendQuoted(out, e.text);
            break;
    }
}

}  // namespace

std::string PressTranscript(const Press& press, breakdown::ModuleValues& values) {
    std::string out;
    out += UnitName(press.unit);
    out += ' ';
    AppendQuoted(out, press.amount);
    out += ' ';
    AppendQuoted(out, press.price);
    try {
        const std::vector<Effect> effects =
            breakdown::Calculate(press.unit, press.amount, press.price, values);
        for (const Effect& e : effects) AppendEffect(out, e);
    } catch (const numbers::EConvertError& e) {
        out += " | EConvertError ";
        AppendQuoted(out, e.what());
    }
    out += " | basePrice ";
    AppendBits(out, values.basePrice);
    out += " totalCost ";
    AppendBits(out, values.totalCost);
    out += " strWhole ";
    AppendQuoted(out, values.strWhole);
    return out;
}

std::uint64_t Fingerprint(std::string_view text, std::uint64_t hash) {
    for (const char ch : text) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 0x100000001B3;
    }
    return hash;
}

}  // namespace differential
