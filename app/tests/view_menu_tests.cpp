// The document view's context menus: which entries the text menu offers in each situation of the
// edit controller (a caret, a selection, table cells, ink on a page, a homework document), and
// what a right-button release in the program's own frame does: the text menu with the captions
// the command table gives, a running tool finished without a menu, a temporary mode only
// restored. The shown menus are kept as test-output/view-menu-<kind>.png for a person to open.
#include <gtest/gtest.h>

#include <afxole.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewmenu.h"
#include "app/tests/canvasview.h"
#include "app/tests/docfixture.h"
#include "app/tests/textview.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocpage.h"
#include "document/edit/esselector.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/segments/essegtext.h"
#include "document/shapes/esshapeline.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

namespace
{
bool Has(const std::vector<UINT>& ids, UINT id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The entries of a panel in order, 0 for a separator.
std::vector<UINT> EntriesOf(const xToolbarPanel* panel)
{
    std::vector<UINT> ids;
    for (xToolbarButton* b = panel ? panel->GetFirstButton() : nullptr; b; b = b->GetNext())
        ids.push_back(b->IsSeparator() ? 0u : b->GetButtonInfo() ? b->GetButtonInfo()->m_nID : 1u);
    return ids;
}

class TextMenus : public textview::TextView
{
protected:
    // The first line of paragraph 2 selected from character a to b.
    void SelectChars(int a, int b)
    {
        ui->GetSelector()->Select(paras[2], a, b);
        ASSERT_EQ(ui->GetSelState(), ES_SS_TEXT);
    }
};
} // namespace

// The text menu of a caret in the page's body, then of a selection on one line (which adds the
// entries for its other occurrences), entry for entry; ink on a page puts its clear entry first.
TEST_F(TextMenus, TheTextMenuListsItsEntriesInOrderForACaretASelectionAndInk)
{
    ASSERT_NE(ui, nullptr);
    struct Row
    {
        const char* situation;
        int selectFrom, selectTo; // -1: a caret
        bool ink;
        int correct;
        std::vector<UINT> entries;
    } rows[] = {
        {"a caret in the body", -1, -1, false, 0,
         {57635, 57634, 57637, 32996, 34681, 0, 32900, 32886, 34931, 0, 32821, 844, 1741, 33486, 0, 34929, 34923, 0,
          874, 34935, 34933, 0, 33250, 34773, 34675, 0, 2197}},
        {"a selection on one line", 2, 7, false, 0,
         {57635, 57634, 57637, 32996, 34681, 0, 32900, 32886, 34931, 995, 0, 32821, 844, 1741, 33486, 0, 34929, 34923,
          0, 34934, 0, 874, 34935, 34933, 0, 34773, 34675, 0, 2197}},
        {"ink on a page, the correction offered", -1, -1, true, 1,
         {34678, 0, 57635, 57634, 57637, 32996, 34681, 0, 32900, 32886, 34931, 0, 32821, 844, 1741, 33486, 0, 34929,
          34923, 0, 874, 34935, 34933, 0, 33250, 34773, 34675, 0, 875, 0, 2197}},
    };
    for (const Row& r : rows)
    {
        if (r.selectFrom >= 0)
            SelectChars(r.selectFrom, r.selectTo);
        else
            ui->CancelSel(ePos(paras[2], 3, ES_TRIM_NORMAL));
        if (r.ink) doc->get_ppl()->GetFirstPage()->MakeTraceBox(0);
        EXPECT_EQ(epViewMenu::TextEntries(agent, r.correct), r.entries) << r.situation;
        if (r.ink) doc->get_ppl()->ClearAllInkTraces();
    }
    ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
    EXPECT_TRUE(epViewMenu::TextEntries(nullptr, 1).empty()) << "no agent, no menu";
}

// Cells of a table selected: the colour button, the alignment sub-menu and the cell commands take
// the place of the text entries; a data table adds its own entry before the last.
TEST_F(TextMenus, SelectedCellsShowTheCellEntries)
{
    ASSERT_NE(ui, nullptr);
    esDataTable table;
    table.SetGrid(2, 2);
    seltest::FillCells(table, u"ab");
    ui->GetSelector()->Select(table.GetCellByCR(0, 0, FALSE)->GetFirst(), 1, table.GetCellByCR(1, 1, FALSE)->GetFirst(), 1);
    ASSERT_EQ(ui->GetSelState(), ES_SS_CELL);
    ASSERT_EQ(ui->GetActiveTable(), &table);
    const std::vector<UINT> cells{57635, 57634, 57637, 32996, 34681, 0, 33242, 9864, 415, 979, 448, 0, 34793,
                                  34794, 420, 421, 0, 33240, 33490, 5296, 0, 34875, 2197};
    EXPECT_EQ(epViewMenu::TextEntries(agent, 0), cells) << "a data table also offers 34875";
    EXPECT_FALSE(Has(epViewMenu::TextEntries(agent, 0), 32900)) << "no text entries among the cells";
    ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
    EXPECT_EQ(epViewMenu::CellAlignEntries(),
              (std::vector<UINT>{33254, 33255, 33256, 0, 33257, 33258, 33259, 0, 33260, 33261, 33262}));
}

// A homework document keeps its text to itself: no 32996 and 34681 in its text menu, which is
// otherwise the plain document's.
TEST(HomeworkTextMenu, AHomeworkDocumentsTextMenuHasNo32996And34681)
{
    ui::Session session;
    // The text menu's entries of the document, whose one reference it takes.
    auto entries = [&](epDocument* doc, bool homework)
    {
        esTextPage* page = nullptr;
        std::vector<esPara*> paras;
        esTopTable* body = textview::MakeBody(doc, page, 2, textview::kLine, paras);
        EXPECT_EQ(doc->IsHomeWork(0), homework ? 1 : 0);
        epDocView* view = textview::OpenView(doc);
        std::vector<UINT> ids;
        if (view)
        {
            esTextUI* ui = doc->GetTextUI();
            ui->SetTextUI(body);
            ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
            ids = epViewMenu::TextEntries(view->GetAgent(), 0);
            ui->SetTextUI(nullptr);
            view->GetParentFrame()->DestroyWindow();
        }
        session.PumpUntilIdle();
        doc->Release();
        return ids;
    };
    auto* plainDoc = new epDocument(nullptr);
    plainDoc->AddRef();
    const std::vector<UINT> plain = entries(plainDoc, false);
    epDocument* homeworkDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(textview::MakeHomeworkDocument(homeworkDoc));
    const std::vector<UINT> homework = entries(homeworkDoc, true);
    ASSERT_TRUE(Has(plain, 32996));
    ASSERT_TRUE(Has(plain, 34681));
    EXPECT_FALSE(Has(homework, 32996));
    EXPECT_FALSE(Has(homework, 34681));
    std::vector<UINT> expected = plain;
    expected.erase(std::remove_if(expected.begin(), expected.end(), [](UINT id) { return id == 32996 || id == 34681; }),
                   expected.end());
    EXPECT_EQ(homework, expected) << "nothing else differs";
}

namespace
{
// The program's own frame and a new document of the program in its editor, with a typed line.
class FrameMenus : public doctest::DocFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NE(frame, nullptr);
        if (!xBtnInfoList::Find(57634)) app.BuildCommandTable();
        frame->ShowWindow(SW_SHOW);
        view = NewFocusedEditor();
        ASSERT_NE(view, nullptr);
        agent = view->GetAgent();
        session.Type(u"Words of a line");
        session.PumpUntilIdle();
        ASSERT_NE(agent->GetTUI(ES_TUI_ANY), nullptr);
    }
    void TearDown() override
    {
        CloseMenu();
        epViewMenu::SetRefLineWord(0);
    }

