#pragma once
// The formula size page of the text style dialog: the sizes of formula parts in per cent of the
// line's font size at two levels, the shortest arrow and the matrix element spacing, with a
// picture of the part whose value has the focus.
#include <afxwin.h>

#include <memory>

#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esFontSheet;
namespace Gdiplus
{
class Bitmap;
}

constexpr UINT IDD_FORMULA_SIZE = 1834;
constexpr int IDC_FS_PICTURE = 5656;
constexpr int IDC_FS_FACTORY = 1459;
constexpr int IDC_FS_RESET = 1460;
constexpr int IDC_FS_SET_DEFAULT = 5046;
// The fifteen edits: six first and second sizes, the arrow, the matrix spacings.
constexpr int EP_FS_EDITS = 15;

class epTabFormulaSize : public xDialog
{
public:
    explicit epTabFormulaSize(esFontSheet* sheet, CWnd* parent = nullptr);
    ~epTabFormulaSize() override;

    BOOL OnInitDialog() override;
    BOOL CheckDDX() override;
    // Stores the values into the sheet and ORs the change bits into mask; TRUE when "Set as
    // Default" stored them in the default sheet too.
    BOOL Apply(DWORD* mask);

    // The edits in the order they are checked, and the picture number each one shows.
    static int EditControl(int index);
    static int PictureOf(int index);
    // The picture shown (0 none).
    int GetPicture() const { return m_nPicture; }
    BOOL HasPictureImage() const { return m_pPicture != nullptr; }

    xNumEdit m_edits[EP_FS_EDITS];

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg void OnFactory();
    afx_msg void OnResetToDefault();
    DECLARE_MESSAGE_MAP()

private:
    void ShowValues(const esFontSheet* sheet);
    void ShowPicture(int n);
    void DrawPicture(CDC* dc);

    esFontSheet* m_pSheet;
    std::unique_ptr<Gdiplus::Bitmap> m_pPicture;
    int m_nPicture = 0;
    BOOL m_bCanSetDefault = FALSE;
};
