// A second yardstick: the bare window with one line of text, so that the
// cost of bringing up fonts and text shaping shows on its own.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Amount Purchased:"));
    window.setWindowTitle(QStringLiteral("Text"));
    window.resize(393, 454);
    window.show();
    return QApplication::exec();
}
