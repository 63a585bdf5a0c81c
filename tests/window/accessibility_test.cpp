// What assistive technology learns of the main window through Qt's
// accessibility interfaces: names, roles, label buddies, and names that
// follow the row captions.
#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "window/lotsplit.h"
#include "window_test_main.h"

namespace {

// One expected row of kNamed. The control string does double duty: names() looks the widget up by
// it, and names_data() uses it as the row's tag, so a failure shows which control was wrong.
struct Named {
    const char* control;
    QAccessible::Role role;
    const char* name;         // what a screen reader speaks
    const char* description;  // nullptr: not checked here
};

// Every control a person uses or reads, with its name at start.
// clang-format off
const Named kNamed[] = {
    {"txtAmount",     QAccessible::EditableText, "Amount purchased",   "How much was bought, in the unit chosen under Weights"},
    {"txtPrice",      QAccessible::EditableText, "Price",              "Price of one unit"},
    {"txtTotalGrams", QAccessible::EditableText, "Total weight",       nullptr},
    {"txtBaseWhole",  QAccessible::EditableText, "Base price",         "Price of one unit, as entered"},
    {"txtInvestment", QAccessible::EditableText, "Investment",         nullptr},
    {"txtHalf",       QAccessible::EditableText, "Half weight",        nullptr},
    {"txtQtr",        QAccessible::EditableText, "Quarter weight",     nullptr},
    {"txtEth",        QAccessible::EditableText, "Eighth weight",      nullptr},
    {"txtDime",       QAccessible::EditableText, "Dime weight",        nullptr},
    {"txtNkl",        QAccessible::EditableText, "Nickel weight",      nullptr},
    {"txtBaseHalf",   QAccessible::EditableText, "Half base price",    nullptr},
    {"txtBaseQtr",    QAccessible::EditableText, "Quarter base price", nullptr},
    {"txtBaseEth",    QAccessible::EditableText, "Eighth base price",  nullptr},
    {"txtBaseDime",   QAccessible::EditableText, "Dime base price",    nullptr},
    {"txtBaseNkl",    QAccessible::EditableText, "Nickel base price",  nullptr},
    {"txtProHalf",    QAccessible::EditableText, "Half pro price",     nullptr},
    {"txtProQtr",     QAccessible::EditableText, "Quarter pro price",  nullptr},
    {"txtProEth",     QAccessible::EditableText, "Eighth pro price",   nullptr},
    {"txtProDime",    QAccessible::EditableText, "Dime pro price",     nullptr},
    {"txtProNkl",     QAccessible::EditableText, "Nickel pro price",   nullptr},
    {"btnEnter",      QAccessible::Button,       "Calculate",          nullptr},
    {"btnClear",      QAccessible::Button,       "Clear",              nullptr},
    {"radKilos",      QAccessible::RadioButton,  "Kilos",              nullptr},
    {"radPounds",     QAccessible::RadioButton,  "Pounds",             nullptr},
    {"radOunces",     QAccessible::RadioButton,  "Ounces",             nullptr},
    {"RadioGroup1",   QAccessible::Grouping,     "Weights",            "The unit of the amount purchased"},
    {"GroupBox1",     QAccessible::Grouping,     "Investment",         nullptr},
};
// clang-format on

// Each label and the edit it stands in front of.
const std::pair<const char*, const char*> kBuddies[] = {
    {"Label1", "txtAmount"},    {"Label2", "txtPrice"},      {"Label9", "txtTotalGrams"},
    {"Label7", "txtBaseWhole"}, {"Label8", "txtInvestment"}, {"Half", "txtHalf"},
    {"Label3", "txtQtr"},       {"Label4", "txtEth"},        {"Label5", "txtDime"},
    {"Label6", "txtNkl"},
};

// The controls named after Label5 and Label6, in this order.
const char* const kFollowers[] = {"txtDime", "txtBaseDime", "txtProDime",
                                  "txtNkl",  "txtBaseNkl",  "txtProNkl"};

// Gives a placeholder instead of dereferencing null when Qt has no interface for the object, so a
// QCOMPARE on the result fails with readable text rather than crashing the run. Qt keeps the
// interface in its own cache, so the caller must not delete it.
QString NameOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface == nullptr ? QStringLiteral("<no interface>") : iface->text(QAccessible::Name);
}

// Every interface below root, depth first.
void Collect(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& out) {
    // The root itself is not added, and a parent comes before its children. The pointers stay Qt's
    // property and are good only while the widgets behind them live, so the list must not outlast
    // the window.
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child == nullptr) continue;
        out.push_back(child);
        Collect(child, out);
    }
}

}  // namespace

