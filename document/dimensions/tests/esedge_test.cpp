// Decorated edges: cut-in intervals of the stored shapes, the style's cut-in entries, the edge
// object's scaling, stretching and row layout, and its drawing by pixels.
#include <gtest/gtest.h>
#include <filesystem>
#include <vector>
#include "document/brushes/esbrush.h"
#include "document/style/escolorscheme.h"
#include "document/core/esrender.h"
#include "document/dimensions/esedge.h"
#include "document/dimensions/esedgegraphex.h"
#include "document/dimensions/esedgestyle.h"
#include "document/testing/framed_edge.h"
#include "document/testing/layout_testfont.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kEdgeFill = 0xFF3060C0;

etShape* Path(std::vector<POINT> points, std::vector<BYTE> types)
{
    auto* shape = new etShape;
    shape->AddPoints(points.data(), types.data(), (int)points.size(), 0);
    return shape;
}

// A 2000 x 1000 box with a black outline and a blue fill; body 1000..1500, numbering at
// (500, 800) on the base line 800, designed for text 1000 high (font size 708: scale 1).
esEdgeStyle* Frame(WORD option)
{
    return layouttest::FramedEdgeStyle(option, {2000, 40, kEdgeFill, 500, 1000, 1500});
}

struct EdgeSheet
{
    layouttest::TestSheet ts;
    esEdgeStyle* Add(esEdgeStyle* style)
    {
        const int index = ts.sheet.m_edgeSheet.GetIndex(style);
        return ts.sheet.m_edgeSheet.GetStyleObj(index);
    }
};
} // namespace

// The interval of x counts the entries strictly left of it; a vertical cut through a slanted
// line or a curve that leaves its start's height answers -1.
TEST(EdgeGraph, CutTestsAndIntervals)
{
    const ES_CUTIN entries[] = {100, 200, (2u << 24) | 300};
    EXPECT_EQ(esCutinInterval(entries, 3, 100), 0) << "a position equal to x is not left of it";
    EXPECT_EQ(esCutinInterval(entries, 3, 101), 1);
    EXPECT_EQ(esCutinInterval(entries, 3, 301), 3);
    const ES_CUTIN negative[] = {0xFFFFFF & (ES_CUTIN)-50};
    EXPECT_EQ(esCutinPos(negative[0]), -50);
    EXPECT_EQ(esCutinInterval(negative, 1, -10), 1);

    std::unique_ptr<etShape> single(Path({{0, 0}}, {0}));
    EXPECT_EQ(single->GetCutinInfo(0), -1);
    std::unique_ptr<etShape> flat(Path({{0, 0}, {100, 0}, {100, 50}}, {0, 1, 1}));
    EXPECT_EQ(flat->GetCutinInfo(50), 2) << "the flat top is cut, two points lie right";
    EXPECT_EQ(flat->GetCutinInfo(100), -1) << "the vertical side is crossed";
    std::unique_ptr<etShape> slant(Path({{0, 0}, {100, 40}}, {0, 1}));
    EXPECT_EQ(slant->GetCutinInfo(50), -1);
    std::unique_ptr<etShape> curve(Path({{0, 0}, {30, 20}, {60, 0}, {90, 0}}, {0, 3, 3, 3}));
    EXPECT_EQ(curve->GetCutinInfo(40), -1) << "a Bezier leaving its start's height";
    std::unique_ptr<etShape> level(Path({{0, 0}, {30, 0}, {60, 0}, {90, 0}}, {0, 3, 3, 3}));
    EXPECT_EQ(level->GetCutinInfo(20), 1) << "of a Bezier only its first control point is counted";

    // A Bezier's first control point moves with the point before it, its second with its end.
    std::unique_ptr<etShape> bez(Path({{0, 0}, {150, 0}, {50, 10}, {250, 0}, {350, 0}}, {0, 3, 3, 3, 1}));
    bez->InitCutinInfo(entries, 3);
    EXPECT_EQ(bez->GetCutinArray(), (std::vector<BYTE>{0, 0, 2, 2, 3}));
}

