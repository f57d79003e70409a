// The selection filters' own rules: the paragraph category lists and their mapping, the
// head-and-tail dialog's anchors, and the question filter's word.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "app/find/epdlgcutsel.h"
#include "app/find/epdlgexamfinder.h"
#include "app/find/epdlgparaselector.h"
#include "app/find/epdlgtextselector.h"
#include "document/style/esfont.h"
#include "ui/controls/xvisualcontrol.h"
#include "base/zstring.h"
#include "platform/testing/uidriver.h"

// (category, type position) to (genre, type code), and the inverse the dialog starts from: each
// row maps both ways where the inverse exists.
TEST(ParagraphCategories, PositionsMapToGenreAndTypeAndBack)
{
    struct Row
    {
        int category, type, genre, code;
    };
    const Row rows[] = {
        {0, 0, 1, -1}, {0, 1, 1, 1},   {0, 7, 1, 7},  {1, 0, 0, -1}, {1, 1, 0, 0},  {1, 2, 5, 13},
        {1, 3, 6, 14}, {1, 4, 0, -1},  {2, 0, 2, -1}, {2, 1, 2, 15}, {3, 3, 3, 12}, {4, 6, 4, 11},
        {4, 7, 4, -1}, {5, 0, -1, -1},
    };
    for (const Row& r : rows)
    {
        int genre = 9, code = 9;
        epMapParaGenre(r.category, r.type, genre, code);
        EXPECT_EQ(genre, r.genre) << r.category << "," << r.type;
        EXPECT_EQ(code, r.code) << r.category << "," << r.type;
        if (code < 0) continue;
        EXPECT_EQ(epDlgParaSelector::FindListIndex(genre), r.category) << genre;
        EXPECT_EQ(epDlgParaSelector::FindListIndex(r.category, genre, code), r.type) << r.category << "," << code;
    }
    EXPECT_EQ(epDlgParaSelector::FindListIndex(7), -1);
    EXPECT_EQ(epDlgParaSelector::FindListIndex(2, 3, 8), -1) << "the genre does not fit the category";
}

// Anchors leave the head and tail texts as flags: a leading line start (1) or "^" (4), a
// trailing line start (2) or "$" (8); a line start that also occurs earlier is not trailing.
TEST(HeadAndTail, StripAnchorsRemovesTheAnchorsAndNamesThem)
{
    struct Row
    {
        const char16_t* text;
        const char16_t* left;
        int flags;
    };
    const Row rows[] = {
        {u"^abc", u"abc", 4},
        {u"\\n\\r\\nabc", u"abc", 1},
        {u"abc$", u"abc", 8},
        {u"abc\\n\\r\\n", u"abc", 2},
        {u"a\\n\\r\\nb\\n\\r\\n", u"a\\n\\r\\nb\\n\\r\\n", 0},
        {u"^a$", u"a", 12},
        {u"plain", u"plain", 0},
    };
    for (const Row& r : rows)
    {
        zwstr text(r.text);
        EXPECT_EQ(epDlgCutSel::StripAnchors(text), r.flags) << std::u16string(r.text).size();
        EXPECT_EQ(std::u16string(text.GetString()), std::u16string(r.left));
    }
}

// The question filter's word: class position 0 is every class (14), position k class k only;
// the checked types; the level position from bit 16.
TEST(QuestionFilter, OkBuildsTheClassTypeAndLevelBits)
{
    ui::Session session;
    epDlgExamFinder dialog(nullptr);
    session.OnModal(IDD_EXAMFINDER, [&](HWND hwnd) {
        ::SendDlgItemMessageW(hwnd, IDC_EXAMFIND_CLASS, CB_SETCURSEL, 2, 0);
        ::SendDlgItemMessageW(hwnd, IDC_EXAMFIND_LEVEL, CB_SETCURSEL, 3, 0);
        ::SendDlgItemMessageW(hwnd, 5052, BM_SETCHECK, BST_CHECKED, 0);
        session.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFlags(), (DWORD)(4 | 0x800 | (3 << 16)));

    epDlgExamFinder all(nullptr);
    session.OnModal(IDD_EXAMFINDER, [&](HWND) {
        session.Click(IDC_EXAMFIND_ALLTYPES);
        session.Click(IDOK);
    });
    ASSERT_EQ(all.DoModal(), IDOK);
    EXPECT_EQ(all.GetFlags(), (DWORD)(14 | 0x7F80));
}

// The text style filter's underline list draws its patterns as the font dialog's does: owner-drawn
// rows of the framework combo's height, and the chosen pattern's ink in the closed field.
TEST(TextStyleFilter, TheUnderlineListDrawsItsPatterns)
{
    ui::Session session;
    esFont format;
    epDlgTextSelector dialog(&format, 0, nullptr);
    bool seen = false;
    session.OnModal(IDD_TEXTSELECTOR, [&](HWND hwnd) {
        const HWND combo = ::GetDlgItem(hwnd, IDC_TEXTSEL_ULINE);
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(::GetWindowLongW(combo, GWL_STYLE) & CBS_OWNERDRAWFIXED);
        EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(hwnd, IDC_TEXTSEL_FACE), GWL_STYLE) & CBS_OWNERDRAWFIXED);
        EXPECT_EQ(::SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), xVisualControl::GetButtonHeight(1));
        ::EnableWindow(combo, TRUE);
        ::SendMessageW(combo, CB_SETCURSEL, 4, 0);
        ::InvalidateRect(combo, nullptr, TRUE);
        session.PumpUntilIdle();
        const ui::Image box = session.Snapshot(combo);
        ASSERT_TRUE(box.valid());
        const COLORREF text = xVisualControl::GetTextColor(TRUE);
        const COLORREF paint = text == 0 ? RGB(5, 5, 5) : text;
        const DWORD ink = 0xFF000000 | (GetRValue(paint) << 16) | (GetGValue(paint) << 8) | GetBValue(paint);
        int top = 0, height = 0;
        epUlineStyleComboBox::GetStrip(4, top, height);
        EXPECT_GT(box.Count(ink, 2 + 5, 2 + 6, 2 + 5 + 40, 2 + 6 + height), 0) << "the dotted line in the field";
        seen = true;
        session.Click(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(seen);
}
