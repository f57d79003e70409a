// Line and arrow shapes: defaults and figure construction, the exact stored bytes and damaged
// records, round trips through a shape box, copies and equality, old files, colours, the pen
// and arrow properties with their undo and redo, snap points and handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "base/zarray.h"
#include "document/animation/esrole.h"
#include "document/core/esprop.h"
#include "document/segments/essegrect.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esgraphworker.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esvertexlist.h"
#include "document/shapes/tests/shapetest_fixture.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstyleexchanger.h"

using shapetest::Body;
using shapetest::CodedSeg;
using shapetest::Load;
using shapetest::Stored;

namespace
{
const RECT kRect{0, 0, 200, 100};

// The record of a line shape holding kRect, flags 0x04000005, no role, the default pen.
const std::vector<BYTE> kLineBytes = {
    0x09, 0x31, 0x05, 0x00, 0x00, 0x04, 0xFF, 0xFF,                         // code, flags, no role
    0x81, 0x42, 0x00, 0x02, 0x00,                                           // segment code, matrix, count
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00, // the corners
    0x64, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x40,                   // ..., rect flags, scale 2
    0x01, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00, // the pen
};

template <class T> std::unique_ptr<T> WithRect(DWORD flags)
{
    auto shape = std::make_unique<T>();
    shape->m_dwFlags = flags;
    shape->Insert(new esSegRect(&kRect), nullptr, 0);
    return shape;
}

struct Pen
{
    DWORD colour, style;
    int width;
};
Pen PenOf(esShapeLine& s)
{
    return {s.GetPenInfo()->m_crColor, s.GetPenInfo()->m_dwStyle, s.GetPenInfo()->m_nWidth};
}
} // namespace

TEST(ShapeLine, DefaultsAndTeachingFiguresWithoutTheirSegmentClasses)
{
    esShapeLine line;
    EXPECT_EQ(line.m_dwFlags, 0u);
    EXPECT_EQ(line.GetPenInfo()->m_crColor, 0xFF01u);
    EXPECT_EQ(line.GetPenInfo()->m_dwStyle, 0u);
    EXPECT_EQ(line.GetPenInfo()->m_nWidth, 80);
    EXPECT_EQ(line.GetSeg(), nullptr);

    esShapeCap cap;
    EXPECT_EQ(cap.m_dwFlags, 0x04000030u);
    EXPECT_EQ(cap.GetStartCap(), 0x0400);
    EXPECT_EQ(cap.GetEndCap(), 0x0400);

    for (WORD code : {0x600C, 0x600D, 0x600F})
    {
        esShapeLine figure(POINT{10, 20}, code, 0);
        EXPECT_EQ(figure.type(), 0x3109);
        EXPECT_EQ(figure.GetSeg(), nullptr) << std::hex << code;
        EXPECT_EQ(figure.m_dwFlags, 0x04000005u) << std::hex << code;
        EXPECT_EQ(figure.GetPenInfo()->m_crColor, 0xFF01u);
        EXPECT_EQ(figure.GetPenInfo()->m_nWidth, 80);
    }

    esShapeLine model;
    model.m_dwFlags = 0x1234;
    model.GetPenInfo()->m_nWidth = 7;
    esShapeLine made(&model);
    EXPECT_EQ(made.m_dwFlags, 0x1234u);
    EXPECT_EQ(made.GetPenInfo()->m_nWidth, 7);
}

