// A new user works with the ribbon's pickers: a word typed and selected; in a new line the
// Table tab's table button opens the table-size picker, the pointer moved to the fourth column
// of the third row lights 4 x 3 cells and a click puts a table of 4 x 3 cells into the text;
// the Home tab's input-mode group switches the input mode by its radio boxes.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/dialogs/page/epdlgaddtable.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "base/zsystem.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuptablepanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
const std::u16string kPickerWord = u"Pickers";
// The Table tab holds the table button that inserts a text table.
constexpr UINT kPickersHomePage = 9820, kPickersTablePage = 9823;
// The input-mode group's automatic check box, its text and mathematics radio boxes.
constexpr UINT kPickersAutoMode = 34720, kPickersTextMode = 34721, kPickersMathMode = 34722;
constexpr UINT kPickersRibbonBar = 20000;

DWORD PickersArgb(COLORREF c)
{
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

// Runs of rows (across) or columns of the area where at least `least` pixels are dark: the lines
// of a table drawn there, each kept once, however thick, by where it starts.
std::vector<int> PickersDarkRuns(const ui::Image& shot, const RECT& area, bool across, int least)
{
    std::vector<int> runs;
    bool inRun = false;
    const int from = across ? area.top : area.left, to = across ? area.bottom : area.right;
    for (int i = std::max(from, 0); i < to && i < (across ? shot.height() : shot.width()); ++i)
    {
        int dark = 0;
        const int a = across ? area.left : area.top, b = across ? area.right : area.bottom;
        for (int j = std::max(a, 0); j < b && j < (across ? shot.width() : shot.height()); ++j)
        {
            const DWORD p = across ? shot.Pixel(j, i) : shot.Pixel(i, j);
            if (((p >> 16) & 0xFF) < 160 && ((p >> 8) & 0xFF) < 160 && (p & 0xFF) < 160) dark++;
        }
        const bool line = dark >= least;
        if (line && !inRun) runs.push_back(i);
        inRun = line;
    }
    return runs;
}

// Pixels of the area whose red is strong and whose green and blue are weak.
int PickersRedPixels(const ui::Image& shot, const RECT& area)
{
    return scenario::PixelsWhere(shot, area,
                                 [](DWORD p) { return ((p >> 16) & 0xFF) > 190 && ((p >> 8) & 0xFF) < 70 && (p & 0xFF) < 70; });
}

// How many pixel rows lie between the area's first and last row holding red ink.
int PickersRedHeight(const ui::Image& shot, const RECT& area)
{
    int first = -1, last = -1;
    for (int y = std::max<int>(area.top, 0); y < area.bottom && y < shot.height(); ++y)
        if (PickersRedPixels(shot, RECT{area.left, y, area.right, y + 1}) > 0)
        {
            if (first < 0) first = y;
            last = y;
        }
    return first < 0 ? 0 : last - first + 1;
}

// The data table standing in the paragraph, null when none.
esDataTable* PickersTableIn(esPara* para)
{
    esObject* obj = para && para->length() > 0 ? para->GetChrObj(0) : nullptr;
    return obj && obj->isKindOf(esTableAnchor::ID()) ? static_cast<esTableAnchor*>(obj)->GetTable() : nullptr;
}
} // namespace

