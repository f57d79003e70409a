// The question preview on the manual clock: when it comes and goes, where it opens, its height
// and scrolling for a tall question, its scale for a wide one, what a modal dialog and a bad
// version do, and its pixels over the pane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/exam/epwndbankview.h"
#include "app/exam/epwndexamview.h"
#include "app/exam/tests/bankfixture.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/doc/esminidoc.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xmdiframewnd.h"

using namespace banktest;
using testsupport::U16;

namespace
{
// A pane over a bank whose questions have real stems, in a host at `at` on the screen.
struct PreviewPane
{
    // Places the pane at a given spot of the screen, because the preview chooses its side and
    // height from there. The subject is expanded and the scroll sizes are updated here, since
    // Child and OnText need the rows in place.
    explicit PreviewPane(POINT at = POINT{0, 0}, SIZE size = SIZE{260, 300})
    {
        host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, CRect(at.x, at.y, at.x + size.cx, at.y + size.cy),
                      nullptr, 0);
        view.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, size.cx, size.cy), &host,
                      epWndBankView::kControlId);
        view.FillTree();
        // The preview looks at the application's main window to learn of open modal dialogs; the
        // dialog test puts a real frame here instead.
        app.m_pMainWnd = &host;
        root = view.GetBankTree().GetRootAt(3);
        view.GetBankTree().Expand(root);
        view.GetBankTree().Expand(root->GetChild(0));
        view.UpdateScrollSizes();
        session.PumpUntilIdle();
    }
    ~PreviewPane()
    {
        // Cleared before the windows go, so the application does not keep a pointer to a destroyed
        // host.
        app.m_pMainWnd = nullptr;
        view.DestroyWindow();
        host.DestroyWindow();
    }
    xTreeItem* Child(int i) { return root->GetChild(0)->GetChild(i); }
    // A client point 40 pixels into the row at half its height. The row's rectangle is in content
    // coordinates, hence the scroll position taken off.
    POINT OnText(xTreeItem* item)
    {
        RECT r;
        EXPECT_TRUE(view.GetBankTree().GetItemRect(item, &r));
        const CPoint scroll = view.GetDeviceScrollPos();
        return POINT{r.left + 40 - scroll.x, (r.top + r.bottom) / 2 - scroll.y};
    }
    // Moves the mouse and handles the messages but does not advance the clock, so a test decides
    // itself when the preview's timer runs out.
    void Hover(xTreeItem* item)
    {
        session.MoveTo(view.GetSafeHwnd(), OnText(item));
        session.PumpUntilIdle();
    }
    bool Shown()
    {
        // The preview's window is created on demand, so there may be no handle yet; that counts as
        // not shown.
        epWndExamView& preview = view.GetPreview();
        return preview.GetSafeHwnd() && preview.IsWindowVisible();
    }
    // Hands the preview a block for the item, as the pane does for a hover.
    void Show(xTreeItem* item, const zMemory& block)
    {
        if (!view.GetPreview().GetSafeHwnd())
        {
            ASSERT_EQ(view.GetPreview().CreatePreview(&view), 1);
        }
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)block.GetLength());
        memcpy(::GlobalLock(h), block.GetData(), (size_t)block.GetLength());
        ::GlobalUnlock(h);
        // The global block is handed over with this call and is not freed here. The preview still
        // waits for its timer, so callers advance the clock by 100 ms before they look.
        view.GetPreview().ShowQuestion(item, nullptr, h);
        session.PumpUntilIdle();
    }
    static zMemory Stems(const Paragraphs& paras)
    {
        esQExam exam = RealExam(paras);
        zMemory stems;
        EXPECT_EQ(exam.GetData(stems, 0), 1);
        return stems;
    }
    CRect PopupRect()
    {
        CRect r;
        view.GetPreview().GetWindowRect(&r);
        return r;
    }
    // The row in screen coordinates, raised by zPixel(50). The preview is placed against this
    // raised rectangle, not against the row itself, so the expected positions are worked out from
    // it.
    CRect MovedRow(xTreeItem* item)
    {
        RECT row;
        EXPECT_TRUE(view.GetBankTree().GetItemRect(item, &row));
        const CPoint scroll = view.GetDeviceScrollPos();
        CRect moved(row.left - scroll.x, row.top - zPixel(50) - scroll.y, row.right - scroll.x, row.bottom - zPixel(50) - scroll.y);
        view.ClientToScreen(&moved);
        return moved;
    }

    // Declared first and so destroyed last: the session, the bank and the windows go while the
    // application object still exists.
    CWinApp app;
    ui::Session session;
    FilledBank fixture{1, 1};
    CWnd host;
    epWndBankView view;
    xTreeItem* root = nullptr;
};

