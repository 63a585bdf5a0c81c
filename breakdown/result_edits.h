// The 18 result edits of the window, in one list: breakdown::ResultEdit, its
// count, the control names and the window's member pointers are all made
// from it, so none of them can fall out of step with the others.
#pragma once

// LOTSPLIT_RESULT_EDITS(X) calls X(name) once per result edit, in order;
// name is the control's field name in TForm1.
#define LOTSPLIT_RESULT_EDITS(X) \
    X(txtInvestment)             \
    X(txtTotalGrams)             \
    X(txtHalf)                   \
    X(txtQtr)                    \
    X(txtEth)                    \
    X(txtDime)                   \
    X(txtNkl)                    \
    X(txtBaseWhole)              \
    X(txtBaseHalf)               \
    X(txtBaseQtr)                \
    X(txtBaseEth)                \
    X(txtBaseDime)               \
    X(txtBaseNkl)                \
    X(txtProHalf)                \
    X(txtProQtr)                 \
    X(txtProEth)                 \
    X(txtProDime)                \
    X(txtProNkl)
