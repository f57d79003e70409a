// Faces of a knife cut: traced through the junction ports from every free edge, merged where
// they cross, nested into outlines and holes and emitted as one path per outline.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqface.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqloop.h"
#include "document/segments/esseg.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

using namespace wqtest;

namespace
{
template <class Fn> void ForEachPoint(const wqLbcList& list, Fn fn)
{
    for (wqLBC* piece = list.GetFirst(); piece; piece = piece->m_pNext)
        for (wqPtt* p = piece->m_pFirstPtt; p; p = p->m_pNext) fn(p);
}

// A shape and a knife crossed and prepared as a cut prepares them: the shape's edges kept
// (0x10), the knife's edges inside the shape usable from both sides (0x30) and the others out,
// every junction given its ports.
struct Cut
{
    wqPttPool pool;
    wqLbcList shape{&pool};
    wqLbcList knife{&pool};
    wqFaceSet faces{&shape, &knife};

    void Prepare()
    {
        shape.IntersectWith(knife);
        ForEachPoint(shape, [](wqPtt* p) {
            if (p->m_pNext) p->SetEdgeState(0x10);
        });
        ForEachPoint(knife, [this](wqPtt* p) {
            if (p->m_pNext) p->SetEdgeState(shape.CountInside(p) % 2 ? 0x30 : 0x80);
        });
        for (const wqLbcList* l : {&shape, &knife})
            ForEachPoint(*l, [](wqPtt* p) {
                if (!p->m_pRing || p->m_pPorts) return;
                ASSERT_EQ(p->RingSpansLists() ? p->BuildFan() : p->BuildPlainPorts(), 1) << p->X << "," << p->Y;
            });
    }
};

// The distinct corners of each figure of each path in out, each figure sorted.
using Figure = std::vector<std::pair<LONG, LONG>>;
std::vector<std::vector<Figure>> PathsOf(const esContainer& out)
{
    std::vector<std::vector<Figure>> paths;
    for (esShapeBase* s = out.GetFirstChild(); s; s = s->GetNext())
    {
        paths.emplace_back();
        if (!s->isKindOf(esShapePath::ID())) continue;
        for (esSegList* l = static_cast<esShapePath*>(s)->GetFirstList(); l; l = l->GetNextList())
        {
            Figure f;
            for (esSeg* seg = l->GetFirst(); seg; seg = seg->GetNext())
                for (int i = 0; i < seg->GetVertexCount(); i++)
                {
                    POINT p{0, 0};
                    seg->GetVertex((WORD)i, p);
                    if (std::find(f.begin(), f.end(), std::make_pair(p.x, p.y)) == f.end()) f.emplace_back(p.x, p.y);
                }
            std::sort(f.begin(), f.end());
            paths.back().push_back(f);
        }
    }
    return paths;
}

Figure Sorted(Figure f)
{
    std::sort(f.begin(), f.end());
    return f;
}
} // namespace

// A knife straight through a square gives two faces, each of its half's four corners; the
// knife's stretch inside serves both.
TEST(FaceSets, AKnifeThroughASquareGivesOnePathPerHalf)
{
    Cut cut;
    AddFigure(cut.shape, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    AddFigure(cut.knife, {{50, -50}, {50, 150}}, 0);
    cut.Prepare();
    esContainer out;
    EXPECT_EQ(cut.faces.BuildFaces(&out), 1);
    const auto paths = PathsOf(out);
    ASSERT_EQ(paths.size(), 2u);
    std::vector<Figure> got;
    for (const auto& p : paths)
    {
        ASSERT_EQ(p.size(), 1u);
        got.push_back(p[0]);
    }
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<Figure>{Sorted({{0, 0}, {50, 0}, {50, 100}, {0, 100}}),
                                        Sorted({{50, 0}, {100, 0}, {100, 100}, {50, 100}})}));
    for (esShapeBase* s = out.GetFirstChild(); s; s = s->GetNext()) EXPECT_TRUE(s->IsClosed());
    EXPECT_EQ(cut.faces.m_pFirst, nullptr);
}

