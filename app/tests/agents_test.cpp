// The window interface, the agent base and the view agent: identity, defaults, edit modes,
// tools, refreshing every view of a document, the caret, undo with the view state, and the
// coordinate conversions; plus the program's library document that links the agents.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxframe.h>
#include <afxole.h>
#include <afxview.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewcaret.h"
#include "app/shell/epdocument.h"
#include "app/slideshow/epwndtimeline.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "base/zui.h"
#include "document/canvas/escanvas.h"
#include "document/testing/canvaspage_fixture.h"
#include "document/core/escolorset.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/testing/layout_linecolumn.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "document/text/esformulabox.h"
#include "document/testing/esline_fixture.h"
#include "platform/testing/uidriver.h"

namespace
{
// Any window that is not the editor view.
CWnd* MakePlainWindow(CWnd& wnd, int x = 0)
{
    wnd.CreateEx(0, AfxRegisterWndClass(0), u"plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(x, 0, x + 300, 200), nullptr, 0);
    return &wnd;
}

using viewtest::MakeView;

bool HasUpdate(HWND hwnd)
{
    RECT r;
    return ::GetUpdateRect(hwnd, &r, FALSE) != 0;
}

// Two editor views of one hostless document, each with its agent; the document holds a body
// whose paragraphs are laid out, ready for its edit controller.
class TwoViews : public ::testing::Test
{
protected:
    TwoViews()
    {
        body.LayOutIn(doc, column);
        viewA = MakeView(0);
        viewB = MakeView(700);
        a.Attach(doc, new epMFCWnd(viewA), EP_VIEW_DOCUMENT);
        b.Attach(doc, new epMFCWnd(viewB), EP_VIEW_DOCUMENT);
        a.LayoutPages();
        b.LayoutPages();
        session.PumpUntilIdle();
    }
    // The controller lets go of the body before the body goes.
    ~TwoViews() override { doc->GetTextUI()->SetTextUI(nullptr); }
    // The document's controller on the body, its caret placed.
    esTextUI* EditBody()
    {
        esTextUI* ui = doc->GetTextUI();
        ui->SetTextUI(&body);
        ui->EraseModifyFlags(0);
        return ui;
    }
    void Validate()
    {
        session.PumpUntilIdle();
        ::ValidateRect(viewA->GetSafeHwnd(), nullptr);
        ::ValidateRect(viewB->GetSafeHwnd(), nullptr);
    }

    // Holds the document by one reference, released after the agents have left it.
    struct Held
    {
        Held() : doc(new epDocument(nullptr)) { doc->AddRef(); }
        ~Held() { doc->Release(); }
        epDocument* doc;
    };

    ui::Session session;
    Held held;
    epDocument* doc = held.doc;
    viewtest::BodyTable body{u"abc", u"second"};
    layouttest::LineColumn column{400000};
    epDocView* viewA = nullptr;
    epDocView* viewB = nullptr;
    // Destroyed first: they leave the document's list before it goes.
    epUIViewAgent a;
    epUIViewAgent b;
};
} // namespace

// ---------------------------------------------------------------- identity and defaults

// What the identity slots answer: the class's own name, its base's name as className, and
// every base name through isKindOf.
TEST(AgentIdentity, EachClassAnswersItsOwnNameAndItsBasesName)
{
    epMFCWnd wnd(nullptr);
    epUIViewAgent agent;
    struct Row
    {
        const zObject* object;
        const WCHAR* own;
        const WCHAR* base;
    } rows[] = {
        {&wnd, u"epMFCWnd", u"epWindow"},
        {&agent, u"epUIViewAgent", u"epUIWinAgent"},
    };
    for (const Row& r : rows)
    {
        EXPECT_TRUE(r.object->isOf(r.own));
        EXPECT_FALSE(r.object->isOf(r.base));
        EXPECT_TRUE(r.object->isKindOf(r.own));
        EXPECT_TRUE(r.object->isKindOf(r.base));
        EXPECT_FALSE(r.object->isKindOf(u"esDocument"));
        EXPECT_EQ(std::u16string(r.object->className()), r.base);
    }
    EXPECT_EQ(std::u16string(epWindow::ID()), u"epWindow");
    EXPECT_EQ(std::u16string(wnd.epWindow::className()), u"zObject");
    EXPECT_TRUE(wnd.epWindow::isKindOf(u"epWindow"));
    EXPECT_EQ(std::u16string(agent.epUIAgent::className()), u"zObject");
    EXPECT_EQ(std::u16string(agent.epUIWinAgent::className()), u"epUIAgent");
    for (const WCHAR* name : {u"epUIViewAgent", u"epUIWinAgent", u"epUIAgent"})
        EXPECT_TRUE(agent.isKindOf(name)) << std::string(name, name + 5);
    EXPECT_TRUE(agent.epUIWinAgent::isOf(u"epUIWinAgent"));
    EXPECT_TRUE(agent.epUIAgent::isOf(u"epUIAgent"));
    EXPECT_FALSE(agent.isKindOf(nullptr));

    epDocument doc(nullptr);
    EXPECT_TRUE(doc.isOf(u"epDocument"));
    EXPECT_TRUE(doc.isKindOf(u"epDocument"));
    EXPECT_TRUE(doc.isKindOf(u"esDocument"));
    // The library's own class name, so that the library treats it as its document.
    EXPECT_EQ(std::u16string(doc.className()), std::u16string(esDocument::ID()));
}

TEST(ViewAgent, ANewAgentIsDetachedAndAnswersEveryQueryWithItsDefault)
{
    epUIViewAgent agent;
    EXPECT_EQ(agent.GetZoom(), 100);
    EXPECT_EQ(agent.GetGridStep(), 400);
    EXPECT_EQ(agent.GetEditMode(0), 0x10001u);
    EXPECT_EQ(agent.GetViewFlags(), 0x21u);
    EXPECT_EQ(agent.GetBackground(), (COLORREF)-1);
    EXPECT_EQ(agent.GetActiveTool(), 0);
    EXPECT_TRUE(agent.IsDetached());
    EXPECT_EQ(agent.GetViewType(), 256);
    EXPECT_EQ(agent.GetPageList(), nullptr);
    EXPECT_EQ(agent.IsHomeWork(0), 0);
    EXPECT_EQ(agent.IsEntirePageMode(), 0);
    EXPECT_EQ(agent.GetDocument(), nullptr);
    EXPECT_EQ(agent.GetTUI(ES_TUI_ANY), nullptr);
    EXPECT_EQ(agent.GetStyleSheet(), nullptr);
    EXPECT_EQ(agent.GetOleDoc(), nullptr);
    EXPECT_EQ(agent.OnBeginModify(501), nullptr);
    EXPECT_EQ(agent.OnEndModify(1, 0), 0);
    EXPECT_EQ(agent.CanUndo(1), 0);
    EXPECT_EQ(agent.GetView(), nullptr);
    EXPECT_EQ(agent.GetMainFrame(), nullptr);
    EXPECT_EQ(agent.IsActiveView(), 0);
    EXPECT_NE(epRuler::GetWidth() % 2, 0) << "the ruler width is odd";
    // Operations without window or document do nothing.
    agent.Invalidate();
    agent.ShowCaret(0);
    agent.UndoRedo(1);
    agent.CancelUndoSave();
    agent.Update(nullptr, TRUE);
    EXPECT_EQ(agent.SetActiveTool(959, 0), 1);
    POINT p = agent.GetCursorPoint(1);
    EXPECT_EQ(p.x, 0);
    agent.SetCursorPosDoc(POINT{5, 5}, 1);
}

// Cancelling the canvas selection ends a canvas operation on a detached agent too.
TEST(ViewAgent, ADetachedAgentEndsItsCanvasOperationWhenTheSelectionIsCancelled)
{
    for (const DWORD mode : {2u, 4u})
    {
        epUIViewAgent agent;
        agent.SetEditMode(mode);
        ASSERT_EQ(agent.GetEditMode(0xFF), mode);
        EXPECT_EQ(agent.CancelCanvasSelection(1, 0), 0) << "no canvas to drop";
        EXPECT_EQ(agent.GetEditMode(0xFF), 1u) << mode;
    }
}

TEST_F(TwoViews, AttachingLinksTheAgentAndGivesItsKind)
{
    EXPECT_EQ(a.GetViewKind(), EP_VIEW_DOCUMENT);
    EXPECT_FALSE(a.IsDetached());
    EXPECT_EQ(a.GetDocument(), doc);
    EXPECT_EQ(a.GetPageList(), doc->get_ppl());
    EXPECT_EQ(a.GetSnapManager()->GetStyleSheet(), doc->GetStyleSheet());
    EXPECT_EQ(a.GetView(), viewA);
    EXPECT_EQ(doc->GetFirstAgent(), &a);
    EXPECT_EQ(doc->GetLastAgent(), &b);
    EXPECT_EQ(a.Attach(doc, new epMFCWnd(viewB), EP_VIEW_DOCUMENT), 0) << "attached once only";

    epUIViewAgent embedded;
    ASSERT_EQ(embedded.Attach(doc, new epMFCWnd(nullptr), EP_VIEW_EMBEDDED), 1);
    EXPECT_TRUE(embedded.IsEmbedded());
    EXPECT_EQ(doc->GetLastAgent(), &embedded);
    {
        epUIViewAgent gone;
        gone.Attach(doc, new epMFCWnd(nullptr), EP_VIEW_DOCUMENT);
        EXPECT_EQ(doc->GetLastAgent(), &gone);
    }
    EXPECT_EQ(doc->GetLastAgent(), &embedded) << "a destroyed agent leaves the list";
    EXPECT_EQ(embedded.GetNextAgent(), nullptr);
}

// ---------------------------------------------------------------- edit modes and tools

TEST(ViewAgent, EditModesPushAndRestoreTemporaryModes)
{
    // The mode set first, the mode given, the word after, and the current mode returned.
    struct Row
    {
        DWORD start;
        DWORD mode;
        DWORD word;
        int result;
    } rows[] = {
        {2, 0x1000, 0x21002, 0x1002}, // pushed: base kept low and saved high
        {4, 0x2000, 0x42004, 0x2004},
        {2, 0x4000, 0x24002, 0x4002},
        {1, 0, 1, 1},                 // restore without a saved mode
        {128, 3, 128, 128},           // not a mode: no change
        {8, 16, 16, 16},
    };
    for (const Row& r : rows)
    {
        epUIViewAgent agent;
        agent.SetEditMode(r.start);
        EXPECT_EQ(agent.SetEditMode(r.mode), r.result) << std::hex << r.start << " " << r.mode;
        EXPECT_EQ(agent.GetEditMode(0), r.word) << std::hex << r.start << " " << r.mode;
    }
    epUIViewAgent agent;
    agent.SetEditMode(2);
    agent.SetEditMode(0x1000);
    EXPECT_NE(agent.GetEditMode(EP_EDIT_TEMPORARY), 0u);
    EXPECT_EQ(agent.SetEditMode(0), 2) << "the saved mode comes back";
    for (DWORD plain : {1u, 2u, 4u, 8u, 16u, 32u, 128u})
    {
        agent.SetEditMode(4);
        agent.SetEditMode(0x1000);
        agent.SetEditMode(plain);
        EXPECT_EQ(agent.GetEditMode(0), plain) << "a plain mode drops the saved one";
    }
}

TEST_F(TwoViews, SetActiveToolKeepsModesThatAcceptTheToolAndRefusesAChangePendingLayout)
{
    ui::Spy spy(viewA->GetSafeHwnd());
    // The mode before, the tool, the mode after, whether the windows were invalidated.
    struct Row
    {
        DWORD mode;
        int tool;
        DWORD after;
        bool invalidated;
    } rows[] = {
        {8, 959, 8, false}, {2, 959, 1, true}, {2, 1105, 2, false}, {2, 1120, 2, false},
        {2, 1121, 1, true}, {4, 8002, 4, false}, {4, 959, 1, true},  {1, 1082, 1, false},
    };
    for (const Row& r : rows)
    {
        a.SetActiveTool(0, 0);
        a.SetEditMode(r.mode);
        Validate();
        spy.Clear();
        EXPECT_EQ(a.SetActiveTool(r.tool, 0), 1);
        EXPECT_EQ(a.GetEditMode(0xFFFF), r.after) << r.mode << " " << r.tool;
        EXPECT_EQ(HasUpdate(viewB->GetSafeHwnd()), r.invalidated) << r.mode << " " << r.tool;
        EXPECT_EQ(a.GetActiveTool(), r.tool);
    }
    // The same tool again sends no WM_SETCURSOR; a new one exactly one, with (0, 0).
    spy.Clear();
    a.SetActiveTool(1082, 0);
    EXPECT_TRUE(spy.Messages({WM_SETCURSOR}).empty());
    a.SetActiveTool(953, 0);
    const std::vector<ui::Spied> cursors = spy.Filtered({WM_SETCURSOR});
    ASSERT_EQ(cursors.size(), 1u);
    EXPECT_EQ(cursors[0].wParam, 0u);
    EXPECT_EQ(cursors[0].lParam, 0);

    // Changes not laid out yet: refused unless forced; ending a tool is always allowed.
    doc->SetModifiedFlags(1);
    EXPECT_EQ(a.SetActiveTool(957, 0), 0);
    EXPECT_EQ(a.GetActiveTool(), 953);
    EXPECT_EQ(a.SetActiveTool(957, 1), 1);
    EXPECT_EQ(a.SetActiveTool(0, 0), 1);
    EXPECT_EQ(a.GetActiveTool(), 0);
    doc->EraseModifyFlags(1);
}

// ---------------------------------------------------------------- refreshing

TEST_F(TwoViews, InvalidatingFromEitherViewRepaintsBoth)
{
    for (epUIViewAgent* agent : {&a, &b})
    {
        Validate();
        agent->Invalidate();
        EXPECT_TRUE(HasUpdate(viewA->GetSafeHwnd()));
        EXPECT_TRUE(HasUpdate(viewB->GetSafeHwnd()));
    }
}

TEST_F(TwoViews, UpdateWithoutAControllerRepaintsAllViewsAndLeavesTheCaret)
{
    ::SetFocus(viewA->GetSafeHwnd());
    Validate();
    esUpdateRect rect(a.GetActiveGPage(), 0);
    RECT r{1000, 1000, 2000, 2000};
    rect.UnionRect(-1, &r);
    const HWND caretBefore = epViewCaret::GetWindow();
    a.Update(&rect, TRUE);
    EXPECT_TRUE(HasUpdate(viewA->GetSafeHwnd()));
    EXPECT_TRUE(HasUpdate(viewB->GetSafeHwnd()));
    EXPECT_EQ(epViewCaret::GetWindow(), caretBefore);
    EXPECT_EQ(rect.GetBounding()->left, 1000) << "nothing inflated without a controller";
}

// At zoom 200 k is 50: a text controller pads 2k + 500 across and 2k + 200 down, a floating
// one 6k + 200 both ways.
TEST_F(TwoViews, UpdateInflatesTheAreaAroundTheEditedText)
{
    a.SetZoom(200);
    a.LayoutPages();
    EditBody();
    esUpdateRect rect(a.GetActiveGPage(), 0);
    RECT r{1000, 1000, 3000, 2000};
    rect.UnionRect(-1, &r);
    Validate();
    a.Update(&rect, TRUE);
    const RECT* box = rect.GetBounding();
    EXPECT_EQ(box->left, 1000 - 600);
    EXPECT_EQ(box->right, 3000 + 600);
    EXPECT_EQ(box->top, 1000 - 300);
    EXPECT_EQ(box->bottom, 2000 + 300);
    EXPECT_TRUE(HasUpdate(viewA->GetSafeHwnd()));
    EXPECT_TRUE(HasUpdate(viewB->GetSafeHwnd()));

    esFormulaBox formula;
    formula.Append(new esPara());
    doc->GetTextUI()->SetTextUI(&formula);
    ASSERT_EQ(doc->GetTUI(ES_TUI_ANY)->IsFloattingUI(), 1);
    esUpdateRect floating(a.GetActiveGPage(), 0);
    floating.UnionRect(-1, &r);
    a.Update(&floating, TRUE);
    EXPECT_EQ(floating.GetBounding()->left, 1000 - 500);
    EXPECT_EQ(floating.GetBounding()->bottom, 2000 + 500);
    doc->GetTextUI()->SetTextUI(nullptr);
}

TEST_F(TwoViews, ARefusedBracketChangesNothing)
{
    doc->OnPlaying(1);
    const int pages = doc->get_ppl()->GetCount();
    EXPECT_EQ(a.OnBeginModify(501), nullptr);
    EXPECT_EQ(doc->get_ppl()->GetCount(), pages);
    EXPECT_EQ(a.CanUndo(1), 0);
    doc->OnPlaying(0);
}

// ---------------------------------------------------------------- the caret

TEST_F(TwoViews, TheCaretShowsOnlyForAFocusedViewWithATextAndNoSuppression)
{
    const HWND hwnd = viewA->GetSafeHwnd();
    ::SetFocus(hwnd);
    a.ShowCaret(0);
    EXPECT_NE(epViewCaret::GetWindow(), hwnd) << "no text is being edited";
    EditBody();
    a.ShowCaret(0);
    EXPECT_EQ(epViewCaret::GetWindow(), hwnd);

    a.ShowCaret(-1);
    EXPECT_EQ(epViewCaret::GetWindow(), nullptr);
    EXPECT_TRUE(epUIViewAgent::IsCaretSuppressed());
    a.ShowCaret(0);
    EXPECT_EQ(epViewCaret::GetWindow(), nullptr) << "suppressed";
    a.ShowCaret(1);
    EXPECT_EQ(epViewCaret::GetWindow(), hwnd);
    EXPECT_FALSE(epUIViewAgent::IsCaretSuppressed());

    a.SetActiveTool(953, 1);
    a.ShowCaret(0);
    EXPECT_EQ(epViewCaret::GetWindow(), nullptr) << "a mouse tool takes the caret away";
    a.SetActiveTool(0, 0);
    a.ShowCaret(0);
    EXPECT_EQ(epViewCaret::GetWindow(), hwnd);
    a.SetMouseLock(1);
    a.ShowCaret(0);
    EXPECT_EQ(epViewCaret::GetWindow(), nullptr) << "the mouse lock takes it away";
    a.SetMouseLock(0);
    ::SetFocus(viewB->GetSafeHwnd());
    a.ShowCaret(0);
    EXPECT_EQ(epViewCaret::GetWindow(), nullptr) << "without the focus";
}

// ---------------------------------------------------------------- undo and the view state

TEST_F(TwoViews, UndoAndRedoBringBackTheViewAsItWasAtEachStep)
{
    ::SetFocus(viewA->GetSafeHwnd());
    RECT client;
    a.GetClientRect(&client);
    const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};

