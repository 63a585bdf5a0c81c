// Writes the page's documents from the layout, the core and the dialog texts.
#include "web/module/documents.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "dialogs/dialog_request.h"
#include "dialogs/dialog_text.h"
#include "dialogs/failure_description.h"
#include "dialogs/failure_text.h"
#include "layout/about_text.h"
#include "layout/accessibility.h"
#include "layout/clear.h"
#include "layout/control_table.h"
#include "layout/focus_order.h"
#include "layout/roles.h"
#include "web/module/class_name.h"
#include "web/module/json_writer.h"
#include "web/module/page_texts.h"

namespace web {
namespace {

using dialog_texts::Caption;
using dialog_texts::DialogButton;
using dialog_texts::DialogRequest;

// The documents' names of the values of the layout's, the core's and the
// dialogs' enums, made from the lists that make the enums, in their order.
#define LOTSPLIT_ENUMERATOR_TEXT(enumerator) #enumerator,
// Each of these macros picks one column from the rows of a list, so one list can fill several
// tables: the role list is expanded once for the commands and once for the entries.
#define LOTSPLIT_NAME(enumerator, name) name,
#define LOTSPLIT_ROLE_COMMAND(enumerator, command, entry) command,
#define LOTSPLIT_ROLE_ENTRY(enumerator, command, entry) entry,
constexpr std::string_view kControlKindNames[]{LOTSPLIT_CONTROL_KINDS(LOTSPLIT_ENUMERATOR_TEXT)};
constexpr std::string_view kTabStopNames[]{LOTSPLIT_TAB_STOPS(LOTSPLIT_NAME)};
constexpr std::string_view kFontNames[]{LOTSPLIT_FONTS(LOTSPLIT_NAME)};
constexpr std::string_view kCssStretches[]{LOTSPLIT_FONT_STRETCHES(LOTSPLIT_NAME)};
constexpr std::string_view kClearStepKindNames[]{LOTSPLIT_CLEAR_STEP_KINDS(LOTSPLIT_NAME)};
constexpr std::string_view kDialogKindNames[]{LOTSPLIT_DIALOG_KINDS(LOTSPLIT_NAME)};
constexpr std::string_view kEffectKindNames[]{LOTSPLIT_EFFECT_KINDS(LOTSPLIT_NAME)};
// What the page binds to a control by its role: the command a click runs,
// the entry a press reads; empty for none. The page hands a radio button's
// unit, as its number, to a press.
constexpr std::string_view kRoleCommands[]{LOTSPLIT_ROLES(LOTSPLIT_ROLE_COMMAND)};
constexpr std::string_view kRoleEntries[]{LOTSPLIT_ROLES(LOTSPLIT_ROLE_ENTRY)};
#undef LOTSPLIT_ENUMERATOR_TEXT
#undef LOTSPLIT_NAME
#undef LOTSPLIT_ROLE_COMMAND
#undef LOTSPLIT_ROLE_ENTRY

// Uses the enumerator's number as the index, which holds as long as the enumerators count up from
// zero without gaps. There is no bounds check, so value has to be a real enumerator.
template <class Enum, std::size_t N>
std::string_view NameOf(const std::string_view (&names)[N], Enum value) {
    return names[static_cast<std::size_t>(value)];
}

// "#E2E2E2" from 0xE2E2E2.
std::string CssColor(std::uint32_t rgb) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string color = "#";
    // Takes four bits at a time from the top: for 0xE2E2E2, shift 20 gives E and shift 16 gives 2,
    // down to shift 0. The loop makes six digits whatever the value, so 0x0000FF keeps its leading
    // zeros as "#0000FF".
    for (int shift = 20; shift >= 0; shift -= 4) color += kHex[(rgb >> shift) & 0xF];
    return color;
}

// Writes a single object value. Inside an object the caller has to write the key first; inside an
// effect's array the dialog simply stands as the next element.
void WriteDialog(JsonWriter& json, const DialogRequest& request) {
    json.BeginObject();
    json.Key("heading").String(request.heading);
    json.Key("body").String(dialog_texts::NormalizeLineBreaks(request.body));
    json.Key("kind").String(NameOf(kDialogKindNames, request.kind));
    json.Key("buttons").BeginArray();
    for (DialogButton button : request.buttons) json.String(Caption(button));
    json.EndArray();
    // The default and cancel buttons are given by caption, the same text as in the buttons array,
    // so a reader can match them against it.
    json.Key("default").String(Caption(request.defaultButton));
    json.Key("cancel");
    if (request.cancelButton) {
        json.String(Caption(*request.cancelButton));
    } else {
        // The cancel key is written even without such a button, as null, so the dialog's keys are
        // the same for each request.
        json.Null();
    }
    json.EndObject();
}

void WriteControl(JsonWriter& json, const layout::Control& control) {
    json.BeginObject();
    json.Key("name").String(control.name);
    json.Key("kind").String(NameOf(kControlKindNames, control.kind));
    json.Key("parent").String(control.parent);
    json.Key("left").Int(control.left);
    json.Key("top").Int(control.top);
    json.Key("width").Int(control.width);
    json.Key("height").Int(control.height);
    json.Key("text").String(control.text);
    json.Key("tabStop").String(NameOf(kTabStopNames, control.tabStop));
    json.Key("font").String(NameOf(kFontNames, control.font));
    json.Key("checked").Bool(control.checked);
    json.Key("aboutShortcut").Bool(control.role == layout::Role::About);
    // From here on a key is written only where it applies, so its absence carries meaning. The
    // unit's number is the enumerator's own value, which UnitOfNumber maps back.
    if (const auto unit = layout::UnitOf(control.role))
        json.Key("unit").Int(static_cast<int>(*unit));
    if (const auto command = NameOf(kRoleCommands, control.role); !command.empty())
        json.Key("command").String(command);
    if (const auto entry = NameOf(kRoleEntries, control.role); !entry.empty())
        json.Key("entry").String(entry);
    if (control.kind == layout::Kind::Edit) json.Key("maxLength").Int(control.maxLength);
    if (layout::IsFrame(control.kind)) {
        // Where the frame's children are placed, inside its own box.
        const layout::Inset& inset = layout::kGroupClientInset;
        json.Key("clientLeft").Int(inset.left);
        json.Key("clientTop").Int(inset.top);
        // The inset is taken off on both sides: with 2 on the left and 3 on the right, a frame 100
        // wide leaves 95 for its children.
        json.Key("clientWidth").Int(control.width - inset.left - inset.right);
        json.Key("clientHeight").Int(control.height - inset.top - inset.bottom);
    }
    json.EndObject();
}

// The caption a label starts with; empty for no label.
std::string_view StartingCaption(std::string_view label) {
    // An empty label skips the lookup, and a label the table does not know ends up with the same
    // empty caption.
    const layout::Control* control = label.empty() ? nullptr : layout::Find(label);
    return control != nullptr ? control->text : std::string_view();
}

void WriteAccessible(JsonWriter& json) {
    json.BeginArray();
    for (const layout::AccessibleControl& control : layout::AccessibleControls()) {
        json.BeginObject();
        json.Key("control").String(control.control);
        // A control with an empty name gets an empty name in the document too, whatever its label
        // says.
        json.Key("name").String(
            control.name.empty() ? std::string()
                                 : layout::AccessibleName(control, StartingCaption(control.label)));
        json.Key("label").String(control.label);
        json.Key("buddy").Bool(control.buddy);
        json.Key("description").String(control.description);
        json.EndObject();
    }
    json.EndArray();
}

// The names of the controls that label names, under its new caption.
void WriteRenamed(JsonWriter& json, std::string_view label, std::string_view caption) {
    // Gives one [control, new name] pair for each match. Without a match the array is empty but
    // still written, so the effect that holds it keeps its length.
    json.BeginArray();
    for (const layout::AccessibleControl& control : layout::AccessibleControls()) {
        if (control.label != label || control.name.empty()) continue;
        json.BeginArray();
        json.String(control.control);
        json.String(layout::AccessibleName(control, caption));
        json.EndArray();
    }
    json.EndArray();
}

// An effect is an array of its kind and then the arguments by position: the edit and its text, the
// edit alone, the label with its caption and the renamed controls, or one dialog object.
// PageModel::Apply reads the same positions, so a change of order here has to be made there as
// well.
void WriteEffect(JsonWriter& json, const breakdown::Effect& effect) {
    using Kind = breakdown::Effect::Kind;
    json.BeginArray();
    json.String(EffectKindName(effect.kind));
    switch (effect.kind) {
        case Kind::SetText:
            json.String(breakdown::Name(effect.edit));
            json.String(effect.text);
            break;
        case Kind::Disable:
            json.String(breakdown::Name(effect.edit));
            break;
        case Kind::SetCaption: {
            const std::string_view label = breakdown::Name(effect.label);
            json.String(label);
            json.String(effect.text);
            // The new caption is passed along because the layout table still holds the starting
            // one, from which the names would come out stale.
            WriteRenamed(json, label, effect.text);
            break;
        }
        case Kind::ShowMessage:
            WriteDialog(json, dialog_texts::MessageRequest(effect.text));
            break;
    }
    json.EndArray();
}

// What the desktop reports of a failure that leaves an event handler: its
// class and its whole message, described as the failure handler does.
using Failure = dialog_texts::FailureDescription;

// ClassName is handed over as the way to make a readable class name from a mangled one, such as
// numbers::EConvertError from N7numbers13EConvertErrorE.
Failure Describe(const std::exception_ptr& raised) {
    return dialog_texts::DescribeFailure(raised, ClassName);
}

// Has the same two keys as FailureDocument, with failure as null, so a reader tells the outcomes
// apart by that one member.
std::string EffectsDocument(const std::vector<breakdown::Effect>& effects) {
    JsonWriter json;
    json.BeginObject();
    json.Key("effects").BeginArray();
    for (const breakdown::Effect& effect : effects) WriteEffect(json, effect);
    json.EndArray();
    json.Key("failure").Null();
    json.EndObject();
    return std::move(json).Take();
}

std::string FailureDocument(const Failure& failure) {
    JsonWriter json;
    json.BeginObject();
    // An empty array rather than a missing key lets a reader loop over the effects before it looks
    // at the failure, as PageModel::Press does.
    json.Key("effects").BeginArray().EndArray();
    json.Key("failure").BeginObject();
    // The diagnostic line takes in the class name as well as the message; the dialog below is made
    // from the message without the class.
    json.Key("diagnostic").String(dialog_texts::DiagnosticLine(failure.className, failure.message));
    json.Key("dialog");
    WriteDialog(json, dialog_texts::FailureRequest(layout::kTitle,
                                                  dialog_texts::FailureText(failure.message)));
    json.EndObject();
    json.EndObject();
    return std::move(json).Take();
}

}  // namespace

