#pragma once
// The tag text dialog: the text a tag bullet shows (at most 20 characters) and its font. It edits
// copies; after IDOK the caller reads the text, trimmed at both ends, and the font.
#include <afxwin.h>

#include "app/shell/services/epmodaldialog.h"
#include "base/zstring.h"
#include "document/style/esfont.h"
#include "ui/controls/xdialog.h"

class esBulletObj;
class esBultStyle;

constexpr UINT IDD_HEADTEXT = 2186;
constexpr int IDC_HEADTEXT_TEXT = 5000;
constexpr int IDC_HEADTEXT_FONT = 820;
constexpr int kHeadTextMax = 20;

class epDlgHeadText : public epModalDialog
{
public:
    // The text is the bullet's prefix, the font its font.
    epDlgHeadText(const esBulletObj* bullet, CWnd* parent);
    // The text is the style's text; the font is copied (null: the default format).
    epDlgHeadText(const esBultStyle* style, const esFont* font, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    const zwstr& GetText() const { return m_strText; }
    const esFont& GetFont() const { return m_font; }

protected:
    afx_msg void OnOkClicked() { OnOK(); }
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    afx_msg void OnFont();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strEdit;
    zwstr m_strText;
    esFont m_font;
};