    // A right click in the middle of the view's client area, long enough after the last one to
    // be no double click.
    void RightClick()
    {
        session.Advance(1000);
        RECT client;
        ::GetClientRect(view->GetSafeHwnd(), &client);
        session.Click(view->GetSafeHwnd(), POINT{client.right / 3, client.bottom / 4}, ui::Button::Right);
        session.PumpUntilIdle();
    }
    static xPopupMenu* Menu() { return xPopupMenu::GetActiveMenu(); }
    void CloseMenu()
    {
        if (xPopupMenu* menu = Menu())
        {
            menu->GetPanel()->Close(TRUE);
            session.PumpUntilIdle();
        }
    }
    // The shown menu's picture, kept for a person to open, with ink in its entries.
    void KeepPicture(const std::string& name)
    {
        xPopupMenu* menu = Menu();
        ASSERT_NE(menu, nullptr) << name;
        ui::Image shot = session.Snapshot(menu->GetSafeHwnd());
        ASSERT_TRUE(shot.valid()) << name;
        std::filesystem::create_directories(testsupport::OutputDir());
        shot.SavePng(testsupport::OutputDir() + "/view-menu-" + name + ".png");
        EXPECT_GT(shot.InkApart(RECT{0, 0, shot.width(), shot.height()}, 90), 50) << name << " shows its entries";
    }
    // The entries shown for a list built elsewhere, as the view builds its menus.
    void Show(const std::vector<UINT>& entries)
    {
        xPopupMenuPanel* panel = epDocView::MakeContextMenu(frame, entries);
        ASSERT_NE(panel, nullptr);
        RECT window;
        ::GetWindowRect(view->GetSafeHwnd(), &window);
        frame->ShowPopupPanel(panel, POINT{window.left + 40, window.top + 40});
        session.PumpUntilIdle();
    }

    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
};
} // namespace

