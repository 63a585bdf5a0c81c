/*
 * Keeps the state of the window as the page should hold it (texts, disabled controls, the checked
 * radio button) and moves it on one user command at a time. Run changes the state directly for
 * typing, units and Clear, and calls the module for Calculate and About. It writes a JSON snapshot
 * of the whole state for each dialog and one more when the command is done. State carries over
 * from command to command, so a sequence has to be run in its order.
 */
#include "web/differential/page_model.h"

#include <stdexcept>

#include "layout/clear.h"
#include "layout/control_table.h"
#include "layout/roles.h"
#include "web/module/exports.h"

namespace differential {

namespace {

bool HasText(const layout::Control& control) {
    return control.kind == layout::Kind::Edit || control.kind == layout::Kind::Label;
}

// The table's name of a control a document names.
std::string_view Known(const std::string& name) {
    const layout::Control* control = layout::Find(name);
    if (control == nullptr) throw std::runtime_error("a document names no control: " + name);
    // The table's own spelling is returned, not the argument's, because the argument belongs to a
    // parsed document that is gone once the press is over.
    return control->name;
}

// The latest document of the module, read.
JsonValue Latest(const char* document) {
    // The document is already written when this body runs, so the size read here belongs to it.
    // Another module call in between would give the size of a later document.
    return ParseJson(std::string_view(document, lotsplit_document_size()));
}

}  // namespace

PageModel::PageModel() {
    for (const layout::Control& control : layout::Controls()) {
        if (HasText(control)) texts_[control.name] = std::string(control.text);
        if (control.kind == layout::Kind::RadioButton && control.checked) checked_ = control.name;
    }
}

void PageModel::Run(const Command& command, web::JsonWriter& seen) {
    using Kind = Command::Kind;
    switch (command.kind) {
        case Kind::Amount:
        case Kind::Price:
            texts_[command.steps.front().control] = command.steps.front().text;
            break;
        case Kind::Unit:
            checked_ = command.steps.front().control;
            break;
        case Kind::Calculate:
            Press(seen);
            break;
        case Kind::Clear:
            Clear();
            break;
        case Kind::About: {
            const JsonValue about = Latest(lotsplit_about());
            Write(seen, &about["dialog"]);
            break;
        }
    }
    // Closes each command with a snapshot that has no dialog: a Calculate that shows one message
    // gives two snapshots, one with the box up and one after it.
    Write(seen, nullptr);
}

void PageModel::Press(web::JsonWriter& seen) {
    const layout::Control* radio = layout::Find(checked_);
    const auto unit = layout::UnitOf(radio->role);
    const std::string& amount = texts_.at(layout::WithRole(layout::Role::AmountEntry).name);
    const std::string& price = texts_.at(layout::WithRole(layout::Role::PriceEntry).name);
    // The module reads both entries before the loop below starts to overwrite texts_, to which
    // amount and price refer.
    const JsonValue press = Latest(lotsplit_press(static_cast<int>(*unit), amount.data(),
                                                  amount.size(), price.data(), price.size()));
    // Effects are applied in order, so the snapshot of a message shows the texts set before it and
    // none of those set after it.
    for (const JsonValue& effect : press["effects"].items) Apply(effect, seen);
    if (!press["failure"].IsNull()) Write(seen, &press["failure"]["dialog"]);
}

// [kind, ...its arguments], as the press document writes an effect.
void PageModel::Apply(const JsonValue& effect, web::JsonWriter& seen) {
    const std::string& kind = effect.items.at(0).text;
    if (kind == "setText") {
        texts_[Known(effect.items.at(1).text)] = effect.items.at(2).text;
    } else if (kind == "setCaption") {
        // The list of renamed controls that follows the caption in this effect is not read.
        texts_[Known(effect.items.at(1).text)] = effect.items.at(2).text;
    } else if (kind == "disable") {
        disabled_.insert(Known(effect.items.at(1).text));
    } else if (kind == "showMessage") {
        Write(seen, &effect.items.at(1));
    } else {
        throw std::runtime_error("an effect of no known kind: " + kind);
    }
}

void PageModel::Clear() {
    using Kind = layout::ClearStep::Kind;
    for (const layout::ClearStep& step : layout::ClearSteps()) {
        switch (step.kind) {
            case Kind::Check:
                checked_ = step.control;
                break;
            case Kind::Enable:
                disabled_.erase(step.control);
                break;
            case Kind::SetText:
                texts_[step.control] = step.text;
                break;
        }
    }
}

void PageModel::Write(web::JsonWriter& seen, const JsonValue* dialog) const {
    seen.BeginObject();
    seen.Key("texts").BeginObject();
    // The texts come out in the table's order. The constructor gave each of these controls an
    // entry, so at() finds them all.
    for (const layout::Control& control : layout::Controls())
        if (HasText(control)) seen.Key(control.name).String(texts_.at(control.name));
    seen.EndObject();
    seen.Key("disabled").BeginArray();
    for (const std::string_view name : disabled_) seen.String(name);
    seen.EndArray();
    seen.Key("checked").String(checked_);
    seen.Key("dialog");
    if (dialog == nullptr) {
        seen.Null();
    } else {
        seen.BeginObject();
        seen.Key("heading").String((*dialog)["heading"].text);
        seen.Key("body").String((*dialog)["body"].text);
        seen.Key("buttons").BeginArray();
        for (const JsonValue& button : (*dialog)["buttons"].items) seen.String(button.text);
        seen.EndArray();
        seen.EndObject();
    }
    seen.EndObject();
}

}  // namespace differential
