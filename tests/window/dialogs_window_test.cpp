// The real dialogs on Qt's offscreen platform: each test opens a dialog the
// way the program does, reads it from a timer while its modal loop runs and
// answers it. Ending the program from the failure dialog is tested in a
// child process: this binary re-run with --child=SCENARIO.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "app/application.h"
#include "dialogs/dialog_text.h"
#include "dialogs/failure_dialog.h"
#include "dialogs/failure_text.h"
#include "dialogs/showmessage.h"
#include "layout/about_text.h"
#include "layout/control_table.h"
#include "numbers/numbers.h"
#include "window/lotsplit.h"

namespace {

// What the test saw of a message box while it was open.
struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    int labelLines = 0;  // lines the label takes on the screen
    QStringList captions;
    QString defaultCaption;
    QString escapeCaption;
    Qt::WindowModality modality = Qt::NonModal;
};

using Answer = std::function<void(QMessageBox*)>;

}  // namespace

Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(FailureChoice)

namespace {

QString Caption(QAbstractButton* button) { return button ? button->text() : QString(); }

QAbstractButton* ButtonCaptioned(QMessageBox* box, const QString& caption) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == caption) return button;
    }
    return nullptr;
}

// A key goes where the user's key would: to the box's focus widget.
Answer PressKey(Qt::Key key) {
    return [key](QMessageBox* box) {
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(target, key);
    };
}

Answer Click(const QString& caption) {
    return [caption](QMessageBox* box) {
        QAbstractButton* button = ButtonCaptioned(box, caption);
        QVERIFY2(button, qPrintable("no button " + caption));
        QTest::mouseClick(button, Qt::LeftButton);
    };
}

// Saves what the box looks like when LOTSPLIT_SHOT_DIR names a folder.
void MaybeSaveShot(QMessageBox* box, const QString& name) {
    const QString dir = qEnvironmentVariable("LOTSPLIT_SHOT_DIR");
    if (!dir.isEmpty()) box->grab().save(dir + '/' + name + ".png");
}

// Runs open(); once a message box is the active modal widget, records it,
// lets `whileOpen` look around and answers it. A box left open after the
// answer is closed after a few seconds so that a failing test cannot hang.
SeenBox OpenAndAnswer(const std::function<void()>& open, const Answer& answer,
                      const std::function<void(QMessageBox*)>& whileOpen = {},
                      const QString& shotName = {}) {
    SeenBox seen;
    QTimer poll;
    QElapsedTimer sinceAnswer;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        if (seen.seen) {
            if (sinceAnswer.elapsed() > 5000) box->done(0);  // the answer did not close it
            return;
        }
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.textFormat = box->textFormat();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.labelFormat = label->textFormat();
            // n lines stand about n line spacings high, less one leading
            // (none under the last line), which the fonts on Windows have;
            // the text's lines are placed at fractional heights.
            const QFontMetrics metrics = label->fontMetrics();
            seen.labelLines =
                qRound(double(label->height() + metrics.leading()) / metrics.lineSpacing());
        }
        for (QAbstractButton* button : box->buttons()) seen.captions << button->text();
        seen.defaultCaption = Caption(box->defaultButton());
        seen.escapeCaption = Caption(box->escapeButton());
        seen.modality = box->windowModality();
        if (!shotName.isEmpty()) MaybeSaveShot(box, shotName);
        if (whileOpen) whileOpen(box);
        sinceAnswer.start();
        answer(box);
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}

// Keys through the window system, where a modal box blocks them.
void TypeThroughWindow(QWidget* window, const char* keys) {
    for (const char* key = keys; *key != '\0'; ++key) QTest::keyClick(window->windowHandle(), *key);
}

QStringList Lines(const QString& text) { return text.split(QLatin1Char('\n')); }

