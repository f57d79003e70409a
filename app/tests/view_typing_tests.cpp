// Typing in a document view repaints what changed: one character in the body text of a real
// writing page leaves only its line's rectangle to paint, and the next paint covers it.
// Scrolling moves what stays on the screen and paints only the strip it uncovers.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgpara.h"
#include "app/shell/epcommandids.h"
#include "document/core/esprop.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "app/view/epruler.h"
#include "app/tests/textview.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/testing/layout_linecolumn.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_backend.h"

namespace
{
const char16_t kLine[] = u"A paragraph of the body text, long enough for a row or two.";

class TypingView : public ::testing::Test
{
protected:
    TypingView() : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        std::vector<esPara*> paras;
        body = textview::MakeBody(doc, page, 12, kLine, paras);
        target = paras[6];
        target->EraseModifyFlags(1);
        view = textview::OpenView(doc);
        if (!view) return;
        agent = view->GetAgent();
        esTextUI* ui = doc->GetTextUI();
        ui->SetTextUI(body);
        ui->CancelSel(ePos(target, 10, ES_TRIM_NORMAL));
        // Laid out as a view lays it out: the rulers measure the text at the caret.
        ui->UpdateSelInfo(1, 1);
        line = target->GetFirstRow()->m_rcRow;
        agent->ScrollToDocPoint((line.left + line.right) / 2, (line.top + line.bottom) / 2, 1);
        view->SetFocus();
        session.PumpUntilIdle();
        top = view->GetParentFrame()->GetSafeHwnd();
        PlatformHeadlessTakePresented(top);
    }
    ~TypingView() override
    {
        viewtest::CloseTextView(session, doc, view);
        doc->Release();
    }

    // The part of the view repainted alone gives every pixel the paint of the whole gave.
    void ExpectRepaintMatches(HWND hwnd, const ui::Image& whole, const RECT& part, const std::string& about)
    {
        ::InvalidateRect(hwnd, &part, FALSE);
        ::UpdateWindow(hwnd);
        const ui::Image again = session.Snapshot(hwnd);
        ASSERT_EQ(whole.width(), again.width());
        ASSERT_EQ(whole.height(), again.height());
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                ASSERT_EQ(whole.Pixel(x, y), again.Pixel(x, y))
                    << "at " << x << ", " << y << " after repainting " << part.left << ", " << part.top << ", "
                    << part.right << ", " << part.bottom << about;
    }

    ui::Session session;
    epDocument* doc;
    esTextPage* page = nullptr;
    esTopTable* body = nullptr;
    esPara* target = nullptr;
    RECT line{};
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    HWND top = nullptr;
};