// Working copies stretch the points right of a cut-in and leave the style's own points alone; a
// group whose centre lies in interval 0 does not move.
TEST(EdgeGraph, WorkingCopiesStretchWithoutTouchingTheStyle)
{
    etGroup group;
    group.Append(Path({{0, 0}, {100, 0}, {300, 0}}, {0, 1, 1}));
    auto* inner = new etGroup;
    inner->Append(Path({{10, 0}, {20, 0}}, {0, 1}));
    group.Append(inner);
    group.RecalcRect();
    inner->RecalcRect();
    const ES_CUTIN entries[] = {50, 200};
    for (etGraph* g = group.GetHead(); g; g = g->m_pNext)
        g->InitCutinInfo(entries, 2);
    etGroupEx copy(&group);
    const int offsets[] = {0, 7, 30};
    for (etGraphEx* g = copy.GetHead(); g; g = g->next())
        g->CutinSpace(offsets);
    auto* shape = static_cast<etShapeEx*>(copy.GetHead());
    ASSERT_EQ(shape->GetPoints().size(), 3u);
    EXPECT_EQ(shape->GetPoints()[0].x, 0);
    EXPECT_EQ(shape->GetPoints()[1].x, 107);
    EXPECT_EQ(shape->GetPoints()[2].x, 330);
    EXPECT_EQ(group.GetHead()->IsShape()->GetPoints()[2].x, 300) << "the style keeps its points";
    auto* innerCopy = static_cast<etGroupEx*>(shape->next());
    EXPECT_EQ(static_cast<etShapeEx*>(innerCopy->GetHead())->GetPoints()[0].x, 10) << "interval 0 moves nothing";
    shape->Reset();
    EXPECT_EQ(shape->GetPoints()[2].x, 300);
}

// The style's cut-in entries: none outside a list; full width alone gives the numbering and the
// body end; an extra position inside the body is the only body entry.
TEST(EdgeStyle, CutinEntriesFollowTheOptions)
{
    EdgeSheet es;
    std::unique_ptr<esEdgeStyle> loose(Frame(0x400));
    EXPECT_EQ(loose->GetCutinInfo(), nullptr);

    esEdgeStyle* full = es.Add(Frame(0x400));
    const CUTIN_INFO* info = full->GetCutinInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetCount(), 2);
    EXPECT_EQ(esCutinPos(info->entries[0]), 500);
    EXPECT_EQ(info->kinds[0], 0);
    EXPECT_EQ(esCutinPos(info->entries[1]), 1500);
    EXPECT_EQ(info->kinds[1], 2);
    EXPECT_EQ(info->WidthCount(), 1);
    EXPECT_EQ(info->RightInterval(), 2);
    EXPECT_EQ(full->GetCutinInfo(), info) << "built once";

    esEdgeStyle* body = Frame(0x200 | 0x20 | 0x40);
    int extra[esEdgeStyle::kMaxCutins];
    std::fill(extra, extra + esEdgeStyle::kMaxCutins, esEdgeStyle::kNoCutin);
    extra[0] = 1200;
    body->SetExtraCutinPos(extra);
    body = es.Add(body);
    info = body->GetCutinInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetCount(), 2);
    EXPECT_EQ(info->BodyCount(), 1);
    EXPECT_EQ(esCutinPos(info->entries[1]), 1200);

    std::unique_ptr<esEdgeStyle> plain(new esEdgeStyle);
    EXPECT_EQ(plain->CalcBulletSpace(0), 0);
    plain->m_wBulletLimit = 100;
    EXPECT_EQ(plain->CalcBulletSpace(0), 1622);
}

