// The find panel over a document in a child frame of the main frame: its runs and messages,
// its histories, its layout and where its window goes.
#include "app/tests/docfixture.h"
#include "app/tests/viewfixture.h"

#include <afxframe.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/find/epdlgsearchprogress.h"
#include "app/find/epfindpanel.h"
#include "app/slideshow/epplayview.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "base/zsystem.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esspider.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/frame/xchildwnd.h"

namespace
{
// The favourites list holds exactly these (text, options, ticked) rows.
void SetFavourites(epCollectBox& list, std::initializer_list<std::tuple<const char16_t*, DWORD, int>> rows)
{
    xItemArray items;
    for (const auto& [text, data, ticked] : rows)
    {
        auto* item = new xListItemData(text, data);
        item->SetCheck(ticked);
        items.Add(item);
    }
    list.LoadItems(items);
}

class FindPanel : public doctest::DocFixture
{
protected:
    FindPanel()
    {
        editors = new epDocTemplate(104, RUNTIME_CLASS(epDoc), RUNTIME_CLASS(xChildWnd), RUNTIME_CLASS(epDocView));
        app.AddDocTemplate(editors);
    }
    ~FindPanel() override
    {
        panel.ClosePanel(nullptr);
        for (esTextUI* ui : uis) ui->SetTextUI(nullptr);
    }

    // A new document in an editor view of its own child frame, its body holding the lines.
    epDocView* Open(const std::vector<std::u16string>& lines)
    {
        auto* doc = dynamic_cast<epDoc*>(editors->OpenDocumentFile(nullptr));
        session.PumpUntilIdle();
        if (!doc) return nullptr;
        auto* view = dynamic_cast<epDocView*>(frame->MDIGetActive()->GetActiveView());
        epDocument* lib = doc->GetDocument();
        auto* page = dynamic_cast<esTextPage*>(lib->get_ppl()->GetFirstPage());
        esTopTable* table = page->GetTopTable();
        esCell* cell = table->GetFirstCell();
        // The new document's empty paragraph takes the first line (the page's rows hold it);
        // the others follow it.
        for (size_t i = 0; i < lines.size(); i++)
        {
            auto* para = i == 0 ? static_cast<esPara*>(cell->GetFirst()) : new esPara();
            linetest::Fill(*para, lines[i], 0);
            if (i > 0) cell->Append(para);
        }
        lib->GetStyleSheet()->CheckMakeFont0();
        // The new paragraphs laid out before the view paints them.
        lib->AdjustLayoutPages(1);
        view->GetAgent()->LayoutPages();
        session.PumpUntilIdle();
        esTextUI* ui = lib->GetTextUI();
        ui->SetTextUI(table);
        ui->CancelSel(cell->GetFirst()->first());
        uis.push_back(ui);
        tables.push_back(table);
        return view;
    }
    std::u16string Body(size_t i = 0) const
    {
        std::u16string all;
        for (esTextLine* l = tables[i]->GetFirstCell()->GetFirst(); l; l = l->m_pNext) all += linetest::Text(*l) + u"\n";
        return all;
    }
    void Type(xEditBox& box, const std::u16string& text) { box.SetText(reinterpret_cast<const WCHAR*>(text.c_str())); }
    epWndFinder& W() { return *panel.GetFinder(); }
    std::u16string Focused() const
    {
        HWND focus = ::GetFocus();
        if (focus && (focus == W2().m_wndFind.m_hWnd || ::IsChild(W2().m_wndFind.m_hWnd, focus))) return u"find";
        if (focus && (focus == W2().m_wndReplace.m_hWnd || ::IsChild(W2().m_wndReplace.m_hWnd, focus))) return u"replace";
        return u"other";
    }
    const epWndFinder& W2() const { return *const_cast<epFindPanel&>(panel).GetFinder(); }
    // The window's rectangle in its parent frame's client coordinates.
    // The panel over a one-line document with its replace row, two favourites shown and both
    // boxes typed into: what its pictures show.
    bool ShowFullPanel()
    {
        epDocView* view = Open({u"abc"});
        if (!view) return false;
        panel.ShowPanel(view, 1);
        epCollectBox& list = W().m_wndCollect;
        list.SetFilePath(reinterpret_cast<const WCHAR*>(Path("myfinds.dat").c_str()));
        SetFavourites(list, {{u"apple", 9, 1}, {u"pear", 3, 0}});
        panel.OnPanelCommand(EP_FIND_SHOW_FAVOURITES);
        Type(W().m_wndFind, u"apple");
        Type(W().m_wndReplace, u"plum");
        return true;
    }
    CRect Place()
    {
        CRect r;
        W().GetWindowRect(&r);
        W().GetParent()->ScreenToClient(&r);
        return r;
    }
    CRect ViewPlace(epDocView* view)
    {
        CRect r;
        view->GetClientRect(&r);
        view->ClientToScreen(&r);
        view->GetParentFrame()->ScreenToClient(&r);
        return r;
    }

    epDocTemplate* editors = nullptr;
    std::vector<esTextUI*> uis;
    std::vector<esTopTable*> tables;
    epFindPanel panel;
};

TEST_F(FindPanel, FindAllCountsItsMatchesAndNothingFoundIsTheNumberedMessage)
{
    epDocView* view = Open({u"one apple, two apples", u"pear"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 0);
    ASSERT_TRUE(panel.IsWindowValid());

    Type(W().m_wndFind, u"apple");
    panel.OnPanelCommand(EP_FIND_ALL);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"共找到 2 处匹配内容。");
    EXPECT_EQ(dialogs.shown[0].type, 64u);

    dialogs.shown.clear();
    Type(W().m_wndFind, u"pear");
    panel.OnPanelCommand(EP_FIND_ALL);
    EXPECT_TRUE(dialogs.shown.empty()) << "one match shows no count";

    Type(W().m_wndFind, u"plum");
    panel.OnPanelCommand(EP_FIND_NEXT);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].number, 2355);
}

