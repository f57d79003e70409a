// The coordinate axes segment: identity and creation, the outline with its break marks, keeping
// the ranges near the origin, handles and group scaling, drawing and hit tests, the stored form
// with old files and drag snapshots, the function transform, and a picture for a person to look at.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegaxis.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esvertexgroup.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"
#include "document/testing/eseq_fixture.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
const WORD kArrow = 0x0401;

// Axes with the origin and the two range corners given (identity matrix).
std::unique_ptr<esSegAxis> Axes(POINT o, POINT p1, POINT p2)
{
    auto seg = std::make_unique<esSegAxis>();
    seg->SetStoredPoints(o, p1, p2);
    return seg;
}

std::vector<POINT> Outline(esSegAxis& seg)
{
    int n = 0;
    POINT* p = seg.GetPoints(n);
    return std::vector<POINT>(p, p + n);
}

std::vector<POINT> Stored3(const esSegAxis& seg)
{
    return {seg.GetStoredPoint(0), seg.GetStoredPoint(1), seg.GetStoredPoint(2)};
}

// Box i holds one measured line and stands at (x, y): its offset from its anchor is set to
// that place (as a distance to its near edge) through the offset's undo record, since every
// layout places the boxes by their offsets.
void PlaceBox(esSegAxis& seg, int i, int x, int y)
{
    esFormulaBox* b = seg.GetBox(i);
    ASSERT_NE(b, nullptr);
    b->RemoveAllItems();
    b->Append(new eqtest::PlacedLine(u"x", 600, 400, 200));
    b->SetModifiedFlags(1);
    b->RecalcLayout();
    const POINT a = seg.GetTBOrg(i);
    auto distance = [](LONG at, LONG anchor, int size) {
        const LONG d = at - anchor;
        return d >= 1 ? (float)d : (float)(d + size);
    };
    const float offset[2] = {distance(x, a.x, b->m_nWidth), distance(y, a.y, b->Height())};
    ASSERT_TRUE(std::fabs(offset[0]) >= 1 && std::fabs(offset[1]) >= 1) << "a place the test can reach";
    BYTE* record = static_cast<BYTE*>(std::malloc(9));
    record[0] = (BYTE)i;
    std::memcpy(record + 1, offset, 8);
    WORD code = ES_UNDO_AXIS_BOX_OFFSET;
    int size = 9;
    std::free(seg.Undata(code, record, size));
    ASSERT_EQ(b->m_nX, x);
    ASSERT_EQ(b->m_nY, y);
}

tag_DRAWPARAM Param(esPenInfo* pen, WORD endArrow = 0, DWORD flags = 0)
{
    return tag_DRAWPARAM{100, pen, nullptr, 0, endArrow, nullptr, flags};
}

// The ink an axes segment leaves on a 200 x 200 surface, seen through m.
int InkOf(esSegAxis& seg, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    testsupport::DibSurface dib{200, 200};
    dib.Fill(kWhite);
    eg_gui::GDC dc{dib.dc()};
    esRender render(&dc, nullptr);
    seg.Draw(&render, dp, m);
    render.ReleaseGraphics();
    return dib.CountNot(kWhite);
}

// The storing half of the move bracket: the drag word is set for the moves that follow.
void BeginDrag(esSeg& seg)
{
    zMemory block;
    zArchive out(&block, 0);
    seg.unMPSave(out);
    out.Close();
}

std::vector<BYTE> Body(const std::vector<BYTE>& bytes)
{
    return std::vector<BYTE>(bytes.begin() + 2, bytes.end());
}
} // namespace

