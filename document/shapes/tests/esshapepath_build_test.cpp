// Path shapes built whole: from a drawing tool at the snap point, from point and type arrays,
// and from the outline data of a drawing path, including data that breaks off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegon.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/tests/shapetest_fixture.h"

namespace
{
// Each list as the codes and vertex counts of its segments.
using Figure = std::vector<std::pair<WORD, int>>;
std::vector<Figure> Figures(const esShapePath& path)
{
    std::vector<Figure> out;
    for (esSegList* l = path.GetFirstList(); l; l = l->GetNextList())
    {
        Figure f;
        for (esSeg* s = l->GetFirst(); s; s = s->GetNext()) f.push_back({s->type(), s->GetVertexCount()});
        out.push_back(f);
    }
    return out;
}

std::vector<POINT> Pts(int n)
{
    std::vector<POINT> out;
    for (int i = 0; i < n; i++) out.push_back({i * 100, (i % 2) * 100});
    return out;
}
} // namespace

TEST(ShapePathTools, EachToolStartsItsFigureAtTheSnapPointWithItsOwnFlags)
{
    esSnapManager manager;
    manager.PlatformBeginSnap({300, 400}, 10, 0);

    esShapePath rect(&manager, 0x4281, 0);
    ASSERT_EQ(rect.GetListCount(), 1);
    EXPECT_EQ(rect.GetSeg()->type(), 0x4281);
    POINT p{0, 0};
    rect.GetSeg()->GetVertex(0, p);
    EXPECT_EQ(p.x, 300);
    EXPECT_EQ(p.y, 400);
    EXPECT_EQ(rect.m_dwFlags & 0x1030u, 0x1000u);

    esShapePath gon(&manager, 0x4702, 0);
    ASSERT_NE(gon.GetSeg(), nullptr);
    EXPECT_EQ(gon.GetSeg()->type(), 0x4702);
    EXPECT_EQ(gon.m_dwFlags & 0x1030u, 0x30u);

    // The polygon face starts with a hatch fill and offers neither arrows nor capture; its
    // segment class is not built here, so the path holds no figure yet.
    esShapePath face(&manager, 0x4C0E, 0);
    ASSERT_NE(face.GetBrush(), nullptr);
    EXPECT_EQ(face.GetBrush()->GetKind(), 20);
    EXPECT_EQ(static_cast<esHatchBrushEx*>(face.GetBrush())->GetScale(), 2);
    EXPECT_EQ(face.m_dwFlags & 0xB0u, 0u);
    EXPECT_EQ(face.m_dwFlags & 0x1000u, 0u);

    // A code outside the table makes no figure and keeps the defaults.
    esShapePath none(&manager, 0x1234, 0);
    EXPECT_EQ(none.IsEmpty(), 1);
    EXPECT_EQ(none.m_dwFlags, 0x40700FFu);
}

