// A new user's views as the screen shows them: a drawing page shows its paper (frame and shadow
// on the background, a rectangle drawn beside the paper still where it was drawn); a text
// document at another zoom, then the drawing page's view switched back in, whose area beside
// the scroll bar shows the view's own background and which a full repaint leaves unchanged; and
// the frame's title, and the X window's name, without a document once the last one is closed.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/dialogs/page/epdlgdoctype.h"
#include "app/dialogs/page/eptabnewpage.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "platform/x11/include/x11_backend.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

using scenario::Scenario;

namespace
{
constexpr int kDrawingPageType = 2; // the third entry of the new page tab's type list

DWORD Rgb(DWORD argb)
{
    return argb & 0xFFFFFF;
}

// Within a few levels in every channel.
bool Near(DWORD a, DWORD b, int levels = 6)
{
    for (int shift : {0, 8, 16})
        if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > levels) return false;
    return true;
}

int Grey(DWORD c)
{
    return (int)(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3;
}

// The window's _NET_WM_NAME as the X server holds it.
std::string ServerName(HWND topLevel)
{
    const unsigned long xw = PlatformX11WindowOf(topLevel);
    Display* dpy = xw ? XOpenDisplay(nullptr) : nullptr;
    if (!dpy) return "(no X window)";
    std::string name;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, (Window)xw, XInternAtom(dpy, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(dpy, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
        data)
        name.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    XCloseDisplay(dpy);
    return name;
}

std::string Narrow(const CString& s)
{
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) out += s[i] < 0x80 ? (char)s[i] : '?';
    return out;
}
} // namespace