// The factory makes axes by their code; they answer to their own name and the base's class name.
// Initialize gives the holding shape the axes' flags and pen and puts the origin at (0, 0).
TEST(SegmentAxis, IdentityAndInitialize)
{
    std::unique_ptr<esSeg> made(esSeg::Create(0x5006));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isKindOf(esSegAxis::ID()));
    EXPECT_TRUE(made->isKindOf(esSeg::ID()));
    EXPECT_EQ(std::u16string(made->className()), u"esSeg");
    EXPECT_EQ(made->type(), 0x5006);

    esShapeCap shape;
    shape.GetPenInfo()->m_crColor = 0xFF0000FF;
    shape.GetPenInfo()->m_nWidth = 5;
    esStyleSheet sheet(nullptr);
    esAxisObj dialog;
    dialog.xAxis.style = 0x0141;
    RECT area{-3000, -5000, 7000, 2000};
    dialog.InitSize(&area, zPoint(0, 0), 1);
    esSegAxis seg;
    seg.SetParent(&shape);
    seg.Initialize(&sheet, &dialog, 3, 0x5);
    EXPECT_EQ(shape.m_dwFlags, 0x40700B7u);
    EXPECT_EQ(shape.GetPenInfo()->m_crColor, 0xFF01u);
    EXPECT_EQ(shape.GetPenInfo()->m_nWidth, 80);
    EXPECT_EQ(seg.GetVertexCount(), 3);
    EXPECT_EQ(Stored3(seg), (std::vector<POINT>{{0, 0}, {-3000, -5000}, {7000, 2000}}));
    EXPECT_EQ(seg.GetFont(), 3);
    EXPECT_EQ(seg.GetAxis()->xAxis.style, 0x0141);
    EXPECT_NE(seg.GetBox(0), nullptr);
    EXPECT_EQ(seg.GetBox(1), nullptr);
    EXPECT_NE(seg.GetBox(2), nullptr);
    EXPECT_EQ(seg.GetBox(2)->GetSheet(), &sheet);
    EXPECT_EQ(seg.GetBoxOffset(0).X, -400.0f);
    EXPECT_EQ(seg.GetBoxOffset(0).Y, 400.0f);
    EXPECT_EQ(seg.GetBoxOffset(1).Y, 100.0f);
    EXPECT_EQ(seg.GetBoxOffset(2).X, -400.0f);
    seg.SetParent(nullptr);
}

// Break marks: a gap of 600 has none (4 points); a gap of 1500 has two zigzags, the x figure
// 8 points and the outline 10; the same along y, where m_byYCount counts the y figure.
TEST(SegmentAxis, BreakMarksFollowTheGapBetweenOriginAndRange)
{
    const struct
    {
        POINT o, p1, p2;
        int count, yCount;
    } cases[] = {
        {{0, 0}, {600, -4000}, {6000, 4000}, 4, 2},
        {{0, 0}, {1500, -4000}, {6000, 4000}, 10, 2},
        {{0, 0}, {-4000, -6000}, {4000, -1500}, 10, 8},
        {{0, 0}, {-4000, 600}, {4000, 6000}, 4, 2},
        {{0, 0}, {1500, -6000}, {6000, -1500}, 16, 8},
    };
    for (const auto& c : cases)
    {
        auto seg = Axes(c.o, c.p1, c.p2);
        const std::vector<POINT> pts = Outline(*seg);
        EXPECT_EQ((int)pts.size(), c.count) << c.p1.x << "," << c.p1.y;
        EXPECT_EQ(seg->GetYCount(), c.yCount) << c.p1.x << "," << c.p1.y;
        const BYTE* t = seg->GetTypes();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t[0], 0);
        EXPECT_EQ(t[c.yCount], 0) << "the x axis is a figure of its own";
    }
    // The zigzag of a gap of 1500 left of the x range, point by point.
    auto seg = Axes({0, 0}, {1500, -4000}, {6000, 4000});
    const std::vector<POINT> pts = Outline(*seg);
    EXPECT_EQ(std::vector<POINT>(pts.begin() + 2, pts.end()),
              (std::vector<POINT>{{0, 0}, {250, 0}, {375, -250}, {625, 250}, {875, -250}, {1125, 250}, {1250, 0}, {6000, 0}}));
    // Origin below the y range: the y figure starts at the origin and steps up.
    auto up = Axes({0, 0}, {-4000, -6000}, {4000, -1500});
    const std::vector<POINT> ys = Outline(*up);
    EXPECT_EQ(std::vector<POINT>(ys.begin(), ys.begin() + 8),
              (std::vector<POINT>{{0, 0}, {0, -250}, {-250, -375}, {250, -625}, {-250, -875}, {250, -1125}, {0, -1250}, {0, -6000}}));
}