// Gives code outside this file the same names the documents use, since the table itself is local
// to it.
std::string_view EffectKindName(breakdown::Effect::Kind kind) {
    return NameOf(kEffectKindNames, kind);
}

std::string LayoutJson() {
    JsonWriter json;
    json.BeginObject();
    json.Key("title").String(layout::kTitle);
    json.Key("formName").String(layout::kFormName);
    json.Key("clientWidth").Int(layout::kClientWidth);
    json.Key("clientHeight").Int(layout::kClientHeight);
    json.Key("color").String(CssColor(layout::kWindowColor));
    json.Key("fontFamily").String(layout::kFontFamily);
    json.Key("fontStretch").String(NameOf(kCssStretches, layout::kFontStretch));
    json.Key("fontPixels").Int(layout::kWindowFontPixels);
    json.Key("smallFontPixels").Int(layout::kSmallFontPixels);
    json.Key("aboutKey").String(AboutKeyName());
    json.Key("aboutShortcutText").String(AboutShortcutText());
    json.Key("aboutKeyShortcuts").String(AboutKeyShortcuts());
    json.Key("endedText").String(EndedText());
    json.Key("loadFailedText").String(LoadFailedText());
    json.Key("controls").BeginArray();
    // Controls are written flat, in table order; nesting shows only in each one's parent name.
    for (const layout::Control& control : layout::Controls()) WriteControl(json, control);
    json.EndArray();
    json.Key("focusOrder").BeginArray();
    for (const layout::FocusEntry& entry : layout::FocusOrder()) {
        json.BeginObject();
        json.Key("name").String(entry.name);
        json.Key("tabStop").Bool(entry.tabStop);
        json.EndObject();
    }
    json.EndArray();
    json.Key("accessible");
    WriteAccessible(json);
    // The steps form an array because they are carried out one after another, as PageModel::Clear
    // does with the same list.
    json.Key("clear").BeginArray();
    for (const layout::ClearStep& step : layout::ClearSteps()) {
        json.BeginObject();
        json.Key("kind").String(NameOf(kClearStepKindNames, step.kind));
        json.Key("control").String(step.control);
        json.Key("text").String(step.text);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return std::move(json).Take();
}

// Turns a press into a document whether it succeeds or throws. An exception from press and one
// from writing its effects are treated alike, and a partly written effects document is dropped
// along with its writer. Only a failure inside the last handler leaves this function.
std::string PressDocument(const std::function<std::vector<breakdown::Effect>()>& press) {
    // Declared outside the try blocks so the exception outlives its handler. The failure document
    // can then be written in a try of its own, which catches a second failure.
    std::exception_ptr raised;
    // Made before the press is called, not from what it returns: WebKit's
    // wasm interpreter (WebKitGTK 2.50) hands an exception out of an
    // indirect call to a try that starts right after it, as the cleanup of
    // a returned vector would. The build checks the module for that
    // pattern (web/tools/check-try-after-indirect-call).
    std::vector<breakdown::Effect> effects;
    try {
        effects = press();
        return EffectsDocument(effects);
    } catch (...) {
        raised = std::current_exception();
    }
    try {
        return FailureDocument(Describe(raised));
    } catch (...) {
        // Writing that failure's document failed (no room: its message may
        // be huge): that failure is reported instead, the first one let go.
        raised = nullptr;
        // Here current_exception is the failure of the writing, not the one from the press. No
        // further try surrounds this call, so whatever it throws goes to the caller.
        return FailureDocument(Describe(std::current_exception()));
    }
}

// A number that matches neither pounds nor kilos, negative ones included, counts as ounces.
// Comparing instead of casting keeps a stray number from becoming a Unit that has no enumerator,
// which would break tables indexed by unit.
breakdown::Unit UnitOfNumber(int unit) {
    using breakdown::Unit;
    return unit == static_cast<int>(Unit::Pounds)  ? Unit::Pounds
           : unit == static_cast<int>(Unit::Kilos) ? Unit::Kilos
                                                   : Unit::Ounces;
}

std::string PressJson(breakdown::Unit unit, std::string_view amountText, std::string_view priceText,
                      breakdown::ModuleValues& values) {
    // Capturing by reference is enough because PressDocument calls the lambda before it returns.
    // Calculate works on the caller's own values, so what it changes there is still in place for
    // the next press.
    return PressDocument([&] { return breakdown::Calculate(unit, amountText, priceText, values); });
}

// Serves a failure known only by its texts, with no exception object to describe. The class name
// is taken as given and does not pass through ClassName, so it should already be in readable form.
std::string FailureJson(std::string_view className, std::string_view message) {
    return FailureDocument(Failure{std::string(className), std::string(message)});
}

// The dialog sits under a key of its own, where PageModel::Run looks for it. There are no effects
// and no failure member, so this document cannot be read as that of a press.
std::string AboutJson() {
    JsonWriter json;
    json.BeginObject();
    json.Key("dialog");
    WriteDialog(json, dialog_texts::MessageRequest(layout::AboutText()));
    json.EndObject();
    return std::move(json).Take();
}

}  // namespace web
