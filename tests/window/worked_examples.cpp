/*
 * Loads a JSON file of expected window results and hands it out as typed lists. The public
 * functions all draw on one parsed object, read from disk by whichever of them is called first.
 * Each list is built on its first use and kept in a function-local static, so the references given
 * out stay valid afterwards. The lookups check a member's type as they go and stop the process
 * through qFatal on a mismatch, so callers get complete records without testing for errors.
 */
#include "worked_examples.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>

namespace golden {
namespace {

QJsonObject ReadFile() {
    QFile file(QStringLiteral(LOTSPLIT_WORKED_EXAMPLES_FILE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s: %s", LOTSPLIT_WORKED_EXAMPLES_FILE, qPrintable(file.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A text that does not parse gives a null document, which is no object either, so this one
    // test covers both a syntax error and a top level of another kind, such as an array.
    if (!document.isObject())
        qFatal("%s is no JSON object: %s", LOTSPLIT_WORKED_EXAMPLES_FILE,
               qPrintable(error.errorString()));
    return document.object();
}

const QJsonObject& File() {
    static const QJsonObject file = ReadFile();
    return file;
}

// The member's string; a member that is missing or of another type ends
// the test rather than standing in as an empty text.
QString Text(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString()) qFatal("%s: no text %s", LOTSPLIT_WORKED_EXAMPLES_FILE, key);
    return value.toString();
}

QMap<QString, QString> Texts(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isObject()) qFatal("%s: no object %s", LOTSPLIT_WORKED_EXAMPLES_FILE, key);
    QMap<QString, QString> texts;
    const QJsonObject members = value.toObject();
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (!it.value().isString())
            qFatal("%s: %s.%s is no text", LOTSPLIT_WORKED_EXAMPLES_FILE, key,
                   qPrintable(it.key()));
        texts[it.key()] = it.value().toString();
    }
    return texts;
}

QJsonArray List(const char* key) {
    const QJsonValue value = File().value(QLatin1String(key));
    if (!value.isArray()) qFatal("%s: no list %s", LOTSPLIT_WORKED_EXAMPLES_FILE, key);
    return value.toArray();
}

}  // namespace

const QList<WorkedExample>& WorkedExamples() {
    static const QList<WorkedExample> examples = [] {
        QList<WorkedExample> list;
        for (const QJsonValue& value : List("examples")) {
            // An entry that is no object turns into an empty one here and then stops at the
            // message check.
            const QJsonObject e = value.toObject();
            // A missing member reads as undefined, which is neither null nor a string, so the key
            // has to be there even when no box is expected. A null becomes the empty string
            // through toString below.
            const QJsonValue message = e.value(QLatin1String("message"));
            if (!message.isNull() && !message.isString())
                qFatal("%s: a message is text or null", LOTSPLIT_WORKED_EXAMPLES_FILE);
            list.append({Text(e, "name"), Text(e, "unit"), Text(e, "amount"), Text(e, "price"),
                         Texts(e, "texts"), Texts(e, "captions"), message.toString()});
        }
        return list;
    }();
    return examples;
}

const WorkedExample& WorkedExampleNamed(const QString& name) {
    // The first match wins if a name occurs twice.
    for (const WorkedExample& e : WorkedExamples()) {
        if (e.name == name) return e;
    }
    qFatal("%s: no example %s", LOTSPLIT_WORKED_EXAMPLES_FILE, qPrintable(name));
}

const QList<Warning>& Warnings() {
    static const QList<Warning> warnings = [] {
        QList<Warning> list;
        for (const QJsonValue& value : List("warnings")) {
            const QJsonObject w = value.toObject();
            list.append({Text(w, "name"), Text(w, "unit"), Text(w, "amount"), Text(w, "message")});
        }
        return list;
    }();
    return warnings;
}

}  // namespace golden