    // The view when the step begins: zoom 150, a pushed temporary mode.
    a.SetZoom(150);
    a.LayoutPages();
    a.SetEditMode(2);
    a.SetEditMode(0x1000);
    const POINT docCentre = a.ClientToDoc(centre);
    ASSERT_NE(a.OnBeginModify(301), nullptr);
    esDocPage* page = esPageList::CreatePage(ES_TYPE_TEXTPAGE);
    doc->get_ppl()->Add(page);
    page->SetUnAddInfo();
    ASSERT_EQ(a.OnEndModify(1, 0), 1);
    EXPECT_EQ(a.CanUndo(1), 1);

    // The view moves on before the undo.
    a.SetZoom(300);
    a.LayoutPages();
    a.SetEditMode(8);
    const POINT laterCentre = a.ClientToDoc(centre);

    a.UndoRedo(1);
    EXPECT_EQ(a.GetZoom(), 150);
    EXPECT_EQ(a.GetEditMode(0), 0x20002u) << "the step keeps the word without its temporary mode";
    POINT now = a.ClientToDoc(centre);
    EXPECT_LE(std::abs(now.x - docCentre.x), 100) << "within one pixel at zoom 100";
    EXPECT_LE(std::abs(now.y - docCentre.y), 100);
    EXPECT_EQ(a.CanUndo(0), 1);

