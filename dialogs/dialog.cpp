// Dialog requests shown as Qt message boxes.
#include "dialogs/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QString>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "dialogs/dialog_text.h"

using dialog_texts::DialogButton;
using dialog_texts::DialogKind;
using dialog_texts::DialogRequest;

namespace {

bool dialogsStopped = false;

// QMessageBox wraps every line wider than about 500 pixels. Where a line
// ends is the caller's choice: the text gets the width of its longest line,
// up to half the screen; only longer lines wrap.
void KeepLinesWhole(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QScreen* screen = QGuiApplication::primaryScreen();
    if (label == nullptr || screen == nullptr) return;
    label->ensurePolished();
    int longest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n'))) {
        longest = std::max(longest, label->fontMetrics().horizontalAdvance(line));
    }
    const int margins = label->contentsMargins().left() + label->contentsMargins().right();
    label->setMinimumWidth(
        std::min(longest + margins + 2, screen->availableGeometry().width() / 2));
}

// The height a window frame adds: the box's own where the platform knows it
// before the box is mapped, else that of the program's other windows.
int FrameHeight(const QWidget& box) {
    int frame = 0;
    if (const QWindow* window = box.windowHandle()) {
        frame = window->frameMargins().top() + window->frameMargins().bottom();
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &box && other->isVisible()) {
            frame = std::max(frame, other->frameGeometry().height() - other->height());
        }
    }
    return frame;
}

// A message box that never grows taller than the screen it opens on: a
// body that would make it so scrolls in an area as wide as the label (the
// lines KeepLinesWhole keeps stay whole) with the scroll bar beside it. A
// body that fits leaves the box as QMessageBox makes it.
class FittingMessageBox : public QMessageBox {
protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sizes the box to its body and places it
        ScrollBodyIfTooTall();
    }

private:
    void ScrollBodyIfTooTall() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const QScreen* placed = screen();  // where QDialog placed the box
        if (label == nullptr || layout() == nullptr || placed == nullptr ||
            findChild<QScrollArea*>() != nullptr) {
            return;
        }
        const int room = placed->availableGeometry().height() - FrameHeight(*this);
        if (height() <= room) return;

        auto* area = new QScrollArea(this);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // A line too long to wrap stays cut off at the edge, as in a box
        // that fits.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setMinimumWidth(label->minimumWidth() +
                              area->verticalScrollBar()->sizeHint().width());
        delete layout()->replaceWidget(label, area);
        area->setWidget(label);
        area->show();  // a child added to a shown box is hidden until shown; the layout skips it

        // What the box needs besides the area, measured with the area as
        // tall as the room (taller than the icon beside it); the area gets
        // the rest, at least a few lines.
        area->setFixedHeight(room);
        const int besides = layout()->totalMinimumSize().height() - room;
        area->setFixedHeight(std::max(room - besides, 3 * label->fontMetrics().lineSpacing()));

        // QMessageBox sizes itself again on a layout request; sent now, the
        // box is mapped at its final size, then placed as a dialog is.
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &request);
        adjustPosition(parentWidget());
        setAttribute(Qt::WA_Moved, false);  // placed, not moved by the program
    }
};

// Captions go through the translation lookup with the English text as the
// key; without a translation the English text is what shows.
QString TranslatedCaption(DialogButton button) {
    // Caption's texts are literals: their data is terminated.
    return QCoreApplication::translate("Lotsplit", dialog_texts::Caption(button).data());
}

QMessageBox::ButtonRole Role(DialogButton button) {
    return button == DialogButton::Cancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
}

bool CanShow() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return !dialogsStopped && app != nullptr && !QCoreApplication::closingDown() &&
           QThread::currentThread() == app->thread();
}

}  // namespace

std::optional<DialogButton> RunDialog(const DialogRequest& request) {
    if (!CanShow()) return std::nullopt;

    FittingMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(
        QString::fromUtf8(request.heading.data(), static_cast<qsizetype>(request.heading.size())));
    box.setIcon(request.kind == DialogKind::Error ? QMessageBox::Critical
                                                  : QMessageBox::Information);
    // Never auto-detected rich text: a message is shown exactly as it reads.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(dialog_texts::NormalizeLineBreaks(request.body)));
    KeepLinesWhole(box);

    std::vector<std::pair<QAbstractButton*, DialogButton>> buttons;
    for (DialogButton button : request.buttons) {
        QPushButton* pushButton = box.addButton(TranslatedCaption(button), Role(button));
        buttons.emplace_back(pushButton, button);
        if (button == request.defaultButton) box.setDefaultButton(pushButton);
        if (request.cancelButton == button) box.setEscapeButton(pushButton);
    }

    box.exec();

    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [pushButton, button] : buttons) {
        if (pushButton == clicked) return button;
    }
    return std::nullopt;
}

void StopShowingDialogs() noexcept { dialogsStopped = true; }