// The exact record of a line shape; an arrow shape adds its words only while it offers an
// arrow, and reads none back when it does not.
TEST(ShapeLineStorage, TheRecordIsShapeSegmentPenAndTheArrowWordsOnlyWithAnArrow)
{
    auto line = WithRect<esShapeLine>(0x04000005);
    EXPECT_EQ(Stored(*line), kLineBytes);

    auto cap = WithRect<esShapeCap>(0x04000035);
    cap->SetCaps(0x0400, 0x0402);
    const std::vector<BYTE> capBytes = Stored(*cap);
    ASSERT_EQ(capBytes.size(), kLineBytes.size() + 4);
    EXPECT_EQ(capBytes[0], 0x0B);
    EXPECT_EQ(capBytes[1], 0x32);
    EXPECT_EQ(std::vector<BYTE>(capBytes.end() - 4, capBytes.end()), (std::vector<BYTE>{0x00, 0x04, 0x02, 0x04}));
    esShapeCap capBack;
    Load(capBack, Body(capBytes));
    EXPECT_EQ(capBack.GetEndCap(), 0x0402);
    EXPECT_TRUE(capBack.IsEqual(cap.get(), nullptr));

    auto plain = WithRect<esShapeCap>(0x04000005);
    plain->SetCaps(0x0101, 0x0202);
    const std::vector<BYTE> plainBytes = Stored(*plain);
    EXPECT_EQ(std::vector<BYTE>(plainBytes.begin() + 2, plainBytes.end()), Body(kLineBytes));
    esShapeCap plainBack;
    Load(plainBack, Body(plainBytes));
    EXPECT_EQ(plainBack.GetStartCap(), 0x0400);
    EXPECT_EQ(plainBack.GetEndCap(), 0x0400);
}

// A box stores its shapes by type code and makes them again by it: the read shapes equal the
// stored ones, and so do copies; a change anywhere breaks equality.
TEST(ShapeLineStorage, ShapesComeBackThroughABoxAndCopiesAreEqual)
{
    esShapeBox box;
    auto line = WithRect<esShapeLine>(0x04000005);
    line->GetPenInfo()->m_crColor = 0xFF112233;
    line->GetPenInfo()->m_dwStyle = 0x2103;
    auto cap = WithRect<esShapeCap>(0x04000035);
    cap->SetCaps(0x0503, 0x0402);
    esShapeLine* l = line.release();
    esShapeCap* c = cap.release();
    box.AddItem(l);
    box.AddItem(c);
    const std::vector<BYTE> bytes = Stored(box);

    esShapeBox back;
    Load(back, bytes);
    ASSERT_EQ(back.GetChildCount(), 2);
    esShapeBase* first = back.GetFirstChild();
    EXPECT_TRUE(first->isOf(esShapeLine::ID()));
    EXPECT_TRUE(first->IsEqual(l, nullptr));
    EXPECT_TRUE(first->GetNext()->isOf(esShapeCap::ID()));
    EXPECT_TRUE(first->GetNext()->IsEqual(c, nullptr));
    EXPECT_FALSE(first->IsEqual(c, nullptr));

    esShapeCap copy;
    copy.CopyFrom(c, nullptr);
    EXPECT_TRUE(copy.IsEqual(c, nullptr));
    EXPECT_NE(copy.GetSeg(), c->GetSeg());
    EXPECT_EQ(copy.GetSeg()->GetParent(), &copy);
    copy.SetCaps(0x0503, 0x0401);
    EXPECT_FALSE(copy.IsEqual(c, nullptr));
    esShapeLine lineCopy;
    lineCopy.CopyFrom(l, nullptr);
    EXPECT_TRUE(lineCopy.IsEqual(l, nullptr));
    lineCopy.GetPenInfo()->m_nWidth = 81;
    EXPECT_FALSE(lineCopy.IsEqual(l, nullptr));
    lineCopy.CopyFrom(l, nullptr);
    Gdiplus::Matrix shift(1, 0, 0, 1, 5, 0);
    lineCopy.GetSeg()->AppendMatrix(&shift, nullptr);
    EXPECT_FALSE(lineCopy.IsEqual(l, nullptr));
}

// Every cut of the record is damaged data: the memory exception, never a crash or a quiet
// half-read shape.
TEST(ShapeLineStorage, EveryTruncationRaisesTheMemoryException)
{
    auto cap = WithRect<esShapeCap>(0x04000035);
    const std::vector<BYTE> body = Body(Stored(*cap));
    for (size_t n = 0; n < body.size(); n++)
    {
        esShapeCap shape;
        const std::vector<BYTE> cut(body.begin(), body.begin() + n);
        EXPECT_THROW(Load(shape, cut), int) << n;
    }
}