// Spreading: a body extra of 5 over 2 body entries applies 4; a width extra of 1 counts as 0; a
// narrow number takes an earlier stretch back; the same row laid twice gives the same right.
TEST(Edge, StretchesSpreadInWholeStepsAndRepeatTheSame)
{
    EdgeSheet es;
    esEdgeStyle* style = es.Add(Frame(0x200 | 0x20 | 0x40 | 0x100 | 0x10));
    esEdge edge;
    edge.Rebuild(style, 500, 1000);
    EXPECT_EQ(edge.GetHeight(), 708);
    EXPECT_FLOAT_EQ(edge.GetOutScale(), 1.0f);
    EXPECT_EQ(edge.GetBulletWidth(), 1000);
    EXPECT_EQ(edge.GetAsc(), 800);
    EXPECT_EQ(edge.GetDsc(), 200);
    EXPECT_EQ(edge.GetRightSpace(), 500);

    ES_EDGE_PARAM row;
    row.nStart = 0;
    row.nTagWidth = 1000;
    row.nRight = 1505; // 505 of text for a body of 500
    EXPECT_EQ(edge.CalcRelayout(nullptr, 0, 3000, &row), 1);
    EXPECT_EQ(edge.GetCutinSpace().nBodyExtra, 4) << "2 per body entry";
    EXPECT_EQ(edge.GetBodyEnd() - edge.GetBodyStart(), 504);
    const int right = row.nRight;
    ES_EDGE_PARAM again;
    again.nTagWidth = 1000;
    again.nRight = 1505;
    edge.CalcRelayout(nullptr, 0, 3000, &again);
    EXPECT_EQ(again.nRight, right);
    EXPECT_EQ(edge.GetCutinSpace().nBodyExtra, 4);

    // A wide number stretches at the numbering, a narrow one takes it back.
    edge.Rebuild(style, 1600, 1000);
    EXPECT_EQ(edge.GetCutinSpace().nNumberExtra, 600);
    EXPECT_EQ(edge.GetBulletWidth(), 1600);
    edge.Rebuild(style, 300, 1000);
    EXPECT_EQ(edge.GetCutinSpace().nNumberExtra, 0);
    EXPECT_EQ(edge.GetBulletWidth(), 1000);

    esEdgeStyle* wide = es.Add(Frame(0x400 | 0x1));
    esEdge full;
    full.Rebuild(wide, 500, 1000);
    ES_EDGE_PARAM one;
    one.nRight = 2001; // the line's room beyond the 2000-wide frame: 1
    full.CalcRelayout(nullptr, 1, 2001, &one);
    EXPECT_EQ(full.GetCutinSpace().nWidthExtra, 0) << "a width extra of 1 counts as 0";
    EXPECT_EQ(one.dwAlign, 0u) << "full mode takes the alignment over";
}