    a.UndoRedo(0);
    EXPECT_EQ(a.GetZoom(), 300);
    EXPECT_EQ(a.GetEditMode(0), 8u);
    now = a.ClientToDoc(centre);
    EXPECT_LE(std::abs(now.x - laterCentre.x), 100 / 3 + 1);
    EXPECT_LE(std::abs(now.y - laterCentre.y), 100 / 3 + 1);
}

TEST_F(TwoViews, UndoAndRedoMakeTheActivePagesColourSchemeTheActiveColours)
{
    // The active page's master selects a scheme of its own; other colours are active meanwhile.
    esStyleSheet* sheet = doc->GetStyleSheet();
    const DWORD mine[12] = {0xFF102030, 0xFF203040, 0xFF304050, 0xFF405060, 0xFF506070, 0xFF607080,
                            0xFF708090, 0xFF8090A0, 0xFF90A0B0, 0xFFA0B0C0, 0xFFB0C0D0, 0xFFC0D0E0};
    const int index = sheet->m_colorSheet.GetIndex(new esColorScheme(mine));
    ASSERT_GE(index, 0);
    esDocPage* active = doc->get_ppl()->GetActivePage();
    ASSERT_NE(active, nullptr);
    ASSERT_NE(active->GetMstPage(), nullptr);
    active->GetMstPage()->AddColorScheme((WORD)index, 1);
    ASSERT_NE(doc->GetColorScheme(-1), nullptr);

    DWORD kept[12];
    const int keptSwap = esColorSet::GetColors(kept);
    const DWORD other[12] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006,
                             0xFF000007, 0xFF000008, 0xFF000009, 0xFF00000A, 0xFF00000B, 0xFF00000C};
    ASSERT_NE(a.OnBeginModify(301), nullptr);
    esDocPage* page = esPageList::CreatePage(ES_TYPE_TEXTPAGE);
    doc->get_ppl()->Add(page);
    page->SetUnAddInfo();
    ASSERT_EQ(a.OnEndModify(1, 0), 1);

    for (int back : {1, 0})
    {
        esColorSet::SetColors(other, 12, 0);
        a.UndoRedo(back);
        DWORD now[12];
        esColorSet::GetColors(now);
        EXPECT_TRUE(std::equal(now, now + 12, mine)) << (back ? "undo" : "redo");
    }
    esColorSet::SetColors(kept, 12, keptSwap);
}

