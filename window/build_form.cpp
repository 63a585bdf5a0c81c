// TForm1's widgets made from the table of controls: one Qt control per row,
// bound to its field, with its place, text, the most characters an edit
// keeps, font, focus settings and accessible name.
#include "window/build_form.h"

#include <QFont>
#include <QKeySequence>
#include <QMenu>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/about_shortcut.h"
#include "app/utf8.h"
#include "layout/accessibility.h"
#include "layout/focus_order.h"
#include "window/lotsplit.h"

namespace build_form {
namespace {

using layout::Control;
using layout::Kind;

// A control's field in TForm1; its type is the control's class.
using Field = std::variant<TButton * TForm1::*, TEdit * TForm1::*, TLabel * TForm1::*,
                           TGroupBox * TForm1::*, TRadioGroup * TForm1::*, TRadioButton * TForm1::*,
                           TMainMenu * TForm1::*, TMenuItem * TForm1::*>;

struct Binding {
    std::string_view name;
    Field field;
};

// Each field of TForm1 under the name the table gives its control.
// clang-format off
#define LOTSPLIT_FIELD(name) Binding{#name, &TForm1::name}
const Binding kFields[] = {
    LOTSPLIT_FIELD(btnEnter),      LOTSPLIT_FIELD(btnClear),     LOTSPLIT_FIELD(GroupBox1),
    LOTSPLIT_FIELD(Label7),        LOTSPLIT_FIELD(Label8),       LOTSPLIT_FIELD(Label9),
    LOTSPLIT_FIELD(MainMenu1),     LOTSPLIT_FIELD(MenuItem1),    LOTSPLIT_FIELD(mnuFile),
    LOTSPLIT_FIELD(txtProHalf),    LOTSPLIT_FIELD(txtProQtr),    LOTSPLIT_FIELD(txtProEth),
    LOTSPLIT_FIELD(txtProDime),    LOTSPLIT_FIELD(txtProNkl),    LOTSPLIT_FIELD(txtInvestment),
    LOTSPLIT_FIELD(txtBaseHalf),   LOTSPLIT_FIELD(txtBaseQtr),   LOTSPLIT_FIELD(txtBaseEth),
    LOTSPLIT_FIELD(txtBaseDime),   LOTSPLIT_FIELD(txtBaseNkl),   LOTSPLIT_FIELD(txtBaseWhole),
    LOTSPLIT_FIELD(txtTotalGrams), LOTSPLIT_FIELD(txtHalf),      LOTSPLIT_FIELD(txtQtr),
    LOTSPLIT_FIELD(txtEth),        LOTSPLIT_FIELD(txtDime),      LOTSPLIT_FIELD(txtNkl),
    LOTSPLIT_FIELD(Half),          LOTSPLIT_FIELD(Label3),       LOTSPLIT_FIELD(Label4),
    LOTSPLIT_FIELD(Label5),        LOTSPLIT_FIELD(Label6),       LOTSPLIT_FIELD(radOunces),
    LOTSPLIT_FIELD(radPounds),     LOTSPLIT_FIELD(radKilos),     LOTSPLIT_FIELD(RadioGroup1),
    LOTSPLIT_FIELD(txtAmount),     LOTSPLIT_FIELD(txtPrice),     LOTSPLIT_FIELD(Label1),
    LOTSPLIT_FIELD(Label2),
};
#undef LOTSPLIT_FIELD
// clang-format on

// The Qt class that stands for each kind of control.
template <class T>
constexpr Kind KindOf();
// clang-format off
template <> constexpr Kind KindOf<TGroupBox>() { return Kind::GroupBox; }
template <> constexpr Kind KindOf<TLabel>() { return Kind::Label; }
template <> constexpr Kind KindOf<TEdit>() { return Kind::Edit; }
template <> constexpr Kind KindOf<TButton>() { return Kind::Button; }
template <> constexpr Kind KindOf<TRadioGroup>() { return Kind::RadioGroup; }
template <> constexpr Kind KindOf<TRadioButton>() { return Kind::RadioButton; }
template <> constexpr Kind KindOf<TMainMenu>() { return Kind::MainMenu; }
template <> constexpr Kind KindOf<TMenuItem>() { return Kind::MenuItem; }
// clang-format on

const Field& FieldOf(const Control& row) {
    for (const Binding& binding : kFields) {
        if (binding.name == row.name) return binding.field;
    }
    throw std::logic_error("layout: TForm1 has no field " + std::string(row.name));
}

constexpr QColor kWindowColor{static_cast<int>((layout::kWindowColor >> 16) & 0xff),
                              static_cast<int>((layout::kWindowColor >> 8) & 0xff),
                              static_cast<int>(layout::kWindowColor & 0xff)};

QFont::Stretch QtStretch(layout::FontStretch stretch) {
    switch (stretch) {
        case layout::FontStretch::Normal:
            return QFont::Unstretched;
        case layout::FontStretch::SemiCondensed:
            return QFont::SemiCondensed;
    }
    return QFont::Unstretched;
}

QFont WindowFont() {
    QFont font(FromUtf8(layout::kFontFamily));
    font.setStretch(QtStretch(layout::kFontStretch));
    font.setPixelSize(layout::kWindowFontPixels);
    return font;
}

QFont SmallFont() {
    QFont font = WindowFont();
    font.setPixelSize(layout::kSmallFontPixels);
    return font;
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
        if (row.parent == layout::kFormName) return &form_;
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
                QMenu* menu = bar->addMenu(FromUtf8(row.text));
                menu->setFont(form_.font());  // a popup window takes no font from its parent
                return menu->menuAction();
            }
            auto* item = qobject_cast<TMenuItem*>(parent);
            if (item == nullptr || item->menu() == nullptr) {
                throw std::logic_error("layout: no menu for " + std::string(row.name));
            }
            TMenuItem* action = item->menu()->addAction(FromUtf8(row.text));
            // Qt would move an item named "About" to macOS's application
            // menu; ours stays in the menu the layout puts it in.
            action->setMenuRole(QAction::NoRole);
            if (row.role == layout::Role::About) action->setShortcut(QKeySequence(kAboutShortcut));
            return action;
        } else {
            T* control = new T(ClientOf(Parent(row)));
            const QRect bounds(row.left, row.top, row.width, row.height);
            if constexpr (std::is_base_of_v<TGroupBox, T>) {
                control->SetBounds(bounds);
                control->setTitle(FromUtf8(row.text));
            } else {
                control->setGeometry(bounds);
                control->setText(FromUtf8(row.text));
            }
            if constexpr (std::is_same_v<T, TRadioButton>) control->setChecked(row.checked);
            if constexpr (std::is_same_v<T, TEdit>) control->setMaxLength(row.maxLength);
            if (row.font == layout::Font::Small) control->setFont(SmallFont());
            switch (row.tabStop) {
                case layout::TabStop::None:
                    break;
                case layout::TabStop::On:
                    control->setFocusPolicy(Qt::StrongFocus);
                    break;
                case layout::TabStop::Off:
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
                if (KindOf<T>() != row.kind) {
                    throw std::logic_error("layout: the field " + std::string(row.name) +
                                           " is not of the control's kind");
                }
                T* control = Create<T>(row);
                form_.*field = control;
                return control;
            },
            FieldOf(row));
        object->setObjectName(FromUtf8(row.name));
        built_.emplace(row.name, object);
    }

    QWidget* Widget(std::string_view name) const {
        const auto found = built_.find(name);
        auto* widget = found == built_.end() ? nullptr : qobject_cast<QWidget*>(found->second);
        if (widget == nullptr) throw std::logic_error("layout: no widget " + std::string(name));
        return widget;
    }