// Alignment inside the body: centred, a slack of 7 leads by 3; no style draws nothing.
TEST(Edge, CentredTextLeadsByHalfTheSlackAndNoStyleDrawsNothing)
{
    EdgeSheet es;
    esEdgeStyle* style = es.Add(Frame(0x2));
    esEdge edge;
    edge.Rebuild(style, 500, 1000);
    ES_EDGE_PARAM row;
    row.nTagWidth = 1000;
    row.nRight = 1493; // 493 of text in a body of 500
    edge.CalcRelayout(nullptr, 1, 3000, &row);
    EXPECT_EQ(row.nOffsetX, 3);
    EXPECT_EQ(row.nBulletRaise, 3);

    esEdge none;
    testsupport::DibSurface surface{10, 10};
    eg_gui::GDC dc{surface.dc()};
    layouttest::TestSheet ts;
    esRender render(&dc, &ts.sheet);
    int calls = 0;
    none.OnDraw(&render, 0, 0, [&](int, int, int) { calls++; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(none.GetBulletWidth(), 0);
    EXPECT_EQ(none.GetAsc(), 0);
}

// Drawn by pixels (20 units a pixel): the frame fills its box at its place, the number's box
// stands at the numbering position, and a body stretch widens the frame.
TEST(Edge, TheFrameDrawsAtItsPlaceAndWidensWithTheBody)
{
    EdgeSheet es;
    esEdgeStyle* style = es.Add(Frame(0x200 | 0x20 | 0x40));
    esEdge edge;
    edge.Rebuild(style, 500, 1000);
    auto draw = [&](testsupport::DibSurface& surface, int& numberLeft, int& numberWidth) {
        surface.Fill(0xFFFFFFFF);
        eg_gui::GDC dc{surface.dc()};
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(8000, 2000);
        dc.SetViewportExt(400, 100);
        esRender render(&dc, &es.ts.sheet);
        edge.OnDraw(&render, 200, 1000, [&](int left, int, int width) {
            numberLeft = left;
            numberWidth = width;
        });
    };
    testsupport::DibSurface plain{400, 100};
    int left = 0, width = 0;
    draw(plain, left, width);
    // The box for the number: the bullet limit of the scaled height (int)(708 x 1.41111111),
    // centred on the numbering x.
    EXPECT_EQ(width, 999);
    EXPECT_EQ(left, 500 - 999 / 2);
    // The box spans x 200..2200, y 200..1200: pixels 10..110, 10..60.
    EXPECT_TRUE(testsupport::NearColor(plain.Pixel(60, 35), kEdgeFill, 8));
    EXPECT_EQ(plain.Pixel(60, 80), 0xFFFFFFFFu);
    EXPECT_EQ(plain.Pixel(150, 35), 0xFFFFFFFFu);
    EXPECT_FALSE(testsupport::NearColor(plain.Pixel(10, 35), 0xFFFFFFFF, 40)) << "the outline";

    ES_EDGE_PARAM row;
    row.nTagWidth = 1000;
    row.nRight = 1000 + 2500; // 2500 of text for a body of 500: 2000 more
    edge.CalcRelayout(nullptr, 0, 8000, &row);
    EXPECT_EQ(edge.GetCutinSpace().nBodyExtra, 2000);
    testsupport::DibSurface wide{400, 100};
    draw(wide, left, width);
    std::filesystem::create_directories(testsupport::OutputDir() + "/dimensions");
    wide.SavePng(testsupport::OutputDir() + "/dimensions/edge-stretched.png");
    EXPECT_TRUE(testsupport::NearColor(wide.Pixel(150, 35), kEdgeFill, 8)) << "the frame reaches 4200";
    EXPECT_TRUE(testsupport::NearColor(wide.Pixel(200, 35), kEdgeFill, 8));
    EXPECT_EQ(wide.Pixel(220, 35), 0xFFFFFFFFu);
    EXPECT_EQ(row.nRight, 4000) << "the frame's stretched right";
}

// The edge finds its style again by index: after the sheet's edge list is replaced it lays out
// with the new style (the old one is gone, and reading it would be a use after free), and an
// index the list no longer holds drops the decoration.
TEST(Edge, AReplacedEdgeListIsFoundAgainByIndex)
{
    EdgeSheet es;
    esEdgeStyle* first = es.Add(Frame(0x200 | 0x20 | 0x40));
    esEdge edge;
    edge.Rebuild(first, 500, 1000);
    EXPECT_EQ(edge.GetBodyEnd(), 1500);
    es.ts.sheet.m_edgeSheet.Clear();
    esEdgeStyle* wider = Frame(0x200 | 0x20 | 0x40);
    wider->m_nX2 = 1800;
    wider = es.Add(wider);
    ES_EDGE_PARAM row;
    row.nTagWidth = 1000;
    row.nRight = 1500;
    EXPECT_EQ(edge.CalcRelayout(&es.ts.sheet, 0, 3000, &row), 1);
    EXPECT_EQ(edge.GetStyle(), wider);
    EXPECT_EQ(edge.GetBodyEnd(), 1800);
    EXPECT_EQ(edge.GetBulletWidth(), 1000);

    es.ts.sheet.m_edgeSheet.Clear();
    ES_EDGE_PARAM none;
    EXPECT_EQ(edge.CalcRelayout(&es.ts.sheet, 0, 3000, &none), 0);
    EXPECT_EQ(edge.GetStyle(), nullptr);
    testsupport::DibSurface surface{10, 10};
    eg_gui::GDC dc{surface.dc()};
    esRender render(&dc, &es.ts.sheet);
    int calls = 0;
    edge.OnDraw(&render, 0, 0, [&](int, int, int) { calls++; });
    EXPECT_EQ(calls, 0);
}

// Recolouring: the dialog lists the outline (-1) and the fill's colours that are not 0, writes
// one back by its index, and scheme references become the scheme's colours.
TEST(EdgeGraph, ColoursAreListedWrittenBackAndFixedByTheScheme)
{
    esColorScheme scheme;
    const DWORD accent = 0x000003;
    ASSERT_TRUE(esBrush::IsAutoColor(accent));
    etGroup group;
    etShape* outlined = Path({{0, 0}, {100, 0}}, {0, 1});
    outlined->SetAttribut(accent, 0, 20, new esSolidBrush(kEdgeFill, 255));
    auto* inner = new etGroup;
    etShape* bare = Path({{0, 0}, {0, 100}}, {0, 1});
    inner->Append(bare);
    group.Append(outlined);
    group.Append(inner);
    std::vector<ESCOLORITEM> items;
    group.LoadColorTo(items);
    ASSERT_EQ(items.size(), 2u) << "a shape without colours adds nothing";
    EXPECT_EQ(items[0].pShape, outlined);
    EXPECT_EQ(items[0].nIndex, -1);
    EXPECT_EQ(items[0].crColor, accent);
    EXPECT_EQ(items[1].nIndex, 0);
    EXPECT_EQ(items[1].crColor, kEdgeFill);
    EXPECT_EQ(group.IsHasAutoColor(), 1);
    outlined->UpdateColor(0, 0xFF102030);
    outlined->UpdateColor(-1, 0xFF000001);
    items.clear();
    group.LoadColorTo(items);
    EXPECT_EQ(items[1].crColor, 0xFF102030u);
    EXPECT_EQ(group.IsHasAutoColor(), 0);
    outlined->UpdateColor(-1, accent);
    group.ToFixedColor(&scheme);
    EXPECT_EQ(outlined->m_crLine, scheme.GetColor(accent));
    EXPECT_EQ(group.IsHasAutoColor(), 0);
}

// A picture a person may open: one badge over the numbers 1, 10 and 100 (digits drawn as bars),
// stretched at the numbering as the number widens; the rows' frames end further right in turn.
TEST(Edge, ABadgeStretchesOverWideningNumbers)
{
    EdgeSheet es;
    esEdgeStyle* style = es.Add(Frame(0x100 | 0x10 | 0x200 | 0x20 | 0x40));
    testsupport::DibSurface surface{300, 200};
    surface.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{surface.dc()};
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(6000, 4000);
    dc.SetViewportExt(300, 200);
    esRender render(&dc, &es.ts.sheet);
    eg_graphics::egSolidBrush ink(Gdiplus::Color(0xFF000000));
    int rights[3] = {};
    for (int i = 0; i < 3; i++)
    {
        const int digits = i + 1;
        esEdge edge;
        edge.Rebuild(style, 500 * digits, 1000);
        rights[i] = edge.GetOutsideRect(200, 0).right;
        edge.OnDraw(&render, 200, 1000 + 1300 * i, [&](int left, int baseline, int width) {
            eg_graphics::egGraphics* g = render.GetGraphics(3);
            const int step = width / digits;
            for (int d = 0; d < digits; d++) g->FillRectangle(&ink, left + d * step + step / 4, baseline - 600, step / 2, 600);
        });
    }
    render.ReleaseGraphics();
    std::filesystem::create_directories(testsupport::OutputDir() + "/edges");
    surface.SavePng(testsupport::OutputDir() + "/edges/numbered-rows.png");
    // "1" and "10" fit the number's room (999); "100" stretches the badge by the excess.
    EXPECT_EQ(rights[0], rights[1]);
    EXPECT_GT(rights[2], rights[1]);
    // Each badge's fill shows beside its number (rows at y 200, 1500 and 2800, 1000 high), and
    // only the widest reaches x 2400.
    for (int i = 0; i < 3; i++)
    {
        EXPECT_TRUE(testsupport::NearColor(surface.Pixel(90, 35 + 65 * i), kEdgeFill, 8)) << i;
        EXPECT_EQ(testsupport::NearColor(surface.Pixel(120, 35 + 65 * i), kEdgeFill, 8), i == 2) << i;
    }
}