Paragraphs Lines(int count, const char16_t* text)
{
    Paragraphs paras;
    for (int i = 0; i < count; ++i)
        paras.push_back({8, text});
    return paras;
}
} // namespace

// Splits the delay at its edge: nothing at 99 ms, and at 100 ms the timer starts the display,
// which itself waits 200 ms, so 100 + 200 = 300 by the tick count. Hovering another question hides
// the first before the new timer has run.
TEST(BankPreviewWindow, AHoverShowsAfter300MillisecondsAndTheNextQuestionReplacesItAtOnce)
{
    PreviewPane p;
    xTreeItem* three = p.Child(2);
    xTreeItem* seven = p.Child(3);
    const DWORD start = ::GetTickCount();
    p.Hover(three);
    EXPECT_FALSE(p.Shown());
    EXPECT_EQ(p.view.GetPreview().GetRequest(), 1);
    p.session.Advance(99);
    EXPECT_FALSE(p.Shown()) << "the timer runs 100 ms";
    p.session.Advance(1);
    p.session.PumpUntilIdle();
    ASSERT_TRUE(p.Shown());
    EXPECT_GE(::GetTickCount() - start, 300u) << "and waits 200 ms more";
    EXPECT_EQ(p.view.GetPreview().GetShownItem(), three);
    ASSERT_NE(p.view.GetPreview().GetDocument(), nullptr);
    EXPECT_TRUE(p.view.GetPreview().HasSnapshot());

    p.Hover(seven);
    EXPECT_FALSE(p.Shown()) << "the first goes at once";
    p.session.Advance(100);
    p.session.PumpUntilIdle();
    ASSERT_TRUE(p.Shown());
    EXPECT_EQ(p.view.GetPreview().GetShownItem(), seven);

    // A drag going on sends it away as the mouse moves over it.
    epWndTreeView::SetTransferItem(three);
    p.view.GetPreview().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    p.session.PumpUntilIdle();
    epWndTreeView::SetTransferItem(nullptr);
    EXPECT_FALSE(p.Shown());
}

