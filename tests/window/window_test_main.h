// The main of a window test: the application object comes up as in the
// program (arithmetic environment, Title, Initialize), then QTest runs.
#pragma once

#include <QTest>

#include "app/application.h"
#include "numbers/numbers.h"

#define LOTSPLIT_WINDOW_TEST_MAIN(TestClass)    \
    int main(int argc, char* argv[]) {          \
        numbers::SetArithmeticEnvironment();    \
        TApplication application(argc, argv);   \
        application.Title = "Lotsplit";         \
        application.Initialize();               \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
