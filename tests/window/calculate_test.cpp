// Calculate through the real window: the unit chosen and the entries typed
// as a user does, a click on Calculate, and then what the window shows: the
// result fields, the captions, the enabled states and the messages, which
// are read and answered from a timer while their modal loop runs.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "breakdown/breakdown.h"
#include "window/lotsplit.h"
#include "window_test_main.h"
#include "worked_examples.h"

namespace {

// The 18 result edits in the order of breakdown::ResultEdit.
const QStringList kResultEdits{
    "txtInvestment", "txtTotalGrams", "txtHalf",     "txtQtr",     "txtEth",     "txtDime",
    "txtNkl",        "txtBaseWhole",  "txtBaseHalf", "txtBaseQtr", "txtBaseEth", "txtBaseDime",
    "txtBaseNkl",    "txtProHalf",    "txtProQtr",   "txtProEth",  "txtProDime", "txtProNkl",
};

const QStringList kSixEdits{"txtDime",    "txtNkl",     "txtBaseDime",
                            "txtBaseNkl", "txtProDime", "txtProNkl"};

// Everything of the window a press could change, and the module values.
struct Snapshot {
    std::map<QString, QString> texts;  // every edit's text, every label's caption
    QStringList disabled;
    QString checked;
    QString strWhole;
    numbers::extended basePrice = 0;
    numbers::extended totalCost = 0;

    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TForm1& form) {
    Snapshot s;
    for (const TEdit* edit : form.findChildren<TEdit*>()) {
        s.texts[edit->objectName()] = edit->text();
        if (!edit->isEnabled()) s.disabled << edit->objectName();
    }
    for (const TLabel* label : form.findChildren<TLabel*>())
        s.texts[label->objectName()] = label->text();
    for (const TRadioButton* radio : form.findChildren<TRadioButton*>()) {
        if (radio->isChecked()) s.checked = radio->objectName();
    }
    s.disabled.sort();
    s.strWhole = QString::fromStdString(strWhole);
    s.basePrice = basePrice;
    s.totalCost = totalCost;
    return s;
}

QString Describe(const Snapshot& s) {
    QStringList parts;
    for (const auto& [name, text] : s.texts) parts << name + '=' + text;
    parts << "disabled=" + s.disabled.join(',') << "checked=" + s.checked
          << "strWhole=" + s.strWhole;
    return parts.join(' ');
}

// What the test saw of one message box while it was open.
struct SeenBox {
    QString title;
    QString text;
    Snapshot window;             // the main window behind the box
    bool pressReturned = false;  // whether the click had come back by then
};

// Answers every message box that opens while it lives: records it, looks at
// the window behind it, then clicks the button with the given caption. A box
// the click did not close is closed after a few seconds, so a failing test
// cannot hang.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer(const TForm1& form, const bool& pressReturned, QString button = "OK")
        : form_(form), pressReturned_(pressReturned), button_(std::move(button)) {
        connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
        poll_.start(10);
    }

    const QList<SeenBox>& Seen() const { return seen_; }

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        if (box == answered_) {
            if (sinceAnswer_.elapsed() > 5000) box->done(0);
            return;
        }
        seen_.append({box->windowTitle(), box->text(), Take(form_), pressReturned_});
        answered_ = box;
        sinceAnswer_.start();
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == button_) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable("no button " + button_ + " in the box"));
    }

    const TForm1& form_;
    const bool& pressReturned_;
    QString button_;
    QTimer poll_;
    QElapsedTimer sinceAnswer_;
    QMessageBox* answered_ = nullptr;
    QList<SeenBox> seen_;
};

QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

QStringList FailureLines(const QString& named) {
    return {'"' + named + "\" is an invalid float.", QString(),
            "Press OK to ignore and risk data corruption.", "Press Cancel to kill the program."};
}

