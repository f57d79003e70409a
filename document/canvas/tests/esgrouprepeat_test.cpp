// The repeat grid of a group: cells under a point, sides snapped to whole cells, the walk over
// the cells of every mode (rings, damaged pitches), and the group rectangle's drags that set the
// cell counts or scale the content.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "document/canvas/esshapegroup.h"
#include "document/brushes/espeninfo.h"
#include "document/core/esprop.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"
#include "document/core/espagerender.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"
#include "document/segments/esseggrouprect.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"

namespace
{
esShapeRepeater Grid(int cell, short gap, WORD cols, WORD rows)
{
    esShapeRepeater grid(gap, gap);
    grid.m_nCellWidth = cell;
    grid.m_nCellHeight = cell;
    grid.m_wCols = cols;
    grid.m_wRows = rows;
    return grid;
}

std::unique_ptr<esShapeGroup> RepeatGroup(DWORD mode, RECT member)
{
    auto group = std::make_unique<esShapeGroup>();
    group->SetRectObject();
    auto* line = new esShapeLine();
    line->Insert(new esSegRect(&member), nullptr, 0);
    group->Append(line);
    group->RecalcLayout();
    group->InitGroupInfo(mode, 0, 0);
    group->Regroup(0, 0);
    return group;
}
} // namespace

TEST(GroupRepeat, APointMapsToItsCellOrToNoneOutsideAndInsideARing)
{
    esShapeRepeater grid = Grid(1000, 100, 3, 3);
    struct Case
    {
        DWORD mode;
        POINT p;
        int hit;
        POINT offset;
    } cases[] = {
        {0x1000, {10, 10}, 1, {0, 0}},
        {0x1000, {2150, 50}, 1, {2200, 0}},  // the third column
        {0x1000, {1060, 1060}, 1, {1100, 1100}},  // half a gap before a cell counts for it
        {0x1000, {3400, 0}, 0, {}},  // past the last column
        {0x7000, {1500, 1500}, 0, {}},  // the ring's inner cell
        {0x7000, {2500, 1500}, 1, {2200, 1100}},
    };
    for (const Case& c : cases)
    {
        POINT p = c.p;
        EXPECT_EQ(grid.MapPoint(c.mode, p), c.hit) << c.p.x << "," << c.p.y;
        if (c.hit)
        {
            EXPECT_EQ(p.x, c.offset.x);
            EXPECT_EQ(p.y, c.offset.y);
        }
    }
    esShapeRepeater flat = Grid(100, -100, 3, 3);
    POINT p{0, 0};
    EXPECT_EQ(flat.MapPoint(0x1000, p), 0) << "no positive pitch, no cell";
}

TEST(GroupRepeat, ADraggedSideSnapsToWholeCellsAndSetsTheCount)
{
    struct Case
    {
        int pos, side;
        short gap;
        int result;
        WORD cols;
    } cases[] = {
        {2600, 1, 0, 3000, 3},    // 2.6 pitches: 3 columns
        {2400, 1, 0, 2000, 2},    // 2.4 pitches: 2
        {100, 1, 0, 1000, 1},     // never fewer than one
        {-2600, 0, 0, -3000, 4},  // the left side: 3.6 pitches from the right one
        {2150, 1, 100, 2100, 2},  // a gap of 100: pitch 1100, width 2 x 1100 - 100
        {5000, -1, 0, 5000, 7},   // a negative side changes nothing
    };
    for (const Case& c : cases)
    {
        esShapeRepeater grid = Grid(1000, c.gap, 7, 1);
        EXPECT_EQ(grid.AdjustHorz(c.pos, 0, 1000, c.side), c.result) << c.pos;
        EXPECT_EQ(grid.m_wCols, c.cols) << c.pos;
    }
    esShapeRepeater rows = Grid(500, 0, 1, 1);
    EXPECT_EQ(rows.AdjustVert(1300, 0, 500, 1), 1500);
    EXPECT_EQ(rows.m_wRows, 3);
    esShapeRepeater damaged = Grid(0, 0, 4, 4);
    EXPECT_EQ(damaged.AdjustHorz(900, 0, 0, 1), 900) << "a zero pitch: nothing to divide by";
    EXPECT_EQ(damaged.m_wCols, 4);
}

