// The pinyin settings dialog: what it shows from the profile, the face it proposes when none is
// stored, and what OK and Cancel leave in the profile.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>

#include "app/dialogs/text/epdlgpinyinfont.h"
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "platform/gdi/include/wingdi_fontenum.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xprofile.h"
#include "ui/tests/uifixture.h"

namespace
{
const WCHAR kSection[] = u"Setting";

// Some family the machine has, whichever it is.
int CALLBACK TakeFirst(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM out)
{
    *reinterpret_cast<std::u16string*>(out) = lf->lfFaceName;
    return 0;
}
std::u16string AnyFamily()
{
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    std::u16string name;
    HDC dc = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(dc, &lf, &TakeFirst, (LPARAM)&name, 0);
    ::ReleaseDC(nullptr, dc);
    return name;
}

class PinyinDialog : public ::testing::Test
{
protected:
    PinyinDialog() : m_saved(esSetting::m_pFontList)
    {
        for (const WCHAR* name : {u"Alpha Face", u"Beta Face"}) m_list.AddFont(name, u"", DEFAULT_CHARSET, 0, TRUETYPE_FONTTYPE);
        esSetting::m_pFontList = &m_list;
    }
    ~PinyinDialog() override
    {
        esSetting::m_pFontList = m_saved;
        epDlgPinyinFont::m_pszDefaultFont = epDlgPinyinFont::kDefaultFont;
    }
    std::u16string Stored(const WCHAR* key) { return xProfile().GetString(kSection, key, u"<none>"); }
    std::u16string Chosen(epDlgPinyinFont& d)
    {
        const int sel = d.m_fonts.GetCurSel();
        CString name;
        if (sel >= 0) d.m_fonts.GetLBText(sel, name);
        return std::u16string((LPCWSTR)name);
    }

    uitest::UserFolders folders;
    ui::Session session;
    esFontList m_list;
    esFontList* m_saved;
};

// The stored face is selected (found without regard to case) and the stored colour shown; OK
// writes the face and colour chosen, Cancel nothing.
TEST_F(PinyinDialog, ShowsTheStoredSettingsAndOnlyOkWritesThem)
{
    const struct
    {
        int button;
        std::u16string font;
        DWORD colour;
    } cases[] = {{IDCANCEL, u"alpha face", 0x123}, {IDOK, u"Beta Face", 0xFF00FF00}};
    for (const auto& c : cases)
    {
        xProfile().WriteString(kSection, u"py_font", u"alpha face");
        xProfile().WriteInt(kSection, u"py_color", 0x123);
        epDlgPinyinFont dialog(nullptr);
        EXPECT_EQ(dialog.HasFont(), 1);
        EXPECT_EQ(dialog.IsFontEmpty(), 0);
        std::u16string shownFont;
        DWORD shownColour = 0;
        int faces = 0;
        session.OnModal(IDD_PINYIN_FONT, [&](HWND) {
            shownFont = Chosen(dialog);
            shownColour = dialog.m_color.GetColor();
            faces = dialog.m_fonts.GetCount();
            // The user picks the second face from the keyboard and a colour from the button.
            dialog.m_fonts.SetFocus();
            session.Key(VK_DOWN);
            dialog.m_color.ChooseColor(0xFF00FF00);
            session.Click(c.button);
        });
        EXPECT_EQ(dialog.DoModal(), c.button);
        session.ExpectModalsDone();
        EXPECT_EQ(faces, 2);
        EXPECT_EQ(shownFont, u"Alpha Face");
        EXPECT_EQ(shownColour, 0x123u);
        EXPECT_EQ(Stored(u"py_font"), c.font) << c.button;
        EXPECT_EQ(xProfile().GetInt(kSection, u"py_color", 0), c.colour) << c.button;
        if (c.button == IDOK)
        {
            EXPECT_EQ(std::u16string(dialog.GetFontName().GetString()), u"Beta Face");
            EXPECT_EQ(dialog.GetColor(), 0xFF00FF00u);
        }
    }
}

// OK with no face chosen writes the colour only: the stored face stays (here none), so the next
// pinyin command asks again.
TEST_F(PinyinDialog, OkWithoutAFaceWritesOnlyTheColour)
{
    xProfile().WriteInt(kSection, u"py_color", 0x456);
    epDlgPinyinFont::m_pszDefaultFont = u"No Such Pinyin Face";
    epDlgPinyinFont dialog(nullptr);
    EXPECT_EQ(dialog.IsFontEmpty(), 1);
    int selection = 0;
    session.OnModal(IDD_PINYIN_FONT, [&](HWND) {
        selection = dialog.m_fonts.GetCurSel();
        dialog.m_color.ChooseColor(0xFF112233);
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(selection, -1);
    EXPECT_EQ(dialog.GetColor(), 0xFF112233u);
    EXPECT_EQ(xProfile().GetInt(kSection, u"py_color", 0), 0xFF112233u);
    EXPECT_EQ(Stored(u"py_font"), u"<none>");
    EXPECT_EQ(dialog.IsFontEmpty(), 1);
}

// Without a stored face the proposed one is offered only when it is installed.
TEST_F(PinyinDialog, WithoutAStoredFaceTheProposedOneIsOfferedWhenInstalled)
{
    const std::u16string installed = AnyFamily();
    ASSERT_FALSE(installed.empty()) << "fontconfig lists no family";
    EXPECT_EQ(epDlgPinyinFont::IsFontInstalled(installed.c_str()), 1);
    const struct
    {
        std::u16string proposed;
        std::u16string expected;
    } cases[] = {{u"No Such Pinyin Face", u""}, {installed, installed}};
    for (const auto& c : cases)
    {
        epDlgPinyinFont::m_pszDefaultFont = c.proposed.c_str();
        const epDlgPinyinFont dialog(nullptr);
        EXPECT_EQ(std::u16string(dialog.GetFontName().GetString()), c.expected) << testing::PrintToString(c.proposed);
        EXPECT_EQ(dialog.HasFont(), c.expected.empty() ? 0 : 1);
        EXPECT_EQ(dialog.GetColor(), 0xFF01u) << "the automatic colour by default";
    }
}
} // namespace