// Damaged and unstorable records: a segment code of no class, a role index the sheet does not
// hold, a shape without its segment, and a box naming a shape kind that is not built.
TEST(ShapeLineStorage, DamagedRecordsAndAShapeWithoutSegmentRaise)
{
    std::vector<BYTE> unknown = Body(kLineBytes);
    unknown[6] = 0x34;
    unknown[7] = 0x12;
    esShapeLine a;
    EXPECT_THROW(Load(a, unknown), int);

    shapetest::SheetUndo open;
    std::vector<BYTE> role = Body(kLineBytes);
    role[4] = 0x05;
    role[5] = 0x00;
    esShapeLine b;
    EXPECT_THROW(Load(b, role), int);
    EXPECT_EQ(b.GetRole(), nullptr);

    esShapeLine empty;
    EXPECT_THROW(Stored(empty), int);

    std::vector<BYTE> box = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x03, 0x3A}; // a link: not built
    esShapeBox reader;
    EXPECT_THROW(Load(reader, box), int);
    EXPECT_EQ(reader.GetChildCount(), 0);
}

// The role travels by its index in the sheet's list, through the list's read buffer.
TEST(ShapeLineStorage, TheRoleIndexTravelsThroughTheSheetsList)
{
    esStyleSheet source(nullptr), target(nullptr);
    source.m_roleSheet.GetIndex(esRole::Create(3));
    auto line = WithRect<esShapeLine>(0x04000005);
    ASSERT_EQ(line->SetRole(&source, u"spin"), 0x3109);
    EXPECT_EQ(line->GetRole()->m_wIndex, 1);

    zMemory block;
    {
        ASSERT_TRUE(source.BeginSerilize(3, esStyleSheet::kCurrentVersion));
        line->CollectStyles(&source);
        zArchive ar(&block, 0);
        source.m_roleSheet.Serialize(ar, &source, 0);
        line->Serialize(ar, &source, 0);
        ar.Close();
        source.EndSerilize();
    }
    esShapeLine back;
    {
        ASSERT_TRUE(target.BeginSerilize(2, esStyleSheet::kCurrentVersion));
        zArchive ar(&block, 1);
        target.m_roleSheet.Serialize(ar, &target, 0);
        EXPECT_EQ(ar.ReadWord(), 0x3109);
        back.Serialize(ar, &target, 0);
        target.EndSerilize();
    }
    ASSERT_NE(back.GetRole(), nullptr);
    EXPECT_EQ(std::u16string(back.GetRole()->GetName()), u"spin");
    EXPECT_EQ(back.GetRole()->GetParent(), &back);
    EXPECT_TRUE(back.IsEqual(line.get(), nullptr));
}

// Files up to 1.0.2.2 did not know the group-outline option; they stored no role either.
TEST(ShapeLineStorage, OldFilesGainTheGroupOutlineFlag)
{
    auto line = std::make_unique<esShapeLine>();
    line->m_dwFlags = 5;
    line->Insert(new CodedSeg(0x4702, {{0, 0}, {100, 50}}), nullptr, 0);
    std::vector<BYTE> body = Body(Stored(*line));
    body.erase(body.begin() + 4, body.begin() + 6);
    for (DWORD version : {0x01000202u, 0x01000203u})
    {
        esStyleSheet sheet(nullptr);
        ASSERT_TRUE(sheet.BeginSerilize(2, version));
        esShapeLine back;
        Load(back, body, &sheet);
        sheet.EndSerilize();
        EXPECT_EQ(back.m_dwFlags, version == 0x01000202u ? 0x04000005u : 5u) << std::hex << version;
        EXPECT_EQ(back.GetSeg()->GetVertexCount(), 2);
        EXPECT_EQ(back.GetPenInfo()->m_nWidth, 80);
    }
}

// With request bit 1 each visible pen colour joins the array once; the 16th fills it.
TEST(ShapeLineColours, ColoursAreCollectedOnceAndTheSixteenthEndsTheCollection)
{
    zArray<DWORD> colours;
    for (DWORD i = 1; i <= 14; i++) colours.Add(0xFF000000 | i);
    esShapeLine line;
    line.GetPenInfo()->m_crColor = 0xFF000003;
    EXPECT_EQ(line.GetColors(&colours, 1), 0);
    EXPECT_EQ(colours.GetCount(), 14u);
    line.GetPenInfo()->m_crColor = 0xFF0000AA;
    EXPECT_EQ(line.GetColors(&colours, 0), 0);
    EXPECT_EQ(line.GetColors(&colours, 1), 0);
    EXPECT_EQ(colours.GetCount(), 15u);
    line.GetPenInfo()->m_crColor = 0;
    EXPECT_EQ(line.GetColors(&colours, 1), 0);
    line.GetPenInfo()->m_crColor = 0xFF0000BB;
    EXPECT_EQ(line.GetColors(&colours, 1), 1);
    EXPECT_EQ(colours.GetCount(), 16u);
}

