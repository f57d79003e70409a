// The linear dimension and its measuring items: identity, row heights on the baseline grid,
// extension lines, interactive creation, child probes and child creation with undo, the measured
// value, the stored form with its snapshots, full lists, damaged records, and drawing into the
// view and the play scene.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/testing/dimmanager_fixture.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapedime.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/eshdim.h"
#include "document/segments/eshl.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace dimtest;

namespace hdimtest
{
// The dimension with its style and sheet given directly.
class TestDim : public esHDim
{
public:
    TestDim() = default;
    TestDim(const zPoint& pt, int mode) : esHDim(pt, mode) {}
    void Attach(esStyleSheet* sheet, WORD index = 0)
    {
        m_pSheet = sheet;
        m_wDimStyle = index;
    }
    POINT V(int i) const { return m_pVertex[i]; }
    int Count() const { return m_nVertex; }
    const POINT* Built() const { return m_pPts; }
    int BuiltCount() const { return m_nPts; }
    void BuildNow() { Build(0); }
};

// The application's manager with its default family, installed for one test.
using Manager = dimtest::DefaultManager;

// The history of these tests keeps an undo set open.
struct History : segtest::History
{
    explicit History(esStyleSheet* sheet) : segtest::History(sheet, 1) {}
};

int Step(esHDim& dim, esSnapManager& snap, POINT p, int step, UINT flags = 0, Gdiplus::Matrix* m = nullptr)
{
    snap.ResetSnapPointPos(p);
    return dim.SetPointPos(&snap, step, flags, m);
}

// A horizontal dimension from (0, 0) to (x1, 0) with its line at y, made by the creation steps.
void Create(TestDim& dim, esSnapManager& snap, int x1, int y)
{
    ASSERT_EQ(Step(dim, snap, {x1, 0}, 1), ES_CREATE_TAKEN_ADVANCE);
    ASSERT_EQ(Step(dim, snap, {x1 / 2, y}, 3), ES_CREATE_TAKEN);
    ASSERT_EQ(Step(dim, snap, {x1 / 2, y}, 4), ES_CREATE_DONE);
}

struct Fixture
{
    Fixture()
    {
        style()->m_wLineWidth = 20;
        style()->m_wExtLineWidth = 20;
        snap.SetStyleSheet(&ds.sheet());
    }
    esDS_HV* style() { return ds.style(); }
    DimSheet ds;
    esSnapManager snap;
};

POINT Map(const Gdiplus::Matrix& m, POINT p)
{
    Gdiplus::PointF q((float)p.x, (float)p.y);
    m.TransformPoints(&q, 1);
    return POINT{(int)std::lround(q.X), (int)std::lround(q.Y)};
}
} // namespace hdimtest

using namespace hdimtest;

TEST(LinearDimension, IdentityOfTheDimensionAndItsItems)
{
    esHL item;
    esMainHL row;
    esHDim dim;
    EXPECT_EQ(std::u16string(item.className()), u"esSegBase");
    EXPECT_EQ(std::u16string(row.className()), u"esHL");
    EXPECT_EQ(std::u16string(dim.className()), u"esDimBase");
    EXPECT_TRUE(item.isOf(u"esHL"));
    EXPECT_FALSE(row.isOf(u"esHL"));
    EXPECT_TRUE(row.isKindOf(u"esHL"));
    EXPECT_TRUE(row.isKindOf(u"esSegBase"));
    EXPECT_TRUE(dim.isKindOf(u"esDimBase"));
    EXPECT_TRUE(dim.isOf(u"esHDim"));
    EXPECT_EQ(item.type(), 0x1000);
    EXPECT_EQ(row.type(), 0x1002);
    EXPECT_EQ(dim.type(), 0x8001);
    std::unique_ptr<esSeg> made(esSeg::Create(0x8001));
    EXPECT_TRUE(made->isOf(u"esHDim"));
    // The label finds its dimension through the items.
    row.SetParent(&dim);
    EXPECT_EQ(row.m_box.GetDimension(), &dim);
    EXPECT_EQ(row.GetDim(), &dim);
    row.SetParent(nullptr);
}

// With spacing 1600 a row's offset from the base snaps to the nearest multiple, half way up.
TEST(LinearDimension, RowHeightsSnapToTheBaselineSpacing)
{
    esDS_HV style;
    ASSERT_EQ(style.m_wBaseSpacing, 1600);
    const int base = 5000;
    const struct
    {
        int offset;
        int height;
    } cases[] = {{799, base},  {-799, base},        {800, base + 1600},  {900, base + 1600},
                 {-900, base - 1600}, {2399, base + 1600}, {2400, base + 3200}, {0, base}};
    for (const auto& c : cases)
    {
        esMainHL row(c.offset, zPoint(3000, 0));
        EXPECT_EQ(row.Build(base, 0, nullptr, &style, 0), c.height) << c.offset;
        EXPECT_EQ(row.m_nRowY, c.height) << c.offset;
    }
    // Spacing 0 or 1 does not snap.
    for (WORD s : {0, 1})
    {
        style.m_wBaseSpacing = s;
        esMainHL row(900, zPoint(3000, 0));
        EXPECT_EQ(row.Build(base, 0, nullptr, &style, 0), base + 900);
    }
}

TEST(LinearDimension, GetBaseYSnapsToTheFirstRowsGrid)
{
    Fixture f;
    TestDim dim(zPoint(0, 0), ES_HDIM_HORIZONTAL);
    dim.Attach(&f.ds.sheet());
    Create(dim, f.snap, 4000, -2000);
    ASSERT_NE(dim.m_pFirstRow, nullptr);
    EXPECT_EQ(dim.m_pFirstRow->m_nOffset, -2000);
    EXPECT_EQ(dim.GetBaseY(-2000 - 1000), -2000 - 1600);
    EXPECT_EQ(dim.GetBaseY(-2000 + 1000), -2000 + 1600);
    EXPECT_EQ(dim.GetBaseY(-2000 + 700), -2000);
    EXPECT_EQ(dim.GetBaseY(-2000 - 700), -2000);
    f.style()->m_wBaseSpacing = 1;
    EXPECT_EQ(dim.GetBaseY(-2000 + 700), -1300);
    f.style()->m_wBaseSpacing = 0;
    EXPECT_EQ(dim.GetBaseY(123), 123);
}

