#include "dialogs/showmessage.h"

#include <QMessageBox>
#include <QString>

void ShowMessage(std::string_view text) {
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    box.exec();
}
