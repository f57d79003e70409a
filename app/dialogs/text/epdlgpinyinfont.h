#pragma once
// The pinyin settings dialog: the face the readings are set in, picked from the installed faces,
// and their colour, kept in the profile (section "Setting": "py_font", "py_color"). With no face
// stored it proposes the program's pinyin face when that face is installed. OK writes the colour,
// and the face when one is chosen; Cancel writes nothing.
#include "app/dialogs/text/epfontboxes.h"
#include "app/shell/services/epmodaldialog.h"
#include "base/zstring.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_PINYIN_FONT = 1983;
constexpr int IDC_PINYIN_FONT = 5013;
constexpr int IDC_PINYIN_COLOR = 820;

class epDlgPinyinFont : public epModalDialog
{
public:
    explicit epDlgPinyinFont(CWnd* owner);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The face of the readings (empty: the style sheet's default face) and their colour.
    zwstr GetFontName() const { return zwstr((LPCWSTR)m_strFont); }
    DWORD GetColor() const { return m_crColor; }
    // Whether a face is known without asking: one stored, or the proposed face installed.
    int HasFont() const { return m_strFont.IsEmpty() ? 0 : 1; }
    int IsFontEmpty() const { return m_strFont.IsEmpty() ? 1 : 0; }

    epFontComboBox m_fonts;
    xColorButton m_color;

    // The face proposed when none is stored: the program's pinyin face, which the program
    // installs itself; a test points it elsewhere to see the road without it.
    static const WCHAR kDefaultFont[];
    static const WCHAR* m_pszDefaultFont;
    // Whether fontconfig knows a family of that name.
    static int IsFontInstalled(const WCHAR* family);

private:
    CString m_strFont;
    DWORD m_crColor;
};