bool Holds(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

TEST_F(TypingView, OneCharacterLeavesOnlyItsLineToPaintAndThePaintCoversIt)
{
    ASSERT_NE(view, nullptr);
    const HWND hwnd = view->GetSafeHwnd();
    RECT pending;
    ASSERT_FALSE(::GetUpdateRect(hwnd, &pending, FALSE)) << "the view starts painted";

    view->SendMessage(WM_CHAR, u'x', 1);
    MSG m;
    while (::PeekMessageW(&m, hwnd, EPM_FLUSHCHARS, EPM_FLUSHCHARS, PM_REMOVE))
        ::DispatchMessageW(&m);
    EXPECT_EQ(linetest::Text(*target).substr(0, 12), u"A paragrapxh");

    // The changed line, not the whole client, waits to be painted.
    ASSERT_TRUE(::GetUpdateRect(hwnd, &pending, FALSE));
    RECT client;
    ::GetClientRect(hwnd, &client);
    const long pendingArea = (long)(pending.right - pending.left) * (pending.bottom - pending.top);
    const long clientArea = (long)(client.right - client.left) * (client.bottom - client.top);
    EXPECT_LT(pendingArea * 4, clientArea) << "at most a quarter of the client";
    RECT lineOnScreen = agent->DocRectToClient(target->GetFirstRow()->m_rcRow);
    // The rows run past the visible client; what shows of the line is in the update rectangle.
    lineOnScreen = RECT{std::max(lineOnScreen.left, client.left), std::max(lineOnScreen.top, client.top),
                        std::min(lineOnScreen.right, client.right), std::min(lineOnScreen.bottom, client.bottom)};
    ASSERT_LT(lineOnScreen.left, lineOnScreen.right);
    ASSERT_LT(lineOnScreen.top, lineOnScreen.bottom);
    EXPECT_TRUE(Holds(pending, lineOnScreen));
    EXPECT_LE(pending.bottom - pending.top, 2 * (lineOnScreen.bottom - lineOnScreen.top) + 8)
        << "one row and its slack";

    // The paint takes that rectangle to the screen and leaves nothing behind.
    ::UpdateWindow(hwnd);
    EXPECT_FALSE(::GetUpdateRect(hwnd, &pending, FALSE));
    RECT presented = PlatformHeadlessTakePresented(top);
    POINT corner{0, 0};
    ::MapWindowPoints(hwnd, top, &corner, 1);
    lineOnScreen = RECT{lineOnScreen.left + corner.x, lineOnScreen.top + corner.y, lineOnScreen.right + corner.x,
                        lineOnScreen.bottom + corner.y};
    EXPECT_TRUE(Holds(presented, lineOnScreen));
}

// The ruler strips lie outside the client: a paint of the client after a keystroke leaves their
// scales as they were, since nothing on them moved.
TEST_F(TypingView, APaintAfterAKeystrokeDoesNotRedrawTheRulerScales)
{
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(agent->GetViewFlags() & EP_VF_RULER);
    const HWND hwnd = view->GetSafeHwnd();
    epRuler* ruler = agent->GetRuler();
    const int top = ruler->GetScaleDraws(1), left = ruler->GetScaleDraws(0);
    for (char16_t ch : std::u16string(u"xyz"))
    {
        view->SendMessage(WM_CHAR, ch, 1);
        MSG m;
        while (::PeekMessageW(&m, hwnd, EPM_FLUSHCHARS, EPM_FLUSHCHARS, PM_REMOVE))
            ::DispatchMessageW(&m);
        RECT pending;
        ASSERT_TRUE(::GetUpdateRect(hwnd, &pending, FALSE)) << "the keystroke asks for a paint";
        ::UpdateWindow(hwnd);
    }
    EXPECT_EQ(linetest::Text(*target).substr(0, 14), u"A paragrapxyzh");
    EXPECT_EQ(ruler->GetScaleDraws(1), top) << "the top scale";
    EXPECT_EQ(ruler->GetScaleDraws(0), left) << "the left scale";
}

// A scroll or a zoom moves the scale: the strips it moved are drawn again by the paint that
// follows, with the pixels a redraw of the whole window gives there; a strip the change left
// alone is not drawn.
TEST_F(TypingView, ScrolledOrZoomedTheRulersShowWhatAWholeRedrawShows)
{
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(agent->GetViewFlags() & EP_VF_RULER);
    const HWND hwnd = view->GetSafeHwnd();
    epRuler* ruler = agent->GetRuler();
    const int w = epRuler::GetWidth();
    RECT window;
    ::GetWindowRect(hwnd, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    // The strips' pixels: the top one (with the corner), then the left one.
    auto strips = [&](const ui::Image& image) {
        std::vector<DWORD> pixels;
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(image.Pixel(x, y));
        for (int y = w; y < height; ++y)
            for (int x = 0; x < w; ++x)
                pixels.push_back(image.Pixel(x, y));
        return pixels;
    };
    const struct
    {
        const char* what;
        std::function<void()> change;
        bool top, left;
    } cases[] = {
        {"a scroll down", [&] { int dx = 0, dy = 40; agent->ScrollBy(&dx, &dy, 0); }, false, true},
        {"a scroll up", [&] { int dx = 0, dy = -13; agent->ScrollBy(&dx, &dy, 0); }, false, true},
        {"a zoom", [&] { agent->SetZoom(150); agent->LayoutPages(); }, true, true},
    };
    for (const auto& c : cases)
    {
        session.PumpUntilIdle();
        const std::vector<DWORD> before = strips(session.Snapshot(hwnd));
        const int top = ruler->GetScaleDraws(1), left = ruler->GetScaleDraws(0);
        c.change();
        ::UpdateWindow(hwnd);
        session.PumpUntilIdle();
        EXPECT_EQ(ruler->GetScaleDraws(1) > top, c.top) << c.what << ": the top scale";
        EXPECT_EQ(ruler->GetScaleDraws(0) > left, c.left) << c.what << ": the left scale";
        const std::vector<DWORD> changed = strips(session.Snapshot(hwnd));
        EXPECT_NE(changed, before) << c.what << " moved the scale";
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        const std::vector<DWORD> whole = strips(session.Snapshot(hwnd));
        ASSERT_EQ(whole.size(), changed.size());
        size_t differ = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            differ += whole[i] != changed[i];
        EXPECT_EQ(differ, 0u) << c.what << ": pixels of the strips unlike a whole redraw";
    }
}

TEST_F(TypingView, APartOfTheViewRepaintedGivesTheWholePaintsPixels)
{
    // A repaint of part of the view (the paper's shadow laid from what an earlier paint kept,
    // or made again for the smaller buffer) gives the pixels of the paint of the whole view.
    ASSERT_NE(view, nullptr);
    const HWND hwnd = view->GetSafeHwnd();
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
    const ui::Image whole = session.Snapshot(hwnd);
    ASSERT_TRUE(whole.valid());
    const RECT row = agent->DocRectToClient(target->GetFirstRow()->m_rcRow);
    const RECT parts[] = {
        // Through the middle of the caret's row and into the rows above and below.
        {row.left + 37, row.top - 7, row.left + 188, row.bottom + 11},
        // From the view's edge over the paper's shadow and edge into the text.
        {0, row.top - 40, row.left + 20, row.bottom + 40},
        // The right end of rows, cutting glyphs.
        {row.right - 90, row.top - 60, row.right + 30, row.top - 20},
    };
    for (const RECT& part : parts)
    {
        ExpectRepaintMatches(hwnd, whole, part, "");
        if (HasFatalFailure()) return;
    }
    // The parts held text and the paper's edge, not only the background.
    EXPECT_LT(whole.Count(whole.Pixel(parts[0].left + 5, (row.top + row.bottom) / 2), parts[0].left, parts[0].top,
                          parts[0].right, parts[0].bottom),
              (parts[0].right - parts[0].left) * (parts[0].bottom - parts[0].top));
}

// Repaints of bands about the page's corners (the text area's corner marks, the page number
// in the paper's bottom right corner) give the pixels of the paint of the whole view, whether
// the band meets the marks or passes beside them.
TEST_F(TypingView, BandsAboutThePagesCornersRepaintedGiveTheWholePaintsPixels)
{
    ASSERT_NE(view, nullptr);
    const HWND hwnd = view->GetSafeHwnd();
    RECT text, paper;
    agent->GetVolume()->GetPageRect(-1, &text, 0);
    agent->GetVolume()->GetPageRect(-1, &paper, 1);
    const POINT corners[] = {{text.left, text.top}, {text.right, text.bottom}, {paper.right, paper.bottom}};
    for (const POINT& corner : corners)
    {
        agent->ScrollToDocPoint(corner.x, corner.y, 1);
        session.PumpUntilIdle();
        ::InvalidateRect(hwnd, nullptr, FALSE);
        ::UpdateWindow(hwnd);
        const ui::Image whole = session.Snapshot(hwnd);
        ASSERT_TRUE(whole.valid());
        const POINT at = agent->DocToClient(corner, -1);
        // A square about the corner, then thin bands across it at steps out of it on both
        // sides, so that some cut the marks and the number.
        std::vector<RECT> parts = {{at.x - 40, at.y - 40, at.x + 40, at.y + 40}};
        for (int k = -4; k < 4; ++k)
        {
            parts.push_back(RECT{at.x - 300, at.y + 5 * k, at.x + 300, at.y + 5 * k + 5});
            parts.push_back(RECT{at.x + 5 * k, at.y - 300, at.x + 5 * k + 5, at.y + 300});
        }
        int inked = 0;
        for (const RECT& part : parts)
        {
            inked += whole.InkApart(part, 60) > 0;
            ExpectRepaintMatches(hwnd, whole, part,
                                 " about " + std::to_string(corner.x) + ", " + std::to_string(corner.y));
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(inked, 0) << "something is drawn about " << corner.x << ", " << corner.y;
    }
}

// The view's pixels, and that they are those a whole repaint at the same place gives.
void ExpectSameAsWholeRepaint(ui::Session& session, HWND hwnd, const char* what)
{
    const ui::Image scrolled = session.Snapshot(hwnd);
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
    const ui::Image whole = session.Snapshot(hwnd);
    ASSERT_TRUE(scrolled.valid() && whole.valid());
    ASSERT_EQ(whole.width(), scrolled.width());
    ASSERT_EQ(whole.height(), scrolled.height());
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            ASSERT_EQ(whole.Pixel(x, y), scrolled.Pixel(x, y)) << what << ": at " << x << ", " << y;
}

TEST_F(TypingView, AWheelNotchLeavesOnlyTheUncoveredStripToPaint)
{
    ASSERT_NE(view, nullptr);
    const HWND hwnd = view->GetSafeHwnd();
    RECT client;
    ::GetClientRect(hwnd, &client);
    for (int step : {20, -20})
    {
        int dx = 0, dy = step;
        ASSERT_EQ(agent->ScrollBy(&dx, &dy, 0), 1);
        ASSERT_EQ(dy, step);
        RECT pending;
        ASSERT_TRUE(::GetUpdateRect(hwnd, &pending, FALSE));
        const RECT strip = step > 0 ? RECT{client.left, client.bottom - step, client.right, client.bottom}
                                    : RECT{client.left, client.top, client.right, client.top - step};
        EXPECT_EQ(pending.left, strip.left);
        EXPECT_EQ(pending.top, strip.top) << "scrolled by " << step;
        EXPECT_EQ(pending.right, strip.right);
        EXPECT_EQ(pending.bottom, strip.bottom) << "scrolled by " << step;
        ::UpdateWindow(hwnd);
        ExpectSameAsWholeRepaint(session, hwnd, step > 0 ? "down" : "up");
    }
}

TEST_F(TypingView, ScrolledTheViewShowsWhatAWholeRepaintThereShows)
{
    // The caret, a selection and the paper's shadow come out of a scroll as a whole repaint at the
    // same place draws them, whether the scroll was a wheel notch, a line or a page.
    ASSERT_NE(view, nullptr);
    const HWND hwnd = view->GetSafeHwnd();
    RECT client;
    ::GetClientRect(hwnd, &client);
    const POINT middle{client.right / 2, client.bottom / 2};
    // The first notch of a direction only takes the direction: the second one scrolls.
    auto wheel = [&](int notches) {
        session.Wheel(hwnd, middle, -notches * WHEEL_DELTA);
        session.Wheel(hwnd, middle, -notches * WHEEL_DELTA);
    };
    auto bar = [&](WORD code) { view->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0); };
    const struct
    {
        const char* what;
        std::function<void()> scroll;
    } steps[] = {
        {"a notch down", [&] { wheel(1); }},
        {"a line down", [&] { bar(SB_LINEDOWN); }},
        {"a page down", [&] { bar(SB_PAGEDOWN); }},
        {"a notch up", [&] { wheel(-1); }},
        {"a line up", [&] { bar(SB_LINEUP); }},
        {"a page up", [&] { bar(SB_PAGEUP); }},
    };
    for (bool selected : {false, true})
    {
        if (selected)
            for (int i = 0; i < 8; ++i)
                session.Key(VK_RIGHT, ui::kShift);
        session.PumpUntilIdle();
        for (const auto& step : steps)
        {
            const int from = ::GetScrollPos(hwnd, SB_VERT);
            step.scroll();
            session.PumpUntilIdle();
            EXPECT_NE(from, ::GetScrollPos(hwnd, SB_VERT)) << step.what << " scrolls";
            ExpectSameAsWholeRepaint(session, hwnd, step.what);
        }
    }
    EXPECT_GT(doc->GetTextUI()->GetSelCount(), 0) << "the second round had a selection";
}

} // namespace

// A symbol of the symbol window arrives as EPM_INSERTSYMBOL: it goes in at the caret as one
// undo step. In formula text the character's class gives the font for font 0, unmarked; any
// other font marks the character, which stays formula text.
TEST_F(TypingView, ASymbolGoesInAtTheCaretInItsFontAsOneStep)
{
    ASSERT_NE(view, nullptr);
    esStyleSheet* sheet = doc->GetStyleSheet();
    const int steps = doc->get_ppl()->GetUndoObj()->GetCount();

    view->SendMessage(EPM_INSERTSYMBOL, u'x', 0);
    EXPECT_EQ(linetest::Text(*target).substr(0, 12), u"A paragrapxh");
    EXPECT_EQ(sheet->GetFontMode(), ES_FMODE_PLAIN) << "typing goes on in its own mode";
    EXPECT_EQ(doc->get_ppl()->GetUndoObj()->GetCount(), steps + 1);

    sheet->SetActiveFontType(ES_FONT_KIND_MATH);
    const int slot = esFontSheet::GetMathCharType(u'y', ES_FMODE_MATH);
    ASSERT_GE(slot, 0);
    const WORD classFace = sheet->GetSlot(slot).m_wFontID;
    view->SendMessage(EPM_INSERTSYMBOL, u'y', 0);
    view->SendMessage(EPM_INSERTSYMBOL, u'z', (WORD)(classFace + 1));
    EXPECT_EQ(linetest::Text(*target).substr(0, 14), u"A paragrapxyzh");
    const esFont* own = sheet->GetStyleObj(target->GetFontAt(11));
    const esFont* foreign = sheet->GetStyleObj(target->GetFontAt(12));
    EXPECT_FALSE(own->m_dwFlags & 0x800000);
    EXPECT_EQ(own->GetType(), ES_FONT_KIND_MATH);
    EXPECT_TRUE(foreign->m_dwFlags & 0x800000);
    EXPECT_EQ(foreign->GetType(), ES_FONT_KIND_MATH) << "a formula character is marked, not made plain";
    EXPECT_EQ(doc->get_ppl()->GetUndoObj()->GetCount(), steps + 3);
}

// The paragraph command: the dialog opens over the paragraph at the caret (body text, so with
// ApplyTo); Cancel leaves the document untouched, OK saves the bag as one undo step.
TEST_F(TypingView, TheParagraphCommandSavesOnlyOnOkAsOneStep)
{
    ASSERT_NE(view, nullptr);
    const int steps = doc->get_ppl()->GetUndoObj()->GetCount();
    bool applyTo = false;
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND dialog)
                    {
                        applyTo = IsWindowVisible(GetDlgItem(dialog, IDC_PARA_APPLYTO));
                        session.Click(IDC_PARA_CANCEL);
                    });
    view->SendMessage(WM_COMMAND, epcmd::kParagraph, 0);
    session.ExpectModalsDone();
    EXPECT_TRUE(applyTo);
    EXPECT_EQ(doc->get_ppl()->GetUndoObj()->GetCount(), steps);

    // OK with nothing written changes nothing; with the line spacing written as a page writes
    // it, the paragraph at the caret takes it in one step.
    session.OnModal(IDD_PARAGRAPH, [&](HWND) { session.Click(IDC_PARA_OK); });
    view->SendMessage(WM_COMMAND, epcmd::kParagraph, 0);
    session.ExpectModalsDone();
    EXPECT_EQ(doc->get_ppl()->GetUndoObj()->GetCount(), steps);
    const int spacing = target->GetSpacingValue();
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND dialog)
                    {
                        auto* d = dynamic_cast<epDlgPara*>(CWnd::FromHandlePermanent(dialog));
                        ASSERT_NE(d, nullptr);
                        d->GetPropManager()->FindGroup(0x5100)->UpdateItem(0x5104, spacing + 50, 1);
                        session.Click(IDC_PARA_OK);
                    });
    view->SendMessage(WM_COMMAND, epcmd::kParagraph, 0);
    session.ExpectModalsDone();
    EXPECT_EQ(target->GetSpacingValue(), spacing + 50);
    EXPECT_EQ(doc->get_ppl()->GetUndoObj()->GetCount(), steps + 1);
    EXPECT_EQ(linetest::Text(*target), std::u16string(kLine));
}

// A left indent from the dialog moves the text, and the caret goes with its character.
TEST_F(TypingView, TheCaretFollowsItsCharacterWhenTheParagraphDialogIndents)
{
    ASSERT_NE(view, nullptr);
    POINT before{}, after{};
    view->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    session.PumpUntilIdle();
    ASSERT_TRUE(::GetCaretPos(&before));
    ASSERT_GT(before.y, 0) << "the caret is shown in its row";
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND dialog)
                    {
                        auto* d = dynamic_cast<epDlgPara*>(CWnd::FromHandlePermanent(dialog));
                        ASSERT_NE(d, nullptr);
                        d->GetPropManager()->FindGroup(0x5100)->UpdateItem(0x5102, 2000, 1);
                        session.Click(IDC_PARA_OK);
                    });
    view->SendMessage(WM_COMMAND, epcmd::kParagraph, 0);
    session.ExpectModalsDone();
    session.PumpUntilIdle();
    ASSERT_TRUE(::GetCaretPos(&after));
    EXPECT_GT(after.x, before.x + 10) << "the caret moved right with the indented text";
    EXPECT_EQ(after.y, before.y);
}
