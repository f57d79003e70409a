// The bullet and numbering presets dialog driven through its window: which cell a selection
// shows, what OK writes to the bag and answers, the hanging indent's stored form, the grid's hit
// test, an edited numbering preset kept in its file, and the grid's pixels.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/dialogs/text/epdlgcusnumber.h"
#include "app/dialogs/text/epdlgsymbol.h"
#include "app/dialogs/text/eprecentchars.h"
#include "app/dialogs/text/epdlgusymbol.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "base/zencoder.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/style/esbulletsmanager.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"
#include "ui/tests/uifixture.h"

namespace
{
// Each test fills group 0x5100 of a property bag with a selection's options, queues a callback
// through session.OnModal, and then calls DoModal, which runs that callback against the live
// window. What the dialog shows is read inside the callback; what OK wrote is read afterwards from
// the bag's items and their modify flags. The sheet, the bag and the presets object belong to one
// test, but the preset galleries are static, so the fixture resets them before and after each
// test.
constexpr WORD kGroup = 0x5100;

class PresetsDialog : public paratest::DialogTest
{
protected:
    PresetsDialog()
        : DialogTest({{2043, u"Bulleted"},
                      {2044, u"Numbered"},
                      {2154, u"None\t1.00\t1.50\t2.00\tMultiple\tFixed\t"},
                      {2247, u"None"},
                      {2321, u"Left\tCentre\tRight\t"},
                      {IDS_CUSNUMBER_LEVEL_FORMATS, u"All\tInner 1\tInner 2\tInner 3\t"}})
    {
        sheet.CheckMakeFont0();
        // The reset comes before the loop below, which overwrites the faces of the fresh entries.
        // All three font ids of an entry get the same face, so no entry is left pointing at a face
        // the machine lacks.
        ResetGalleries();
        // The galleries' faces may be missing on the machine: they take a face the sheet knows.
        const WORD face = sheet.GetStyleObj(0)->m_wFontID;
        for (int kind : {0, 1})
            for (int i = 0; i < esBulletsManager::kEntries; i++)
            {
                esFont& f = esBulletsManager::GetSymbolList(kind)[i].m_font;
                f.m_wFontID = f.m_wRefFont1 = f.m_wRefFont2 = face;
            }
    }
    // The galleries outlive the fixture, and some tests edit an entry through the customize
    // dialogs. Without this reset such an edit would show up in the next test.
    ~PresetsDialog() override { ResetGalleries(); }
    static void ResetGalleries()
    {
        // With the flags at 0 the next GetSymbolList reads the saved presets file, as
        // AnEditedNumberingPresetIsKept relies on. Leaving them at 3 after the reset keeps the
        // reset entries in use instead.
        esBulletsManager::m_wFlags = 0;
        esBulletsManager::ResetSymbols(1);
        esBulletsManager::ResetSymbols(0);
        esBulletsManager::m_wFlags = 3;
    }

