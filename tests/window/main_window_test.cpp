// The main window against its layout and its keyboard and command behaviour.
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "layout/about_text.h"
#include "window/lotsplit.h"
#include "window_test_main.h"

namespace {

// The key About is on: the Control key, which Qt calls Meta on macOS (its
// Ctrl is the Command key there).
#ifdef Q_OS_MACOS
constexpr Qt::KeyboardModifier kControlKey = Qt::MetaModifier;
#else
constexpr Qt::KeyboardModifier kControlKey = Qt::ControlModifier;
#endif

// The kind picks the case in layout() that casts the control and checks it. GroupBox and
// RadioGroup share a case there, because a TRadioGroup must pass the cast to TGroupBox as well.
enum class Kind { Button, Edit, Label, GroupBox, RadioGroup, RadioButton };
enum class Focus { Tab, Click, None };  // Tab: a tab stop; Click: by the mouse only

// One row of the table below. layout() checks a control against its row, and Take() and
// StartingState() walk the same rows, so a control added to the table enters the snapshots too.
struct Expected {
    const char* name;
    Kind kind;
    // An object name. "Form1" stands for the form's client area; another name must be that of a
    // TGroupBox, whose client area is then the parent.
    const char* parent;
    // Relative to the parent's client area, as QWidget::geometry() gives it. An edit can lie over
    // a frame without being its child: txtTotalGrams at (68, 43) is on Form1, yet inside the area
    // GroupBox1 covers from (7, 16).
    QRect bounds;
    const char* text;
    Focus focus;
    bool small;  // 12-pixel font
    // The inner size of a frame, compared for the two frame kinds. Other rows leave it at the
    // default, an invalid QSize that no check reads.
    QSize client = {};
};

// The window as it must be, control by control, in the order of creation.
// clang-format off
const Expected kLayout[] = {
    {"GroupBox1", Kind::GroupBox, "Form1", {7, 16, 377, 64}, "Investment", Focus::None, false, {369, 42}},
    {"Label7", Kind::Label, "GroupBox1", {124, 14, 31, 16}, "Base:", Focus::None, true},
    {"Label8", Kind::Label, "GroupBox1", {245, 14, 34, 16}, "Total:", Focus::None, true},
    {"Label9", Kind::Label, "GroupBox1", {5, 14, 51, 16}, "Amount:", Focus::None, true},
    {"RadioGroup1", Kind::RadioGroup, "Form1", {8, 320, 376, 80}, "Weights", Focus::None, false, {368, 58}},
    {"radKilos", Kind::RadioButton, "RadioGroup1", {6, 6, 108, 46}, "Kilos", Focus::Tab, false},
    {"radPounds", Kind::RadioButton, "RadioGroup1", {114, 6, 124, 46}, "Pounds", Focus::Tab, false},
    {"radOunces", Kind::RadioButton, "RadioGroup1", {238, 6, 124, 46}, "Ounces", Focus::Tab, false},
    {"Label1", Kind::Label, "Form1", {16, 285, 124, 17}, "Amount Purchased:", Focus::None, false},
    {"Label2", Kind::Label, "Form1", {216, 285, 70, 17}, "Total Cost:", Focus::None, false},
    {"txtAmount", Kind::Edit, "Form1", {144, 280, 56, 22}, "1", Focus::Tab, false},
    {"txtPrice", Kind::Edit, "Form1", {296, 280, 80, 22}, "0", Focus::Tab, false},
    {"btnEnter", Kind::Button, "Form1", {309, 416, 75, 25}, "Calculate", Focus::Tab, false},
    {"Half", Kind::Label, "Form1", {16, 108, 28, 16}, "Half:", Focus::None, true},
    {"Label3", Kind::Label, "Form1", {16, 140, 49, 16}, "Quarter:", Focus::None, true},
    {"Label4", Kind::Label, "Form1", {16, 168, 42, 16}, "Eighth:", Focus::None, true},
    {"Label5", Kind::Label, "Form1", {16, 204, 35, 16}, "Dime:", Focus::None, true},
    {"Label6", Kind::Label, "Form1", {16, 236, 40, 16}, "Nickel:", Focus::None, true},
    {"txtHalf", Kind::Edit, "Form1", {68, 104, 64, 22}, "0", Focus::Click, false},
    {"txtQtr", Kind::Edit, "Form1", {68, 136, 64, 22}, "0", Focus::Click, false},
    {"txtEth", Kind::Edit, "Form1", {68, 168, 64, 22}, "0", Focus::Click, false},
    {"txtDime", Kind::Edit, "Form1", {68, 200, 64, 22}, "0", Focus::Click, false},
    {"txtNkl", Kind::Edit, "Form1", {68, 232, 64, 22}, "0", Focus::Click, false},
    {"txtTotalGrams", Kind::Edit, "Form1", {68, 43, 64, 22}, "0", Focus::Click, false},
    {"txtBaseHalf", Kind::Edit, "Form1", {170, 104, 80, 22}, "$0.0", Focus::Click, false},
    {"txtBaseQtr", Kind::Edit, "Form1", {170, 136, 80, 22}, "$0.0", Focus::Click, false},
    {"txtBaseEth", Kind::Edit, "Form1", {170, 168, 80, 22}, "$0.0", Focus::Click, false},
    {"txtBaseDime", Kind::Edit, "Form1", {170, 200, 78, 22}, "$0.0", Focus::Click, false},
    {"txtBaseNkl", Kind::Edit, "Form1", {170, 232, 80, 22}, "$0.0", Focus::Click, false},
    {"txtBaseWhole", Kind::Edit, "Form1", {170, 43, 80, 22}, "$0.0", Focus::Click, false},
    {"txtInvestment", Kind::Edit, "Form1", {296, 43, 80, 22}, "$0.0", Focus::Click, false},
    {"txtProHalf", Kind::Edit, "Form1", {296, 105, 80, 22}, "$0.0", Focus::Click, false},
    {"txtProQtr", Kind::Edit, "Form1", {296, 135, 80, 22}, "$0.0", Focus::Click, false},
    {"txtProEth", Kind::Edit, "Form1", {296, 169, 80, 22}, "$0.0", Focus::Click, false},
    {"txtProDime", Kind::Edit, "Form1", {296, 201, 80, 22}, "$0.0", Focus::Click, false},
    {"txtProNkl", Kind::Edit, "Form1", {296, 233, 80, 22}, "$0.0", Focus::Click, false},
    {"btnClear", Kind::Button, "Form1", {224, 416, 75, 25}, "Clear", Focus::Tab, false},
};
// clang-format on

const Expected& ExpectedOf(const QString& name) {
    // The reference returned points into the static table, so it stays valid for the whole run.
    for (const Expected& e : kLayout) {
        if (name == QLatin1String(e.name)) return e;
    }
    // qFatal() ends the program, so no return value is needed for an unknown name.
    qFatal("no such control in the layout: %s", qPrintable(name));
}

// Everything of the window that a command could change.
struct Snapshot {
    std::map<QString, QString> texts;  // edits' texts, labels' captions
    // Keyed by object name for each control found, frames and buttons included, while texts leaves
    // those out and checked holds radio buttons alone.
    std::map<QString, bool> enabled;
    std::map<QString, bool> checked;
    // Stays empty when no widget has the focus.
    QString focus;