// A scheme colour becomes the scheme's own colour, recorded for undo; none and ARGB stay.
TEST(ShapeLineColours, FixingColoursReplacesOnlySchemeColours)
{
    const esColorScheme* scheme = esColorScheme::GetActiveColorScheme();
    ASSERT_NE(scheme, nullptr);
    shapetest::SheetUndo open;
    const struct
    {
        DWORD colour, fixed;
        size_t records;
    } cases[] = {
        {0, 0, 0},
        {0xFF123456, 0xFF123456, 0},
        {0xFF01, scheme->GetColor(0xFF01), 1},
    };
    for (const auto& c : cases)
    {
        open.undo.BeginUndoSet(1);
        esShapeLine line;
        line.GetPenInfo()->m_crColor = c.colour;
        line.ToFixColor(scheme);
        EXPECT_EQ(line.GetPenInfo()->m_crColor, c.fixed) << std::hex << c.colour;
        EXPECT_EQ(shapetest::RecordCodes(open.undo).size(), c.records) << std::hex << c.colour;
        if (c.records)
        {
            EXPECT_GE(c.fixed, 0x1000000u);
            shapetest::UndoSet(open.undo);
            EXPECT_EQ(line.GetPenInfo()->m_crColor, c.colour);
        }
    }
}

// The pen items the flags offer, and the arrow items only for an open arrow shape.
TEST(ShapeLineProperties, ItemsFollowTheFlagsAndAClosedArrowShapeOffersNoArrows)
{
    auto ids = [](esPropManager& m) { return shapetest::ItemIds(m, 1280); };
    esShapeCap cap;
    cap.m_dwFlags = 0x04000037;
    cap.GetPenInfo()->m_crColor = 0x80112233;
    cap.GetPenInfo()->m_dwStyle = 0x2103;
    cap.SetCaps(0x0503, 0x0400);
    esPropManager open;
    cap.LoadProp(&open, 0xFF);
    EXPECT_EQ(ids(open), (std::vector<WORD>{1283, 1284, 1286, 1287, 1288, 1289, 1290, 1291, 1297, 1298}));
    esPropGroup* g = open.FindGroup(1280);
    EXPECT_EQ(g->Find(1283)->GetDWordValue(), 0xFF112233u);
    EXPECT_EQ(g->Find(1284)->GetDWordValue(), 0x80u);
    EXPECT_EQ(g->Find(1287)->GetIntValue(), 3);
    EXPECT_EQ(g->Find(1297)->GetIntValue(), 1);
    EXPECT_EQ(g->Find(1298)->GetIntValue(), 2);
    EXPECT_EQ(g->Find(1288)->GetIntValue(), 3);
    EXPECT_EQ(g->Find(1290)->GetIntValue(), 5);

    cap.m_dwFlags |= 0x1000;
    esPropManager closed;
    cap.LoadProp(&closed, 0xFF);
    EXPECT_EQ(ids(closed), (std::vector<WORD>{1283, 1284, 1286, 1287, 1297, 1298}));
    esPropManager onlyWidth;
    cap.LoadProp(&onlyWidth, 0x04);
    EXPECT_EQ(ids(onlyWidth), (std::vector<WORD>{1286}));
}

