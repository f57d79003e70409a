// The angular dimension: the seed of creation, the creation steps and the degree value, child
// probes, radius snapping, the side tests, dragging the base point, stored form (round trip,
// damaged angles), the row limit, copies and equality, drawing and a picture.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esvdim.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/core/esundo.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
const float kHalfPi = 3.1415927f / 2;

int Step(esVDim& dim, esSnapManager& snap, POINT p, int step)
{
    snap.ResetSnapPointPos(p);
    return dim.SetPointPos(&snap, step, 0, nullptr);
}

// A dimension about (0, 0) from the ray straight up to the ray to the right, the arc between.
std::unique_ptr<esVDim> RightAngle(esSnapManager& snap)
{
    auto dim = std::make_unique<esVDim>(zPoint(0, 0));
    esVDim::TestMirr(0, 0, 1);
    EXPECT_EQ(Step(*dim, snap, POINT{0, -3000}, 1), ES_CREATE_TAKEN_ADVANCE);
    EXPECT_EQ(Step(*dim, snap, POINT{0, -3000}, 2), ES_CREATE_TAKEN_ADVANCE);
    EXPECT_EQ(Step(*dim, snap, POINT{3000, 0}, 3), ES_CREATE_TAKEN);
    EXPECT_EQ(Step(*dim, snap, POINT{1500, -1500}, 4), ES_CREATE_TAKEN);
    EXPECT_EQ(Step(*dim, snap, POINT{1500, -1500}, 5), ES_CREATE_DONE);
    return dim;
}

} // namespace

// The constructor's seed: distance 1600, radius 1600, side set, a new row next; the factory
// makes the reading form without a seed.
TEST(AngularDimension, TheSeedRecordAndTheFactory)
{
    esVDim dim(zPoint(10, 20));
    ASSERT_NE(dim.GetInfo(), nullptr);
    EXPECT_EQ(dim.GetInfo()->nFeatureDist, 1600);
    EXPECT_EQ(dim.GetInfo()->nRadius, 1600);
    EXPECT_EQ(dim.GetInfo()->byFlags, 1);
    EXPECT_EQ(dim.GetInfo()->wItemType, 0x1003);
    EXPECT_EQ(std::u16string(dim.className()), u"esDimBase");
    std::unique_ptr<esSeg> made(esSeg::Create(0x8002));
    ASSERT_TRUE(made->isOf(esVDim::ID()));
    EXPECT_EQ(static_cast<esVDim*>(made.get())->GetInfo(), nullptr);
    esSnapManager snap;
    EXPECT_EQ(Step(dim, snap, POINT{0, 0}, 0), ES_CREATE_DONE) << "step 0 changes nothing";
    EXPECT_EQ(dim.m_pFirstRow, nullptr);
}

// Up to the right: a quarter turn measured clockwise, shown as 90.0 with the degree sign; one
// root row with one item; the base ray at the first ray.
TEST(AngularDimension, ARightAngleReads90Degrees)
{
    esSnapManager snap;
    auto dim = RightAngle(snap);
    ASSERT_NE(dim->m_pFirstRow, nullptr);
    EXPECT_EQ(dim->GetRowCount(), 1);
    EXPECT_EQ(dim->m_pActive, dim->m_pFirstRow);
    EXPECT_EQ(dim->m_nFeatureDist, 1600);
    EXPECT_NEAR(dim->m_fAngle, 0.0f, 1e-6f);
    EXPECT_NEAR(dim->m_pFirstRow->m_fAngle, kHalfPi, 1e-5f);
    zwstr text;
    ASSERT_EQ(dim->GetValueInfo(nullptr, text), 1);
    EXPECT_EQ(std::u16string(text.GetString(), (size_t)text.GetLength()), u"90.0\u00B0");
    // A probe in test mode still drops the seed: no value afterwards.
    dim->RecalcLayout();
    dim->CreateChildLabel(zPoint(0, 0), 50, 1);
    EXPECT_EQ(dim->GetInfo(), nullptr);
    EXPECT_EQ(dim->GetValueInfo(nullptr, text), 0);
}

