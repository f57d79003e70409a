#pragma once
// The cutting line's symbol dialog: the letters of the cut, where they stand (end points, the
// middle bend) and the arrow side. The choices are the program's until it ends; the code for
// the new line is 0 again for each dialog and after Cancel.
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_CUTLINE = 1774;
constexpr int IDC_CUTLINE_TEXT = 5000;
constexpr int IDC_CUTLINE_ENDS = 5046;
constexpr int IDC_CUTLINE_MIDDLE = 5047;
// Three radio buttons: no arrow, left, right.
constexpr int IDC_CUTLINE_ARROW = 5016;
constexpr int kCutlineMaxText = 50;
constexpr WORD kCutlineEnds = 4;
constexpr WORD kCutlineMiddle = 8;

class epDlgPqx : public epModalDialog
{
public:
    explicit epDlgPqx(CWnd* parent);

    // Arrow (0-2) OR the place bits; 0 after Cancel.
    static WORD GetCode();
    // The remembered choices, and their start values for tests.
    static const zwstr& GetLabel();
    static void ResetChoices();
    // The code for a label and choices, or 0 with the offending character (or '\0' for no
    // place) in bad when the label cannot be taken.
    static int MakeCode(const zwstr& label, int ends, int middle, int arrow, WORD& code, WCHAR& bad);

    BOOL OnInitDialog() override;
    // A character other than an ASCII digit or letter, or a label without a place, keeps the
    // dialog open with its message.
    void OnOK() override;
};