// A stand-in for the main window: an entry the handler reads and a field it
// writes before failing.
class SmallWindow : public QWidget {
public:
    SmallWindow() {
        auto* layout = new QVBoxLayout(this);
        entry = new QLineEdit(QStringLiteral("abc"), this);
        result = new QLineEdit(QStringLiteral("0"), this);
        layout->addWidget(entry);
        layout->addWidget(result);
        setWindowTitle(QStringLiteral("Lotsplit"));
        show();
        activateWindow();
        entry->setFocus();
    }
    QLineEdit* entry;
    QLineEdit* result;
};

// Everything of a window that a command could change.
QStringList WindowState(QWidget* window) {
    QStringList state;
    for (auto* edit : window->findChildren<QLineEdit*>()) {
        state << edit->objectName() + '=' + edit->text() + (edit->isEnabled() ? "" : " disabled");
    }
    for (auto* label : window->findChildren<QLabel*>()) {
        state << label->objectName() + ':' + label->text();
    }
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        state << button->objectName() + (button->isChecked() ? " checked" : "");
    }
    return state;
}

QAction* AboutAction(QWidget* window) {
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text().remove('&') == QLatin1String("About")) return action;
    }
    return nullptr;
}

}  // namespace

class DialogsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showMessage_data();
    void showMessage();
    void showMessageBlocksOtherWindows();
    void aboutFromTheMainWindow();
    void failureDialog_data();
    void failureDialog();
    void failureDialogOkLeavesTheWindowUsable();
    void failureDialogShowsAnEntryWithAZeroByteWhole();
    void longFailureFitsTheScreen_data();
    void longFailureFitsTheScreen();
    void fittingDialogsLookAsBefore_data();
    void fittingDialogsLookAsBefore();
    void endingTheProgram_data();
    void endingTheProgram();
};

void DialogsWindowTest::showMessage_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Answer>("answer");

    QTest::newRow("plain, Return")
        << QByteArray("Dude, I think you want pounds.")
        << QStringLiteral("Dude, I think you want pounds.") << PressKey(Qt::Key_Return);
    QTest::newRow("markup shows literally")
        << QByteArray("<b>bold</b> &amp; <i>x</i>") << QStringLiteral("<b>bold</b> &amp; <i>x</i>")
        << Click(QStringLiteral("OK"));
    QTest::newRow("CR, LF and CR LF each end a line")
        << QByteArray("one\rtwo\nthree\r\nfour") << QStringLiteral("one\ntwo\nthree\nfour")
        << PressKey(Qt::Key_Enter);
    QTest::newRow("two CRs leave one empty line")
        << QByteArray("one\r\rthree") << QStringLiteral("one\n\nthree") << PressKey(Qt::Key_Return);
    QTest::newRow("UTF-8") << QByteArray(
                                  "Gr\xC3\xB6\xC3\x9F"
                                  "e 5 \xE2\x82\xAC")
                           << QStringLiteral(u"Größe 5 €") << PressKey(Qt::Key_Return);
}

void DialogsWindowTest::showMessage() {
    QFETCH(QByteArray, utf8);
    QFETCH(QString, shown);
    QFETCH(Answer, answer);

    bool returned = false;
    const SeenBox seen = OpenAndAnswer(
        [&] {
            ShowMessage(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
            returned = true;
        },
        answer, {}, QStringLiteral("showmessage"));

    QVERIFY(seen.seen);
    QVERIFY(returned);
    QCOMPARE(seen.title, QString());
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.text, shown);
    QCOMPARE(seen.textFormat, Qt::PlainText);
    QCOMPARE(seen.labelFormat, Qt::PlainText);
    QCOMPARE(seen.captions, QStringList{QStringLiteral("OK")});
    QCOMPARE(seen.defaultCaption, QStringLiteral("OK"));
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void DialogsWindowTest::showMessageBlocksOtherWindows() {
    SmallWindow window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    TypeThroughWindow(&window, "d");  // the window takes input...
    QCOMPARE(window.entry->text(), QStringLiteral("abcd"));

    QString typedWhileOpen;
    const SeenBox seen =
        OpenAndAnswer([] { ShowMessage("modal"); }, PressKey(Qt::Key_Return),
                      [&](QMessageBox*) {
                          // ...but not while the box is open.
                          TypeThroughWindow(&window, "x");
                          QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                                            window.result->geometry().center());
                          typedWhileOpen = window.entry->text();
                      });
    QVERIFY(seen.seen);
    QCOMPARE(typedWhileOpen, QStringLiteral("abcd"));
    QCOMPARE(window.entry->text(), QStringLiteral("abcd"));
    QCOMPARE(window.focusWidget(), window.entry);
}

