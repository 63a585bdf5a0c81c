// The base of our windows (forms.h): the fixed client area, the light
// palette, the window's own focus order.
#include "app/forms.h"

#include <QLayout>
#include <QMenu>
#include <QPalette>
#include <QShowEvent>
#include <algorithm>
#include <cstddef>

TForm::TForm(QSize clientSize) {
    auto* client = new QWidget(this);
    client->setFixedSize(clientSize);
    setCentralWidget(client);
    // The window follows its contents: menu bar plus client area, fixed.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

namespace {

// The full palette of a light window in the given colour.
QPalette LightPalette(const QColor& window) {
    QPalette p;
    const QColor black(0x00, 0x00, 0x00);
    const QColor white(0xff, 0xff, 0xff);
    // Every group, disabled included, gets the light surfaces and dark text.
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, black);
    p.setColor(QPalette::Base, white);
    p.setColor(QPalette::AlternateBase, QColor(0xf5, 0xf5, 0xf5));
    p.setColor(QPalette::Text, black);
    p.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Button, QColor(0xf0, 0xf0, 0xf0));
    p.setColor(QPalette::ButtonText, black);
    p.setColor(QPalette::BrightText, white);
    p.setColor(QPalette::Light, white);
    p.setColor(QPalette::Midlight, QColor(0xd8, 0xd8, 0xd8));
    p.setColor(QPalette::Mid, QColor(0xb0, 0xb0, 0xb0));
    p.setColor(QPalette::Dark, QColor(0x9a, 0x9a, 0x9a));
    p.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
    p.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    p.setColor(QPalette::HighlightedText, white);
    p.setColor(QPalette::Link, QColor(0x00, 0x00, 0xee));
    p.setColor(QPalette::LinkVisited, QColor(0x55, 0x1a, 0x8b));
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    p.setColor(QPalette::ToolTipText, black);
    // Disabled: the same surfaces, text dimmed but still readable.
    const QColor dimmed(0x70, 0x70, 0x70);
    p.setColor(QPalette::Disabled, QPalette::WindowText, dimmed);
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf0, 0xf0, 0xf0));
    p.setColor(QPalette::Disabled, QPalette::AlternateBase, QColor(0xf0, 0xf0, 0xf0));
    p.setColor(QPalette::Disabled, QPalette::Text, dimmed);
    p.setColor(QPalette::Disabled, QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, dimmed);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
    p.setColor(QPalette::Disabled, QPalette::Link, QColor(0x55, 0x55, 0xaa));
    p.setColor(QPalette::Disabled, QPalette::LinkVisited, QColor(0x77, 0x55, 0x88));
    return p;
}

}  // namespace

void TForm::SetColor(const QColor& color) {
    const QPalette palette = LightPalette(color);
    setPalette(palette);
    // The menus are windows of their own, which take no palette from
    // their parent by themselves.
    if (QWidget* bar = menuWidget()) bar->setPalette(palette);
    for (QMenu* menu : findChildren<QMenu*>()) {
        menu->setAttribute(Qt::WA_WindowPropagation);
        menu->setPalette(palette);
    }
}

void TForm::SetTabOrder(std::vector<TabEntry> order) {
    tabOrder_ = std::move(order);
    // Qt's own focus chain in the same order, for whatever else walks it.
    QWidget* previous = nullptr;
    for (const TabEntry& entry : tabOrder_) {
        if (previous != nullptr) QWidget::setTabOrder(previous, entry.control);
        previous = entry.control;
    }
}

void TForm::FitToClientArea() { adjustSize(); }

bool TForm::IsTabStop(const QWidget* control) const {
    return std::any_of(tabOrder_.begin(), tabOrder_.end(), [control](const TabEntry& entry) {
        return entry.control == control && entry.tabStop;
    });
}

bool TForm::CanTakeTab(const TabEntry& entry) const {
    return entry.tabStop && entry.control->isEnabled() && entry.control->isVisibleTo(this);
}

bool TForm::focusNextPrevChild(bool next) {
    // Qt's own walk gives an exclusive set of radio buttons one place only;
    // here every button is a stop of its own.
    if (tabOrder_.empty()) return QMainWindow::focusNextPrevChild(next);
    const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
    // From a control outside the order, Tab starts at the first stop and
    // Shift+Tab at the last.
    std::ptrdiff_t start = next ? -1 : count;
    for (const QWidget* focus = focusWidget(); focus != nullptr && focus != this;
         focus = focus->parentWidget()) {
        const auto found =
            std::find_if(tabOrder_.begin(), tabOrder_.end(),
                         [focus](const TabEntry& entry) { return entry.control == focus; });
        if (found != tabOrder_.end()) {
            start = found - tabOrder_.begin();
            break;
        }
    }
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const std::ptrdiff_t at = ((start + (next ? step : -step)) % count + count) % count;
        const TabEntry& entry = tabOrder_[static_cast<std::size_t>(at)];
        if (CanTakeTab(entry)) {
            entry.control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;  // no stop to go to: the focus stays
}

void TForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // When first shown, the focus is in the first stop of the order.
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        const auto first = std::find_if(tabOrder_.begin(), tabOrder_.end(),
                                        [this](const TabEntry& e) { return CanTakeTab(e); });
        if (first != tabOrder_.end()) first->control->setFocus(Qt::OtherFocusReason);
    }
}
