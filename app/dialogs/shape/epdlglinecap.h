#pragma once
// The arrow style dialog: one page per line end of the selected open shapes, each with a grid of
// the 48 cap kinds, a list of the 8 sizes and a preview of a sample line with both caps; a button
// that swaps the ends and a list that keeps the choice as the user's default arrow.
//
// A page writes its items into the caller's pen group as soon as the user picks (state 0), so
// the caller finds the changes in the bag after IDOK. The end page shows the grid mirrored: the
// cap drawn at a line's end is turned half round, so the paired kinds that lie above or below
// the line are stored as their partners (epMirrorCapKind) there; the start page stores its cells
// as they are.
#include <afxwin.h>

#include "base/znocopy.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

class esPropGroup;
class esPropItem;
class epDlgLineCap;

constexpr UINT IDD_EPDLGLINECAP = 454;
constexpr UINT IDD_EPTABLINECAP = 908;
constexpr int IDC_LINECAP_TAB = 5154;
constexpr int IDC_LINECAP_SETAS = 5013;
constexpr int IDC_LINECAP_SWAP = 824;
constexpr int IDC_LINECAP_STYLE = 5466;
constexpr int IDC_LINECAP_SIZE = 5467;
constexpr int IDC_LINECAP_PREVIEW = 5634;
constexpr int IDC_LINECAP_EQUAL = 820;
// Page captions and the size names.
constexpr UINT IDS_LINECAP_START = 2388;
constexpr UINT IDS_LINECAP_END = 2389;
constexpr UINT IDS_LINECAP_SIZES = 2422;

// The partner of a cap kind that lies above or below the line (25-26, 27-28, 32-33, 36-37,
// 38-39); every other kind is its own.
int epMirrorCapKind(int kind);

// The current choice of the two ends: size indexes 0-7 (the size minus 1), kind indexes 0-47
// (cells of the grid); -1 undetermined (no such end, or the shapes differ).
struct epLineCapChoice
{
    int startSize = -1;
    int startKind = -1;
    int endSize = -1;
    int endKind = -1;
};

class epTabLineCap : public xDialog
{
public:
    // The items are the caller's (borrowed); the kind item exists, the size item may not.
    epTabLineCap(epDlgLineCap* owner, BOOL endPage, esPropItem* kind, esPropItem* size);
    ~epTabLineCap() override;
    Z_NO_COPY(epTabLineCap);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    BOOL IsEndPage() const { return m_bEnd; }
    int GetKindIndex() const { return m_nKind; }
    int GetSizeIndex() const { return m_nSize; }
    // The kind a cell stands for on this page, as the shapes store it.
    int StoredKind(int cell) const { return m_bEnd ? epMirrorCapKind(cell) : cell; }
    // This end's indexes from the program-wide choice.
    void TakeChoice();
    // Both items from the indexes (state 0); an undetermined index writes nothing.
    void WriteItems();
    // What a click on a grid cell or a size row does.
    void PickKind(int cell);
    void PickSize(int row);
    // "Equal to another": this end takes the other end's indexes.
    void EqualToOther();
    // -1 when the point (client coordinates) is on no cell or row.
    int HitKind(POINT point) const;
    int HitSize(POINT point) const;
    const RECT& KindRect(int cell) const { return m_kindRects[cell]; }
    const RECT& SizeRect(int row) const { return m_sizeRects[row]; }
    int GetHoverKind() const { return m_nHoverKind; }
    // The two words of the preview line: size << 8 | stored kind; 0 for an end without a cap.
    WORD PreviewWord(BOOL end) const;
    // The whole page's pictures onto dc.
    void PaintParts(CDC* dc);

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()

private:
    void Layout();
    void LoadPictures();
    void PaintGrid(CDC* dc);
    void PaintSizes(CDC* dc);
    void PaintPreview(CDC* dc);
    void AfterChange();

    epDlgLineCap* m_pOwner;
    BOOL m_bEnd;
    esPropItem* m_pKind;
    esPropItem* m_pSize;
    int m_nKind = -1;
    int m_nSize = -1;
    int m_nHoverKind = -1;
    int m_nHoverSize = -1;
    RECT m_kindRects[48] = {};
    RECT m_sizeRects[8] = {};
    RECT m_gridArea = {};
    RECT m_sizeArea = {};
    RECT m_previewArea = {};
    CStringArray m_names;
    HBITMAP m_hCaps = nullptr;  // owned; mirrored on the end page
    HBITMAP m_hSizes = nullptr; // owned
};

class epDlgLineCap : public epModalDialog
{
public:
    // The caller's pen group (borrowed).
    epDlgLineCap(esPropGroup* group, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    epTabLineCap* GetStartPage() const { return m_pStart; }
    epTabLineCap* GetEndPage() const { return m_pEnd; }
    // "Equal to another" only when the other end is determined, "Swap" when both are.
    void UpdateButtons();
    // Exchanges the two ends' indexes; each page writes its items again.
    void Swap();
    // The default arrow word for the choice (byte 0 the end kind as stored, 1 its size, 2 the
    // start kind, 3 its size); an undetermined end keeps the bytes of old.
    static DWORD PackDefaultArrow(const epLineCapChoice& choice, DWORD old);
    // Every page repainted.
    void RepaintPages();

    // The choice of the dialog running now (one for the program).
    static epLineCapChoice s_choice;
    xTab m_tab;

private:
    esPropGroup* m_pGroup;
    epTabLineCap* m_pStart = nullptr; // owned by the tab control
    epTabLineCap* m_pEnd = nullptr;   // owned by the tab control
};