void DialogsWindowTest::aboutFromTheMainWindow() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QAction* about = AboutAction(&form);
    QVERIFY2(about != nullptr, "the main window has no File > About");
    const QStringList before = WindowState(&form);

    const SeenBox seen = OpenAndAnswer([&] { about->trigger(); }, PressKey(Qt::Key_Return), {},
                                       QStringLiteral("about"));

    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QString());
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.textFormat, Qt::PlainText);
    QCOMPARE(seen.captions, QStringList{QStringLiteral("OK")});
    QCOMPARE(seen.defaultCaption, QStringLiteral("OK"));
    const QStringList lines = Lines(seen.text);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("Lotsplit 0.1b"));
    QCOMPARE(lines[1],
             QString::fromStdString(layout::AboutText()).split(QStringLiteral("\r\n"))[1]);
    QCOMPARE(lines[2], QStringLiteral("Created July 2012 for the hell of it."));
    // The credit line is long: it must still show as one line.
    QCOMPARE(seen.labelLines, 3);
    QCOMPARE(WindowState(&form), before);

    // Asked again, About shows the same box, and still changes nothing.
    const SeenBox again = OpenAndAnswer([&] { about->trigger(); }, Click(QStringLiteral("OK")));
    QVERIFY(again.seen);
    QCOMPARE(again.text, seen.text);
    QCOMPARE(again.captions, seen.captions);
    QCOMPARE(WindowState(&form), before);
}

void DialogsWindowTest::failureDialog_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<Answer>("answer");

    QTest::newRow("invalid float, Return")
        << QStringLiteral("\"abc\" is an invalid float")
        << QStringLiteral("\"abc\" is an invalid float.") << PressKey(Qt::Key_Return);
    QTest::newRow("ends in full stop, click OK")
        << QStringLiteral("Already said.") << QStringLiteral("Already said.")
        << Click(QStringLiteral("OK"));
    QTest::newRow("empty message") << QString() << QString() << PressKey(Qt::Key_Return);
    QTest::newRow("markup shows literally")
        << QStringLiteral("\"<b>7</b>\" is an invalid float")
        << QStringLiteral("\"<b>7</b>\" is an invalid float.") << PressKey(Qt::Key_Return);
}