// The extension line reaches from the lowest dimension line less the overshoot to the highest
// plus it; a measured point beyond them sets the end, less the origin gap.
TEST(LinearDimension, ExtensionLinesSpanTheRowsOrStopShortOfTheMeasuredPoint)
{
    esDS_HV style;
    const struct
    {
        int y;
        int lo;
        int hi;
    } cases[] = {{0, -1600 - 500, 1600 + 500}, {1000, -2100, 2100}, {5000, -2100, 5000 - 252}, {-5000, -5000 + 252, 2100}};
    for (const auto& c : cases)
    {
        esHL item(zPoint(1000, c.y));
        item.AddNewML(new esMainHL(-1600, zPoint(2000, 0)));
        item.AddNewML(new esMainHL(1600, zPoint(2500, 0)));
        item.Build(0, 0, 0, nullptr, &style, 0);
        ASSERT_GE(item.GetPtsCount(), 8);
        POINT* p = item.get_safe_points(nullptr);
        EXPECT_EQ(p[0].x, 1000);
        EXPECT_EQ(p[0].y, c.lo) << c.y;
        EXPECT_EQ(p[1].y, c.hi) << c.y;
        // The dimension line runs from the previous line to this one, halves meeting at the middle.
        EXPECT_EQ(p[6].x, 0);
        EXPECT_EQ(p[7].x, 1000);
        EXPECT_EQ(p[3].x, 500);
        EXPECT_EQ(item.m_wFlags & (ES_ROW_HEAD | ES_ROW_LAST), ES_ROW_LAST);
        EXPECT_EQ((item.m_wFlags & ES_ROW_FAR_SIDE) != 0, c.y > 0);
    }
}

TEST(LinearDimension, CreationStepsPlaceThePointsAndChooseTheMode)
{
    Manager m;
    Fixture f;
    {
        // Step 0 (the right button) ends with nothing to do; the points stay.
        TestDim dim(zPoint(100, 200), ES_HDIM_HORIZONTAL);
        EXPECT_EQ(Step(dim, f.snap, {900, 900}, 0), ES_CREATE_DONE);
        EXPECT_EQ(dim.Count(), 1);
        EXPECT_EQ(dim.V(1).x, 100);
        EXPECT_EQ(dim.V(2).y, 200);
    }
    {
        // Horizontal with Ctrl: the second point keeps the first y.
        TestDim dim(zPoint(100, 200), ES_HDIM_HORIZONTAL);
        EXPECT_EQ(Step(dim, f.snap, {900, 700}, 1, 0x8), ES_CREATE_TAKEN_ADVANCE);
        EXPECT_EQ(dim.V(1).x, 900);
        EXPECT_EQ(dim.V(1).y, 200);
        EXPECT_EQ(dim.V(2).x, 500);
        EXPECT_NE(dim.GetDimStyle(), 0xFFFF) << "the style comes from the manager";
        EXPECT_EQ(Step(dim, f.snap, {900, 700}, 2), ES_CREATE_TAKEN_ADVANCE);
        EXPECT_EQ(dim.V(1).y, 700);
    }
    // The third point around the box (0,0)-(1000,500): left/right between top and bottom turns
    // vertical, above/below strictly between left and right horizontal, corners keep the mode.
    const struct
    {
        int start;
        POINT p;
        int mode;
    } cases[] = {
        {ES_HDIM_HORIZONTAL, {-300, 250}, ES_HDIM_VERTICAL}, {ES_HDIM_HORIZONTAL, {1300, 250}, ES_HDIM_VERTICAL},
        {ES_HDIM_VERTICAL, {500, -300}, ES_HDIM_HORIZONTAL}, {ES_HDIM_VERTICAL, {500, 800}, ES_HDIM_HORIZONTAL},
        {ES_HDIM_VERTICAL, {-300, -300}, ES_HDIM_VERTICAL},  {ES_HDIM_HORIZONTAL, {1300, 800}, ES_HDIM_HORIZONTAL},
        {ES_HDIM_VERTICAL, {0, -300}, ES_HDIM_VERTICAL},     {ES_HDIM_HORIZONTAL, {-300, 0}, ES_HDIM_HORIZONTAL},
    };
    for (const auto& c : cases)
    {
        TestDim dim(zPoint(0, 0), ES_HDIM_HORIZONTAL);
        ASSERT_EQ(Step(dim, f.snap, {1000, 500}, 1), ES_CREATE_TAKEN_ADVANCE);
        if (c.start == ES_HDIM_VERTICAL)
        {
            ASSERT_EQ(Step(dim, f.snap, {-300, 250}, 3), ES_CREATE_TAKEN);
        }
        EXPECT_EQ(Step(dim, f.snap, c.p, 3), ES_CREATE_TAKEN);
        EXPECT_EQ(dim.type(), c.mode) << c.p.x << "," << c.p.y;
        EXPECT_EQ(dim.V(2).x, c.p.x);
    }
}

TEST(LinearDimension, ACompletedVerticalDimensionIsTurnedAboutItsSecondPoint)
{
    Fixture f;
    TestDim dim(zPoint(0, 0), ES_HDIM_HORIZONTAL);
    dim.Attach(&f.ds.sheet());
    ASSERT_EQ(Step(dim, f.snap, {0, 3000}, 1), ES_CREATE_TAKEN_ADVANCE);
    ASSERT_EQ(Step(dim, f.snap, {-1500, 1500}, 3), ES_CREATE_TAKEN);
    ASSERT_EQ(dim.type(), ES_HDIM_VERTICAL);
    ASSERT_EQ(Step(dim, f.snap, {-1500, 1500}, 4), ES_CREATE_DONE);
    EXPECT_EQ(dim.type(), 0x8001);
    EXPECT_EQ(dim.m_fAngle, 90.0f);
    EXPECT_EQ(dim.Count(), 1);
    // Turned 270 degrees about point 1 (0, 3000): +x points up on the page.
    const POINT pivot = Map(*dim.GetMatrix(), {0, 3000});
    EXPECT_EQ(pivot.x, 0);
    EXPECT_EQ(pivot.y, 3000);
    const POINT right = Map(*dim.GetMatrix(), {100, 3000});
    EXPECT_EQ(right.x, 0);
    EXPECT_EQ(right.y, 2900);
    // The base point is the first measured point seen in the dimension's own coordinates.
    const POINT base = Map(*dim.GetMatrix(), dim.V(0));
    EXPECT_EQ(base.x, 0);
    EXPECT_EQ(base.y, 0);
    ASSERT_NE(dim.m_pActive, nullptr);
    EXPECT_EQ(dim.m_pActive, dim.m_pFirstRow);
    zwstr value;
    ASSERT_EQ(dim.GetValueInfo(&f.ds.sheet(), value), 1);
    EXPECT_EQ(std::u16string(value.GetString()), u"7.5");
}

TEST(LinearDimension, AnAlignedDimensionStraightUpGetsTheAngleNinety)
{
    Fixture f;
    TestDim dim(zPoint(1000, 1000), ES_HDIM_ALIGNED);
    dim.Attach(&f.ds.sheet());
    ASSERT_EQ(Step(dim, f.snap, {1000, -1000}, 1), ES_CREATE_TAKEN_ADVANCE);
    EXPECT_FLOAT_EQ(dim.m_fAngle, 90.0f);
    // In its own coordinates the second point lies along +x from the first.
    EXPECT_EQ(dim.V(1).y, 1000);
    EXPECT_EQ(dim.V(1).x, 3000);
}