// Qt Test calls the private slots by name: X_data() supplies the rows for X(), and init() and
// cleanup() surround each row. Every row therefore gets a new window, and a caption changed in one
// cannot reach the next. Because Q_OBJECT stands in a .cpp file, the generated .moc has to be
// included after the class.
class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form_;

    // T defaults to QWidget, which is enough for asking about accessibility; a caller that needs
    // more of the control names its type, as names() does with QLineEdit to reach text().
    template <class T = QWidget>
    T* Control(const char* name) const {
        return FindControl<T>(*form_, name);
    }

    // Returns the raw query result, which can be null, so names() checks it before asking for a
    // role or text.
    QAccessibleInterface* Interface(const char* name) const {
        return QAccessible::queryAccessibleInterface(Control(name));
    }

private slots:
    // Runs after the _data() slot but before each row, so the _data() slots cannot use form_: it
    // is still null when the first of them runs.
    void init() {
        form_ = std::make_unique<TForm1>();
        // Form1 only borrows the window; form_ remains the owner. It is set before show(), so code
        // that runs while the window appears already finds it.
        Form1 = form_.get();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    // Also runs after a failed row. Form1 is cleared before the window is destroyed, so the global
    // never points at a dead or half-destroyed form.
    void cleanup() {
        Form1 = nullptr;
        form_.reset();
    }

    void names_data() {
        // The row carries an index into kNamed rather than the struct, as int is already known to
        // Qt's meta-type system and Named would have to be registered with it.
        QTest::addColumn<int>("row");
        for (int i = 0; i < static_cast<int>(std::size(kNamed)); ++i)
            QTest::newRow(kNamed[i].control) << i;
    }

    void names() {
        QFETCH(int, row);
        const Named& n = kNamed[row];
        QAccessibleInterface* iface = Interface(n.control);
        QVERIFY(iface != nullptr);
        QCOMPARE(iface->role(), n.role);
        QCOMPARE(iface->text(QAccessible::Name), QLatin1String(n.name));
        // A null description leaves the property unchecked; it does not demand that the
        // description be empty.
        if (n.description != nullptr)
            QCOMPARE(iface->text(QAccessible::Description), QLatin1String(n.description));
        // What the field holds stays its value, apart from its name.
        if (n.role == QAccessible::EditableText) {
            // Compared with the edit's live text rather than a literal, so the check holds
            // whatever the field shows at start. An interface that reported the name as the value
            // would fail here.
            QCOMPARE(iface->text(QAccessible::Value), Control<QLineEdit>(n.control)->text());
        }
    }

    // Every control in the window's tree that a person can use or read
    // says something, and no two fields say the same.
    void nothingUnnamed() {
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(form_.get());
        QVERIFY(root != nullptr);
        std::vector<QAccessibleInterface*> all;
        Collect(root, all);
        // Interfaces with other roles, such as the window itself or plain containers, may go
        // unnamed and are skipped below. A control of a new kind is checked only once its role is
        // added here.
        const QSet<QAccessible::Role> used = {QAccessible::EditableText, QAccessible::Button,
                                              QAccessible::RadioButton,  QAccessible::Grouping,
                                              QAccessible::MenuItem,     QAccessible::StaticText,
                                              QAccessible::PopupMenu};
        QSet<QString> fieldNames;
        int fields = 0;
        for (QAccessibleInterface* iface : all) {
            if (!used.contains(iface->role())) continue;
            const QString name = iface->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("unnamed %1 (role %2)")
                                                     .arg(iface->object()->objectName())
                                                     .arg(iface->role())));
            if (iface->role() == QAccessible::EditableText) {
                // Uniqueness is asked of edit fields alone. Other roles may share a name with
                // them: in kNamed the group box GroupBox1 and the edit txtInvestment are both
                // "Investment".
                QVERIFY2(!fieldNames.contains(name), qPrintable("two fields named " + name));
                fieldNames.insert(name);
                ++fields;
            }
        }
        // Keeps the loop from passing on an empty or cut-off tree, where no name would be tested
        // at all. The 20 matches the EditableText rows of kNamed, so a new edit changes both.
        QCOMPARE(fields, 20);  // the two entries and the 18 result fields
    }

    void buddies_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("edit");
        for (const auto& [label, edit] : kBuddies)
            QTest::newRow(label) << QString::fromLatin1(label) << QString::fromLatin1(edit);
    }

    void buddies() {
        QFETCH(QString, label);
        QFETCH(QString, edit);
        // findChild() matches the object name and the type together, so a control of the right
        // name but another class also gives null and ends in the QFAIL below.
        auto* l = form_->findChild<QLabel*>(label);
        auto* e = form_->findChild<QLineEdit*>(edit);
        if (l == nullptr || e == nullptr) QFAIL("no such label or edit");
        QCOMPARE(l->buddy(), e);
        // The label says what it labels; its caption is untouched.
        QAccessibleInterface* labelIface = QAccessible::queryAccessibleInterface(l);
        QAccessibleInterface* editIface = QAccessible::queryAccessibleInterface(e);
        if (labelIface == nullptr || editIface == nullptr) QFAIL("no interface");
        // Each relation is a pair of an interface and its relation flags. Comparing r.first by
        // pointer works because Qt hands out the same cached interface for the same object. any_of
        // allows further relations beside the expected one.
        const auto labelled = labelIface->relations(QAccessible::Labelled);
        QVERIFY(std::any_of(labelled.begin(), labelled.end(),
                            [&](const auto& r) { return r.first == editIface; }));
        QCOMPARE(labelIface->text(QAccessible::Name), l->text());
        // Qt finds the label from the edit when both share a parent.
        if (l->parentWidget() == e->parentWidget()) {
            // The same link read from the other end. For a pair with different parents only the
            // label's side is tested.
            const auto labels = editIface->relations(QAccessible::Label);
            QVERIFY(std::any_of(labels.begin(), labels.end(),
                                [&](const auto& r) { return r.first == labelIface; }));
        }
    }

    void menu() {
        QMenu* file = form_->mnuFile->menu();
        QVERIFY(file != nullptr);
        QCOMPARE(NameOf(file), QStringLiteral("File"));
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form_->MainMenu1);
        // The null test has to come first, since && then skips childCount(). The exact count makes
        // child(0) the File item without a search; a second menu on the bar would need this line
        // changed.
        QVERIFY(bar != nullptr && bar->childCount() == 1);
        QAccessibleInterface* fileItem = bar->child(0);
        QCOMPARE(fileItem->role(), QAccessible::MenuItem);
        QCOMPARE(fileItem->text(QAccessible::Name), QStringLiteral("File"));
        QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(file);
        QVERIFY(popup->childCount() == 1);
        QAccessibleInterface* about = popup->child(0);
        QCOMPARE(about->role(), QAccessible::MenuItem);
        QCOMPARE(about->text(QAccessible::Name), QStringLiteral("About"));
        // The expected text comes from the action's own shortcut because NativeText is spelled
        // differently from platform to platform.
        QCOMPARE(about->text(QAccessible::Accelerator),
                 form_->MenuItem1->shortcut().toString(QKeySequence::NativeText));
    }

    void namesFollowCaptions_data() {
        QTest::addColumn<QStringList>("before");  // captions set first; empty: none
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("names");  // of kFollowers
        // Ordered as kFollowers: three names built on Label5's caption, then three on Label6's.
        // The caption's colon is not part of them: "Ounce:" gives "Ounce weight", "Ounce base
        // price" and "Ounce pro price".
        const QStringList dime = {"Dime weight",   "Dime base price",   "Dime pro price",
                                  "Nickel weight", "Nickel base price", "Nickel pro price"};
        const QStringList ounce = {"Ounce weight",   "Ounce base price",   "Ounce pro price",
                                   "Half Oz weight", "Half Oz base price", "Half Oz pro price"};
        const QStringList pound = {"Ounce:", "Half Oz:"};
        const QStringList ounces = {"Dime:", "Nickel:"};
        QTest::newRow("pound breakdown") << QStringList() << pound << ounce;
        // Going back matters as much as going forth: the names must change from "Ounce weight" to
        // "Dime weight", which fails if renaming works only from the names at start.
        QTest::newRow("ounce breakdown after a pound one") << pound << ounces << dime;
        // Setting the same captions again must leave the names as they are, with no word added
        // twice or lost.
        QTest::newRow("pound breakdown twice") << pound << pound << ounce;
        QTest::newRow("ounce breakdown at start") << QStringList() << ounces << dime;
    }

    void namesFollowCaptions() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, names);
        // An empty list means the captions are still those of the new window. A list that is not
        // empty needs two entries, Label5's and then Label6's, as does captions.
        if (!before.isEmpty()) {
            form_->Label5->SetCaption(before[0]);
            form_->Label6->SetCaption(before[1]);
        }
        form_->Label5->SetCaption(captions[0]);
        form_->Label6->SetCaption(captions[1]);
        // (Whether a reader hears of the change needs an active platform
        // bridge, which the offscreen platform lacks: the end-to-end test
        // reads the new names over the bus.)
        for (int i = 0; i < static_cast<int>(std::size(kFollowers)); ++i)
            QCOMPARE(NameOf(Control(kFollowers[i])), names[i]);
        // The other rows are as they were; the labels speak their captions.
        QCOMPARE(NameOf(Control("txtHalf")), QStringLiteral("Half weight"));
        QCOMPARE(NameOf(Control("txtBaseQtr")), QStringLiteral("Quarter base price"));
        QCOMPARE(NameOf(Control("txtProEth")), QStringLiteral("Eighth pro price"));
        // Unlike the fields named after them, the labels keep the colon: Label5 set to "Ounce:" is
        // spoken as "Ounce:", while txtDime becomes "Ounce weight".
        QCOMPARE(NameOf(form_->Label5), captions[0]);
        QCOMPARE(NameOf(form_->Label6), captions[1]);
    }
};

LOTSPLIT_WINDOW_TEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
