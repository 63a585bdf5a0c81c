// The base of our windows: a main window with its menu bar inside, above a
// client area of fixed size that holds the controls; the window cannot be
// resized. Tab moves through the controls in an order the window sets.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QSize>
#include <vector>

class TForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm(QSize clientSize);

    // The area below the menu bar; controls are placed relative to it.
    QWidget* ClientArea() const { return centralWidget(); }

    // Paints the window in this colour, with fixed text colours to match,
    // so that it stays legible whatever the desktop's theme.
    void SetColor(const QColor& color);

    // A control's place in the focus order; Tab stops only at tab stops.
    struct TabEntry {
        QWidget* control;
        bool tabStop;
    };

    // Every control that has a place in the focus order, in that order.
    // Tab visits the tab stops among them that are enabled and visible,
    // wrapping round; Shift+Tab goes back. The window keeps the tab stops
    // itself: Qt takes Qt::TabFocus away from unchecked exclusive radio
    // buttons, which are tab stops here.
    void SetTabOrder(std::vector<TabEntry> order);

    // Whether the control is one of the tab stops.
    bool IsTabStop(const QWidget* control) const;

    // Settles the window's size now, so that it can be placed before it
    // is shown.
    void FitToClientArea();

protected:
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;

private:
    bool CanTakeTab(const TabEntry& entry) const;

    std::vector<TabEntry> tabOrder_;
    bool shown_ = false;
};
