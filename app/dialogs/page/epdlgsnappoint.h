#pragma once
// The Auto Snap dialog (1143): the object-snap switches of the snap manager's option word. The
// caller sets the word, runs the dialog and after IDOK takes the rebuilt word: the bits of the
// checked boxes and the bits derived from them (12 for a line intersection, 14 for an arc one,
// 13 for a curve one); every other bit is cleared.
#include <afxwin.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_SNAPPOINT = 1143;
constexpr int IDC_SNAP_AUTO = 5546;
constexpr int IDC_SNAP_INTERSECTION = 5547;
constexpr int IDC_SNAP_CURVE_SELF = 5091;

class epDlgSnapPoint : public epModalDialog
{
public:
    explicit epDlgSnapPoint(CWnd* parent);

    // Stores the word; the boxes show its bits when the dialog opens.
    void SetSnapOption(DWORD word);
    DWORD GetSnapOption() const { return m_dwSnapOption; }
    // The word of the checked boxes with the derived bits.
    static DWORD BuildWord(DWORD checked);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnAutoSnap();
    afx_msg void OnIntersectionSnap();
    DECLARE_MESSAGE_MAP()

private:
    // Reads the boxes into the word.
    void Rebuild();
    // The object boxes follow bit 24, the intersection boxes bit 25.
    void EnableGroups();

    DWORD m_dwSnapOption = 0;
};