// Plain axes run from the start end to the arrow end; reversed axes from the other end.
TEST(SegmentAxis, ReversedAxesStartFromTheOtherEnd)
{
    auto plain = Axes({0, 0}, {-4000, -4000}, {4000, 4000});
    EXPECT_EQ(Outline(*plain), (std::vector<POINT>{{0, 4000}, {0, -4000}, {-4000, 0}, {4000, 0}}));
    auto rev = Axes({0, 0}, {-4000, -4000}, {4000, 4000});
    rev->GetAxis()->xAxis.style |= 1;
    rev->GetAxis()->yAxis.style |= 1;
    rev->SetModifiedFlags(0);
    EXPECT_EQ(Outline(*rev), (std::vector<POINT>{{0, -4000}, {0, 4000}, {4000, 0}, {-4000, 0}}));
    // Ranges that barely pass the origin count as reversed whatever the bits say.
    auto leftDown = Axes({0, 0}, {-6000, 0}, {0, 6000});
    EXPECT_EQ(Outline(*leftDown), (std::vector<POINT>{{0, 0}, {0, 6000}, {0, 0}, {-6000, 0}}));
}

// The table of ranges near the origin: a start end within 399 snaps onto the origin, a gap is
// at most 1500, and the range keeps 2000 (x towards x1) or 4000 (elsewhere) beyond it.
TEST(SegmentAxis, RangesKeepNearTheOrigin)
{
    const struct
    {
        POINT p1, p2;
        POINT w1, w2;
    } cases[] = {
        {{399, -4000}, {6000, 4000}, {0, -4000}, {6000, 4000}},      // x1 near: onto the origin
        {{400, -4000}, {6000, 4000}, {400, -4000}, {6000, 4000}},    // just far enough
        {{3000, -4000}, {10000, 4000}, {1500, -4000}, {10000, 4000}}, // gap at most 1500
        {{1000, -4000}, {2600, 4000}, {600, -4000}, {2600, 4000}},   // x keeps 2000
        {{-4000, 1000}, {4000, 4500}, {-4000, 500}, {4000, 4500}},   // y keeps 4000
        {{-4000, 1000}, {4000, 4400}, {-4000, 0}, {4000, 4400}},     // too short: onto the origin
        {{-6000, -4000}, {-300, 4000}, {-6000, -4000}, {0, 4000}},   // x2 near
        {{-6000, -4000}, {-2000, 4000}, {-6000, -4000}, {-1500, 4000}},
        {{-3000, -4000}, {-1000, 4000}, {-3000, -4000}, {0, 4000}},  // x2 side keeps 4000
        {{-4000, -6000}, {4000, -2000}, {-4000, -6000}, {4000, -1500}},
    };
    for (const auto& c : cases)
    {
        auto seg = Axes({0, 0}, c.p1, c.p2);
        seg->CheckPointsPositon();
        EXPECT_EQ(seg->GetStoredPoint(1), c.w1) << c.p1.x << "," << c.p1.y << " " << c.p2.x << "," << c.p2.y;
        EXPECT_EQ(seg->GetStoredPoint(2), c.w2) << c.p1.x << "," << c.p1.y << " " << c.p2.x << "," << c.p2.y;
    }
    // A handle dragged to within 399 of the origin lands on it.
    auto seg = Axes({0, 0}, {2000, -4000}, {8000, 4000});
    seg->MovePoint(zPoint(350, 0), 2, 0, nullptr);
    EXPECT_EQ(seg->GetStoredPoint(1).x, 0);
}

// Five handles in order; the origin carries a range it stood well outside and extends one it
// was inside; with an empty range the range's handle moves the origin unless Ctrl is down.
TEST(SegmentAxis, HandlesMoveTheOriginAndTheRanges)
{
    auto seg = Axes({100, 200}, {-4000, -3000}, {5000, 6000});
    esVertexList list(0);
    seg->GetCtlPts(&list, 0);
    ASSERT_NE(list.GetHead(), nullptr);
    ASSERT_EQ(list.GetHead()->GetCount(), 5);
    const POINT* h = list.GetHead()->GetPoints();
    EXPECT_EQ(std::vector<POINT>(h, h + 5), (std::vector<POINT>{{100, 200}, {5000, 200}, {-4000, 200}, {100, -3000}, {100, 6000}}));

    auto carried = Axes({0, 0}, {1000, -4000}, {6000, 4000});
    BeginDrag(*carried);
    carried->MovePoint(zPoint(-5000, 0), 0, 0, nullptr);
    EXPECT_EQ(Stored3(*carried), (std::vector<POINT>{{-5000, 0}, {-4000, -4000}, {1000, 4000}}));

    auto extended = Axes({0, 0}, {-4000, -4000}, {4000, 4000});
    BeginDrag(*extended);
    extended->MovePoint(zPoint(4500, -100), 0, 0, nullptr);
    EXPECT_EQ(Stored3(*extended), (std::vector<POINT>{{4500, -100}, {-4000, -4000}, {4500, 4000}}));

    auto empty = Axes({0, 0}, {0, -4000}, {0, 4000});
    BeginDrag(*empty);
    empty->MovePoint(zPoint(3000, 0), 1, 0, nullptr);
    EXPECT_EQ(Stored3(*empty), (std::vector<POINT>{{3000, 0}, {3000, -4000}, {3000, 4000}}));
    auto ctrl = Axes({0, 0}, {0, -4000}, {0, 4000});
    BeginDrag(*ctrl);
    ctrl->MovePoint(zPoint(3000, 0), 1, 8, nullptr);
    EXPECT_EQ(Stored3(*ctrl), (std::vector<POINT>{{0, 0}, {0, -4000}, {3000, 4000}}));
}