// The arc's place picks the sector: on the far side of both rays the opposite quarter is measured.
TEST(AngularDimension, TheArcsPlacePicksTheSector)
{
    const struct
    {
        POINT arc;
        const char16_t* value;
    } cases[] = {{{1500, -1500}, u"90.0\u00B0"}, {{-1500, 1500}, u"90.0\u00B0"}, {{1500, 1500}, u"90.0\u00B0"}};
    for (const auto& c : cases)
    {
        esSnapManager snap;
        esVDim dim(zPoint(0, 0));
        esVDim::TestMirr(0, 0, 1);
        Step(dim, snap, POINT{0, -3000}, 1);
        Step(dim, snap, POINT{3000, 0}, 3);
        Step(dim, snap, c.arc, 4);
        const BYTE flags = dim.GetInfo()->byFlags;
        zwstr text;
        Step(dim, snap, c.arc, 5);
        ASSERT_EQ(dim.GetValueInfo(nullptr, text), 1);
        EXPECT_EQ(std::u16string(text.GetString(), (size_t)text.GetLength()), c.value) << c.arc.x << "," << c.arc.y;
        (void)flags;
    }
}

// An arc placed nearer than 400 to the centre is drawn at 400 while creating.
TEST(AngularDimension, ACreationArcNearTheCentreIsDrawnAt400)
{
    esSnapManager snap;
    esVDim dim(zPoint(0, 0));
    esVDim::TestMirr(0, 0, 1);
    Step(dim, snap, POINT{0, -3000}, 1);
    Step(dim, snap, POINT{3000, 0}, 3);
    Step(dim, snap, POINT{10, -10}, 4);
    dim.ResetPointsForCreate();
    EXPECT_EQ(dim.GetInfo()->nRadius, 400);
    const std::vector<POINT> pts = BuiltPoints(dim);
    ASSERT_GT(pts.size(), 4u);
    EXPECT_NEAR(std::hypot((double)pts[0].x, (double)pts[0].y), 400.0, 2.0);
}

// Radii snap to the baseline spacing about the first root row, never below 400: a snapped 0
// becomes 1600 with the default spacing.
TEST(AngularDimension, RadiiSnapToTheSpacingAndNeverBelow400)
{
    esSnapManager snap;
    auto dim = RightAngle(snap);
    dim->m_pFirstRow->m_nOffset = 0;
    const struct
    {
        int radius, want;
    } cases[] = {{0, 1600}, {700, 1600}, {900, 1600}, {2300, 1600}, {2500, 3200}, {-5000, 1600}};
    for (const auto& c : cases) EXPECT_EQ(dim->GetBaseY(c.radius), c.want) << c.radius;
    dim->m_pFirstRow->m_nOffset = 3200;
    EXPECT_EQ(dim->GetBaseY(3000), 3200);
    EXPECT_EQ(dim->GetBaseY(100), 1600) << "3200 - 3200 is 0: whole spacings up to 400";
}

// The creation crossing test: a turn from below 1.5 to above 4.8 (or back) is a crossing, moves
// in between are not; the item's own thresholds are 1 and 5.283.
TEST(AngularDimension, CrossingTestsUseTheirThresholds)
{
    esVDim::TestMirr(0, 0, 1);
    EXPECT_EQ(esVDim::TestMirr(0.0f, 1.0f, 0), 0);
    EXPECT_EQ(esVDim::TestMirr(0.0f, 5.0f, 0), -1);
    EXPECT_EQ(esVDim::TestMirr(0.0f, 1.2f, 0), 1);
    EXPECT_EQ(esVDim::TestMirr(0.0f, 3.0f, 0), 0);
    EXPECT_EQ(esVDim::TestMirr(0.0f, 4.9f, 0), 0) << "through the middle: no crossing";
    EXPECT_EQ(esVDim::TestMirr(1.0f, 1.0f, 0), 0);

    esVL item;
    item.m_fAngle = 1.0f;
    item.m_bySide = 0;
    item.TestMirr(1.5f);  // d = 0.5: state -1
    item.TestMirr(0.1f);  // d = 5.38: state 1, crossed
    EXPECT_EQ(item.m_bySide & 1, 1);
    item.TestMirr(3.0f);  // in between
    item.TestMirr(0.1f);
    EXPECT_EQ(item.m_bySide & 1, 1) << "no crossing through the middle";
}

