#pragma once
// The "Fill Effect" dialog (template 1066): edits one brush description in place through its
// tabbed fill pages, with a transparency edit and a square preview. Solid colours are not chosen
// here; the colour buttons that open it offer them.
//
// Only OK writes: the complete active page writes its choice (EPM_BRUSHPAGEAPPLY), then the
// transparency. A transparency the user did not touch keeps the brush's own alpha (the dialog
// showed it), and without transparency allowed the fill becomes opaque. A brush of a kind no
// page edits opens on the first page; OK then only takes an edited transparency.
//
// The brush is borrowed: it must outlive the dialog.
#include <afxwin.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xtab.h"

class esBrushInfo;
class epTabBrushHach;
class epTabBrushGradual;
class epTabBrushTexture;
class epTabBrushPicture;

constexpr UINT IDD_EPDLGBRUSH = 1066;
constexpr int IDC_EPBRUSH_TAB = 5154;
constexpr int IDC_EPBRUSH_TRANS = 5000;
constexpr int IDC_EPBRUSH_TRANS_GROUP = 5322;
constexpr int IDC_EPBRUSH_PREVIEW = 5634;
// Tab captions.
constexpr UINT IDS_EPBRUSH_HATCH = 2255;

class epDlgBrush : public epModalDialog
{
public:
    epDlgBrush(esBrushInfo* brush, BOOL transparency, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    // Enter in an edit moves on; otherwise the OK steps.
    void OnOK() override;

    // Bits 0-7 the alpha, 0x100 once the transparency was edited.
    DWORD GetAlphaWord() const { return m_dwAlpha; }
    // The active page when it may write (a fill page with a complete choice); else null.
    CWnd* GetCompletePage();
    void UpdateOkButton();
    epTabBrushHach* GetHatchPage() const { return m_pHach; }
    epTabBrushGradual* GetGradientPage() const { return m_pGrad; }
    epTabBrushTexture* GetTexturePage() const { return m_pTexture; }
    epTabBrushPicture* GetPicturePage() const { return m_pPicture; }
    // The preview square in client coordinates.
    RECT GetPreviewRect() const { return m_rcPreview; }
    // The preview of the active page's fill over rect: its ground, the fill at the dialog's
    // alpha, a black frame.
    void PaintPreview(CDC* dc, const RECT& rect);
    void RedrawPreview();

    // Cells of 20 x 20 pixels from rect's corner, white where row and column agree in parity,
    // else 0xE6E6E6, both at the alpha.
    static void FillChecker(CDC* dc, const RECT& rect, int alpha);
    // The shown transparency percentage of an alpha, and the alpha of a typed percentage, both
    // rounded half up.
    static int PercentFromAlpha(int alpha);
    static int AlphaFromPercent(int percent);

    xTab m_tab;
    xNumEdit m_trans;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    esBrushInfo* m_pBrush; // borrowed
    BOOL m_bTransparency;
    DWORD m_dwAlpha = 0;
    BYTE m_byOriginalAlpha = 255;
    epTabBrushHach* m_pHach = nullptr; // owned by the tab control
    epTabBrushGradual* m_pGrad = nullptr; // owned by the tab control
    epTabBrushTexture* m_pTexture = nullptr; // owned by the tab control
    epTabBrushPicture* m_pPicture = nullptr; // owned by the tab control
    RECT m_rcPreview{};
    int m_nOkState = -1;
};