TEST_F(FindPanel, ReplaceAllReportsItsCountAndChangesTheText)
{
    epDocView* view = Open({u"cat and cat", u"no dogs", u"a cat"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 1);
    Type(W().m_wndFind, u"cat");
    Type(W().m_wndReplace, u"fox");
    panel.OnPanelCommand(EP_FIND_REPLACE_ALL);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"共替换 3 处匹配内容。");
    EXPECT_EQ(Body(), u"fox and fox\nno dogs\na fox\n");
    ASSERT_EQ(W().m_wndReplace.GetCount(), 1);

    dialogs.shown.clear();
    panel.OnPanelCommand(EP_FIND_REPLACE_ALL);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].number, 2355) << "nothing left to replace";
}

TEST_F(FindPanel, RefusedPatternsSelectTheirBoxAndRunNothing)
{
    epDocView* view = Open({u"abc"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 1);
    panel.OnPanelCommand(EP_FIND_OPTION_LAST); // the expression option
    ASSERT_EQ(panel.GetOptions(), 11u);

    Type(W().m_wndFind, u"(a");
    panel.OnPanelCommand(EP_FIND_ALL);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"无效的正则表达式!");
    EXPECT_EQ(dialogs.shown[0].type, 16u);
    EXPECT_EQ(Focused(), u"find");
    EXPECT_EQ(W().m_wndFind.GetCount(), 0) << "no history for a refused run";

    dialogs.shown.clear();
    Type(W().m_wndFind, u"a");
    Type(W().m_wndReplace, u"a\\x");
    panel.OnPanelCommand(EP_FIND_REPLACE_ALL);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"无效的替换表达式!");
    EXPECT_EQ(Focused(), u"replace");
    EXPECT_EQ(Body(), u"abc\n");
}