// Dragging the base measured point within 400 of the centre along the base ray gives 0.
TEST(AngularDimension, ABasePointDraggedNearTheCentreMeasuresZero)
{
    esSnapManager snap;
    auto dim = RightAngle(snap);
    dim->MovePoint(zPoint(0, -300), 0, 0, nullptr);
    EXPECT_EQ(dim->m_nFeatureDist, 0);
    dim->MovePoint(zPoint(0, -2500), 0, 0, nullptr);
    EXPECT_EQ(dim->m_nFeatureDist, 2500);
    // The item's measured point likewise.
    esVL* item = dim->m_pFirstRow;
    const POINT near = dim->m_pFirstRow->GetAcmePoint(0);
    (void)near;
    item->MovePoint(zPoint(350, 0), 0, 0, nullptr);
    EXPECT_EQ(item->m_nFeatureDist, 0);
}

// Children: a click on the base ray prepares a row, on the item's arc a chain item; the next
// steps add them; store, load and store give the same bytes and the copy is equal.
TEST(AngularDimension, ChildrenAndTheStoredForm)
{
    esSnapManager snap;
    auto dim = RightAngle(snap);
    dim->InitTextObj(nullptr, zwstr(u"90"), zwstr(), zwstr(), 0);
    dim->RecalcLayout();
    const int r = dim->m_pFirstRow->m_nRadius;
    EXPECT_EQ(r, 2121) << "the arc stands where step 4 put it";
    const int onArc = (int)std::lround(r * std::sqrt(0.5));
    const int arcKind = dim->CreateChildLabel(zPoint(onArc, -onArc), 60, 0);
    EXPECT_EQ(arcKind, 2) << "on the arc";
    ASSERT_NE(dim->GetInfo(), nullptr);
    EXPECT_EQ(dim->GetInfo()->wItemType, 0x2001);
    Step(*dim, snap, POINT{-3000, 0}, 1);
    EXPECT_EQ(Step(*dim, snap, POINT{-3000, 0}, 2), ES_CREATE_DONE);
    EXPECT_EQ(dim->m_pFirstRow->GetChainCount(), 1);
    // The host sets each new item's text, as it does after every creation.
    dim->InitTextObj(nullptr, zwstr(u"180"), zwstr(), zwstr(), 0);
    dim->SetModifiedFlags(0);
    dim->RecalcLayout();
    EXPECT_EQ(dim->CreateChildLabel(zPoint(0, -2000), 60, 0), 1) << "on the base ray";
    Step(*dim, snap, POINT{3000, 3000}, 1);
    EXPECT_EQ(Step(*dim, snap, POINT{3000, 3000}, 2), ES_CREATE_DONE);
    EXPECT_EQ(dim->GetRowCount(), 2);
    dim->InitTextObj(nullptr, zwstr(u"135"), zwstr(), zwstr(), 0);

    const std::string once = dimtest::StoredText(*dim);
    esVDim back;
    dimtest::ReadStored(back, once);
    EXPECT_EQ(back.GetRowCount(), 2);
    EXPECT_EQ(back.m_pFirstRow->GetChainCount(), 1);
    EXPECT_EQ(dimtest::StoredText(back), once);
    EXPECT_TRUE(back.IsEqual(dim.get(), nullptr));
    esVDim copy;
    copy.CopyFrom(dim.get(), nullptr);
    copy.CopyFrom(dim.get(), nullptr);
    EXPECT_EQ(copy.GetRowCount(), 2) << "a second copy replaces the rows";
    EXPECT_TRUE(copy.IsEqual(dim.get(), nullptr));
    copy.m_pFirstRow->m_pChainNext->m_nFeatureDist += 1;
    EXPECT_FALSE(copy.IsEqual(dim.get(), nullptr)) << "the rows count";
}