// A right click on the typed text shows the text menu as the command table describes it, each
// entry with its caption; choosing Copy sends the command to the view.
TEST_F(FrameMenus, ARightClickOnTextShowsTheTextMenu)
{
    RightClick();
    xPopupMenu* menu = Menu();
    ASSERT_NE(menu, nullptr) << "a right click on text shows a menu";
    const std::vector<UINT> shown = EntriesOf(menu->GetPanel());
    EXPECT_EQ(shown, epViewMenu::Shown(epViewMenu::TextEntries(agent, 0)));
    for (UINT id : {57635u, 57634u, 57637u, 32900u}) EXPECT_TRUE(Has(shown, id)) << id;
    KeepPicture("text");
    CloseMenu();
    EXPECT_EQ(Menu(), nullptr);
}

// The cell menu with its colour button and alignment sub-menu, and the canvas menu, as the view
// builds them.
TEST_F(FrameMenus, TheCellAndCanvasMenusShowTheirEntries)
{
    esTextUI* ui = agent->GetTUI(ES_TUI_ANY);
    esDataTable table;
    table.SetGrid(2, 2);
    seltest::FillCells(table, u"ab");
    const esCaret saved = ui->caret();
    ui->GetSelector()->Select(table.GetCellByCR(0, 0, FALSE)->GetFirst(), 0, table.GetCellByCR(1, 0, FALSE)->GetFirst(), 1);
    ASSERT_EQ(ui->GetSelState(), ES_SS_CELL);
    const std::vector<UINT> cells = epViewMenu::TextEntries(agent, 0);
    ui->CancelSel(ePos(saved.Owner(), saved.Pos(), ES_TRIM_NORMAL));
    Show(cells);
    ASSERT_NE(Menu(), nullptr);
    xBasePopupPanel* panel = Menu()->GetPanel();
    EXPECT_NE(panel->FindButton(415), nullptr);
    if (xBtnInfoList::Find(33242))
    {
        xToolbarButton* color = panel->FindButton(33242);
        ASSERT_NE(color, nullptr);
        EXPECT_TRUE(color->isKindOf(u"xToolbarColorButton")) << "the cell colour is a colour button";
    }
    if (xBtnInfoList::Find(9864))
    {
        xToolbarButton* align = panel->FindButton(9864);
        ASSERT_NE(align, nullptr);
        ASSERT_TRUE(align->isKindOf(u"xToolbarPopupMenuButton"));
        EXPECT_EQ(EntriesOf(static_cast<xToolbarPopupMenuButton*>(align)->GetMenuPanel()),
                  epViewMenu::Shown(epViewMenu::CellAlignEntries()));
    }
    KeepPicture("table");
    CloseMenu();

    esCanvas* canvas = agent->GetActiveCanvas();
    const std::vector<UINT> canvasEntries = canvas ? epViewMenu::CanvasEntries(agent)
                                                   : std::vector<UINT>{57635, 57634, 57637, 32996, 0, 32900, 32886, 33149,
                                                                       0, 34676, 0, 34874};
    Show(canvasEntries);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(EntriesOf(Menu()->GetPanel()), epViewMenu::Shown(canvasEntries));
    KeepPicture("canvas");
}