// The value of the active item is its distance from the line before it; without one there is
// no value.
TEST(LinearDimension, GetValueInfoFormatsTheActiveItemsDistance)
{
    Fixture f;
    TestDim dim(zPoint(0, 0), ES_HDIM_HORIZONTAL);
    dim.Attach(&f.ds.sheet());
    zwstr value(u"untouched");
    EXPECT_EQ(dim.GetValueInfo(&f.ds.sheet(), value), 0);
    EXPECT_EQ(std::u16string(value.GetString()), u"untouched");
    Create(dim, f.snap, 1000, -2000);
    ASSERT_EQ(dim.GetValueInfo(&f.ds.sheet(), value), 1);
    EXPECT_EQ(std::u16string(value.GetString()), u"2.5");
    dim.InitTextObj(&f.ds.sheet(), zwstr(u"2.5"), zwstr(), zwstr(), 0);
    EXPECT_EQ(dim.GetActiveTextObj(), &dim.m_pActive->m_box);
    EXPECT_NE(dim.GetActiveTextObj()->GetFirst(), nullptr);
}

// A dimension of two root rows; the first row continued by two more items.
struct Tree
{
    explicit Tree(Fixture& f) : dim(zPoint(0, 0), ES_HDIM_HORIZONTAL)
    {
        dim.Attach(&f.ds.sheet());
        Create(dim, f.snap, 1000, -2000);
        row = dim.m_pFirstRow;
        a = new esHL(zPoint(2000, 0));
        b = new esHL(zPoint(3500, 0));
        row->AddNewHL(a);
        row->AddNewHL(b);
        second = new esMainHL(-1600, zPoint(2500, 0));
        dim.AddNew(second);
        // The host sets every new item's text up.
        for (esHL* item : {(esHL*)row, a, b, (esHL*)second}) item->m_box.Initialize(&f.ds.sheet());
        dim.SetModifiedFlags(0);
        dim.RecalcLayout();
    }
    TestDim dim;
    esMainHL* row;
    esHL* a;
    esHL* b;
    esMainHL* second;
};

// A click on an item makes it active, and its value is its distance from the line before it; a
// click on the base extension line selects the dimension and leaves the active item.
TEST(LinearDimension, AClickedItemBecomesActiveAndMeasuresFromTheLineBeforeIt)
{
    Fixture f;
    Tree t(f);
    const struct
    {
        POINT at;
        esHL* active;
        const char16_t* value;
    } cases[] = {
        {{3000, -2000}, t.b, u"3.7"},
        {{2000, -1000}, t.a, u"2.5"},
        {{1500, -3600}, t.second, u"6.2"},
        {{0, -1000}, t.second, u"6.2"},
    };
    for (const auto& c : cases)
    {
        esHitTest test;
        test.Initialize(c.at, 0, 100, 0);
        test.m_dwFlags = 1;
        ASSERT_EQ(t.dim.HitTest(&test, 0), 1) << c.at.x << "," << c.at.y;
        EXPECT_EQ(test.GetSelObj(), &t.dim);
        EXPECT_EQ(t.dim.m_pActive, c.active);
        zwstr value;
        ASSERT_EQ(t.dim.GetValueInfo(&f.ds.sheet(), value), 1);
        EXPECT_EQ(std::u16string(value.GetString()), c.value);
        t.dim.RecalcLayout();
    }
    esHitTest miss;
    miss.Initialize(POINT{90000, 90000}, 0, 100, 0);
    EXPECT_EQ(t.dim.HitTest(&miss, 0), 0);
}

// Handles: the base point, each row's measured point and height, moved through the dimension's
// matrix; rows other than the first keep their height relative to it.
TEST(LinearDimension, HandlesMoveTheMeasuredPointsRowHeightsAndLabels)
{
    Fixture f;
    Tree t(f);
    t.dim.GetMatrix()->Translate(100, 50);
    t.dim.SetModifiedFlags(0);
    t.dim.RecalcLayout();
    EXPECT_EQ(t.dim.GetAcmePoint(0).x, 100);
    EXPECT_EQ(t.dim.GetAcmePoint(0).y, 50);
    EXPECT_EQ(t.second->GetAcmePoint(ES_HL_HANDLE_ROW).x, 100);
    EXPECT_EQ(t.second->GetAcmePoint(ES_HL_HANDLE_ROW).y, -3600 + 50);
    EXPECT_EQ(t.a->GetAcmePoint(ES_HL_HANDLE_FEATURE).x, 2100);
    t.a->MovePoint(zPoint(2400, 150), ES_HL_HANDLE_FEATURE, 0, nullptr);
    EXPECT_EQ(t.a->m_ptFeature.x, 2300);
    EXPECT_EQ(t.a->m_ptFeature.y, 100);
    t.second->MovePoint(zPoint(0, -4950), ES_HL_HANDLE_ROW, 0, nullptr);
    EXPECT_EQ(t.second->m_nOffset, -5000 - (-2000));
    t.row->MovePoint(zPoint(0, -2950), ES_HL_HANDLE_ROW, 0, nullptr);
    EXPECT_EQ(t.row->m_nOffset, -3000) << "the first root row's height is absolute";
    t.b->MovePoint(zPoint(600, 450), ES_HL_HANDLE_LABEL, 0, nullptr);
    EXPECT_EQ(t.b->m_box.m_ptManual.x, 500);
    EXPECT_EQ(t.b->m_box.m_ptManual.y, 400);
    t.dim.MovePoint(zPoint(-400, 50), 0, 0, nullptr);
    EXPECT_EQ(t.dim.V(0).x, -500);
    t.dim.RecalcLayout();
    EXPECT_EQ(t.second->m_nRowY, -3000 - 3200) << "3000 below the first row snaps to two spacings";
    // One handle for the base point, two for the first root row, two for the other.
    esVertexList list(0);
    t.dim.GetCtlPts(&list, 0);
    int handles = 0;
    for (esVertexInfo* run = list.GetHead(); run; run = run->GetNext()) handles += run->GetCount();
    EXPECT_EQ(handles, 1 + 2 + 1 + 1 + 2);
}

TEST(LinearDimension, InsertPutsRowsBeforeOrAfterAReference)
{
    esHDim dim;
    auto* a = new esMainHL(0, zPoint(1, 0));
    auto* b = new esMainHL(0, zPoint(2, 0));
    auto* c = new esMainHL(0, zPoint(3, 0));
    auto* d = new esMainHL(0, zPoint(4, 0));
    dim.Insert(a, nullptr, 0);  // last
    dim.Insert(b, nullptr, 1);  // first
    dim.Insert(c, a, 0);        // before a
    dim.Insert(d, b, 1);        // after b
    std::vector<int> order;
    for (esMainHL* r = dim.m_pFirstRow; r; r = r->m_pNextRow)
    {
        order.push_back(r->m_ptFeature.x);
        EXPECT_EQ(r->GetParent(), &dim);
        if (r->m_pNextRow)
        {
            EXPECT_EQ(r->m_pNextRow->m_pPrevRow, r);
        }
    }
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(dim.m_pLastRow, a);
    c->Detach();
    delete c;
    d->Detach();
    delete d;
    EXPECT_EQ(dim.m_pFirstRow->m_pNextRow, a);
    EXPECT_EQ(a->m_pPrevRow, b);
}