// A non-finite angle anywhere in the record raises; every cut of the record raises.
TEST(AngularDimension, DamagedRecordsRaise)
{
    esSnapManager snap;
    auto dim = RightAngle(snap);
    dim->m_fAngle = 1.25f;
    dim->m_pFirstRow->m_fAngle = 2.5f;
    const std::string once = dimtest::StoredText(*dim);
    for (float marker : {1.25f, 2.5f})
    {
        std::string broken = once;
        const std::string key(reinterpret_cast<const char*>(&marker), 4);
        const size_t at = broken.find(key);
        ASSERT_NE(at, std::string::npos);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        std::memcpy(&broken[at], &nan, 4);
        esVDim back;
        EXPECT_THROW(dimtest::ReadStored(back, broken), int) << marker;
    }
    for (size_t cut = 2; cut < once.size(); cut += 3)
    {
        esVDim back;
        EXPECT_THROW(dimtest::ReadStored(back, once.substr(0, cut)), int) << cut;
    }
}

// Row and chain counts are stored in a byte: the 256th is refused, at creation and on copy.
TEST(AngularDimension, The256thChildIsRefused)
{
    esVDim dim;
    for (int i = 0; i < 255; i++) ASSERT_EQ(dim.AddNew(new esMainVL()), 1);
    auto* extra = new esMainVL();
    EXPECT_EQ(dim.AddNew(extra), 0);
    delete extra;
    esMainVL head;
    for (int i = 0; i < 255; i++) ASSERT_EQ(head.AddNewVL(new esVL()), 1);
    auto* more = new esVL();
    EXPECT_EQ(head.AddNewVL(more), 0);
    delete more;
    esVDim copy;
    copy.CopyFrom(&dim, nullptr);
    EXPECT_EQ(copy.GetRowCount(), 255);
    const std::string once = dimtest::StoredText(dim);
    esVDim back;
    dimtest::ReadStored(back, once);
    EXPECT_EQ(back.GetRowCount(), 255);
}

