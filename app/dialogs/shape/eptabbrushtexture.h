#pragma once
// The texture page of the fill dialog (template 1068): a texture brush (kind 21) from the
// program's texture list, shown as a scrolling grid of thumbnails five wide and four high, with
// a wrap mode, a scale, colouring, brightness and contrast. The list is filled from the data
// folder's "Maps" the first time a texture page opens in a run; "&Other Pattern" and brushes
// that bring their own texture add to it.
#include <afxwin.h>
#include <gdiplus.h>

#include "app/dialogs/shape/epbrushimagepage.h"
#include "ui/controls/xscrollbar.h"

class esImageList;

constexpr UINT IDD_EPTABBRUSHTEXTURE = 1068;
constexpr int IDC_EPTEX_SCROLL = 5232;
constexpr int IDC_EPTEX_WRAP = 5032;
constexpr int IDC_EPTEX_OTHER = 825;
constexpr int IDC_EPTEX_SCALE = 5000;
constexpr int IDC_EPTEX_SCALE_LABEL = 5238;
constexpr UINT IDN_EPTEX_SCALE = 128;
// The wrap modes' texts, one string each.
constexpr UINT IDS_EPTEX_WRAP_FIRST = 2280;
constexpr UINT IDS_EPBRUSH_TEXTURE = 2257;

class epTabBrushTexture : public epTabBrushImage
{
public:
    epTabBrushTexture(esBrushInfo* brush, CWnd* parent);
    ~epTabBrushTexture() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    int ApplyToBrush() override;
    int DrawPreview(CDC* dc, RECT* rect, int alpha) override;

    static constexpr int kColumns = 5;
    static constexpr int kRows = 4;

    esImageList* GetList() const { return m_pList; }
    int GetSelected() const { return m_nSelected; }
    int GetWrap() const { return m_nWrap; }
    int GetScale() const { return m_nScale; }
    int GetFirstRow() const;
    // The grid's area in page coordinates.
    RECT GetGridArea();
    // Where a click picks the visible cell i (0 to 19), in page coordinates.
    RECT GetCellRect(int i);
    // The file's picture selected (added to the list unless it is in it); FALSE, nothing
    // changed, when it does not load (the loader tells the user).
    BOOL LoadPattern(const WCHAR* path);
    void OnOtherPattern();
    void OnResetImage();

    xScrollBar m_scroll;
    xNumEdit m_scale;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnSelchangeWrap();
    afx_msg LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void EnableControls();
    void ShowValues();
    void SetScrollRange(int pos);
    void DiscardStrip();
    // The visible entries' thumbnails, one slot each of the thumbnail size.
    void BuildStrip(int cellW, int cellH);
    void PaintGrid(CDC* dc);
    void Changed();

    esImageList* m_pList; // the program's; not owned
    int m_nSelected = -1;
    int m_nWrap = -1;
    int m_nScale = 20;
    Gdiplus::Bitmap* m_pStrip = nullptr; // owned
    int m_nStripRow = -1;
    int m_nStripCount = -1;
};