// The option word carries the group in its top byte; a selection range without a selection
// falls back to the whole text; the direction follows the command.
TEST_F(FindPanel, TheSpiderCarriesTheGroupTheOptionsTheRangeAndTheDirection)
{
    epDocView* view = Open({u"ab ab"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 0);
    esTextUI* ui = uis[0];
    Type(W().m_wndFind, u"(a)(b)");
    zwstr find, replace;
    {
        esSpider spider;
        EXPECT_EQ(panel.PrepareSearch(2017, ui, spider, find, replace), -1) << "group finds need the expression option";
    }
    panel.ToggleOption(8);
    W().m_wndRange.SetCurSel(3);
    W().m_wndType.SetCurSel(4);
    {
        esSpider spider;
        EXPECT_EQ(panel.PrepareSearch(2017, ui, spider, find, replace), 2);
        EXPECT_EQ(spider.m_dwOptions, (2u << 24) | 11u);
        EXPECT_EQ(spider.m_nRange, 0);
        EXPECT_EQ(W().m_wndRange.GetCurSel(), 0);
        EXPECT_EQ(spider.m_wFilter, 4);
        EXPECT_EQ(spider.m_bForward, 1);
    }
    {
        esSpider spider;
        EXPECT_EQ(panel.PrepareSearch(EP_FIND_PREV, ui, spider, find, replace), 1);
        EXPECT_EQ(spider.m_dwOptions, 11u);
        EXPECT_EQ(spider.m_bForward, 0);
    }
    W().m_wndType.SetCurSel(0);
    {
        esSpider spider;
        EXPECT_EQ(panel.PrepareSearch(EP_FIND_REPLACE, ui, spider, find, replace), 3);
        EXPECT_EQ(spider.m_wFilter, 7);
    }
}

TEST_F(FindPanel, AKnownFindTextKeepsItsPlaceAndTakesTheNewOptions)
{
    epDocView* view = Open({u"red green blue"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 0);
    for (const char16_t* t : {u"red", u"green", u"blue"})
    {
        Type(W().m_wndFind, t);
        panel.OnPanelCommand(EP_FIND_NEXT);
    }
    ASSERT_EQ(W().m_wndFind.GetCount(), 3);
    panel.ToggleOption(4);
    Type(W().m_wndFind, u"green");
    panel.OnPanelCommand(EP_FIND_NEXT);
    ASSERT_EQ(W().m_wndFind.GetCount(), 3);
    const auto& items = W().m_wndFind.GetItemList();
    EXPECT_EQ(std::u16string(items[1].m_strText.GetString()), u"green");
    EXPECT_EQ(items[1].m_dwData, 7u);
    EXPECT_EQ(items[0].m_dwData, 3u);
}

TEST_F(FindPanel, WithoutAnActiveTextTheRunsSaySoAndTheHistoriesStay)
{
    epDocView* view = Open({u"abc"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 0);
    uis[0]->SetTextUI(nullptr);
    Type(W().m_wndFind, u"abc");
    panel.OnPanelCommand(EP_FIND_NEXT);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"当前视图中没有活动文字.");
    EXPECT_EQ(W().m_wndFind.GetCount(), 0);
}

TEST_F(FindPanel, ItsHeightFollowsTheReplaceRowAndTheFavourites)
{
    epDocView* view = Open({u"abc"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 0);
    const int r = xVisualControl::GetButtonHeight(0), g = zPixel(4), v = zPixel(5);
    EXPECT_EQ(panel.GetPanelSize().cy, v + r + g + r + 2 * v);
    panel.OnPanelCommand(EP_FIND_SHOW_REPLACE);
    EXPECT_EQ(panel.GetPanelSize().cy, v + 2 * (r + g) + r + 2 * v);
    EXPECT_TRUE(W().m_wndReplace.IsWindowVisible());
    panel.OnPanelCommand(EP_FIND_SHOW_FAVOURITES);
    const int list = W().m_wndCollect.CalcHeight();
    EXPECT_EQ(panel.GetPanelSize().cy, v + 3 * (r + g) + list + 2 * v);
    EXPECT_TRUE(W().m_wndCollect.IsWindowVisible());
    panel.OnPanelCommand(EP_FIND_HIDE_REPLACE);
    EXPECT_EQ(panel.GetPanelSize().cy, v + 2 * (r + g) + list + 2 * v);
    EXPECT_FALSE(W().m_wndReplace.IsWindowVisible());
    EXPECT_EQ(Place().Height(), panel.GetPanelSize().cy);
}

TEST_F(FindPanel, ItOpensAtTheViewsTopRightAndKeepsThatEdgeWhenItsWidthChanges)
{
    epDocView* view = Open({u"abc"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 0);
    const CRect viewRect = ViewPlace(view);
    EXPECT_EQ(Place().right, viewRect.right);
    EXPECT_EQ(Place().top, viewRect.top);
    EXPECT_EQ(Place().Width(), zPixel(400));

    panel.SetWidth(zPixel(500));
    EXPECT_EQ(Place().Width(), zPixel(500));
    EXPECT_EQ(Place().right, viewRect.right);
    panel.SetWidth(zPixel(100));
    EXPECT_EQ(Place().Width(), zPixel(325));
    EXPECT_EQ(Place().right, viewRect.right);
}

// The width grip at the bottom left: dragging it right narrows the panel down to its minimum.
TEST_F(FindPanel, DraggingTheGripRightStopsAtTheMinimumWidth)
{
    epDocView* view = Open({u"abc"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 0);
    const int right = Place().right;
    CRect client;
    W().GetClientRect(&client);
    const POINT grip = {zPixel(6), client.bottom - zPixel(10)};
    ASSERT_TRUE(W().HitTestGrip(grip));
    // The button held while the grip's own loop takes the moves one by one, then released.
    session.MoveTo(W().m_hWnd, grip);
    POINT screen = grip;
    W().ClientToScreen(&screen);
    ASSERT_EQ(::WindowFromPoint(screen), W().m_hWnd);
    std::vector<POINT> path;
    for (int dx : {zPixel(20), zPixel(100), zPixel(300)}) path.push_back(POINT{grip.x + dx, grip.y});
    session.HeldDrag(W().m_hWnd, grip, path);
    EXPECT_EQ(Place().Width(), zPixel(325));
    EXPECT_EQ(Place().right, right);
}

TEST_F(FindPanel, TheWindowShowsOnlyWhileTheCaretIsInItsText)
{
    epDocView* view = Open({u"abc"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 0);
    esTopTable* body = tables[0];
    ASSERT_TRUE(W().IsWindowVisible());
    // The caret leaves the body (no text is edited), then comes back; the program's idle time
    // tells the panel.
    uis[0]->SetTextUI(nullptr);
    ::PostMessageW(view->m_hWnd, WM_NULL, 0, 0);
    session.PumpUntilIdle();
    EXPECT_FALSE(W().IsWindowVisible());
    uis[0]->SetTextUI(body);
    ::PostMessageW(view->m_hWnd, WM_NULL, 0, 0);
    session.PumpUntilIdle();
    EXPECT_TRUE(W().IsWindowVisible());
}

TEST_F(FindPanel, FindInAnotherChildFrameMovesTheSameWindow)
{
    epDocView* first = Open({u"abc"});
    ASSERT_NE(first, nullptr);
    panel.ShowPanel(first, 0);
    const HWND window = W().m_hWnd;
    epDocView* second = Open({u"def"});
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->GetParentFrame(), second->GetParentFrame());
    panel.ShowPanel(second, 1);
    EXPECT_EQ(W().m_hWnd, window);
    EXPECT_EQ(W().GetParent(), second->GetParentFrame());
    EXPECT_EQ(panel.IsReplaceShown(), 1);
    // Closing from the first view's frame leaves it; from the second's it goes.
    panel.ClosePanel(first);
    EXPECT_TRUE(panel.IsWindowValid());
    panel.ClosePanel(second);
    EXPECT_FALSE(panel.IsWindowValid());
    EXPECT_EQ(panel.GetBoundOwner(), nullptr);
}
} // namespace

namespace
{
// Ctrl+F and Ctrl+H in the view open the main frame's own panel: a selection within a line is
// the text to find; without one the find box keeps what it had.
// Tab in a field of the panel goes to the next shown field in the panel's order on screen, Shift+Tab
// to the previous one, round at either end; the replace row and the favourites are visited only
// while shown, and a text field is entered with its text selected.
TEST_F(FindPanel, TabAndShiftTabWalkThePanelsShownFields)
{
    epDocView* view = Open({u"apple pie"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 1);
    // The view's Ctrl+H gives the panel the selected text and the find field the focus.
    panel.SetFindText(u"apple", 0);
    epCollectBox& list = W().m_wndCollect;
    list.SetFilePath(reinterpret_cast<const WCHAR*>(Path("myfinds.dat").c_str()));
    SetFavourites(list, {{u"apple", 9, 1}});
    Type(W().m_wndReplace, u"plum");
    auto where = [&]() -> std::string {
        HWND focus = ::GetFocus();
        const struct
        {
            const char* name;
            CWnd* wnd;
        } fields[] = {{"find", &W().m_wndFind},   {"replace", &W().m_wndReplace},    {"range", &W().m_wndRange},
                      {"type", &W().m_wndType},   {"favourites", &W().m_wndCollect}, {"view", view}};
        for (const auto& f : fields)
            if (focus && (focus == f.wnd->m_hWnd || ::IsChild(f.wnd->m_hWnd, focus))) return f.name;
        return "elsewhere";
    };
    auto walk = [&](int steps, unsigned modifiers) {
        std::vector<std::string> seen;
        for (int i = 0; i < steps; i++)
        {
            session.Key(VK_TAB, modifiers);
            seen.push_back(where());
        }
        return seen;
    };
    using Walk = std::vector<std::string>;
    session.PumpUntilIdle();
    ASSERT_EQ(where(), "find");
    EXPECT_EQ(walk(4, ui::kNone), (Walk{"replace", "range", "type", "find"}));
    // Entered by Tab, the replace field's text is selected: typing replaces it.
    session.Key(VK_TAB);
    DWORD sel = (DWORD)W().m_wndReplace.SendMessage(EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(HIWORD(sel), 4);
    EXPECT_EQ(walk(2, ui::kShift), (Walk{"find", "type"}));

    panel.OnPanelCommand(EP_FIND_SHOW_FAVOURITES);
    W().m_wndFind.SetFocus();
    EXPECT_EQ(walk(5, ui::kNone), (Walk{"replace", "range", "type", "favourites", "find"}));
    EXPECT_EQ(walk(1, ui::kShift), (Walk{"favourites"}));

    panel.ShowPanel(view, 0);
    panel.OnPanelCommand(EP_FIND_HIDE_FAVOURITES);
    W().m_wndFind.SetFocus();
    EXPECT_EQ(walk(3, ui::kNone), (Walk{"range", "type", "find"}));
    // The typed text stays as it was: Tab typed no tab character into a field.
    zwstr text;
    W().m_wndReplace.GetText(text);
    EXPECT_TRUE(text == u"plum");
}

TEST_F(FindPanel, CtrlFAndCtrlHInTheViewOpenTheFramesPanel)
{
    epDocView* view = Open({u"apple pie"});
    ASSERT_NE(view, nullptr);
    epFindPanel* shared = frame->GetFindPanel();
    ASSERT_NE(shared, nullptr);
    esTextUI* ui = uis[0];
    ui->SelAll(0);
    ASSERT_NE(ui->GetSelState(), 0);
    const zwstr selected = ui->GetSngleSelString();
    view->SetFocus();
    session.Key('F', ui::kCtrl);
    ASSERT_TRUE(shared->IsWindowValid());
    EXPECT_EQ(shared->GetFinder()->GetParent(), view->GetParentFrame());
    EXPECT_EQ(shared->IsReplaceShown(), 0);
    zwstr text;
    shared->GetFinder()->m_wndFind.GetText(text);
    EXPECT_TRUE(text == selected.GetString());
    EXPECT_FALSE(text.IsEmpty());

    view->SetFocus();
    session.Key('H', ui::kCtrl);
    EXPECT_EQ(shared->IsReplaceShown(), 1);
    EXPECT_TRUE(shared->GetFinder()->m_wndReplace.IsWindowVisible());
    shared->ClosePanel(nullptr);
    EXPECT_FALSE(shared->IsWindowValid());
}
} // namespace

#include <filesystem>

#include "ui/controls/xvisualmanager.h"

namespace
{
DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

TEST_F(FindPanel, TheCheckedFavouritesRunTogetherAndARefusedPatternIsNamedOnce)
{
    epDocView* view = Open({u"apple pear apple", u"plum"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 0);
    epCollectBox& list = W().m_wndCollect;
    list.SetFilePath(reinterpret_cast<const WCHAR*>(Path("myfinds.dat").c_str()));
    SetFavourites(list, {{u"apple", 3, 1}, {u"(x", 11, 1}, {u"plum", 3, 0}, {u"p[e]ar", 11, 1}});
    panel.OnPanelCommand(EP_FIND_SEARCH_FAVOURITES);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, u"无效的正则表达式!\n(x");
    EXPECT_EQ(dialogs.shown[0].type, 16u);
    EXPECT_EQ(dialogs.shown[1].text, u"共找到 3 处匹配内容。");
}

TEST_F(FindPanel, FavouritesAreAddedWithTheirOptionsAndDeletedOnlyOnYes)
{
    epDocView* view = Open({u"abc"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 0);
    epCollectBox& list = W().m_wndCollect;
    list.SetFilePath(reinterpret_cast<const WCHAR*>(Path("myfinds.dat").c_str()));
    SetFavourites(list, {});
    Type(W().m_wndFind, u"abc");
    panel.OnPanelCommand(EP_FIND_ADD_FAVOURITE);
    panel.ToggleOption(8);
    panel.OnPanelCommand(EP_FIND_ADD_FAVOURITE);
    ASSERT_EQ(list.GetItemCount(), 2) << "the same text twice, each with its options";
    EXPECT_EQ(list.GetItemData(0)->GetData(), 11u);
    EXPECT_EQ(list.GetItemData(1)->GetData(), 3u);

    // A favourite applied: its text and options into the panel.
    panel.ApplyFavourite(*list.GetItemData(1));
    EXPECT_EQ(panel.GetOptions(), 3u);

    list.GetItemData(0)->SetCheck(1);
    dialogs.answer = IDNO;
    panel.OnPanelCommand(EP_FIND_DELETE_FAVOURITES);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"此操作不可恢复，确认要删除选定收藏项吗？");
    EXPECT_EQ(dialogs.shown[0].type, 36u);
    EXPECT_EQ(list.GetItemCount(), 2);
    dialogs.answer = IDYES;
    panel.OnPanelCommand(EP_FIND_DELETE_FAVOURITES);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemData(0)->GetData(), 3u);
}

// The panel with its replace row and favourites, painted: background, frame, bottom strip and
// grip in the visual manager's colours. The picture is kept for a look.
TEST_F(FindPanel, ThePanelPaintsItsFrameStripAndGrip)
{
    ASSERT_TRUE(ShowFullPanel());
    // Room for the whole panel with its page of twelve favourites' rows.
    frame->SetWindowPos(nullptr, 0, 0, 1200, 900, SWP_NOZORDER | SWP_NOACTIVATE);
    frame->MDIMaximize(frame->MDIGetActive());
    session.PumpUntilIdle();
    ui::Image shot = session.SurfaceSnapshot(W().m_hWnd);
    ASSERT_TRUE(shot.valid());
    const std::string folder = std::string(VARNICA_BUILD_DIR) + "/test-output/find";
    std::filesystem::create_directories(folder);
    shot.SavePng(folder + "/findpanel-headless.png");

    xVisualManager* vm = xVisualManager::GetInstance();
    const int w = shot.width(), h = shot.height();
    EXPECT_EQ(w, panel.GetPanelSize().cx);
    EXPECT_EQ(h, panel.GetPanelSize().cy);
    EXPECT_EQ(shot.Pixel(w / 2, 0), Argb(vm->GetColor(41))) << "frame";
    EXPECT_EQ(shot.Pixel(w / 2, h - 2), Argb(vm->GetColor(12))) << "bottom strip";
    EXPECT_EQ(shot.Pixel(w - 4, h / 2), Argb(vm->GetColor(13))) << "background";
    // The grip: three squares on the lowest row, two above, one on top.
    const DWORD grip = Argb(vm->GetColor(27));
    for (int row = 0; row < 3; row++)
        for (int i = 0; i < 3 - row; i++)
            EXPECT_EQ(shot.Pixel(zPixel(4) + i * zPixel(4), h - zPixel(8) - row * zPixel(4)), grip) << row << " " << i;
    EXPECT_NE(shot.Pixel(zPixel(4) + 2 * zPixel(4), h - zPixel(8) - zPixel(4)), grip) << "the second row has two";
    EXPECT_TRUE(W().m_wndReplace.IsWindowVisible());
    EXPECT_TRUE(W().m_wndCollect.IsWindowVisible());
}
} // namespace

namespace
{
// A resized view keeps the panel at its new top right corner.
TEST_F(FindPanel, ThePanelFollowsItsViewsSize)
{
    epDocView* view = Open({u"apple"});
    ASSERT_NE(view, nullptr);
    epFindPanel* shared = frame->GetFindPanel();
    view->SendMessage(WM_COMMAND, EP_ID_EDIT_FIND, 0);
    ASSERT_TRUE(shared->IsWindowValid());
    CWnd* child = view->GetParentFrame();
    CRect outer;
    child->GetWindowRect(&outer);
    child->GetParent()->ScreenToClient(&outer);
    child->MoveWindow(outer.left, outer.top, outer.Width() - 120, outer.Height(), TRUE);
    session.PumpUntilIdle();
    CRect viewRect;
    view->GetClientRect(&viewRect);
    view->ClientToScreen(&viewRect);
    child->ScreenToClient(&viewRect);
    CRect place;
    shared->GetFinder()->GetWindowRect(&place);
    child->ScreenToClient(&place);
    EXPECT_EQ(place.right, viewRect.right);
    EXPECT_EQ(place.top, viewRect.top);
    EXPECT_EQ(place.Width(), shared->GetPanelSize().cx);
    shared->ClosePanel(view);
    EXPECT_FALSE(shared->IsWindowValid());
}
} // namespace

// ---------------------------------------------------------------- the toolbars

#include "ui/controls/xdoublebutton.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
// The panel over the program's command table.
class FindToolbars : public FindPanel
{
protected:
    FindToolbars() { app.BuildCommandTable(); }

    // The toolbar's buttons as command id and style bits 0x300 (0 for a separator).
    static std::vector<std::pair<UINT, DWORD>> Row(xToolbarPanel* bar)
    {
        std::vector<std::pair<UINT, DWORD>> row;
        for (xToolbarButton* b = bar ? bar->GetFirstButton() : nullptr; b; b = b->GetNext())
            row.emplace_back(b->IsSeparator() || !b->GetButtonInfo() ? 0u : b->GetButtonInfo()->m_nID,
                             b->GetFlags() & 0x300);
        return row;
    }
    static std::vector<UINT> Ids(xToolbarPanel* bar)
    {
        std::vector<UINT> ids;
        for (const auto& [id, style] : Row(bar)) ids.push_back(id);
        return ids;
    }
    static xPopupMenuPanel* Menu(xToolbarPanel* bar, UINT id)
    {
        auto* button = dynamic_cast<xToolbarPopupMenuButton*>(bar ? bar->FindButton(id) : nullptr);
        return button ? dynamic_cast<xPopupMenuPanel*>(button->GetMenuPanel()) : nullptr;
    }
    // The button's state bits after the window's update pass: 0x4 disabled, 0x8 checked.
    DWORD State(UINT id)
    {
        panel.OnUpdateCmdUI(&W(), TRUE);
        xToolbarButton* b = panel.FindButton(id);
        return b ? b->GetFlags() & 0xC : 0xFFFF;
    }
    // A rectangle of the window, taken one pixel higher as the toolbars take it.
    zRect Box(CWnd& box)
    {
        CRect r;
        box.GetWindowRect(&r);
        W().ScreenToClient(&r);
        r.OffsetRect(0, -zPixel(1));
        return zRect(r);
    }
};
} // namespace

// The six toolbars with their buttons, modes and menus, made once for the panel's lifetime.
TEST_F(FindToolbars, SixToolbarsAreMadeOnceWithTheirButtonsAndMenus)
{
    epDocView* view = Open({u"apple"});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(panel.GetToolbar(1), nullptr) << "no toolbars before the window";
    panel.ShowPanel(view, 0);
    ASSERT_TRUE(panel.IsWindowValid());
    ASSERT_EQ(panel.GetCount(), 6);

    const panel_mode modes[6] = {panel_normal, panel_compact, panel_compact, panel_normal, panel_normal, panel_normal};
    const std::vector<UINT> ids[6] = {{2012}, {2015, 2019}, {2020, 2021}, {2023, 2024, 2025, 2026}, {2027}, {}};
    for (int i = 0; i < 5; i++)
    {
        ASSERT_NE(panel.GetToolbar(i + 1), nullptr) << i + 1;
        EXPECT_EQ(panel.GetToolbar(i + 1)->GetPanelMode(), modes[i]) << i + 1;
        EXPECT_EQ(Ids(panel.GetToolbar(i + 1)), ids[i]) << i + 1;
    }
    EXPECT_EQ(Row(panel.GetToolbar(6)), (std::vector<std::pair<UINT, DWORD>>{
                                            {2029, 0}, {2030, 0}, {2034, 0x200}, {2035, 0x100}, {2032, 0x100}, {2033, 0x100}, {2031, 0x100}}));

    // The two toggles carry both commands.
    ASSERT_NE(panel.GetReplaceToggle(), nullptr);
    EXPECT_TRUE(panel.GetReplaceToggle()->isKindOf(u"xDoubleButton"));
    EXPECT_TRUE(panel.GetReplaceToggle()->HasCommandID(2011));
    ASSERT_NE(panel.GetFavouritesToggle(), nullptr);
    EXPECT_EQ(panel.GetFavouritesToggle()->GetButtonInfo()->m_nID, 2027u);
    EXPECT_TRUE(panel.GetFavouritesToggle()->HasCommandID(2028));

    // Find all drops down the finds, the groups and the view's filters; replace all the view's 5072.
    EXPECT_EQ(panel.GetToolbar(2)->FindButton(2015)->GetFlags() & 0x20040, 0x20040u);
    EXPECT_EQ(Ids(Menu(panel.GetToolbar(2), 2015)),
              (std::vector<UINT>{2013, 2014, 2015, 0, 2016, 2017, 2018, 0, 5069, 5068, 5070, 5071}));
    EXPECT_EQ(Ids(Menu(panel.GetToolbar(3), 2021)), std::vector<UINT>{5072});
    for (xToolbarButton* item = Menu(panel.GetToolbar(2), 2015)->GetFirstButton(); item; item = item->GetNext())
        EXPECT_GT(item->CalcButtonSize(panel_menu).cx, 0) << "every menu item has room";
    EXPECT_EQ(panel.GetOptionsWidth(), panel.GetToolbar(4)->CalcSize(0, 0, 0).cx);
    EXPECT_GT(panel.GetOptionsWidth(), 4 * zPixel(12));

    // A closed and reopened window keeps the same toolbars.
    xSimpleToolbar* first = panel.GetToolbar(1);
    panel.ClosePanel(nullptr);
    ASSERT_FALSE(panel.IsWindowValid());
    panel.ShowPanel(view, 1);
    ASSERT_TRUE(panel.IsWindowValid());
    EXPECT_EQ(panel.GetCount(), 6);
    EXPECT_EQ(panel.GetToolbar(1), first);
}

// The buttons' enabling and checks as the window's update pass gives them.
TEST_F(FindToolbars, TheButtonsShowTheCommandsStates)
{
    epDocView* view = Open({u"apple"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 1);
    ASSERT_TRUE(panel.IsWindowValid());
    const DWORD off = 0x4, on = 0, checked = 0x8;
    struct Case
    {
        const char16_t* find;
        UINT id;
        DWORD state;
    } cases[] = {
        {u"", 2015, off},     {u"", 2020, off},     {u"", 2029, off},     {u"", 2019, on},
        {u"", 2011, on},      {u"", 2027, on},      {u"", 2023, checked}, {u"", 2024, checked},
        {u"", 2025, on},      {u"", 2026, on},      {u"", 2030, off},     {u"", 2034, off},
        {u"abc", 2015, on},   {u"abc", 2020, on},   {u"abc", 2029, on},   {u"abc", 2021, on},
    };
    for (const Case& c : cases)
    {
        Type(W().m_wndFind, c.find);
        EXPECT_EQ(State(c.id), c.state) << c.id << " with \"" << std::string(c.find, c.find + std::char_traits<char16_t>::length(c.find)) << "\"";
    }
    panel.OnPanelCommand(2026);
    EXPECT_EQ(State(2026), checked) << "the expression option";
    panel.OnPanelCommand(2023);
    EXPECT_EQ(State(2023), on);
}

// The toggles: their face is the command that undoes the state, whichever way it was reached.
TEST_F(FindToolbars, TheTogglesShowTheOtherCommandOfTheirState)
{
    epDocView* view = Open({u"apple"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 1);
    xDoubleButton* replace = panel.GetReplaceToggle();
    xDoubleButton* favourites = panel.GetFavouritesToggle();
    ASSERT_NE(replace, nullptr);
    ASSERT_NE(favourites, nullptr);
    EXPECT_EQ(replace->GetButtonInfo()->m_nID, 2011u) << "Replace opens with the row shown";
    struct Step
    {
        UINT command;
        UINT replaceFace, favouritesFace;
        int replaceShown, favouritesShown;
    } steps[] = {
        {2011, 2012, 2027, 0, 0}, {2011, 2012, 2027, 0, 0}, {2012, 2011, 2027, 1, 0},
        {2027, 2011, 2028, 1, 1}, {2027, 2011, 2028, 1, 1}, {2028, 2011, 2027, 1, 0},
    };
    for (const Step& s : steps)
    {
        panel.OnPanelCommand(s.command);
        EXPECT_EQ(replace->GetButtonInfo()->m_nID, s.replaceFace) << s.command;
        EXPECT_EQ(favourites->GetButtonInfo()->m_nID, s.favouritesFace) << s.command;
        EXPECT_EQ(panel.IsReplaceShown(), s.replaceShown) << s.command;
        EXPECT_EQ(panel.IsFavouritesShown(), s.favouritesShown) << s.command;
        EXPECT_EQ(panel.GetToolbar(3)->IsBarVisible(), s.replaceShown) << s.command;
        EXPECT_EQ(panel.GetToolbar(6)->IsBarVisible(), s.favouritesShown) << s.command;
    }
    // Find (mode 0) turns the face back to showing the row.
    panel.ShowPanel(view, 0);
    EXPECT_EQ(replace->GetButtonInfo()->m_nID, 2012u);
}

// Where the toolbars stand around the boxes, with and without the replace row and favourites.
TEST_F(FindToolbars, TheToolbarsStandAroundTheBoxes)
{
    epDocView* view = Open({u"apple"});
    ASSERT_NE(view, nullptr);
    for (int replaceRow : {0, 1})
    {
        panel.ShowPanel(view, replaceRow);
        panel.OnPanelCommand(EP_FIND_SHOW_FAVOURITES);
        session.PumpUntilIdle();
        const zRect find = Box(W().m_wndFind), replace = Box(W().m_wndReplace), list = Box(W().m_wndCollect);
        const zRect t1 = panel.GetToolbar(1)->GetRect(), t2 = panel.GetToolbar(2)->GetRect();
        const zRect t4 = panel.GetToolbar(4)->GetRect(), t5 = panel.GetToolbar(5)->GetRect();
        const zRect t6 = panel.GetToolbar(6)->GetRect();
        EXPECT_EQ(t1.left, zPixel(8));
        EXPECT_EQ(t1.right, find.left);
        EXPECT_EQ(t1.top, find.top);
        EXPECT_EQ(t2.left, find.right + zPixel(3));
        EXPECT_EQ(t2.top, find.top);
        // Its own width, kept inside the panel less 3 pixels.
        EXPECT_EQ(t2.right, std::min(t2.left + panel.GetToolbar(2)->GetMinSize().cx, panel.GetPanelSize().cx - zPixel(3)));
        const int optionsTop = (replaceRow ? replace.top : find.top) + find.Height() + zPixel(5);
        EXPECT_EQ(t4.left, find.left) << replaceRow;
        EXPECT_EQ(t4.top, optionsTop) << replaceRow;
        EXPECT_EQ(t5.left, zPixel(8));
        EXPECT_EQ(t5.right, find.left);
        EXPECT_EQ(t5.top, optionsTop);
        EXPECT_EQ(t6.left, list.right + zPixel(3));
        EXPECT_EQ(t6.top, list.top);
        if (replaceRow)
        {
            const zRect t3 = panel.GetToolbar(3)->GetRect();
            EXPECT_EQ(t3.left, replace.right + zPixel(3));
            EXPECT_EQ(t3.top, replace.top + zPixel(2));
        }
        // Every toolbar lies inside the panel less 3 pixels.
        for (int i = 1; i <= 6; i++)
        {
            if (!panel.GetToolbar(i)->IsBarVisible()) continue;
            const zRect r = panel.GetToolbar(i)->GetRect();
            EXPECT_GE(r.left, zPixel(3)) << i;
            EXPECT_LE(r.right, panel.GetPanelSize().cx - zPixel(3)) << i;
        }
        panel.OnPanelCommand(EP_FIND_HIDE_FAVOURITES);
    }
}

// Clicks on the toolbars' buttons run the panel's commands: the replace toggle, the favourites
// toggle, an option, add to the favourites, and close.
TEST_F(FindToolbars, ClickingTheButtonsRunsThePanelsCommands)
{
    epDocView* view = Open({u"apple"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 0);
    epCollectBox& list = W().m_wndCollect;
    list.SetFilePath(reinterpret_cast<const WCHAR*>(Path("myfinds.dat").c_str()));
    SetFavourites(list, {});
    session.PumpUntilIdle();
    auto click = [&](UINT id) {
        panel.OnUpdateCmdUI(&W(), TRUE);
        xToolbarButton* b = panel.FindButton(id);
        if (!b) return false;
        const zRect r = b->GetButtonRect();
        const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        session.MoveTo(W().m_hWnd, at);
        session.MoveTo(W().m_hWnd, at);
        // Both halves queued before the press is handled: its loop waits for the release.
        POINT screen = at;
        ::ClientToScreen(W().m_hWnd, &screen);
        PlatformInjectMouse(WM_LBUTTONDOWN, screen, 0);
        PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
        session.PumpUntilIdle();
        // Past the double-click time: each click is a click of its own.
        session.Advance(1000);
        return true;
    };
    ASSERT_TRUE(click(2012));
    EXPECT_EQ(panel.IsReplaceShown(), 1) << "the replace toggle";
    EXPECT_TRUE(W().m_wndReplace.IsWindowVisible());
    ASSERT_TRUE(click(2027));
    EXPECT_EQ(panel.IsFavouritesShown(), 1) << "the favourites toggle";
    ASSERT_TRUE(click(2025));
    EXPECT_EQ(panel.GetOptions(), 3u | 4u) << "whole word";
    Type(W().m_wndFind, u"apple");
    ASSERT_TRUE(click(2029));
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemData(0)->GetData(), 7u);
    ASSERT_TRUE(click(2011));
    EXPECT_EQ(panel.IsReplaceShown(), 0);
    ASSERT_TRUE(click(2019));
    EXPECT_FALSE(panel.IsWindowValid()) << "close";
}

// The panel with its toolbars, the replace row and the favourites, kept for a look; the checked
// options show the visual manager's checked fill.
TEST_F(FindToolbars, ThePanelIsPaintedWithItsToolbars)
{
    ASSERT_TRUE(ShowFullPanel());
    panel.OnUpdateCmdUI(&W(), TRUE);
    W().Invalidate();
    session.PumpUntilIdle();
    ui::Image shot = session.SurfaceSnapshot(W().m_hWnd);
    ASSERT_TRUE(shot.valid());
    const std::string folder = std::string(VARNICA_BUILD_DIR) + "/test-output/find";
    std::filesystem::create_directories(folder);
    shot.SavePng(folder + "/findpanel-toolbars.png");

    COLORREF border = CLR_INVALID, fill = CLR_INVALID;
    xVisualManager::GetInstance()->GetSelectColor(0x8, border, fill);
    ASSERT_NE(fill, CLR_INVALID);
    // Just inside the rounded frame (a pixel in from the button's sides): the image covers the
    // middle.
    auto centre = [&](UINT id) {
        const zRect r = panel.FindButton(id)->GetButtonRect();
        return shot.Pixel(r.left + 3, r.top + 2);
    };
    EXPECT_EQ(centre(2023), Argb(fill)) << "match case is on";
    EXPECT_EQ(centre(2024), Argb(fill)) << "match width is on";
    EXPECT_NE(centre(2025), Argb(fill)) << "whole word is off";
    EXPECT_NE(centre(2026), Argb(fill));
    // Every button shows its own image over its background.
    for (UINT id : {2015u, 2019u, 2020u, 2021u, 2023u, 2024u, 2025u, 2026u, 2029u, 2034u})
    {
        xToolbarButton* b = panel.FindButton(id);
        ASSERT_NE(b, nullptr) << id;
        const zRect image = b->GetImageRect();
        const DWORD background = centre(id);
        int drawn = 0;
        for (int y = image.top; y < image.bottom; ++y)
            for (int x = image.left; x < image.right; ++x)
                if (shot.Pixel(x, y) != background) ++drawn;
        EXPECT_GT(drawn, 12) << id << " shows its image";
    }
}

// ---------------------------------------------------------------- closing for the whole frame

namespace
{
// A template that runs the slideshow and preview commands, recording whether the frame's find
// panel was still open when they ran.
class ShowTemplate : public epDocTemplate
{
public:
    ShowTemplate(epFindPanel** panel)
        : epDocTemplate(104, RUNTIME_CLASS(epDoc), RUNTIME_CLASS(xChildWnd), RUNTIME_CLASS(epDocView)), m_panel(panel)
    {
    }
    std::vector<std::pair<UINT, BOOL>> runs;

protected:
    afx_msg void OnShow(UINT id) { runs.emplace_back(id, (*m_panel)->IsWindowValid()); }
    DECLARE_MESSAGE_MAP()

private:
    epFindPanel** m_panel;
};

BEGIN_MESSAGE_MAP(ShowTemplate, epDocTemplate)
ON_COMMAND_RANGE(34778, 34779, OnShow)
ON_COMMAND_RANGE(ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW, OnShow)
END_MESSAGE_MAP()

class FindPanelClosing : public FindPanel
{
protected:
    FindPanelClosing()
    {
        shared = frame->GetFindPanel();
        shows = new ShowTemplate(&shared);
        app.AddDocTemplate(shows);
        plain = editors;
        editors = shows;
    }
    ~FindPanelClosing() override
    {
        if (shared) shared->ClosePanel(nullptr);
    }
    epFindPanel* shared = nullptr;
    ShowTemplate* shows = nullptr;
    epDocTemplate* plain = nullptr;
};
} // namespace

TEST_F(FindPanelClosing, SlideshowsAndPreviewCloseThePanelBeforeTheyRun)
{
    epDocView* view = Open({u"apple"});
    ASSERT_NE(view, nullptr);
    ASSERT_NE(shared, nullptr);
    for (UINT command : {34778u, 34779u})
    {
        shared->ShowPanel(view, 0);
        ASSERT_TRUE(shared->IsWindowValid());
        frame->SendMessage(WM_COMMAND, command, 0);
        EXPECT_FALSE(shared->IsWindowValid()) << command;
        EXPECT_EQ(shared->GetBoundOwner(), nullptr);
        // The editor view runs the show itself; it ends before the next command.
        EXPECT_EQ(1, view->GetAgent()->GetDocument()->IsPlaying()) << command;
        if (auto* play = dynamic_cast<epPlayView*>(view->GetParentFrame()->GetActiveView())) play->ExitPlay();
        session.PumpUntilIdle();
        EXPECT_EQ(0, view->GetAgent()->GetDocument()->IsPlaying()) << command;
    }
    // The print preview is the view's own command: the panel is gone once the preview runs.
    shared->ShowPanel(view, 0);
    ASSERT_TRUE(shared->IsWindowValid());
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    session.PumpUntilIdle();
    EXPECT_FALSE(shared->IsWindowValid()) << "the preview ran beside the panel";
    EXPECT_EQ(shared->GetBoundOwner(), nullptr);
    frame->ClosePrintPreview();
    session.PumpUntilIdle();
    // Other commands leave it open.
    shared->ShowPanel(view, 0);
    frame->SendMessage(WM_COMMAND, EP_ID_EDIT_FIND, 0);
    EXPECT_TRUE(shared->IsWindowValid());
}

TEST_F(FindPanelClosing, OnlyARunCommandInThePanelsOwnFrameClosesIt)
{
    epDocView* first = Open({u"apple"});
    ASSERT_NE(first, nullptr);
    shared->ShowPanel(first, 0);
    ASSERT_TRUE(shared->IsWindowValid());
    // A second document's frame is active: its slideshow leaves the first frame's panel alone.
    epDocView* second = Open({u"pear"});
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->GetParentFrame(), second->GetParentFrame());
    frame->SendMessage(WM_COMMAND, 34778, 0);
    EXPECT_EQ(1, second->GetAgent()->GetDocument()->IsPlaying()) << "the second document plays";
    EXPECT_TRUE(shared->IsWindowValid());
    EXPECT_EQ(shared->GetFinder()->GetParent(), first->GetParentFrame());
    if (auto* play = dynamic_cast<epPlayView*>(second->GetParentFrame()->GetActiveView())) play->ExitPlay();
    session.PumpUntilIdle();
}

namespace
{
// The shown progress window of a search run, or null.
HWND ShownProgress()
{
    for (HWND w = ::FindWindowExW(nullptr, nullptr, nullptr, nullptr); w; w = ::FindWindowExW(nullptr, w, nullptr, nullptr))
        if (::IsWindowVisible(w) && ::GetDlgItem(w, IDC_SEARCH_PROGRESS_STOP)) return w;
    return nullptr;
}
} // namespace

// The panel's runs go under the progress window: a run that lasts over a second on the program
// clock shows it (and its Stop reaches the spider), a shorter one never does, and none stays
// after the run.
TEST_F(FindPanel, ALongRunShowsItsProgressAndStopReachesTheSpider)
{
    // (milliseconds the run lasts, shown)
    const std::pair<DWORD, bool> cases[] = {{300, false}, {999, false}, {1600, true}};
    for (const auto& [lasts, shown] : cases)
    {
        SCOPED_TRACE(lasts);
        esSpider spider;
        HWND seen = nullptr;
        const int ran = panel.RunWithProgress(spider, [&] {
            session.Advance(lasts);
            session.PumpUntilIdle();
            seen = ShownProgress();
            if (seen) ::SendMessageW(seen, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_PROGRESS_STOP, BN_CLICKED),
                                     (LPARAM)::GetDlgItem(seen, IDC_SEARCH_PROGRESS_STOP));
            return 7;
        });
        EXPECT_EQ(ran, 7);
        EXPECT_EQ(seen != nullptr, shown);
        EXPECT_EQ(spider.IsStopped() != 0, shown) << "Stop did not reach the spider";
        EXPECT_EQ(ShownProgress(), nullptr) << "the window outlived its run";
    }
}
