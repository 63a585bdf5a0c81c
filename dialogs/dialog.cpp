#include "dialogs/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QThread>
#include <utility>

#include "dialogs/dialog_text.h"

namespace {

bool dialogsStopped = false;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Captions go through the translation lookup with the English text as the
// key; without a translation the English text is what shows.
QString Caption(DialogButton button) {
    switch (button) {
        case DialogButton::OK:
            return QCoreApplication::translate("Lotsplit", "OK");
        case DialogButton::Cancel:
            return QCoreApplication::translate("Lotsplit", "Cancel");
    }
    return {};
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
    box.setWindowTitle(FromUtf8(request.heading));
    box.setIcon(request.kind == DialogKind::Error ? QMessageBox::Critical
                                                  : QMessageBox::Information);
    // Never auto-detected rich text: a message is shown exactly as it reads.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(NormalizeLineBreaks(request.body)));

    std::vector<std::pair<QAbstractButton*, DialogButton>> buttons;
    for (DialogButton button : request.buttons) {
        QPushButton* pushButton = box.addButton(Caption(button), Role(button));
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