// Each property change records the old value under its item's code; undo puts it back and the
// record that undo answers puts the new one back again. Unchanged items record nothing.
TEST(ShapeLineProperties, EachChangeRecordsUndoesAndRedoes)
{
    struct Case
    {
        const char* what;
        DWORD flags;
        std::function<void(esPropGroup*)> set;
        std::vector<WORD> codes;
    };
    const std::vector<Case> cases = {
        {"colour", 0x35, [](esPropGroup* g) { g->UpdateItem(1283, (DWORD)0xFF00FF00, 1); }, {1283}},
        {"width", 0x35, [](esPropGroup* g) { g->UpdateItem(1286, 120, 1); }, {1286}},
        {"dash and caps", 0x37, [](esPropGroup* g) {
             g->UpdateItem(1287, 5, 1);
             g->UpdateItem(1298, 3, 1);
         },
         {1287}},
        {"start arrow", 0x35, [](esPropGroup* g) {
             g->UpdateItem(1288, 2, 1);
             g->UpdateItem(1290, 6, 1);
         },
         {1288}},
        {"end arrow", 0x35, [](esPropGroup* g) { g->UpdateItem(1289, 1, 1); }, {1289}},
        {"nothing", 0x37, [](esPropGroup*) {}, {}},
    };
    for (const Case& c : cases)
    {
        shapetest::SheetUndo open;
        auto cap = WithRect<esShapeCap>(0x04000000 | c.flags);
        const Pen before = PenOf(*cap);
        const WORD startBefore = cap->GetStartCap(), endBefore = cap->GetEndCap();
        {
            esPropManager m;
            cap->LoadProp(&m, 0xFF);
            c.set(m.FindGroup(1280));
            cap->SaveProp(&m, 0xFF);
        }
        EXPECT_EQ(shapetest::RecordCodes(open.undo), c.codes) << c.what;
        const Pen after = PenOf(*cap);
        const WORD startAfter = cap->GetStartCap(), endAfter = cap->GetEndCap();
        shapetest::Records redo = shapetest::UndoSet(open.undo);
        EXPECT_EQ(PenOf(*cap).colour, before.colour) << c.what;
        EXPECT_EQ(PenOf(*cap).style, before.style) << c.what;
        EXPECT_EQ(PenOf(*cap).width, before.width) << c.what;
        EXPECT_EQ(cap->GetStartCap(), startBefore) << c.what;
        EXPECT_EQ(cap->GetEndCap(), endBefore) << c.what;
        shapetest::Redo(redo, open.undo);
        EXPECT_EQ(PenOf(*cap).colour, after.colour) << c.what;
        EXPECT_EQ(PenOf(*cap).style, after.style) << c.what;
        EXPECT_EQ(PenOf(*cap).width, after.width) << c.what;
        EXPECT_EQ(cap->GetStartCap(), startAfter) << c.what;
        EXPECT_EQ(cap->GetEndCap(), endAfter) << c.what;
    }
    // The values the cases wrote.
    shapetest::SheetUndo open;
    auto cap = WithRect<esShapeCap>(0x04000037);
    esPropManager m;
    cap->LoadProp(&m, 0xFF);
    m.FindGroup(1280)->UpdateItem(1287, 5, 1);
    m.FindGroup(1280)->UpdateItem(1298, 3, 1);
    m.FindGroup(1280)->UpdateItem(1288, 2, 1);
    m.FindGroup(1280)->UpdateItem(1290, 6, 1);
    cap->SaveProp(&m, 0xFF);
    EXPECT_EQ(cap->GetPenInfo()->m_dwStyle, 0x3005u);
    EXPECT_EQ(cap->GetStartCap(), 0x0602);
}

// A colour chosen for a line of width 0 makes it 40 wide (recorded under 1286); a closed shape
// keeps its pen caps whatever the items say.
TEST(ShapeLineProperties, AColourOnWidthZeroMakesTheLineVisibleAndClosedShapesKeepTheirCaps)
{
    shapetest::SheetUndo open;
    auto line = WithRect<esShapeLine>(0x04000007);
    line->GetPenInfo()->m_nWidth = 0;
    {
        esPropManager m;
        line->LoadProp(&m, 0xFF);
        m.FindGroup(1280)->UpdateItem(1283, (DWORD)0xFF0000FF, 1);
        line->SaveProp(&m, 0xFF);
    }
    EXPECT_EQ(line->GetPenInfo()->m_nWidth, 40);
    EXPECT_EQ(line->GetPenInfo()->m_crColor, 0xFF0000FFu);
    EXPECT_EQ(shapetest::RecordCodes(open.undo), (std::vector<WORD>{1283, 1286}));
    shapetest::UndoSet(open.undo);
    EXPECT_EQ(line->GetPenInfo()->m_nWidth, 0);
    EXPECT_EQ(line->GetPenInfo()->m_crColor, 0xFF01u);

    open.undo.BeginUndoSet(1);
    line->GetPenInfo()->m_nWidth = 80;
    line->m_dwFlags |= 0x1000;
    {
        esPropManager m;
        line->LoadProp(&m, 0xFF);
        m.FindGroup(1280)->UpdateItem(1297, 2, 1);
        m.FindGroup(1280)->UpdateItem(1298, 2, 1);
        line->SaveProp(&m, 0xFF);
    }
    EXPECT_EQ(line->GetPenInfo()->m_dwStyle, 0u);
    EXPECT_TRUE(shapetest::RecordCodes(open.undo).empty());
}