TEST_F(TwoViews, UndoRefreshesTheShownAnimationTimelineOfTheViewsFrame)
{
    // A shown timeline in the first view's frame, a hidden one in the second's.
    epWndTimeLine shown, hidden;
    ASSERT_TRUE(shown.CreateEx(0, AfxRegisterWndClass(0), u"timeline", WS_CHILD | WS_VISIBLE, CRect(0, 400, 300, 480),
                               viewA->GetParentFrame(), 0x7A01));
    ASSERT_TRUE(hidden.CreateEx(0, AfxRegisterWndClass(0), u"timeline", WS_CHILD, CRect(0, 400, 300, 480),
                                viewB->GetParentFrame(), 0x7A01));
    EXPECT_EQ(viewA->GetTimeLineWnd(1), &shown);
    EXPECT_EQ(viewB->GetTimeLineWnd(1), nullptr) << "hidden";
    EXPECT_EQ(viewB->GetTimeLineWnd(0), &hidden);

    ASSERT_NE(a.OnBeginModify(301), nullptr);
    esDocPage* page = esPageList::CreatePage(ES_TYPE_TEXTPAGE);
    doc->get_ppl()->Add(page);
    page->SetUnAddInfo();
    ASSERT_EQ(a.OnEndModify(1, 0), 1);
    session.PumpUntilIdle();
    ::ValidateRect(shown.GetSafeHwnd(), nullptr);
    const int drops = shown.GetCacheDrops();
    // Made with a size, each timeline laid itself out once already.
    const int layouts = shown.GetLayouts(), hiddenDrops = hidden.GetCacheDrops();

    // Both views answer the undo; only the shown timeline drops its picture and repaints, and
    // nothing forces it to lay its rows out again.
    a.UndoRedo(1);
    EXPECT_EQ(shown.GetCacheDrops(), drops + 1);
    EXPECT_EQ(shown.GetLayouts(), layouts);
    RECT dirty{};
    EXPECT_TRUE(::GetUpdateRect(shown.GetSafeHwnd(), &dirty, FALSE));
    EXPECT_EQ(hidden.GetCacheDrops(), hiddenDrops);
    a.UndoRedo(0);
    EXPECT_EQ(shown.GetCacheDrops(), drops + 2);

    // The view's refresh repaints the shown timeline at once.
    session.PumpUntilIdle();
    ::ValidateRect(shown.GetSafeHwnd(), nullptr);
    ui::Spy spy(shown.GetSafeHwnd());
    viewA->RefreshView();
    EXPECT_EQ(spy.Messages({WM_PAINT}).size(), 1u);

    shown.DestroyWindow();
    hidden.DestroyWindow();
    EXPECT_EQ(viewA->GetTimeLineWnd(0), nullptr);
}