TEST(LinearDimension, ProbesFindChainEndsAndExtensionLinesWithoutChangingAnything)
{
    Fixture f;
    Tree t(f);
    ASSERT_EQ(t.row->m_nRowY, -2000);
    ASSERT_EQ(t.second->m_nRowY, -3600);
    const POINT before[1] = {t.dim.V(0)};
    esHL* active = t.dim.m_pActive;
    // On the last item's dimension line (between 2000 and 3500 at -2000): a chain continuation.
    EXPECT_EQ(t.dim.CreateChildLabel(zPoint(3000, -2000), 50, 1), ES_HDIM_CHILD_CHAIN);
    EXPECT_EQ(t.dim.m_pActive, active);
    EXPECT_EQ(t.dim.Count(), 1);
    EXPECT_EQ(t.dim.V(0).x, before[0].x);
    // On the dimension line of an item that has a successor: not a continuation.
    EXPECT_EQ(t.dim.CreateChildLabel(zPoint(1500, -2000), 50, 1), ES_HDIM_CHILD_NONE);
    // On the extension line of an item with a chain successor: a new row.
    EXPECT_EQ(t.dim.CreateChildLabel(zPoint(2000, -1000), 50, 1), ES_HDIM_CHILD_ROW);
    // On the base extension line: a new row; far away: nothing.
    EXPECT_EQ(t.dim.CreateChildLabel(zPoint(0, -1000), 50, 1), ES_HDIM_CHILD_ROW);
    EXPECT_EQ(t.dim.CreateChildLabel(zPoint(90000, 90000), 50, 1), ES_HDIM_CHILD_NONE);
    EXPECT_EQ(t.dim.m_pActive, active);
    EXPECT_EQ(t.dim.Count(), 1);
}

// The canvas hands a test-mode probe on to its dimension shapes: the answer is the dimension's,
// and neither the dimension nor the selection changes; asked for real, the dimension prepares
// the new row and is selected.
TEST(LinearDimension, TheCanvasProbesItsDimensionsInTestModeWithoutChangingThem)
{
    Fixture f;
    esCanvas canvas(20000, 20000);
    auto* shape = new esShapeDime();
    auto* dim = new TestDim(zPoint(0, 0), ES_HDIM_HORIZONTAL);
    dim->Attach(&f.ds.sheet());
    Create(*dim, f.snap, 1000, -2000);
    dim->m_pFirstRow->m_box.Initialize(&f.ds.sheet());
    dim->SetModifiedFlags(0);
    dim->RecalcLayout();
    shape->Insert(dim, nullptr, 0);
    canvas.AddItem(shape, 1);
    const int count = dim->Count();
    const POINT first = dim->V(0);
    esHL* active = dim->m_pActive;
    // On the base extension line: a new row; far away: nothing.
    EXPECT_EQ(canvas.CreateChildLable(zPoint(0, -1000), 50, 1), ES_HDIM_CHILD_ROW);
    EXPECT_EQ(canvas.CreateChildLable(zPoint(90000, 90000), 50, 1), ES_HDIM_CHILD_NONE);
    EXPECT_EQ(dim->Count(), count) << "a probe changes nothing";
    EXPECT_EQ(dim->V(0).x, first.x);
    EXPECT_EQ(dim->V(0).y, first.y);
    EXPECT_EQ(dim->m_pActive, active);
    EXPECT_FALSE(canvas.IsSelected(shape));

    EXPECT_EQ(canvas.CreateChildLable(zPoint(0, -1000), 50, 0), ES_HDIM_CHILD_ROW);
    EXPECT_EQ(dim->Count(), 4) << "the row's points are prepared";
    EXPECT_EQ(dim->m_pActive, nullptr);
    EXPECT_TRUE(canvas.IsSelected(shape));
}

TEST(LinearDimension, AChainContinuationIsAddedUndoneAndRedone)
{
    Fixture f;
    Tree t(f);
    History h(&f.ds.sheet());
    const std::string before = dimtest::StoredText(t.dim, &f.ds.sheet());
    ASSERT_EQ(t.dim.CreateChildLabel(zPoint(3000, -2000), 50, 0), ES_HDIM_CHILD_CHAIN);
    EXPECT_EQ(t.dim.m_pActive, t.b);
    EXPECT_EQ(t.dim.Count(), 3);
    // The preview: the new dimension line and extension line.
    POINT* pts = nullptr;
    BYTE* types = nullptr;
    EXPECT_EQ(t.dim.GetPts(pts, types), 4);
    delete[] pts;
    delete[] types;
    EXPECT_EQ(Step(t.dim, f.snap, {5000, 0}, 1), ES_CREATE_TAKEN);
    EXPECT_EQ(Step(t.dim, f.snap, {5000, 0}, 2), ES_CREATE_DONE);
    ASSERT_NE(t.b->m_pChainNext, nullptr);
    esHL* added = t.b->m_pChainNext;
    EXPECT_EQ(added->m_ptFeature.x, 5000);
    EXPECT_EQ(added->m_pChainPrev, t.b);
    EXPECT_EQ(added->GetParent(), &t.dim);
    EXPECT_EQ(t.dim.m_pActive, added);
    added->m_box.Initialize(&f.ds.sheet());
    EXPECT_EQ(t.dim.Count(), 1);
    zwstr value;
    ASSERT_EQ(t.dim.GetValueInfo(&f.ds.sheet(), value), 1);
    EXPECT_EQ(std::u16string(value.GetString()), u"3.7") << "1500 units from the line before";
    added->SetAddUndo();
    ASSERT_EQ(h.Records(), 1);
    const std::string after = dimtest::StoredText(t.dim, &f.ds.sheet());

    std::unique_ptr<esUnBase> redo(h.Newest()->Undo(&h.undo));
    EXPECT_EQ(t.b->m_pChainNext, nullptr);
    EXPECT_EQ(t.dim.m_pActive, nullptr) << "the removed item was active";
    EXPECT_EQ(dimtest::StoredText(t.dim, &f.ds.sheet()), before);
    ASSERT_TRUE(redo);
    std::unique_ptr<esUnBase> again(redo->Undo(&h.undo));
    ASSERT_NE(t.b->m_pChainNext, nullptr);
    EXPECT_EQ(t.b->m_pChainNext->m_pChainPrev, t.b);
    EXPECT_EQ(t.b->m_pChainNext->GetParent(), &t.dim);
    EXPECT_EQ(t.b->m_pChainNext->m_ptFeature.x, 5000);
    EXPECT_EQ(dimtest::StoredText(t.dim, &f.ds.sheet()), after);
    std::unique_ptr<esUnBase> undoAgain(again->Undo(&h.undo));
    EXPECT_EQ(dimtest::StoredText(t.dim, &f.ds.sheet()), before);
}