// Group transforms: moving and turning are refused; a turned outline scales only by even handles
// below 7; scaling by m11 2 and m22 3 stretches the units 2 and 3 times.
TEST(SegmentAxis, GroupScalingStretchesTheUnits)
{
    auto query = [](esSegAxis& seg, int op, int handle) {
        esAcmeList acmes;
        esVertexGroup* g = acmes.GetNodes(&seg, 1);
        for (int i = 0; i < 5; i++) g->AddAcme(i, 1);
        acmes.OnBeginMutplay(op, handle);
        return seg.MoveAcmePoints(g, nullptr, 5);
    };
    auto seg = Axes({0, 0}, {-4000, -4000}, {4000, 4000});
    EXPECT_EQ(query(*seg, 1117, 0), 0);
    EXPECT_EQ(query(*seg, 1119, 0), 0);
    EXPECT_EQ(query(*seg, 1118, 3), 1) << "an upright outline scales by any handle";
    auto turned = Axes({0, 0}, {-4000, -4000}, {4000, 4000});
    turned->GetMatrix()->Rotate(30);
    turned->SetModifiedFlags(0);
    const struct
    {
        int handle, ok;
    } handles[] = {{0, 1}, {1, 0}, {2, 1}, {5, 0}, {6, 1}, {7, 0}, {8, 0}};
    for (const auto& c : handles) EXPECT_EQ(query(*turned, 1118, c.handle), c.ok) << c.handle;

    auto scaled = Axes({0, 0}, {-4000, -4000}, {4000, 4000});
    scaled->GetAxis()->xScale = 1.5f;
    esAcmeList acmes;
    esVertexGroup* g = acmes.GetNodes(scaled.get(), 1);
    for (int i = 0; i < 5; i++) g->AddAcme(i, 1);
    acmes.UpdatePoints();
    acmes.OnBeginMutplay(1118, 2);
    Gdiplus::Matrix m(2, 0, 0, 3, 0, 0);
    POINT pt{0, 0};
    acmes.Mutplay(&m, pt, 0);
    EXPECT_FLOAT_EQ(scaled->GetAxis()->xScale, 3.0f);
    EXPECT_FLOAT_EQ(scaled->GetAxis()->yScale, 3.0f);
    EXPECT_EQ(Stored3(*scaled), (std::vector<POINT>{{0, 0}, {-8000, -12000}, {8000, 12000}}));
    // A flip would give a negative scale, which the axis object cannot lay ticks out with.
    Gdiplus::Matrix flip(-1, 0, 0, 1, 0, 0);
    acmes.Mutplay(&flip, pt, 0);
    EXPECT_FLOAT_EQ(scaled->GetAxis()->xScale, 3.0f);
    acmes.OnEndMutplay();
}