// A hole the knife does not touch is traced as a face of its own and nests inside the face
// around it: that face's path holds the hole as its second figure.
TEST(FaceSets, AHoleTheKnifeMissesBecomesAHoleOfTheFaceAroundIt)
{
    Cut cut;
    AddFigure(cut.shape, {{0, 0}, {300, 0}, {300, 100}, {0, 100}}, 1);
    AddFigure(cut.shape, {{20, 20}, {80, 20}, {80, 80}, {20, 80}}, 1);
    AddFigure(cut.knife, {{150, -50}, {150, 150}}, 0);
    cut.Prepare();
    esContainer out;
    EXPECT_EQ(cut.faces.BuildFaces(&out), 1);
    auto paths = PathsOf(out);
    ASSERT_EQ(paths.size(), 2u);
    std::sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    ASSERT_EQ(paths[0].size(), 2u);
    EXPECT_EQ(paths[0][0], Sorted({{0, 0}, {150, 0}, {150, 100}, {0, 100}}));
    EXPECT_EQ(paths[0][1], Sorted({{20, 20}, {80, 20}, {80, 80}, {20, 80}}));
    ASSERT_EQ(paths[1].size(), 1u);
    EXPECT_EQ(paths[1][0], Sorted({{150, 0}, {300, 0}, {300, 100}, {150, 100}}));
}

// A face that cannot be traced fails the whole cut: nothing goes into the container, and the
// faces traced before it are freed.
TEST(FaceSets, AFaceThatCannotBeTracedFailsTheCutAndAddsNothing)
{
    Cut cut;
    AddFigure(cut.shape, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    AddFigure(cut.shape, {{200, 0}, {300, 0}, {300, 100}, {200, 100}}, 1);
    cut.Prepare();
    // An edge of the second square already used up.
    wqLBC* piece = cut.shape.GetFirst();
    for (int i = 0; i < 6; i++) piece = piece->m_pNext;
    piece->m_pFirstPtt->SetEdgeState(0x40);
    esContainer out;
    EXPECT_EQ(cut.faces.BuildFaces(&out), 0);
    EXPECT_EQ(out.GetFirstChild(), nullptr);
    EXPECT_EQ(cut.faces.m_pFirst, nullptr);
    EXPECT_EQ(cut.faces.m_pLast, nullptr);
}

// Of two shape faces that cross, the later takes the earlier's edges; knife faces are never
// merged into.
TEST(FaceSets, CrossingShapeFacesMergeIntoTheLaterOne)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    AddFigure(list, {{50, 50}, {150, 50}, {150, 150}, {50, 150}}, 1);
    AddFigure(list, {{400, 0}, {500, 0}, {500, 100}, {400, 100}}, 1);
    list.IntersectSelf();
    auto loopFrom = [&](int index, WORD kind) {
        wqLBC* piece = list.GetFirst();
        for (int i = 0; i < index; i++) piece = piece->m_pNext;
        wqLoop* loop = new wqLoop();
        loop->m_kind = kind;
        EXPECT_EQ(piece->m_pFirstPtt->TraceFrom(loop), 1);
        return loop;
    };
    struct Case
    {
        const char* name;
        WORD firstKind, secondKind;
        int loopsLeft;
    };
    const Case cases[] = {
        {"two shape faces", 0, 0, 2},
        {"a knife face after a shape face", 0, 1, 3},
        {"a shape face after a knife face", 1, 0, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ForEachPoint(list, [](wqPtt* p) {
            if (p->m_pNext) p->SetEdgeState(0);
        });
        wqLoop* a = loopFrom(0, c.firstKind);
        // The first square's loop runs along its own edges; the second one's, started after it,
        // along its own.
        wqLoop* b = loopFrom(4, c.secondKind);
        wqLoop* apart = loopFrom(8, 0);
        const int edgesA = a->GetEdgeCount();
        const int edgesB = b->GetEdgeCount();
        wqFaceSet faces(&list, nullptr);
        faces.m_pFirst = a;
        a->m_pSibling = b;
        b->m_pSibling = apart;
        faces.m_pLast = apart;
        faces.MergeCrossing();
        int n = 0;
        for (wqLoop* l = faces.m_pFirst; l; l = l->m_pSibling) n++;
        EXPECT_EQ(n, c.loopsLeft);
        EXPECT_EQ(faces.m_pLast, apart);
        if (c.loopsLeft == 2)
        {
            EXPECT_EQ(faces.m_pFirst, b);
            EXPECT_EQ(b->GetEdgeCount(), edgesA + edgesB);
        }
        else
        {
            EXPECT_EQ(faces.m_pFirst, a);
            EXPECT_EQ(a->GetEdgeCount(), edgesA);
        }
    }
}
