// A teacher writes on a playing slide: F5, the pen dragged across the page leaves ink along the
// drag, wider where the hand went slowly; the line tool held still and then dragged draws a
// straight line; the eraser dragged down through the first stroke leaves a gap; Escape ends the
// show and the ink question is answered. Until the stage's toolbar and pointer input arrive, the
// tools are picked through the stage's ink workshop and the pen's samples go straight to its ink
// input, timed by the program clock; every picture is read from the screen.
#include "app/tests/scenarios/scenario.h"

#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "app/view/epdocview.h"
#include "document/core/essettings.h"
#include "document/doc/espagelist.h"
#include "document/ink/esscriptbuilder.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elftabula.h"
#include "ui/frame/xmdiframewnd.h"

using scenario::Scenario;

namespace
{
const DWORD kPen = 0xFF7030A0;

bool IsPen(DWORD p)
{
    return testsupport::NearColor(p | 0xFF000000, kPen, 40);
}

bool IsDark(DWORD p)
{
    return ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
}

// The height of the pen's ink in column x within 40 pixels of y.
int PenHeight(const ui::Image& shot, int x, int y)
{
    int n = 0;
    for (int r = std::max(0, y - 40); r < std::min(shot.height(), y + 40); r++)
        n += IsPen(shot.Pixel(x, r)) ? 1 : 0;
    return n;
}

// The stage's ink input, fed as its pointer input will feed it.
struct Pen
{
    std::function<void(DWORD)> advance;
    epStage* stage;
    esScriptBuilder* builder;
    void Down(int x, int y)
    {
        builder->OnPreWrite(stage->GetCurLamp());
        builder->DownEvent((float)x, (float)y, GetTickCount());
    }
    void Move(int x, int y) { builder->MoveEvent((float)x, (float)y, GetTickCount()); }
    void Up(int x, int y) { builder->UpEvent((float)x, (float)y, GetTickCount()); }
    void Wait(DWORD ms) { advance(ms); }
    // Down and up ms apart on the program clock with nothing handled in between: other threads'
    // sleeps move that clock too, so a pumped wait can make a slow machine's quick tap slow.
    void Tap(int x, int y, DWORD ms)
    {
        Down(x, y);
        PlatformClockAdvance(ms);
        Up(x, y);
    }
    // From (x0, y0) to (x1, y1) in steps of `step` pixels, one sample every 16 ms.
    void Drag(int x0, int y0, int x1, int y1, int step)
    {
        const int n = std::max(1, (int)(std::hypot(x1 - x0, y1 - y0) / step));
        for (int i = 1; i <= n; i++)
        {
            Wait(16);
            Move(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n);
        }
    }
};
} // namespace