// The table: point types of a drawing path and the figures they make (a Bézier run the count
// cannot complete is dropped without reading past the arrays).
TEST(ShapePathFromPoints, TypesMakeTheirFiguresAndOnlyTheLastCloseBitCloses)
{
    struct Case
    {
        std::vector<BYTE> types;
        std::vector<Figure> figures;
        DWORD closed;
    };
    const std::vector<Case> cases = {
        {{0, 1, 1, 0x81}, {{{0x4702, 4}}}, 0x1000},
        {{0, 1, 0x81, 0, 1, 1}, {{{0x4702, 3}}, {{0x4702, 3}}}, 0},
        {{0, 3, 3, 3, 1}, {{{0x4703, 4}, {0x4702, 2}}}, 0},
        {{0, 3, 3, 3, 3, 3}, {{{0x4703, 4}}}, 0},
        {{0, 3, 3}, {}, 0},
        {{0, 1, 3, 3}, {{{0x4702, 2}}}, 0},
        {{0}, {}, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<POINT> pts = Pts((int)c.types.size());
        esShapePath path(pts.data(), c.types.data(), (int)c.types.size());
        EXPECT_EQ(Figures(path), c.figures) << c.types.size();
        EXPECT_EQ(path.m_dwFlags & 0x1000u, c.closed) << c.types.size();
        EXPECT_EQ(path.GetSeg(), path.GetFirstList() ? path.GetFirstList()->GetFirst() : nullptr);
    }
}

namespace
{
// The outline of an "O" as a font gives it: an outer and an inner contour of Bézier quarters,
// each ending with a closing Bézier point, then the terminating entry.
struct Outline
{
    std::vector<POINT> pts;
    std::vector<BYTE> types;
};
Outline LetterO(bool terminated)
{
    Outline o;
    auto contour = [&](int cx, int cy, int r) {
        const int k = r * 55 / 100;
        const std::vector<POINT> ring = {{cx, cy - r},     {cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy},
                                         {cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r},     {cx - k, cy + r},
                                         {cx - r, cy + k}, {cx - r, cy},     {cx - r, cy - k}, {cx - k, cy - r},
                                         {cx, cy - r}};
        for (size_t i = 0; i < ring.size(); i++)
        {
            o.pts.push_back(ring[i]);
            o.types.push_back(i == 0 ? 0 : i + 1 == ring.size() ? 0x83 : 3);
        }
    };
    contour(500, 500, 400);
    contour(500, 500, 250);
    if (terminated)
    {
        o.pts.push_back({500, 250});
        o.types.push_back(0x80);
    }
    return o;
}
} // namespace

TEST(ShapePathFromPathData, TheOutlineOfALetterGivesOneClosedListPerContour)
{
    Outline o = LetterO(true);
    std::unique_ptr<esShapePath> path(esShapePath::CreateFromPathData(o.pts.data(), o.types.data(), (int)o.pts.size(), 1));
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->GetListCount(), 2);
    EXPECT_EQ(path->m_dwFlags & 0x1030u, 0x1000u);
    EXPECT_EQ(path->GetFirstList()->GetFirst()->type(), 0x4703);
    EXPECT_EQ(path->GetFirstList()->GetFirst()->GetVertexCount(), 13);
    EXPECT_EQ(path->GetLastList()->GetFirst()->GetVertexCount(), 13);
    EXPECT_EQ(path->GetSeg(), path->GetFirstList()->GetFirst());
}

TEST(ShapePathFromPathData, WithoutTheTerminatingEntryTheLastRunIsLost)
{
    Outline o = LetterO(false);
    std::unique_ptr<esShapePath> path(esShapePath::CreateFromPathData(o.pts.data(), o.types.data(), (int)o.pts.size(), 1));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetListCount(), 1);

    // A lone contour without its terminator yields nothing at all.
    Outline one;
    one.pts = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    one.types = {0, 3, 3, 0x83};
    EXPECT_EQ(esShapePath::CreateFromPathData(one.pts.data(), one.types.data(), 4, 1), nullptr);
}

TEST(ShapePathFromPathData, LineContoursCloseWithTheirLastPointAndBrokenBezierDataIsNotReadPastItsEnd)
{
    const std::vector<POINT> pts = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    const std::vector<BYTE> types = {0, 1, 1, 0x81, 0x80};
    std::unique_ptr<esShapePath> path(esShapePath::CreateFromPathData(pts.data(), types.data(), 5, 0));
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->GetListCount(), 1);
    // The run up to the closing point, then the line to it.
    EXPECT_EQ(path->GetSeg()->GetVertexCount(), 4);
    EXPECT_EQ(path->m_dwFlags & 0x1000u, 0u);

    // A Bézier point two entries before the end cannot take its piece: the lines before it
    // stay, the piece is lost.
    const std::vector<BYTE> cut = {0, 1, 1, 3, 3};
    std::unique_ptr<esShapePath> cutShort(esShapePath::CreateFromPathData(pts.data(), cut.data(), 5, 0));
    ASSERT_NE(cutShort, nullptr);
    EXPECT_EQ(Figures(*cutShort), (std::vector<Figure>{{{0x4702, 3}}}));
}

