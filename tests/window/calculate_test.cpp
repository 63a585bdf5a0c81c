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

namespace {

// The 18 result edits in the order of breakdown::ResultEdit.
const QStringList kResultEdits{
    "txtInvestment", "txtTotalGrams", "txtHalf",     "txtQtr",     "txtEth",     "txtDime",
    "txtNkl",        "txtBaseWhole",  "txtBaseHalf", "txtBaseQtr", "txtBaseEth", "txtBaseDime",
    "txtBaseNkl",    "txtProHalf",    "txtProQtr",   "txtProEth",  "txtProDime", "txtProNkl",
};

const QStringList kSixEdits{"txtDime",    "txtNkl",     "txtBaseDime",
                            "txtBaseNkl", "txtProDime", "txtProNkl"};

const QString kOunceWarning = QStringLiteral("Dude, I think you want pounds.");
const QString kPoundWarning = QStringLiteral("Dude, I think you want kilos.");
const QString kKiloMessage =
    QStringLiteral("Shit dude, with that kind of money you can hire an accountant!");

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

// A window after a breakdown that ran, field by field.
Snapshot AfterBreakdown(Snapshot s, const QStringList& texts, const QString& label5,
                        const QString& label6, bool kilos) {
    for (qsizetype i = 0; i < kResultEdits.size(); ++i) s.texts[kResultEdits[i]] = texts[i];
    s.texts["Label5"] = label5;
    s.texts["Label6"] = label6;
    if (kilos) s.disabled = Sorted(kSixEdits);
    return s;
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
    // edits after one press from the starting window.
    void workedExamples_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("texts");  // in the order of kResultEdits
        QTest::addColumn<QString>("label5");
        QTest::addColumn<QString>("label6");

        const QStringList ounceWeights{"14g", "7g", "3.5g", "2g", "1g"};
        QTest::newRow("starting window, Calculate")
            << "Ounces"
            << "1"
            << "0"
            << QStringList{"$0", "28g"} + ounceWeights +
                   QStringList{"$0",    "$0.00", "$0.00", "$0.00", "$0.00", "$0.00",
                               "$0.00", "$0.00", "$0.00", "$0.00", "$0.00"}
            << "Dime:"
            << "Nickel:";
        QTest::newRow("Ounces 2 at 99.9")
            << "Ounces"
            << "2"
            << "99.9"
            << QStringList{"$199.8", "57g"} + ounceWeights +
                   QStringList{"$99.9",   "$50.00", "$25.00", "$12.00", "$6.00", "$3.00",
                               "$100.00", "$50.00", "$24.00", "$12.00", "$6.00"}
            << "Dime:"
            << "Nickel:";
        QTest::newRow("Pounds 1 at 99.9")
            << "Pounds"
            << "1"
            << "99.9" << QStringList{"$99.9", "454g",   "227g",   "113g",   "56.g",   "28g",
                                     "14g",   "$99.9",  "$50.00", "$25.00", "$12.00", "$6.00",
                                     "$3.00", "$50.00", "$25.00", "$12.00", "$6.00",  "$3.00"}
            << "Ounce:"
            << "Half Oz:";
        QTest::newRow("Kilos 1 at 99.9")
            << "Kilos"
            << "1"
            << "99.9" << QStringList{"$99.9", "2.2lbs", "1.1lbs", "0.5lbs", "0.2lbs", "0",
                                     "0",     "$99.9",  "$50.00", "$25.00", "$12.00", "$0.0",
                                     "$0.0",  "$50.00", "$25.00", "$12.00", "$0.0",   "$0.0"}
            << "Dime:"
            << "Nickel:";
    }