// ---------------------------------------------------------------- canvases

namespace
{
using canvastest::CanvasPage;

// The two views' document with a laid-out page of canvases: the page's own canvas, focused,
// and a box placed at (10000, 0).
class CanvasViews : public TwoViews
{
protected:
    CanvasViews()
    {
        doc->get_ppl()->Add(page);
        page->canvases.Append(box);
        box->SetOffset(10000, 0);
        doc->get_ppl()->RecalcLayoutPages();
        doc->get_ppl()->SetActiveGPage(page->GetStartGPage(), 0);
        a.LayoutPages();
        b.LayoutPages();
        Validate();
    }
    CanvasPage* page = new CanvasPage;
    esCanvas* box = new esCanvas(4000, 3000);
};
} // namespace

TEST_F(CanvasViews, DrawingToolsFocusTheActiveCanvasAndTextEditingHidesIt)
{
    epUIViewAgent detached;
    EXPECT_EQ(detached.GetActiveCanvas(), nullptr);
    EXPECT_EQ(detached.GetEditCanvas(), nullptr);
    EXPECT_EQ(a.GetActiveCanvas(), page->canvases.GetFirst());
    box->SetActive();
    EXPECT_EQ(a.GetActiveCanvas(), box);
    EXPECT_EQ(a.GetEditCanvas(), box);
    EXPECT_FALSE(box->IsFocused());

    // Below 1100 a tool leaves the canvases alone.
    EXPECT_EQ(a.SetActiveTool(1000, 1), 1);
    Validate();
    EXPECT_EQ(a.SetActiveTool(1050, 1), 1);
    EXPECT_FALSE(box->IsFocused());
    EXPECT_FALSE(HasUpdate(viewA->GetSafeHwnd()));
    // A drawing tool focuses the active canvas, and the view shows it; a canvas that already
    // has the focus changes nothing.
    EXPECT_EQ(a.SetActiveTool(1105, 1), 1);
    EXPECT_TRUE(box->IsFocused());
    EXPECT_TRUE(HasUpdate(viewA->GetSafeHwnd()));
    Validate();
    EXPECT_EQ(a.SetActiveTool(1106, 1), 1);
    EXPECT_FALSE(HasUpdate(viewA->GetSafeHwnd()));

    // Inside an open step the focus moves, but the view waits for the step's end.
    page->canvases.GetFirst()->SetActive();
    ASSERT_NE(a.OnBeginModify(301), nullptr);
    EXPECT_EQ(a.SetActiveTool(1107, 1), 1);
    EXPECT_TRUE(page->canvases.GetFirst()->IsFocused());
    EXPECT_FALSE(HasUpdate(viewA->GetSafeHwnd()));
    a.OnEndModify(0, 0);

    // While a text is edited, drawing input has no canvas; the active one stays.
    EditBody();
    EXPECT_EQ(a.GetEditCanvas(), nullptr);
    EXPECT_EQ(a.GetActiveCanvas(), page->canvases.GetFirst());
}