    // The defaulted comparison takes in every member, so a member added here must be filled by
    // both Take() and StartingState(), or the two will differ.
    bool operator==(const Snapshot&) const = default;
};

// Reads the form through the names in kLayout. The result can be compared with StartingState(), or
// with an earlier Take() to prove that nothing changed.
Snapshot Take(const TForm1& form) {
    Snapshot s;
    for (const Expected& e : kLayout) {
        const QWidget* w = form.findChild<QWidget*>(QLatin1String(e.name));
        // A control that is missing gets no entries, so comparing with StartingState() fails with
        // a message instead of crashing here.
        if (w == nullptr) continue;
        if (const auto* edit = qobject_cast<const QLineEdit*>(w))
            s.texts[w->objectName()] = edit->text();
        // Only edits and labels give texts; button captions, radio captions and frame titles are
        // checked in layout() instead.
        if (const auto* label = qobject_cast<const QLabel*>(w))
            s.texts[w->objectName()] = label->text();
        if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
            s.checked[w->objectName()] = radio->isChecked();
        }
        s.enabled[w->objectName()] = w->isEnabled();
    }
    // The focus widget belongs to the application, not to this form, so the snapshot means
    // something only while the form's window is active. Show() waits for that.
    if (const QWidget* f = QApplication::focusWidget()) s.focus = f->objectName();
    return s;
}

// Makes the message for a failed comparison. To keep it short it names only disabled controls and
// checked radio buttons, so a name without a mark is enabled or unchecked: "txtAmount=1
// txtDime:disabled radOunces:checked focus=txtAmount".
QString Describe(const Snapshot& s) {
    QStringList parts;
    for (const auto& [name, text] : s.texts) parts << name + '=' + text;
    for (const auto& [name, on] : s.enabled) {
        if (!on) parts << name + ":disabled";
    }
    for (const auto& [name, on] : s.checked) {
        if (on) parts << name + ":checked";
    }
    parts << "focus=" + s.focus;
    return parts.join(' ');
}

// The starting window's state, from the table above.
Snapshot StartingState() {
    Snapshot s;
    for (const Expected& e : kLayout) {
        const QString name = QLatin1String(e.name);
        // The kinds chosen here must match the casts in Take(), since one entry more or less makes
        // the maps unequal.
        if (e.kind == Kind::Edit || e.kind == Kind::Label) s.texts[name] = QLatin1String(e.text);
        // The table has no column for the checked state; Ounces is the one unit checked at the
        // start.
        if (e.kind == Kind::RadioButton) s.checked[name] = name == QLatin1String("radOunces");
        s.enabled[name] = true;
    }
    s.focus = QStringLiteral("txtAmount");
    return s;
}

// The edits that clear() disables for its "kilos" rows. The state expected after Clear has them
// enabled again.
const char* const kSixEdits[] = {"txtBaseDime", "txtBaseNkl", "txtProDime",
                                 "txtProNkl",   "txtDime",    "txtNkl"};

// Closes every modal window that opens while it runs, keeping its text.
class ModalCloser : public QObject {
public:
    // Must be constructed before the action that opens the window. A modal dialog holds its caller
    // in an event loop of its own, and this timer fires inside that loop, which is how the caller
    // gets control back.
    ModalCloser() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // Most ticks find no modal window and do nothing.
            if (modal == nullptr) return;
            // The text is read before the window is closed, while its labels are still there and
            // visible.
            texts_ << TextOf(*modal);
            // done() ends a dialog's exec() directly. close() is a request, which a message box
            // without an escape button ignores, and the test would then hang.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->done(0);
            } else {
                modal->close();
            }
        });
        timer_.start(10);
    }

    // One entry for each tick that found a modal window, so a size of 1 means that one window
    // opened and was gone by the next tick, and an empty list that none was seen.
    const QStringList& Texts() const { return texts_; }

private:
    static QString TextOf(const QWidget& modal) {
        // A message box gives its text itself. Any other window is read through its visible
        // labels, leaving out empty ones such as those that hold a picture.
        if (const auto* box = qobject_cast<const QMessageBox*>(&modal)) return box->text();
        QStringList labels;
        for (const QLabel* label : modal.findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) labels << label->text();
        }
        return labels.join('\n');
    }

    QTimer timer_;
    QStringList texts_;
};