TEST(GroupRepeat, TheWalkVisitsEveryCellOrTheRingAndNoneWithoutAPitch)
{
    EXPECT_EQ(Grid(100, 0, 3, 3).GetCellOffsets(0x7000).size(), 8u) << "a 3 x 3 ring";
    EXPECT_EQ(Grid(100, 0, 3, 3).GetCellOffsets(0x3000).size(), 9u);
    EXPECT_EQ(Grid(100, 0, 1, 4).GetCellOffsets(0x7000).size(), 4u) << "one column: every row whole";
    EXPECT_TRUE(Grid(100, 0, 3, 3).GetCellOffsets(0).empty());
    EXPECT_TRUE(Grid(100, -100, 3, 3).GetCellOffsets(0x1000).empty()) << "pitch 0";
    EXPECT_TRUE(Grid(100, -300, 3, 3).GetCellOffsets(0x1000).empty()) << "a negative pitch";
    const std::vector<POINT> ring = Grid(100, 10, 4, 3).GetCellOffsets(0x7000);
    std::vector<std::pair<LONG, LONG>> at;
    for (const POINT& p : ring) at.emplace_back(p.x, p.y);
    EXPECT_EQ(at, (std::vector<std::pair<LONG, LONG>>{{0, 0}, {110, 0}, {220, 0}, {330, 0}, {0, 110}, {330, 110},
                                                      {0, 220}, {110, 220}, {220, 220}, {330, 220}}));
}

TEST(GroupRepeat, DraggingTheRightSideOfARepeatGroupAddsCells)
{
    auto group = RepeatGroup(0x1000, RECT{0, 0, 1000, 500});
    esSegGroupRect* frame = group->GetRectObject();
    ASSERT_NE(group->GetGroupInfo(), nullptr);
    ASSERT_EQ(frame->GetRect(), zRect(0, 0, 1000, 500));
    // Handle 4 + 1: the right side.
    frame->MovePoint(zPoint(2600, 250), 5, 0, nullptr);
    EXPECT_EQ(group->GetGroupInfo()->m_wCols, 3);
    EXPECT_EQ(frame->GetRect(), zRect(0, 0, 3000, 500));
    float e[6];
    frame->GetMatrix()->GetElements(e);
    EXPECT_EQ(e[0], 1) << "no scaling across in repeat mode";
}

TEST(GroupRepeat, WithoutRepeatADragScalesTheContentThroughTheMatrix)
{
    auto group = std::make_unique<esShapeGroup>();
    group->SetRectObject();
    auto* line = new esShapeLine();
    const RECT member{0, 0, 1000, 500};
    line->Insert(new esSegRect(&member), nullptr, 0);
    group->Append(line);
    group->RecalcLayout();
    esSegGroupRect* frame = group->GetRectObject();
    const zRect before = frame->GetRect();
    frame->MovePoint(zPoint(2000, 500), 1, 0, nullptr);
    EXPECT_EQ(frame->GetRect(), before) << "the corners stay; the matrix scales";
    float e[6];
    frame->GetMatrix()->GetElements(e);
    EXPECT_FLOAT_EQ(e[0], 2.0f);
    EXPECT_FLOAT_EQ(e[3], 1.0f);
}

// A ring of 4 x 3 squares drawn: the two inner cells stay empty; a stored gap that makes the
// pitch negative draws no copy at all instead of stacking them.
TEST(GroupRepeat, ARingDrawsItsBorderCellsAndADamagedPitchDrawsNone)
{
    const DWORD white = 0xFFFFFFFF;
    auto draw = [&](short gap, const char* picture) {
        auto group = std::make_unique<esShapeGroup>();
        group->SetRectObject();
        auto* square = new esShapeLine();
        square->GetPenInfo()->m_crColor = 0xFF000000;
        square->GetPenInfo()->m_nWidth = 100;
        const RECT r{0, 0, 1000, 1000};
        square->Insert(new esSegRect(&r), nullptr, 0);
        group->Append(square);
        group->RecalcLayout();
        group->InitGroupInfo(0x7000, gap, gap);
        group->Regroup(0, 0);
        group->GetGroupInfo()->m_wCols = 4;
        group->GetGroupInfo()->m_wRows = 3;
        group->GetRectObject()->Normalize(0);
        group->RecalcLayout();
        auto dib = std::make_unique<testsupport::DibSurface>(320, 240);
        dib->Fill(white);
        {
            eg_graphics::egGraphics graphics(dib->dc(), 1, 1, eg_gi::egDeviceType(1));
            esPageRender render(&graphics, nullptr, 0.05f, 0.05f);
            group->Draw(&render);
        }
        if (picture)
        {
            std::filesystem::create_directories(testsupport::OutputDir() + "/segments");
            EXPECT_TRUE(dib->SavePng(testsupport::OutputDir() + "/segments/" + picture));
        }
        return dib;
    };
    auto ring = draw(500, "repeater.png");
    // Pitch 1500 units, 75 pixels: the left edge of each cell's square.
    auto edgeInked = [&](testsupport::DibSurface& d, int col, int row) {
        return d.Count(white, col * 75, row * 75 + 20, col * 75 + 3, row * 75 + 30) < 30;
    };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
        {
            const bool inner = row == 1 && (col == 1 || col == 2);
            EXPECT_EQ(edgeInked(*ring, col, row), !inner) << col << "," << row;
        }
    auto damaged = draw(-1500, nullptr);
    EXPECT_EQ(damaged->Count(white, 0, 0, 320, 240), 320 * 240) << "no cells for a negative pitch";
}