TEST_F(CanvasViews, TheGuideLinesOfTheActiveCanvasGiveTheGridFlagsAndTheReferenceMode)
{
    box->SetFocus();
    // Option word -> flags (grid style in bits 0-1, arrows in bit 2) and mode.
    const struct
    {
        DWORD option;
        int flags;
        int mode;
    } cases[] = {
        {0x00000000, 0, 0},    {0x00000010, 1, 0}, {0x00000020, 2, 0}, {0x000000F0, 3, 0}, // reversed axes are no flags
        {0x00010000, 4, 0},    {0x00000300, 0, 3}, {0x0001AB30, 7, 0xAB}, {0xFFFE0000, 0, 0},
    };
    for (const auto& c : cases)
    {
        box->GetRefLine()->SetRefLine(c.option);
        EXPECT_EQ(a.GetRefLineFlags(), c.flags) << std::hex << c.option;
        EXPECT_EQ(a.GetRefLineMode(), c.mode) << std::hex << c.option;
    }
    // The origin comes with the option word and the canvas that holds it.
    // A specified origin (kind 5): the point itself, not a corner of the page.
    box->GetRefLine()->SetRefLine(0x000000C0 | ES_REFLINE_ORG_CUSTOM);
    box->GetRefLine()->SetOrigin(1500.5f, -250.0f);
    tag_REFLINE_OPTION option;
    EXPECT_EQ(a.GetOrigin(option), box->GetRefLine()->GetCanvas());
    EXPECT_NE(a.GetOrigin(option), nullptr);
    EXPECT_EQ(option.dwFlags, 0xC0u | ES_REFLINE_ORG_CUSTOM);
    EXPECT_EQ(option.xOrigin, 1500.5f);
    EXPECT_EQ(option.yOrigin, -250.0f);
    // In project mode there is no reference mode; the flags stay.
    doc->SetViewType(ES_HDR_SINGLE_PAGE);
    doc->get_ppl()->RecalcLayoutPages();
    doc->get_ppl()->SetActiveGPage(page->GetStartGPage(), 0);
    box->GetRefLine()->SetRefLine(0x0001AB30);
    EXPECT_EQ(a.GetRefLineMode(), 0xAB);
    doc->EnableProject(1);
    ASSERT_TRUE(a.IsProjectMode());
    EXPECT_EQ(a.GetRefLineMode(), 0);
    EXPECT_EQ(a.GetRefLineFlags(), 7);
    doc->EnableProject(0);
    epUIViewAgent detached;
    EXPECT_EQ(detached.GetRefLineFlags(), 0);
    tag_REFLINE_OPTION none{0xFF, 1, 1};
    EXPECT_EQ(detached.GetOrigin(none), nullptr);
    EXPECT_EQ(none.dwFlags, 0u) << "a detached agent clears the option";
    EXPECT_EQ(detached.GetRefLineMode(), 0);
}

TEST_F(CanvasViews, CanvasRectanglesMapThroughTheCanvasAndRepaintInEveryView)
{
    a.SetZoom(50);
    a.LayoutPages();
    const RECT inside{0, 0, 4000, 3000};
    const RECT onPage = a.DocRectToClient(RECT{10000, 0, 14000, 3000});
    const RECT mapped = a.CanvasRectToClient(inside, box);
    EXPECT_EQ(mapped.left, onPage.left);
    EXPECT_EQ(mapped.top, onPage.top);
    EXPECT_EQ(mapped.right, onPage.right);
    EXPECT_EQ(mapped.bottom, onPage.bottom);
    const RECT plain = a.CanvasRectToClient(inside, nullptr);
    EXPECT_EQ(plain.left, a.DocRectToClient(inside).left) << "without a canvas, page coordinates";

    // Each view repaints the rectangle grown by 15 pixels, clipped to its client area.
    Validate();
    a.InvalidateDocRectAll(inside, box);
    for (epUIViewAgent* agent : {&a, &b})
    {
        RECT client, dirty{};
        agent->GetClientRect(&client);
        const RECT r = agent->CanvasRectToClient(inside, box);
        ASSERT_TRUE(::GetUpdateRect(agent->GetWindow()->GetSafeHwnd(), &dirty, FALSE));
        EXPECT_EQ(dirty.left, std::max(r.left - 15, client.left));
        EXPECT_EQ(dirty.top, std::max(r.top - 15, client.top));
        EXPECT_EQ(dirty.right, std::min(r.right + 15, client.right));
        EXPECT_EQ(dirty.bottom, std::min(r.bottom + 15, client.bottom));
    }
    // A rectangle far off the client area repaints nothing.
    Validate();
    EXPECT_EQ(a.InvalidateCanvasRect(RECT{-900000, -900000, -800000, -800000}, box), 0);
    EXPECT_FALSE(HasUpdate(viewA->GetSafeHwnd()));
}

// ---------------------------------------------------------------- coordinates

TEST_F(TwoViews, DocumentAndClientPointsConvertBackWithinOneUnitAtEveryZoom)
{
    for (int zoom : {10, 25, 50, 100, 150, 200, 333, 500, 1000})
    {
        a.SetZoom(zoom);
        a.LayoutPages();
        const int unit = 10000 / zoom + 1;
        for (POINT p : {POINT{0, 0}, POINT{12345, 6789}, POINT{-4000, 90000}, POINT{84000, 118800}})
        {
            const POINT back = a.ClientToDoc(a.DocToClient(p));
            EXPECT_LE(std::abs(back.x - p.x), unit) << zoom;
            EXPECT_LE(std::abs(back.y - p.y), unit) << zoom;
        }
        const POINT c{123, 77};
        const POINT again = a.DocToClient(a.ClientToDoc(c));
        EXPECT_LE(std::abs(again.x - c.x), 1) << zoom;
        EXPECT_LE(std::abs(again.y - c.y), 1) << zoom;
    }
}

TEST(ViewAgent, LengthsConvertToTheNearestUnitHalvesAwayFromZero)
{
    epUIViewAgent agent;
    const SIZE s = agent.DocToDevice(150, -150);
    EXPECT_EQ(s.cx, 2);
    EXPECT_EQ(s.cy, -2);
    const SIZE d = agent.DeviceToDoc(3, -1);
    EXPECT_EQ(d.cx, 300);
    EXPECT_EQ(d.cy, -100);
    agent.SetZoom(300);
    EXPECT_EQ(agent.DeviceToDoc(1, 2).cx, 33);
    EXPECT_EQ(agent.DeviceToDoc(1, 2).cy, 67);
}

// ---------------------------------------------------------------- the window interface