// Asks the style where it draws the round mark and returns the centre in the button's own
// coordinates. The buttons are up to 124 by 46 pixels, and a style may accept clicks on just a
// part of that, so the middle of the widget could miss.
QPoint IndicatorOf(QRadioButton* radio) {
    QStyleOptionButton option;
    // Gives the style the button's size, direction and state, from which it works out the
    // rectangle.
    option.initFrom(radio);
    return radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio).center();
}

// Lightness runs from 0 for black to 255 for white, which is why the histogram below has 256
// counters.
int Lightness(QRgb pixel) { return QColor(pixel).lightness(); }

// The background (median) and the darkest lightness of a control as the
// window paints it.
std::pair<int, int> BackgroundAndDarkest(TForm1& form, QWidget* control) {
    // The whole form is drawn, not the control alone, so a label that does not fill its background
    // is measured on what lies beneath it.
    const QImage image = form.grab().toImage();
    const QRect area(control->mapTo(&form, QPoint(0, 0)), control->size());
    std::array<int, 256> count{};
    int darkest = 255;
    // bottom() and right() of a QRect are the last row and column inside it, so the loops need <=
    // to cover the area exactly.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int l = Lightness(image.pixel(x, y));
            ++count[static_cast<std::size_t>(l)];
            darkest = std::min(darkest, l);
        }
    }
    // The median is found by counting up from black until more than half of the pixels are passed.
    // With 100 pixels, 40 at lightness 0 and 60 at 226, half is 50: the 40 are not enough, 40 + 60
    // is, and the result is 226. Text that covers less than half of the control therefore does not
    // disturb it.
    const int half = area.width() * area.height() / 2;
    int background = 0;
    for (int seen = 0;
         background < 255 && seen + count[static_cast<std::size_t>(background)] <= half;
         ++background) {
        seen += count[static_cast<std::size_t>(background)];
    }
    return {background, darkest};
}

}  // namespace