// An id the command table does not describe, or describes with no text, is left out, and no
// separator is left doubled, first or last for it.
TEST_F(FrameMenus, EntriesAbsentFromTheCommandTableAreLeftOut)
{
    ASSERT_NE(xBtnInfoList::Find(57634), nullptr);
    // 1 and 2 are described nowhere.
    ASSERT_EQ(xBtnInfoList::Find(1), nullptr);
    ASSERT_EQ(xBtnInfoList::Find(2), nullptr);
    struct Row
    {
        std::vector<UINT> entries, shown;
    } rows[] = {
        {{1, 0, 57634, 0, 2}, {57634}},
        {{57634, 0, 1, 2, 0, 57634}, {57634, 0, 57634}},
        {{1, 0, 2}, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(epViewMenu::Shown(r.entries), r.shown);
    // A description the text tables give no caption or tip would be a blank entry.
    UINT blank = 0;
    xBtnInfoList::Enum([&](xBtnInfo* info) {
        if (!blank && info->m_short.IsEmpty() && info->m_tip.IsEmpty()) blank = info->m_nID;
    });
    if (blank)
    {
        EXPECT_EQ(epViewMenu::Shown({57634, 0, blank}), std::vector<UINT>{57634}) << blank;
    }
    EXPECT_EQ(epViewMenu::MakePanel(nullptr, {1, 0, 2}), nullptr) << "nothing left: no menu";
    xPopupMenuPanel* panel = epViewMenu::MakePanel(nullptr, {1, 57634, 0, 2});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(EntriesOf(panel), std::vector<UINT>{57634});
    delete panel;
}

// A release while the cutting line is being drawn finishes it without a menu: the first drops the
// points, the next leaves the tool; the outline tool and any other tool end at once.
TEST_F(FrameMenus, AReleaseWhileAToolRunsFinishesItWithNoMenu)
{
    if (!agent->GetActiveCanvas()) GTEST_SKIP() << "the program's new document has no active canvas";
    ASSERT_EQ(agent->SetActiveTool(953, 1), 1);
    agent->DrawPolyline(POINT{1000, 1000}, 1);
    ASSERT_EQ(epUIAgent::GetPolylinePointCount(), 1);
    RightClick();
    EXPECT_EQ(Menu(), nullptr) << "no menu while drawing the line";
    EXPECT_EQ(epUIAgent::GetPolylinePointCount(), 0) << "the line in progress is finished";
    EXPECT_EQ(agent->GetActiveTool(), 953) << "the tool stays for the next line";
    RightClick();
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(agent->GetActiveTool(), 0) << "a release with no line leaves the tool";

    for (int tool : {1082, 959})
    {
        ASSERT_EQ(agent->SetActiveTool(tool, 1), 1);
        RightClick();
        EXPECT_EQ(Menu(), nullptr) << tool;
        EXPECT_EQ(agent->GetActiveTool(), 0) << tool;
        EXPECT_EQ(::GetCapture(), nullptr) << tool;
    }
}

// In a temporary edit mode the release only restores the saved mode: no menu.
TEST_F(FrameMenus, InATemporaryModeTheReleaseOnlyRestoresTheMode)
{
    const DWORD before = agent->GetEditMode(0) & 0xFFFF;
    struct Row
    {
        DWORD mode;
    } rows[] = {{16}, {32}, {128}, {0x1000}};
    for (const Row& r : rows)
    {
        agent->SetEditMode(r.mode);
        ASSERT_EQ(agent->GetEditMode(r.mode), r.mode);
        RightClick();
        EXPECT_EQ(Menu(), nullptr) << std::hex << r.mode;
        CloseMenu();
        EXPECT_EQ(agent->GetEditMode(0) & 0xFFFF, 1u) << std::hex << r.mode << " gave way to the normal mode";
        agent->SetEditMode(before);
    }
}

namespace
{
class CanvasMenus : public viewtest::CanvasView
{
protected:
    CanvasMenus() { epViewMenu::SetRefLineWord(0); }
    ~CanvasMenus() override
    {
        Canvas()->GetRefLine()->SetRefLine(0);
        epViewMenu::SetRefLineWord(0);
    }
    // A text box on the canvas, selected.
    esShapeLine* AddSelectedBox()
    {
        auto* box = new esShapeLine(POINT{1000, 1000}, ES_SEG_TEXT, 0);
        static_cast<esSegText*>(box->GetSeg())->MovePoint(zPoint(9000, 4000), 1, 0, nullptr);
        Canvas()->AddItem(box, 1);
        box->RecalcLayout();
        Canvas()->SetSelObj(box, 3);
        return box;
    }
};

// Whether the entries hold the run in order, one right after the other.
bool HasRun(const std::vector<UINT>& ids, const std::vector<UINT>& run)
{
    return std::search(ids.begin(), ids.end(), run.begin(), run.end()) != ids.end();
}
} // namespace

// The canvas menu entry for entry: without a selection, and with a selected shape of the canvas
// (its property entries, the style entry after a separator); ink puts its clear entry first.
TEST_F(CanvasMenus, TheCanvasMenuListsItsEntriesInOrderWithAndWithoutASelection)
{
    ASSERT_NE(Canvas(), nullptr);
    // The page's own canvas is fixed and focused: no 34874; without a selection 34675 for 34676,
    // with one 34773 before it.
    ASSERT_TRUE(Canvas()->IsFixed());
    EXPECT_EQ(epViewMenu::CanvasEntries(agent),
              (std::vector<UINT>{57635, 57634, 57637, 32996, 0, 32900, 32886, 33149, 0, 34675}));
    AddSelectedBox();
    ASSERT_NE(Canvas()->GetActive(), nullptr);
    EXPECT_EQ(epViewMenu::CanvasEntries(agent),
              (std::vector<UINT>{57635, 57634, 57637, 32996, 0, 32900, 32886, 33148, 33149, 0, 34773, 34676, 0, 32874, 33402,
                                 33137, 1138, 33147, 0, 630}));
    doc->get_ppl()->GetFirstPage()->MakeTraceBox(0);
    const std::vector<UINT> inked = epViewMenu::CanvasEntries(agent);
    doc->get_ppl()->ClearAllInkTraces();
    ASSERT_GE(inked.size(), 2u);
    EXPECT_EQ(inked[0], 34678u) << "ink puts its clear entry first";
    EXPECT_EQ(inked[1], 0u);
}

// The canvas's reference-line mode brings its entries (the angle ones for the modes in 0x30,
// else the point ones); once the mode ends they stay for four menus and the fifth has none.
TEST_F(CanvasMenus, ReferenceLineEntriesFollowTheCanvasModeAndOutliveItByFourMenus)
{
    const std::vector<UINT> points{0, 1137, 1134, 1135, 1136};
    const std::vector<UINT> angles{0, 1129, 1130, 1131};
    struct Row
    {
        DWORD mode;
        const std::vector<UINT>& run;
    } rows[] = {{0x01, points}, {0x04, points}, {0x10, angles}, {0x21, angles}};
    for (const Row& r : rows)
    {
        epViewMenu::SetRefLineWord(0);
        EXPECT_FALSE(HasRun(epViewMenu::CanvasEntries(agent), r.run)) << std::hex << r.mode << " before the mode";
        Canvas()->GetRefLine()->SetRefLine(r.mode << 8);
        ASSERT_EQ(agent->GetRefLineMode(), (int)r.mode);
        EXPECT_TRUE(HasRun(epViewMenu::CanvasEntries(agent), r.run)) << std::hex << r.mode << " while on";
        Canvas()->GetRefLine()->SetRefLine(0);
        for (int menu = 1; menu <= 4; ++menu)
            EXPECT_TRUE(HasRun(epViewMenu::CanvasEntries(agent), r.run)) << std::hex << r.mode << " menu " << menu;
        const std::vector<UINT> fifth = epViewMenu::CanvasEntries(agent);
        EXPECT_FALSE(Has(fifth, 1137) || Has(fifth, 1129)) << std::hex << r.mode << " the fifth menu";
    }
}

// The presentation page's menu and the edit handles' menu, entry for entry; ink puts its clear
// entry first in the presentation page's too.
TEST_F(CanvasMenus, TheProjectAndHandleMenusListTheirEntriesInOrder)
{
    const std::vector<UINT> project{34816, 34827, 0, 34824, 34825, 0, 34822, 34823, 34801, 0, 34809};
    EXPECT_EQ(epViewMenu::ProjectEntries(agent), project);
    doc->get_ppl()->GetFirstPage()->MakeTraceBox(0);
    std::vector<UINT> inked{34678, 0};
    inked.insert(inked.end(), project.begin(), project.end());
    EXPECT_EQ(epViewMenu::ProjectEntries(agent), inked);
    doc->get_ppl()->ClearAllInkTraces();
    EXPECT_EQ(epViewMenu::HandleEntries(), (std::vector<UINT>{33029, 0, 34973, 34975, 0, 34974, 34972}));
}

// A shape selected on the page's canvas while the text keeps its controller: the right click
// shows the drawing's menu; in the transform mode (no normal mode bit) it shows none.
TEST_F(FrameMenus, ASelectedShapeShowsTheCanvasMenuButNoneInTheTransformMode)
{
    esCanvas* canvas = agent->GetActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    auto* box = new esShapeLine(POINT{1000, 1000}, ES_SEG_TEXT, 0);
    static_cast<esSegText*>(box->GetSeg())->MovePoint(zPoint(6000, 3000), 1, 0, nullptr);
    canvas->AddItem(box, 1);
    box->RecalcLayout();
    canvas->SetSelObj(box, 3);
    ASSERT_NE(canvas->GetActive(), nullptr);
    const std::vector<UINT> expected = epViewMenu::Shown(epViewMenu::CanvasMenuFor(agent));
    ASSERT_TRUE(Has(expected, 57634));
    RightClick();
    ASSERT_NE(Menu(), nullptr) << "a right click with a shape selected shows a menu";
    EXPECT_EQ(EntriesOf(Menu()->GetPanel()), expected) << "the drawing's menu, not the text's";
    CloseMenu();

    agent->SetEditMode(2);
    ASSERT_EQ(agent->GetEditMode(EP_EDIT_NORMAL), 0u);
    RightClick();
    EXPECT_EQ(Menu(), nullptr) << "no menu in the transform mode";
    CloseMenu();
    agent->SetEditMode(1);
    canvas->SetSelObj(nullptr, 3);
}

// Inside a container's window the menu offers only the clipboard: the container owns the rest.
TEST_F(FrameMenus, InPlaceTheMenuOffersOnlyTheClipboard)
{
    auto* served = dynamic_cast<COleServerDoc*>(view->GetDocument());
    ASSERT_NE(served, nullptr);
    served->m_pInPlaceFrame = view->GetParentFrame();
    ASSERT_EQ(agent->IsInPlaceActive(), 1);
    RightClick();
    xPopupMenu* menu = Menu();
    std::vector<UINT> shown = menu ? EntriesOf(menu->GetPanel()) : std::vector<UINT>{};
    CloseMenu();
    served->m_pInPlaceFrame = nullptr;
    EXPECT_EQ(shown, epViewMenu::Shown({57635, 57634, 57637}));
    EXPECT_FALSE(shown.empty());
}
