/*
 * These tests check how point lists become figures, how a path chains those figures, and how the
 * chain reaches bounds, a cached GDI+ path, scene geometries and pixels. Points carry a type byte:
 * 0 starts a figure, 1 is a line point and 3 a Bezier point. esMoldPath puts new figures at the
 * front, so index 0 and GetHead mean the latest one. The path built by GetPath is kept until
 * SetModifyFlags marks it, so changes to the chain alone do not show in it.
 */
#include <gtest/gtest.h>
#include <vector>
#include "document/core/esfigure.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "graphics/render/egresource.h"
#include "document/core/esrender.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

TEST(Figure, LinesStartOnlyAnEmptyFigure)
{
    esGeometry g;
    POINT pts[3] = {{0, 0}, {10, 0}, {10, 10}};
    g.AddLines(pts, 3);
    ASSERT_EQ(g.GetCount(), 3);
    EXPECT_EQ(g.GetPointTypes()[0], 0);
    EXPECT_EQ(g.GetPointTypes()[1], 1);
    EXPECT_EQ(g.GetPointTypes()[2], 1);
    POINT more[2] = {{99, 99}, {0, 10}};
    g.AddLines(more, 2);
    ASSERT_EQ(g.GetCount(), 4) << "the first given point is not added to a started figure";
    EXPECT_EQ(g.GetPathPoints()[3].y, 10);

    // Only the end point is taken, because the figure has already started: 4 + 1 = 5. The Bezier
    // below likewise adds its two control points and its end, giving 8.
    g.AddLine(POINT{5, 5}, POINT{6, 6});
    EXPECT_EQ(g.GetCount(), 5);
    g.AddBezier(POINT{1, 1}, POINT{2, 2}, POINT{3, 3}, POINT{4, 4});
    EXPECT_EQ(g.GetCount(), 8);
    EXPECT_EQ(g.GetPointTypes()[7], 3);

    esGeometry b;
    b.AddBezier(POINT{1, 1}, POINT{2, 2}, POINT{3, 3}, POINT{4, 4});
    EXPECT_EQ(b.GetCount(), 4);
    EXPECT_EQ(b.GetPointTypes()[0], 0);

    // Typed points continue a started figure from its last point.
    esGeometry t;
    POINT tp[3] = {{0, 0}, {1, 1}, {2, 2}};
    BYTE tt[3] = {0, 1, 1};
    t.AddTypedPoints(tp, tt, 3);
    // The second call drops its leading start point and adds two lines: 3 + 2 = 5.
    t.AddTypedPoints(tp, tt, 3);
    EXPECT_EQ(t.GetCount(), 5);
}

TEST(Figure, EndStatesAndClosedStaysClosed)
{
    esGeometry g;
    EXPECT_FALSE(g.IsEnd());
    g.EndGeometry(0);
    EXPECT_TRUE(g.IsOpend());
    g.EndGeometry(1);
    EXPECT_TRUE(g.IsClosed());
    // Ending as open does not undo an earlier close; the closed state wins whatever the order of
    // calls.
    g.EndGeometry(0);
    EXPECT_TRUE(g.IsClosed());
}

TEST(Figure, BoundsNeedTwoPointsAndSomeExtent)
{
    // Starts at -1 so that the edges checked below can only come from GetBounds.
    RECT rc{-1, -1, -1, -1};
    esGeometry one;
    POINT p{3, 3};
    one.AddLines(&p, 1);
    EXPECT_EQ(one.GetBounds(&rc), 0);
    esGeometry flat;
    flat.AddLine(0, 5, 20, 5);
    EXPECT_EQ(flat.GetBounds(&rc), 1) << "a horizontal line has bounds";
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.right, 20);
    EXPECT_EQ(rc.top, 5);
    EXPECT_EQ(rc.bottom, 5);
    // Two points at one place have no extent in either direction, so they are refused although the
    // count is sufficient; the flat line above passes with a width of 20 and a height of 0.
    esGeometry same;
    same.AddLine(7, 7, 7, 7);
    EXPECT_EQ(same.GetBounds(&rc), 0);
}

TEST(Figure, TransformRoundsToIntegers)
{
    esGeometry g;
    g.AddLine(10, 10, 20, 30);
    // Scales by 1.5 and shifts x by 0.2: x = 10 gives 15.2, stored as 15, and x = 20 gives 30.2,
    // stored as 30.
    Gdiplus::Matrix m(1.5f, 0, 0, 1.5f, 0.2f, 0);
    g.Transform(&m);
    EXPECT_EQ(g.GetPathPoints()[0].x, 15);
    EXPECT_EQ(g.GetPathPoints()[1].y, 45);
    EXPECT_EQ(g.GetPathPoints()[1].x, 30);
}