// The dimension draws its rays and arc: ink along the arc between the two rays.
TEST(AngularDimension, TheArcIsDrawn)
{
    esSnapManager snap;
    auto dim = RightAngle(snap);
    dim->RecalcLayout();
    testsupport::DibSurface dib{200, 200};
    dib.Fill(kWhite);
    eg_gui::GDC dc{dib.dc()};
    {
        esRender render(&dc, nullptr);
        eg_graphics::egGraphics* g = render.GetGraphics(3);
        ASSERT_NE(g, nullptr);
        Gdiplus::Matrix view(0.05f, 0, 0, 0.05f, 50, 150);
        g->SetTransform(&view);
        dim->Draw(&render, nullptr, nullptr);
        render.ReleaseGraphics();
    }
    // The arc at radius 2121 crosses the diagonal near (50 + 75, 150 - 75).
    int ink = 0;
    for (int y = 70; y < 80; y++)
        for (int x = 120; x < 130; x++)
            if ((dib.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ink++;
    EXPECT_GT(ink, 0);
    std::error_code ec;
    std::filesystem::create_directories(testsupport::OutputDir() + "/dimensions", ec);
    EXPECT_TRUE(dib.SavePng(testsupport::OutputDir() + "/dimensions/angular.png"));
}

// The drag bracket: with a history every changed value is one record and undo puts it back;
// without one the drag is put back at once.
TEST(AngularDimension, DragSnapshotsRecordOrPutBack)
{
    esSnapManager snap;
    auto dim = RightAngle(snap);
    esVL* item = dim->m_pFirstRow;
    auto bracket = [&](auto move) {
        zMemory block;
        {
            zArchive out(&block, 0);
            dim->unMPSave(out);
        }
        move();
        zArchive in(&block, 1);
        dim->unMPSave(in);
    };
    const float angle = item->m_fAngle;
    const int dist = item->m_nFeatureDist;
    {
        estest::OpenUndo open;
        bracket([&] {
            item->m_fAngle = 2.0f;
            item->m_nFeatureDist = 2222;
            dim->m_nFeatureDist = 900;
        });
        EXPECT_EQ(item->m_fAngle, 2.0f);
        ASSERT_EQ(open.undo.GetCurRec()->GetCount(), 3);
        for (esUnBase* r = open.undo.GetCurRec()->GetFirst(); r; r = r->m_pNext) delete r->Undo(&open.undo);
        EXPECT_EQ(item->m_fAngle, angle);
        EXPECT_EQ(item->m_nFeatureDist, dist);
        EXPECT_EQ(dim->m_nFeatureDist, 1600);
    }
    bracket([&] { item->m_nFeatureDist = 3333; });
    EXPECT_EQ(item->m_nFeatureDist, dist) << "without a history the drag is put back";
}

// A row's radius: snapped to the spacing about the base and raised by whole spacings to 400 at
// least; with a spacing of 1 or less it is the base plus the offset, unsnapped.
TEST(AngularDimension, RowRadiiSnapAndKeepTheMinimum)
{
    const struct
    {
        int spacing, base, offset, want;
    } cases[] = {{1600, 0, -3000, 1600}, {1600, 2000, 900, 3600}, {1600, 2000, -700, 2000},
                 {1600, 2000, -900, 400},  {1600, 1000, -900, 1000}, {1, 2000, -700, 1300},
                 {0, 500, -900, -400}};
    for (const auto& c : cases)
    {
        esDS_HV style;
        style.m_wBaseSpacing = (WORD)c.spacing;
        esMainVL row;
        row.m_nOffset = c.offset;
        EXPECT_EQ(row.Build(c.base, zPoint(0, 0), 0.0f, nullptr, &style), c.want)
            << c.spacing << " " << c.base << " " << c.offset;
        EXPECT_EQ(row.m_nRadius, c.want);
    }
}

// A chain item and a row added by the user are one step each: undo takes them out, redo puts
// them back as they were.
TEST(AngularDimension, AddedChildrenUndoAndRedo)
{
    esSnapManager snap;
    auto dim = RightAngle(snap);
    dim->InitTextObj(nullptr, zwstr(u"90"), zwstr(), zwstr(), 0);
    esVL* item = new esVL();
    item->m_fAngle = 3.0f;
    item->m_nFeatureDist = 1234;
    ASSERT_EQ(dim->m_pFirstRow->AddNewVL(item), 1);
    auto* row = new esMainVL();
    row->m_nOffset = 1600;
    ASSERT_EQ(dim->AddNew(row), 1);
    estest::OpenUndo open;
    item->SetAddUndo();
    row->SetAddUndo();
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_EQ(set->GetCount(), 2);
    std::vector<esUnBase*> redo;
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) redo.push_back(r->Undo(&open.undo));
    EXPECT_EQ(dim->m_pFirstRow->GetChainCount(), 0);
    EXPECT_EQ(dim->GetRowCount(), 1);
    for (auto it = redo.rbegin(); it != redo.rend(); ++it)
    {
        ASSERT_NE(*it, nullptr);
        delete (*it)->Undo(&open.undo);
        delete *it;
    }
    EXPECT_EQ(dim->m_pFirstRow->GetChainCount(), 1);
    EXPECT_EQ(dim->GetRowCount(), 2);
    ASSERT_NE(dim->m_pFirstRow->m_pChainNext, nullptr);
    EXPECT_EQ(dim->m_pFirstRow->m_pChainNext->m_fAngle, 3.0f) << "redo brings them back as they were";
    EXPECT_EQ(dim->m_pFirstRow->m_pChainNext->m_nFeatureDist, 1234);
    EXPECT_EQ(dim->m_pFirstRow->m_pChainNext->GetParent(), dim.get());
    EXPECT_EQ(dim->m_pLastRow->m_nOffset, 1600);
    EXPECT_EQ(dim->m_pLastRow->GetParent(), dim.get());
}
