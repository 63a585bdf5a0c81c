// TForm1: the main window, its commands and the module-level values.
#include "window/lotsplit.h"

#include <QAbstractButton>
#include <QAction>
#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/utf8.h"
#include "breakdown/breakdown.h"
#include "breakdown/result_edits.h"
#include "dialogs/showmessage.h"
#include "layout/about_text.h"
#include "layout/clear.h"
#include "layout/control_table.h"
#include "layout/roles.h"
#include "window/build_form.h"

TForm1* Form1 = nullptr;

namespace {

// basePrice, totalCost and strWhole: they live for the whole run.
breakdown::ModuleValues moduleValues;

// The result edits, in the order of breakdown::ResultEdit; a name the list
// holds and TForm1 lacks does not compile.
constexpr std::array<TEdit * TForm1::*, breakdown::kResultEditCount> kResultEdits{
#define LOTSPLIT_RESULT_EDIT_MEMBER(name) &TForm1::name,
    LOTSPLIT_RESULT_EDITS(LOTSPLIT_RESULT_EDIT_MEMBER)
#undef LOTSPLIT_RESULT_EDIT_MEMBER
};

// Carries out a press's effects on the window as the core hands them over,
// each at its step: a message opens over the fields already written and
// holds the press until it is closed.
class WindowSink final : public breakdown::EffectSink {
public:
    explicit WindowSink(TForm1& form) : form_(form) {}

    void Apply(const breakdown::Effect& effect) override {
        using Kind = breakdown::Effect::Kind;
        switch (effect.kind) {
            case Kind::SetText:
                Edit(effect.edit)->setText(FromUtf8(effect.text));
                break;
            case Kind::SetCaption:
                (effect.label == breakdown::PortionLabel::Label5 ? form_.Label5 : form_.Label6)
                    ->SetCaption(FromUtf8(effect.text));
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

// The window's control of that name and class.
template <class T>
T* Control(const TForm1& form, std::string_view name) {
    T* control = form.findChild<T*>(FromUtf8(name));
    if (control == nullptr) throw std::logic_error("no control " + std::string(name));
    return control;
}

// The radio button of each unit role, in the table's order.
std::vector<TForm1::UnitButton> UnitButtons(const TForm1& form) {
    std::vector<TForm1::UnitButton> buttons;
    for (const layout::Control& row : layout::Controls()) {
        if (const std::optional<breakdown::Unit> unit = layout::UnitOf(row.role))
            buttons.push_back({Control<TRadioButton>(form, row.name), *unit});
    }
    return buttons;
}

// The unit whose radio button is checked; the three exclude each other.
std::optional<breakdown::Unit> CheckedUnit(const std::vector<TForm1::UnitButton>& buttons) {
    for (const TForm1::UnitButton& choice : buttons) {
        if (choice.button->isChecked()) return choice.unit;
    }
    return std::nullopt;
}

// The edit of that entry role.
TEdit* Entry(const TForm1& form, layout::Role role) {
    return Control<TEdit>(form, layout::WithRole(role).name);
}

using Handler = void (TForm1::*)(QObject* Sender);

// The handler of the command a control's role names; nullptr for none.
Handler HandlerOf(layout::Role role) {
    switch (role) {
        case layout::Role::Calculate:
            return &TForm1::btnEnterClick;
        case layout::Role::Clear:
            return &TForm1::btnClearClick;
        case layout::Role::About:
            return &TForm1::mnuHelpClick;
        default:
            return nullptr;
    }
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

const numbers::extended& basePrice = moduleValues.basePrice;
const numbers::extended& totalCost = moduleValues.totalCost;
const std::string& strWhole = moduleValues.strWhole;

TForm1::TForm1() : TForm(build_form::kClientSize) {
    build_form::Build(*this);
    unitButtons_ = UnitButtons(*this);
    amountEntry_ = Entry(*this, layout::Role::AmountEntry);
    priceEntry_ = Entry(*this, layout::Role::PriceEntry);
    // Each control the table gives a command runs its handler, through
    // RunHandler: no failure crosses Qt's loop.
    for (const layout::Control& row : layout::Controls()) {
        const Handler handler = HandlerOf(row.role);
        if (handler == nullptr) continue;
        QObject* sender = Control<QObject>(*this, row.name);
        const auto run = [this, handler, sender] {
            RunHandler([this, handler, sender] { (this->*handler)(sender); });
        };
        if (auto* button = qobject_cast<QAbstractButton*>(sender)) {
            connect(button, &QAbstractButton::clicked, this, run);
        } else if (auto* item = qobject_cast<QAction*>(sender)) {
            connect(item, &QAction::triggered, this, run);
        } else {
            throw std::logic_error("no command on " + std::string(row.name));
        }
    }
}

void TForm1::btnClearClick(QObject* /*Sender*/) {
    for (const layout::ClearStep& step : layout::ClearSteps()) {
        switch (step.kind) {
            case layout::ClearStep::Kind::Check:
                Control<TRadioButton>(*this, step.control)->setChecked(true);
                break;
            case layout::ClearStep::Kind::Enable:
                Control<TEdit>(*this, step.control)->setEnabled(true);
                break;
            case layout::ClearStep::Kind::SetText:
                Control<TEdit>(*this, step.control)->setText(FromUtf8(step.text));
                break;
        }
    }
}

// Reads the unit and the two entries, lets the core work out the press and
// writes back what it says. The number rules count bytes: the entries go to
// the core as UTF-8.
void TForm1::btnEnterClick(QObject* /*Sender*/) {
    const std::optional<breakdown::Unit> unit = CheckedUnit(unitButtons_);
    if (!unit) return;
    const QByteArray amount = amountEntry_->text().toUtf8();
    const QByteArray price = priceEntry_->text().toUtf8();
    WindowSink sink(*this);
    breakdown::Calculate(*unit, View(amount), View(price), moduleValues, sink);
}

void TForm1::mnuHelpClick(QObject* /*Sender*/) { ShowMessage(layout::AboutText()); }