TEST(WindowInterface, AWrapperWithoutAWindowDoesNothingAndAnswersNull)
{
    epMFCWnd wnd(nullptr);
    wnd.Invalidate();
    wnd.InvalidateRect(nullptr);
    RECT r{1, 2, 3, 4};
    wnd.GetClientRect(&r);
    EXPECT_EQ(r.right, 3);
    POINT p{5, 6};
    wnd.ScreenToClient(&p);
    wnd.ClientToScreen(&r);
    EXPECT_EQ(p.x, 5);
    bool called = false;
    wnd.PaintBuffered([&](CDC*, const RECT&) { called = true; });
    wnd.DrawInClientDC([&](CDC*) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
    EXPECT_EQ(wnd.GetView(), nullptr);
    EXPECT_EQ(wnd.GetMainFrame(), nullptr);
    EXPECT_EQ(wnd.SetCapture(), nullptr);
    EXPECT_EQ(wnd.SetFocus(), nullptr);
    EXPECT_FALSE(wnd.HasCapture());
    EXPECT_FALSE(wnd.HasFocus());
    EXPECT_FALSE(wnd.UpdateWindow());
    EXPECT_EQ(wnd.SendMessage(WM_USER, 1, 2), 0);
    EXPECT_FALSE(wnd.PostMessage(WM_USER, 1, 2));
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 0);
    int low = 7, high = 7;
    wnd.GetScrollRange(SB_VERT, &low, &high);
    EXPECT_EQ(high, 0);
    EXPECT_EQ(wnd.SetScrollPos(SB_VERT, 5, TRUE), 0);
    wnd.ScrollWindow(1, 1, nullptr, nullptr);
    EXPECT_FALSE(wnd.LockUpdate());
    EXPECT_FALSE(wnd.UnlockUpdate());
    wnd.SetScrollSizes(MM_TEXT, SIZE{10, 10}, SIZE{1, 1}, SIZE{1, 1});
}

TEST(WindowInterface, APlainWindowIsNoViewHasNoMainFrameAndTakesNoScrollSizes)
{
    ui::Session session;
    CWnd plain;
    epMFCWnd wnd(MakePlainWindow(plain));
    EXPECT_EQ(wnd.GetSafeHwnd(), plain.GetSafeHwnd());
    EXPECT_EQ(wnd.GetView(), nullptr);
    EXPECT_EQ(wnd.GetMainFrame(), nullptr);
    int low = 0, before = 0, after = 0;
    wnd.GetScrollRange(SB_VERT, &low, &before);
    wnd.SetScrollSizes(MM_TEXT, SIZE{5000, 5000}, SIZE{10, 10}, SIZE{1, 1});
    wnd.GetScrollRange(SB_VERT, &low, &after);
    EXPECT_EQ(after, before) << "not a scroll view: nothing changes";

    // Rectangles and points convert both ways between client and screen.
    RECT r{10, 20, 30, 40};
    wnd.ClientToScreen(&r);
    POINT p{10, 20};
    wnd.ClientToScreen(&p);
    EXPECT_EQ(r.left, p.x);
    EXPECT_EQ(r.top, p.y);
    wnd.ScreenToClient(&r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 40);

    ::SetFocus(plain.GetSafeHwnd());
    EXPECT_TRUE(wnd.HasFocus());
    wnd.SetCapture();
    EXPECT_TRUE(wnd.HasCapture());
    ::ReleaseCapture();

    // The buffered paint hands over the bitmap the size of the client.
    session.PumpUntilIdle();
    wnd.Invalidate();
    RECT seen{};
    wnd.PaintBuffered([&](CDC* dc, const RECT& bitmap) {
        seen = bitmap;
        dc->FillSolidRect(&bitmap, RGB(255, 0, 0));
    });
    RECT client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(seen.right - seen.left, client.right);
    EXPECT_EQ(seen.bottom - seen.top, client.bottom);
    EXPECT_FALSE(HasUpdate(plain.GetSafeHwnd())) << "the paint validated the window";
    plain.DestroyWindow();
}

TEST_F(TwoViews, TheViewWrapperFindsItsViewAndScrollsIt)
{
    epMFCWnd wnd(viewA);
    EXPECT_EQ(wnd.GetView(), viewA);
    wnd.SetScrollSizes(MM_TEXT, SIZE{5000, 6000}, SIZE{100, 100}, SIZE{20, 20});
    int low = 0, high = 0;
    wnd.GetScrollRange(SB_VERT, &low, &high);
    EXPECT_EQ(high, 5999);
    EXPECT_EQ(wnd.SetScrollPos(SB_VERT, 300, TRUE), 0);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 300);
    Validate();
    wnd.ScrollWindow(0, -20, nullptr, nullptr);
    EXPECT_TRUE(HasUpdate(viewA->GetSafeHwnd()));
}

// ---------------------------------------------------------------- the document's agent list