void DialogsWindowTest::failureDialog() {
    QFETCH(QString, message);
    QFETCH(QString, firstLine);
    QFETCH(Answer, answer);

    bool handlerWentOn = false;
    bool returned = false;
    const SeenBox seen = OpenAndAnswer(
        [&] {
            RunHandler([&] {
                throw numbers::EConvertError(message.toStdString());
                handlerWentOn = true;
            });
            returned = true;
        },
        answer, {}, QStringLiteral("failure"));

    QVERIFY(seen.seen);
    QVERIFY(returned);
    QVERIFY(!handlerWentOn);
    QCOMPARE(seen.title, QStringLiteral("Lotsplit"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.textFormat, Qt::PlainText);
    QCOMPARE(seen.labelFormat, Qt::PlainText);
    QCOMPARE(Lines(seen.text),
             (QStringList{firstLine, QString(),
                          QStringLiteral("Press OK to ignore and risk data corruption."),
                          QStringLiteral("Press Cancel to kill the program.")}));
    QCOMPARE(seen.captions, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    QCOMPARE(seen.defaultCaption, QStringLiteral("OK"));
    QCOMPARE(seen.escapeCaption, QStringLiteral("Cancel"));
    QCOMPARE(seen.modality, Qt::ApplicationModal);
}

void DialogsWindowTest::failureDialogOkLeavesTheWindowUsable() {
    SmallWindow window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The handler writes a field, then fails: what it wrote stays.
    auto calculate = [&] {
        RunHandler([&] {
            window.result->setText(QStringLiteral("written before the failure"));
            throw numbers::EConvertError('"' + window.entry->text().toStdString() +
                                         "\" is an invalid float");
        });
    };
    const SeenBox first = OpenAndAnswer(calculate, PressKey(Qt::Key_Return));
    QVERIFY(first.seen);
    QCOMPARE(window.result->text(), QStringLiteral("written before the failure"));
    QCOMPARE(window.entry->text(), QStringLiteral("abc"));

    // The user corrects the entry: the window takes input again. (The
    // offscreen platform has no window manager to give it back the focus.)
    QCOMPARE(window.focusWidget(), window.entry);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.windowHandle(), Qt::Key_Backspace);
    TypeThroughWindow(&window, "x");
    QCOMPARE(window.entry->text(), QStringLiteral("abx"));

    // The next failure gets its own dialog: OK cleared the mark.
    const SeenBox second = OpenAndAnswer(calculate, Click(QStringLiteral("OK")));
    QVERIFY(second.seen);
    QCOMPARE(Lines(second.text).first(), QStringLiteral("\"abx\" is an invalid float."));
}

// A zero byte pasted into an entry stays in its text; the failure dialog
// names the whole entry, what follows the zero byte and the closing quote
// included.
void DialogsWindowTest::failureDialogShowsAnEntryWithAZeroByteWhole() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString entry = QStringLiteral("12") + QChar(u'\0') + QStringLiteral("34");
    form.txtAmount->setText(entry);
    QCOMPARE(form.txtAmount->text(), entry);

    const SeenBox seen = OpenAndAnswer([&] { form.btnEnter->click(); }, PressKey(Qt::Key_Return),
                                       {}, QStringLiteral("failure-zero-byte"));

    QVERIFY(seen.seen);
    const QString firstLine = Lines(seen.text).first();
    QCOMPARE(firstLine, '"' + entry + QStringLiteral("\" is an invalid float."));
    QVERIFY(firstLine.endsWith(QStringLiteral("34\" is an invalid float.")));
    QCOMPARE(Lines(seen.text).size(), 4);
}

namespace {

// An entry as long as an edit keeps: the pattern repeated to that length.
QString LongEntry(const QString& pattern) {
    QString entry;
    while (entry.size() < layout::kEditMaxLength) entry += pattern;
    entry.truncate(layout::kEditMaxLength);
    return entry;
}

std::string FailureBodyNaming(const QString& entry) {
    return dialog_texts::FailureText('"' + entry.toStdString() + "\" is an invalid float");
}

// Whether the widget lies wholly inside the box's own area.
bool InsideBox(QMessageBox* box, QWidget* widget) {
    return widget->isVisible() &&
           box->rect().contains(QRect(widget->mapTo(box, QPoint(0, 0)), widget->size()));
}

}  // namespace

// An entry as long as an edit keeps, named in the failure dialog: the box
// stays on the screen with both buttons in it, the body scrolls where it
// is too tall (by the keyboard too), and Return and Escape still answer it,
// from the buttons and from the body.
void DialogsWindowTest::longFailureFitsTheScreen_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("scrolls");   // the body is taller than the screen allows
    QTest::addColumn<bool>("fromBody");  // the key is pressed in the body, reached by Tab
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<FailureChoice>("choice");

    const QString words = LongEntry(QStringLiteral("1.5 kg "));
    const QString word = LongEntry(QStringLiteral("1234567890"));
    QTest::newRow("words that wrap, Return")
        << words << true << false << Qt::Key_Return << FailureChoice::Ignore;
    QTest::newRow("words that wrap, Escape")
        << words << true << false << Qt::Key_Escape << FailureChoice::Kill;
    QTest::newRow("words that wrap, Return in the body")
        << words << true << true << Qt::Key_Return << FailureChoice::Ignore;
    QTest::newRow("words that wrap, Escape in the body")
        << words << true << true << Qt::Key_Escape << FailureChoice::Kill;
    QTest::newRow("one long word, Return")
        << word << false << false << Qt::Key_Return << FailureChoice::Ignore;
    QTest::newRow("one long word, Escape")
        << word << false << false << Qt::Key_Escape << FailureChoice::Kill;
}

