// The main window unit: TForm1, its controls and its three commands.
#pragma once

#include <string>
#include <vector>

#include "app/forms.h"
#include "app/widgets.h"
#include "breakdown/breakdown.h"
#include "breakdown/unit_constants.h"
#include "numbers/numbers.h"

// The unit constants of the breakdowns, names of this unit too.
using breakdown::constGramsInOunces;
using breakdown::constGramsInPound;
using breakdown::constOuncesInPound;
using breakdown::constPoundsInKilo;

// The main window. Its controls are built from the window's table of
// controls (layout/control_table.cpp); each also carries its field name as
// objectName, so findChild<TEdit*>("txtHalf") finds it by name.
class TForm1 : public TForm {
    Q_OBJECT
public:
    TForm1();

    TButton* btnEnter = nullptr;
    TButton* btnClear = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* MenuItem1 = nullptr;
    TMenuItem* mnuFile = nullptr;
    TEdit* txtProHalf = nullptr;
    TEdit* txtProQtr = nullptr;
    TEdit* txtProEth = nullptr;
    TEdit* txtProDime = nullptr;
    TEdit* txtProNkl = nullptr;
    TEdit* txtInvestment = nullptr;
    TEdit* txtBaseHalf = nullptr;
    TEdit* txtBaseQtr = nullptr;
    TEdit* txtBaseEth = nullptr;
    TEdit* txtBaseDime = nullptr;
    TEdit* txtBaseNkl = nullptr;
    TEdit* txtBaseWhole = nullptr;
    TEdit* txtTotalGrams = nullptr;
    TEdit* txtHalf = nullptr;
    TEdit* txtQtr = nullptr;
    TEdit* txtEth = nullptr;
    TEdit* txtDime = nullptr;
    TEdit* txtNkl = nullptr;
    TLabel* Half = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TRadioButton* radOunces = nullptr;
    TRadioButton* radPounds = nullptr;
    TRadioButton* radKilos = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TEdit* txtAmount = nullptr;
    TEdit* txtPrice = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;

    // The commands; Sender is the control that raised the event.
    void btnClearClick(QObject* Sender);
    void btnEnterClick(QObject* Sender);
    void mnuHelpClick(QObject* Sender);

    // A unit's radio button, as the table's roles pair them.
    struct UnitButton {
        TRadioButton* button;
        breakdown::Unit unit;
    };

private:
    // What a press reads, found once from the table's roles.
    std::vector<UnitButton> unitButtons_;
    TEdit* amountEntry_ = nullptr;
    TEdit* priceEntry_ = nullptr;
};

// The one main window, created at start-up.
extern TForm1* Form1;

// The module-level values of the latest breakdown (zero and empty until the
// first): what one gram, or one pound for kilos, costs; the total outlay;
// the investment text. Calculate writes them; the rest of the program only
// reads them.
extern const numbers::extended& basePrice;
extern const numbers::extended& totalCost;
extern const std::string& strWhole;