TEST(ShapePathEdits, PointInfoOfAPolylineDependsOnItsNeighboursAndTheClosedFlag)
{
    const std::vector<POINT> four = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    esShapePath path;
    esSeg* gon = new esSegGon(four.data(), 4, nullptr);
    path.AddSegObject(gon, 1);
    std::vector<WORD> kinds;
    for (int i = 0; i < 4; i++) kinds.push_back(gon->GetPointInfo(i));
    EXPECT_EQ(kinds, (std::vector<WORD>{3, 1, 1, 5}));

    // With a previous segment the start is no free end.
    path.AddSegObject(new esSegGon(zPoint(-50, 0), zPoint(0, 0)), 0);
    EXPECT_EQ(gon->GetPointInfo(0), 1);
    EXPECT_EQ(gon->GetPointInfo(3), 5);

    path.CloseFigure(0);
    for (int i = 0; i < 4; i++) EXPECT_EQ(gon->GetPointInfo(i), 1) << i;
}

TEST(ShapePathEdits, APolylineBackAtItsStartClosesThePathOnlyFromItsThirdPoint)
{
    const std::vector<POINT> ring = {{0, 0}, {100, 0}, {100, 100}, {0, 0}};
    esShapePath path;
    path.AddSegObject(new esSegGon(ring.data(), 4, nullptr), 1);
    EXPECT_EQ(path.CheckEndDrawing(2, 0), 0);
    EXPECT_EQ(path.m_dwFlags & 0x1030u, 0x30u);
    EXPECT_EQ(path.CheckEndDrawing(3, 1), 1);
    EXPECT_EQ(path.m_dwFlags & 0x1030u, 0x30u);
    EXPECT_EQ(path.CheckEndDrawing(3, 0), 1);
    EXPECT_EQ(path.m_dwFlags & 0x1030u, 0x1000u);
    // Closed already: nothing more to do.
    EXPECT_EQ(path.CheckEndDrawing(3, 0), 0);
}

TEST(ShapeLineConvert, ALineShapeBecomesAPathOfItsOutlineWithTheSamePen)
{
    const RECT r{10, 20, 210, 120};
    esShapeLine line;
    line.GetPenInfo()->m_crColor = 0xFF0000FF;
    line.GetPenInfo()->m_nWidth = 25;
    line.Insert(new esSegRect(&r), nullptr, 0);
    std::unique_ptr<esShapeBase> converted(line.GrapConvert());
    ASSERT_NE(converted, nullptr);
    ASSERT_TRUE(converted->IsPath());
    auto* path = static_cast<esShapePath*>(converted.get());
    EXPECT_EQ(path->m_dwFlags, 0x40700FFu);
    EXPECT_EQ(path->GetPenInfo()->m_crColor, 0xFF0000FFu);
    EXPECT_EQ(path->GetPenInfo()->m_nWidth, 25);
    ASSERT_EQ(path->GetListCount(), 1);
    esSeg* outline = path->GetSeg();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->type(), 0x4702);
    EXPECT_EQ(outline->GetNext(), nullptr);
    POINT p{0, 0};
    for (int i = 0; i < outline->GetVertexCount(); i++)
    {
        outline->GetVertex((WORD)i, p);
        EXPECT_TRUE((p.x == 10 || p.x == 210) && (p.y == 20 || p.y == 120)) << i;
    }
    EXPECT_GE(outline->GetVertexCount(), 4);

    // Points and ruler texts do not convert.
    for (WORD code : {0x6001, 0x600A, 0x600B})
    {
        esShapeLine figure;
        figure.Insert(new shapetest::CodedSeg(code, {{0, 0}, {10, 10}}), nullptr, 0);
        EXPECT_EQ(figure.GrapConvert(), nullptr) << code;
    }
}
