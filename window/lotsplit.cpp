#include "window/lotsplit.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/application.h"
#include "breakdown/breakdown.h"
#include "breakdown/result_edits.h"
#include "dialogs/showmessage.h"
#include "window/about_text.h"
#include "window/lotsplit_layout.h"
#include "window/press_record.h"

TForm1* Form1 = nullptr;

namespace {

// basePrice, totalCost and strWhole: they live for the whole run.
breakdown::ModuleValues moduleValues;

// The last press that ran to its end, and the module values it left.
press_record::Record lastPress;

// The result edits, in the order of breakdown::ResultEdit; a name the list
// holds and TForm1 lacks does not compile.
constexpr std::array<TEdit * TForm1::*, breakdown::kResultEditCount> kResultEdits{
#define LOTSPLIT_RESULT_EDIT_MEMBER(name) &TForm1::name,
    LOTSPLIT_RESULT_EDITS(LOTSPLIT_RESULT_EDIT_MEMBER)
#undef LOTSPLIT_RESULT_EDIT_MEMBER
};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Carries out an effect on the window, with the text its control gets.
class Applier {
public:
    explicit Applier(TForm1& form) : form_(form) {}

    void operator()(const breakdown::Effect& effect, const QString& text) const {
        using Kind = breakdown::Effect::Kind;
        switch (effect.kind) {
            case Kind::SetText:
                Edit(effect.edit)->setText(text);
                break;
            case Kind::SetCaption:
                (effect.label == breakdown::PortionLabel::Label5 ? form_.Label5 : form_.Label6)
                    ->SetCaption(text);
                break;
            case Kind::Disable:
                Edit(effect.edit)->setEnabled(false);
                break;
            case Kind::ShowMessage:
                ShowMessage(effect.text);
                break;
        }
    }

private:
    TEdit* Edit(breakdown::ResultEdit edit) const {
        return form_.*kResultEdits[static_cast<std::size_t>(edit)];
    }

    TForm1& form_;
};

// Carries out a press's effects on the window as the core hands them over,
// each at its step, and records them: a message opens over the fields
// already written and holds the press until it is closed.
class WindowSink final : public breakdown::EffectSink {
public:
    WindowSink(TForm1& form, std::vector<press_record::AppliedEffect>& record)
        : apply_(form), record_(record) {}

    void Apply(const breakdown::Effect& effect) override {
        using Kind = breakdown::Effect::Kind;
        const bool withText = effect.kind == Kind::SetText || effect.kind == Kind::SetCaption;
        record_.push_back({effect, withText ? FromUtf8(effect.text) : QString()});
        apply_(effect, record_.back().text);
    }

private:
    Applier apply_;
    std::vector<press_record::AppliedEffect>& record_;
};

// The unit whose radio button is checked; the three exclude each other.
std::optional<breakdown::Unit> CheckedUnit(const TForm1& form) {
    if (form.radOunces->isChecked()) return breakdown::Unit::Ounces;
    if (form.radPounds->isChecked()) return breakdown::Unit::Pounds;
    if (form.radKilos->isChecked()) return breakdown::Unit::Kilos;
    return std::nullopt;
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

const numbers::extended& basePrice = moduleValues.basePrice;
const numbers::extended& totalCost = moduleValues.totalCost;
const std::string& strWhole = moduleValues.strWhole;

TForm1::TForm1() : TForm(layout::kClientSize) {
    layout::Build(*this);
    // Every command runs through RunHandler: no failure crosses Qt's loop.
    connect(btnEnter, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnEnterClick(btnEnter); }); });
    connect(btnClear, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnClearClick(btnClear); }); });
    connect(MenuItem1, &QAction::triggered, this,
            [this] { RunHandler([this] { mnuHelpClick(MenuItem1); }); });
}

void TForm1::btnClearClick(QObject* /*Sender*/) {
    radOunces->setChecked(true);
    txtBaseDime->setEnabled(true);
    txtBaseNkl->setEnabled(true);
    txtProDime->setEnabled(true);
    txtProNkl->setEnabled(true);
    txtDime->setEnabled(true);
    txtNkl->setEnabled(true);
    txtAmount->setText(QStringLiteral("1"));
    txtPrice->setText(QStringLiteral("0"));
    txtInvestment->setText(QStringLiteral("0"));
    txtTotalGrams->setText(QStringLiteral("0"));
    txtHalf->setText(QStringLiteral("0"));
    txtQtr->setText(QStringLiteral("0"));
    txtEth->setText(QStringLiteral("0"));
    txtDime->setText(QStringLiteral("0"));
    txtNkl->setText(QStringLiteral("0"));
    txtBaseWhole->setText(QStringLiteral("$0.0"));
    txtBaseHalf->setText(QStringLiteral("$0.0"));
    txtBaseQtr->setText(QStringLiteral("$0.0"));
    txtBaseEth->setText(QStringLiteral("$0.0"));
    txtBaseDime->setText(QStringLiteral("$0.0"));
    txtBaseNkl->setText(QStringLiteral("$0.0"));
    txtProHalf->setText(QStringLiteral("$0.0"));
    txtProQtr->setText(QStringLiteral("$0.0"));
    txtProEth->setText(QStringLiteral("$0.0"));
    txtProDime->setText(QStringLiteral("$0.0"));
    txtProNkl->setText(QStringLiteral("$0.0"));
}

// Reads the unit and the two entries, lets the core work out the press and
// writes back what it says. The number rules count bytes: the entries go to
// the core as UTF-8. A press that would repeat the last one plays it back.
void TForm1::btnEnterClick(QObject* /*Sender*/) {
    const std::optional<breakdown::Unit> unit = CheckedUnit(*this);
    if (!unit) return;
    QString amountText = txtAmount->text();
    QString priceText = txtPrice->text();
    if (const auto repeated = lastPress.Repeated(*unit, amountText, priceText, moduleValues)) {
        const Applier apply(*this);
        for (const press_record::AppliedEffect& applied : repeated->effects)
            apply(applied.effect, applied.text);
        return;
    }
    auto press = std::make_shared<press_record::Press>();
    // At most each result edit written and disabled, two captions and a
    // message: fewer than two effects for each edit.
    press->effects.reserve(2 * breakdown::kResultEditCount);
    const QByteArray amount = amountText.toUtf8();
    const QByteArray price = priceText.toUtf8();
    WindowSink sink(*this, press->effects);
    breakdown::Calculate(*unit, View(amount), View(price), moduleValues, sink);
    press->unit = *unit;
    press->amountText = std::move(amountText);
    press->priceText = std::move(priceText);
    press->valuesAfter = moduleValues;
    lastPress.Keep(std::move(press));
}

void TForm1::mnuHelpClick(QObject* /*Sender*/) { ShowMessage(AboutText()); }
