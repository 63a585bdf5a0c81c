// The widgets of our windows: thin classes over Qt's own, adding only
// what the windows need that Qt does differently.
#pragma once

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

using TButton = QPushButton;
using TRadioButton = QRadioButton;
using TMainMenu = QMenuBar;
// A menu entry; a top-level entry is the action of its QMenu (menu()).
using TMenuItem = QAction;

// A one-line edit that leaves the About key (about_shortcut.h) to the
// window's menu and types the decimal point for the keypad's decimal key
// whatever the keyboard layout.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A caption with no background of its own; it shows its parent through.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    // Sets the caption and widens or narrows the label to fit it.
    void SetCaption(const QString& caption);

signals:
    // After SetCaption gave a new caption: the controls this label names
    // rename themselves.
    void CaptionChanged(const QString& caption);
};

// A captioned frame. Its children are placed relative to its client area,
// the inside of the frame below the caption: add them to ClientArea().
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr);

    QWidget* ClientArea() const noexcept { return client_; }

    // Places the frame and its client area at once (a hidden widget gets
    // its resize event only when shown).
    void SetBounds(const QRect& bounds);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceClientArea();

    QWidget* client_;
};

// A frame around a set of radio buttons; buttons with the same parent
// (its client area) exclude each other.
class TRadioGroup : public TGroupBox {
    Q_OBJECT
public:
    using TGroupBox::TGroupBox;
};