private:
    TForm1& form_;
    std::map<std::string_view, QObject*> built_;
};

// Names and describes the controls for assistive technology, makes each
// label the buddy of the edit it stands in front of, and keeps the names
// taken from a caption in step with it.
void SetAccessibility(TForm1& form, const Builder& built) {
    for (const layout::AccessibleControl& row : layout::AccessibleControls()) {
        QWidget* control = built.Widget(row.control);
        if (!row.description.empty()) control->setAccessibleDescription(FromUtf8(row.description));
        if (row.label.empty()) {
            if (!row.name.empty()) control->setAccessibleName(FromUtf8(row.name));
            continue;
        }
        auto* label = qobject_cast<TLabel*>(built.Widget(row.label));
        if (label == nullptr)
            throw std::logic_error("layout: not a label: " + std::string(row.label));
        if (row.buddy) label->setBuddy(control);
        const auto nameUnder = [&row](const QString& caption) {
            return FromUtf8(layout::AccessibleName(row, caption.toStdString()));
        };
        control->setAccessibleName(nameUnder(label->text()));
        QObject::connect(label, &TLabel::CaptionChanged, control,
                         [control, nameUnder](const QString& caption) {
                             // Qt announces every setting as a change.
                             const QString renamed = nameUnder(caption);
                             if (control->accessibleName() != renamed)
                                 control->setAccessibleName(renamed);
                         });
    }
    // A popup menu is a window of its own: it takes the title of its item.
    for (QAction* item : form.MainMenu1->actions()) {
        if (QMenu* menu = item->menu()) menu->setAccessibleName(menu->title());
    }
}

}  // namespace

void Build(TForm1& form) {
    form.setWindowTitle(FromUtf8(layout::kTitle));
    form.setFont(WindowFont());
    Builder builder(form);
    for (const Control& row : layout::Controls()) builder.Add(row);
    for (const Binding& binding : kFields) {
        if (layout::Find(binding.name) == nullptr)
            throw std::logic_error("layout: no control for the field " + std::string(binding.name));
    }

    std::vector<TForm::TabEntry> order;
    for (const layout::FocusEntry& entry : layout::FocusOrder())
        order.push_back({builder.Widget(entry.name), entry.tabStop});
    form.SetTabOrder(std::move(order));
    SetAccessibility(form, builder);

    form.SetColor(kWindowColor);
    form.FitToClientArea();
}

}  // namespace build_form