// Drawing: a text-overlay drawing stops hit tests until a normal drawing; boxes are hit as 23
// (24 with the flag), the axis lines and major grid lines as 7; a hidden y arrow draws no cap.
TEST(SegmentAxis, DrawingAndHitTests)
{
    esStyleSheet sheet(nullptr);
    esAxisObj dialog;
    RECT area{-6000, -6000, 6000, 6000};
    dialog.InitSize(&area, zPoint(0, 0), 1);
    esSegAxis seg;
    seg.Initialize(&sheet, &dialog, 0, 7);
    PlaceBox(seg, 0, 2000, 2000);
    PlaceBox(seg, 2, -3000, 3000);
    esPenInfo pen;
    tag_DRAWPARAM dp = Param(&pen);
    Gdiplus::Matrix view(0.01f, 0, 0, 0.01f, 100, 100);
    EXPECT_GT(InkOf(seg, &dp, &view), 0);

    esHitTest test;
    test.Initialize(POINT{2100, 2100}, 0, 100, 0);
    EXPECT_EQ(seg.HitTest(&test, 0), 1);
    EXPECT_EQ(test.GetSelType(), 23);
    EXPECT_EQ(seg.GetActive(), 0);
    test.Initialize(POINT{-2900, 3100}, 0, 100, 0);
    EXPECT_EQ(seg.HitTest(&test, 1), 1);
    EXPECT_EQ(test.GetSelType(), 24);
    EXPECT_EQ(seg.GetActive(), 2);
    test.Initialize(POINT{3000, 0}, 0, 100, 0);
    EXPECT_EQ(seg.HitTest(&test, 0), 1);
    EXPECT_EQ(test.GetSelType(), 7);
    test.Initialize(POINT{3000, 3000}, 0, 100, 0);
    EXPECT_EQ(seg.HitTest(&test, 0), 0);

    tag_DRAWPARAM overlay = Param(&pen, 0, 0x20000000);
    InkOf(seg, &overlay, &view);
    test.Initialize(POINT{3000, 0}, 0, 100, 0);
    EXPECT_EQ(seg.HitTest(&test, 0), 0) << "no hits after a text-overlay drawing";
    InkOf(seg, &dp, &view);
    test.Initialize(POINT{3000, 0}, 0, 100, 0);
    EXPECT_EQ(seg.HitTest(&test, 0), 1);

    // Major grid lines are hit far from the axes.
    seg.GetAxis()->xAxis.style |= 0x40;
    seg.SetModifiedFlags(0);
    InkOf(seg, &dp, &view);
    test.Initialize(POINT{-4000, 3500}, 0, 100, 0);
    EXPECT_EQ(seg.HitTest(&test, 0), 1);
    EXPECT_EQ(test.GetSelType(), 7);

    // The y range runs only down from the origin: no y arrow, so the cap adds no ink on y; the x
    // axis keeps its arrow.
    auto down = Axes({0, 0}, {0, 0}, {0, 6000});
    tag_DRAWPARAM capped = Param(&pen, kArrow);
    EXPECT_EQ(InkOf(*down, &capped, &view), InkOf(*down, &dp, &view));
    auto up = Axes({0, 0}, {0, -6000}, {0, 0});
    EXPECT_GT(InkOf(*up, &capped, &view), InkOf(*up, &dp, &view));
    auto right = Axes({0, 0}, {0, 0}, {6000, 0});
    EXPECT_GT(InkOf(*right, &capped, &view), InkOf(*right, &dp, &view));
}

