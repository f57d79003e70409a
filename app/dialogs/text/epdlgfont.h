#pragma once
// The modal "Font" dialog (template 821): the font page and the character spacing page over the
// font group of the caller's bag. Every change goes into the group as it is made; OK only checks
// the pages, and the caller reads the result with GetModifiedFont. Cancel leaves the group
// changed, but the caller then ignores it.
//
// Keys: Enter in an edit moves on and Escape does nothing, so nothing typed is lost; Cancel and
// the close box end the dialog with IDCANCEL.
#include <afxwin.h>

#include "app/dialogs/text/epdlgfontbase.h"
#include "ui/controls/xtab.h"

class epTabFont;
class epTabCharOffset;

constexpr UINT IDD_FONT = 821;
constexpr int IDC_FONT_OK = 823;
constexpr int IDC_FONT_CANCEL = 829;
constexpr int IDC_FONT_TAB = 5154;

class epDlgFont : public epDlgFontBase
{
    DECLARE_DYNAMIC(epDlgFont)
public:
    explicit epDlgFont(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Owned by the tab once added; null before OnInitDialog and after the window is gone.
    epTabFont* GetFontPage() const { return m_pFontPage; }
    epTabCharOffset* GetOffsetPage() const { return m_pOffsetPage; }

    xTab m_tab;

protected:
    afx_msg void OnBnClickedOk();
    afx_msg void OnBnClickedCancel();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    epTabFont* m_pFontPage = nullptr;
    epTabCharOffset* m_pOffsetPage = nullptr;
};