void DialogsWindowTest::longFailureFitsTheScreen() {
    QFETCH(QString, entry);
    QFETCH(bool, scrolls);
    QFETCH(bool, fromBody);
    QFETCH(Qt::Key, key);
    QFETCH(FailureChoice, choice);
    const std::string body = FailureBodyNaming(entry);

    FailureChoice chosen = FailureChoice::NotChosen;
    const SeenBox seen =
        OpenAndAnswer([&] { chosen = ShowFailureDialog("Lotsplit", body); }, PressKey(key),
                      [&](QMessageBox* box) {
                          const QRect available = box->screen()->availableGeometry();
                          QVERIFY2(available.contains(box->frameGeometry()),
                                   qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                  .arg(box->frameGeometry().width())
                                                  .arg(box->frameGeometry().height())
                                                  .arg(box->frameGeometry().x())
                                                  .arg(box->frameGeometry().y())));
                          QAbstractButton* ok = ButtonCaptioned(box, QStringLiteral("OK"));
                          QAbstractButton* cancel = ButtonCaptioned(box, QStringLiteral("Cancel"));
                          QVERIFY(ok != nullptr && cancel != nullptr);
                          QVERIFY(InsideBox(box, ok));
                          QVERIFY(InsideBox(box, cancel));
                          QCOMPARE(box->focusWidget(), ok);
                          QVERIFY(qobject_cast<QPushButton*>(ok)->isDefault());

                          auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                          QVERIFY(label != nullptr);
                          auto* area = box->findChild<QScrollArea*>();
                          QCOMPARE(area != nullptr, scrolls);
                          if (area == nullptr) return;
                          // The body scrolls inside the box: the label, whole, in a
                          // scroll area that shows its start, all of it within reach.
                          QCOMPARE(area->widget(), label);
                          QVERIFY(InsideBox(box, area));
                          QCOMPARE(area->verticalScrollBar()->value(), 0);
                          QVERIFY(area->verticalScrollBar()->isVisible());
                          QCOMPARE(area->verticalScrollBar()->maximum(),
                                   label->height() - area->viewport()->height());
                          QVERIFY(label->height() > area->viewport()->height());
                          QCOMPARE(label->width(), area->viewport()->width());
                          QVERIFY(!area->horizontalScrollBar()->isVisible());
                          if (!fromBody) return;
                          for (int tab = 0; tab < 3 && box->focusWidget() != area; ++tab) {
                              QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
                          }
                          QCOMPARE(box->focusWidget(), area);
                          QTest::keyClick(area, Qt::Key_PageDown);
                          QVERIFY(area->verticalScrollBar()->value() > 0);
                      },
                      QStringLiteral("failure-long"));

    QVERIFY(seen.seen);
    QCOMPARE(chosen, choice);
    QCOMPARE(seen.title, QStringLiteral("Lotsplit"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.textFormat, Qt::PlainText);
    QCOMPARE(seen.labelFormat, Qt::PlainText);
    QVERIFY(seen.text == QString::fromStdString(dialog_texts::NormalizeLineBreaks(body)));
    QCOMPARE(seen.captions, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    QCOMPARE(seen.defaultCaption, QStringLiteral("OK"));
    QCOMPARE(seen.escapeCaption, QStringLiteral("Cancel"));
}

namespace {

// What a box that fits looks like: its size, its size hint and where its
// label sits.
struct BoxLook {
    QSize size;
    QSize sizeHint;
    bool labelInTheBox = false;
    bool scrollArea = false;
};

BoxLook LookOf(QMessageBox* box) {
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return {box->size(), box->sizeHint(), label != nullptr && label->parentWidget() == box,
            box->findChild<QAbstractScrollArea*>() != nullptr};
}

// An independent copy of how these boxes were built before long bodies
// scrolled: a plain QMessageBox whose label is as wide as its longest line,
// up to half the screen.
BoxLook PlainBoxLook(const QString& title, QMessageBox::Icon icon, const QString& text,
                     const QStringList& captions) {
    QMessageBox box;
    box.setWindowTitle(title);
    box.setIcon(icon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    label->ensurePolished();
    int longest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        longest = std::max(longest, label->fontMetrics().horizontalAdvance(line));
    }
    const QMargins margins = label->contentsMargins();
    label->setMinimumWidth(
        std::min(longest + margins.left() + margins.right() + 2,
                 QGuiApplication::primaryScreen()->availableGeometry().width() / 2));
    for (const QString& caption : captions) {
        box.addButton(caption, caption == QLatin1String("Cancel") ? QMessageBox::RejectRole
                                                                  : QMessageBox::AcceptRole);
    }
    box.show();
    const BoxLook look = LookOf(&box);
    box.hide();
    return look;
}

}  // namespace

// A body that fits keeps the box it always had: a plain message box, the
// same size as one built without any care for long bodies.
void DialogsWindowTest::fittingDialogsLookAsBefore_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("failure");  // else a message

    QTest::newRow("About") << QString() << QByteArray(layout::AboutText().c_str()) << false;
    QTest::newRow("short message")
        << QString() << QByteArray("Dude, I think you want pounds.") << false;
    QTest::newRow("invalid float")
        << QStringLiteral("Lotsplit")
        << QByteArray(dialog_texts::FailureText("\"abc\" is an invalid float").c_str()) << true;
    QTest::newRow("a hundred characters")
        << QStringLiteral("Lotsplit")
        << QByteArray(FailureBodyNaming(LongEntry(QStringLiteral("1.5 kg ")).left(100)).c_str())
        << true;
}

