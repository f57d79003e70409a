#pragma once
// The delete-cells dialog: which neighbour takes over the space of the deleted cells (the top,
// bottom, left or right cell) or whether whole rows or columns go. The caller sets the table's
// mask first: a neighbour is offered only when both of its bits are set. The answer is the
// chosen index plus 1, the mode the table's delete takes.
#include "ui/controls/xdialog.h"

// The dialog's template, its six choices (consecutive ids in the order above) and its buttons.
constexpr UINT IDD_DELCELLS = 378;
constexpr int IDC_DELCELLS_FIRST = 5016;
constexpr int IDC_DELCELLS_LAST = 5021;
constexpr int IDC_DELCELLS_OK = 823;
constexpr int IDC_DELCELLS_CANCEL = 5064;

class epDlgDelCells : public xDialog
{
public:
    static constexpr int kChoices = 6;
    // The first choice that needs no neighbour: whole rows.
    static constexpr int kWholeRows = 4;
    explicit epDlgDelCells(CWnd* parent);

    // The table's answer to the mask query (bits 0x3 top, 0x30 bottom, 0x300 left, 0x3000 right).
    void SetDeleteMask(int mask) { m_nMask = mask; }
    int GetChoice() const { return m_nChoice; }
    // Whether the mask offers the choice.
    static bool IsChoiceOffered(int mask, int choice);
    // The first neighbour the mask offers, else whole rows.
    static int FirstChoice(int mask);

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnOKButton();
    afx_msg void OnCancelButton() { EndDialog(IDCANCEL); }
    DECLARE_MESSAGE_MAP()

private:
    int m_nChoice = kWholeRows;
    int m_nMask = 0;
};
