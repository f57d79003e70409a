// The formula-template editor: the groups and their grids, the two-byte payload of an entry,
// each group's remembered template, the questions before replacing and deleting, the preview,
// and the result the manager reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/find/dict/epdlgformulatemplate.h"
#include "app/find/dict/epdlgkey.h"
#include "app/find/dict/eptemplateglyphs.h"
#include "app/shell/epbitmaploader.h"
#include "app/shell/ephelper.h"
#include "app/tests/appfixture.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "platform/testing/uidriver.h"

namespace
{
std::u16string Text(const zwstr& text)
{
    return std::u16string(text.GetString(), (size_t)text.GetLength());
}

class DictFormula : public ::testing::Test
{
protected:
    // Runs the editor on the copy with fn driving it, then OK; the dialog's result.
    int Run(esDict& copy, const std::function<void(HWND, epDlgFormulaTemplate&)>& fn)
    {
        epDlgFormulaTemplate dialog(&copy, &fonts, nullptr);
        session.OnModal(IDD_DICT_FORMULA,
                        [&](HWND hwnd)
                        {
                            fn(hwnd, dialog);
                            session.Click(IDC_FORMULA_OK);
                        });
        const int result = (int)dialog.DoModal();
        session.ExpectModalsDone();
        return result;
    }
    // A press on button index of a grid, as the mouse gives it.
    void Pick(epWndButtons& grid, int index)
    {
        const RECT r = grid.GetButtonRect(index);
        session.Click(grid.GetSafeHwnd(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        session.PumpUntilIdle();
    }
    // The payload of a kind-2 entry as group and template, or {-1, -1}.
    std::pair<int, int> Stored(const esDict& copy, const WCHAR* key)
    {
        const int index = copy.Find(key);
        if (index < 0 || copy.GetKind(index) != 2) return {-1, -1};
        int length = 0;
        const BYTE* data = copy.GetItemData(index, length);
        EXPECT_EQ(length, 2);
        return {data[1], data[0]};
    }
    void Notify(HWND dialog, UINT code)
    {
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FORMULA_LIST, code),
                       (LPARAM)::GetDlgItem(dialog, IDC_FORMULA_LIST));
        session.PumpUntilIdle();
    }
    // The grids load their strips through the program's loader.
    epBitmapLoader loader;
    apptest::NumberedHelper helper;
    apptest::RecordingDialogs dialogs;
    ui::Session session;
    esFontManager fonts;
};

const BYTE kPayload01[2] = {1, 0};
} // namespace

// The ten groups: their template counts and grid columns; an entry's identifier holds the group
// in its high byte.
TEST(FormulaGroups, CountsColumnsAndIdentifiers)
{
    const int expected[kTemplateGroups][2] = {{48, 8}, {18, 6}, {27, 6}, {25, 5}, {27, 6},
                                              {51, 9}, {28, 6}, {12, 6}, {24, 6}, {18, 6}};
    for (int g = 0; g < kTemplateGroups; ++g)
    {
        EXPECT_EQ(epTemplateCount(g), expected[g][0]) << "group " << g;
        EXPECT_EQ(epDlgFormulaTemplate::GroupColumns(g), expected[g][1]) << "group " << g;
    }
    EXPECT_EQ(epDlgFormulaTemplate::GroupColumns(10), 0);
    EXPECT_EQ(epDlgFormulaTemplate::Identifier(3, 7), 0x0307);
    EXPECT_EQ(epDlgFormulaTemplate::Identifier(9, 17), 0x0911);
}