namespace
{
std::vector<BYTE> StoredRect(esSegGroupRect& rect, esStyleSheet* sheet)
{
    zMemory block;
    zArchive ar(&block, 0);
    rect.Serialize(ar, sheet, 0);
    ar.Close();
    return std::vector<BYTE>(block.GetData(), block.GetData() + block.GetLength());
}

// Reads the bytes behind the type code, as the segment reader leaves them.
void LoadRect(esSegGroupRect& rect, const std::vector<BYTE>& bytes, esStyleSheet* sheet)
{
    zMemory block;
    block.CopyFrom(bytes.data() + 2, (unsigned)bytes.size() - 2);
    zArchive ar(&block, 1);
    rect.Serialize(ar, sheet, 0);
}

DWORD DWordAt(const std::vector<BYTE>& b, size_t at)
{
    return (DWORD)b[at] | (DWORD)b[at + 1] << 8 | (DWORD)b[at + 2] << 16 | (DWORD)b[at + 3] << 24;
}
} // namespace

// The two reserved words follow the rectangle, the second first; files up to 1.9.9.44 have
// none, and a rectangle read from one keeps them at 0 and reads nothing past its own record.
TEST(GroupRectRecord, TheReservedWordsComeSecondFirstAndOnlyInNewerFiles)
{
    esSegGroupRect rect(zPoint(0, 0));
    rect.SetRect(0, 0, 400, 200);
    rect.m_dwReserved0 = 0x11223344;
    rect.m_dwReserved1 = 0xA1B2C3D4;
    const std::vector<BYTE> bytes = StoredRect(rect, nullptr);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(DWordAt(bytes, bytes.size() - 8), 0xA1B2C3D4u) << "reserved1 first";
    EXPECT_EQ(DWordAt(bytes, bytes.size() - 4), 0x11223344u);

    esStyleSheet sheet(nullptr);
    ASSERT_TRUE(sheet.BeginSerilize(4, 0x0109092D));
    esSegGroupRect back;
    LoadRect(back, bytes, &sheet);
    sheet.EndSerilize();
    EXPECT_EQ(back.m_dwReserved0, 0x11223344u);
    EXPECT_EQ(back.m_dwReserved1, 0xA1B2C3D4u);
    EXPECT_EQ(back.GetRect(), zRect(0, 0, 400, 200));

    // The same rectangle as an old file holds it: the record ends before the words.
    ASSERT_TRUE(sheet.BeginSerilize(4, 0x0109092C));
    const std::vector<BYTE> old(bytes.begin(), bytes.end() - 8);
    esSegGroupRect fromOld;
    fromOld.m_dwReserved0 = fromOld.m_dwReserved1 = 7;
    LoadRect(fromOld, old, &sheet);
    EXPECT_EQ(StoredRect(rect, &sheet).size(), old.size()) << "an old file is written as it is read";
    sheet.EndSerilize();
    EXPECT_EQ(fromOld.GetRect(), zRect(0, 0, 400, 200));
    EXPECT_EQ(fromOld.m_dwReserved1, 7u) << "nothing was read for them";
}