TEST(LinearDimension, BaselineRowsAreAddedAtTheSnappedHeightUndoneAndRedone)
{
    Fixture f;
    Tree t(f);
    History h(&f.ds.sheet());
    const std::string before = dimtest::StoredText(t.dim, &f.ds.sheet());
    // A row at the extension line of the item at 2000, started 1000 above the first row.
    ASSERT_EQ(t.dim.CreateChildLabel(zPoint(2000, -1000), 50, 0), ES_HDIM_CHILD_ROW);
    EXPECT_EQ(t.dim.m_pActive, t.a);
    EXPECT_EQ(t.dim.Count(), 4);
    EXPECT_EQ(t.dim.V(2).y, -2000 + 1600);
    EXPECT_EQ(Step(t.dim, f.snap, {2800, 500}, 1), ES_CREATE_TAKEN);
    EXPECT_EQ(Step(t.dim, f.snap, {2800, 500}, 2), ES_CREATE_DONE);
    ASSERT_NE(t.a->m_pFirstRow, nullptr);
    esMainHL* row = t.a->m_pFirstRow;
    EXPECT_EQ(row->m_nOffset, 1600);
    EXPECT_EQ(row->m_ptFeature.x, 2800);
    EXPECT_EQ(row->GetParent(), t.a);
    EXPECT_EQ(t.dim.m_pActive, row);
    row->m_box.Initialize(&f.ds.sheet());
    t.dim.RecalcLayout();
    EXPECT_EQ(row->m_nRowY, -400);
    row->SetAddUndo();
    ASSERT_EQ(h.Records(), 1);
    const std::string oneRow = dimtest::StoredText(t.dim, &f.ds.sheet());

    // A second row at the same item goes after the first: its record removes the next row.
    ASSERT_EQ(t.dim.CreateChildLabel(zPoint(2000, -2450), 50, 0), ES_HDIM_CHILD_ROW);
    EXPECT_EQ(Step(t.dim, f.snap, {3100, 0}, 2), ES_CREATE_DONE);
    ASSERT_EQ(t.a->GetRowCount(), 2);
    EXPECT_EQ(t.a->m_pLastRow->m_nOffset, 0) << "450 from the first row snaps onto it";
    t.a->m_pLastRow->m_box.Initialize(&f.ds.sheet());
    t.a->m_pLastRow->SetAddUndo();
    ASSERT_EQ(h.Records(), 2);
    const std::string twoRows = dimtest::StoredText(t.dim, &f.ds.sheet());

    std::unique_ptr<esUnBase> redo2(h.Newest()->Undo(&h.undo));
    EXPECT_EQ(t.a->GetRowCount(), 1);
    EXPECT_EQ(t.a->m_pLastRow, row);
    EXPECT_EQ(t.dim.m_pActive, nullptr);
    EXPECT_EQ(dimtest::StoredText(t.dim, &f.ds.sheet()), oneRow);
    std::unique_ptr<esUnBase> redo1(h.Newest()->m_pNext->Undo(&h.undo));
    EXPECT_EQ(t.a->GetRowCount(), 0);
    EXPECT_EQ(dimtest::StoredText(t.dim, &f.ds.sheet()), before);
    std::unique_ptr<esUnBase> again1(redo1->Undo(&h.undo));
    std::unique_ptr<esUnBase> again2(redo2->Undo(&h.undo));
    EXPECT_EQ(t.a->GetRowCount(), 2);
    EXPECT_EQ(t.a->m_pFirstRow->m_pNextRow, t.a->m_pLastRow);
    EXPECT_EQ(t.a->m_pLastRow->m_pPrevRow, t.a->m_pFirstRow);
    EXPECT_EQ(dimtest::StoredText(t.dim, &f.ds.sheet()), twoRows);

    // A row at the base extension line joins the root rows; its record is held by the dimension
    // when it is the first, by the row before it otherwise.
    ASSERT_EQ(t.dim.CreateChildLabel(zPoint(0, -1000), 50, 0), ES_HDIM_CHILD_ROW);
    EXPECT_EQ(t.dim.m_pActive, nullptr);
    EXPECT_EQ(Step(t.dim, f.snap, {4200, 0}, 2), ES_CREATE_DONE);
    ASSERT_EQ(t.dim.GetRowCount(), 3);
    t.dim.m_pLastRow->m_box.Initialize(&f.ds.sheet());
    t.dim.m_pLastRow->SetAddUndo();
    std::unique_ptr<esUnBase> redo3(h.Newest()->Undo(&h.undo));
    EXPECT_EQ(t.dim.GetRowCount(), 2);
    EXPECT_EQ(dimtest::StoredText(t.dim, &f.ds.sheet()), twoRows);
}

