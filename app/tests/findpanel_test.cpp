// The find panel over a document in a child frame of the main frame: its runs and messages,
// its histories, its layout and where its window goes.
#include "app/tests/docfixture.h"
#include "app/tests/viewfixture.h"

#include <afxframe.h>

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/find/epfindpanel.h"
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
    CString text;
    W().m_wndFind.GetLBText(1, text);
    EXPECT_EQ(std::u16string(text.GetString()), u"green");
    EXPECT_EQ(W().m_wndFind.GetItemData(1), 7u);
    EXPECT_EQ(W().m_wndFind.GetItemData(0), 3u);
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
    // The whole press-move-release queued first, then handled: the grip runs its own loop.
    auto screen = [&](POINT p) {
        W().ClientToScreen(&p);
        return p;
    };
    PlatformInjectMouse(WM_MOUSEMOVE, screen(grip), 0);
    session.PumpUntilIdle();
    ASSERT_EQ(::WindowFromPoint(screen(grip)), W().m_hWnd);
    PlatformInjectMouse(WM_LBUTTONDOWN, screen(grip), 0);
    for (int dx : {zPixel(20), zPixel(100), zPixel(300)}) PlatformInjectMouse(WM_MOUSEMOVE, screen({grip.x + dx, grip.y}), 0);
    PlatformInjectMouse(WM_LBUTTONUP, screen({grip.x + zPixel(300), grip.y}), 0);
    session.PumpUntilIdle();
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
    list.RemoveAll();
    list.Append(u"apple", 3, 1);
    list.Append(u"(x", 11, 1);
    list.Append(u"plum", 3, 0);
    list.Append(u"p[e]ar", 11, 1);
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
    list.RemoveAll();
    Type(W().m_wndFind, u"abc");
    panel.OnPanelCommand(EP_FIND_ADD_FAVOURITE);
    panel.ToggleOption(8);
    panel.OnPanelCommand(EP_FIND_ADD_FAVOURITE);
    ASSERT_EQ(list.GetCount(), 2) << "the same text twice, each with its options";
    EXPECT_EQ(list.GetItemData(0), 11u);
    EXPECT_EQ(list.GetItemData(1), 3u);

    // A favourite applied: its text and options into the panel.
    panel.ApplyFavourite(list.GetItem(1));
    EXPECT_EQ(panel.GetOptions(), 3u);

    list.SetCheck(0, 1);
    dialogs.answer = IDNO;
    panel.OnPanelCommand(EP_FIND_DELETE_FAVOURITES);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"此操作不可恢复，确认要删除选定收藏项吗？");
    EXPECT_EQ(dialogs.shown[0].type, 36u);
    EXPECT_EQ(list.GetCount(), 2);
    dialogs.answer = IDYES;
    panel.OnPanelCommand(EP_FIND_DELETE_FAVOURITES);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetItemData(0), 3u);
}

// The panel with its replace row and favourites, painted: background, frame, bottom strip and
// grip in the visual manager's colours. The picture is kept for a look.
TEST_F(FindPanel, ThePanelPaintsItsFrameStripAndGrip)
{
    epDocView* view = Open({u"abc"});
    ASSERT_NE(view, nullptr);
    panel.ShowPanel(view, 1);
    epCollectBox& list = W().m_wndCollect;
    list.SetFilePath(reinterpret_cast<const WCHAR*>(Path("myfinds.dat").c_str()));
    list.RemoveAll();
    list.Append(u"apple", 9, 1);
    list.Append(u"pear", 3, 0);
    panel.OnPanelCommand(EP_FIND_SHOW_FAVOURITES);
    Type(W().m_wndFind, u"apple");
    Type(W().m_wndReplace, u"plum");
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
    EXPECT_TRUE(list.IsWindowVisible());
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
