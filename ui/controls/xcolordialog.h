#pragma once
// The framework's colour dialog: up to three tab pages (scheme colours, standard colours, custom
// colours), a transparency field in percent when asked, and a preview of the new colour above
// the current one over a checkerboard. The result is a colour word of the colour set (a direct
// ARGB colour or a scheme colour code) carrying the chosen transparency as its alpha. The last
// tab closed with OK and the 22 custom colours live for the process; the custom colours are kept
// in the profile.
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xtab.h"

class xDlgAutoColor;
class xDlgStdColor;
class xDlgCusColor;

constexpr UINT IDD_XCOLORDIALOG = 17020;
constexpr int IDC_XCOLOR_TAB = 5154;
constexpr int IDC_XCOLOR_ALPHA = 5000;
constexpr int IDC_XCOLOR_ALPHAGROUP = 5322;
constexpr int IDC_XCOLOR_PREVIEWGROUP = 5323;
constexpr int IDC_XCOLOR_PREVIEW = 17020;
constexpr int kColorDialogCustomCount = 22;

class xColorDialog : public xDialog
{
    DECLARE_DYNAMIC(xColorDialog)
public:
    // Change flags.
    enum : WORD
    {
        ChangedColor = 1,
        ChangedAlpha = 2,
    };

    // schemePage nonzero adds the scheme-colour page.
    xColorDialog(CWnd* parent, DWORD colour, BOOL transparency, int schemePage);
    ~xColorDialog() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // The colour chosen so far; after OK, the result.
    DWORD GetSelColor() const { return m_dwSelColor; }
    WORD GetSelInfo() const { return m_wChange; }
    int GetAlpha() const { return m_nAlpha; }
    // A page reports the user's pick; the other pages follow it.
    void OnColorSel(CWnd* page, DWORD colour);

    xDlgAutoColor* GetAutoPage() const { return m_pAutoPage; }
    xDlgStdColor* GetStdPage() const { return m_pStdPage; }
    xDlgCusColor* GetCusPage() const { return m_pCusPage; }
    xTab& GetTab() { return m_tab; }

    // Custom colours of the process (ARGB as stored), read once from the profile.
    static void LoadColors();
    static void SaveColors();
    static DWORD* CustomColors() { return m_customColors; }
    // Takes stored bytes over the custom colours: at most 88, a shorter value only the first.
    static void TakeStoredColors(const BYTE* data, UINT size);
    // For tests: the process's state back to its start (colours white, not loaded, no tab).
    static void ResetProcessState();
    // 100 - alpha / 2.55, rounded half up, at most 99.
    static int PercentFromAlpha(int alpha);
    // (100 - percent) * 2.55, rounded half up.
    static int AlphaFromPercent(int percent);

    // The tab of the last dialog closed with OK: 0 scheme, 1 standard, 2 custom, -1 none.
    static int m_nActiveTab;

protected:
    int SetReturnColor();
    void DrawColorRect(CDC* dc);
    void FillColorRect(CDC* dc, RECT* rect, DWORD argb);

    afx_msg void OnBnClickedOk();
    afx_msg void OnBnClickedCancel();
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void RedrawPreview();

    int m_bSchemePage;
    WORD m_wChange = 0;
    DWORD m_dwInitColor;
    DWORD m_dwSelColor;
    xNumEdit m_alphaEdit;
    int m_bTransparency;
    int m_nAlpha = 255;
    xDlgStdColor* m_pStdPage = nullptr;   // owned by the tab
    xDlgCusColor* m_pCusPage = nullptr;   // owned by the tab
    xDlgAutoColor* m_pAutoPage = nullptr; // owned by the tab
    xTab m_tab;

    static DWORD m_customColors[kColorDialogCustomCount];
    static int m_bColorsLoaded;
};
