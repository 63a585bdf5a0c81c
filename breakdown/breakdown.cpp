// Calculate (breakdown.h): the unit dispatch, the ounce, pound and kilo
// breakdowns, and the steps they hand the window in order.
#include "breakdown/breakdown.h"

#include <array>
#include <span>
#include <utility>

#include "breakdown/text_forms.h"

namespace breakdown {
LOTSPLIT_BACKEND_BEGIN

namespace {

using numbers::StrToFloat;
using enum ResultEdit;

// The portion rows from half to the fifth row: divisor of the unit weight
// and the edits of the weight, base and pro columns.
struct PortionRow {
    extended divisor;
    ResultEdit weight;
    ResultEdit base;
    ResultEdit pro;
};
constexpr std::array<PortionRow, 5> kPortionRows{{
    {2, txtHalf, txtBaseHalf, txtProHalf},
    {4, txtQtr, txtBaseQtr, txtProQtr},
    {8, txtEth, txtBaseEth, txtProEth},
    {16, txtDime, txtBaseDime, txtProDime},
    {32, txtNkl, txtBaseNkl, txtProNkl},
}};
// The kilo breakdown fills the half, quarter and eighth rows only; a kilo
// has no sixteenth or thirty-second portion, so the rows after them are
// zeroed and disabled.
constexpr std::size_t kKiloRows = 3;
constexpr std::span<const PortionRow> kRowsKilosLack = std::span(kPortionRows).subspan(kKiloRows);

// Every edit of the rows kilos lack, column by column: base, pro, weight.
constexpr auto kKiloDisabledEdits = [] {
    std::array<ResultEdit, 3 * (kPortionRows.size() - kKiloRows)> edits{};
    std::size_t at = 0;
    for (const PortionRow& row : kRowsKilosLack) edits[at++] = row.base;
    for (const PortionRow& row : kRowsKilosLack) edits[at++] = row.pro;
    for (const PortionRow& row : kRowsKilosLack) edits[at++] = row.weight;
    return edits;
}();

class Writer {
public:
    explicit Writer(EffectSink& sink) : sink_(sink) {}