TEST(LibraryDocument, AgentsLinkAndUnlinkAtBothEndsOfTheList)
{
    epDocument doc(nullptr);
    epUIViewAgent one, two, three;
    doc.AttachAgent(&one);
    EXPECT_EQ(doc.GetFirstAgent(), &one);
    EXPECT_EQ(doc.GetLastAgent(), &one);
    doc.DetachAgent(&one);
    EXPECT_EQ(doc.GetFirstAgent(), nullptr) << "detaching the only agent empties both ends";
    EXPECT_EQ(doc.GetLastAgent(), nullptr);

    doc.AttachAgent(&one);
    doc.AttachAgent(&two);
    doc.AttachAgent(&three);
    EXPECT_EQ(one.GetNextAgent(), &two);
    EXPECT_EQ(three.GetPrevAgent(), &two);
    doc.DetachAgent(&one);
    EXPECT_EQ(doc.GetFirstAgent(), &two) << "the second becomes the first";
    EXPECT_EQ(two.GetPrevAgent(), nullptr);
    EXPECT_EQ(one.GetNextAgent(), nullptr);
    doc.DetachAgent(&one);
    EXPECT_EQ(doc.GetFirstAgent(), &two) << "an agent not in the list is left alone";
    doc.DetachAgent(&three);
    EXPECT_EQ(doc.GetLastAgent(), &two);

    int calls = 0;
    doc.ForEachAgent([&](epUIAgent* agent) {
        calls++;
        doc.DetachAgent(agent);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(doc.GetFirstAgent(), nullptr);
}

TEST(LibraryDocument, WithoutViewsTheNotificationsDoNothingAndUndoStillAnswers)
{
    epDocument* doc = new epDocument(nullptr);
    doc->AddRef();
    doc->InitFirstPage(ES_KIND_WRITING);
    doc->OnActivePageChange();
    doc->OnRelayoutPages();
    doc->UpdateAllViews();
    doc->OnResetScrollSizes();
    doc->OnDocTitleChanged();
    doc->OnNotifyEmbedChanged();
    doc->DrawEditDecorations(nullptr);
    EXPECT_EQ(doc->GetActiveAgent(), nullptr);
    {
        esUndoLogger logger(doc, 301, 1, 0);
        esDocPage* page = esPageList::CreatePage(ES_TYPE_TEXTPAGE);
        doc->get_ppl()->Add(page);
        page->SetUnAddInfo();
    }
    EXPECT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(doc->OnUnset(1), 0);
    EXPECT_EQ(doc->OnUnset(0), 1);

    // A hostless document cannot ask for a password.
    DWORD digest[4] = {1, 2, 3, 4};
    zwstr password(u"left over");
    EXPECT_EQ(doc->OnCheckPassword(digest, password), 0);
    EXPECT_TRUE(password.IsEmpty());
    doc->Release();
}

// ---------------------------------------------------------------- the caret's input method, in-place views, scroll bars

TEST_F(TwoViews, TheInputMethodFollowsWhetherTheCaretsPlaceTakesText)
{
    ::SetFocus(viewA->GetSafeHwnd());
    esTextUI* ui = EditBody();
    const DWORD options = esSetting::m_Options.Options1;

    // Text can be typed at the caret: a context taken away is given back.
    a.DisableIme();
    ASSERT_NE(a.GetSavedImc(), nullptr);
    a.ShowCaret(0);
    EXPECT_EQ(a.GetSavedImc(), nullptr);
    EXPECT_EQ(epViewCaret::GetWindow(), viewA->GetSafeHwnd());

    // Two selected ranges take no typing: the input method goes, the caret stays.
    esPara* second = static_cast<esPara*>(body.First()->m_pNext);
    ui->GetSelector()->Select(body.First(), 0, 2);
    ui->GetSelector()->AppendSel(ePos(second, 0, ES_TRIM_NORMAL), ePos(second, 3, ES_TRIM_NORMAL));
    ASSERT_EQ(ui->GetSelState(), 4);
    ui->EraseModifyFlags(0);
    a.ShowCaret(0);
    EXPECT_NE(a.GetSavedImc(), nullptr);

    // With the caret's place deciding, plain text keeps the input method open.
    esSetting::m_Options.Options1 |= 0x20;
    ui->CancelSel(ePos(second, 1, ES_TRIM_NORMAL));
    ui->EraseModifyFlags(0);
    a.ShowCaret(0);
    EXPECT_EQ(a.GetSavedImc(), nullptr);
    esSetting::m_Options.Options1 = options;
}

namespace
{
// A served document that a container can show in place.
class ServedDoc : public COleServerDoc
{
public:
    COleServerItem* OnGetEmbeddedItem() override { return nullptr; }
};
} // namespace

TEST(ViewAgent, AViewEditedInPlaceLeavesTheRulerAndMarksToItsContainer)
{
    ui::Session session;
    // Closed and deleted with its last view, as the framework's documents are.
    auto* served = new ServedDoc;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(epDocView);
    context.m_pCurrentDoc = served;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"View", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr, 0, &context));
    frame->InitialUpdateFrame(nullptr, FALSE);
    auto* view = static_cast<epDocView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    epDocument* doc = new epDocument(nullptr);
    doc->AddRef();
    doc->InitFirstPage(ES_KIND_WRITING);
    {
        // Each case: in place or not, and the view flags after attaching an agent that had none.
        for (bool inPlace : {true, false})
        {
            served->m_pInPlaceFrame = inPlace ? frame : nullptr;
            epUIViewAgent agent;
            agent.ClearViewFlags(EP_VF_RULER | EP_VF_EDITMARKS);
            ASSERT_EQ(agent.Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT), 1);
            EXPECT_EQ(agent.IsInPlaceActive(), inPlace ? 1 : 0);
            EXPECT_EQ(agent.GetViewFlags() & (EP_VF_RULER | EP_VF_EDITMARKS), inPlace ? 0u : (DWORD)(EP_VF_RULER | EP_VF_EDITMARKS));
        }
    }
    served->m_pInPlaceFrame = nullptr;
    ::DestroyWindow(frame->GetSafeHwnd());
    doc->Release();
}

TEST_F(TwoViews, OnlyPageViewsRedrawTheirScrollBarsAfterAnUndo)
{
    const HWND hwnd = viewA->GetSafeHwnd();
    ::SetWindowLongW(hwnd, GWL_STYLE, ::GetWindowLongW(hwnd, GWL_STYLE) | WS_VSCROLL);
    ui::Spy spy(hwnd);
    doc->SetViewType(0);
    a.RedrawScrollBars();
    EXPECT_TRUE(spy.Messages({WM_NCPAINT}).empty()) << "the normal view";
    doc->SetViewType(ES_HDR_ENTIRE_PAGE);
    a.RedrawScrollBars();
    EXPECT_EQ(spy.Messages({WM_NCPAINT}).size(), 1u) << "at once, not at the next paint";
}
