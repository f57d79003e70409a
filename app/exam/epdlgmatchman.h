#pragma once
// The stick-figure dialog: edits a working copy of one stick figure (body length, joint lines,
// head colour, mirror image) and keeps 30 favourite poses in "MATCH.DAT" of the data folder.
// Clicking a favourite box gives its pose to the working copy; after the save button a click
// stores the working copy's pose in the box instead. The caller copies the working figure back
// after IDOK; favourites are written only on OK after a store.
#include <afxwin.h>

#include "base/zgeometry.h"
#include "base/zstring.h"
#include "document/segments/essegmatchman.h"
#include "document/shapes/esshapeline.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xcolorbutton.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esStyleSheet;

constexpr UINT IDD_MATCHMAN = 2101;
constexpr int IDC_MATCHMAN_LENGTH = 5000;
constexpr int IDC_MATCHMAN_HEAD = 820;
constexpr int IDC_MATCHMAN_FLIP = 821;
constexpr int IDC_MATCHMAN_JOINT = 5013;
constexpr int IDC_MATCHMAN_GRID = 5759;
constexpr int IDC_MATCHMAN_PREVIEW = 5760;
constexpr int IDC_MATCHMAN_SAVE = 5761;

class epDlgMatchMan : public epModalDialog
{
public:
    enum
    {
        kSlots = 30,
        kColumns = 6,
        kRows = 5,
        kFileVersion = 2,
        kOldFileVersion = 1,
        kOldSlots = 16,
        kNotifyLength = 9217,
        kNotifyHead = 9218,
        kNotifyJoint = 9219,
    };
    static constexpr DWORD kFigurePen = 0xFF5F5F5F;
    static constexpr WORD kIdsJoints = 3822, kIdsNoColor = 3823, kIdsSave = 3824, kIdsSaveMode = 3825,
                          kIdsWriteFailed = 7221;

    // The figure is copied (borrowed only here); the sheet is borrowed for drawing.
    epDlgMatchMan(esSegMatchMan* figure, esStyleSheet* sheet, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    // Writes the favourites when one was stored, gives the body length to the working figure.
    void OnOK() override;

    esSegMatchMan* GetFigure() { return &m_figure; }
    esSegMatchMan* GetFavorite(int slot) { return slot >= 0 && slot < kSlots ? &m_favorites[slot] : nullptr; }
    int GetBodyLength() const { return m_nBodyLength; }
    int IsSaveMode() const { return m_bSaveMode; }
    int IsFavoritesChanged() const { return m_bFavoritesChanged; }
    int GetHoverSlot() const { return m_nHover; }
    // The box of a slot, relative to the grid's top-left corner.
    zRect GetSlotRect(int slot) const { return slot >= 0 && slot < kSlots ? m_boxes[slot] : zRect(); }
    // The slot under a client point, -1 for none.
    int HitTestSlot(CPoint client);

    // "MATCH.DAT" of the data folder's "prodata"; empty without a data folder.
    static zwstr FavoritesPath();
    // Poses of a version 1 or 2 file into slots (kSlots of them); the number of records read.
    // A missing, short or damaged file leaves the slots it did not reach as they are.
    static int ReadFavorites(const WCHAR* path, esSegMatchMan* slots);
    // Version 2 with all kSlots poses, replacing the file whole; FALSE when it was not written.
    static BOOL WriteFavorites(const WCHAR* path, esSegMatchMan* slots);

protected:
    afx_msg void OnFavoriteButton();
    afx_msg void OnFlip();
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnOkClicked() { OnOK(); }
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    DECLARE_MESSAGE_MAP()

private:
    void LayoutBoxes();
    void LoadFavorites();
    void ApplyStyle(DWORD style);
    void ShowSaveText();
    void Redraw();
    void DrawAll(CDC* dc);
    void DrawPreview(CDC* dc);
    void DrawGrid(CDC* dc);
    void DrawBox(CDC* dc, int slot, COLORREF back, COLORREF active, COLORREF hilight);
    // 2500 figure units span the rectangle's height, the root at its centre.
    void DrawFigure(CDC* dc, esSegMatchMan* figure, const zRect& rect);

    zwstr m_strSave;
    zwstr m_strSaveMode;
    xNumEdit m_length;
    xColorButton m_head;
    xCboStrBox m_joint;
    int m_bSaveMode = 0;
    int m_bFavoritesChanged = 0;
    zRect m_boxes[kSlots];
    esShapeLine m_line;
    esSegMatchMan m_figure;
    esSegMatchMan m_favorites[kSlots];
    esStyleSheet* m_pSheet; // borrowed
    int m_nHover = -1;
    int m_nPressed = -1;
    int m_nBodyLength = 0;
};