// The frame fills its outline with a light half-tone, every other pixel, and nothing outside.
TEST(GroupRectDraw, TheFrameIsAHalfToneOverTheGroupsRectangle)
{
    auto group = RepeatGroup(0x1000, RECT{0, 0, 2000, 1000});
    esSegGroupRect* frame = group->GetRectObject();
    const DWORD white = 0xFFFFFFFF;
    testsupport::DibSurface dib(160, 100);
    dib.Fill(white);
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 0.05f, 0.05f);
        frame->Draw(&render, nullptr, nullptr);
    }
    // 2000 x 1000 units at 0.05: 100 x 50 pixels; the inner 90 x 40.
    const int inner = 90 * 40;
    const int shaded = inner - dib.Count(white, 5, 5, 95, 45);
    EXPECT_GT(shaded, inner * 4 / 10) << "about half the pixels shaded";
    EXPECT_LT(shaded, inner * 6 / 10);
    const DWORD dot = [&] {
        for (int x = 5; x < 95; ++x)
            if (dib.Pixel(x, 20) != white) return dib.Pixel(x, 20);
        return white;
    }();
    EXPECT_NE(dot, white);
    EXPECT_GT(dot & 0xFF, 0x90u) << "a quarter-strength black stays light";
    EXPECT_LT(dot & 0xFF, 0xFFu);
    EXPECT_EQ(dib.Count(white, 105, 0, 160, 100), 55 * 100) << "nothing beside the frame";
    EXPECT_EQ(dib.Count(white, 0, 55, 100, 100), 100 * 45) << "nothing below it";
}

// The frame's handles stand where the group's own matrix puts them; a frame outside a group
// offers none.
TEST(GroupRectHandles, TheHandlesFollowTheGroupsMatrix)
{
    auto handlesOf = [](esSegGroupRect* frame) {
        esVertexList list(0);
        const int result = frame->GetCtlPts(&list, -1);
        std::vector<POINT> pts;
        for (int i = 0; i < 8; ++i)
        {
            POINT p{};
            if (list.GetObjPoint(&p, frame, i)) pts.push_back(p);
        }
        return std::make_pair(result, pts);
    };
    auto group = RepeatGroup(0x1000, RECT{0, 0, 1000, 500});
    esSegGroupRect* frame = group->GetRectObject();
    frame->SetAcmeStyle(1);
    const auto [plain, at] = handlesOf(frame);
    EXPECT_EQ(plain, 1);
    ASSERT_FALSE(at.empty());
    group->m_dwFlags |= ES_GROUP_LAYER;
    const Gdiplus::Matrix move(1, 0, 0, 1, 300, 40);
    group->AppendMatrix(&move, nullptr);
    const auto [moved, shifted] = handlesOf(frame);
    EXPECT_EQ(moved, 1);
    ASSERT_EQ(shifted.size(), at.size());
    for (size_t i = 0; i < at.size(); ++i)
    {
        EXPECT_EQ(shifted[i].x, at[i].x + 300) << i;
        EXPECT_EQ(shifted[i].y, at[i].y + 40) << i;
    }

    esSegGroupRect alone(zPoint(0, 0));
    alone.SetRect(0, 0, 100, 100);
    esVertexList list(0);
    EXPECT_EQ(alone.GetCtlPts(&list, -1), 0);
    EXPECT_EQ(list.GetHead(), nullptr);
}

// A repeating group's frame offers no property items; a plain group's offers its handle style.
TEST(GroupRectProps, OnlyAPlainGroupsFrameOffersItsHandleStyle)
{
    auto repeating = RepeatGroup(0x2000, RECT{0, 0, 1000, 500});
    esPropManager none;
    repeating->GetRectObject()->LoadProp(&none, 0);
    EXPECT_EQ(none.FindGroup(ES_PROP_RECT), nullptr);

    auto plain = std::make_unique<esShapeGroup>();
    plain->SetRectObject();
    auto* line = new esShapeLine();
    const RECT r{0, 0, 100, 100};
    line->Insert(new esSegRect(&r), nullptr, 0);
    plain->Append(line);
    plain->RecalcLayout();
    esPropManager some;
    plain->GetRectObject()->LoadProp(&some, 0);
    EXPECT_NE(some.FindGroup(ES_PROP_RECT), nullptr);
}

