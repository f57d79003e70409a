// Views on the toy program: the dynamic splitter's rows on one document, and the scrolling
// view's sizes, wheel, keys and centring.
#include "platform/mfc/tests/toyfixture.h"

using namespace toy;

namespace viewtest
{

// A document window whose client is a dynamic splitter of up to two rows.
class CSplitChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CSplitChild)
public:
    CSplitterWnd m_splitter;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override
    {
        return m_splitter.Create(this, 2, 1, CSize(10, 10), context);
    }
};
IMPLEMENT_DYNCREATE(CSplitChild, CMDIChildWnd)

class CTallView : public CScrollView
{
    DECLARE_DYNCREATE(CTallView)
public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(2000, 3000)); }
};
IMPLEMENT_DYNCREATE(CTallView, CScrollView)

// A tall view that scrolls by its splitter's shared bars, as a pane does.
class CSharedBarView : public CTallView
{
    DECLARE_DYNCREATE(CSharedBarView)
public:
    CScrollBar* GetScrollBarCtrl(int bar) const override
    {
        CWnd* splitter = GetParent();
        const UINT id = bar == SB_VERT ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST;
        return splitter ? dynamic_cast<CScrollBar*>(CWnd::FromHandle(::GetDlgItem(splitter->m_hWnd, id))) : nullptr;
    }
};
IMPLEMENT_DYNCREATE(CSharedBarView, CTallView)

} // namespace viewtest

using namespace viewtest;

namespace
{

constexpr UINT kSplitTemplate = 300;

// Sizes the window so that its client area is cx x cy with the bars it shows.
void SizeClient(CWnd* wnd, int cx, int cy)
{
    for (int i = 0; i < 3; i++)
    {
        CRect window, client;
        wnd->GetWindowRect(window);
        wnd->GetClientRect(client);
        wnd->SetWindowPos(nullptr, 0, 0, cx + window.Width() - client.Width(), cy + window.Height() - client.Height(),
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// A new document of a template whose windows are split children over views of the class; the
// template's strings are registered under its id (they must outlive the program).
CDocument* OpenSplitDocument(CWinApp& app, const PlatformString& strings, CRuntimeClass* viewClass)
{
    PlatformRegisterStrings(nullptr, LANGID_ENGLISH_US, &strings, 1);
    auto* tmpl = new CMultiDocTemplate(strings.id, RUNTIME_CLASS(CToyDoc), RUNTIME_CLASS(CSplitChild), viewClass);
    app.AddDocTemplate(tmpl);
    return tmpl->OpenDocumentFile(nullptr);
}

} // namespace

TEST_F(ToyProgram, SplitRowAddsAPaneOnTheSameDocumentAndDeleteRowRemovesIt)
{
    static const PlatformString strings = {kSplitTemplate, u"\nSplit\nSplit\n\n\n\n"};
    CDocument* doc = OpenSplitDocument(m_app, strings, RUNTIME_CLASS(CToyView));
    ASSERT_TRUE(doc);
    auto* frame = static_cast<CSplitChild*>(doc->Views().front()->GetParentFrame());
    CSplitterWnd& splitter = frame->m_splitter;
    EXPECT_EQ(1, splitter.GetRowCount());
    CWnd* top = splitter.GetPane(0, 0);
    ASSERT_TRUE(top);
    EXPECT_EQ(AFX_IDW_PANE_FIRST, top->GetDlgCtrlID());

    ASSERT_TRUE(splitter.SplitRow(60));
    EXPECT_EQ(2, splitter.GetRowCount());
    CWnd* bottom = splitter.GetPane(1, 0);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(0xE910, bottom->GetDlgCtrlID());
    EXPECT_TRUE(bottom->IsKindOf(RUNTIME_CLASS(CToyView)));
    EXPECT_EQ(doc, static_cast<CView*>(bottom)->GetDocument());
    EXPECT_EQ(2u, doc->Views().size());
    int cy = 0, cyMin = 0;
    splitter.GetRowInfo(0, cy, cyMin);
    EXPECT_EQ(60, cy);
    CRect r;
    bottom->GetWindowRect(r);
    splitter.ScreenToClient(reinterpret_cast<POINT*>(&r));
    EXPECT_EQ(splitter.m_cyBorder + 60 + splitter.m_cySplitterGap, r.top);
    // A third row is more than the splitter allows.
    EXPECT_FALSE(splitter.SplitRow(20));
    // The bars of each row exist while the row does.
    EXPECT_TRUE(::GetDlgItem(splitter.m_hWnd, AFX_IDW_VSCROLL_FIRST + 1));

    splitter.DeleteRow(1);
    EXPECT_EQ(1, splitter.GetRowCount());
    EXPECT_EQ(nullptr, ::GetDlgItem(splitter.m_hWnd, 0xE910));
    EXPECT_EQ(nullptr, ::GetDlgItem(splitter.m_hWnd, AFX_IDW_VSCROLL_FIRST + 1));
    EXPECT_EQ(1u, doc->Views().size());
    EXPECT_EQ(top, splitter.GetPane(0, 0));
}

TEST_F(ToyProgram, ScrollViewScrollsALineAHundredthAPageATenthAndThreeLinesAWheelNotch)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTallView);
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"Scroll", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 700), nullptr,
                              nullptr, 0, &context));
    frame->InitialUpdateFrame(nullptr, TRUE);
    auto* view = static_cast<CTallView*>(frame->GetActiveView());
    ASSERT_TRUE(view);
    SizeClient(view, 500, 400);
    CRect client;
    view->GetClientRect(client);
    ASSERT_EQ(CSize(500, 400), client.Size());

    int mapMode = 0;
    SIZE total{}, page{}, line{};
    view->GetDeviceScrollSizes(mapMode, total, page, line);
    EXPECT_EQ(CSize(2000, 3000), CSize(total));
    EXPECT_EQ(CSize(200, 300), CSize(page));
    EXPECT_EQ(CSize(20, 30), CSize(line));

    view->SetFocus();
    m_session.Wheel(view->m_hWnd, POINT{100, 100}, -WHEEL_DELTA);
    EXPECT_EQ(CPoint(0, 90), view->GetDeviceScrollPosition());
    m_session.Wheel(view->m_hWnd, POINT{100, 100}, WHEEL_DELTA);
    EXPECT_EQ(CPoint(0, 0), view->GetDeviceScrollPosition());

    struct Step
    {
        UINT code;
        CPoint expect;
    } steps[] = {
        {MAKEWORD(0xFF, SB_LINEDOWN), {0, 30}},  {MAKEWORD(0xFF, SB_PAGEDOWN), {0, 330}},
        {MAKEWORD(SB_LINEDOWN, 0xFF), {20, 330}}, {MAKEWORD(0xFF, SB_BOTTOM), {20, 2600}}, // 3000 - 400
        {MAKEWORD(SB_PAGEDOWN, 0xFF), {220, 2600}}, {MAKEWORD(SB_TOP, SB_TOP), {0, 0}},
    };
    for (const Step& s : steps)
    {
        view->OnScroll(s.code, 0);
        EXPECT_EQ(s.expect, view->GetDeviceScrollPosition()) << std::hex << s.code;
    }
    view->CenterOnPoint(CPoint(1000, 1500));
    EXPECT_EQ(CPoint(750, 1300), view->GetDeviceScrollPosition());

    // A document smaller than the window is drawn in its middle when asked.
    view->m_bCenter = TRUE;
    view->SetScrollSizes(MM_TEXT, CSize(100, 50));
    CClientDC dc(view);
    view->OnPrepareDC(&dc);
    POINT origin{0, 0};
    dc.LPtoDP(&origin);
    view->GetClientRect(client);
    EXPECT_EQ(CPoint((client.Width() - 100) / 2, (client.Height() - 50) / 2), CPoint(origin));
    frame->DestroyWindow();
}