void DialogsWindowTest::fittingDialogsLookAsBefore() {
    QFETCH(QString, title);
    QFETCH(QByteArray, body);
    QFETCH(bool, failure);
    const std::string text = body.toStdString();

    BoxLook look;
    const SeenBox seen = OpenAndAnswer(
        [&] {
            if (failure) {
                ShowFailureDialog(title.toStdString(), text);
            } else {
                ShowMessage(text);
            }
        },
        PressKey(Qt::Key_Return), [&](QMessageBox* box) { look = LookOf(box); });
    QVERIFY(seen.seen);

    const BoxLook plain =
        PlainBoxLook(title, failure ? QMessageBox::Critical : QMessageBox::Information,
                     QString::fromStdString(dialog_texts::NormalizeLineBreaks(text)),
                     failure ? QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}
                             : QStringList{QStringLiteral("OK")});
    QVERIFY(look.labelInTheBox);
    QVERIFY(!look.scrollArea);
    QVERIFY(plain.labelInTheBox);
    QCOMPARE(look.size, plain.size);
    QCOMPARE(look.sizeHint, plain.sizeHint);
}

void DialogsWindowTest::endingTheProgram_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("diagnostics");
    QTest::addColumn<bool>("nestedNotice");

    QTest::newRow("Escape") << QStringLiteral("escape") << 1 << false;
    QTest::newRow("click Cancel") << QStringLiteral("cancel") << 1 << false;
    QTest::newRow("failure while the dialog is open") << QStringLiteral("nested") << 2 << true;
}

