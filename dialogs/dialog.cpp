// Dialog requests shown as Qt message boxes.
#include "dialogs/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QThread>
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

    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QString::fromUtf8(request.heading.data(),
                                         static_cast<qsizetype>(request.heading.size())));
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