TEST_F(ToyProgram, AScrollViewInASplitterKeepsItsStateInTheSharedBarsAndGrowsNoBarOfItsOwn)
{
    static const PlatformString strings = {kSplitTemplate + 1, u"\nShared\nShared\n\n\n\n"};
    CDocument* doc = OpenSplitDocument(m_app, strings, RUNTIME_CLASS(CSharedBarView));
    ASSERT_TRUE(doc);
    auto* view = static_cast<CSharedBarView*>(doc->Views().front());
    CScrollBar* vbar = view->GetScrollBarCtrl(SB_VERT);
    CScrollBar* hbar = view->GetScrollBarCtrl(SB_HORZ);
    ASSERT_TRUE(vbar && hbar);
    // A bar of the pane's own would stand beside the shared one, in a strip nothing paints.
    EXPECT_EQ(view->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    CRect client, window;
    view->GetClientRect(client);
    view->GetWindowRect(window);
    EXPECT_EQ(client.Size(), window.Size());
    SCROLLINFO si{};
    ASSERT_TRUE(vbar->GetScrollInfo(&si, SIF_ALL));
    EXPECT_EQ(si.nMax, 2999);
    EXPECT_EQ((int)si.nPage, client.Height());
    EXPECT_TRUE(vbar->IsWindowEnabled());

    view->OnScroll(MAKEWORD(0xFF, SB_LINEDOWN), 0);
    EXPECT_EQ(vbar->GetScrollPos(), 30);
    EXPECT_EQ(CPoint(0, 30), view->GetDeviceScrollPosition());
    view->OnScroll(MAKEWORD(SB_LINEDOWN, 0xFF), 0);
    EXPECT_EQ(hbar->GetScrollPos(), 20);
    EXPECT_EQ(CPoint(20, 30), view->GetDeviceScrollPosition());
    // A whole picture that fits leaves the shared bar without a range, and disabled.
    view->SetScrollSizes(MM_TEXT, CSize(10, 10));
    EXPECT_FALSE(vbar->IsWindowEnabled());
    EXPECT_EQ(CPoint(0, 0), view->GetDeviceScrollPosition());
    EXPECT_EQ(view->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
}
