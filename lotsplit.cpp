/*
 * Wires the main window's two buttons and its menu item to their handlers and holds those
 * handlers. The constructor builds the layout first, then connects each signal through a lambda
 * that passes the control itself as the sender. Clearing writes fixed texts straight into the
 * edits, and the menu command shows the about text.
 */
#include "lotsplit.h"

#include "about_text.h"
#include "app/application.h"
#include "dialogs/showmessage.h"
#include "lotsplit_layout.h"

// Stays null until other code assigns it; the constructor does not.
TForm1* Form1 = nullptr;

// Build must come before the connects, which read the control pointers.
TForm1::TForm1() : TForm(layout::kClientSize) {
    layout::Build(*this);
    // Every command runs through RunHandler: no failure crosses Qt's loop.
    connect(btnEnter, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnEnterClick(btnEnter); }); });
    // With this as context object, Qt drops the connection when the form is destroyed, so the
    // captured pointer is not used afterwards.
    connect(btnClear, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnClearClick(btnClear); }); });
    connect(MenuItem1, &QAction::triggered, this,
            [this] { RunHandler([this] { mnuHelpClick(MenuItem1); }); });
}

// Amount returns to 1, not 0; money results read $0.0, while weights and counts read 0. Only the
// dime and nkl edits are enabled again; the others keep their state.
void TForm1::btnClearClick(QObject* /*Sender*/) {
    radOunces->setChecked(true);
    txtBaseDime->setEnabled(true);
    txtBaseNkl->setEnabled(true);
    txtProDime->setEnabled(true);
    txtProNkl->setEnabled(true);
    txtDime->setEnabled(true);
    txtNkl->setEnabled(true);
    txtAmount->setText(QStringLiteral("1"));
    txtPrice->setText(QStringLiteral("0"));
    txtInvestment->setText(QStringLiteral("0"));
    txtTotalGrams->setText(QStringLiteral("0"));
    txtHalf->setText(QStringLiteral("0"));
    txtQtr->setText(QStringLiteral("0"));
    txtEth->setText(QStringLiteral("0"));
    txtDime->setText(QStringLiteral("0"));
    txtNkl->setText(QStringLiteral("0"));
    txtBaseWhole->setText(QStringLiteral("$0.0"));
    txtBaseHalf->setText(QStringLiteral("$0.0"));
    txtBaseQtr->setText(QStringLiteral("$0.0"));
    txtBaseEth->setText(QStringLiteral("$0.0"));
    txtBaseDime->setText(QStringLiteral("$0.0"));
    txtBaseNkl->setText(QStringLiteral("$0.0"));
    txtProHalf->setText(QStringLiteral("$0.0"));
    txtProQtr->setText(QStringLiteral("$0.0"));
    txtProEth->setText(QStringLiteral("$0.0"));
    txtProDime->setText(QStringLiteral("$0.0"));
    txtProNkl->setText(QStringLiteral("$0.0"));
}

void TForm1::btnEnterClick(QObject* /*Sender*/) {}

void TForm1::mnuHelpClick(QObject* /*Sender*/) { ShowMessage(AboutText()); }