// A window after a worked example's breakdown, field by field. A field the
// example does not name keeps no text of its own: "(none)" never matches.
Snapshot AfterBreakdown(Snapshot s, const golden::WorkedExample& example) {
    for (const QString& edit : kResultEdits) s.texts[edit] = example.texts.value(edit, "(none)");
    for (const char* label : {"Label5", "Label6"})
        s.texts[label] = example.captions.value(label, "(none)");
    if (example.unit == "Kilos") s.disabled = Sorted(kSixEdits);
    return s;
}

// The worked examples as the rows of a data function, one column "example".
void AddExampleRows(bool (*wanted)(const golden::WorkedExample&)) {
    QTest::addColumn<QString>("example");
    int rows = 0;
    for (const golden::WorkedExample& e : golden::WorkedExamples()) {
        if (!wanted(e)) continue;
        QTest::newRow(qPrintable(e.name)) << e.name;
        ++rows;
    }
    if (rows == 0) qFatal("no worked example for this test in the golden file");
}

}  // namespace

class CalculateTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form_;
    bool pressReturned_ = false;

    TRadioButton* Radio(const QString& unit) const {
        if (unit == "Ounces") return form_->radOunces;
        if (unit == "Pounds") return form_->radPounds;
        if (unit == "Kilos") return form_->radKilos;
        qFatal("no unit %s", qPrintable(unit));
    }

    static void TypeInto(TEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(edit, c.toLatin1());
            } else {  // QTest types ASCII only: the key's text carries the rest
                QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), {});
                QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), {});
            }
        }
        QCOMPARE(edit->text(), text);
    }

    // Clicks the unit's radio button, as a user does.
    void Choose(const QString& unit) {
        TRadioButton* radio = Radio(unit);
        QStyleOptionButton option;
        option.initFrom(radio);
        const QPoint indicator =
            radio->style()
                ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio)
                .center();
        QTest::mouseClick(radio, Qt::LeftButton, {}, indicator);
        QVERIFY(radio->isChecked());
    }

    // Chooses the unit and types both entries, as a user does.
    void Enter(const QString& unit, const QString& amount, const QString& price) {
        Choose(unit);
        TypeInto(form_->txtAmount, amount);
        TypeInto(form_->txtPrice, price);
    }

    // Clicks Calculate, answering with `button` whatever box the press opens.
    QList<SeenBox> Calculate(const QString& button = "OK") {
        pressReturned_ = false;
        BoxAnswerer answerer(*form_, pressReturned_, button);
        QTest::mouseClick(form_->btnEnter, Qt::LeftButton);
        pressReturned_ = true;
        // A modal box leaves the window inactive on the offscreen platform.
        form_->activateWindow();
        if (!QTest::qWaitForWindowActive(form_.get())) qWarning("window not active again");
        return answerer.Seen();
    }

    // A press that shows nothing but the breakdown.
    void CalculateQuietly() {
        const QList<SeenBox> seen = Calculate();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.isEmpty() ? "" : seen.first().text));
    }

    // The example's entries, then a press that shows nothing but the breakdown.
    void Press(const golden::WorkedExample& example) {
        Enter(example.unit, example.amount, example.price);
        CalculateQuietly();
    }

    void ExpectWindow(const Snapshot& expected) {
        const Snapshot now = Take(*form_);
        QVERIFY2(now.texts == expected.texts, qPrintable(Describe(now)));
        QCOMPARE(now.disabled, expected.disabled);
    }

    void ExpectLabelsFit() {
        for (const TLabel* label : {form_->Label5, form_->Label6}) {
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
    }

private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup() {
        Form1 = nullptr;
        form_.reset();
    }

    // Worked examples: every result field, the captions and the disabled
    // edits after one press from the starting window; those that end with
    // a message are kiloMessage's.
    void workedExamples_data() {
        AddExampleRows([](const golden::WorkedExample& e) { return e.message.isEmpty(); });
    }

    void workedExamples() {
        QFETCH(QString, example);
        const golden::WorkedExample& e = golden::WorkedExampleNamed(example);
        const Snapshot before = Take(*form_);
        Enter(e.unit, e.amount, e.price);
        CalculateQuietly();
        Snapshot expected = AfterBreakdown(before, e);
        expected.texts["txtAmount"] = e.amount;
        expected.texts["txtPrice"] = e.price;
        ExpectWindow(expected);
        ExpectLabelsFit();
        QCOMPARE(form_->txtInvestment->text().toStdString(), strWhole);
    }

    // Each edit shows the text the core gives it, under its own name, and
    // the module values are the core's. Rows whose texts differ from cell
    // to cell, so that no edit can stand in for another.
    void everyEditShowsWhatTheCoreSays_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("price");
        QTest::newRow("Ounces 3 at 1000") << "Ounces"
                                          << "3"
                                          << "1000";
        QTest::newRow("Ounces 1.5 at 99.9") << "Ounces"
                                            << "1.5"
                                            << "99.9";
        QTest::newRow("Pounds 0.5 at 1000") << "Pounds"
                                            << "0.5"
                                            << "1000";
        QTest::newRow("Kilos 1.75 at 640") << "Kilos"
                                           << "1.75"
                                           << "640";
    }

    void everyEditShowsWhatTheCoreSays() {
        QFETCH(QString, unit);
        QFETCH(QString, amount);
        QFETCH(QString, price);
        const breakdown::Unit u = unit == "Ounces"   ? breakdown::Unit::Ounces
                                  : unit == "Pounds" ? breakdown::Unit::Pounds
                                                     : breakdown::Unit::Kilos;
        breakdown::ModuleValues core;
        const std::vector<breakdown::Effect> effects =
            breakdown::Calculate(u, amount.toStdString(), price.toStdString(), core);
        Enter(unit, amount, price);
        CalculateQuietly();
        int texts = 0;
        for (const breakdown::Effect& e : effects) {
            if (e.kind != breakdown::Effect::Kind::SetText) continue;
            ++texts;
            const QString name = QString::fromUtf8(breakdown::Name(e.edit));
            auto* edit = form_->findChild<TEdit*>(name);
            QVERIFY(edit != nullptr);
            QCOMPARE(edit->text(), QString::fromStdString(e.text));
        }
        QCOMPARE(texts, int(kResultEdits.size()));
        QCOMPARE(strWhole, core.strWhole);
        QCOMPARE(basePrice, core.basePrice);
        QCOMPARE(totalCost, core.totalCost);
    }

    // The pound captions outlive a kilo breakdown and Clear; Clear enables
    // the six edits again; an ounce breakdown brings the ounce captions back.
    void poundThenKilosThenClear() {
        const golden::WorkedExample& pounds = golden::WorkedExampleNamed("Pounds 1 at 99.9");
        const golden::WorkedExample& kilos = golden::WorkedExampleNamed("Kilos 1 at 99.9");
        const golden::WorkedExample& start =
            golden::WorkedExampleNamed("starting window, Calculate");
        Press(pounds);
        QCOMPARE(form_->Label5->text(), pounds.captions.value("Label5"));
        QCOMPARE(form_->Label6->text(), pounds.captions.value("Label6"));
        ExpectLabelsFit();

        Press(kilos);
        Snapshot s = Take(*form_);
        QCOMPARE(s.texts["Label5"], pounds.captions.value("Label5"));
        QCOMPARE(s.texts["Label6"], pounds.captions.value("Label6"));
        QCOMPARE(s.disabled, Sorted(kSixEdits));
        for (const char* edit : {"txtDime", "txtProNkl", "txtTotalGrams"})
            QCOMPARE(s.texts[edit], kilos.texts.value(edit));

        QTest::mouseClick(form_->btnClear, Qt::LeftButton);
        s = Take(*form_);
        QCOMPARE(s.texts["Label5"], pounds.captions.value("Label5"));
        QCOMPARE(s.texts["Label6"], pounds.captions.value("Label6"));
        QCOMPARE(s.disabled, QStringList());
        QCOMPARE(s.checked, QStringLiteral("radOunces"));

        // Calculate on the restored entries: those the window starts with.
        QCOMPARE(form_->txtAmount->text(), start.amount);
        QCOMPARE(form_->txtPrice->text(), start.price);
        CalculateQuietly();
        s = Take(*form_);
        QCOMPARE(s.texts["Label5"], start.captions.value("Label5"));
        QCOMPARE(s.texts["Label6"], start.captions.value("Label6"));
        for (const char* edit : {"txtTotalGrams", "txtDime", "txtInvestment"})
            QCOMPARE(s.texts[edit], start.texts.value(edit));
        ExpectLabelsFit();
    }

    // An ounce breakdown after a kilo breakdown writes into the six edits
    // the kilo breakdown disabled; they stay disabled until Clear.
    void kilosThenOunces() {
        const golden::WorkedExample& ounces = golden::WorkedExampleNamed("Ounces 2 at 99.9");
        Press(golden::WorkedExampleNamed("Kilos 1 at 99.9"));
        Enter(ounces.unit, ounces.amount, ounces.price);
        const Snapshot before = Take(*form_);
        QCOMPARE(before.disabled, Sorted(kSixEdits));
        CalculateQuietly();
        ExpectWindow(AfterBreakdown(before, ounces));
    }

    // A bad entry: the failure dialog names the text the unit reads first,
    // OK goes back to the window exactly as it was, and a corrected press
    // then works.
    void failedPressThenCorrected_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("named");
        QTest::newRow("Ounces, amount abc") << "Ounces"
                                            << "abc"
                                            << "99.9"
                                            << "abc";
        QTest::newRow("Ounces, price abc") << "Ounces"
                                           << "2"
                                           << "abc"
                                           << "abc";
        QTest::newRow("Ounces, both bad: the amount") << "Ounces"
                                                      << "abc"
                                                      << "xyz"
                                                      << "abc";
        QTest::newRow("Pounds, both bad: the amount") << "Pounds"
                                                      << "abc"
                                                      << "xyz"
                                                      << "abc";
        QTest::newRow("Pounds, price bad") << "Pounds"
                                           << "1"
                                           << "xyz"
                                           << "xyz";
        QTest::newRow("Kilos, both bad: the price") << "Kilos"
                                                    << "abc"
                                                    << "xyz"
                                                    << "xyz";
        QTest::newRow("Kilos, amount bad") << "Kilos"
                                           << "abc"
                                           << "100"
                                           << "abc";
        QTest::newRow("non-ASCII amount") << "Ounces" << QString::fromUtf8("5 \xE2\x82\xAC") << "1"
                                          << QString::fromUtf8("5 \xE2\x82\xAC");
        QTest::newRow("markup in the price") << "Pounds"
                                             << "1"
                                             << "<b>9</b>"
                                             << "<b>9</b>";
    }

    void failedPressThenCorrected() {
        QFETCH(QString, unit);
        QFETCH(QString, amount);
        QFETCH(QString, price);
        QFETCH(QString, named);
        // A breakdown first, so that any field the failed press wrote shows.
        Enter("Pounds", "2", "1000");
        CalculateQuietly();
        Enter(unit, amount, price);
        // Nothing changes, except that Kilos keeps the price per pound it
        // read before the amount failed.
        Snapshot expected = Take(*form_);
        if (unit == "Kilos" && named == amount) {
            expected.basePrice = numbers::StrToFloat(price.toStdString()) / constPoundsInKilo;
        }

        const QList<SeenBox> seen = Calculate("OK");
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("Lotsplit"));
        QCOMPARE(seen[0].text.split('\n'), FailureLines(named));
        QVERIFY(!seen[0].pressReturned);
        QVERIFY2(seen[0].window == expected, qPrintable(Describe(seen[0].window)));

        // OK: the program goes on, the window as it was.
        QVERIFY(form_->isVisible());
        const Snapshot after = Take(*form_);
        QVERIFY2(after == expected, qPrintable(Describe(after)));

        // Corrected: the breakdown runs.
        const golden::WorkedExample& corrected = golden::WorkedExampleNamed("Ounces 2 at 99.9");
        Press(corrected);
        QCOMPARE(form_->txtInvestment->text(), corrected.texts.value("txtInvestment"));
        QCOMPARE(form_->txtProQtr->text(), corrected.texts.value("txtProQtr"));
        QCOMPARE(form_->Label5->text(), corrected.captions.value("Label5"));
    }

    // A paste of 1,000,000 characters, as a user pastes: the text on the
    // clipboard, then Ctrl+V in the entry after what it holds. The entry
    // keeps its first 32,767 characters, what a Qt line edit keeps; the
    // failure dialog names exactly that text, OK goes back to the window, and
    // with numbers typed back the press works.
    void longPaste_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("inAmount");  // else in the price
        QTest::addColumn<QString>("holding");  // the entry's text before the paste
        QTest::addColumn<QString>("pattern");  // the pasted text repeats it
        // clang-format off
        QTest::newRow("Ounces, amount emptied first") << "Ounces" << true << "" << "1234567890";
        QTest::newRow("Pounds, price emptied first") << "Pounds" << false << "" << "1234567890";
        QTest::newRow("Kilos, amount holding 12") << "Kilos" << true << "12" << "0123456789";
        QTest::newRow("Kilos, price holding 5, non-ASCII")
            << "Kilos" << false << "5" << QString::fromUtf8("9,5 \xE2\x82\xAC ");
        // clang-format on
    }

    void longPaste() {
        QFETCH(QString, unit);
        QFETCH(bool, inAmount);
        QFETCH(QString, holding);
        QFETCH(QString, pattern);
        QString pasted;
        while (pasted.size() < 1'000'000) pasted += pattern;
        pasted.truncate(1'000'000);
        const QString kept = holding + pasted.left(32767 - holding.size());

        Choose(unit);
        TEdit* entry = inAmount ? form_->txtAmount : form_->txtPrice;
        TypeInto(inAmount ? form_->txtPrice : form_->txtAmount, inAmount ? "99.9" : "2");
        TypeInto(entry, holding);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(entry->text().size(), 32767);
        QVERIFY2(entry->text() == kept, qPrintable(entry->text().left(40)));

        const QList<SeenBox> seen = Calculate("OK");
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("Lotsplit"));
        QVERIFY2(seen[0].text.split('\n') == FailureLines(kept), qPrintable(seen[0].text.left(80)));
        QVERIFY(!seen[0].pressReturned);
        QVERIFY(form_->isVisible());
        QVERIFY(entry->text() == kept);

        const golden::WorkedExample& corrected = golden::WorkedExampleNamed("Ounces 2 at 99.9");
        Press(corrected);
        QCOMPARE(form_->txtInvestment->text(), corrected.texts.value("txtInvestment"));
        QCOMPARE(form_->txtProQtr->text(), corrected.texts.value("txtProQtr"));
    }

    // A warning is the only thing a press does: the price is not read and
    // no field or module value changes.
    void warnings_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        for (const golden::Warning& w : golden::Warnings())
            QTest::newRow(qPrintable(w.name)) << w.unit << w.amount << w.message;
        if (golden::Warnings().isEmpty()) qFatal("no warning in the golden file");
    }

    void warnings() {
        QFETCH(QString, unit);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        Enter("Kilos", "1", "99.9");  // disabled edits and kilo texts that must stay
        CalculateQuietly();
        Enter(unit, amount, "not a number");
        const Snapshot before = Take(*form_);

        const QList<SeenBox> seen = Calculate();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, message);
        QCOMPARE(seen[0].title, QString());
        QVERIFY(!seen[0].pressReturned);
        const Snapshot after = Take(*form_);
        QVERIFY2(after == before, qPrintable(Describe(after)));
    }

    // A press with the unit and entries of the last one does all that press
    // did, whatever happened to the window in between: every field, caption
    // and enabled state, the module values, and the same message at the
    // same point.
    void aPressRepeatedDoesItAllAgain_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("between");
        QTest::newRow("2 oz at 99.9, twice") << "Ounces"
                                             << "2"
                                             << "99.9"
                                             << "";
        QTest::newRow("1 lb at 99.9, after Clear") << "Pounds"
                                                   << "1"
                                                   << "99.9"
                                                   << "clear";
        QTest::newRow("1 kg at 99.9, after Clear") << "Kilos"
                                                   << "1"
                                                   << "99.9"
                                                   << "clear";
        QTest::newRow("2 oz at 99.9, after typing in the results") << "Ounces"
                                                                   << "2"
                                                                   << "99.9"
                                                                   << "type";
        QTest::newRow("1 kg at 99.9, after a failed press that read a price") << "Kilos"
                                                                              << "1"
                                                                              << "99.9"
                                                                              << "fail";
        QTest::newRow("3 kg at 100: the kilo message again") << "Kilos"
                                                             << "3"
                                                             << "100"
                                                             << "";
        QTest::newRow("20 oz: the warning again") << "Ounces"
                                                  << "20"
                                                  << "99.9"
                                                  << "";
    }

    void aPressRepeatedDoesItAllAgain() {
        QFETCH(QString, unit);
        QFETCH(QString, amount);
        QFETCH(QString, price);
        QFETCH(QString, between);
        Enter(unit, amount, price);
        const QList<SeenBox> first = Calculate();
        const Snapshot done = Take(*form_);

        if (between == "clear") {
            QTest::mouseClick(form_->btnClear, Qt::LeftButton);
            QVERIFY(Take(*form_).texts != done.texts);
            Enter(unit, amount, price);
        } else if (between == "type") {
            TypeInto(form_->txtHalf, "junk");
            TypeInto(form_->txtInvestment, "$1");
            QVERIFY(Take(*form_).texts != done.texts);
        } else if (between == "fail") {
            // Kilos reads the price before it fails on the amount.
            Enter("Kilos", "abc", "100");
            QCOMPARE(Calculate("OK").size(), 1);
            Enter(unit, amount, price);
        }

        const QList<SeenBox> again = Calculate();
        const Snapshot after = Take(*form_);
        QVERIFY2(after == done, qPrintable(Describe(after)));
        QCOMPARE(again.size(), first.size());
        for (qsizetype i = 0; i < again.size(); ++i) {
            QCOMPARE(again[i].text, first[i].text);
            QCOMPARE(again[i].pressReturned, first[i].pressReturned);
            QVERIFY2(again[i].window == first[i].window, qPrintable(Describe(again[i].window)));
        }
    }

    // The kilo message opens over the finished breakdown and holds the
    // press until it is closed; at exactly 2 kilos there is none.
    void kiloMessage_data() {
        AddExampleRows([](const golden::WorkedExample& e) { return e.unit == "Kilos"; });
    }

    void kiloMessage() {
        QFETCH(QString, example);
        const golden::WorkedExample& e = golden::WorkedExampleNamed(example);
        Enter(e.unit, e.amount, e.price);
        Snapshot expected = AfterBreakdown(Take(*form_), e);
        const QList<SeenBox> seen = Calculate();
        QCOMPARE(seen.size(), e.message.isEmpty() ? 0 : 1);
        if (!e.message.isEmpty()) {
            QCOMPARE(seen[0].text, e.message);
            QVERIFY(!seen[0].pressReturned);
            // Behind the open box every field already holds the breakdown.
            QVERIFY2(seen[0].window.texts == expected.texts, qPrintable(Describe(seen[0].window)));
            QCOMPARE(seen[0].window.disabled, expected.disabled);
        }
        ExpectWindow(expected);
    }
};

LOTSPLIT_WINDOW_TEST_MAIN(CalculateTest)

#include "calculate_test.moc"