// Snap points by the figure: a grid the middles of its sides and its centre, a bond its two
// ends, a point figure its point; other kinds and a shape without segment none.
TEST(ShapeLineSnapping, SnapPointsFollowTheFigure)
{
    const struct
    {
        WORD code;
        std::vector<POINT> vertices;
        std::vector<POINT> snaps;
        zRect rc;
    } cases[] = {
        {0x6002, {{0, 0}, {100, 40}}, {{50, 0}, {0, 20}, {50, 40}, {100, 20}, {50, 20}}, zRect(0, 0, 100, 40)},
        {0x6010, {{10, 20}, {30, 5}}, {{10, 20}, {30, 5}}, zRect(10, 5, 30, 20)},
        {0x6001, {{7, 8}}, {{7, 8}}, zRect(7, 8, 7, 8)},
        {0x4702, {{0, 0}, {100, 40}}, {}, zRect(1, 2, 3, 4)},
    };
    for (const auto& c : cases)
    {
        esShapeLine line;
        line.Insert(new CodedSeg(c.code, c.vertices), nullptr, 0);
        POINT pts[5]{};
        zRect rc(1, 2, 3, 4);
        ASSERT_EQ(line.GetSnapPoints(pts, rc), (int)c.snaps.size()) << std::hex << c.code;
        for (size_t i = 0; i < c.snaps.size(); i++)
        {
            EXPECT_EQ(pts[i].x, c.snaps[i].x) << std::hex << c.code << " " << i;
            EXPECT_EQ(pts[i].y, c.snaps[i].y) << std::hex << c.code << " " << i;
        }
        EXPECT_TRUE(rc == c.rc) << std::hex << c.code;
    }
    esShapeLine bare;
    POINT pts[5];
    zRect rc;
    EXPECT_EQ(bare.GetSnapPoints(pts, rc), 0);
}

// The segment's handles come first; a list that asks for all handles also gets the shape's
// centre handle, tagged and owned by the shape. A move registers the shape itself, or asks the
// enclosing group.
TEST(ShapeLineHandles, TheCentreHandleJoinsOnlyWhenAllHandlesAreAsked)
{
    esShapeLine line;
    line.Insert(new CodedSeg(0x4702, {{0, 0}, {100, 40}}), nullptr, 0);
    esVertexList plain(0);
    line.GetCtrInfo(&plain, 0, nullptr, -1);
    ASSERT_EQ(plain.GetGroupCount(), 1);
    EXPECT_EQ(plain.GetHead()->GetOwner(), line.GetSeg());
    EXPECT_EQ(plain.GetHead()->GetCount(), 2);

    esVertexList all(0x10);
    line.GetCtrInfo(&all, 0, nullptr, -1);
    ASSERT_EQ(all.GetGroupCount(), 2);
    const esVertexInfo* centre = all.GetHead()->GetNext();
    EXPECT_EQ(centre->GetOwner(), &line);
    EXPECT_EQ(centre->GetId(0), 0x25410000u);
    EXPECT_EQ(centre->GetPoints()[0].x, 50);
    EXPECT_EQ(centre->GetPoints()[0].y, 20);

    esGraphWorker worker;
    line.LoadLines(&worker, 0);
    EXPECT_EQ(worker.GetCount(), 0);
    line.LoadLines(&worker, 1);
    EXPECT_EQ(worker.GetCount(), 1);
}