TEST(MoldPath, TypedPointsSplitIntoFigures)
{
    esMoldPath path;
    POINT pts[5] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {20, 20}};
    BYTE types[5] = {0, 1, 0, 1, 1};
    path.AddPoints(pts, types, 5, 0);
    ASSERT_EQ(path.GetFigureCount(), 2);
    EXPECT_EQ(path.GetHead()->GetCount(), 3) << "the newer figure in front";
    EXPECT_EQ(path.GetHead()->m_pNext->GetCount(), 2);

    // A lone start point is dropped; a Bezier skips its inner points.
    esMoldPath other;
    POINT p2[6] = {{0, 0}, {5, 5}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    // The start at index 1 replaces the lone one at index 0. The 3 at index 2 then consumes
    // indices 2 to 4 as one segment, so the 0 at index 3 is not read as a start. Start, three
    // Bezier points and one line point make 5.
    BYTE t2[6] = {0, 0, 3, 0, 3, 1};
    other.AddPoints(p2, t2, 6, 0);
    ASSERT_EQ(other.GetFigureCount(), 1);
    EXPECT_EQ(other.GetHead()->GetCount(), 5) << "type bytes inside a Bezier segment start nothing";

    // The first run may continue an open head.
    POINT p3[3] = {{20, 20}, {30, 30}, {40, 40}};
    BYTE t3[3] = {0, 1, 1};
    // The last argument allows the head to be continued. The run begins at (20,20), where the head
    // ends, so only its two line points are added: 3 + 2 = 5.
    path.AddPoints(p3, t3, 3, 1);
    EXPECT_EQ(path.GetFigureCount(), 2);
    EXPECT_EQ(path.GetHead()->GetCount(), 5);
    path.EndGeometry(0);
    path.AddPoints(p3, t3, 3, 1);
    EXPECT_EQ(path.GetFigureCount(), 3) << "an ended head is not continued";

    esGeometry* tiny = new esGeometry;
    // One point makes no line, so Add leaves the chain at three figures.
    tiny->AddLines(p3, 1);
    path.Add(tiny);
    EXPECT_EQ(path.GetFigureCount(), 3);
}

TEST(MoldPath, BoundsAndCachedFacadePath)
{
    esMoldPath path;
    // Left without values on purpose of the checks below: the zeros must be written by GetBounds
    // even when it returns 0 for an empty path.
    RECT rc;
    EXPECT_EQ(path.GetBounds(&rc), 0);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.right, 0);
    esGeometry* a = new esGeometry;
    a->AddLine(0, 0, 10, 10);
    esGeometry* b = new esGeometry;
    b->AddLine(-5, 20, 5, 30);
    path.Add(a);
    path.Add(b);
    ASSERT_EQ(path.GetBounds(&rc), 1);
    EXPECT_EQ(rc.left, -5);
    EXPECT_EQ(rc.bottom, 30);

    // Must come before the first GetPath, which fixes the closing flags in the cached path.
    path.CloseAllFigures();
    eg_graphics::egPath* p = path.GetPath();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetPointCount(), 4);
    EXPECT_EQ(p->GetFillMode(), Gdiplus::FillModeWinding);
    EXPECT_EQ(path.GetPath(), p);
    EXPECT_EQ(p->GetPointCount(), 4) << "not added twice";
    // Forces a rebuild. The count stays at 4 only if the old points are cleared first, and p is
    // still read afterwards, so the path object has to survive the rebuild.
    path.SetModifyFlags();
    EXPECT_EQ(path.GetPath()->GetPointCount(), 4) << "rebuilt from empty";
    std::vector<BYTE> types(4);
    p->GetPathTypes(types.data(), 4);
    // Index 1 is the last point of the first two-point figure; GDI+ keeps the close flag 0x80 on a
    // subpath's last point.
    EXPECT_TRUE(types[1] & 0x80) << "closed figures close";

    path.Reset();
    EXPECT_EQ(path.GetHead(), nullptr);
    EXPECT_EQ(path.GetPath()->GetPointCount(), 4) << "the cache stays until marked";
}

TEST(MoldPath, SceneGeometryHoldsEveryFigure)
{
    esMoldPath path;
    POINT pts[5] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {20, 20}};
    BYTE types[5] = {0, 1, 0, 1, 1};
    path.AddPoints(pts, types, 5, 0);
    elfPathGeometry* g = path.MakeGeometry(1, 2);
    ASSERT_EQ(g->GetFigures().size(), 2u);
    // Scene figures follow the chain, so the later run of three points comes first.
    EXPECT_EQ(g->GetFigures()[0].points.size(), 3u);
    EXPECT_EQ(g->GetFigures()[1].closed, 1);
    EXPECT_EQ(g->GetMode(), 2);
    EXPECT_EQ(g->GetFillMode(), D2D1_FILL_MODE_WINDING);
    // Declared before the subject so that it outlives it: locals are destroyed in reverse order.
    elfPage page(nullptr);
    elfSubject subject;
    subject.Add(&page, g, 1);
    EXPECT_EQ(subject.GetCount(), 1);
}

