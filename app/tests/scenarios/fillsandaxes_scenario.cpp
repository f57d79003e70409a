// A user's fills and axes: a rectangle drawn with its tool, the fill dialog's vector hatches
// chosen and the grid pattern picked: the grid's ink shows inside the rectangle. A document
// holding a red-to-blue gradient, saved and opened again with Ctrl+O, shows red at the left side
// of its rectangle and blue at the right. The function-curve dialog's axes, given a label side,
// show their numbers beside the ticks once on the page; a number dragged with the mouse stays
// where it was dropped, and Ctrl+Z takes the drag back.
#include "app/tests/scenarios/scenario.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/tests/colourpanelentry.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/dialogs/function/epdlgfitting.h"
#include "app/dialogs/page/epbrushbutton.h"
#include "app/dialogs/shape/epdlgbrush.h"
#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/dialogs/shape/eptabbrushhach.h"
#include "app/dialogs/shape/eptabgrapprop.h"
#include "app/view/epdocview.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/core/esbrushinfo.h"
#include "document/doc/espagelist.h"
#include "document/plots/esaxisobj.h"
#include "document/segments/essegaxis.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"
#include "platform/user/include/user_dlgtext.h"

using scenario::Scenario;

namespace
{
constexpr UINT kCurveTool = epcmd::kAxes;

esShapePath* RectangleOn(esCanvas* canvas)
{
    return dynamic_cast<esShapePath*>(scenario::FirstShapeOfKind(canvas, 0x4281));
}

esSegAxis* AxesOn(esCanvas* canvas)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->isKindOf(esSegAxis::ID())) return static_cast<esSegAxis*>(s->GetSeg());
    return nullptr;
}

POINT Centre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

int DarkIn(const ui::Image& shot, const RECT& area)
{
    return scenario::PixelsWhere(shot, area, [](DWORD p) { return scenario::DarkerThan(p, 0x70); });
}

bool IsFitting(HWND dialog)
{
    WCHAR caption[64] = {};
    ::GetWindowTextW(dialog, caption, 64);
    return std::u16string(caption) == PlatformDialogText(u"Function curves");
}

} // namespace

