// A third yardstick: one label in a window with a menu bar, the client
// area of Lotsplit's size beneath it. Its size comes from the menu bar's
// height, which needs the font: unlike the one-label window it must bring
// up the font configuration before it can map, and Qt's menu bar reads its
// overflow button's icon (a PNG) as it is built.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Menu"));
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("About"));
    auto* label = new QLabel(QStringLiteral("Amount Purchased:"));
    label->setFixedSize(393, 454);
    window.setCentralWidget(label);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return QApplication::exec();
}
