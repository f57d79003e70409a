// The program's file dialog: the name's extension follows the chosen type, a typed extension
// chooses its type, and an open dialog leaves the name alone.
#include <gtest/gtest.h>

#include "app/shell/epfiledialog.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

#include <string>

namespace
{
const char16_t kFilter[] = u"Document (*.qrd)|*.qrd|Text (*.txt)|*.txt|";

std::u16string NameField(HWND dialog)
{
    WCHAR text[MAX_PATH] = {};
    ::GetDlgItemTextW(dialog, cmb13, text, MAX_PATH);
    return text;
}

void ChooseType(HWND dialog, int index)
{
    HWND types = ::GetDlgItem(dialog, cmb1);
    ::SendMessageW(types, CB_SETCURSEL, (WPARAM)index, 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), (LPARAM)types);
}

class FileDialog : public ::testing::Test
{
protected:
    // Without an application no idle pass frees the framework's temporary window objects that
    // focus changes make.
    ~FileDialog() override { CWnd::DeleteTempMap(); }

    std::u16string Start(const char* name) const { return dir.Path(name); }

    ui::Session session;
    testsupport::TempDir dir;
};
} // namespace

TEST_F(FileDialog, ChangingTheTypeRewritesTheNamesExtensionInASaveDialog)
{
    // What is typed, and the field after switching to the text type, then back.
    const struct
    {
        const char16_t* typed;
        const char16_t* asText;
        const char16_t* back;
    } cases[] = {
        {u"lesson", u"lesson.txt", u"lesson.qrd"},
        {u"lesson.qrd", u"lesson.txt", u"lesson.qrd"},
        {u"v1.2 notes.qrd", u"v1.2 notes.txt", u"v1.2 notes.qrd"},
        {u"", u"", u""}, // no name: nothing to rewrite
    };
    for (const auto& c : cases)
    {
        std::u16string asText, back;
        session.AnswerFileDialog([&](HWND dialog) {
            ::SetDlgItemTextW(dialog, cmb13, c.typed);
            ChooseType(dialog, 1);
            asText = NameField(dialog);
            ChooseType(dialog, 0);
            back = NameField(dialog);
            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        epFileDialog dialog(FALSE, u".qrd", Start("x.qrd").c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(asText, c.asText) << testsupport::U8(c.typed);
        EXPECT_EQ(back, c.back) << testsupport::U8(c.typed);
    }
}

TEST_F(FileDialog, LeavingTheNameFieldAddsTheTypesExtension)
{
    std::u16string after;
    session.AnswerFileDialog([&](HWND dialog) {
        HWND combo = ::GetDlgItem(dialog, cmb13);
        HWND edit = ::FindWindowExW(combo, nullptr, u"Edit", nullptr);
        ASSERT_NE(edit, nullptr);
        ::SetFocus(edit);
        ::SetDlgItemTextW(dialog, cmb13, u"lesson");
        ::SetFocus(::GetDlgItem(dialog, cmb1));
        after = NameField(dialog);
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    epFileDialog dialog(FALSE, u".qrd", Start("x.qrd").c_str(), OFN_HIDEREADONLY, kFilter, nullptr);
    dialog.DoModal();
    EXPECT_EQ(after, u"lesson.qrd");
}

TEST_F(FileDialog, ATypedExtensionChoosesItsType)
{
    // The name typed with the first type selected, and the type the accepted name ends with.
    const struct
    {
        const char16_t* typed;
        DWORD type;
    } cases[] = {
        {u"lesson.TXT", 2},
        {u"lesson.qrd", 1},
        {u"lesson.abc", 1}, // no type has it: the framework decides, the type stays
    };
    for (const auto& c : cases)
    {
        session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, c.typed); });
        epFileDialog dialog(FALSE, u".qrd", Start("x.qrd").c_str(), OFN_HIDEREADONLY, kFilter, nullptr);
        ASSERT_EQ(dialog.DoModal(), IDOK) << testsupport::U8(c.typed);
        EXPECT_EQ(dialog.m_ofn.nFilterIndex, c.type) << testsupport::U8(c.typed);
        EXPECT_EQ(std::u16string(dialog.GetFileName()).substr(0, 7), u"lesson.");
    }
}

TEST_F(FileDialog, AnOpenDialogNeverRewritesTheName)
{
    std::u16string asText;
    session.AnswerFileDialog([&](HWND dialog) {
        ::SetDlgItemTextW(dialog, cmb13, u"lesson.qrd");
        ChooseType(dialog, 1);
        asText = NameField(dialog);
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    epFileDialog dialog(TRUE, u".qrd", Start("x.qrd").c_str(), OFN_HIDEREADONLY, kFilter, nullptr);
    dialog.DoModal();
    EXPECT_EQ(asText, u"lesson.qrd");
}

TEST(FileDialogType, TheTypesExtensionHasThreeOrFourLettersElseTheDefault)
{
    // The filter's patterns, the selected type, the default extension and the answer.
    const struct
    {
        const char16_t* filter;
        DWORD index;
        const char16_t* def;
        const char16_t* expected;
    } cases[] = {
        {u"Pictures|*.jpeg|", 1, u"png", u".jpeg"},
        {u"Pages|*.htmlx|", 1, u"htm", u"htm"},
        {u"Pictures|*.jpg;*.jpeg|", 1, u"jpg", u"jpg"},
        {u"All|*|", 1, u"qrd", u"qrd"},
        {kFilter, 2, u".qrd", u".txt"},
        {kFilter, 0, u".qrd", u".qrd"}, // a custom filter
    };
    for (const auto& c : cases)
    {
        epFileDialog dialog(FALSE, c.def, nullptr, 0, c.filter, nullptr);
        dialog.m_ofn.nFilterIndex = c.index;
        EXPECT_EQ(std::u16string(dialog.FilterExtension()), c.expected) << testsupport::U8(c.filter);
    }
}