    void Text(ResultEdit edit, std::string text) {
        sink_.Apply({Effect::Kind::SetText, edit, {}, std::move(text)});
    }
    void Caption(PortionLabel label, std::string_view text) {
        sink_.Apply({Effect::Kind::SetCaption, {}, label, std::string(text)});
    }
    void Disable(ResultEdit edit) { sink_.Apply({Effect::Kind::Disable, edit, {}, {}}); }
    void Message(std::string_view text) {
        sink_.Apply({Effect::Kind::ShowMessage, {}, {}, std::string(text)});
    }

private:
    EffectSink& sink_;
};

// The price is the price of one unit: basePrice is what one gram (or, for
// kilos, one pound) costs, and the total outlay is weight times that.
void SetTotals(extended amount, extended unitWeight, ModuleValues& values, Writer& out) {
    values.totalCost = (amount * unitWeight) * values.basePrice;
    values.strWhole = InvestmentText(values.totalCost);
    out.Text(txtInvestment, values.strWhole);
}

void WriteMoneyColumns(extended amount, extended unitWeight, std::string_view priceText,
                       const ModuleValues& values, std::size_t rows, Writer& out) {
    out.Text(txtBaseWhole, BaseWholeText(priceText));
    for (std::size_t i = 0; i < rows; ++i) {
        out.Text(kPortionRows[i].base,
                 BaseCell(values.basePrice, unitWeight / kPortionRows[i].divisor));
    }
    for (std::size_t i = 0; i < rows; ++i) {
        out.Text(kPortionRows[i].pro,
                 ProCell(amount, values.basePrice, unitWeight / kPortionRows[i].divisor));
    }
}

void OunceBreakdown(extended amount, std::string_view priceText, ModuleValues& values,
                    Writer& out) {
    constexpr extended U = constGramsInOunces;
    values.basePrice = StrToFloat(priceText) / U;
    SetTotals(amount, U, values, out);
    out.Text(txtTotalGrams, WholeGramWeight(amount * U));
    out.Caption(PortionLabel::Label5, "Dime:");
    out.Caption(PortionLabel::Label6, "Nickel:");
    out.Text(txtHalf, WholeGramWeight(U / 2));
    out.Text(txtQtr, WholeGramWeight(U / 4));
    out.Text(txtEth, ThreeCharWeight(U / 8, "g"));
    out.Text(txtDime, WholeGramWeight(U / 16));
    out.Text(txtNkl, WholeGramWeight(U / 32));
    WriteMoneyColumns(amount, U, priceText, values, kPortionRows.size(), out);
}

// The captions follow the weights: the fourth and fifth rows are one ounce
// and half an ounce here.
void PoundBreakdown(extended amount, std::string_view priceText, ModuleValues& values,
                    Writer& out) {
    constexpr extended U = constGramsInPound;
    values.basePrice = StrToFloat(priceText) / U;
    SetTotals(amount, U, values, out);
    out.Text(txtTotalGrams, WholeGramWeight(amount * U));
    out.Text(txtHalf, WholeGramWeight(U / 2));
    out.Text(txtQtr, WholeGramWeight(U / 4));
    out.Text(txtEth, ThreeCharWeight(U / 8, "g"));
    out.Text(txtDime, WholeGramWeight(U / 16));
    out.Text(txtNkl, WholeGramWeight(U / 32));
    out.Caption(PortionLabel::Label5, "Ounce:");
    out.Caption(PortionLabel::Label6, "Half Oz:");
    WriteMoneyColumns(amount, U, priceText, values, kPortionRows.size(), out);
}

// Weights in pounds; a kilo has no sixteenth or thirty-second portion, so
// those rows are zeroed and disabled until Clear. The price is read before
// the amount.
void KiloBreakdown(std::string_view amountText, std::string_view priceText, ModuleValues& values,
                   Writer& out) {
    constexpr extended U = constPoundsInKilo;
    values.basePrice = StrToFloat(priceText) / U;
    const extended amount = StrToFloat(amountText);
    SetTotals(amount, U, values, out);
    out.Text(txtTotalGrams, KiloTotalWeight(amount * U));
    out.Text(txtHalf, ThreeCharWeight(U / 2, "lbs"));
    out.Text(txtQtr, ThreeCharWeight(U / 4, "lbs"));
    out.Text(txtEth, ThreeCharWeight(U / 8, "lbs"));
    for (const PortionRow& row : kRowsKilosLack) {
        out.Text(row.weight, "0");
        out.Disable(row.weight);
    }
    out.Text(txtBaseWhole, BaseWholeText(priceText));
    for (std::size_t i = 0; i < kKiloRows; ++i) {
        out.Text(kPortionRows[i].base, BaseCell(values.basePrice, U / kPortionRows[i].divisor));
    }
    for (const PortionRow& row : kRowsKilosLack) out.Text(row.base, "$0.0");
    for (const PortionRow& row : kRowsKilosLack) out.Disable(row.base);
    for (std::size_t i = 0; i < kKiloRows; ++i) {
        out.Text(kPortionRows[i].pro,
                 ProCell(amount, values.basePrice, U / kPortionRows[i].divisor));
    }
    for (const PortionRow& row : kRowsKilosLack) out.Text(row.pro, "$0.0");
    for (const PortionRow& row : kRowsKilosLack) out.Disable(row.pro);
    // Two kilograms, not a unit constant; shown over the finished breakdown.
    if (amount > 2) out.Message(kKiloMessage);
}

class Collector final : public EffectSink {
public:
    void Apply(const Effect& effect) override { effects.push_back(effect); }
    std::vector<Effect> effects;
};

}  // namespace

// Four tests, each on its own and in this order. A test looks at its unit
// first and reads the amount only when its unit is chosen; the amount text
// cannot change during a press, so each test's reading gives the same value.
void Calculate(Unit unit, std::string_view amountText, std::string_view priceText,
               ModuleValues& values, EffectSink& sink) {
    Writer out(sink);
    if (unit == Unit::Ounces) {
        const extended amount = StrToFloat(amountText);
        if (amount < constOuncesInPound) OunceBreakdown(amount, priceText, values, out);
    }
    // Sixteen ounces are a pound.
    if (unit == Unit::Ounces && StrToFloat(amountText) >= constOuncesInPound) {
        out.Message(kOunceWarning);
    }
    if (unit == Unit::Pounds) {
        const extended amount = StrToFloat(amountText);
        if (amount < constPoundsInKilo) PoundBreakdown(amount, priceText, values, out);
    }
    if (unit == Unit::Pounds && StrToFloat(amountText) >= constPoundsInKilo) {
        out.Message(kPoundWarning);
    }
    if (unit == Unit::Kilos) KiloBreakdown(amountText, priceText, values, out);
}

std::vector<Effect> Calculate(Unit unit, std::string_view amountText, std::string_view priceText,
                              ModuleValues& values) {
    Collector collector;
    collector.effects.reserve(32);
    Calculate(unit, amountText, priceText, values, collector);
    return std::move(collector.effects);
}

std::string_view Name(ResultEdit edit) {
    static constexpr std::array<std::string_view, kResultEditCount> kNames{
#define LOTSPLIT_RESULT_EDIT_NAME(name) #name,
        LOTSPLIT_RESULT_EDITS(LOTSPLIT_RESULT_EDIT_NAME)
#undef LOTSPLIT_RESULT_EDIT_NAME
    };
    return kNames[static_cast<std::size_t>(edit)];
}

std::span<const ResultEdit> KiloDisabledEdits() { return kKiloDisabledEdits; }

std::string_view Name(PortionLabel label) {
    static constexpr std::string_view kNames[]{
#define LOTSPLIT_PORTION_LABEL_NAME(name) #name,
        LOTSPLIT_PORTION_LABELS(LOTSPLIT_PORTION_LABEL_NAME)
#undef LOTSPLIT_PORTION_LABEL_NAME
    };
    return kNames[static_cast<std::size_t>(label)];
}

LOTSPLIT_BACKEND_END
}  // namespace breakdown