// Records with nothing to remove, or of another size than their code's, change nothing.
TEST(LinearDimension, UndoRecordsWithNothingToDoOrAWrongSizeAreIgnored)
{
    Fixture f;
    Tree t(f);
    History h(&f.ds.sheet());
    const std::string before = dimtest::StoredText(t.dim, &f.ds.sheet());
    for (WORD code : {ES_UNDO_HL_CHAIN_REMOVE, ES_UNDO_HL_FIRST_ROW_REMOVE, ES_UNDO_HL_NEXT_ROW_REMOVE})
    {
        WORD c = code;
        int size = 0;
        EXPECT_EQ(t.b->Undata(c, nullptr, size), nullptr);
        c = code;
        EXPECT_EQ(t.second->Undata(c, nullptr, size), nullptr);
    }
    WORD c = ES_UNDO_HL_FIRST_ROW_REMOVE;
    int size = 0;
    EXPECT_EQ(t.b->Undata(c, nullptr, size), nullptr);
    for (const auto& bad : std::vector<std::pair<WORD, int>>{{ES_UNDO_HL_FEATURE, 4},
                                                             {ES_UNDO_HL_FEATURE, 12},
                                                             {ES_UNDO_HL_LABEL_POS, 7},
                                                             {ES_UNDO_HL_ROW_OFFSET, 8},
                                                             {ES_UNDO_HL_ROW_OFFSET, 2}})
    {
        BYTE block[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        WORD code = bad.first;
        int n = bad.second;
        EXPECT_EQ(t.row->Undata(code, block, n), block);
        EXPECT_EQ(code, bad.first);
    }
    // A damaged snapshot inserts nothing.
    BYTE junk[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    c = ES_UNDO_HL_CHAIN_INSERT;
    size = 6;
    EXPECT_EQ(t.b->Undata(c, junk, size), junk);
    EXPECT_EQ(t.b->m_pChainNext, nullptr);
    EXPECT_EQ(dimtest::StoredText(t.dim, &f.ds.sheet()), before);
}

TEST(LinearDimension, TheStoredFormRoundTripsWithLinksAndParents)
{
    Fixture f;
    Tree t(f);
    // Stored with the sheet, as a document holds it, and as an undo snapshot.
    for (esStyleSheet* sheet : {&f.ds.sheet(), (esStyleSheet*)nullptr})
    {
        const std::string bytes = dimtest::StoredText(t.dim, sheet);
        TestDim back;
        dimtest::ReadStored(back, bytes, sheet);
        EXPECT_EQ(dimtest::StoredText(back, sheet), bytes);
        EXPECT_TRUE(back.IsEqual(&t.dim, sheet));
        EXPECT_EQ(back.m_pActive, nullptr);
        ASSERT_EQ(back.GetRowCount(), 2);
        esMainHL* row = back.m_pFirstRow;
        ASSERT_EQ(row->GetChainCount(), 2);
        esHL* a = row->m_pChainNext;
        esHL* b = a->m_pChainNext;
        EXPECT_EQ(a->m_pChainPrev, row);
        EXPECT_EQ(b->m_pChainPrev, a);
        EXPECT_EQ(a->GetParent(), &back);
        EXPECT_EQ(b->GetParent(), &back);
        EXPECT_EQ(b->GetMainHL(), row);
        EXPECT_EQ(row->m_pNextRow->m_pPrevRow, row);
        EXPECT_EQ(back.m_pLastRow, row->m_pNextRow);
        EXPECT_EQ(back.m_fAngle, t.dim.m_fAngle);
    }
    // The byte layout after the base part: angle, row count.
    esHDim bare;
    const std::string base = dimtest::StoredText(bare, nullptr);
    EXPECT_EQ(base.size(), dimtest::StoredText(static_cast<esDimBase&>(bare), nullptr).size());
    // A copy is equal and has no active item; a differing second row breaks equality.
    TestDim copy;
    copy.CopyFrom(&t.dim, nullptr);
    EXPECT_EQ(copy.m_pActive, nullptr);
    EXPECT_TRUE(copy.IsEqual(&t.dim, nullptr));
    copy.m_pLastRow->m_nOffset += 1;
    EXPECT_FALSE(copy.IsEqual(&t.dim, nullptr));
    copy.m_pLastRow->m_nOffset -= 1;
    copy.m_pLastRow->m_ptFeature.x += 1;
    EXPECT_FALSE(copy.IsEqual(&t.dim, nullptr));
    copy.m_pLastRow->m_ptFeature.x -= 1;
    EXPECT_TRUE(copy.IsEqual(&t.dim, nullptr));
    copy.m_pFirstRow->AddNewHL(new esHL(zPoint(9000, 0)));
    EXPECT_FALSE(copy.IsEqual(&t.dim, nullptr)) << "chains of other lengths";
}

// A row copied onto itself stays as it was: its chain is not appended to itself.
TEST(LinearDimension, ARowCopiedOntoItselfKeepsItsChain)
{
    Fixture f;
    Tree t(f);
    esMainHL* row = t.dim.m_pFirstRow;
    ASSERT_EQ(row->GetChainCount(), 2);
    const std::string before = dimtest::StoredText(t.dim, nullptr);
    row->CopyFrom(row, nullptr);
    row->m_pChainNext->CopyFrom(row->m_pChainNext, nullptr);
    EXPECT_EQ(row->GetChainCount(), 2);
    EXPECT_EQ(dimtest::StoredText(t.dim, nullptr), before);
}

// The whole dimension copied onto itself keeps its rows instead of freeing them before reading.
TEST(LinearDimension, ADimensionCopiedOntoItselfKeepsItsRows)
{
    Fixture f;
    Tree t(f);
    const int rows = t.dim.GetRowCount();
    ASSERT_GT(rows, 0);
    const std::string before = dimtest::StoredText(t.dim, nullptr);
    t.dim.CopyFrom(&t.dim, nullptr);
    EXPECT_EQ(t.dim.GetRowCount(), rows);
    EXPECT_EQ(dimtest::StoredText(t.dim, nullptr), before);
}

TEST(LinearDimension, ADragSnapshotRecordsOnlyWhatMoved)
{
    Fixture f;
    Tree t(f);
    zMemory block;
    {
        zArchive ar(&block, 0);
        t.dim.unMPSave(ar);
    }
    t.a->m_ptFeature.x += 300;
    t.b->m_box.m_ptManual = POINT{100, 200};
    t.second->m_nOffset = -3200;
    History h(&f.ds.sheet());
    {
        zArchive ar(&block, 1);
        t.dim.unMPSave(ar);
    }
    ASSERT_EQ(h.Records(), 3);
    std::vector<WORD> codes;
    for (esUnBase* r = h.Newest(); r; r = r->m_pNext)
        if (auto* data = dynamic_cast<esUnData*>(r)) codes.push_back(data->GetCode());
    EXPECT_EQ(codes, (std::vector<WORD>{ES_UNDO_HL_ROW_OFFSET, ES_UNDO_HL_LABEL_POS, ES_UNDO_HL_FEATURE}));
    // Undoing the offset record puts the old height back.
    std::unique_ptr<esUnBase> redo(h.Newest()->Undo(&h.undo));
    EXPECT_EQ(t.second->m_nOffset, -1600);
    std::unique_ptr<esUnBase> again(redo->Undo(&h.undo));
    EXPECT_EQ(t.second->m_nOffset, -3200);
    // Without a history the snapshot puts everything back.
    h.undo.Close();
    {
        zArchive ar(&block, 1);
        t.dim.unMPSave(ar);
    }
    h.undo.Open();
    EXPECT_EQ(t.a->m_ptFeature.x, 2000);
    EXPECT_EQ(t.second->m_nOffset, -1600);
}

// The stored counts are bytes: the 256th row or chain item is refused, the probe answers 0 there,
// and a copy stops at 255.
TEST(LinearDimension, FullListsRefuseMoreAndStayReadable)
{
    Fixture f;
    TestDim dim(zPoint(0, 0), ES_HDIM_HORIZONTAL);
    dim.Attach(&f.ds.sheet());
    Create(dim, f.snap, 1000, -2000);
    esMainHL* head = dim.m_pFirstRow;
    head->m_box.Initialize(&f.ds.sheet());
    auto setUp = [&](esHL* item) {
        item->m_box.Initialize(&f.ds.sheet());
        return item;
    };
    for (int i = 0; i < ES_HL_MAX_COUNT; i++)
        ASSERT_EQ(head->AddNewHL(setUp(new esHL(zPoint(2000 + 100 * i, 0)))), 1);
    auto* extra = new esHL(zPoint(90000, 0));
    EXPECT_EQ(head->AddNewHL(extra), 0);
    delete extra;
    for (int i = 1; i < ES_HL_MAX_COUNT; i++)
        ASSERT_EQ(dim.AddNew(static_cast<esMainHL*>(setUp(new esMainHL(-1600 * i, zPoint(500, 0))))), 1);
    auto* row = new esMainHL(0, zPoint(0, 0));
    EXPECT_EQ(dim.AddNew(row), 0);
    delete row;
    for (int i = 0; i < ES_HL_MAX_COUNT; i++)
        ASSERT_EQ(head->AddNewML(static_cast<esMainHL*>(setUp(new esMainHL(1600, zPoint(700, 0))))), 1);
    row = new esMainHL(0, zPoint(0, 0));
    EXPECT_EQ(head->AddNewML(row), 0);
    delete row;
    dim.SetModifiedFlags(0);
    dim.RecalcLayout();
    // Probes at the full places answer nothing.
    POINT* p = head->get_safe_points(nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(dim.CreateChildLabel(zPoint(p[0].x, (p[0].y + p[1].y) / 2), 30, 1), ES_HDIM_CHILD_NONE);
    esHL* last = head;
    while (last->m_pChainNext) last = last->m_pChainNext;
    POINT* q = last->get_safe_points(nullptr);
    EXPECT_EQ(dim.CreateChildLabel(zPoint((q[4].x + q[5].x) / 2, q[4].y), 30, 1), ES_HDIM_CHILD_NONE);
    const POINT* b = dim.Built();
    EXPECT_EQ(dim.CreateChildLabel(zPoint(b[0].x, (b[0].y + b[1].y) / 2), 30, 1), ES_HDIM_CHILD_NONE);
    // Everything stays readable.
    const std::string bytes = dimtest::StoredText(dim, nullptr);
    TestDim back;
    dimtest::ReadStored(back, bytes, nullptr);
    EXPECT_TRUE(back.IsEqual(&dim, nullptr));
    EXPECT_EQ(back.GetRowCount(), ES_HL_MAX_COUNT);
    EXPECT_EQ(back.m_pFirstRow->GetChainCount(), ES_HL_MAX_COUNT);
    EXPECT_EQ(back.m_pFirstRow->GetRowCount(), ES_HL_MAX_COUNT);
}

// Rows nested deeper than the reader allows are a damaged record, not a stack overflow; short
// and damaged records raise the memory exception.
TEST(LinearDimension, DeepOrDamagedRecordsRaiseTheMemoryException)
{
    auto nested = [](int depth) {
        auto* top = new esMainHL(100, zPoint(1000, 0));
        esHL* at = top;
        for (int i = 0; i < depth - 1; i++)
        {
            auto* row = new esMainHL(100, zPoint(1000, 0));
            at->AddNewML(row);
            at = row;
        }
        esHDim dim;
        const POINT base{0, 0};
        dim.AddLines(&base, 1);
        dim.AddNew(top);
        return dimtest::StoredText(dim, nullptr);
    };
    {
        esHDim back;
        EXPECT_NO_THROW(dimtest::ReadStored(back, nested(ES_HL_MAX_DEPTH), nullptr));
        EXPECT_EQ(back.GetRowCount(), 1);
    }
    {
        esHDim back;
        EXPECT_THROW(dimtest::ReadStored(back, nested(ES_HL_MAX_DEPTH + 1), nullptr), int);
    }
    Fixture f;
    Tree t(f);
    const std::string bytes = dimtest::StoredText(t.dim, &f.ds.sheet());
    for (size_t cut : {bytes.size() - 1, bytes.size() / 2, (size_t)40})
    {
        esHDim back;
        EXPECT_THROW(dimtest::ReadStored(back, bytes.substr(0, cut), nullptr), int) << cut;
    }
}

// A dimension's points and its rows' places beyond the stored range are a damaged record: its
// layout measures between them in ints. Points at the range's edge still read.
TEST(LinearDimension, PointsAndRowsBeyondTheStoredRangeAreADamagedRecord)
{
    auto stored = [](POINT vertex, int offset) {
        esHDim dim;
        dim.AddLines(&vertex, 1);
        dim.AddNew(new esMainHL(offset, zPoint(1000, 0)));
        return dimtest::StoredText(dim, nullptr);
    };
    const LONG edge = ES_MAX_STORED_COORD;
    {
        esHDim back;
        EXPECT_NO_THROW(dimtest::ReadStored(back, stored(POINT{edge, -edge}, edge), nullptr));
    }
    for (POINT far : {POINT{edge + 1, 0}, POINT{0, -edge - 1}, POINT{2147483647, 0}})
    {
        esHDim back;
        EXPECT_THROW(dimtest::ReadStored(back, stored(far, 100), nullptr), int) << far.x << " " << far.y;
    }
    esHDim back;
    EXPECT_THROW(dimtest::ReadStored(back, stored(POINT{0, 0}, edge + 1), nullptr), int) << "a row's offset";
}

namespace hdimtest
{
// Draws the dimension on white, 20 units to a pixel.
void DrawOn(testsupport::DibSurface& dib, esHDim& dim, esStyleSheet* sheet)
{
    dib.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{dib.dc()};
    esRender render(&dc, sheet);
    render.SetGraphicsMode(0.05f, 20, 200);
    dim.Draw(&render, nullptr, nullptr);
    render.ReleaseGraphics();
}

int DarkIn(const testsupport::DibSurface& dib, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++)
            if ((dib.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) n++;
    return n;
}

POINT Page(POINT p)
{
    return POINT{20 + p.x / 20, 200 + p.y / 20};
}
} // namespace hdimtest

TEST(LinearDimension, HiddenFirstLinesLeaveTheSecondHalfWithItsArrowheadInViewAndScene)
{
    Fixture f;
    f.style()->m_crLine = 0xFF000000;
    f.style()->m_crExtLine = 0xFF000000;
    TestDim dim(zPoint(0, 0), ES_HDIM_HORIZONTAL);
    dim.Attach(&f.ds.sheet());
    Create(dim, f.snap, 4000, -2000);
    dim.RecalcLayout();
    testsupport::DibSurface shown(300, 300);
    DrawOn(shown, dim, &f.ds.sheet());
    esHL* item = dim.m_pFirstRow;
    POINT* p = item->get_safe_points(nullptr);
    const POINT first = Page(p[6]), second = Page(p[7]);
    // Near each end of the dimension line, clear of the label in the middle.
    EXPECT_GT(DarkIn(shown, first.x + 5, first.y - 3, first.x + 30, first.y + 4), 0);
    EXPECT_GT(DarkIn(shown, second.x - 30, second.y - 3, second.x - 5, second.y + 4), 0);
    const POINT baseMid = Page(POINT{0, -1000});
    EXPECT_GT(DarkIn(shown, baseMid.x - 2, baseMid.y - 2, baseMid.x + 3, baseMid.y + 3), 0);

    f.style()->m_dwTextFlags |= 0x100 | 0x400;
    dim.SetModifiedFlags(0);
    dim.RecalcLayout();
    testsupport::DibSurface hidden(300, 300);
    DrawOn(hidden, dim, &f.ds.sheet());
    hidden.SavePng(testsupport::OutputDir() + "/linear-dims-hidden.png");
    EXPECT_EQ(DarkIn(hidden, first.x + 5, first.y - 3, first.x + 30, first.y + 4), 0) << "first half hidden";
    EXPECT_GT(DarkIn(hidden, second.x - 30, second.y - 3, second.x - 5, second.y + 4), 0) << "second half stays";
    EXPECT_EQ(DarkIn(hidden, baseMid.x - 2, baseMid.y - 2, baseMid.x + 3, baseMid.y + 3), 0) << "base line hidden";
    // The arrowhead at the second end widens the line there.
    EXPECT_GT(DarkIn(hidden, second.x - 8, second.y - 6, second.x, second.y - 2), 0);

    // The play scene: no figure reaches the first end, one reaches the second.
    elfPage page(nullptr);
    elfSubject subject;
    p = item->get_safe_points(nullptr);
    dim.Load(&page, &subject, nullptr);
    int atFirst = 0, atSecond = 0, geometries = 0;
    for (int i = 0; i < subject.GetCount(); i++)
    {
        auto* g = dynamic_cast<elfPathGeometry*>(subject.GetAt(i));
        if (!g) continue;
        geometries++;
        for (const auto& fig : g->GetFigures())
            for (const POINT& q : fig.points)
            {
                if (std::abs(q.y - p[6].y) < 400 && std::abs(q.x - p[6].x) < 200) atFirst++;
                if (std::abs(q.y - p[7].y) < 400 && std::abs(q.x - p[7].x) < 200) atSecond++;
            }
    }
    EXPECT_GT(geometries, 0);
    EXPECT_EQ(atFirst, 0);
    EXPECT_GT(atSecond, 0);
}

TEST(LinearDimension, DotsReplaceArrowheadsWhenThePlacementAsksForThem)
{
    Fixture f;
    f.style()->m_crLine = 0xFF000000;
    TestDim dim(zPoint(0, 0), ES_HDIM_HORIZONTAL);
    dim.Attach(&f.ds.sheet());
    Create(dim, f.snap, 4000, -2000);
    dim.RecalcLayout();
    esHL* item = dim.m_pFirstRow;
    item->m_wFlags |= ES_ROW_DOT1 | ES_ROW_DOT2;
    POINT* p = item->get_safe_points(nullptr);
    // A dot of radius 2 x 20 units (2 pixels) centred on each end, on both sides of the line.
    testsupport::DibSurface dib(300, 300);
    dib.Fill(0xFFFFFFFF);
    {
        eg_gui::GDC dc{dib.dc()};
        esRender render(&dc, &f.ds.sheet());
        render.SetGraphicsMode(0.05f, 20, 200);
        item->Draw(&render, nullptr, nullptr, nullptr, f.style());
        render.ReleaseGraphics();
    }
    for (const POINT& end : {Page(p[6]), Page(p[7])})
        EXPECT_GT(DarkIn(dib, end.x - 2, end.y - 2, end.x + 3, end.y + 3), 4) << end.x;
    elfPage page(nullptr);
    elfSubject subject;
    item->Load(&page, &subject, f.style());
    int filled = 0;
    for (int i = 0; i < subject.GetCount(); i++)
        if (auto* g = dynamic_cast<elfPathGeometry*>(subject.GetAt(i)))
            if (g->GetMode() == 2) filled += (int)g->GetFigures().size();
    EXPECT_EQ(filled, 2);
}

TEST(LinearDimension, ChainedAndBaselineDimensionsArePictured)
{
    Fixture f;
    f.style()->m_crLine = 0xFF1F3F9F;
    f.style()->m_crExtLine = 0xFF303030;
    TestDim dim(zPoint(0, 0), ES_HDIM_HORIZONTAL);
    dim.Attach(&f.ds.sheet());
    // Each new item gets its measured value as its text, as the host does after creation.
    auto label = [&]() {
        zwstr value;
        ASSERT_EQ(dim.GetValueInfo(&f.ds.sheet(), value), 1);
        dim.InitTextObj(&f.ds.sheet(), value, zwstr(), zwstr(), 0);
        dim.RecalcLayout();
    };
    Create(dim, f.snap, 4000, -4700);
    label();
    // Two chain continuations.
    for (int x : {8000, 11000})
    {
        esHL* last = dim.m_pFirstRow;
        while (last->m_pChainNext) last = last->m_pChainNext;
        POINT* p = last->get_safe_points(nullptr);
        ASSERT_EQ(dim.CreateChildLabel(zPoint((p[4].x + p[5].x) / 2, p[4].y), 60, 0), ES_HDIM_CHILD_CHAIN);
        ASSERT_EQ(Step(dim, f.snap, {x, 0}, 1), ES_CREATE_TAKEN);
        ASSERT_EQ(Step(dim, f.snap, {x, 0}, 2), ES_CREATE_DONE);
        label();
    }
    // Two baseline rows from the base extension line, stacked below the first on its grid.
    for (const POINT at : {POINT{6000, -3000}, POINT{11000, -1600}})
    {
        const int x = at.x;
        ASSERT_EQ(dim.CreateChildLabel(zPoint(0, at.y), 60, 0), ES_HDIM_CHILD_ROW);
        ASSERT_EQ(Step(dim, f.snap, {x, 0}, 1), ES_CREATE_TAKEN);
        ASSERT_EQ(Step(dim, f.snap, {x, 0}, 2), ES_CREATE_DONE);
        label();
    }
    ASSERT_EQ(dim.GetRowCount(), 3);
    EXPECT_EQ(dim.m_pFirstRow->m_pNextRow->m_nRowY, -4700 + 1600);
    EXPECT_EQ(dim.m_pLastRow->m_nRowY, -4700 + 3200);
    testsupport::DibSurface dib(400, 170);
    dib.Fill(0xFFFFFFFF);
    {
        eg_gui::GDC dc{dib.dc()};
        esRender render(&dc, &f.ds.sheet());
        render.SetGraphicsMode(0.025f, 60, 150);
        dim.Draw(&render, nullptr, nullptr);
        render.ReleaseGraphics();
    }
    EXPECT_GT(dib.CountNot(0xFFFFFFFF), 300);
    EXPECT_TRUE(dib.SavePng(testsupport::OutputDir() + "/linear-dims.png"));
}