// The stored form: base, axis object, font, 24 offset bytes, presence byte, boxes. Round trips
// with and without a sheet; a sheet before 1.6.3.8 reads no presence byte and all three boxes.
TEST(SegmentAxis, StoredFormRoundTripsAndOldFiles)
{
    auto seg = Axes({0, 0}, {-4000, -3000}, {5000, 6000});
    seg->GetAxis()->xScale = 2.0f;
    const std::vector<BYTE> bytes = Stored(*seg, 0);
    // Tail: font 0, the three offsets (all 0 before Initialize) and no boxes.
    ASSERT_GT(bytes.size(), 27u);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 27, bytes.end()), std::vector<BYTE>(27, 0));
    esSegAxis back;
    EXPECT_NO_THROW(Load(back, Body(bytes), 0));
    EXPECT_TRUE(back.IsEqual(seg.get(), nullptr));
    EXPECT_EQ(back.GetAxis()->xScale, 2.0f);
    EXPECT_EQ(Stored(back, 0), bytes);

    esStyleSheet sheet(nullptr);
    esAxisObj dialog;
    esSegAxis full;
    RECT area{-6000, -6000, 6000, 6000};
    dialog.InitSize(&area, zPoint(0, 0), 1);
    full.Initialize(&sheet, &dialog, 0, 7);
    {
        estest::OpenUndo open;
        const std::vector<BYTE> snap = Stored(full, 0);
        esSegAxis copy;
        EXPECT_NO_THROW(Load(copy, Body(snap), 0));
        EXPECT_TRUE(copy.IsEqual(&full, nullptr));
        EXPECT_NE(copy.GetBox(1), nullptr);
        EXPECT_EQ(Stored(copy, 0), snap);
    }
    ASSERT_EQ(sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    const std::vector<BYTE> doc = Body(Stored(full, 0, &sheet));
    sheet.EndSerilize();
    {
        ASSERT_EQ(sheet.BeginSerilize(4, esStyleSheet::kCurrentVersion), 1);
        esSegAxis copy;
        EXPECT_NO_THROW(Load(copy, doc, 0, &sheet));
        sheet.EndSerilize();
        EXPECT_TRUE(copy.IsEqual(&full, nullptr));
        EXPECT_EQ(copy.GetBox(0)->GetSheet(), &sheet);
    }
    // An old file: the axis object without offset count and scales, and no presence byte after
    // the font and offsets; all three boxes follow (here without lines, whose form changed since).
    for (int i = 0; i < 3; i++) full.GetBox(i)->RemoveAllItems();
    ASSERT_EQ(sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    const std::vector<BYTE> emptyBoxes = Body(Stored(full, 0, &sheet));
    sheet.EndSerilize();
    const size_t axisStart = Body(Stored(*seg, 0)).size() - 27 - 71;
    ASSERT_EQ(emptyBoxes[axisStart + 71 + 26], 7);
    std::vector<BYTE> old = emptyBoxes;
    // Boxes of such files keep no role word either (10 bytes each now: flags, line count, role,
    // line offset).
    const size_t boxes = axisStart + 71 + 27;
    ASSERT_EQ(old.size(), boxes + 30);
    for (int i = 2; i >= 0; i--) old.erase(old.begin() + (long)(boxes + 10 * i + 6), old.begin() + (long)(boxes + 10 * i + 8));
    old.erase(old.begin() + (long)(axisStart + 71 + 26));
    old.erase(old.begin() + (long)(axisStart + 63), old.begin() + (long)(axisStart + 71));
    old.erase(old.begin() + (long)(axisStart + 24));
    esStyleSheet oldSheet(nullptr);
    ASSERT_EQ(oldSheet.BeginSerilize(4, 0x01060307), 1);
    esSegAxis three;
    EXPECT_NO_THROW(Load(three, old, 0, &oldSheet));
    oldSheet.EndSerilize();
    EXPECT_NE(three.GetBox(0), nullptr);
    EXPECT_NE(three.GetBox(1), nullptr);
    EXPECT_NE(three.GetBox(2), nullptr);
    EXPECT_EQ(Stored3(three), Stored3(full));

    // Offsets that are not numbers are damage; the segment keeps its boxes.
    std::vector<BYTE> body = Body(Stored(full, 0));
    const float nan = NAN;
    const size_t offsets = Body(Stored(*seg, 0)).size() - 25;
    std::memcpy(body.data() + offsets + 4, &nan, 4);
    esSegAxis victim;
    victim.Initialize(nullptr, &dialog, 0, 1);
    EXPECT_EQ(Raised([&] { Load(victim, body, 0); }), 0);
    EXPECT_NE(victim.GetBox(0), nullptr);
    EXPECT_EQ(victim.GetBox(1), nullptr);
}

// A drag records the old scales (0x0C54) only when they changed.
TEST(SegmentAxis, DragSnapshotRecordsChangedScalesOnly)
{
    auto seg = Axes({0, 0}, {-4000, -4000}, {4000, 4000});
    {
        estest::OpenUndo open;
        Drag(*seg, [] {});
        EXPECT_EQ(open.undo.GetCurRec() ? open.undo.GetCurRec()->GetCount() : 0, 0);
    }
    estest::OpenUndo open;
    Drag(*seg, [&] { seg->GetAxis()->xScale = 2.0f; });
    esUnData* record = OnlyDataRecord(open.undo);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCode(), 0x0C54);
    ASSERT_EQ(record->GetLength(), 8);
    float saved[2];
    std::memcpy(saved, record->GetData(), 8);
    EXPECT_EQ(saved[0], 1.0f);
    EXPECT_EQ(saved[1], 1.0f);
}