// Repeats the placement rules in the test and compares them with the window in three places of the
// screen, with the extra checks at the end naming the edge that matters for two of them.
TEST(BankPreviewWindow, ItOpensBesideTheRowAboveNearTheBottomAndLeftInTheRightHalf)
{
    RECT work;
    zMonitor().GetWorkspaceRect(&work);
    const int g = zPixel(5);
    struct Case
    {
        const char* name;
        POINT at;
    };
    const Case cases[] = {
        {"top left", {work.left + 10, work.top + 100}},
        {"near the bottom", {work.left + 10, work.bottom - 190}},
        {"right half", {work.right - 300, work.top + 100}},
    };
    for (const Case& c : cases)
    {
        PreviewPane p(c.at, SIZE{260, 190});
        xTreeItem* three = p.Child(2);
        if (std::string(c.name) == "near the bottom")
        {
            // The row's bottom a few pixels above the work area's.
            RECT row;
            ASSERT_TRUE(p.view.GetBankTree().GetItemRect(three, &row));
            // Sets the host so that the bottom of the row is 5 pixels above the bottom of the work
            // area, which leaves too little room for the popup below it.
            p.host.SetWindowPos(nullptr, c.at.x, work.bottom - 5 - row.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            p.session.PumpUntilIdle();
        }
        p.Hover(three);
        p.session.Advance(100);
        p.session.PumpUntilIdle();
        ASSERT_TRUE(p.Shown()) << c.name;
        const CRect popup = p.PopupRect(), moved = p.MovedRow(three);
        const int h = popup.Height(), w = popup.Width();
        // The popup hangs below the raised row unless it would not fit. With a work area ending at
        // 1000, a gap of 5, the raised row ending at 945 and a height of 100, the room is 1000 -
        // 945 - 5 = 50, so the top becomes 1000 - 100 - 5 = 895 and the bottom 995.
        int top = moved.bottom;
        if (work.bottom - moved.bottom - g < h)
            top = work.bottom - h - g;
        else if (work.top + g > moved.top)
            top = work.top + g;
        EXPECT_EQ(popup.top, top) << c.name;
        // The middle of the row decides the side. In the left half the popup starts zPixel(50) to
        // the right of the row's left edge; in the right half it ends zPixel(20) before that edge,
        // so its width counts.
        const int left = moved.CenterPoint().x < (work.left + work.right) / 2 ? moved.left + zPixel(50) : moved.left - w - zPixel(20);
        EXPECT_EQ(popup.left, left) << c.name;
        if (std::string(c.name) == "near the bottom")
        {
            EXPECT_EQ(popup.bottom, work.bottom - g);
        }
        if (std::string(c.name) == "right half")
        {
            EXPECT_EQ(popup.right, moved.left - zPixel(20));
        }
    }
}

TEST(BankPreviewWindow, ATallQuestionTakesFourFifthsOfTheScreenAndScrollsByTheWheel)
{
    PreviewPane p;
    xTreeItem* three = p.Child(2);
    p.Show(three, PreviewPane::Stems(Lines(150, u"A line of a long question")));
    p.session.Advance(100);
    p.session.PumpUntilIdle();
    ASSERT_TRUE(p.Shown());
    epWndExamView& preview = p.view.GetPreview();
    RECT work;
    // Asked for the monitor the popup is on, as the height limit depends on that work area.
    zMonitor(POINT{p.PopupRect().left, p.PopupRect().top}).GetWorkspaceRect(&work);
    const int limit = (work.bottom - work.top) * 4 / 5;
    EXPECT_EQ(p.PopupRect().Height(), limit);
    const int full = preview.CalcWindowSize().cy;
    ASSERT_GT(full, limit);
    // What is hidden, full - limit, plus 50 pixels so that the last line can be scrolled clear of
    // the bottom.
    EXPECT_EQ(preview.GetScrollLimit(), full - limit + zPixel(50));

    std::vector<int> offsets;
    // The cap of 200 steps ends the loop if the offset should stop growing short of the limit.
    for (int i = 0; i < 200 && (offsets.empty() || offsets.back() < preview.GetScrollLimit()); ++i)
    {
        preview.ScrollByWheel(-WHEEL_DELTA);
        offsets.push_back(preview.GetScrollOffset());
    }
    ASSERT_GE(offsets.size(), 2u);
    EXPECT_EQ(offsets[0], zPixel(40));
    EXPECT_EQ(offsets[1], zPixel(80));
    EXPECT_EQ(offsets.back(), preview.GetScrollLimit()) << "it stops 50 pixels past the end";
    preview.ScrollByWheel(-WHEEL_DELTA);
    EXPECT_EQ(preview.GetScrollOffset(), preview.GetScrollLimit());
    preview.ScrollByWheel(WHEEL_DELTA);
    // The steps at the limit were not stored up: one notch back moves 40 pixels at once.
    EXPECT_EQ(preview.GetScrollOffset(), preview.GetScrollLimit() - zPixel(40));

    // The thumb: zPixel(3) wide at the right, inside the margin, in the visual manager's colour 8.
    ui::Image image = p.session.Snapshot(preview.GetSafeHwnd());
    ASSERT_TRUE(image.valid());
    xVisualManager* vm = xVisualManager::GetInstance();
    const COLORREF c = vm ? vm->GetColor(8) : RGB(0x60, 0x60, 0x60);
    // A COLORREF holds red in its lowest byte while the image's pixels hold blue there, so the
    // channels are put together anew, with full opacity.
    const DWORD argb = 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
    const int right = image.width() - 4 - zPixel(6);
    EXPECT_GT(image.Count(argb, right - zPixel(3), 0, right, image.height()), 0);
    EXPECT_EQ(image.Count(argb, right - zPixel(3) - 2, 0, right - zPixel(3), image.height()), 0) << "the strip is 3 wide";
    image.SavePng(testsupport::OutputDir() + "/bank_preview_tall.png");

    // A question that fits does not scroll.
    p.Show(p.Child(3), PreviewPane::Stems(Lines(1, u"Short")));
    p.session.Advance(100);
    p.session.PumpUntilIdle();
    EXPECT_EQ(preview.GetScrollLimit(), 0);
    preview.ScrollByWheel(-WHEEL_DELTA);
    EXPECT_EQ(preview.GetScrollOffset(), 0);
}

// Shows that the check for a modal dialog is made when the timer fires and drops the request.
// After the dialog has gone, a new request is shown as usual.
TEST(BankPreviewWindow, AModalDialogOpenWhenTheTimerFiresKeepsItAway)
{
    PreviewPane p;
    xMDIFrameWnd frame;
    CDialog dialog;
    frame.PushDialog(&dialog);
    p.app.m_pMainWnd = &frame;
    p.Hover(p.Child(2));
    p.view.GetPreview().ShowQuestion(p.Child(2), nullptr, nullptr);
    p.Show(p.Child(2), PreviewPane::Stems(Lines(1, u"Under a dialog")));
    p.session.Advance(100);
    p.session.PumpUntilIdle();
    EXPECT_FALSE(p.Shown());
    EXPECT_EQ(p.view.GetPreview().GetShownItem(), nullptr);
    frame.PopupDialog(&dialog);
    p.Show(p.Child(2), PreviewPane::Stems(Lines(1, u"No dialog")));
    p.session.Advance(100);
    p.session.PumpUntilIdle();
    EXPECT_TRUE(p.Shown());
    // The frame is destroyed before p at the end of the test, so the application must stop
    // pointing to it here.
    p.app.m_pMainWnd = &p.host;
}

TEST(BankPreviewWindow, ABadVersionShowsNothingButItsMessage)
{
    PreviewPane p;
    // The real text of the version message, the rest numbered.
    apptest::NumberedHelper texts{{2597, u"Made by V%d.%d.%d."}};
    zMemory block;
    {
        zArchive ar(&block, 0);
        // The version is read byte by byte from the top: 0x7E is 126, 0x0A is 10 and 0x0B is 11,
        // which gives V126.10.11 in the message; the last byte does not appear there.
        ar.WriteDWord(0x7E0A0BFF); // a revision above this program's
        ar.WriteDWord(0);
    }
    p.Show(p.Child(2), block);
    p.session.Advance(100);
    p.session.PumpUntilIdle();
    EXPECT_FALSE(p.Shown());
    EXPECT_EQ(std::u16string(p.view.GetPreview().GetMessage().GetString()), u"Made by V126.10.11.");
    // The numbered texts hold no number to put in: the text stays as it is, nothing read past.
    p.fixture.helper.OnLoadString(1);
    apptest::NumberedHelper numbered;
    p.Show(p.Child(3), block);
    EXPECT_EQ(std::u16string(p.view.GetPreview().GetMessage().GetString()), u"#2597 %s");
}

TEST(BankPreviewWindow, TheZoomAndFadeInsetsBySineOfTheAmount)
{
    const RECT r{0, 0, 200, 100};
    struct Case
    {
        int amount;
        RECT expected;
    };
    // 84: 84 * 200 / 1000 * sin(84 pi / 200) = 16.8 * 0.9686 = 16.27; vertically 8.13.
    const Case cases[] = {{0, {0, 0, 200, 100}}, {14, {0, 0, 200, 100}}, {42, {5, 2, 195, 98}}, {84, {16, 8, 184, 92}},
                          {100, {20, 10, 180, 90}}};
    for (const Case& c : cases)
    {
        const RECT got = epZoomFadeRect(r, c.amount);
        EXPECT_EQ(got.left, c.expected.left) << c.amount;
        EXPECT_EQ(got.top, c.expected.top) << c.amount;
        EXPECT_EQ(got.right, c.expected.right) << c.amount;
        EXPECT_EQ(got.bottom, c.expected.bottom) << c.amount;
    }
}

TEST(BankPreviewWindow, ThePopupShowsTheQuestionOverThePane)
{
    PreviewPane p;
    xTreeItem* three = p.Child(2);
    p.Hover(three);
    p.session.Advance(100);
    p.session.PumpUntilIdle();
    ASSERT_TRUE(p.Shown());
    ui::Image popup = p.session.Snapshot(p.view.GetPreview().GetSafeHwnd());
    ASSERT_TRUE(popup.valid());
    // Keeps clear of the edges, so that the frame is not counted as ink of the question.
    const RECT inside{zPixel(10), zPixel(10), popup.width() - 4 - zPixel(10), popup.height() - 4 - zPixel(10)};
    EXPECT_GT(popup.InkApart(inside, 200), 10) << "the question's text";
    EXPECT_EQ(popup.Pixel(popup.width() / 2, zPixel(4) + 1), 0xFFFFFFFFu) << "white inside the frame";
    popup.SavePng(testsupport::OutputDir() + "/bank_preview_popup.png");
}

TEST(BankPreviewWindow, AQuestionWiderThanTheLimitIsDrawnSmaller)
{
    PreviewPane p;
    const int dpi = zApiGetDIP();
    p.Show(p.Child(2), PreviewPane::Stems(Lines(1, u"Narrow")));
    p.session.Advance(100);
    p.session.PumpUntilIdle();
    ASSERT_NE(p.view.GetPreview().GetDocument(), nullptr);
    EXPECT_LE(p.view.GetPreview().GetDocument()->GetDocRect().Width(), 65000);
    EXPECT_EQ(p.view.GetPreview().GetScale(), dpi) << "a question that fits is drawn at the screen's inch";

    // Wider than 65000 units: the scale shrinks so that the question is as wide as one of 65000.
    struct Case
    {
        int width, dpi, scale;
    };
    // Above 65000 the scale is dpi * 65000 / width, rounded down: 96 * 65000 / 65001 is just under
    // 96 and gives 95, and 120 * 65000 / 97500 gives 80. The width 65000000 would come to 0 and is
    // held at 1, and a width of 0 leaves the dpi as it is.
    const Case cases[] = {{55800, 96, 96}, {65000, 96, 96}, {65001, 96, 95}, {130000, 96, 48}, {97500, 120, 80}, {0, 96, 96},
                          {65000000, 96, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(epPreviewScale(c.width, c.dpi), c.scale) << c.width << " at " << c.dpi;
}
