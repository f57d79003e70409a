// The text of a formula box on a drawing page moved with the mouse: the box typed into, then
// selected; a press held on its text and dragged moves the text (one undo step, the picture
// changes where it was and where it went); a quick click on it opens the text again.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <vector>

#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/segments/essegformulabox.h"
#include "document/shapes/esshapeholder.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"

using scenario::Scenario;

namespace
{

// Pixels darker than the paper in the area of the shot.
int DarkPixels(const ui::Image& shot, const RECT& area)
{
    return scenario::PixelsWhere(shot, area, [](DWORD p) { return scenario::ChannelSum(p) < 3 * 160; });
}
} // namespace

TEST_F(Scenario, DragFormulaText)
{
    epDoc* edoc = nullptr;
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::OwnPage, &edoc));
    auto& [viewWnd, view, agent, canvas, client] = desk;

    // A formula box in the middle of the view, its text typed by the keys.
    POINT mid = agent->ClientToDoc(POINT{client.right / 2, client.bottom / 2});
    Gdiplus::Point inner(mid.x, mid.y);
    canvas->ToInternal(&inner, 1);
    auto* holder = new esShapeHolder(zPoint(inner.X, inner.Y), ES_SEG_FORMULABOX);
    auto* seg = static_cast<esSegFormulaBox*>(holder->GetSeg());
    seg->GetFormula()->Append(new esEQLine());
    holder->OnCreate(agent->GetStyleSheet());
    seg->RecalcLayout();
    ASSERT_NE(agent->OnBeginModify(653), nullptr);
    canvas->AddItem(holder, 1);
    holder->SetUnAddInfo();
    agent->OnEndModify(1, 0);
    canvas->SetSelObj(holder, 3);
    ASSERT_EQ(agent->EditFloatFormulaBox(), 1);
    Type(u"x+y=10");
    session.Advance(400);
    session.PumpUntilIdle();
    // A click on the empty paper leaves the text.
    session.Advance(1000);
    QuickClick(viewWnd, POINT{client.right / 6, client.bottom / 6});
    session.Advance(1000);
    session.PumpUntilIdle();
    ASSERT_EQ(edoc->GetDocument()->GetTextUI()->IsFloattingUI(), 0) << "the click beside it left the text";
    canvas->SetSelObj(holder, 3);
    canvas->InvalidateState();
    agent->Invalidate();
    session.Advance(400);
    session.PumpUntilIdle();

    // The text's box on the screen; the press goes inside it, left of the anchor's handle.
    auto clientOf = [&](POINT p) {
        Gdiplus::Point q(p.x, p.y);
        canvas->ToExternal(&q, 1);
        return agent->DocToClient(POINT{q.X, q.Y});
    };
    const zRect box = seg->GetSolidRect(1);
    const POINT tl = clientOf(POINT{box.left, box.top}), br = clientOf(POINT{box.right, box.bottom});
    ASSERT_GT(br.x - tl.x, 12) << "the typed text gives the box a width";
    const POINT press{tl.x + (br.x - tl.x) / 4, (tl.y + br.y) / 2};
    const RECT onFrame = ViewOnFrame();
    const RECT was{onFrame.left + tl.x, onFrame.top + tl.y, onFrame.left + br.x, onFrame.top + br.y};
    const int dx = 120, dy = 60;
    const ui::Image before = Shot("formula-before");
    const int inkWas = DarkPixels(before, was);
    ASSERT_GT(inkWas, 0) << "the typed formula shows";

    const float x0 = seg->GetOffsetX(), y0 = seg->GetOffsetY();
    std::vector<POINT> moves;
    for (int i = 1; i <= 6; ++i) moves.push_back(POINT{press.x + dx * i / 6, press.y + dy * i / 6});
    HeldDrag(viewWnd, press, moves, 300);
    session.Advance(400);
    session.PumpUntilIdle();
    EXPECT_TRUE(seg->GetOffsetX() != x0 || seg->GetOffsetY() != y0) << "the text did not move";
    esUndo* undo = edoc->GetDocument()->get_ppl()->GetUndoObj();
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(undo->GetCurActiveRec(), nullptr);
    EXPECT_EQ(undo->GetCurActiveRec()->GetCommand(), 975) << "one step of its own";
    // Where the text went, as far as the box lets it go.
    const zRect there = seg->GetSolidRect(1);
    const POINT ntl = clientOf(POINT{there.left, there.top}), nbr = clientOf(POINT{there.right, there.bottom});
    const RECT goes{onFrame.left + ntl.x, onFrame.top + ntl.y, onFrame.left + nbr.x, onFrame.top + nbr.y};
    EXPECT_TRUE(ntl.x != tl.x || ntl.y != tl.y) << "the box follows its text";
    const int inkGoes = DarkPixels(before, goes);
    const ui::Image after = Shot("formula-after");
    EXPECT_LT(DarkPixels(after, was), inkWas) << "the text left its place";
    EXPECT_GT(DarkPixels(after, goes), inkGoes) << "the text shows where it went";

    // Past the double-click time, a quick click on the text opens it.
    session.Advance(1000);
    canvas->SetSelObj(holder, 3);
    canvas->InvalidateState();
    const zRect moved = seg->GetSolidRect(1);
    const POINT mtl = clientOf(POINT{moved.left, moved.top}), mbr = clientOf(POINT{moved.right, moved.bottom});
    QuickClick(viewWnd, POINT{mtl.x + (mbr.x - mtl.x) / 4, (mtl.y + mbr.y) / 2});
    session.Advance(400);
    session.PumpUntilIdle();
    EXPECT_EQ(edoc->GetDocument()->GetTextUI()->IsFloattingUI(), 1) << "the click opened the text";
    Shot("formula-opened");
    ::SetFocus(viewWnd);
    Key(VK_ESCAPE);
    session.PumpUntilIdle();
    ASSERT_TRUE(SaveAs(UserFile("formula.qrd")));
    EXPECT_EQ(Finish(), 0);
}