// Copies take the axis style, offsets and boxes; a box the target held at an index is replaced.
TEST(SegmentAxis, CopiesReplaceTheTargetsBoxes)
{
    esStyleSheet sheet(nullptr);
    esAxisObj dialog;
    RECT area{-6000, -6000, 6000, 6000};
    dialog.InitSize(&area, zPoint(0, 0), 1);
    dialog.tickLength = 800;
    esSegAxis src;
    src.Initialize(&sheet, &dialog, 2, 3);
    esSegAxis dst;
    dst.Initialize(&sheet, nullptr, 0, 5);
    esFormulaBox* kept = dst.GetBox(2);
    dst.CopyFrom(&src, nullptr);
    EXPECT_EQ(dst.GetAxis()->tickLength, 800);
    EXPECT_NE(dst.GetBox(0), nullptr);
    EXPECT_NE(dst.GetBox(1), nullptr);
    EXPECT_EQ(dst.GetBox(2), kept) << "no box in the source: the target's stays";
    EXPECT_EQ(dst.GetBox(0)->GetParent(), &dst);
    EXPECT_EQ(Stored3(dst), Stored3(src));
}

// A copy of axes read from a file keeps the unit scales and the moved label places, so that it
// stores the same bytes as its source (a record a fuzzer found: scales of about 1e-37 were lost).
TEST(SegmentAxis, ACopyKeepsTheScalesAndLabelPlacesAndStoresTheSameBytes)
{
    const char* hex =
        "000025000100004b004000040001ffff7e150e62a368000000000002efefefefefefefefefefefefefefefef"
        "efefefefefefefefefefefefefe9efefefefefefefef02020202020202020202020202020202efefefefefef"
        "ef29a0c1033de900efefefefef00000064";
    esSegAxis read;
    Load(read, HexBytes(hex), 1);
    ExpectACopyStoresTheSame(read, Stored(read, 1), 1);

    // Built axes: scales changed by a drag and a label moved by hand.
    auto src = Axes({0, 0}, {-4000, -3000}, {5000, 6000});
    src->GetAxis()->xScale = 2.5f;
    src->GetAxis()->yScale = 0.5f;
    std::vector<BYTE> body = Body(Stored(*src, 0));
    // The axis object's label offsets: count 1, label 3 moved by (120, -40). The count stands
    // before the axis object's last 48 bytes (ticks, grid, options, scales) and the segment's 27.
    const size_t count = body.size() - 27 - 48 - 1;
    ASSERT_EQ(body[count], 0);
    const float dx = 120.0f, dy = -40.0f;
    std::vector<BYTE> offset(10);
    offset[0] = 1;
    offset[1] = 3;
    std::memcpy(offset.data() + 2, &dx, 4);
    std::memcpy(offset.data() + 6, &dy, 4);
    body.erase(body.begin() + (long)count);
    body.insert(body.begin() + (long)count, offset.begin(), offset.end());
    esSegAxis moved;
    Load(moved, body, 0);
    ASSERT_EQ(moved.GetAxis()->GetLabelOffsets().size(), 1u);
    esSegAxis dst;
    dst.CopyFrom(&moved, nullptr);
    EXPECT_EQ(dst.GetAxis()->xScale, 2.5f);
    EXPECT_EQ(dst.GetAxis()->yScale, 0.5f);
    ASSERT_EQ(dst.GetAxis()->GetLabelOffsets().size(), 1u);
    EXPECT_EQ(dst.GetAxis()->GetLabelOffsets()[0].id, 3);
    EXPECT_EQ(dst.GetAxis()->GetLabelOffsets()[0].dx, 120.0f);
    EXPECT_EQ(Stored(dst, 0), Stored(moved, 0));
}

// The function transform puts (0, 0) on the given origin and scales units by the axis scales.
TEST(SegmentAxis, TheAxisTransformMapsFunctionUnits)
{
    auto seg = Axes({0, 0}, {-4000, -4000}, {4000, 4000});
    seg->GetMatrix()->Translate(100, 200);
    seg->GetAxis()->xScale = 2.0f;
    seg->GetAxis()->yScale = 3.0f;
    Gdiplus::Matrix m;
    seg->GetAxisTransfrom(m, POINT{500, 700});
    Gdiplus::PointF p[2] = {Gdiplus::PointF(0, 0), Gdiplus::PointF(10, 10)};
    m.TransformPoints(p, 2);
    EXPECT_FLOAT_EQ(p[0].X, 500.0f);
    EXPECT_FLOAT_EQ(p[0].Y, 700.0f);
    EXPECT_FLOAT_EQ(p[1].X, 520.0f);
    EXPECT_FLOAT_EQ(p[1].Y, 730.0f);
}

