// The main window unit: TForm1 and its three commands.
#pragma once

#include <QMainWindow>

class TForm1 : public QMainWindow {
public:
    TForm1();
};

extern TForm1* Form1;