// A drag's bracket carries the cell counts: read back without a history they come back and the
// frame fits them again; with one, the old counts are recorded for the group and the drag's
// counts stay.
TEST(GroupRectDrag, TheBracketCarriesTheCellCounts)
{
    auto group = RepeatGroup(0x1000, RECT{0, 0, 1000, 500});
    esSegGroupRect* frame = group->GetRectObject();
    zMemory block;
    {
        zArchive ar(&block, 0);
        frame->unMPSave(ar);
        ar.Close();
    }
    frame->MovePoint(zPoint(2600, 250), 5, 0, nullptr);
    ASSERT_EQ(group->GetGroupInfo()->m_wCols, 3);
    ASSERT_EQ(frame->GetRect(), zRect(0, 0, 3000, 500));
    {
        zMemory copy;
        copy.CopyFrom(block.GetData(), block.GetLength());
        zArchive ar(&copy, 1);
        frame->unMPSave(ar);
    }
    EXPECT_EQ(group->GetGroupInfo()->m_wCols, 1) << "the stored count is back";
    EXPECT_EQ(frame->GetRect(), zRect(0, 0, 1000, 500)) << "and the frame fits it";
}

// Each cell of a repeat group is a subject over the first cell, moved to its place by its own
// matrix; a frame shifted from the first cell moves every copy with it.
TEST(GroupRepeatScene, EveryCellIsASubjectOverTheFirstCellMovedByItsMatrix)
{
    auto group = RepeatGroup(0x3000, RECT{0, 0, 1000, 500});
    esShapeRepeater* grid = group->GetGroupInfo();
    grid->m_wCols = 2;
    grid->m_wRows = 2;
    grid->m_sGapX = 100;
    group->GetRectObject()->Normalize(0);
    group->RecalcLayout();
    elfPage page(nullptr);
    const RECT paper{0, 0, 40000, 30000};
    elfSubject* top = page.AddPage(&paper, 0);
    elfSubject* own = group->Load(&page, top);
    ASSERT_NE(own, top);
    ASSERT_EQ(own->GetChildCount(), 4);
    const std::vector<std::pair<float, float>> want{{0, 0}, {1100, 0}, {0, 500}, {1100, 500}};
    for (int i = 0; i < 4; ++i)
    {
        elfSubject* cell = own->GetChild(i);
        EXPECT_EQ(cell->GetObject(), group->GetRectObject());
        EXPECT_TRUE(cell->GetRect() == zRect(0, 0, 1000, 500)) << i;
        Gdiplus::Matrix m;
        cell->GetMatrixA(m);
        float e[6];
        m.GetElements(e);
        EXPECT_EQ(std::make_pair(e[4], e[5]), want[(size_t)i]) << i;
    }
    // The grid's first cell 200 left of the frame's corner: every copy 200 to the right.
    grid->m_nLeft = -200;
    elfPage again(nullptr);
    elfSubject* top2 = again.AddPage(&paper, 0);
    elfSubject* own2 = group->Load(&again, top2);
    ASSERT_EQ(own2->GetChildCount(), 4);
    Gdiplus::Matrix m;
    own2->GetChild(1)->GetMatrixA(m);
    float e[6];
    m.GetElements(e);
    EXPECT_EQ(e[4], 1300.0f);
}

// A point is tested against the frame in its own space, grown by the tolerance; the first
// corner is reported where the matrix puts it.
TEST(GroupRectHit, PointsAreTakenBackThroughTheMatrixAndTheCornerForward)
{
    esSegGroupRect frame(zPoint(0, 0));
    frame.SetRect(0, 0, 1000, 500);
    const Gdiplus::Matrix twice(2, 0, 0, 2, 100, 50);
    frame.AppendMatrix(&twice, nullptr);
    const struct
    {
        POINT p;
        int tolerance, inside;
    } cases[] = {
        {{1100, 550}, 0, 1},   // the middle: (500, 250) in the frame
        {{2100, 1050}, 0, 1},  // the far corner itself
        {{2120, 1050}, 0, 0},  // 10 beyond it in the frame
        {{2120, 1050}, 10, 1}, // inside the tolerance
        {{90, 50}, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(frame.PtInRect(zPoint(c.p), c.tolerance), c.inside) << c.p.x << "," << c.p.y;
    const POINT corner = frame.LeftTop();
    EXPECT_EQ(corner.x, 100);
    EXPECT_EQ(corner.y, 50);
}