TEST_F(Scenario, ViewsRepaint)
{
    ASSERT_TRUE(Start());
    // The new-document dialog, its drawing page type clicked.
    const bool chosen = NewDocumentOfType(kDrawingPageType);
    ASSERT_TRUE(chosen) << "no drawing page type to choose";
    epDoc* drawing = ActiveDocument();
    ASSERT_NE(drawing, nullptr);
    esDocPage* first = drawing->GetDocument()->get_ppl()->GetFirstPage();
    ASSERT_TRUE(first && first->type() == ES_TYPE_GRAPPAGE) << "the new document is not a drawing page";
    HWND drawingView = ActiveView();
    epUIViewAgent* agent = ActiveDocView()->GetAgent();

    // The paper where the view puts it, in the frame's window coordinates.
    RECT frameBox{};
    ::GetWindowRect(frame, &frameBox);
    const tag_EPPAPER* paper = agent->GetVolume()->GetPaperPage(0);
    ASSERT_NE(paper, nullptr);
    const RECT onClient = agent->DocRectToClient(paper->rcPaper, 0);
    RECT sheet = onClient;
    ::MapWindowPoints(drawingView, nullptr, reinterpret_cast<POINT*>(&sheet), 2);
    sheet = RECT{sheet.left - frameBox.left, sheet.top - frameBox.top, sheet.right - frameBox.left,
                 sheet.bottom - frameBox.top};
    const RECT view = ViewOnFrame();
    ASSERT_LT(view.left + 20, sheet.left);
    ASSERT_LT(sheet.right + 160, view.right) << "no room beside the paper";

    // A rectangle drawn with its tool beside the paper, wholly off it.
    const int midY = (std::max<int>(onClient.top, 0) + onClient.bottom) / 2;
    DrawWithTool(drawingView, epcmd::kRectangle, POINT{onClient.right + 40, midY - 40},
                 POINT{onClient.right + 140, midY + 40});
    ::SetFocus(drawingView);
    {
        const ui::Image shot = Shot("drawing-page");
        const int y = std::min<int>((std::max(sheet.top, view.top) + std::min(sheet.bottom, view.bottom)) / 2, view.bottom - 1);
        const DWORD back = Rgb(shot.Pixel(sheet.right + 30, y - 60));
        // The frame on the paper's sides, half way along them, where crop marks left nothing.
        const auto framed = [&](int x) {
            for (int d = -1; d <= 1; d++)
                if (!Near(Rgb(shot.Pixel(x + d, y)), back)) return true;
            return false;
        };
        EXPECT_TRUE(framed(sheet.right - 1)) << "no frame on the paper's right side";
        EXPECT_TRUE(framed(sheet.left)) << "no frame on the paper's left side";
        // The shadow, darker than the background in the first column past the frame's line: at a
        // first document's fit zoom the shadow is under two pixels wide, so no column further out.
        const int row = y - 60;
        const int line = Grey(Rgb(shot.Pixel(sheet.right, row))) < Grey(Rgb(shot.Pixel(sheet.right - 1, row)))
                             ? sheet.right
                             : sheet.right - 1;
        EXPECT_LT(Grey(Rgb(shot.Pixel(line + 1, row))), Grey(back)) << "no shadow beside the paper";
        // The rectangle off the paper shows where it was drawn.
        const RECT off{sheet.right + 30, sheet.top + (midY - onClient.top) - 50, sheet.right + 150,
                       sheet.top + (midY - onClient.top) + 50};
        EXPECT_GT(InkIn(shot, off).dark, 0) << "the rectangle beside the paper is not drawn";
    }

    // A text document at its own zoom, then the drawing page's view switched back in.
    epDoc* text = NewDocument();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text, drawing);
    Type(u"Second document");
    Shot("text");
    ASSERT_TRUE(SwitchWindow());
    ASSERT_EQ(ActiveDocument(), drawing);
    const ui::Image switched = Shot("switched");
    {
        // The area between the view's drawing and the splitter's vertical bar shows the view's
        // background, in every row; before, the pane's own bar left a strip there that nothing
        // painted, which kept what the screen showed before.
        HWND vbar = ::GetDlgItem(::GetParent(ActiveView()), AFX_IDW_VSCROLL_FIRST);
        ASSERT_NE(vbar, nullptr) << "the view's splitter has no vertical bar";
        RECT barBox{};
        ::GetWindowRect(vbar, &barBox);
        const int barLeft = barBox.left - frameBox.left;
        const RECT v = ViewOnFrame();
        EXPECT_GE(v.right, barLeft) << "the view's client stops short of its scroll bar";
        const DWORD back = Rgb(switched.Pixel(v.left + 4, v.top + 4));
        int stale = 0;
        for (int y = v.top + 2; y < v.bottom - 2; y += 2)
            for (int x = barLeft - 20; x < barLeft; ++x)
                stale += !Near(Rgb(switched.Pixel(x, y)), back);
        EXPECT_EQ(stale, 0) << "pixels beside the scroll bar are not the view's background";
    }
    {
        // Everything the pane shows is what the view paints: a full repaint changes nothing.
        HWND pane = ::GetParent(ActiveView());
        ::RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        session.PumpUntilIdle();
        const ui::Image again = Shot("repainted");
        RECT paneBox{};
        ::GetWindowRect(pane, &paneBox);
        int differing = 0, compared = 0;
        for (int y = paneBox.top - frameBox.top; y < paneBox.bottom - frameBox.top; y += 2)
            for (int x = paneBox.left - frameBox.left; x < paneBox.right - frameBox.left; x += 2)
            {
                ++compared;
                differing += !Near(Rgb(again.Pixel(x, y)), Rgb(switched.Pixel(x, y)), 16);
            }
        EXPECT_LE(differing, compared / 1000) << "of " << compared << " pixels";
    }

    // Both closed: the title names no document, on the X server too.
    for (int i = 0; i < 2; ++i)
    {
        if (ActiveDocument() && ActiveDocument()->IsModified()) session.AnswerMessageBox(IDNO);
        CloseActiveDocument();
    }
    EXPECT_EQ(DocumentCount(), 0);
    CString title;
    main->GetWindowText(title);
    EXPECT_EQ(Narrow(title), "Varnica") << "the frame's title after the last document closed";
    if (scenario::g_screen == "x11")
    {
        std::string shown;
        WaitUntil([&] { return (shown = ServerName(frame)) == "Varnica"; }, 2000);
        EXPECT_EQ(shown, "Varnica") << "the X window's name after the last document closed";
    }
    Shot("closed");
    EXPECT_EQ(Finish(), 0);
}
