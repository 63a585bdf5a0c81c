// The widgets of our windows (widgets.h): the edit's keys, the label's
// caption that sizes it, the group box's client area.
#include "app/widgets.h"

#include <QKeyEvent>
#include <QLocale>
#include <QResizeEvent>

#include "app/about_shortcut.h"
#include "layout/control_table.h"

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

bool TEdit::event(QEvent* event) {
    // A line edit claims Ctrl+A (select all; on macOS, Control+A moves to
    // the line's start) before shortcuts are looked at, so the menu's
    // shortcut would never fire from an edit. Refusing the override lets the
    // shortcut run; with no shortcut bound, the key still reaches the edit.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->keyCombination() == kAboutShortcut) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

namespace {

// The keypad's decimal key: "." on most layouts, "," on German and others
// (the keypad separator), the locale's own sign on some.
bool IsKeypadDecimal(const QKeyEvent& key) {
    if (!key.modifiers().testFlag(Qt::KeypadModifier)) return false;
    if (key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma) return true;
    const QString text = key.text();
    return text == QLatin1String(".") || text == QLatin1String(",") ||
           (!text.isEmpty() && text == QLocale().decimalPoint());
}

}  // namespace

void TEdit::keyPressEvent(QKeyEvent* event) {
    // Numbers here always take "." as the decimal separator.
    if (IsKeypadDecimal(*event)) {
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, event->modifiers(), QStringLiteral("."),
                        event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&point);
        event->setAccepted(point.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void TLabel::SetCaption(const QString& caption) {
    // The controls this label names follow a change only: a press of the
    // same unit gives the same captions again.
    const bool changed = caption != text();
    setText(caption);
    resize(sizeHint().width(), height());
    if (changed) emit CaptionChanged(caption);
}

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent), client_(new QWidget(this)) {
    PlaceClientArea();
}

void TGroupBox::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    PlaceClientArea();
}

void TGroupBox::SetBounds(const QRect& bounds) {
    setGeometry(bounds);
    PlaceClientArea();
}

void TGroupBox::PlaceClientArea() {
    // Inside the border and below the caption, as the table of controls
    // places a frame's children.
    constexpr layout::Inset inset = layout::kGroupClientInset;
    client_->setGeometry(inset.left, inset.top, width() - inset.left - inset.right,
                         height() - inset.top - inset.bottom);
}