void DialogsWindowTest::endingTheProgram() {
    QFETCH(QString, scenario);
    QFETCH(int, diagnostics);
    QFETCH(bool, nestedNotice);

    // A cross-built test runs under an emulator (qemu-user): its child must
    // be started through the same one, named in LOTSPLIT_TEST_LAUNCHER.
    const QString launcher = qEnvironmentVariable("LOTSPLIT_TEST_LAUNCHER");
    QStringList command = launcher.split(u' ', Qt::SkipEmptyParts);
    command << QCoreApplication::applicationFilePath() << "--child=" + scenario;
    QProcess child;
    child.start(command.takeFirst(), command);
    if (!child.waitForStarted(30000) && !launcher.isEmpty()) {
        // qemu-user cannot always start a process of its own (Qt's process
        // start-up uses clone flags it does not emulate): nothing to test.
        QSKIP(qPrintable("the emulator cannot start the child: " + child.errorString()));
    }
    QVERIFY2(child.waitForFinished(30000), qPrintable(child.errorString()));
    // A Windows program's standard output ends its lines in CR LF.
    const QString out = QString::fromUtf8(child.readAllStandardOutput())
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString err = QString::fromUtf8(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(out + err));

    const QString line = QStringLiteral(
        "Failure left an event handler: numbers::EConvertError: \"abc\" is an invalid float\n"
        "Stack where it was raised:\n  #0 ");
    QVERIFY2(out.startsWith(line), qPrintable(out));
    QCOMPARE(out.count(QStringLiteral("Failure left an event handler: ")), diagnostics);
    QCOMPARE(out.contains(QStringLiteral("failure dialog was open")), nestedNotice);
    // One dialog, then the loop ended and the normal exit sequence ran.
    QCOMPARE(out.count(QStringLiteral("child: dialog Lotsplit")), 1);
    QVERIFY2(out.contains(QStringLiteral("child: Run returned\n")), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("child: timeout")), qPrintable(out));
}

namespace {

void ChildSays(const char* text) {
    std::printf("child: %s\n", text);
    std::fflush(stdout);
}

[[noreturn]] void RaiseBadEntry() { throw numbers::EConvertError("\"abc\" is an invalid float"); }

// The program's ways out of the failure dialog, as a process of its own.
int RunChild(const QString& scenario) {
    QWidget* form = nullptr;
    Application->CreateForm(form);
    QTimer::singleShot(0, form, [] { RunHandler(RaiseBadEntry); });

    auto* poll = new QTimer(form);
    QObject::connect(
        poll, &QTimer::timeout, poll, [scenario, form, seen = QSet<QWidget*>()]() mutable {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || seen.contains(box)) return;
            seen.insert(box);
            std::printf("child: dialog %s\n", qPrintable(box->windowTitle()));
            std::fflush(stdout);
            if (seen.size() > 1) {  // a second dialog must not appear; get out of it
                box->done(0);
                return;
            }
            if (scenario == QLatin1String("nested")) {
                QTimer::singleShot(0, form, [] { RunHandler(RaiseBadEntry); });
                return;
            }
            // A failure waiting in the queue: it must never be handled.
            QMetaObject::invokeMethod(
                qApp, [] { RunHandler(RaiseBadEntry); }, Qt::QueuedConnection);
            if (scenario == QLatin1String("escape")) {
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            } else {
                ButtonCaptioned(box, QStringLiteral("Cancel"))->click();
            }
        });
    poll->start(10);
    QTimer::singleShot(20000, qApp, [] {
        ChildSays("timeout");
        std::_Exit(3);
    });

    Application->Run();
    ChildSays("Run returned");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.Title = "Lotsplit";
    application.Initialize();

    const QString childPrefix = QStringLiteral("--child=");
    if (argc > 1 && QString::fromLocal8Bit(argv[1]).startsWith(childPrefix)) {
        return RunChild(QString::fromLocal8Bit(argv[1]).mid(childPrefix.size()));
    }
    DialogsWindowTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dialogs_window_test.moc"