// A group and a template picked with the mouse, a keyword typed and Add: one kind-2 entry whose
// first byte is the template and second the group; OK then tells the manager to keep the copy.
TEST_F(DictFormula, AddStoresTheTemplateUnderItsGroup)
{
    esDict copy(u"Formulas", 2, 1);
    HWND focus = nullptr, key = nullptr;
    EXPECT_EQ(Run(copy,
                  [&](HWND hwnd, epDlgFormulaTemplate& dialog)
                  {
                      EXPECT_EQ(dialog.CurrentGroup(), 0);
                      EXPECT_EQ(dialog.CurrentTemplate(), 0);
                      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_FORMULA_ADD))) << "no keyword yet";
                      Pick(dialog.Groups(), 3);
                      EXPECT_EQ(dialog.CurrentGroup(), 3);
                      EXPECT_EQ(dialog.Templates().GetCurSel(), 0);
                      Pick(dialog.Templates(), 7);
                      EXPECT_EQ(dialog.CurrentTemplate(), 7);
                      session.Edit(IDC_FORMULA_KEY).Type(u"sum");
                      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_FORMULA_ADD)));
                      session.Click(IDC_FORMULA_ADD);
                      focus = ::GetFocus();
                      key = ::GetDlgItem(hwnd, IDC_FORMULA_KEY);
                      EXPECT_EQ(session.Edit(IDC_FORMULA_KEY).Text(), u"");
                      EXPECT_EQ(dialog.List().GetCurSel(), 0) << "the new row is selected";
                  }),
              IDOK);
    EXPECT_EQ(focus, key);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(Stored(copy, u"sum"), std::make_pair(3, 7));
    EXPECT_TRUE(dialogs.shown.empty());
}

// Each group shows the template chosen in it last; a group never visited starts at its first.
TEST_F(DictFormula, EachGroupRemembersItsTemplate)
{
    esDict copy(u"Formulas", 2, 1);
    std::vector<int> seen;
    Run(copy,
        [&](HWND, epDlgFormulaTemplate& dialog)
        {
            Pick(dialog.Templates(), 5);
            Pick(dialog.Groups(), 2);
            seen.push_back(dialog.CurrentTemplate());
            Pick(dialog.Templates(), 1);
            Pick(dialog.Groups(), 0);
            seen.push_back(dialog.CurrentTemplate());
            seen.push_back(dialog.Templates().GetCurSel());
            Pick(dialog.Groups(), 2);
            seen.push_back(dialog.CurrentTemplate());
            Pick(dialog.Groups(), 7);
            seen.push_back(dialog.CurrentTemplate());
        });
    EXPECT_EQ(seen, (std::vector<int>{0, 5, 5, 1, 0}));
}

// A keyword already in the dictionary asks first: No keeps the old entry and the focus in the
// keyword edit, Yes replaces it.
TEST_F(DictFormula, AnExistingKeywordIsReplacedOnlyOnYes)
{
    esDict copy(u"Formulas", 2, 1);
    copy.Add(2, u"sq", kPayload01, 2);
    HWND focus = nullptr, key = nullptr;
    EXPECT_EQ(Run(copy,
                  [&](HWND hwnd, epDlgFormulaTemplate& dialog)
                  {
                      Pick(dialog.Groups(), 1);
                      Pick(dialog.Templates(), 2);
                      dialogs.answer = IDNO;
                      session.Edit(IDC_FORMULA_KEY).Type(u"sq");
                      session.Click(IDC_FORMULA_ADD);
                      focus = ::GetFocus();
                      key = ::GetDlgItem(hwnd, IDC_FORMULA_KEY);
                      EXPECT_EQ(Stored(copy, u"sq"), std::make_pair(0, 1)) << "No keeps the entry";
                      EXPECT_EQ(session.Edit(IDC_FORMULA_KEY).Text(), u"sq");
                      dialogs.answer = IDYES;
                      session.Click(IDC_FORMULA_ADD);
                  }),
              IDOK);
    EXPECT_EQ(focus, key);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, u"#3025 sq");
    EXPECT_EQ(dialogs.shown[0].type, (UINT)(MB_YESNO | MB_ICONQUESTION));
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(Stored(copy, u"sq"), std::make_pair(1, 2));
}

// A bad keyword is refused with the key rule's message and adds nothing.
TEST_F(DictFormula, ABadKeywordAddsNothing)
{
    esDict copy(u"Formulas", 2, 1);
    EXPECT_EQ(Run(copy,
                  [&](HWND, epDlgFormulaTemplate&)
                  {
                      session.Edit(IDC_FORMULA_KEY).Type(u"\\x");
                      session.Click(IDC_FORMULA_ADD);
                  }),
              IDCANCEL);
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(dialogs.Numbers(), (std::vector<WORD>{3029}));
}

