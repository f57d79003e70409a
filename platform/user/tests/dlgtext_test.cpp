// Dialog texts in the interface language: the rows a module registers, which templates follow
// them (the catalogued ones), and what stays as written.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/uidriver.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PlatformDialogTextRow kRows[] = {
    {u"中间", u"Middle", u"가운데"},
    {u"仅中文", nullptr, nullptr},
    // A text an earlier row holds keeps that row.
    {u"另一个", u"Middle", u"다른"},
};

#include "platform/user/tests/dlgtext_test.dlg.h"

INT_PTR CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

std::u16string TextOf(HWND hwnd)
{
    WCHAR text[128] = {};
    GetWindowTextW(hwnd, text, 128);
    return text;
}

class ScopedThreadLanguage
{
public:
    explicit ScopedThreadLanguage(LANGID language) : m_old(GetThreadUILanguage()) { SetThreadUILanguage(language); }
    ~ScopedThreadLanguage() { SetThreadUILanguage(m_old); }
    ScopedThreadLanguage(const ScopedThreadLanguage&) = delete;
    ScopedThreadLanguage& operator=(const ScopedThreadLanguage&) = delete;

private:
    LANGID m_old;
};
} // namespace

// A text of any language of a row gives the row's text in the asked language; a row without
// that language, or a text no row holds, gives the text back.
TEST(DialogTexts, ATextOfAnyLanguageOfARowGivesTheRowsTextInTheAskedLanguage)
{
    ASSERT_TRUE(PlatformRegisterDialogTexts(kRows, 3));
    const struct
    {
        const char16_t* text;
        LANGID language;
        const char16_t* expected;
    } cases[] = {
        {u"Middle", LANGID_CHINESE_SIMPLIFIED, u"中间"},
        {u"Middle", MAKELANGID(0x04, 0x03), u"中间"}, // any Chinese
        {u"Middle", LANGID_KOREAN, u"가운데"},
        {u"中间", LANGID_ENGLISH_US, u"Middle"},
        {u"가운데", LANGID_ENGLISH_US, u"Middle"},
        {u"가운데", MAKELANGID(0x07, 0x01), u"Middle"}, // any other language reads English
        {u"仅中文", LANGID_ENGLISH_US, u"仅中文"},
        {u"另一个", LANGID_KOREAN, u"다른"},
        {u"middle", LANGID_CHINESE_SIMPLIFIED, u"middle"}, // the whole text, case included
        {u"Middle ", LANGID_CHINESE_SIMPLIFIED, u"Middle "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(PlatformDialogTextIn(c.text, c.language)), c.expected);
    LPCWSTR unknown = u"nothing like it";
    EXPECT_EQ(PlatformDialogTextIn(unknown, LANGID_CHINESE_SIMPLIFIED), unknown);
    EXPECT_EQ(PlatformDialogTextIn(nullptr, LANGID_CHINESE_SIMPLIFIED), nullptr);
    EXPECT_FALSE(PlatformRegisterDialogTexts(nullptr, 1));
    EXPECT_FALSE(PlatformRegisterDialogTexts(kRows, -1));
}

// A catalogued template shows its caption and controls in the thread's language; the same
// texts in a template the catalogue does not list stay as written.
TEST(DialogTexts, OnlyCataloguedTemplatesFollowTheThreadsLanguage)
{
    ui::Session session;
    ASSERT_TRUE(PlatformRegisterDialogTexts(kRows, 3));
    EXPECT_TRUE(PlatformIsCataloguedDialog(&kCatalogued));
    EXPECT_FALSE(PlatformIsCataloguedDialog(&kUncatalogued));
    const PlatformCataloguedDialog* entries = nullptr;
    const int count = PlatformCataloguedDialogs(&entries);
    int found = 0;
    for (int i = 0; i < count; ++i)
        found += entries[i].tmpl == &kCatalogued && std::string(entries[i].name) == "kCatalogued";
    EXPECT_EQ(found, 1);

    ScopedThreadLanguage chinese(LANGID_CHINESE_SIMPLIFIED);
    HWND shown = CreateDialogIndirectParamW(nullptr, &kCatalogued, nullptr, &Quiet, 0);
    HWND kept = CreateDialogIndirectParamW(nullptr, &kUncatalogued, nullptr, &Quiet, 0);
    ASSERT_TRUE(shown && kept);
    EXPECT_EQ(TextOf(shown), u"中间");
    EXPECT_EQ(TextOf(GetDlgItem(shown, 200)), u"中间");
    EXPECT_EQ(TextOf(GetDlgItem(shown, 201)), u"Not in any row");
    EXPECT_EQ(TextOf(kept), u"가운데");
    EXPECT_EQ(TextOf(GetDlgItem(kept, 200)), u"Middle");
    DestroyWindow(shown);
    DestroyWindow(kept);
}

// A message box keeps its caller's caption and text and shows its buttons in the thread's
// language.
TEST(DialogTexts, AMessageBoxKeepsItsCallersTextsAndSpeaksTheLanguageOnItsButtons)
{
    ui::Session session;
    ASSERT_TRUE(PlatformRegisterDialogTexts(kRows, 3));
    ScopedThreadLanguage korean(LANGID_KOREAN);
    std::u16string caption, text, yes, no;
    session.OnModal([](HWND) { return true; },
                    [&](HWND box)
                    {
                        caption = TextOf(box);
                        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                        {
                            const int id = GetDlgCtrlID(c);
                            if (id == IDYES) yes = TextOf(c);
                            else if (id == IDNO) no = TextOf(c);
                            else text = TextOf(c);
                        }
                        SendMessageW(box, WM_COMMAND, IDNO, 0);
                    });
    EXPECT_EQ(IDNO, MessageBoxW(nullptr, u"Middle", u"Middle", MB_YESNO));
    session.ExpectModalsDone();
    EXPECT_EQ(caption, u"Middle");
    EXPECT_EQ(text, u"Middle");
    EXPECT_EQ(yes, u"예(&Y)");
    EXPECT_EQ(no, u"아니요(&N)");
}
