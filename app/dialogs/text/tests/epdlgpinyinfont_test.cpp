// The pinyin settings dialog: what it shows from the profile, the face it proposes when none is
// stored, and what OK and Cancel leave in the profile.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>

#include "app/dialogs/text/epdlgpinyinfont.h"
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
    ~PinyinDialog() override { epDlgPinyinFont::m_pszDefaultFont = epDlgPinyinFont::kDefaultFont; }
    std::u16string Stored(const WCHAR* key) { return xProfile().GetString(kSection, key, u"<none>"); }

    uitest::UserFolders folders;
    ui::Session session;
};

// The stored face and colour show in the fields; OK writes what was typed, Cancel nothing.
TEST_F(PinyinDialog, ShowsTheStoredSettingsAndOnlyOkWritesThem)
{
    xProfile().WriteString(kSection, u"py_font", u"Stored Face");
    xProfile().WriteInt(kSection, u"py_color", 0x123);
    const struct
    {
        int button;
        std::u16string font;
        DWORD colour;
    } cases[] = {{IDCANCEL, u"Stored Face", 0x123}, {IDOK, u"Typed Face", 0xFF00}};
    for (const auto& c : cases)
    {
        epDlgPinyinFont dialog(nullptr);
        EXPECT_EQ(dialog.HasFont(), 1);
        std::u16string shownFont, shownColour;
        session.OnModal(IDD_PINYIN_FONT, [&](HWND) {
            shownFont = session.Edit(IDC_PINYIN_FONT).Text();
            shownColour = session.Edit(IDC_PINYIN_COLOR).Text();
            session.Edit(IDC_PINYIN_FONT).Type(u"Typed Face");
            session.Edit(IDC_PINYIN_COLOR).Type(u"0xff00");
            session.Click(c.button);
        });
        EXPECT_EQ(dialog.DoModal(), c.button);
        session.ExpectModalsDone();
        EXPECT_EQ(shownFont, u"Stored Face");
        EXPECT_EQ(shownColour, u"0x123");
        EXPECT_EQ(Stored(u"py_font"), c.font) << c.button;
        EXPECT_EQ(xProfile().GetInt(kSection, u"py_color", 0), c.colour) << c.button;
        if (c.button == IDOK)
        {
            EXPECT_EQ(std::u16string(dialog.GetFontName().GetString()), u"Typed Face");
            EXPECT_EQ(dialog.GetColor(), 0xFF00u);
        }
    }
}

// A colour that is no number keeps the colour the dialog started with.
TEST_F(PinyinDialog, AnUnreadableColourKeepsTheLastOne)
{
    xProfile().WriteInt(kSection, u"py_color", 0x456);
    epDlgPinyinFont dialog(nullptr);
    session.OnModal(IDD_PINYIN_FONT, [&](HWND) {
        session.Edit(IDC_PINYIN_COLOR).Type(u"red");
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), 0x456u);
    EXPECT_EQ(xProfile().GetInt(kSection, u"py_color", 0), 0x456u);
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