TEST_F(Scenario, SlideshowInk)
{
    epDoc* doc = StartInkDocument();
    ASSERT_NE(doc, nullptr);

    epPlayView* play = StartShowUntil([](epPlayView* shown) {
        return shown && shown->GetActivePage() && shown->GetStage() && shown->GetStage()->GetCurLamp();
    });
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    epStage* stage = play->GetStage();
    Pen pen{[this](DWORD ms) { session.Advance(ms); }, stage, static_cast<esScriptBuilder*>(stage->GetBuilder())};
    ASSERT_NE(nullptr, dynamic_cast<esScriptBuilder*>(stage->GetBuilder())) << "no ink input installed";
    const zRect onView = stage->GetCurLamp()->GetPageRectOnView();
    ASSERT_GT(onView.Width(), 600);
    ASSERT_GT(onView.Height(), 300);
    // Rows and columns inside the page as the show's window shows it.
    const int left = std::max(0, (int)onView.left) + 60, right = left + 480;
    const int row = std::max(0, (int)onView.top) + 100, lineRow = row + 120;

    // The pen, dragged slowly on the left half and quickly on the right.
    stage->SetBaton(5);
    stage->SetPenColor(kPen);
    stage->SetPenSize(700);
    pen.Down(left, row);
    pen.Drag(left, row, left + 240, row, 2);
    pen.Drag(left + 240, row, right, row, 24);
    pen.Wait(16);
    pen.Up(right, row);
    elfTabula* ink = stage->GetCurLamp()->GetCurTabula(nullptr);
    ASSERT_NE(nullptr, ink);
    ASSERT_EQ(1, ink->GetInkBox(0)->GetCount()) << "the stroke is not on the page: writeable " << stage->IsWriteable();
    ui::Image shot;
    int slow = 0, fast = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("pen-stroke", show);
            slow = PenHeight(shot, left + 120, row);
            fast = PenHeight(shot, left + 360, row);
            // The render thread may not have drawn the whole stroke yet: wait for all of it.
            for (int x = left + 20; x <= right - 20; x += 20)
                if (!PenHeight(shot, x, row)) return false;
            return slow > 0 && fast > 0;
        },
        10000))
        << "no ink along the drag: " << slow << " and " << fast;
    EXPECT_GT(slow, fast) << "wider where slow";
    for (int x = left + 20; x <= right - 20; x += 20)
        EXPECT_GT(PenHeight(shot, x, row), 0) << "ink along the drag at x " << x;

    // The line tool: held still 250 ms the pen-down becomes the line's first point; a second
    // touch dragged away draws the line out, and a quick tap elsewhere finishes it.
    stage->SetBaton(1);
    pen.Down(left, lineRow);
    pen.Wait(260);
    ASSERT_EQ(1, pen.builder->CheckConvert(1)) << "holding still made no first point";
    pen.Wait(200);
    pen.Up(left, lineRow);
    pen.Wait(500);
    pen.Down(left + 200, lineRow);
    pen.Drag(left + 200, lineRow, right, lineRow, 8);
    pen.Wait(16);
    pen.Up(right, lineRow);
    EXPECT_GE(pen.builder->GetVertexCount(), 2) << "a line with its handles";
    pen.Wait(500);
    pen.Tap(left + 240, lineRow + 150, 100);
    session.PumpUntilIdle();
    EXPECT_EQ(2, ink->GetInkBox(0)->GetCount()) << "the pen stroke and the line";
    int dark = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("straight-line", show);
            dark = 0;
            for (int x = left + 20; x <= right - 20; x += 10)
            {
                bool on = false;
                for (int y = lineRow - 3; y <= lineRow + 3; y++)
                    on = on || IsDark(shot.Pixel(x, y));
                dark += on ? 1 : 0;
            }
            return dark == (right - left - 40) / 10 + 1;
        },
        10000))
        << "the straight line shows at " << dark << " columns";
    EXPECT_FALSE(IsDark(shot.Pixel(left + 240, lineRow - 30))) << "nothing above the line";
    EXPECT_FALSE(IsDark(shot.Pixel(left + 240, lineRow + 30))) << "nothing below the line";

    // The eraser dragged down through the middle of the pen stroke: a gap there, ink either side.
    stage->SetBaton(7);
    stage->SetErsSize(800);
    const int cut = left + 240;
    pen.Down(cut, row - 50);
    pen.Drag(cut, row - 50, cut, row + 50, 5);
    pen.Wait(16);
    pen.Up(cut, row + 50);
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("erased-gap", show);
            return PenHeight(shot, cut, row) == 0 && PenHeight(shot, left + 60, row) > 0 &&
                   PenHeight(shot, right - 60, row) > 0;
        },
        10000))
        << "no gap where the eraser went: " << PenHeight(shot, cut, row);
    EXPECT_GT(PenHeight(shot, left + 60, row), 0) << "the left piece";
    EXPECT_GT(PenHeight(shot, right - 60, row), 0) << "the right piece";

    // Escape ends the show; the editor asks whether to keep the ink.
    EndShowAnsweringInk(IDNO);
    EXPECT_EQ(0, doc->GetDocument()->IsPlaying());
    EXPECT_EQ(0, doc->GetDocument()->get_ppl()->IsHasInkTrance()) << "the ink was not kept";
    Shot("editor-after-ink");
}
