// The main of a window test: the application object comes up as in the
// program (arithmetic environment, Title, Initialize), then QTest runs.
#pragma once

#include <QTest>
#include <QtGlobal>

#include "app/application.h"
#include "numbers/numbers.h"

// A control of the window by its field name; a missing one ends the test.
template <class T = QWidget>
T* FindControl(const QObject& form, const char* name) {
    T* control = form.findChild<T*>(QLatin1String(name));
    if (control == nullptr) qFatal("no control %s", name);
    return control;
}

#define LOTSPLIT_WINDOW_TEST_MAIN(TestClass)    \
    int main(int argc, char* argv[]) {          \
        numbers::SetArithmeticEnvironment();    \
        TApplication application(argc, argv);   \
        application.Title = "Lotsplit";         \
        application.Initialize();               \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