TEST_F(Scenario, RibbonPickers)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    esTextUI* tui = doc->GetDocument()->GetTextUI();
    ASSERT_NE(tui, nullptr);

    // 1. A word typed, then selected with Shift+Home: the selection shows over its ink.
    Type(kPickerWord);
    session.Advance(1000);
    ExpectText(doc, kPickerWord, "typed");
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 1u);
    const RECT wordLine = LineOnFrame(paras[0]);
    ASSERT_LT(wordLine.top, wordLine.bottom);
    const ui::Image typed = Shot("typed");
    Key(VK_HOME, ui::kShift);
    session.Advance(1000);
    EXPECT_NE(tui->GetSelState(), 0) << "the word is selected";
    EXPECT_GT(ChangedPixels(typed, Shot("selected"), wordLine), 0) << "the selection shows";

    // 2. The font-colour arrow's panel: a click on its Red box makes the word's pixels red.
    ShowMainToolPage(kPickersHomePage);
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kFontColour) != nullptr; }, 3000))
        << "the Home tab shows the font-colour button";
    EXPECT_EQ(PickersRedPixels(typed, wordLine), 0) << "the typed word is not red";
    auto* colours = dynamic_cast<xColorPanel*>(OpenMainToolPopup(epcmd::kFontColour));
    ASSERT_NE(colours, nullptr) << "the font-colour arrow opened the colour panel";
    ASSERT_EQ(colours->GetStandardBoxes().GetCount(), 10) << "ten standard colours";
    ASSERT_TRUE(ClickInPopup(scenario::Centre(colours->GetStandardBoxes().GetAt(1)->m_rect)));
    ASSERT_TRUE(WaitUntil([&] { return PopupWindow() == nullptr; }, 3000)) << "the pick closed the panel";
    Key(VK_END);
    session.Advance(1000);
    session.PumpUntilIdle();
    EXPECT_GT(PickersRedPixels(Shot("red"), wordLine), 20) << "the word's pixels are red";
    // 3. "28" typed into the size box, with Enter, over the selected word: its ink grows taller.
    const RECT grownArea{wordLine.left - 4, wordLine.top - 4, wordLine.left + 600, wordLine.top + 160};
    // The word is red from step 2: its height is that of its red ink.
    const int smallHeight = PickersRedHeight(Shot("small"), grownArea);
    ASSERT_GT(smallHeight, 3) << "the red word shows";
    Key(VK_HOME, ui::kShift);
    session.PumpUntilIdle();
    ASSERT_NE(tui->GetSelState(), 0) << "the word is selected again";
    ASSERT_TRUE(TypeInMainSizeBox(u"28"));
    EXPECT_EQ(std::abs(doc->GetDocument()->GetStyleSheet()->GetFont(paras[0]->GetFontAt(1), 1.0f)->m_nHeight), 2800)
        << "size 28 applied";
    Key(VK_END);
    session.Advance(1000);
    session.PumpUntilIdle();
    EXPECT_GT(PickersRedHeight(Shot("sized"), grownArea), smallHeight * 3 / 2) << "the word's ink is taller";

    // 4. In a new line, the ribbon's table button opens the table-size picker.
    Key(VK_END);
    Key(VK_RETURN);
    session.Advance(1000);
    ASSERT_EQ(Paragraphs(doc).size(), 2u);
    ShowMainToolPage(kPickersTablePage);
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kInsertTable) != nullptr; }, 3000))
        << "the Table tab shows the table button";
    ASSERT_TRUE(ClickMainToolButton(epcmd::kInsertTable));
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "the picker opened";
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    auto* picker = dynamic_cast<xPopupTablePanel*>(menu->GetPanel());
    ASSERT_NE(picker, nullptr) << "the table button's pop-up is the table-size picker";
    HWND pickerWnd = menu->GetSafeHwnd();
    session.PumpUntilIdle();

    // The pointer on the fourth column of the third row: 4 x 3 cells light up.
    const zRect grid = picker->GetGridRect();
    const int p = zPixel(1), cell = zPixel(20);
    const POINT target{grid.left + p + 3 * cell + cell / 2, grid.top + p + 2 * cell + cell / 2};
    session.MoveTo(pickerWnd, POINT{grid.left + p + cell / 2, grid.top + p + cell / 2});
    session.MoveTo(pickerWnd, target);
    session.Advance(500);
    session.PumpUntilIdle();
    EXPECT_EQ(picker->GetHotCol(), 3);
    EXPECT_EQ(picker->GetHotRow(), 2);
    const ui::Image lit = Shot("picker", pickerWnd);
    EXPECT_TRUE(lit.valid()) << "the picker's pixels";
    if (lit.valid())
    {
        // The lit cells are filled with the picker's fill colour: their centres count 4 x 3.
        const DWORD fill = PickersArgb(xVisualManager::GetInstance()->GetColor(15));
        RECT client{};
        ::GetClientRect(pickerWnd, &client);
        POINT origin{0, 0};
        ::ClientToScreen(pickerWnd, &origin);
        RECT box{};
        ::GetWindowRect(pickerWnd, &box);
        const int dx = origin.x - box.left, dy = origin.y - box.top;
        int litCells = 0;
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col)
            {
                const int x = dx + grid.left + p + col * cell + cell / 2, y = dy + grid.top + p + row * cell + cell / 2;
                if (x < lit.width() && y < lit.height() && lit.Pixel(x, y) == fill) litCells++;
            }
        EXPECT_EQ(litCells, 12) << "4 x 3 cells lit";
    }

    // The click: the picker closes and the table of 4 x 3 cells stands in the new line.
    QuickClick(pickerWnd, target);
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000)) << "the click closed the picker";
    session.PumpUntilIdle();
    session.Advance(1000);
    paras = Paragraphs(doc);
    esDataTable* table = nullptr;
    esPara* holder = nullptr;
    for (esPara* para : paras)
        if ((table = PickersTableIn(para)))
        {
            holder = para;
            break;
        }
    ASSERT_NE(table, nullptr) << "a table was inserted";
    EXPECT_EQ(table->GetColCount(), 4);
    EXPECT_EQ(table->GetRowCount(), 3);
    EXPECT_NE(holder, paras[0]) << "the table stands in the new line, not in the word's";

    // Its grid lines counted in the pixels below the word: 4 lines across, then 5 upright ones
    // over the height between the first and the last.
    const ui::Image drawn = Shot("table");
    const RECT view = ViewOnFrame();
    // From the word's own row, whose ink is far shorter than a table line.
    const RECT below{wordLine.left - 20, wordLine.top, view.right - 30, view.bottom - 30};
    const std::vector<int> across = PickersDarkRuns(drawn, below, true, zPixel(100));
    EXPECT_EQ(across.size(), 4u) << "three rows";
    if (across.size() >= 2)
    {
        const RECT between{below.left, across.front() + 3, below.right, across.back() - 1};
        const int tall = (int)(between.bottom - between.top);
        EXPECT_EQ(PickersDarkRuns(drawn, between, false, tall * 9 / 10).size(), 5u) << "four columns";
    }

    // The picker's item below the grid opens the table dialog: 2 x 2 typed, OK, a second table
    // with the caret clicked back to the end of the typed word.
    {
        esPara* word = Paragraphs(doc)[0];
        epDocView* view = ActiveDocView();
        ASSERT_NE(view, nullptr);
        const POINT end = ClientAtChar(view, word, word->length() - 1);
        ::Sleep(600); // apart from the last press by more than the double-click time
        QuickClick(view->GetSafeHwnd(), POINT{end.x + 2, end.y + 2});
        Key(VK_END);
        session.PumpUntilIdle();
    }
    ASSERT_TRUE(ClickMainToolButton(epcmd::kInsertTable));
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "the picker opened again";
    xPopupMenu* again = xPopupMenu::GetActiveMenu();
    ASSERT_TRUE(again->GetPanel());
    xToolbarButton* item = again->GetPanel()->FindButton(epcmd::kInsertTable);
    ASSERT_NE(item, nullptr) << "the picker offers the table dialog below its grid";
    const zRect face = item->GetButtonRect();
    EXPECT_GE(face.top, picker->GetGridRect().bottom) << "below the grid";
    bool asked = false;
    session.OnModal(IDD_ADDTABLE, [&](HWND) {
        asked = true;
        session.Edit(IDC_ADDTABLE_COLUMNS).Type(u"2");
        session.Edit(IDC_ADDTABLE_ROWS).Type(u"2");
        session.Click(IDOK);
    });
    const POINT itemAt{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    session.MoveTo(again->GetSafeHwnd(), itemAt);
    QuickClick(again->GetSafeHwnd(), itemAt);
    ASSERT_TRUE(WaitUntil([&] { return session.PendingModals() == 0; }, 6000)) << "the table dialog ran";
    session.PumpUntilIdle();
    EXPECT_TRUE(asked);
    int tables = 0;
    bool twoByTwo = false;
    for (esPara* para : Paragraphs(doc))
        for (int i = 0; i < para->length(); i++)
            if (esObject* obj = para->GetChrObj(i); obj && obj->isKindOf(esTableAnchor::ID()))
                if (esDataTable* t = static_cast<esTableAnchor*>(obj)->GetTable())
                {
                    ++tables;
                    twoByTwo = twoByTwo || (t->GetColCount() == 2 && t->GetRowCount() == 2);
                }
    EXPECT_EQ(tables, 2);
    EXPECT_TRUE(twoByTwo) << "the dialog's size";

    // The Home tab's input-mode group: its radio boxes switch the input mode.
    Key(VK_END, ui::kCtrl);
    session.PumpUntilIdle();
    ShowMainToolPage(kPickersHomePage);
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(kPickersMathMode) != nullptr; }, 3000))
        << "the Home tab shows the input-mode group";
    HWND bar = main->GetDockManager()->GetDockBar(kPickersRibbonBar)->GetPanelWnd()->GetSafeHwnd();
    // A click on a control, then the pointer away from the bar: the mode, and the control's mark
    // as it shows once no highlight covers it.
    auto choose = [&](UINT command, int mode, const char* what)
    {
        xToolbarButton* control = MainToolButton(command);
        ASSERT_NE(control, nullptr) << what;
        const zRect mark = control->GetImageRect();
        const RECT markOnFrame = scenario::OnFrame(frame, bar, RECT{mark.left, mark.top, mark.right, mark.bottom});
        const ui::Image before = Shot(std::string(what) + "-before");
        ASSERT_TRUE(ClickMainToolButton(command));
        session.MoveTo(ActiveView(), POINT{400, 400});
        session.Advance(1000);
        session.PumpUntilIdle();
        EXPECT_EQ(tui->GetInputMode(), mode) << what;
        EXPECT_GT(ChangedPixels(before, Shot(what), markOnFrame), 0) << what << ": the control shows its new state";
    };
    choose(kPickersMathMode, 2, "math-mode");
    choose(kPickersTextMode, 1, "text-mode");
    choose(kPickersAutoMode, ES_INPUT_AUTO, "automatic-mode");

    // Closed without saving.
    session.AnswerMessageBox(IDNO);
    CloseActiveDocument();
    session.PumpUntilIdle();
    EXPECT_EQ(Finish(), 0);
}