namespace
{
// Two figures: an open L and a closed triangle, the newest first in the chain.
void TwoFigures(esMoldPath& path)
{
    POINT pts[6] = {{100, 100}, {900, 100}, {900, 300}, {100, 500}, {500, 500}, {300, 900}};
    BYTE types[6] = {0, 1, 1, 0, 1, 1};
    path.AddPoints(pts, types, 6, 0);
}

int Mode(elfSubject& s, int i)
{
    // The cast is unchecked, so every object in the subject must be a path geometry and i must be
    // below its count.
    return static_cast<elfPathGeometry*>(s.GetAt(i))->GetMode();
}
} // namespace

TEST(MoldPath, LoadSplitsTheModeBetweenWholePathAndStrokes)
{
    // Caps without a kind in their low byte: the whole mode goes to one whole-path geometry.
    // With caps, several figures or a cap that pulls the line back into itself (kind 4) split it
    // (fill and outline parts 0xA to the path, stroke bit 1 to each figure); one figure with a
    // cap that leaves the line as it is (kind 22, a cross) takes it all in strokes.
    struct Case
    {
        int figures;
        WORD cap;
        BYTE mode;
        std::vector<int> modes;
    } cases[] = {
        {2, 0x0100, 3, {3}},  {2, 0x0304, 3, {2, 1, 1}}, {2, 0x0304, 1, {1, 1}},
        {1, 0x0304, 3, {2, 1}}, {1, 0x0316, 3, {3}}, {2, 0x0304, 0, {}},
    };
    // Mode 3 with cap 0x0304 on two figures: 3 & 0xA = 2 goes to the path, then bit 1 gives one
    // geometry per figure, hence {2, 1, 1}. Mode 1 leaves nothing for the path, hence {1, 1}, and
    // mode 0 loads nothing.
    for (const Case& c : cases)
    {
        esMoldPath path;
        if (c.figures == 2) TwoFigures(path);
        else
        {
            POINT pts[2] = {{0, 0}, {10, 10}};
            BYTE types[2] = {0, 1};
            path.AddPoints(pts, types, 2, 0);
        }
        elfPage page(nullptr);
        elfSubject subject;
        path.Load(&page, &subject, c.mode, 20, c.cap, 0);
        // Fatal, since the loop below indexes the subject by the expected count.
        ASSERT_EQ((int)c.modes.size(), subject.GetCount()) << (int)c.mode << " " << c.cap;
        for (size_t i = 0; i < c.modes.size(); i++) EXPECT_EQ(c.modes[i], Mode(subject, (int)i));
    }
    esMoldPath empty;
    elfPage page(nullptr);
    elfSubject subject;
    empty.Load(&page, &subject, 3, 20, 0, 0);
    EXPECT_EQ(0, subject.GetCount());

    // A figure loads its own points, closed as it is.
    esGeometry g;
    POINT a{0, 0}, b{10, 0};
    g.AddLine(a, b);
    g.EndGeometry(1);
    // Load fills a geometry that the caller owns, here on the stack, while the one from
    // MakeGeometry is handed to a subject.
    elfPathGeometry geometry(1);
    g.Load(&geometry, 10, 0, 0, 0);
    ASSERT_EQ(1u, geometry.GetFigures().size());
    EXPECT_EQ(1, geometry.GetFigures()[0].closed);
}

TEST(MoldPath, DrawStrokesEachFigureOrTheWholePathWhenObserving)
{
    for (DWORD mode : {0u, (DWORD)ES_MODE_OBSERVE})
    {
        testsupport::DibSurface surface(100, 100);
        surface.Fill(0xFFFFFFFF);
        eg_gui::GDC dc(surface.dc());
        // Has to precede the two extents, which Windows ignores in the fixed mapping modes. Ten
        // logical units then make one pixel, so the pen of 20 draws about 2 pixels wide.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1000, 1000);
        dc.SetViewportExt(100, 100);
        {
            esRender render(&dc, nullptr);
            render.SetModeFlags(mode);
            esMoldPath path;
            TwoFigures(path);
            eg_graphics::egPen pen(0xFF000000, 20);
            path.Draw(&render, &pen, 0, 0);
        }
        // Pixel (50,10) is logical (500,100), on the top edge of the L. Pixel (30,50) is
        // (300,500), on the triangle's upper edge, so both figures must have been drawn.
        EXPECT_TRUE(testsupport::NearColor(0xFF000000, surface.Pixel(50, 10), 40)) << mode;
        EXPECT_TRUE(testsupport::NearColor(0xFF000000, surface.Pixel(30, 50), 40)) << mode;
        // Logical (700,700) lies outside the triangle and away from the L, so it keeps the
        // background.
        EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(70, 70)) << mode;
    }
}