    void workedExamples() {
        QFETCH(QString, unit);
        QFETCH(QString, amount);
        QFETCH(QString, price);
        QFETCH(QStringList, texts);
        QFETCH(QString, label5);
        QFETCH(QString, label6);
        const Snapshot before = Take(*form_);
        Enter(unit, amount, price);
        CalculateQuietly();
        Snapshot expected = AfterBreakdown(before, texts, label5, label6, unit == "Kilos");
        expected.texts["txtAmount"] = amount;
        expected.texts["txtPrice"] = price;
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
        Enter("Pounds", "1", "99.9");
        CalculateQuietly();
        QCOMPARE(form_->Label5->text(), QStringLiteral("Ounce:"));
        QCOMPARE(form_->Label6->text(), QStringLiteral("Half Oz:"));
        ExpectLabelsFit();

        Enter("Kilos", "1", "99.9");
        CalculateQuietly();
        Snapshot s = Take(*form_);
        QCOMPARE(s.texts["Label5"], QStringLiteral("Ounce:"));
        QCOMPARE(s.texts["Label6"], QStringLiteral("Half Oz:"));
        QCOMPARE(s.disabled, Sorted(kSixEdits));
        QCOMPARE(s.texts["txtDime"], QStringLiteral("0"));
        QCOMPARE(s.texts["txtProNkl"], QStringLiteral("$0.0"));
        QCOMPARE(s.texts["txtTotalGrams"], QStringLiteral("2.2lbs"));

        QTest::mouseClick(form_->btnClear, Qt::LeftButton);
        s = Take(*form_);
        QCOMPARE(s.texts["Label5"], QStringLiteral("Ounce:"));
        QCOMPARE(s.texts["Label6"], QStringLiteral("Half Oz:"));
        QCOMPARE(s.disabled, QStringList());
        QCOMPARE(s.checked, QStringLiteral("radOunces"));

        // Calculate on the restored entries: Ounces, 1, 0.
        CalculateQuietly();
        s = Take(*form_);
        QCOMPARE(s.texts["Label5"], QStringLiteral("Dime:"));
        QCOMPARE(s.texts["Label6"], QStringLiteral("Nickel:"));
        QCOMPARE(s.texts["txtTotalGrams"], QStringLiteral("28g"));
        QCOMPARE(s.texts["txtDime"], QStringLiteral("2g"));
        QCOMPARE(s.texts["txtInvestment"], QStringLiteral("$0"));
        ExpectLabelsFit();
    }

    // An ounce breakdown after a kilo breakdown writes into the six edits
    // the kilo breakdown disabled; they stay disabled until Clear.
    void kilosThenOunces() {
        Enter("Kilos", "1", "99.9");
        CalculateQuietly();
        Enter("Ounces", "2", "99.9");
        CalculateQuietly();
        const Snapshot s = Take(*form_);
        QCOMPARE(s.disabled, Sorted(kSixEdits));
        const std::pair<const char*, const char*> rows[] = {
            {"txtDime", "2g"},       {"txtNkl", "1g"},         {"txtBaseDime", "$6.00"},
            {"txtBaseNkl", "$3.00"}, {"txtProDime", "$12.00"}, {"txtProNkl", "$6.00"},
            {"txtEth", "3.5g"},      {"Label5", "Dime:"},      {"Label6", "Nickel:"},
        };
        for (const auto& [name, text] : rows) QCOMPARE(s.texts.at(name), QString(text));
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
        Enter("Ounces", "2", "99.9");
        CalculateQuietly();
        QCOMPARE(form_->txtInvestment->text(), QStringLiteral("$199.8"));
        QCOMPARE(form_->txtProQtr->text(), QStringLiteral("$50.00"));
        QCOMPARE(form_->Label5->text(), QStringLiteral("Dime:"));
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

        Enter("Ounces", "2", "99.9");
        CalculateQuietly();
        QCOMPARE(form_->txtInvestment->text(), QStringLiteral("$199.8"));
        QCOMPARE(form_->txtProQtr->text(), QStringLiteral("$50.00"));
    }

    // A warning is the only thing a press does: the price is not read and
    // no field or module value changes.
    void warnings_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("20 ounces") << "Ounces"
                                   << "20" << kOunceWarning;
        QTest::newRow("16 ounces are a pound") << "Ounces"
                                               << "16" << kOunceWarning;
        QTest::newRow("3 pounds") << "Pounds"
                                  << "3" << kPoundWarning;
        QTest::newRow("a kilo in pounds") << "Pounds"
                                          << "2.20462" << kPoundWarning;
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
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("3 kilos at 100")
            << "3"
            << "100" << true
            << QStringList{"$300", "6.6lbs",  "1.1lbs", "0.5lbs", "0.2lbs", "0",
                           "0",    "$100",    "$50.00", "$25.00", "$12.00", "$0.0",
                           "$0.0", "$150.00", "$75.00", "$36.00", "$0.0",   "$0.0"};
        QTest::newRow("2 kilos at 10: no message")
            << "2"
            << "10" << false << QStringList{"$20",  "4.4lbs", "1.1lbs", "0.5lbs", "0.2lbs", "0",
                                            "0",    "$10",    "$5.00",  "$2.00",  "$1.00",  "$0.0",
                                            "$0.0", "$10.00", "$4.00",  "$2.00",  "$0.0",   "$0.0"};
    }

    void kiloMessage() {
        QFETCH(QString, amount);
        QFETCH(QString, price);
        QFETCH(bool, message);
        QFETCH(QStringList, texts);
        Enter("Kilos", amount, price);
        Snapshot expected = AfterBreakdown(Take(*form_), texts, "Dime:", "Nickel:", true);
        const QList<SeenBox> seen = Calculate();
        QCOMPARE(seen.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(seen[0].text, kKiloMessage);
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
