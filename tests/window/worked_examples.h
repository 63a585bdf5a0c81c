// The worked examples' expected texts, as the golden file of the tests
// above the core holds them (its path comes from the build). A file that
// is missing or not of that shape ends the test.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace golden {

// One press of Calculate from the starting window.
struct WorkedExample {
    QString name;
    QString unit;  // Ounces, Pounds or Kilos
    QString amount;
    QString price;
    QMap<QString, QString> texts;     // every result edit's text, by control name
    QMap<QString, QString> captions;  // Label5 and Label6
    QString message;                  // the box over the finished breakdown; empty: none
};

// A press that only shows a message.
struct Warning {
    QString name;
    QString unit;
    QString amount;
    QString message;
};

const QList<WorkedExample>& WorkedExamples();
const WorkedExample& WorkedExampleNamed(const QString& name);
const QList<Warning>& Warnings();

}  // namespace golden
