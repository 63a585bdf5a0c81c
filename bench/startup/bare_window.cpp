// The yardstick for start-up: the least a Qt Widgets program can do, one
// empty window of Lotsplit's size shown from main.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(393, 454);
    window.show();
    return QApplication::exec();
}
