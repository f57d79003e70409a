// The new style and reset dialogs of the paragraph style managers, driven through their
// windows: the type list and genre of each page, the level list, and the reset choice.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <ostream>
#include <string>

#include "app/dialogs/text/epdlgnewstyle.h"
#include "app/dialogs/text/tests/parafixture.h"

namespace
{
class NewStyleDialog : public paratest::DialogTest
{
protected:
    NewStyleDialog()
        : DialogTest({{2480, u"Body text"},
                      {2481, u"Heading 1"},
                      {2484, u"Title"},
                      {7201, u"Level %d"},
                      {7211, u"Question head"},
                      {2488, u"Question text"},
                      {7210, u"Choices"},
                      {7213, u"Quotation"},
                      {7212, u"Caption"}})
    {
    }
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    int Count(int id) { return (int)SendMessageW(Control(id), CB_GETCOUNT, 0, 0); }
    int Selection(int id) { return (int)SendMessageW(Control(id), CB_GETCURSEL, 0, 0); }
    void Choose(int id, int index) { paratest::ChooseEntry(session, Control(id), index); }
};

// Each page's entries, the entry it starts on, its genre, the notes, and what a choice of
// entry 2 and level 3 gives.
TEST_F(NewStyleDialog, EachPageOffersItsKinds)
{
    const struct
    {
        int belong;
        int entries;
        int selected;
        bool enabled;
        bool notes;
        WORD genre;       // on opening
        WORD afterChoice; // after entry 2 is chosen (where there is one)
    } cases[] = {
        {0, 1, 0, false, false, 0, 0},   {1, 7, 1, true, false, 2, 3},  {2, 6, 0, true, true, 15, 12},
        {3, 6, 0, true, true, 15, 12},   {4, 6, 0, true, true, 15, 12}, {5, 1, 0, false, false, 13, 13},
        {6, 1, 0, false, false, 14, 14},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.belong);
        epDlgNewStyle dialog(c.belong, nullptr);
        WORD opened = 0xFFFF;
        std::u16string level;
        session.OnModal(IDD_NEWSTYLE,
                        [&](HWND)
                        {
                            EXPECT_EQ(Count(IDC_NEWSTYLE_TYPE), c.entries);
                            EXPECT_EQ(Selection(IDC_NEWSTYLE_TYPE), c.selected);
                            EXPECT_EQ(IsWindowEnabled(Control(IDC_NEWSTYLE_TYPE)) != FALSE, c.enabled);
                            EXPECT_EQ(IsWindowVisible(Control(IDC_NEWSTYLE_NOTE)) != FALSE, c.notes);
                            EXPECT_EQ(IsWindowVisible(Control(IDC_NEWSTYLE_NOTE2)) != FALSE, c.notes);
                            EXPECT_EQ(Count(IDC_NEWSTYLE_LEVEL), 8);
                            EXPECT_EQ(Selection(IDC_NEWSTYLE_LEVEL), 0);
                            opened = dialog.GetGenre();
                            if (c.entries > 2) Choose(IDC_NEWSTYLE_TYPE, 2);
                            Choose(IDC_NEWSTYLE_LEVEL, 3);
                            level = paratest::Text(Control(IDC_NEWSTYLE_LEVEL_LABEL));
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(opened, c.genre);
        EXPECT_EQ(dialog.GetGenre(), c.afterChoice);
        EXPECT_EQ(dialog.GetLevel(), 3);
        EXPECT_EQ(level, u"Level");
    }
}

// A level text with other conversions than its number's is shown as it stands, never used as a
// format (its "%s" would read an argument that is not there); a text without "%d" is followed by
// the number.
struct LevelTextCase
{
    const char* name;
    const char16_t* text;
    int belong;
    int entry;
    const char16_t* shown;
};
// Named in the test list by its name rather than its bytes.
void PrintTo(const LevelTextCase& c, std::ostream* out)
{
    *out << c.name;
}
class LevelTextDialog : public paratest::DialogTest, public ::testing::WithParamInterface<LevelTextCase>
{
protected:
    LevelTextDialog() : DialogTest({{7201, GetParam().text}, {7211, u"Question head"}}) {}
    std::u16string Entry(int index)
    {
        HWND combo = session.Find(session.Scope(), IDC_NEWSTYLE_LEVEL);
        WCHAR text[128] = {};
        SendMessageW(combo, CB_GETLBTEXT, (WPARAM)index, (LPARAM)text);
        return text;
    }
};

TEST_P(LevelTextDialog, TheLevelTextIsNeverAFormatAndTheNumberFollowsATextWithoutItsPlace)
{
    const LevelTextCase& c = GetParam();
    epDlgNewStyle dialog(c.belong, nullptr);
    std::u16string shown;
    session.OnModal(IDD_NEWSTYLE,
                    [&](HWND)
                    {
                        shown = Entry(c.entry);
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, LevelTextDialog,
                         ::testing::Values(LevelTextCase{"WithConversions", u"%s level %d %n", 2, 3,
                                                         u"%s level 3 %n"},
                                           LevelTextCase{"WithoutNumber", u"Level", 1, 0, u"Level 0"}),
                         [](const ::testing::TestParamInfo<LevelTextCase>& info)
                         { return std::string(info.param.name); });

// The reset dialog opens on the first choice and answers the one chosen; Cancel answers IDCANCEL.
TEST_F(NewStyleDialog, TheResetDialogOpensOnTheOriginalStyles)
{
    const int radios[] = {IDC_STYLERESET_ORIGINAL, IDC_STYLERESET_DEFAULT, IDC_STYLERESET_FILE,
                          IDC_STYLERESET_NONE};
    for (int choice = 0; choice < 4; choice++)
    {
        epDlgParaStyleReset dialog(nullptr);
        bool first = false;
        session.OnModal(IDD_STYLERESET,
                        [&](HWND)
                        {
                            first = SendMessageW(Control(IDC_STYLERESET_ORIGINAL), BM_GETCHECK, 0, 0) ==
                                    BST_CHECKED;
                            session.Click(radios[choice]);
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(first);
        EXPECT_EQ(dialog.GetChoice(), choice);
    }
    epDlgParaStyleReset cancelled(nullptr);
    session.OnModal(IDD_STYLERESET, [&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}
} // namespace