TEST_F(Scenario, FillsAndAxes)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    HWND viewWnd = ActiveView();
    esCanvas* canvas = ActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(ViewMarksOff());

    RECT client;
    ::GetClientRect(viewWnd, &client);
    const POINT from{client.right * 30 / 100, client.bottom * 35 / 100};
    const POINT to{client.right * 65 / 100, client.bottom * 80 / 100};
    DrawWithTool(viewWnd, epcmd::kRectangle, from, to);
    esShapePath* rect = RectangleOn(canvas);
    ASSERT_NE(rect, nullptr) << "the rectangle tool made no rectangle";
    if (canvas->GetActive() != rect) canvas->SetSelObj(rect, 3);
    const RECT frameView = ViewOnFrame();
    const RECT inside{frameView.left + from.x + (to.x - from.x) / 5, frameView.top + from.y + (to.y - from.y) / 5,
                      frameView.left + to.x - (to.x - from.x) / 5, frameView.top + to.y - (to.y - from.y) / 5};
    const int darkBefore = DarkIn(Shot("rectangle"), inside);

    // Right-click's object properties, the fill picker's brush entry, the vector hatches, the grid.
    session.OnModal(IDD_EPDLGOBJPROPERTY,
                    [&](HWND)
                    {
                        if (!session.Page(IDD_EPTABGRAPPROP)) session.Tab(IDC_OBJPROP_TAB).Select(0);
                        HWND graphic = session.Page(IDD_EPTABGRAPPROP);
                        ASSERT_NE(graphic, nullptr);
                        session.OnModal(IDD_EPDLGBRUSH,
                                        [&](HWND)
                                        {
                                            HWND page = session.Page(IDD_EPTABBRUSHHACH);
                                            ASSERT_NE(page, nullptr);
                                            auto* hatch = dynamic_cast<epTabBrushHach*>(CWnd::FromHandlePermanent(page));
                                            ASSERT_NE(hatch, nullptr);
                                            session.Click(::GetDlgItem(page, IDC_HACH_VECTOR), POINT{4, 6});
                                            RECT cell{};
                                            ASSERT_TRUE(hatch->GetVectorCell(4, &cell)) << "no grid swatch";
                                            session.Click(page, Centre(cell));
                                            session.Click(IDOK);
                                        });
                        HWND picker = ::GetDlgItem(graphic, IDC_GRAP_BRUSH);
                        RECT r;
                        ::GetClientRect(picker, &r);
                        session.Click(picker, Centre(r));
                        // The picker drops the colour panel; its last entry opens the fill dialog.
                        EXPECT_TRUE(testpanel::ChooseColourPanelEntry(session, EP_PANEL_BRUSH)) << "no brush entry in the panel";
                        session.Click(IDOK);
                    });
    ::SendMessage(frame, WM_COMMAND, epcmd::kObjectProperties, 0);
    session.ExpectModalsDone();
    session.PumpUntilIdle();
    ASSERT_NE(rect->GetBrush(), nullptr);
    EXPECT_EQ(rect->GetBrush()->GetKind(), 20) << "the vector hatch did not reach the rectangle";
    if (auto* ex = dynamic_cast<esHatchBrushEx*>(rect->GetBrush()))
    {
        EXPECT_EQ(ex->GetPattern(), 4);
    }
    const int darkAfter = DarkIn(Shot("grid-hatch"), inside);
    EXPECT_GT(darkAfter, darkBefore + 100) << "the grid's ink does not show in the rectangle";

    // A gradient from red at the left to blue at the right, kept in the document and opened again.
    rect->SetBrush(scenario::RedToBlueGradient());
    rect->RecalcLayout();
    doc->SetModifiedFlag(TRUE);
    epDoc* again = SaveNewAndReopen(UserFile("gradient.qrd"));
    ASSERT_NE(again, nullptr);
    canvas = ActiveCanvas();
    esShapePath* opened = RectangleOn(canvas);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->GetBrush(), nullptr);
    EXPECT_EQ(opened->GetBrush()->GetKind(), 19) << "the gradient did not come back";
    session.PumpUntilIdle();
    const ui::Image shot = Shot("gradient");
    const int midY = (inside.top + inside.bottom) / 2;
    const DWORD left = shot.Pixel(frameView.left + from.x + 6, midY), right = shot.Pixel(frameView.left + to.x - 6, midY);
    EXPECT_GT((left >> 16) & 0xFF, 0xA0u) << std::hex << left;
    EXPECT_LT(left & 0xFF, 0x60u) << std::hex << left;
    EXPECT_GT(right & 0xFF, 0xA0u) << std::hex << right;
    EXPECT_LT((right >> 16) & 0xFF, 0x60u) << std::hex << right;

    // The axes of the function-curve dialog, with their numbers.
    viewWnd = ActiveView();
    epUIViewAgent* agent = ActiveDocView()->GetAgent();
    ::GetClientRect(viewWnd, &client);
    // The dialog's axes come without numbers; the label side is set on its axis object here, as
    // the dialog's axis properties would set it.
    session.OnModal(IsFitting,
                    [&](HWND dlg)
                    {
                        auto* fitting = dynamic_cast<epDlgFitting*>(CWnd::FromHandlePermanent(dlg));
                        ASSERT_NE(fitting, nullptr);
                        WORD flags = 0;
                        esAxisObj* model = fitting->GetAxisObject(flags);
                        ASSERT_NE(model, nullptr);
                        model->xAxis.style |= 0x10;
                        model->yAxis.style |= 0x10;
                        session.Key(VK_RETURN);
                    });
    if (!MainToolButton(kCurveTool))
    {
        EXPECT_TRUE(ShowMainToolPage(eptabs::kTabGraphics));
    }
    if (!MainToolButton(kCurveTool)) ClickMainToolButton(epcmd::kTeachingTools);
    EXPECT_TRUE(ClickMainToolButton(kCurveTool)) << "the curve tool has no button to click";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000 | ES_SEG_AXIS);
    session.Click(viewWnd, POINT{client.right / 4, client.bottom / 4});
    session.Advance(400);
    session.ExpectModalsDone();
    session.PumpUntilIdle();
    esSegAxis* axes = AxesOn(ActiveCanvas());
    ASSERT_NE(axes, nullptr) << "OK put no axes on the page";
    const ui::Image labelled = Shot("axes-labelled");
    esAxisObj* axis = axes->GetAxis();
    const bool anyLabels = !axis->GetLabels(0).empty() || !axis->GetLabels(1).empty() || !axis->GetLabels(2).empty() ||
                           !axis->GetLabels(3).empty();
    EXPECT_TRUE(anyLabels) << "the axes made no labels";
    // The same axes without their labels: what differs is the labels' ink.
    const WORD xStyle = axis->xAxis.style, yStyle = axis->yAxis.style;
    axis->xAxis.style &= (WORD)~0x30;
    axis->yAxis.style &= (WORD)~0x30;
    ::InvalidateRect(viewWnd, nullptr, TRUE);
    session.PumpUntilIdle();
    const ui::Image bare = Shot("axes-bare");
    axis->xAxis.style = xStyle;
    axis->yAxis.style = yStyle;
    EXPECT_GT(ClearlyChangedPixels(labelled, bare, ViewOnFrame()), 20) << "no label ink beside the ticks";

    // A number dragged away from its tick with the mouse stays where it was dropped; Ctrl+Z
    // takes the drag back.
    ::InvalidateRect(viewWnd, nullptr, TRUE);
    session.PumpUntilIdle();
    const esAxisLab* number = nullptr;
    for (int list : {1, 0, 2, 3})
        if (!number && !axis->GetLabels(list).empty()) number = &axis->GetLabels(list).front();
    ASSERT_NE(number, nullptr);
    const BYTE id = number->id;
    // The middle of the number's glyph cells, found by the axes' own hit test near its first
    // point: the cells' edges lie close to the axis line, which a press there would take.
    long long sumX = 0, sumY = 0, hits = 0;
    const Gdiplus::PointF glyph = number->points.front();
    for (int dy = -400; dy <= 2000; dy += 25)
        for (int dx = -400; dx <= 2000; dx += 25)
        {
            const zPoint at((LONG)glyph.X + dx, (LONG)glyph.Y - dy);
            if (axis->HittestLables(at) != id) continue;
            sumX += at.x;
            sumY += at.y;
            ++hits;
        }
    ASSERT_GT(hits, 0) << "no point of the number's cell";
    POINT onCanvas{(LONG)(sumX / hits), (LONG)(sumY / hits)};
    axes->TransformPoints(&onCanvas, 1);
    Gdiplus::Point onDoc(onCanvas.x, onCanvas.y);
    ActiveCanvas()->ToExternal(&onDoc, 1);
    const POINT press = agent->DocToClient(POINT{onDoc.X, onDoc.Y});
    auto kept = [&]() -> bool
    {
        for (const ES_LABOFFSET& o : axis->GetLabelOffsets())
            if (o.id == id) return true;
        return false;
    };
    ASSERT_FALSE(kept());
    auto* carrier = dynamic_cast<esShapeBase*>(axes->GetParent());
    ASSERT_NE(carrier, nullptr);
    if (!ActiveCanvas()->IsSelected(carrier))
    {
        // A press on an axes not selected selects it; the next press holds the number.
        session.Click(viewWnd, press);
        session.Advance(1000);
        session.PumpUntilIdle();
    }
    EXPECT_TRUE(ActiveCanvas()->IsSelected(carrier)) << "a press on the number at " << press.x << "," << press.y
                                                     << " did not select the axes";
    const ui::Image before = Shot("label-before");
    HeldDrag(viewWnd, press, {POINT{press.x + 8, press.y + 6}, POINT{press.x + 30, press.y + 24}}, 300);
    session.PumpUntilIdle();
    EXPECT_TRUE(kept()) << "the drag from " << press.x << "," << press.y << " kept no place for the number "
                        << (int)id << " (active text " << (int)axes->GetActive() << ")";
    const ui::Image dropped = Shot("label-dragged");
    EXPECT_GT(ClearlyChangedPixels(before, dropped, ViewOnFrame()), 10) << "the number did not move on the screen";
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_FALSE(kept()) << "Ctrl+Z left the number where it was dropped";

    if (ActiveDocView() && ActiveDocView()->GetDocument() && ActiveDocView()->GetDocument()->IsModified())
        session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
