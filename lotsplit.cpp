#include "lotsplit.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() { setWindowTitle(QStringLiteral("Lotsplit")); }