// A click on a row loads its keyword and shows its group and template; Delete asks (3060),
// a Ctrl+double-click deletes without a question.
TEST_F(DictFormula, ARowClickedLoadsItAndDeletionAsksUnlessCtrlIsHeld)
{
    esDict copy(u"Formulas", 2, 1);
    const BYTE arrow[2] = {4, 6}, matrix[2] = {2, 7};
    copy.Add(2, u"arr", arrow, 2);
    copy.Add(2, u"mat", matrix, 2);
    copy.Add(2, u"one", kPayload01, 2);
    std::vector<std::u16string> keys;
    EXPECT_EQ(Run(copy,
                  [&](HWND hwnd, epDlgFormulaTemplate& dialog)
                  {
                      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_FORMULA_DELETE))) << "no row yet";
                      dialog.List().SetCurSel(1, TRUE);
                      Notify(hwnd, BN_CLICKED);
                      keys.push_back(session.Edit(IDC_FORMULA_KEY).Text());
                      EXPECT_EQ(dialog.CurrentGroup(), 7);
                      EXPECT_EQ(dialog.CurrentTemplate(), 2);
                      EXPECT_EQ(dialog.List().GetCurSel(), 1);
                      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_FORMULA_DELETE)));
                      dialogs.answer = IDNO;
                      session.Click(IDC_FORMULA_DELETE);
                      EXPECT_EQ(copy.GetCount(), 3) << "No keeps it";
                      dialogs.answer = IDYES;
                      session.Click(IDC_FORMULA_DELETE);
                      dialog.List().SetCurSel(0, TRUE);
                      session.KeyDown(VK_CONTROL);
                      Notify(hwnd, BN_DOUBLECLICKED);
                      session.KeyUp(VK_CONTROL);
                  }),
              IDOK);
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"mat"}));
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(Text(copy.GetKey(0)), u"one");
    ASSERT_EQ(dialogs.shown.size(), 2u) << "the Ctrl+double-click asked nothing";
    EXPECT_EQ(dialogs.shown[0].text, u"#3060 mat");
}

// Typing selects the first row that begins with the text; a double-click re-keys the row.
TEST_F(DictFormula, TypingFindsTheRowAndADoubleClickReKeysIt)
{
    esDict copy(u"Formulas", 2, 1);
    for (const char16_t* key : {u"Frac", u"frac", u"root"})
        copy.Add(2, key, kPayload01, 2);
    std::vector<std::u16string> rows;
    EXPECT_EQ(Run(copy,
                  [&](HWND hwnd, epDlgFormulaTemplate& dialog)
                  {
                      auto row = [&] { return dialog.List().GetCurSel() < 0 ? u"-" : dialog.List().GetSelectedKey(); };
                      rows.push_back(row());
                      session.Edit(IDC_FORMULA_KEY).Type(u"f");
                      rows.push_back(row());
                      session.Edit(IDC_FORMULA_KEY).Type(u"ro");
                      rows.push_back(row());
                      session.OnModal(IDD_DICT_KEY,
                                      [&](HWND)
                                      {
                                          session.Edit(IDC_DICT_NAME_EDIT).Type(u"sqrt");
                                          session.Click(IDOK);
                                      });
                      Notify(hwnd, BN_DOUBLECLICKED);
                      rows.push_back(row());
                      EXPECT_EQ(session.Edit(IDC_FORMULA_KEY).Text(), u"");
                  }),
              IDOK);
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"-", u"frac", u"root", u"sqrt"}));
    EXPECT_LT(copy.Find(u"root"), 0);
    EXPECT_EQ(Stored(copy, u"sqrt"), std::make_pair(0, 1)) << "the entry keeps its template";
}