// Qt Test runs each private slot as a test, once for every row its _data slot adds, with init()
// before and cleanup() after each run. Each row thus starts with a new, shown and active form, and
// no test depends on what another left behind.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form_;

    // Looks the control up in form_ at the time of the call, so it also works after a test has put
    // another form there.
    template <class T = QWidget>
    T* Control(const char* name) const {
        return FindControl<T>(*form_, name);
    }

    // Waits until the window is active, because focus and key handling depend on that. Without the
    // wait, QApplication::focusWidget() could still be null when a test asks for it.
    void Show() {
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    // Sends the key to whatever has the focus now, as a keyboard would, so a row of Press() calls
    // follows the focus as it moves. QVERIFY leaves just this function when it fails; the test is
    // marked as failed all the same.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        // The global points at the form of the current run, and is set before the window is shown.
        Form1 = form_.get();
        Show();
    }

    void cleanup() {
        // Cleared before the form is deleted, so the global does not point at a dead form while
        // the destructor runs.
        Form1 = nullptr;
        form_.reset();
    }

    // One row per control, so a failure is reported under the control's name and does not hide the
    // controls after it.
    void layout_data() {
        QTest::addColumn<QString>("name");
        for (const Expected& e : kLayout) QTest::newRow(e.name) << QString::fromLatin1(e.name);
    }

    // Compares one control with its row: place first, then what belongs to its kind, then text,
    // font and focus.
    void layout() {
        QFETCH(QString, name);
        const Expected& e = ExpectedOf(name);
        QWidget* w = form_->findChild<QWidget*>(name);
        QVERIFY2(w != nullptr, "missing");

        QWidget* client = nullptr;
        // The form's controls sit in its client area, not on the form itself, so their coordinates
        // do not depend on the menu bar's height.
        if (QLatin1String(e.parent) == QLatin1String("Form1")) {
            client = form_->ClientArea();
        } else {
            auto* frame = form_->findChild<TGroupBox*>(QLatin1String(e.parent));
            QVERIFY(frame != nullptr);
            client = frame->ClientArea();
        }
        // The parent comes before the geometry, since the same numbers under another parent would
        // be another place in the window.
        QCOMPARE(w->parentWidget(), client);
        QCOMPARE(w->geometry(), e.bounds);
        QVERIFY(w->isVisible());
        QVERIFY(w->isEnabled());

        // Each case below fills this in from its own type, and one comparison after the switch
        // serves them all.
        QString text;
        switch (e.kind) {
            case Kind::Button: {
                auto* button = qobject_cast<TButton*>(w);
                QVERIFY(button != nullptr);
                // With neither flag set, Return in an entry has no button to press.
                // returnAndEscapeRunNothing() tests the same rule from the keyboard.
                QVERIFY(!button->isDefault());
                QVERIFY(!button->autoDefault());
                text = button->text();
                break;
            }
            case Kind::Edit: {
                auto* edit = qobject_cast<TEdit*>(w);
                QVERIFY(edit != nullptr);
                QVERIFY(!edit->isReadOnly());
                QCOMPARE(edit->maxLength(), 32767);  // what a Qt line edit keeps by default
                text = edit->text();
                break;
            }
            case Kind::Label: {
                auto* label = qobject_cast<TLabel*>(w);
                QVERIFY(label != nullptr);
                // Plain text keeps Qt from guessing whether a caption is rich text, and without a
                // fill of its own the label shows the colour beneath it.
                QCOMPARE(label->textFormat(), Qt::PlainText);
                QVERIFY(!label->autoFillBackground());
                // The caption fits its place whole.
                QVERIFY2(label->sizeHint().width() <= label->width(),
                         qPrintable(QString::number(label->sizeHint().width())));
                text = label->text();
                break;
            }
            case Kind::GroupBox:
            case Kind::RadioGroup: {
                auto* frame = qobject_cast<TGroupBox*>(w);
                QVERIFY(frame != nullptr);
                // Works in both directions: the radio group must be a TRadioGroup, and the plain
                // group box must not be one.
                QCOMPARE(qobject_cast<TRadioGroup*>(w) != nullptr, e.kind == Kind::RadioGroup);
                // Border and title take their part of the outer size: GroupBox1 is 377 by 64
                // outside and 369 by 42 inside.
                QCOMPARE(frame->ClientArea()->size(), e.client);
                text = frame->title();
                break;
            }
            case Kind::RadioButton: {
                auto* radio = qobject_cast<TRadioButton*>(w);
                QVERIFY(radio != nullptr);
                // Qt makes auto-exclusive buttons with the same parent uncheck one another, and
                // the three units share the client area of RadioGroup1.
                QVERIFY(radio->autoExclusive());
                QCOMPARE(radio->isChecked(), name == QLatin1String("radOunces"));
                text = radio->text();
                break;
            }
        }
        QCOMPARE(text, QString::fromLatin1(e.text));

        // A control that is not small must have the form's font in every respect, not just its
        // size; window() then checks what that font is.
        if (e.small) {
            QCOMPARE(w->font().pixelSize(), 12);
        } else {
            QCOMPARE(w->font(), form_->font());
        }

        // Whether Tab stops at a control is the form's answer, not read off the focus policy. For
        // a tab stop the policy is asked for nothing but the click bit.
        QCOMPARE(form_->IsTabStop(w), e.focus == Focus::Tab);
        switch (e.focus) {
            case Focus::Tab:
            case Focus::Click:
                // Masks out the click bits, so a wider policy passes too: StrongFocus is 11 and
                // ClickFocus 2, and 11 & 2 is 2.
                QCOMPARE(w->focusPolicy() & Qt::ClickFocus, Qt::ClickFocus);
                if (e.kind == Kind::Edit && e.focus == Focus::Click) {
                    // A result field must have exactly this policy, with no tab bit beside it.
                    QCOMPARE(w->focusPolicy(), Qt::ClickFocus);
                }
                break;
            case Focus::None:
                QCOMPARE(w->focusPolicy(), Qt::NoFocus);
                break;
        }
    }

    // Every field refers to the control of its name, each to its own.
    void fields() {
        const TForm1& f = *form_;
        // Held as QObject because the menu items are actions, not widgets.
        const std::pair<const char*, const QObject*> fields[] = {
            {"btnEnter", f.btnEnter},
            {"btnClear", f.btnClear},
            {"GroupBox1", f.GroupBox1},
            {"Label7", f.Label7},
            {"Label8", f.Label8},
            {"Label9", f.Label9},
            {"MainMenu1", f.MainMenu1},
            {"MenuItem1", f.MenuItem1},
            {"mnuFile", f.mnuFile},
            {"txtProHalf", f.txtProHalf},
            {"txtProQtr", f.txtProQtr},
            {"txtProEth", f.txtProEth},
            {"txtProDime", f.txtProDime},
            {"txtProNkl", f.txtProNkl},
            {"txtInvestment", f.txtInvestment},
            {"txtBaseHalf", f.txtBaseHalf},
            {"txtBaseQtr", f.txtBaseQtr},
            {"txtBaseEth", f.txtBaseEth},
            {"txtBaseDime", f.txtBaseDime},
            {"txtBaseNkl", f.txtBaseNkl},
            {"txtBaseWhole", f.txtBaseWhole},
            {"txtTotalGrams", f.txtTotalGrams},
            {"txtHalf", f.txtHalf},
            {"txtQtr", f.txtQtr},
            {"txtEth", f.txtEth},
            {"txtDime", f.txtDime},
            {"txtNkl", f.txtNkl},
            {"Half", f.Half},
            {"Label3", f.Label3},
            {"Label4", f.Label4},
            {"Label5", f.Label5},
            {"Label6", f.Label6},
            {"radOunces", f.radOunces},
            {"radPounds", f.radPounds},
            {"radKilos", f.radKilos},
            {"RadioGroup1", f.RadioGroup1},
            {"txtAmount", f.txtAmount},
            {"txtPrice", f.txtPrice},
            {"Label1", f.Label1},
            {"Label2", f.Label2},
        };
        // A set keeps an object once, so if two fields pointed at the same control the size would
        // fall short of the number of fields.
        QSet<const QObject*> distinct;
        for (const auto& [name, object] : fields) {
            QVERIFY2(object != nullptr, name);
            QCOMPARE(object->objectName(), QString::fromLatin1(name));
            distinct.insert(object);
        }
        QCOMPARE(distinct.size(), qsizetype(std::size(fields)));
    }

    void window() {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Lotsplit"));
        // The menu bar sits inside the window, above the client area.
        QWidget* bar = form_->menuWidget();
        QCOMPARE(bar, form_->MainMenu1);
        QVERIFY(bar->isVisible());
        // A native menu bar would leave the window and take no height from it, and the sizes below
        // would no longer add up.
        QVERIFY(!form_->MainMenu1->isNativeMenuBar());
        QCOMPARE(bar->geometry().top(), 0);
        QVERIFY(bar->height() > 0);
        // The bar's height is up to the style, so it is measured and the rest worked out from it:
        // with a bar of 22 pixels the client area starts at 22 and the window is 476 high.
        QCOMPARE(form_->ClientArea()->geometry(), QRect(0, bar->height(), 393, 454));
        QCOMPARE(form_->size(), QSize(393, bar->height() + 454));
        // Fixed size: the window manager gets equal minimum and maximum.
        QCOMPARE(form_->minimumSize(), form_->size());
        QCOMPARE(form_->maximumSize(), form_->size());
        const QSize before = form_->size();
        // Qt keeps a resize within the minimum and maximum size, and as both are the present size,
        // the request must change nothing.
        form_->resize(600, 700);
        QCOMPARE(form_->size(), before);

        QCOMPARE(form_->palette().color(QPalette::Window), QColor(0xe2, 0xe2, 0xe2));
        QCOMPARE(form_->ClientArea()->palette().color(QPalette::Window), QColor(0xe2, 0xe2, 0xe2));
        QCOMPARE(QApplication::focusWidget(), form_->txtAmount);

        // The window's font, which its captions are placed for.
        const QFont font = form_->font();
        QCOMPARE(font.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(font.stretch(), int(QFont::SemiCondensed));
        QCOMPARE(font.pixelSize(), 13);
        QCOMPARE(font.style(), QFont::StyleNormal);
    }

    void menu() {
        // Comparing whole lists of actions also catches an extra menu, item or separator.
        QCOMPARE(form_->MainMenu1->actions(), QList<QAction*>{form_->mnuFile});
        QCOMPARE(form_->mnuFile->text(), QStringLiteral("File"));
        QMenu* file = form_->mnuFile->menu();
        QVERIFY(file != nullptr);
        QCOMPARE(file->actions(), QList<QAction*>{form_->MenuItem1});
        QCOMPARE(form_->MenuItem1->text(), QStringLiteral("About"));
        QCOMPARE(form_->MenuItem1->shortcut(), QKeySequence(kControlKey | Qt::Key_A));
        // Left to its text, Qt would move About out of File into macOS's
        // application menu.
        QCOMPARE(form_->MenuItem1->menuRole(), QAction::NoRole);
    }

    // The application icon in its three sizes; on macOS the Dock takes the
    // bundle's icon instead.
    void applicationIcon() {
#ifdef Q_OS_MACOS
        QVERIFY(QApplication::windowIcon().isNull());
#else
        QCOMPARE(QApplication::windowIcon().availableSizes(),
                 (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(128, 128)}));
        // A window without an icon of its own reports the application's, so the three sizes must
        // be seen through the form as well.
        QCOMPARE(form_->windowIcon().availableSizes().size(), 3);
#endif
    }

    void startingState() {
        const Snapshot now = Take(*form_);
        QVERIFY2(now == StartingState(), qPrintable(Describe(now)));
    }

    // visits lists where the focus is after each key press. The walk starts in txtAmount, which is
    // why that name comes last: the order is a ring, and the final press closes it.
    void tabOrder_data() {
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QStringList>("visits");
        const QStringList all{"txtPrice", "radKilos", "radPounds", "radOunces",
                              "btnEnter", "btnClear", "txtAmount"};
        // The first six names of the forward list in reverse, then txtAmount again.
        const QStringList back{"btnClear", "btnEnter", "radOunces", "radPounds",
                               "radKilos", "txtPrice", "txtAmount"};
        QTest::newRow("Tab") << QStringList{} << "radOunces" << true << all;
        QTest::newRow("Shift+Tab") << QStringList{} << "radOunces" << false << back;
        // Which unit is checked must make no difference: all three radio buttons stay tab stops,
        // not just the checked one.
        QTest::newRow("Tab, Pounds checked") << QStringList{} << "radPounds" << true << all;
        QTest::newRow("Shift+Tab, Kilos checked") << QStringList{} << "radKilos" << false << back;
        // Three of the seven stops are disabled, so four presses go once round.
        QTest::newRow("Tab passes over disabled controls")
            << QStringList{"txtPrice", "radPounds", "btnClear"} << "radOunces" << true
            << QStringList{"radKilos", "radOunces", "btnEnter", "txtAmount"};
        QTest::newRow("Shift+Tab passes over disabled controls")
            << QStringList{"radKilos", "btnEnter"} << "radOunces" << false
            << QStringList{"btnClear", "radOunces", "radPounds", "txtPrice", "txtAmount"};
    }

    void tabOrder() {
        QFETCH(QStringList, disabled);
        QFETCH(QString, checked);
        QFETCH(bool, forward);
        QFETCH(QStringList, visits);
        Control<TRadioButton>(checked.toLatin1().constData())->setChecked(true);
        for (const QString& name : disabled)
            Control(name.toLatin1().constData())->setEnabled(false);
        // Checking and disabling must not have moved the focus, since the expected visits count
        // from here.
        QCOMPARE(QApplication::focusWidget(), form_->txtAmount);
        QStringList visited;
        // Collects all the stops before comparing, so a failure shows where the walk left the
        // expected order.
        for (qsizetype i = 0; i < visits.size(); ++i) {
            // Qt reports Shift+Tab as a key of its own, Backtab, with the Shift modifier still
            // set.
            Press(forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, visits);
    }

    // A result field is never a tab stop, but a click puts the focus there
    // and the user can type; Tab goes on from its place in the order.
    void resultFieldTakesClicksAndTyping_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("afterTab");
        // All three rows go on to btnClear, because the result fields are created after btnEnter
        // and before btnClear and none of them is a tab stop.
        QTest::newRow("txtTotalGrams") << "txtTotalGrams"
                                       << "btnClear";
        QTest::newRow("txtBaseDime") << "txtBaseDime"
                                     << "btnClear";
        QTest::newRow("txtProNkl") << "txtProNkl"
                                   << "btnClear";
    }

    void resultFieldTakesClicksAndTyping() {
        QFETCH(QString, field);
        QFETCH(QString, afterTab);
        auto* edit = Control<TEdit>(field.toLatin1().constData());
        const QString before = edit->text();
        // Clicks four pixels from the right edge, beyond the short text, so the cursor lands at
        // its end and the typing is appended: "$0.0" becomes "$0.012".
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, "12");
        QCOMPARE(edit->text(), before + "12");
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), afterTab);
    }

    // Ctrl+A runs About wherever the focus is, entries included, and does
    // not select the entry's text.
    void ctrlARunsAbout_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("txtAmount") << "txtAmount";
        QTest::newRow("txtPrice") << "txtPrice";
        QTest::newRow("result field") << "txtHalf";
        QTest::newRow("button") << "btnClear";
        QTest::newRow("radio button") << "radKilos";
    }

    // The key goes to the focused control, so an edit has its chance to take it as "select all".
    // About must win there, which the last check confirms from the missing selection.
    void ctrlARunsAbout() {
        QFETCH(QString, focus);
        QWidget* target = Control(focus.toLatin1().constData());
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        QSignalSpy about(form_->MenuItem1, &QAction::triggered);
        {
            // Must exist before the key is pressed: the checks follow Press() without waiting, so
            // About has to open, be read and be closed within that call.
            ModalCloser closer;
            Press(Qt::Key_A, kControlKey);
            QCOMPARE(about.count(), 1);
            QCOMPARE(closer.Texts().size(), 1);
            QString shown = closer.Texts().first();
            QString expected = QString::fromStdString(layout::AboutText());
            // Brings all line ends to "\n", pairs first so that "\r\n" counts as one break. Each
            // line with text is then looked for by itself, so blank lines and spacing in the
            // window do not matter.
            expected.replace("\r\n", "\n").replace('\r', '\n');
            for (const QString& line : expected.split('\n', Qt::SkipEmptyParts)) {
                QVERIFY2(shown.contains(line), qPrintable(shown));
            }
        }
        if (auto* edit = qobject_cast<TEdit*>(target)) QVERIFY(!edit->hasSelectedText());
    }

    void aboutFromTheMenu() {
        QSignalSpy about(form_->MenuItem1, &QAction::triggered);
        ModalCloser closer;
        // Returns after the window has been closed by closer, so the count and the text can be
        // checked at once.
        form_->MenuItem1->trigger();
        QCOMPARE(about.count(), 1);
        QCOMPARE(closer.Texts().size(), 1);
    }

    // No default or cancel button: Return and Escape in an entry run
    // nothing and change nothing.
    void returnAndEscapeRunNothing_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("key");
        // Return and the keypad's Enter are different keys to Qt, so each entry gets a row for
        // both.
        for (const char* entry : {"txtAmount", "txtPrice"}) {
            QTest::addRow("Return in %s", entry) << entry << int(Qt::Key_Return);
            QTest::addRow("keypad Enter in %s", entry) << entry << int(Qt::Key_Enter);
            QTest::addRow("Escape in %s", entry) << entry << int(Qt::Key_Escape);
        }
    }

    void returnAndEscapeRunNothing() {
        QFETCH(QString, entry);
        QFETCH(int, key);
        // Marks that Clear would undo.
        form_->txtInvestment->setText("$5.0");
        form_->radKilos->setChecked(true);
        auto* edit = Control<TEdit>(entry.toLatin1().constData());
        edit->setFocus();
        // Taken after the focus is set, so the comparison at the end also shows whether the key
        // moved the focus.
        const Snapshot before = Take(*form_);
        QSignalSpy calculate(form_->btnEnter, &QPushButton::clicked);
        QSignalSpy clearClicks(form_->btnClear, &QPushButton::clicked);
        QSignalSpy about(form_->MenuItem1, &QAction::triggered);
        ModalCloser closer;
        Press(static_cast<Qt::Key>(key));
        // Leaves time for queued work and for a few of the closer's 10 ms ticks, so a window that
        // opened late would still be noticed.
        QTest::qWait(30);
        QCOMPARE(calculate.count(), 0);
        QCOMPARE(clearClicks.count(), 0);
        QCOMPARE(about.count(), 0);
        QVERIFY(closer.Texts().isEmpty());
        QVERIFY(form_->isVisible());
        const Snapshot after = Take(*form_);
        QVERIFY2(after == before, qPrintable(Describe(after)));
    }

    // Four states, each with one and with two presses, make eight rows. The second press must find
    // the cleared state and leave it as it is.
    void clear_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("presses");
        for (int presses : {1, 2}) {
            const char* times = presses == 1 ? "" : ", twice";
            // "start" has no branch in clear(), so these rows press the button in an untouched
            // window.
            QTest::addRow("starting window%s", times) << "start" << presses;
            QTest::addRow("after typing into every field%s", times) << "typed" << presses;
            QTest::addRow("after a kilo breakdown disabled six edits%s", times)
                << "kilos" << presses;
            QTest::addRow("Pounds chosen, pound captions%s", times) << "pounds" << presses;
        }
    }

    void clear() {
        QFETCH(QString, before);
        QFETCH(int, presses);
        if (before == "typed") {
            // Gives each edit a text of its own, such as "xtxtHalf", so a field that Clear missed
            // is named by its content in the message.
            for (TEdit* edit : form_->findChildren<TEdit*>())
                edit->setText("x" + edit->objectName());
        } else if (before == "kilos") {
            // The state is set by hand, without running Calculate. The price is not a number on
            // purpose: Clear must work whatever the entries hold.
            for (const char* name : kSixEdits) Control(name)->setEnabled(false);
            form_->radKilos->setChecked(true);
            form_->txtAmount->setText("3");
            form_->txtPrice->setText("not a number");
            form_->txtDime->setText("250g");
        } else if (before == "pounds") {
            form_->radPounds->setChecked(true);
            // Captions other than the starting ones, to show that Clear leaves these two labels
            // alone.
            form_->Label5->SetCaption("Ounce:");
            form_->Label6->SetCaption("Half Oz:");
            form_->txtBaseWhole->setText("$12.5");
        }
        // Moves the focus away from txtAmount, where it starts. Otherwise a Clear that put it back
        // there could not be told from one that left it in place.
        form_->txtPrice->setFocus();
        const QString label5 = form_->Label5->text();
        const QString label6 = form_->Label6->text();

        QSignalSpy clicked(form_->btnClear, &QPushButton::clicked);
        // click() runs the button without giving it the focus, which a mouse click might do, so
        // the focus check below is about Clear itself.
        for (int i = 0; i < presses; ++i) form_->btnClear->click();
        QCOMPARE(clicked.count(), presses);

        Snapshot expected = StartingState();
        // Clear differs from the starting window in this text, "0" instead of "$0.0", and in
        // keeping the captions of Label5 and Label6. Other texts, the enabled states and Ounces as
        // the unit must be as at the start.
        expected.texts["txtInvestment"] = "0";
        expected.texts["Label5"] = label5;
        expected.texts["Label6"] = label6;
        expected.focus = "txtPrice";  // Clear does not move the focus
        const Snapshot after = Take(*form_);
        QVERIFY2(after == expected, qPrintable(Describe(after)));
    }

    // A click on one unit unchecks the others and changes nothing else.
    void radioButtonsExcludeEachOther_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("click");
        QTest::newRow("Kilos") << "radOunces"
                               << "radKilos";
        QTest::newRow("Pounds") << "radOunces"
                                << "radPounds";
        QTest::newRow("Ounces again") << "radOunces"
                                      << "radOunces";
        QTest::newRow("Ounces from Kilos") << "radKilos"
                                           << "radOunces";
        QTest::newRow("Pounds from Kilos") << "radKilos"
                                           << "radPounds";
    }

    void radioButtonsExcludeEachOther() {
        QFETCH(QString, before);
        QFETCH(QString, click);
        Control<TRadioButton>(before.toLatin1().constData())->setChecked(true);
        // Taken after the first unit is checked, so texts and enabled states are those just before
        // the click.
        Snapshot expected = Take(*form_);
        auto* radio = Control<TRadioButton>(click.toLatin1().constData());
        QTest::mouseClick(radio, Qt::LeftButton, {}, IndicatorOf(radio));
        // Bound by reference, so this rewrites the map itself: true for the unit clicked, false
        // for the other two.
        for (auto& [name, checked] : expected.checked) checked = name == click;
        Snapshot after = Take(*form_);
        after.focus = expected.focus;  // a click may take the focus along
        QVERIFY2(after == expected, qPrintable(Describe(after)));
    }

    // The keypad's decimal key types "." whatever the layout makes of it.
    void keypadDecimalKey_data() {
        // Key and text are separate columns because a keyboard layout can make them disagree: one
        // row sends the period key with "," as its text.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QString>("typed");
        QTest::newRow("keypad '.'") << "txtAmount" << int(Qt::Key_Period) << "." << true << "1.5";
        QTest::newRow("keypad ',' (German)")
            << "txtAmount" << int(Qt::Key_Comma) << "," << true << "1.5";
        QTest::newRow("keypad ',' in the price")
            << "txtPrice" << int(Qt::Key_Comma) << "," << true << "1.5";
        QTest::newRow("keypad decimal giving ','")
            << "txtPrice" << int(Qt::Key_Period) << "," << true << "1.5";
        // The same "," without the keypad modifier is typed as it is, so the modifier decides, not
        // the character.
        QTest::newRow("main keyboard ',' stays")
            << "txtAmount" << int(Qt::Key_Comma) << "," << false << "1,5";
        QTest::newRow("main keyboard '.'")
            << "txtAmount" << int(Qt::Key_Period) << "." << false << "1.5";
    }

    void keypadDecimalKey() {
        QFETCH(QString, entry);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, keypad);
        QFETCH(QString, typed);
        auto* edit = Control<TEdit>(entry.toLatin1().constData());
        edit->setFocus();
        // Empties the entry, so its whole text afterwards is what the three keys typed.
        edit->clear();
        const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(edit, Qt::Key_1, modifiers);
        // Sent as press and release with the text given. keyClick() would derive the text from the
        // key and could not send a period key that types ",".
        QTest::sendKeyEvent(QTest::Press, edit, static_cast<Qt::Key>(key), text, modifiers);
        QTest::sendKeyEvent(QTest::Release, edit, static_cast<Qt::Key>(key), text, modifiers);
        QTest::keyClick(edit, Qt::Key_5, modifiers);
        QCOMPARE(edit->text(), typed);
    }

    // Without a shortcut bound to it, Ctrl+A in an edit still selects all.
    void ctrlASelectsAllWithoutTheShortcut() {
        // An empty sequence takes the shortcut away, so the key reaches the edit instead of
        // running About.
        form_->MenuItem1->setShortcut(QKeySequence());
        form_->txtPrice->setFocus();
        form_->txtPrice->setText("123");
        // Not kControlKey: on macOS Qt's ControlModifier is the Command key, and that is the one
        // that selects all there.
        Press(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(form_->txtPrice->selectedText(), QStringLiteral("123"));
    }

    // Label5 and Label6 fit their captions when these change.
    void labelFitsNewCaption_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Label5 Ounce:") << "Label5"
                                       << "Ounce:";
        QTest::newRow("Label6 Half Oz:") << "Label6"
                                         << "Half Oz:";
        QTest::newRow("Label5 back to Dime:") << "Label5"
                                              << "Dime:";
        QTest::newRow("Label6 a long caption") << "Label6"
                                               << "A much longer caption:";
    }

    void labelFitsNewCaption() {
        QFETCH(QString, label);
        QFETCH(QString, caption);
        auto* l = Control<TLabel>(label.toLatin1().constData());
        const QRect before = l->geometry();
        // Label5 already shows "Dime:", so without this step that row would set the same caption
        // again and test no change.
        l->SetCaption("Ounce:");  // from another caption first
        l->SetCaption(caption);
        QCOMPARE(l->text(), caption);
        // The label may grow or shrink to the right only; its corner and height stay.
        QCOMPARE(l->pos(), before.topLeft());
        QCOMPARE(l->height(), before.height());
        // The caption must fit with at most four pixels to spare: one that needs 40 pixels may
        // have a label 40 to 44 wide.
        const int needed = l->fontMetrics().horizontalAdvance(caption);
        QVERIFY2(l->width() >= needed && l->width() <= needed + 4,
                 qPrintable(QString("%1 for %2").arg(l->width()).arg(needed)));
    }

    // A frame repainted in part under a changed edit over it shows just what
    // drawing it anew shows: the Investment frame and its edits, pixel for
    // pixel, against a window of the same texts drawn once. The edit changes
    // twice, so that the second repaint follows a partial one; a frame
    // disabled in between is repainted whole first.
    void framesRepaintUnderAChangedEdit_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("disabled");
        QTest::newRow("txtTotalGrams") << "txtTotalGrams"
                                       << "6.6lbs" << false;
        QTest::newRow("txtBaseWhole") << "txtBaseWhole"
                                      << "$1234.5" << false;
        QTest::newRow("txtInvestment") << "txtInvestment"
                                       << "$99999.99" << false;
        QTest::newRow("txtInvestment, frame disabled") << "txtInvestment"
                                                       << "$1" << true;
    }

    void framesRepaintUnderAChangedEdit() {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(bool, disabled);
        TGroupBox* frame = form_->GroupBox1;
        auto* changed = Control<TEdit>(edit.toLatin1().constData());
        // The edit lies over the frame, which Qt repaints beneath it.
        const QRect under(frame->mapFromGlobal(changed->mapToGlobal(QPoint(0, 0))),
                          changed->size());
        // The test rests on this: were the edit not wholly over the frame, its repaint would not
        // exercise the frame.
        QVERIFY(frame->rect().contains(under));
        // This wait and those below let pending painting finish, so that each change is painted by
        // itself and not merged with the one before.
        QTest::qWait(20);
        changed->setText("0.5");
        QTest::qWait(20);
        if (disabled) {
            frame->setEnabled(false);
            QTest::qWait(20);  // the whole frame drawn again
            changed->setText("0.25");
            QTest::qWait(20);
        }

        changed->setText(text);
        QTest::qWait(20);
        const QRect logical(frame->mapTo(form_.get(), QPoint(0, 0)), frame->size());
        const qreal ratio = form_->devicePixelRatioF();
        // From logical to device pixels, in which the images are cut: at a ratio of 2 the 377 by
        // 64 frame is 754 by 128.
        const QRect area(logical.topLeft() * ratio, logical.size() * ratio);
        // Reads what is on the screen, the result of the partial repaints. form_->grab() would
        // draw everything anew and hide anything they had left wrong.
        const QImage shown = form_->windowHandle()
                                 ->screen()
                                 ->grabWindow(form_->winId())
                                 .toImage()
                                 .copy(area)
                                 .convertToFormat(QImage::Format_RGB32);

        TForm1 fresh;
        // Uses FindControl() directly because Control() looks in form_. This form is never shown;
        // grab() draws it in one go.
        FindControl<TEdit>(fresh, edit.toLatin1().constData())->setText(text);
        fresh.GroupBox1->setEnabled(!disabled);
        // Both images are brought to the same format, so that == compares colours and is not upset
        // by how they are stored.
        const QImage drawn =
            fresh.grab().toImage().copy(area).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), area.size());
        QVERIFY(shown == drawn);
    }

    // Under a dark desktop theme the window keeps its light colours and
    // dark text: the text is painted dark on light.
    void legibleUnderADarkTheme_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("disabled");
        for (const char* name : {"Label1", "Label7", "Half", "txtAmount", "txtBaseWhole",
                                 "btnEnter", "radOunces", "GroupBox1"}) {
            QTest::newRow(name) << name << false;
        }
        QTest::newRow("disabled txtDime") << "txtDime" << true;
        QTest::newRow("disabled txtProNkl") << "txtProNkl" << true;
    }

    void legibleUnderADarkTheme() {
        QFETCH(QString, control);
        QFETCH(bool, disabled);
        // Kept so that the guard below can put it back.
        const QPalette desktop = QApplication::palette();
        QPalette dark;
        // The three groups of a palette are independent, so each must be made dark, or a disabled
        // or inactive control would keep its light colours.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            dark.setColor(group, QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
            dark.setColor(group, QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
            dark.setColor(group, QPalette::Button, QColor(0x35, 0x35, 0x35));
            for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                    QPalette::HighlightedText, QPalette::BrightText}) {
                dark.setColor(group, role,
                              QColor(group == QPalette::Disabled ? 0xa0 : 0xf0, 0xf0, 0xf0));
            }
        }
        QApplication::setPalette(dark);
        // Restores the palette however the test ends, also when a failed QVERIFY returns early;
        // the tests after it would otherwise run under the dark one.
        auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
        // The form from init() was built under the desktop's palette, so a new one takes its
        // place, constructed with the dark palette already set.
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        Show();
        QWidget* w = Control(control.toLatin1().constData());
        w->setEnabled(!disabled);
        const auto [background, darkest] = BackgroundAndDarkest(*form_, w);
        // The window's own grey, 0xe2, has lightness 226 and passes; the dark theme's 0x2b has 43
        // and fails.
        QVERIFY2(background > 200, qPrintable(QString("background %1").arg(background)));
        // Text dark on it; dimmed, but still clearly apart, when disabled.
        QVERIFY2(darkest < (disabled ? 130 : 80), qPrintable(QString("darkest %1").arg(darkest)));
        // The File menu opens as a window of its own, and Qt does not by default hand a parent's
        // palette on to windows, so its colours are checked apart from the form's.
        QCOMPARE(form_->mnuFile->menu()->palette().color(QPalette::Window),
                 QColor(0xe2, 0xe2, 0xe2));
        QCOMPARE(form_->mnuFile->menu()->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(form_->MainMenu1->palette().color(QPalette::ButtonText), QColor(Qt::black));
    }
};

LOTSPLIT_WINDOW_TEST_MAIN(MainWindowTest)

#include "main_window_test.moc"
