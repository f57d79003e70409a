#pragma once
// The page setup dialog: paper, orientation, margins and gutter of the section that holds the
// current page, with a live miniature of the sheet. It works on a property bag the caller
// filled from the document (GetCurrentPageInfo) and hands back after IDOK with the scope
// chosen in "Apply to"; it never touches the document itself.
//
// A bag carrying the layout mode (item 12815) gets the full form: the page-size tab with
// orientation and gutter, then the page-layout and background tabs, whose mode, spacing and
// paging line the miniature and the content check follow.
#include <afxwin.h>

#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

class esPropManager;
class epTabPageSize;
class epTabPageMode;
class epTabBkPage;

constexpr UINT IDD_PAGEPROP = 916;
constexpr int IDC_PAGEPROP_TAB = 5154;
constexpr int IDC_PAGEPROP_SCOPE = 5015;
constexpr int IDC_PAGEPROP_OK = 5063;
constexpr int IDC_PAGEPROP_CANCEL = 5064;

class epDlgPageProp : public xDialog
{
public:
    // The bag is borrowed and must hold group 12800.
    epDlgPageProp(esPropManager* manager, CWnd* parent);
    ~epDlgPageProp() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The page layout mode 0 to 6, as the page-layout tab holds it; -1 without that tab.
    int GetPageMode() const;
    epTabPageSize* GetSizeTab() const { return m_pSizeTab; }
    epTabPageMode* GetModeTab() const { return m_pModeTab; }
    epTabBkPage* GetBkTab() const { return m_pBkTab; }

    // The content width and height that the margins, gutter and page spacing leave on the
    // paper in the layout mode (tenths of a millimetre).
    static SIZE ContentSize(int mode, int width, int height, int inside, int top, int outside, int bottom,
                            int gutter, int gutterPos, int orientation, int spacing);
    // Messages 2406 and 2407 when the content is narrower or lower than 2 cm; FALSE then.
    BOOL ValidateContentSize();
    void OnOkClicked();

    // The miniature of the sheet into the area (client coordinates of dc's window).
    void DrawPreview(CDC* dc, const RECT& area);

    // After IDOK: 0 this section, 1 every section, 2 the current page only.
    int m_nScope = 0;
    xTab m_tab;
    CComboBox m_scope;

protected:
    afx_msg void OnOk();
    afx_msg void OnCancelClicked();
    DECLARE_MESSAGE_MAP()

private:
    void DrawPreviewPage(CDC* dc, RECT page, int left, int top, int right, int bottom, int gutter, int gap,
                         int gutterSide);
    void DrawTextLines(CDC* dc, RECT rect);
    // The gutter's pattern brush, made compatible with dc on first use; null when it cannot be.
    HBRUSH CheckerBrush(CDC* dc);
    void DrawFold(CDC* dc, POINT from, POINT to);
    // The page-layout tab's values, as the miniature and the content check use them.
    int Spacing() const;
    BOOL LineOn() const;
    DWORD LineColor() const;

    esPropManager* m_pManager;              // borrowed
    epTabPageSize* m_pSizeTab = nullptr;    // owned by the tab control
    epTabPageMode* m_pModeTab = nullptr;    // owned by the tab control
    epTabBkPage* m_pBkTab = nullptr;        // owned by the tab control
    CBitmap* m_pPreviewBack = nullptr;      // owned: the dialog background under the miniature
    SIZE m_previewBackSize{};
    HBRUSH m_hChecker = nullptr;            // owned: the gutter's checker pattern, made on first use
    COLORREF m_checkerColors[2] = {};       // the paper and dark colours it was made with
};