// OK without a change ends with Cancel, so the manager keeps its dictionary; so does Cancel
// after a change.
TEST_F(DictFormula, WithoutAChangeOkIsCancel)
{
    esDict copy(u"Formulas", 2, 1);
    copy.Add(2, u"one", kPayload01, 2);
    EXPECT_EQ(Run(copy,
                  [&](HWND hwnd, epDlgFormulaTemplate& dialog)
                  {
                      Pick(dialog.Groups(), 4);
                      dialog.List().SetCurSel(0, TRUE);
                      Notify(hwnd, BN_CLICKED);
                  }),
              IDCANCEL);
    epDlgFormulaTemplate dialog(&copy, &fonts, nullptr);
    session.OnModal(IDD_DICT_FORMULA,
                    [&](HWND)
                    {
                        session.Edit(IDC_FORMULA_KEY).Type(u"two");
                        session.Click(IDC_FORMULA_ADD);
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}

// The preview shows the current template's glyph: ink in its frame, a different picture for
// another template.
TEST_F(DictFormula, ThePreviewShowsTheCurrentTemplate)
{
    esDict copy(u"Formulas", 2, 1);
    std::vector<std::vector<bool>> inks;
    Run(copy,
        [&](HWND hwnd, epDlgFormulaTemplate& dialog)
        {
            RECT frame{}, place{};
            ::GetWindowRect(hwnd, &frame);
            ::GetWindowRect(::GetDlgItem(hwnd, IDC_FORMULA_PREVIEW), &place);
            const RECT inside = {place.left - frame.left, place.top - frame.top, place.right - frame.left,
                                 place.bottom - frame.top};
            auto measure = [&]
            {
                session.PumpUntilIdle();
                const ui::Image shot = session.SurfaceSnapshot(hwnd);
                const DWORD face = shot.Pixel(inside.left + 1, inside.top + 1);
                std::vector<bool> ink;
                for (int y = inside.top; y < inside.bottom; ++y)
                    for (int x = inside.left; x < inside.right; ++x)
                        ink.push_back(shot.Pixel(x, y) != face);
                inks.push_back(ink);
            };
            measure();
            Pick(dialog.Templates(), 9);
            measure();
            Pick(dialog.Groups(), 7);
            measure();
        });
    ASSERT_EQ(inks.size(), 3u);
    for (const auto& ink : inks)
        EXPECT_GT(std::count(ink.begin(), ink.end(), true), 10);
    EXPECT_NE(inks[0], inks[1]);
    EXPECT_NE(inks[1], inks[2]);
}

namespace
{
// The program's texts with the group names of string 3049.
class GroupNames : public epHelper
{
public:
    const WCHAR* OnLoadString(WORD number) override
    {
        return number == 3049 ? u"Brackets\tFractions and roots\tScripts\tBig operators\tIntegrals\tDecorations\t"
                                u"Arrows\tMatrices\tFrames\tBonds\t"
                              : u"";
    }
};
} // namespace

// The group names are the group grid's tooltips, and the chosen group's name with a colon heads
// its templates.
TEST(FormulaGroups, TheChosenGroupsNameHeadsItsTemplates)
{
    {
        epBitmapLoader loader;
        GroupNames names;
        ui::Session session;
        esFontManager fonts;
        esDict copy(u"Formulas", 2, 1);
        epDlgFormulaTemplate dialog(&copy, &fonts, nullptr);
        std::vector<std::u16string> captions, tips;
        session.OnModal(IDD_DICT_FORMULA,
                        [&](HWND hwnd)
                        {
                            auto caption = [&]
                            {
                                WCHAR text[64] = {};
                                ::GetDlgItemTextW(hwnd, IDC_FORMULA_CAPTION, text, 64);
                                return std::u16string(text);
                            };
                            captions.push_back(caption());
                            for (int tool = 1; tool <= 10; ++tool)
                                tips.emplace_back(dialog.Groups().GetToolTipText(tool).GetString());
                            const RECT r = dialog.Groups().GetButtonRect(7);
                            session.Click(dialog.Groups().GetSafeHwnd(),
                                          POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                            session.PumpUntilIdle();
                            captions.push_back(caption());
                            session.Click(IDCANCEL);
                        });
        dialog.DoModal();
        session.ExpectModalsDone();
        EXPECT_EQ(captions, (std::vector<std::u16string>{u"Brackets:", u"Matrices:"}));
        ASSERT_EQ(tips.size(), 10u);
        EXPECT_EQ(tips[1], u"Fractions and roots");
        EXPECT_EQ(tips[9], u"Bonds");
    }
}