// Axes with break marks on both axes and a turned pair, for a person to look at.
TEST(SegmentAxis, PictureOfAxesWithBreakMarks)
{
    testsupport::DibSurface dib{400, 200};
    dib.Fill(kWhite);
    eg_gui::GDC dc{dib.dc()};
    esPenInfo pen;
    pen.m_crColor = 0xFF000000;
    pen.m_nWidth = 60;
    tag_DRAWPARAM dp = Param(&pen, kArrow);
    {
        esRender render(&dc, nullptr);
        auto broken = Axes({0, 0}, {1500, -9000}, {9000, -1500});
        broken->GetAxis()->xAxis.style |= 0x40;
        broken->GetAxis()->yAxis.style |= 0x40;
        // The view scale stands in the graphics, as the page view puts it there: pen widths
        // scale with it.
        eg_graphics::egGraphics* g = render.GetGraphics(3);
        ASSERT_NE(g, nullptr);
        Gdiplus::Matrix left(0.01f, 0, 0, 0.01f, 50, 150);
        g->SetTransform(&left);
        broken->Draw(&render, &dp, nullptr);
        auto turned = Axes({0, 0}, {-7000, -7000}, {7000, 7000});
        turned->GetMatrix()->Rotate(30);
        turned->SetModifiedFlags(0);
        Gdiplus::Matrix right(0.01f, 0, 0, 0.01f, 300, 100);
        g->SetTransform(&right);
        turned->Draw(&render, &dp, nullptr);
        render.ReleaseGraphics();
    }
    EXPECT_NE(dib.Pixel(50, 150), kWhite) << "the origin of the broken pair";
    EXPECT_NE(dib.Pixel(300, 100), kWhite) << "the origin of the turned pair";
    EXPECT_TRUE(dib.SavePng(testsupport::OutputDir() + "/axes.png"));
}

// Damaged files may hold points at the ends of the 32-bit range and scales of 0 or below: the
// outline, the ticks and the layout stay in range and nothing divides by a step of nothing.
TEST(SegmentAxis, ExtremePointsAndScalesFromFilesStayInRange)
{
    auto seg = Axes({2147483000, -2147483000}, {-2147483000, -2147483000}, {2147483000, 2147483000});
    seg->GetAxis()->xAxis.style |= 0x40;
    seg->GetAxis()->yScale = -2.0f;
    seg->RecalcLayout();
    EXPECT_GE((int)Outline(*seg).size(), 4);
    EXPECT_TRUE(seg->GetAxis()->GetPositions(1, 0).empty()) << "no vertical step to lay out";
    seg->CheckPointsPositon();
    seg->MovePoint(zPoint(-2147483000, 2147483000), 0, 0, nullptr);
    esHitTest test;
    test.Initialize(POINT{0, 0}, 0, 100, 0);
    seg->HitTest(&test, 0);
}

// Snapping offers the nearest grid crossing (512), or a point on an axis (32).
TEST(SegmentAxis, SnapsToGridCrossingsAndAxisPoints)
{
    auto seg = Axes({0, 0}, {-10000, -10000}, {10000, 10000});
    seg->GetAxis()->xAxis.style |= 0x40;
    seg->GetAxis()->yAxis.style |= 0x40;
    seg->RecalcLayout();
    const struct
    {
        POINT pointer, snapped;
        DWORD kind;
    } cases[] = {{{3900, -3950}, {4000, -4000}, 512}, {{-4080, 40}, {-4000, 0}, 32}};
    for (const auto& c : cases)
    {
        esSnapManager sm;
        sm.PlatformBeginSnap(c.pointer, 300, 2);
        seg->SnapPoint(&sm);
        EXPECT_EQ(sm.GetSnapKind(), c.kind) << c.pointer.x;
        EXPECT_EQ(sm.GetSnapPoint(0), c.snapped) << c.pointer.x;
    }
}