    // The options every selection of the tests has in common.
    esPropGroup* Fill(DWORD hanging = 0x90000096, int align = 0, int leading = 20)
    {
        // GetPropGroup makes the group in a bag that has none, so this also works right after
        // NewBag. No bullet item is added here: a bag with only these options stands for a
        // selection without bullets.
        esPropGroup* g = Bag().GetPropGroup(kGroup, nullptr);
        g->AddItem(0x5128, align);
        g->AddItem(0x5129, leading);
        g->AddItem(0x5131, hanging);
        return g;
    }
    // A selection with the bullet style of gallery entry `entry` of a kind (1 symbols, 0 numbers).
    void SelectPreset(int entry, int kind)
    {
        esPropGroup* g = Fill();
        esBultStyle* style = presets.MakeBulletStyle(&sheet, entry, kind);
        const int index = sheet.m_bulletSheet.GetIndex(style);
        // The item that holds the bullet's index depends on the kind: 0x5122 for symbols, 0x5123
        // for numbers. Only one of them is set, so the page of the other kind finds no bullet.
        // Item 0x5160 carries the same index for both kinds.
        g->AddItem(kind ? 0x5122 : 0x5123, index);
        g->AddItem(0x5160, index);
        if (!kind)
        {
            g->AddItem(0x5126, 0);
            g->AddItem(0x5127, 0);
        }
    }
    esPropManager& Bag() { return *bag; }
    // The old bag is destroyed here, so group and item pointers fetched earlier are no longer
    // valid. Tests that loop over cases call this to keep one case's written items out of the
    // next.
    void NewBag() { bag = std::make_unique<esPropManager>(&sheet); }
    esPropItem* Item(WORD id) { return Bag().FindGroup(kGroup) ? Bag().FindGroup(kGroup)->Find(id) : nullptr; }
    // An item that is missing counts as not written, the same as one that is present but
    // unmodified.
    bool Written(WORD id) { return Item(id) && Item(id)->IsModified(); }
    // Null when item 0x5120 is missing and also when its object is of another class, so one
    // ASSERT_TRUE covers both. Fill and SelectPreset never add 0x5120, so a bullet found here was
    // put there by the dialog.
    const esBulletObj* WrittenBullet() { return Item(0x5120) ? dynamic_cast<const esBulletObj*>(Item(0x5120)->GetObj()) : nullptr; }
    // Clicks the middle of a cell of a page.
    void ClickCell(epTabUSymbol* page, int cell)
    {
        const RECT r = page->CellRect(cell);
        session.Click(page->GetSafeHwnd(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        session.Advance(1000);
    }
    void Choose(epTabUSymbol* page, int id, int index)
    {
        paratest::ChooseEntry(session, ::GetDlgItem(page->GetSafeHwnd(), id), index);
    }
    HWND PageItem(epTabUSymbol* page, int id) { return ::GetDlgItem(page->GetSafeHwnd(), id); }

    uitest::UserFolders folders;
    // Declared before the bag and the presets because both are built with its address; members are
    // destroyed in reverse order, so the sheet also outlives them.
    esStyleSheet sheet{nullptr};
    std::unique_ptr<esPropManager> bag = std::make_unique<esPropManager>(&sheet);
    esBulletsManager presets{&sheet};
};

// Without bullets both pages show the no-bullet cell; a preset chosen and OK writes the new
// bullet and answers IDOK.
TEST_F(PresetsDialog, NoBulletsShowTheNoBulletCellAndAPresetIsWritten)
{
    Fill();
    epDlgUSymbol dialog(&Bag(), &presets, 1, nullptr);
    // -2 is a marker outside the answers the tests expect: 0 is the no-bullet cell and -1 means no
    // cell matches. If it survives, the callback never stored a value.
    int cells[2] = {-2, -2};
    bool customize = true;
    session.OnModal(IDD_USYMBOL, [&](HWND) {
        cells[0] = dialog.GetPage(1)->GetSelectedCell();
        cells[1] = dialog.GetPage(2)->GetSelectedCell();
        // Read before the click below, since the state wanted is the one that goes with the
        // no-bullet cell.
        customize = IsWindowEnabled(PageItem(dialog.GetPage(1), IDC_USYMBOL_ALIGN)) != FALSE;
        ClickCell(dialog.GetPage(1), 3);
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(cells[0], 0);
    EXPECT_EQ(cells[1], 0);
    EXPECT_FALSE(customize) << "the options are off for no bullet";
    ASSERT_TRUE(WrittenBullet());
    // Cell 0 is the no-bullet cell, so cell n shows gallery entry n - 1: the click on cell 3 picks
    // entry 2.
    EXPECT_EQ(WrittenBullet()->m_wCode, esBulletsManager::GetSymbolList(1)[2].m_wCode);
    EXPECT_EQ(WrittenBullet()->m_dwFlags, 0u) << "a symbol takes no flags";
}

// A selection with a preset's bullet shows that cell; a numbered one opens on the numbering page.
TEST_F(PresetsDialog, APresetSelectionShowsItsCellOnItsPage)
{
    const struct
    {
        int entry, kind;
        int page; // the page that shows, 0 bullets, 1 numbering
    } cases[] = {{4, 1, 0}, {0, 1, 0}, {2, 0, 1}, {6, 0, 1}};
    for (const auto& c : cases)
    {
        NewBag();
        SelectPreset(c.entry, c.kind);
        epDlgUSymbol dialog(&Bag(), &presets, 1, nullptr);
        int cell = -2, shown = -1, other = -2;
        session.OnModal(IDD_USYMBOL, [&](HWND d) {
            // GetPage counts from 1 and the tab control from 0: bullets are GetPage(1) and tab 0,
            // numbering is GetPage(2) and tab 1.
            epTabUSymbol* page = dialog.GetPage(c.kind ? 1 : 2);
            cell = page->GetSelectedCell();
            other = dialog.GetPage(c.kind ? 2 : 1)->GetSelectedCell();
            shown = (int)SendMessageW(::GetDlgItem(d, IDC_USYMBOL_TAB), TCM_GETCURSEL, 0, 0);
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Entry 6 gives cell 7, the last one of the 4 x 2 grid, so the cases reach its end.
        EXPECT_EQ(cell, c.entry + 1) << c.entry << " " << c.kind;
        EXPECT_EQ(other, 0) << "the other kind has no head";
        EXPECT_EQ(shown, c.page);
    }
}

// A bullet unlike every preset selects no cell; changing only the alignment writes only it, and
// OK without any change answers that nothing was saved.
TEST_F(PresetsDialog, AnUnlikeBulletWritesOnlyWhatChanged)
{
    esPropGroup* g = Fill();
    const int index = sheet.m_bulletSheet.GetIndex(new esBultStyle(u'Q'));
    g->AddItem(0x5122, index);
    g->AddItem(0x5160, index);
    // The unchanged run comes first. Both runs share one group, and the alignment must still be 0
    // when the second run chooses entry 2.
    for (int change : {0, 1})
    {
        // Puts the items in the state that Written reads as untouched. A modified item seen after
        // OK can then only come from the dialog, not from Fill or from the previous run.
        g->SetAllModifyFlags(1);
        epDlgUSymbol dialog(&Bag(), &presets, 1, nullptr);
        int cell = -2;
        session.OnModal(IDD_USYMBOL, [&](HWND) {
            cell = dialog.GetPage(1)->GetSelectedCell();
            if (change) Choose(dialog.GetPage(1), IDC_USYMBOL_ALIGN, 2);
            session.Click(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), change ? IDOK : IDUNCHANGED);
        // The selection does have a bullet, so the no-bullet cell 0 would be wrong; -1 says that
        // no preset matches it.
        EXPECT_EQ(cell, -1);
        EXPECT_EQ(Written(0x5128), change == 1);
        if (change)
        {
            EXPECT_EQ(Item(0x5128)->GetIntValue(), 2);
        }
        // 0x5129 and 0x5131 are in the group and must stay unmodified. The other three were never
        // added, so the dialog must not have created them as modified items either.
        for (WORD other : {0x5120, 0x5129, 0x5131, 0x5126, 0x5127}) EXPECT_FALSE(Written(other)) << other;
    }
}

// The hanging indent's list entry and amount become the stored form, keeping bit 30.
TEST_F(PresetsDialog, HangingIndentIsStoredInTheParagraphForm)
{
    // The low bits hold the amount and the high bits its unit. List entries 1 to 3 store 100, 150
    // and 200 (0x64, 0x96, 0xC8) under 0x90000000, and Multiple does the same with the typed
    // number in hundredths, 1.75 becoming 175. Fixed uses 0x80000000 and tenths, 12.5 becoming
    // 125. None stores plain 0.
    const struct
    {
        int index;
        const char16_t* amount; // typed in the By field, null for none
        BOOL bit30;
        DWORD stored;
    } cases[] = {
        {0, nullptr, FALSE, 0},
        {1, nullptr, FALSE, 0x90000064},
        {2, nullptr, TRUE, 0xD0000096},
        {3, nullptr, FALSE, 0x900000C8},
        {4, u"1.75", FALSE, 0x90000000 | 175},
        {5, u"12.5", FALSE, 0x80000000 | 125},
        {5, u"12.5", TRUE, 0xC0000000 | 125},
    };
    for (const auto& c : cases)
    {
        NewBag();
        // The two starting values differ only in bit 30 (0x40000000). The dialog has to carry that
        // bit over into the new value: entry 2 gives 0x90000096 without it and 0xD0000096 with it.
        Fill(c.bit30 ? 0xD0000064 : 0x90000064);
        epDlgUSymbol dialog(&Bag(), &presets, 1, nullptr);
        bool byEnabled = false;
        session.OnModal(IDD_USYMBOL, [&](HWND) {
            epTabUSymbol* page = dialog.GetPage(1);
            // A preset has to be chosen first, because the options are disabled while the
            // no-bullet cell is selected.
            ClickCell(page, 1);
            Choose(page, IDC_USYMBOL_HANGING, c.index);
            byEnabled = IsWindowEnabled(PageItem(page, IDC_USYMBOL_HANGING_BY)) != FALSE;
            if (c.amount)
            {
                ui::EditControl by(session, PageItem(page, IDC_USYMBOL_HANGING_BY));
                by.Type(c.amount);
                session.PumpUntilIdle();
            }
            session.Click(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        ASSERT_TRUE(Written(0x5131)) << c.index;
        // The two getters are combined, so the check holds whichever of them returns the value,
        // provided the other adds no further bits.
        EXPECT_EQ((DWORD)Item(0x5131)->GetDWordValue() | (DWORD)Item(0x5131)->GetIntValue(), c.stored) << c.index;
        // Only Multiple (4) and Fixed (5) take a typed amount.
        EXPECT_EQ(byEnabled, c.index > 3) << c.index;
    }
    // The list index decides which amount counts: the second argument is used for Multiple, the
    // third for Fixed, and entries 1 to 3 need neither.
    EXPECT_EQ(epTabUSymbol::HangingValue(3, 0, 0, FALSE), 0x900000C8u);
    EXPECT_EQ(epTabUSymbol::HangingValue(4, 260, 0, FALSE), 0x90000000u | 260);
    EXPECT_EQ(epTabUSymbol::HangingValue(5, 0, 300, FALSE), 0x80000000u | 300);
}

// Without group 0x5100 the dialog has no pages.
TEST_F(PresetsDialog, WithoutTheBulletGroupThereAreNoPages)
{
    esPropManager empty(&sheet);
    epDlgUSymbol dialog(&empty, &presets, 1, nullptr);
    // Called directly, before any window exists, so the check for the group has to come before any
    // use of a control. DoModal below then goes through the same path with a window.
    EXPECT_FALSE(dialog.OnInitDialog()) << "no window yet: the group decides alone";
    int pages = -1;
    session.OnModal(IDD_USYMBOL, [&](HWND d) {
        pages = (int)SendMessageW(::GetDlgItem(d, IDC_USYMBOL_TAB), TCM_GETITEMCOUNT, 0, 0);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(pages, 0);
    // Callers of GetPage have to allow for null when the bag lacks the group.
    EXPECT_EQ(dialog.GetPage(1), nullptr);
}

// The grid is 4 x 2 cells of the frame; the selection's mark is inset 4, 4, 3, 3.
TEST_F(PresetsDialog, GridHitTestAndMark)
{
    Fill();
    epDlgUSymbol dialog(&Bag(), &presets, 1, nullptr);
    session.OnModal(IDD_USYMBOL, [&](HWND) {
        epTabUSymbol* page = dialog.GetPage(1);
        RECT frame{};
        ::GetWindowRect(PageItem(page, IDC_USYMBOL_GRID), &frame);
        ::MapWindowPoints(nullptr, page->GetSafeHwnd(), (POINT*)&frame, 2);
        // Whole-number division: pixels left over when the frame does not divide evenly belong to
        // no cell. The last cell is therefore probed at 4 * w - 1 and 2 * h - 1, not at the
        // frame's own edge.
        const int w = (frame.right - frame.left) / 4, h = (frame.bottom - frame.top) / 2;
        // A cell owns its left and top edges but not its right and bottom ones: x = w - 1 is still
        // column 0, while x = w is column 1. Cells run row by row, so the first pixel of the
        // second row is cell 4. Points outside the grid give -1.
        const struct
        {
            POINT p;
            int cell;
        } cases[] = {{{frame.left, frame.top}, 0},
                     {{frame.left + w - 1, frame.top + h - 1}, 0},
                     {{frame.left + w, frame.top}, 1},
                     {{frame.left + 3 * w + 1, frame.top + 1}, 3},
                     {{frame.left + 1, frame.top + h}, 4},
                     {{frame.left + 4 * w - 1, frame.top + 2 * h - 1}, 7},
                     {{frame.left - 1, frame.top}, -1},
                     {{frame.left, frame.top + 2 * h}, -1}};
        for (const auto& c : cases) EXPECT_EQ(page->CellAt(c.p), c.cell) << c.p.x << "," << c.p.y;
        // Cell 5 is row 1, column 1 (5 = 1 * 4 + 1), so it starts one cell width and one cell
        // height into the frame.
        const RECT cell5 = page->CellRect(5);
        EXPECT_EQ(cell5.left, frame.left + w);
        EXPECT_EQ(cell5.top, frame.top + h);
        const RECT mark = epTabUSymbol::MarkRect(cell5);
        EXPECT_EQ(mark.left, cell5.left + 4);
        EXPECT_EQ(mark.top, cell5.top + 4);
        EXPECT_EQ(mark.right, cell5.right - 3);
        EXPECT_EQ(mark.bottom, cell5.bottom - 3);
        session.Click(IDCANCEL);
    });
    dialog.DoModal();
}

// A numbering preset edited through the custom numbering dialog is written with OK and read
// back from "nunbers.sav" by the next start.
TEST_F(PresetsDialog, AnEditedNumberingPresetIsKept)
{
    SelectPreset(1, 0);
    epDlgUSymbol dialog(&Bag(), &presets, 1, nullptr);
    bool customizeOn = false;
    session.OnModal(IDD_USYMBOL, [&](HWND) {
        epTabUSymbol* page = dialog.GetPage(2);
        ClickCell(page, 2);
        customizeOn = IsWindowEnabled(PageItem(page, IDC_USYMBOL_CUSTOMIZE)) != FALSE;
        // Queued before the command is sent, because SendMessageW below does not return until the
        // custom numbering dialog has closed. The outer OK is clicked only after that.
        session.OnModal(IDD_CUSNUMBER, [&](HWND) {
            session.Edit(IDC_CUSNUMBER_PREFIX).Type(u"No.");
            session.Click(IDOK);
        });
        SendMessageW(page->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_USYMBOL_CUSTOMIZE, BN_CLICKED),
                     (LPARAM)PageItem(page, IDC_USYMBOL_CUSTOMIZE));
        session.PumpUntilIdle();
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(customizeOn);
    ASSERT_TRUE(WrittenBullet());
    EXPECT_EQ(std::u16string(WrittenBullet()->m_strPrefix.GetString()), u"No.");
    EXPECT_TRUE(std::filesystem::exists(zEncoder::UnicodeToUtf8(esBulletsManager::GetFilePath(0))));
    // A fresh start reads the file.
    esBulletsManager::ResetSymbols(0);
    // The entries were put back to their defaults just above, so the edited prefix is gone from
    // memory. Clearing the flags makes the next GetSymbolList read the file, and "No." can only
    // come from there.
    esBulletsManager::m_wFlags = 0;
    EXPECT_EQ(std::u16string(esBulletsManager::GetSymbolList(0)[1].m_strPrefix.GetString()), u"No.");
    EXPECT_EQ(std::u16string(esBulletsManager::GetSymbolList(0)[0].m_strPrefix.GetString()),
              std::u16string(presets.GetSymbolList(0)[0].m_strPrefix.GetString()));
}

// The grid: the no-bullet cell's text, the presets' samples and the selected cell's mark. The
// picture goes to build/test-output/dialogs/bullet-presets.png.
TEST_F(PresetsDialog, GridPixels)
{
    paratest::DocumentColours colours;
    SelectPreset(2, 1);
    epDlgUSymbol dialog(&Bag(), &presets, 1, nullptr);
    session.OnModal(IDD_USYMBOL, [&](HWND d) {
        epTabUSymbol* page = dialog.GetPage(1);
        // Forces a full repaint, and the pump lets it finish before the snapshot is taken.
        InvalidateRect(page->GetSafeHwnd(), nullptr, TRUE);
        session.PumpUntilIdle();
        ui::Image shot = session.SurfaceSnapshot(page->GetSafeHwnd());
        ASSERT_TRUE(shot.valid());
        ui::Image whole = session.SurfaceSnapshot(d);
        EXPECT_TRUE(whole.SavePng(testsupport::DialogPicture("bullet-presets.png")));
        const COLORREF hot = ::GetSysColor(COLOR_HOTLIGHT);
        // A COLORREF is 0x00BBGGRR while the picture's pixels are 0xAARRGGBB, so red and blue
        // change places and full alpha is added before the colours are compared.
        const DWORD hotArgb = 0xFF000000u | ((DWORD)GetRValue(hot) << 16) | ((DWORD)GetGValue(hot) << 8) | GetBValue(hot);
        for (int cell = 0; cell < 8; cell++)
        {
            const RECT mark = epTabUSymbol::MarkRect(page->CellRect(cell));
            const int hotPixels = shot.Count(hotArgb, mark.left, mark.top, mark.right, mark.bottom);
            // SelectPreset(2, 1) chose entry 2, which is cell 3. The top and bottom lines of a
            // one-pixel outline already make up about twice the mark's width, and its sides bring
            // the count above that.
            if (cell == 3)
                EXPECT_GT(hotPixels, 2 * (mark.right - mark.left)) << "the selected cell's mark";
            else
                EXPECT_EQ(hotPixels, 0) << cell;
            // Every cell shows something: the no-bullet text or a sample.
            RECT inner = page->CellRect(cell);
            // The inset of 6 lies inside the mark's edges, which sit 4 and 3 pixels in, so the
            // outline of the selected cell does not pass for a sample.
            EXPECT_GT(shot.InkApart(RECT{inner.left + 6, inner.top + 6, inner.right - 6, inner.bottom - 6}, 2), 0) << cell;
        }
        session.Click(IDCANCEL);
    });
    dialog.DoModal();
}
} // namespace

namespace
{
// A bullet preset customized takes the character and face chosen in the special-characters
// dialog; OK writes it as the selection's bullet.
TEST_F(PresetsDialog, ACustomizedBulletPresetTakesTheChosenCharacter)
{
    paratest::NamedFaces faces;
    if (!faces.ready) GTEST_SKIP() << "the program's faces cannot be installed here";
    const WORD beta = faces.Id(u"Beta Face");
    epRecentChars::Instance().Clear();
    // Pushed onto a cleared list, so this character is the only one there and entry 0, which the
    // callback clicks, is sure to be it.
    epRecentChars::Instance().Push(u'Q', beta);
    SelectPreset(1, 1);
    epDlgUSymbol dialog(&Bag(), &presets, 1, nullptr);
    bool customizeOn = false;
    session.OnModal(IDD_USYMBOL, [&](HWND) {
        epTabUSymbol* page = dialog.GetPage(1);
        // Cell 4 is entry 3, not the entry 1 of the selection, so the written bullet must come
        // from the newly chosen and customized preset.
        ClickCell(page, 4);
        customizeOn = IsWindowEnabled(PageItem(page, IDC_USYMBOL_CUSTOMIZE)) != FALSE;
        session.OnModal(IDD_SYMBOL, [&](HWND h) {
            auto* symbol = dynamic_cast<epDlgSymbol*>(CWnd::FromHandlePermanent(h));
            ASSERT_NE(symbol, nullptr);
            epTabSymbol* tab = symbol->GetPage();
            const RECT first = tab->m_recent.EntryRect(0);
            session.Click(tab->m_recent.m_hWnd, POINT{(first.left + first.right) / 2, (first.top + first.bottom) / 2});
            // This OK button is a child of the page, not of the dialog itself, so it is looked up
            // through the tab's window.
            session.Click(::GetDlgItem(tab->m_hWnd, IDOK), POINT{3, 3});
        });
        SendMessageW(page->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_USYMBOL_CUSTOMIZE, BN_CLICKED),
                     (LPARAM)PageItem(page, IDC_USYMBOL_CUSTOMIZE));
        session.PumpUntilIdle();
        session.Click(IDOK);
    });
    // The answer is kept rather than checked at once so that the list of recent characters, shared
    // by the whole process, is cleared before an ASSERT can leave the test early.
    const INT_PTR answer = dialog.DoModal();
    session.ExpectModalsDone();
    epRecentChars::Instance().Clear();
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(customizeOn) << "bullet presets can be customized too";
    ASSERT_TRUE(WrittenBullet());
    EXPECT_EQ(WrittenBullet()->m_wCode, u'Q');
    EXPECT_EQ(WrittenBullet()->m_font.m_wRefFont1, beta);
    // The edit changes the shared gallery entry as well as the selection's bullet; the fixture's
    // destructor puts the gallery back.
    EXPECT_EQ(esBulletsManager::GetSymbolList(1)[3].m_wCode, u'Q') << "the gallery keeps it";
}
} // namespace
