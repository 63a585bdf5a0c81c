#include "window/lotsplit_layout.h"

#include <QFont>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/about_shortcut.h"
#include "window/lotsplit.h"

namespace layout {
namespace {

// A control's field in TForm1; its type is the control's class.
using Field = std::variant<TButton * TForm1::*, TEdit * TForm1::*, TLabel * TForm1::*,
                           TGroupBox * TForm1::*, TRadioGroup * TForm1::*, TRadioButton * TForm1::*,
                           TMainMenu * TForm1::*, TMenuItem * TForm1::*>;

enum class TabStop { None, On, Off };  // None: not in the focus order at all
enum class Font { Window, Small };     // Small: 12 pixels high

constexpr int kNoTab = -1;

struct Control {
    std::string_view name;
    Field field;
    std::string_view parent;
    int left, top, width, height;
    std::string_view text;  // caption or starting text
    int tabOrder;           // among the children of the same parent
    TabStop tabStop;
    Font font;
    bool checked = false;
    QKeyCombination shortcut = {};
};

constexpr std::string_view kForm = "Form1";
constexpr auto N = TabStop::None;
constexpr auto On = TabStop::On;
constexpr auto Off = TabStop::Off;
constexpr auto W = Font::Window;
constexpr auto S = Font::Small;

// In creation order: a control created later lies above an earlier one.
// Places are relative to the parent's client area.
// clang-format off
const Control kControls[] = {
//  name             field                    parent         left top  wid  hgt  text               tab     stop font
    {"GroupBox1",     &TForm1::GroupBox1,     kForm,          7,  16, 377,  64, "Investment",       22,     N,   W},
    {"Label7",        &TForm1::Label7,        "GroupBox1",  124,  14,  31,  16, "Base:",            kNoTab, N,   S},
    {"Label8",        &TForm1::Label8,        "GroupBox1",  245,  14,  34,  16, "Total:",           kNoTab, N,   S},
    {"Label9",        &TForm1::Label9,        "GroupBox1",    5,  14,  51,  16, "Amount:",          kNoTab, N,   S},
    {"RadioGroup1",   &TForm1::RadioGroup1,   kForm,          8, 320, 376,  80, "Weights",          2,      N,   W},
    {"radKilos",      &TForm1::radKilos,      "RadioGroup1",  6,   6, 108,  46, "Kilos",            0,      On,  W},
    {"radPounds",     &TForm1::radPounds,     "RadioGroup1",114,   6, 124,  46, "Pounds",           1,      On,  W},
    {"radOunces",     &TForm1::radOunces,     "RadioGroup1",238,   6, 124,  46, "Ounces",           2,      On,  W, true},
    {"Label1",        &TForm1::Label1,        kForm,         16, 285, 124,  17, "Amount Purchased:",kNoTab, N,   W},
    {"Label2",        &TForm1::Label2,        kForm,        216, 285,  70,  17, "Total Cost:",      kNoTab, N,   W},
    {"txtAmount",     &TForm1::txtAmount,     kForm,        144, 280,  56,  22, "1",                0,      On,  W},
    {"txtPrice",      &TForm1::txtPrice,      kForm,        296, 280,  80,  22, "0",                1,      On,  W},
    {"btnEnter",      &TForm1::btnEnter,      kForm,        309, 416,  75,  25, "Calculate",        3,      On,  W},
    {"Half",          &TForm1::Half,          kForm,         16, 108,  28,  16, "Half:",            kNoTab, N,   S},
    {"Label3",        &TForm1::Label3,        kForm,         16, 140,  49,  16, "Quarter:",         kNoTab, N,   S},
    {"Label4",        &TForm1::Label4,        kForm,         16, 168,  42,  16, "Eighth:",          kNoTab, N,   S},
    {"Label5",        &TForm1::Label5,        kForm,         16, 204,  35,  16, "Dime:",            kNoTab, N,   S},
    {"Label6",        &TForm1::Label6,        kForm,         16, 236,  40,  16, "Nickel:",          kNoTab, N,   S},
    {"txtHalf",       &TForm1::txtHalf,       kForm,         68, 104,  64,  22, "0",                5,      Off, W},
    {"txtQtr",        &TForm1::txtQtr,        kForm,         68, 136,  64,  22, "0",                6,      Off, W},
    {"txtEth",        &TForm1::txtEth,        kForm,         68, 168,  64,  22, "0",                7,      Off, W},
    {"txtDime",       &TForm1::txtDime,       kForm,         68, 200,  64,  22, "0",                8,      Off, W},
    {"txtNkl",        &TForm1::txtNkl,        kForm,         68, 232,  64,  22, "0",                10,     Off, W},
    {"txtTotalGrams", &TForm1::txtTotalGrams, kForm,         68,  43,  64,  22, "0",                4,      Off, W},
    {"txtBaseHalf",   &TForm1::txtBaseHalf,   kForm,        170, 104,  80,  22, "$0.0",             15,     Off, W},
    {"txtBaseQtr",    &TForm1::txtBaseQtr,    kForm,        170, 136,  80,  22, "$0.0",             11,     Off, W},
    {"txtBaseEth",    &TForm1::txtBaseEth,    kForm,        170, 168,  80,  22, "$0.0",             12,     Off, W},
    {"txtBaseDime",   &TForm1::txtBaseDime,   kForm,        170, 200,  78,  22, "$0.0",             13,     Off, W},
    {"txtBaseNkl",    &TForm1::txtBaseNkl,    kForm,        170, 232,  80,  22, "$0.0",             14,     Off, W},
    {"txtBaseWhole",  &TForm1::txtBaseWhole,  kForm,        170,  43,  80,  22, "$0.0",             9,      Off, W},
    {"txtInvestment", &TForm1::txtInvestment, kForm,        296,  43,  80,  22, "$0.0",             16,     Off, W},
    {"txtProHalf",    &TForm1::txtProHalf,    kForm,        296, 105,  80,  22, "$0.0",             17,     Off, W},
    {"txtProQtr",     &TForm1::txtProQtr,     kForm,        296, 135,  80,  22, "$0.0",             18,     Off, W},
    {"txtProEth",     &TForm1::txtProEth,     kForm,        296, 169,  80,  22, "$0.0",             19,     Off, W},
    {"txtProDime",    &TForm1::txtProDime,    kForm,        296, 201,  80,  22, "$0.0",             20,     Off, W},
    {"txtProNkl",     &TForm1::txtProNkl,     kForm,        296, 233,  80,  22, "$0.0",             21,     Off, W},
    {"btnClear",      &TForm1::btnClear,      kForm,        224, 416,  75,  25, "Clear",            23,     On,  W},
    {"MainMenu1",     &TForm1::MainMenu1,     kForm,          0,   0,   0,   0, "",                 kNoTab, N,   W},
    {"mnuFile",       &TForm1::mnuFile,       "MainMenu1",    0,   0,   0,   0, "File",             kNoTab, N,   W},
    {"MenuItem1",     &TForm1::MenuItem1,     "mnuFile",      0,   0,   0,   0, "About",            kNoTab, N,   W, false, kAboutShortcut},
};
// clang-format on

// What a screen reader says for a control: its name, and what it holds.
// A name with %1 takes the caption of its label, without the colon, so that
// it follows the caption when Calculate changes it. The label is the
// control's buddy where it stands in front of it; the base and pro columns
// share their row's label with the weight column, whose buddy it is.
// Buttons, radio buttons, frames and menu items speak their captions.
enum class Buddy { No, Yes };

struct Accessible {
    std::string_view control;
    std::string_view name;
    std::string_view label;  // the caption that names the control
    Buddy buddy;
    std::string_view description;
};

constexpr std::string_view kWeightDescription = "Weight of one portion";
constexpr std::string_view kBaseDescription = "Price of one portion, in whole currency units";
constexpr std::string_view kProDescription = "Amount purchased times the portion's base price";

// clang-format off
const Accessible kAccessible[] = {
//  control          name                label     buddy       description
    {"txtAmount",     "Amount purchased", "Label1", Buddy::Yes, "How much was bought, in the unit chosen under Weights"},
    {"txtPrice",      "Price",            "Label2", Buddy::Yes, "Price of one unit"},
    {"txtTotalGrams", "Total weight",     "Label9", Buddy::Yes, "The amount purchased as a weight"},
    {"txtBaseWhole",  "Base price",       "Label7", Buddy::Yes, "Price of one unit, as entered"},
    {"txtInvestment", "Investment",       "Label8", Buddy::Yes, "Total outlay: amount purchased times price"},
    {"txtHalf",       "%1 weight",        "Half",   Buddy::Yes, kWeightDescription},
    {"txtQtr",        "%1 weight",        "Label3", Buddy::Yes, kWeightDescription},
    {"txtEth",        "%1 weight",        "Label4", Buddy::Yes, kWeightDescription},
    {"txtDime",       "%1 weight",        "Label5", Buddy::Yes, kWeightDescription},
    {"txtNkl",        "%1 weight",        "Label6", Buddy::Yes, kWeightDescription},
    {"txtBaseHalf",   "%1 base price",    "Half",   Buddy::No,  kBaseDescription},
    {"txtBaseQtr",    "%1 base price",    "Label3", Buddy::No,  kBaseDescription},
    {"txtBaseEth",    "%1 base price",    "Label4", Buddy::No,  kBaseDescription},
    {"txtBaseDime",   "%1 base price",    "Label5", Buddy::No,  kBaseDescription},
    {"txtBaseNkl",    "%1 base price",    "Label6", Buddy::No,  kBaseDescription},
    {"txtProHalf",    "%1 pro price",     "Half",   Buddy::No,  kProDescription},
    {"txtProQtr",     "%1 pro price",     "Label3", Buddy::No,  kProDescription},
    {"txtProEth",     "%1 pro price",     "Label4", Buddy::No,  kProDescription},
    {"txtProDime",    "%1 pro price",     "Label5", Buddy::No,  kProDescription},
    {"txtProNkl",     "%1 pro price",     "Label6", Buddy::No,  kProDescription},
    {"btnEnter",      "",                 "",       Buddy::No,  "Work out the portions from the amount, price and unit"},
    {"btnClear",      "",                 "",       Buddy::No,  "Put back the starting values"},
    {"RadioGroup1",   "",                 "",       Buddy::No,  "The unit of the amount purchased"},
};
// clang-format on

constexpr QColor kWindowColor(0xe2, 0xe2, 0xe2);

// The window's font: narrow enough that every caption fits its place.
QFont WindowFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStretch(QFont::SemiCondensed);
    font.setPixelSize(13);
    return font;
}

QFont SmallFont() {
    QFont font = WindowFont();
    font.setPixelSize(12);
    return font;
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <class Member>
struct FieldClass;
template <class T>
struct FieldClass<T * TForm1::*> {
    using type = T;
};

// The controls built so far, by name, to find each one's parent.
class Builder {
public:
    explicit Builder(TForm1& form) : form_(form) {}

private:
    QObject* Parent(const Control& row) const {
        if (row.parent == kForm) return &form_;
        const auto found = built_.find(row.parent);
        if (found == built_.end()) {
            throw std::logic_error("layout: parent " + std::string(row.parent) + " comes after " +
                                   std::string(row.name));
        }
        return found->second;
    }

    // The widget that holds a control's children and its places.
    QWidget* ClientOf(QObject* parent) const {
        if (parent == &form_) return form_.ClientArea();
        if (auto* group = qobject_cast<TGroupBox*>(parent)) return group->ClientArea();
        throw std::logic_error("layout: not a container: " + parent->objectName().toStdString());
    }

    template <class T>
    T* Create(const Control& row) {
        if constexpr (std::is_same_v<T, TMainMenu>) {
            auto* bar = new TMainMenu(&form_);
            form_.setMenuBar(bar);
            return bar;
        } else if constexpr (std::is_same_v<T, TMenuItem>) {
            QObject* parent = Parent(row);
            if (auto* bar = qobject_cast<TMainMenu*>(parent)) {
                QMenu* menu = bar->addMenu(Text(row.text));
                menu->setFont(form_.font());  // a popup window takes no font from its parent
                return menu->menuAction();
            }
            auto* item = qobject_cast<TMenuItem*>(parent);
            if (item == nullptr || item->menu() == nullptr) {
                throw std::logic_error("layout: no menu for " + std::string(row.name));
            }
            TMenuItem* action = item->menu()->addAction(Text(row.text));
            // Qt would move an item named "About" to macOS's application
            // menu; ours stays in the menu the layout puts it in.
            action->setMenuRole(QAction::NoRole);
            if (row.shortcut != QKeyCombination()) action->setShortcut(QKeySequence(row.shortcut));
            return action;
        } else {
            T* control = new T(ClientOf(Parent(row)));
            const QRect bounds(row.left, row.top, row.width, row.height);
            if constexpr (std::is_base_of_v<TGroupBox, T>) {
                control->SetBounds(bounds);
                control->setTitle(Text(row.text));
            } else {
                control->setGeometry(bounds);
                control->setText(Text(row.text));
            }
            if constexpr (std::is_same_v<T, TRadioButton>) control->setChecked(row.checked);
            if (row.font == Font::Small) control->setFont(SmallFont());
            switch (row.tabStop) {
                case TabStop::None:
                    break;
                case TabStop::On:
                    control->setFocusPolicy(Qt::StrongFocus);
                    break;
                case TabStop::Off:
                    control->setFocusPolicy(Qt::ClickFocus);
                    break;
            }
            return control;
        }
    }

public:
    // After Create: clang 14 takes a member template that a lambda uses
    // before its definition for an undefined one.
    void Add(const Control& row) {
        QObject* object = std::visit(
            [&](auto field) -> QObject* {
                using T = typename FieldClass<decltype(field)>::type;
                T* control = Create<T>(row);
                form_.*field = control;
                return control;
            },
            row.field);
        object->setObjectName(Text(row.name));
        built_.emplace(row.name, object);
    }

    // The controls that are widgets, by name (menu items are actions).
    std::map<std::string_view, QWidget*> Widgets() const {
        std::map<std::string_view, QWidget*> widgets;
        for (const auto& [name, object] : built_) {
            if (auto* widget = qobject_cast<QWidget*>(object)) widgets.emplace(name, widget);
        }
        return widgets;
    }

private:
    TForm1& form_;
    std::map<std::string_view, QObject*> built_;
};

// "Half Oz:" names the half-ounce row: the caption without its colon.
QString RowName(const QString& caption) {
    QString name = caption.trimmed();
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    return name.trimmed();
}

// Names and describes the controls for assistive technology, makes each
// label the buddy of the edit it stands in front of, and keeps the names
// taken from a caption in step with it.
void SetAccessibility(TForm1& form, const std::map<std::string_view, QWidget*>& widgets) {
    const auto find = [&widgets](std::string_view name) -> QWidget* {
        const auto found = widgets.find(name);
        if (found == widgets.end()) {
            throw std::logic_error("layout: no control " + std::string(name));
        }
        return found->second;
    };
    for (const Accessible& row : kAccessible) {
        QWidget* control = find(row.control);
        if (!row.description.empty()) control->setAccessibleDescription(Text(row.description));
        if (row.label.empty()) {
            if (!row.name.empty()) control->setAccessibleName(Text(row.name));
            continue;
        }
        auto* label = qobject_cast<TLabel*>(find(row.label));
        if (label == nullptr)
            throw std::logic_error("layout: not a label: " + std::string(row.label));
        if (row.buddy == Buddy::Yes) label->setBuddy(control);
        const QString name = Text(row.name);
        if (!name.contains(QLatin1String("%1"))) {
            control->setAccessibleName(name);
            continue;
        }
        control->setAccessibleName(name.arg(RowName(label->text())));
        QObject::connect(label, &TLabel::CaptionChanged, control,
                         [control, name](const QString& caption) {
                             // Qt announces every setting as a change.
                             const QString renamed = name.arg(RowName(caption));
                             if (control->accessibleName() != renamed)
                                 control->setAccessibleName(renamed);
                         });
    }
    // A popup menu is a window of its own: it takes the title of its item.
    for (QAction* item : form.MainMenu1->actions()) {
        if (QMenu* menu = item->menu()) menu->setAccessibleName(menu->title());
    }
}

// The focus order: the form's controls by tab order, a container's
// children at the container's place in their own tab order.
void AddInTabOrder(std::string_view parent, const std::map<std::string_view, QWidget*>& widgets,
                   std::vector<TForm::TabEntry>& order) {
    std::vector<const Control*> children;
    for (const Control& row : kControls) {
        if (row.parent == parent && row.tabOrder != kNoTab) children.push_back(&row);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const Control* a, const Control* b) { return a->tabOrder < b->tabOrder; });
    for (const Control* child : children) {
        if (child->tabStop == TabStop::None) {
            AddInTabOrder(child->name, widgets, order);  // a container
        } else {
            order.push_back({widgets.at(child->name), child->tabStop == TabStop::On});
        }
    }
}

}  // namespace

void Build(TForm1& form) {
    form.setWindowTitle(QStringLiteral("Lotsplit"));
    form.setFont(WindowFont());
    Builder builder(form);
    for (const Control& row : kControls) builder.Add(row);

    const std::map<std::string_view, QWidget*> widgets = builder.Widgets();
    std::vector<TForm::TabEntry> order;
    AddInTabOrder(kForm, widgets, order);
    form.SetTabOrder(std::move(order));
    SetAccessibility(form, widgets);

    form.SetColor(kWindowColor);
    form.FitToClientArea();
}

}  // namespace layout
