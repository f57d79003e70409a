// The formula box segment: identity and the factory, the defaults of new formulas, the stored
// form (exact bytes, round trips, old files and their alignment), the alignment on the anchor,
// dragging the text with undo, crossing lines, drawing and the scene.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/tests/segscene_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esvertexgroup.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"
#include "document/testing/eseq_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
// Lines laid out as the test gives them (eseq_fixture.h).
using MeasuredLine = eqtest::PlacedLine;

// A segment at the anchor whose formula holds the given lines (laid out: a border of 50 around
// them).
std::unique_ptr<esSegFormulaBox> Formula(zPoint anchor, std::vector<esEQLine*> lines, BYTE align = 4)
{
    auto seg = std::make_unique<esSegFormulaBox>(anchor);
    esFormulaBox* f = seg->GetFormula();
    f->RemoveAllItems();
    for (esEQLine* l : lines) f->Append(l);
    f->SetModifiedFlags(1);
    seg->SetAlign(align);
    seg->RecalcLayout();
    return seg;
}

// One line 300 wide, 120 up and 40 down: a formula 400 by 260.
std::unique_ptr<esSegFormulaBox> OneLine(zPoint anchor, BYTE align = 4)
{
    return Formula(anchor, {new MeasuredLine(u"abc", 300, 120, 40, {0, 100, 200, 300})}, align);
}

// Sets an offset through the segment's value undo, as a redo would.
void SetOffset(esSegFormulaBox& seg, WORD code, float value)
{
    zMemory in;
    {
        zArchive w(&in, 0);
        w << value;
    }
    zArchive r(&in, 1);
    zMemory out;
    zArchive o(&out, 0);
    seg.Undo(code, o, r);
}

std::vector<BYTE> Body(const std::vector<BYTE>& bytes)
{
    return std::vector<BYTE>(bytes.begin() + 2, bytes.end());
}

// The statics of new formulas, put back after a test changes them.
struct DefaultsKept
{
    WORD style = esSegFormulaBox::m_wDefStyle;
    DWORD back = esSegFormulaBox::m_def_font.m_crBack;
    ~DefaultsKept()
    {
        esSegFormulaBox::m_wDefStyle = style;
        esSegFormulaBox::m_def_font.m_crBack = back;
    }
};
} // namespace

TEST(SegmentFormulaBox, IsAPointSegmentMadeByTheFactory)
{
    esSegFormulaBox seg(zPoint(3, 4));
    EXPECT_EQ(std::u16string(esSegFormulaBox::ID()), u"esSegFormulaBox");
    EXPECT_EQ(std::u16string(seg.className()), u"esSeg");
    EXPECT_TRUE(seg.isKindOf(u"esSeg"));
    EXPECT_EQ(seg.type(), 0xA002);
    EXPECT_EQ(seg.GetAlign(), 4);
    EXPECT_EQ(VerticesOf(seg), (std::vector<POINT>{{3, 4}}));
    EXPECT_EQ(seg.GetFormula()->GetLineCount(), 1u);
    EXPECT_EQ(seg.GetFormula()->GetParent(), &seg);
    EXPECT_FALSE(seg.IsHasTUI());
    std::unique_ptr<esSeg> made(esSeg::Create(0xA002));
    EXPECT_TRUE(made->isOf(esSegFormulaBox::ID()));
    EXPECT_EQ(esSegFormulaBox::m_wDefStyle, 0x0100);
}

// Without Ctrl a formula is centred, with Ctrl chemical, and the reverse when the default style
// makes formulas chemical; chemical formulas lay out with line offset 100 and flag word 0. The
// background is the default font's back colour.
TEST(SegmentFormulaBox, NewFormulasTakeTheirAlignmentFromTheDefaultStyleAndCtrl)
{
    DefaultsKept kept;
    esSegFormulaBox::m_def_font.m_crBack = 0xFF00FF00;
    esStyleSheet sheet(nullptr);
    const struct
    {
        WORD style;
        int invert;
        BYTE align;
    } cases[] = {{0x0100, 0, 4}, {0x0100, 1, 9}, {0x8100, 0, 9}, {0x8100, 1, 4}};
    for (const auto& c : cases)
    {
        esSegFormulaBox::m_wDefStyle = c.style;
        esSegFormulaBox seg(zPoint(0, 0));
        seg.InitializeEqbox(&sheet, c.invert);
        EXPECT_EQ(seg.GetAlign(), c.align) << std::hex << c.style << " " << c.invert;
        EXPECT_EQ(seg.GetBackColor(), 0xFF00FF00u);
        EXPECT_EQ(seg.GetFormula()->GetSheet(), &sheet);
        EXPECT_EQ(seg.IsChemical(), c.align == 9 ? 1 : 0);
        EXPECT_EQ(seg.GetFormula()->m_nLineOffset, c.align == 9 ? 100 : 0);
        EXPECT_EQ(seg.GetFormula()->GetFlags(), c.align == 9 ? 0 : ES_EQB_DISPLAY);
    }
    // The chemical test reads bit 3 alone: the bottom-right box point counts too.
    esSegFormulaBox corner(zPoint(0, 0));
    corner.SetAlign(8);
    EXPECT_EQ(corner.IsChemical(), 1);
}

// The code, the alignment, the colour, the point, two floats, the identity matrix's one byte,
// then the formula with its own code first (no sheet).
TEST(SegmentFormulaBox, TheStoredFormStartsWithAlignmentColourAnchorAndOffsets)
{
    esSegFormulaBox seg(zPoint(0, 0));
    const std::vector<BYTE> bytes = Stored(seg, 0);
    const std::vector<BYTE> head = {0x02, 0xA0, 0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0,    0,    0,    0, 0, 0, 0, 0, 0x00, 0x05, 0x01};
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)head.size()), head);
    esSegFormulaBox back;
    Load(back, Body(bytes), 0);
    EXPECT_TRUE(back.IsEqual(&seg, nullptr));
    EXPECT_EQ(Stored(back, 0), bytes);
}

// Round trips: with a sheet, without (with the matrix left out), and as an undo snapshot.
TEST(SegmentFormulaBox, RoundTripsWithASheetAndAsAnUndoSnapshot)
{
    auto seg = OneLine(zPoint(500, -700), 0x74);
    seg->SetBackColor(0xFF112233);
    POINT delta{10, 10};
    seg->GetMatrix()->Rotate(30);
    seg->HandMoveText(delta, 0);
    {
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
        const std::vector<BYTE> bytes = Stored(*seg, 0, &sheet);
        sheet.EndSerilize();
        ASSERT_EQ(sheet.BeginSerilize(4, esStyleSheet::kCurrentVersion), 1);
        esSegFormulaBox back;
        Load(back, Body(bytes), 0, &sheet);
        sheet.EndSerilize();
        EXPECT_EQ(back.GetAlign(), seg->GetAlign());
        EXPECT_EQ(back.GetBackColor(), 0xFF112233u);
        EXPECT_EQ(back.GetOffsetX(), seg->GetOffsetX());
        EXPECT_EQ(back.GetFormula()->GetSheet(), &sheet);
        EXPECT_TRUE(back.IsEqual(seg.get(), nullptr));
    }
    {
        const std::vector<BYTE> bytes = Stored(*seg, 1);
        esSegFormulaBox back;
        Load(back, Body(bytes), 1);
        EXPECT_TRUE(back.GetMatrix()->IsIdentity()) << "the matrix stays with the owner";
        EXPECT_EQ(Stored(back, 1), bytes);
    }
    {
        estest::OpenUndo open;
        const std::vector<BYTE> bytes = Stored(*seg, 0);
        esSegFormulaBox back;
        Load(back, Body(bytes), 0);
        EXPECT_TRUE(back.IsEqual(seg.get(), nullptr));
        EXPECT_EQ(Stored(back, 0), bytes);
    }
}

// Offsets that are not numbers are damage, and a short record too; the segment keeps its state.
TEST(SegmentFormulaBox, DamagedOffsetsRaiseTheMemoryException)
{
    esSegFormulaBox seg(zPoint(1, 2));
    std::vector<BYTE> body = Body(Stored(seg, 0));
    const float nan = NAN;
    std::memcpy(body.data() + 13, &nan, 4);
    esSegFormulaBox back(zPoint(9, 9));
    EXPECT_EQ(Raised([&] { Load(back, body, 0); }), 0);
    EXPECT_EQ(VerticesOf(back), (std::vector<POINT>{{9, 9}}));
    EXPECT_EQ(Raised([&] { Load(back, std::vector<BYTE>(body.begin(), body.begin() + 10), 0); }), 0);
}

// A sheet older than 1.0.3.3 has no offsets: the byte becomes old code * 16 + 15 and is
// converted at first use. Codes 9 and 10 put the anchor on the formula's left and right edge at
// the height of the last line's first character; box codes map to box points.
TEST(SegmentFormulaBox, OldFilesStoreAnOldAlignmentConvertedAtFirstUse)
{
    auto make = [](BYTE oldCode) {
        // Alignment, colour, anchor (1000, 2000), no offsets, no matrix, then an old formula
        // without lines: flags with a count, the count 0, the line offset.
        const std::vector<BYTE> body = {oldCode, 0, 0, 0, 0, 0xE8, 0x03, 0, 0, 0xD0, 0x07, 0, 0, 0x08, 0, 0, 0, 0, 0, 0};
        esStyleSheet sheet(nullptr);
        EXPECT_EQ(sheet.BeginSerilize(4, 0x01000302), 1);
        auto back = std::make_unique<esSegFormulaBox>();
        Load(*back, body, 1, &sheet);
        sheet.EndSerilize();
        EXPECT_EQ(back->GetAlign(), (BYTE)(oldCode * 16 + 15));
        EXPECT_EQ(VerticesOf(*back), (std::vector<POINT>{{1000, 2000}}));
        esFormulaBox* f = back->GetFormula();
        f->Initialize(nullptr);
        f->Append(new MeasuredLine(u"ab", 200, 100, 20, {0, 80, 200}));
        f->Append(new MeasuredLine(u"cde", 300, 120, 40, {0, 100, 200, 300}));
        f->SetModifiedFlags(1);
        back->RecalcLayout();
        return back;
    };
    for (BYTE code : {(BYTE)9, (BYTE)10})
    {
        auto seg = make(code);
        const esFormulaBox* f = seg->GetFormula();
        EXPECT_EQ(seg->GetAlign(), 0x54);
        EXPECT_EQ(seg->GetOffsetX(), code == 9 ? 0.0f : 1.0f);
        const POINT chr = f->GetChrOffset(0, -1);
        EXPECT_FLOAT_EQ(seg->GetOffsetY(), (float)chr.y / f->Height());
        EXPECT_EQ(code == 9 ? f->m_nX : f->m_nX + f->m_nWidth, 1000) << (int)code;
        EXPECT_NEAR(f->m_nY + chr.y, 2000, 1);
    }
    const struct
    {
        BYTE old;
        BYTE align;
    } boxes[] = {{0, 0}, {2, 1}, {4, 2}, {7, 3}, {8, 5}, {11, 6}, {13, 7}, {15, 8}};
    for (const auto& b : boxes)
    {
        auto seg = make(b.old);
        EXPECT_EQ(seg->GetAlign(), b.align) << (int)b.old;
        EXPECT_EQ(seg->GetOffsetX(), 0.0f);
    }
}

// A formula without size converts to ratios of 0, never to a division by zero.
TEST(SegmentFormulaBox, AnEmptyFormulaConvertsToZeroRatios)
{
    for (BYTE old : {(BYTE)1, (BYTE)5, (BYTE)9})
    {
        esSegFormulaBox seg(zPoint(0, 0));
        esFormulaBox* f = seg.GetFormula();
        f->m_nWidth = 0;
        f->m_nAscent = f->m_nDescent = 0;
        f->EraseModifyFlags(0);
        seg.SetAlign((BYTE)(old * 16 + 15));
        POINT* pts = nullptr;
        BYTE* types = nullptr;
        seg.GetPts(pts, types);
        delete[] pts;
        delete[] types;
        EXPECT_EQ(seg.GetAlign(), 0x54);
        // The character's anchor lies 50 inside the border: a plain division would give infinity.
        EXPECT_EQ(seg.GetOffsetX(), 0.0f) << (int)old;
        EXPECT_EQ(seg.GetOffsetY(), 0.0f) << (int)old;
    }
}

// Box points put the corner, edge middle or centre on the anchor; character points the
// character's anchor; free alignments count their offsets by mode; indexes out of range are
// clamped to the formula, and the unused codes 13 and 14 centre the formula.
TEST(SegmentFormulaBox, TheAlignmentPutsTheRightPointOfTheFormulaOnTheAnchor)
{
    const struct
    {
        BYTE align;
        float ox;
        float oy;
        LONG x;
        LONG y;
    } cases[] = {
        {0, 0, 0, 1000, 1000},          {4, 0, 0, 800, 870},           {8, 0, 0, 600, 740},
        {13, 0, 0, 800, 870},           {14, 0, 0, 800, 870},          {0x54, 0.25f, 1.0f, 900, 740},
        {0x64, 150, 0.5f, 450, 870},    {0xB4, 150, 70, 1150, 670},    {0xC4, 0, 70, 800, 1070},
    };
    for (const auto& c : cases)
    {
        auto seg = OneLine(zPoint(1000, 1000));
        seg->SetAlign(c.align);
        SetOffset(*seg, 0x0B0E, c.ox);
        SetOffset(*seg, 0x0B0F, c.oy);
        seg->RecalcLayout();
        EXPECT_EQ(seg->GetFormula()->m_nX, c.x) << std::hex << (int)c.align;
        EXPECT_EQ(seg->GetFormula()->m_nY, c.y) << std::hex << (int)c.align;
    }
    // Character anchors: the first character of the first line, and a free index far past the
    // end that lands on the last character of the last line.
    auto chr = OneLine(zPoint(1000, 1000), 9);
    const POINT first = chr->GetFormula()->GetChrOffset(0, 0);
    EXPECT_EQ(chr->GetFormula()->m_nX, 1000 - first.x);
    chr->SetAlign(0x19);
    SetOffset(*chr, 0x0B0E, 1e9f);
    SetOffset(*chr, 0x0B0F, 1e9f);
    chr->RecalcLayout();
    const POINT last = chr->GetFormula()->GetChrOffset(-1, -1);
    EXPECT_EQ(chr->GetFormula()->m_nX, 1000 - last.x);
}

// A preview far away stops 600 beyond the half size and changes nothing; a release stores the
// relation: the anchor left outside is mode 3 with a positive distance, inside mode 1 with a
// ratio in [0, 1]; each change is recorded and undone and redone; a singular matrix answers 0.
TEST(SegmentFormulaBox, DraggingTheTextPreviewsWithinLimitsAndStoresTheRelation)
{
    auto seg = OneLine(zPoint(1000, 1000));
    POINT far{5000, -5000};
    EXPECT_EQ(seg->HandMoveText(far, 1), 1);
    EXPECT_EQ(far, (POINT{200 + 600, -(130 + 600)}));
    EXPECT_EQ(seg->GetAlign(), 4);

    seg->GetMatrix()->Scale(2, 2);
    POINT scaled{5000, 0};
    seg->HandMoveText(scaled, 1);
    EXPECT_EQ(scaled, (POINT{1600, 0})) << "the limit is in the formula's own units";
    seg->GetMatrix()->Reset();

    estest::OpenUndo open;
    POINT right{500, 0};
    EXPECT_EQ(seg->HandMoveText(right, 0), 1);
    EXPECT_EQ(seg->GetAlign(), 0x74);
    EXPECT_FLOAT_EQ(seg->GetOffsetX(), 300.0f);
    EXPECT_FLOAT_EQ(seg->GetOffsetY(), 0.5f);
    seg->RecalcLayout();
    EXPECT_EQ(seg->GetFormula()->m_nX, 1300) << "the anchor is left of the formula";
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_EQ(set->GetCount(), 3);
    std::vector<WORD> codes;
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext)
    {
        auto* item = dynamic_cast<esUnItem*>(r);
        ASSERT_NE(item, nullptr);
        codes.push_back((WORD)(item->GetData()[0] | item->GetData()[1] << 8));
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<WORD>{0x0B0D, 0x0B0E, 0x0B0F}));
    std::vector<esUnBase*> redo;
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) redo.push_back(r->Undo(&open.undo));
    EXPECT_EQ(seg->GetAlign(), 4);
    EXPECT_EQ(seg->GetOffsetX(), 0.0f);
    EXPECT_EQ(seg->GetOffsetY(), 0.0f);
    for (esUnBase* r : redo)
    {
        delete r->Undo(&open.undo);
        delete r;
    }
    EXPECT_EQ(seg->GetAlign(), 0x74);
    EXPECT_FLOAT_EQ(seg->GetOffsetX(), 300.0f);

    auto inside = OneLine(zPoint(0, 0));
    POINT left{-100, 0};
    inside->HandMoveText(left, 0);
    EXPECT_EQ(inside->GetAlign() & 0x30, 0x10);
    EXPECT_GE(inside->GetOffsetX(), 0.0f);
    EXPECT_LE(inside->GetOffsetX(), 1.0f);
    EXPECT_FLOAT_EQ(inside->GetOffsetX(), 0.75f);

    inside->GetMatrix()->Scale(0, 0);
    POINT any{10, 10};
    EXPECT_EQ(inside->HandMoveText(any, 1), 0);
    EXPECT_EQ(any, (POINT{10, 10}));
}

// A line with one end at the anchor stops where it leaves the outline; with neither end within
// 100 of the anchor nothing changes.
TEST(SegmentFormulaBox, LinesFromTheAnchorStopAtTheFormula)
{
    auto seg = OneLine(zPoint(1000, 1000));
    double ta = -1, tb = -1;
    seg->GetEntersectInfo(zPoint(5000, 5000), zPoint(6000, 1000), ta, tb);
    EXPECT_EQ(ta, -1);
    EXPECT_EQ(tb, -1);
    seg->GetEntersectInfo(zPoint(1050, 1000), zPoint(2050, 1000), ta, tb);
    EXPECT_NEAR(ta, 0.25, 1e-9) << "the outline's right side is 300 from the centre";
    EXPECT_EQ(tb, -1);
    ta = -1;
    seg->GetEntersectInfo(zPoint(1000, 3000), zPoint(1000, 1000), ta, tb);
    EXPECT_EQ(ta, -1);
    EXPECT_GT(tb, 0.0);
}

// One handle at the anchor, coded for chemical formulas; hit kinds of the outline and inside.
TEST(SegmentFormulaBox, HandlesAndHits)
{
    auto seg = OneLine(zPoint(1000, 1000), 9);
    esVertexList list(0);
    EXPECT_EQ(seg->GetCtlPts(&list, 0), 1);
    ASSERT_NE(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetHead()->GetCount(), 1);
    EXPECT_EQ(list.GetHead()->GetPoints()[0], (POINT{1000, 1000}));
    EXPECT_EQ(list.GetHead()->GetId(0), 0x44620000u);
    POINT org{};
    EXPECT_EQ(seg->GetDefaultPtOrg(&org), 1);
    EXPECT_EQ(org, (POINT{1000, 1000}));

    // Large enough that the centre is well away from the outline at zoom 100.
    auto plain = Formula(zPoint(1000, 1000), {new MeasuredLine(u"abc", 6000, 3000, 1000, {0, 2000, 4000, 6000})});
    const POINT* pts = plain->get_safe_points(nullptr);
    ASSERT_NE(pts, nullptr);
    esHitTest test;
    test.Initialize(POINT{1000, pts[0].y}, 0, 100, 0);
    EXPECT_EQ(plain->HitTest(&test, 0), 1);
    EXPECT_EQ(test.GetSelType(), 7);
    test.Initialize(POINT{1000, 1000}, 0, 100, 0);
    EXPECT_EQ(plain->HitTest(&test, 0), 1);
    EXPECT_EQ(test.GetSelType(), 23);
    test.Initialize(POINT{1000, 1000}, 0, 100, 0);
    EXPECT_EQ(plain->HitTest(&test, 1), 1);
    EXPECT_EQ(test.GetSelType(), 24);
}

namespace
{
// The pixels a formula at (100, 100) draws on a white surface.
int InkOf(esSegFormulaBox& seg, tag_DRAWPARAM* dp)
{
    testsupport::DibSurface dib{200, 200};
    dib.Fill(kWhite);
    eg_gui::GDC dc{dib.dc()};
    esRender render(&dc, nullptr);
    seg.Draw(&render, dp, nullptr);
    render.ReleaseGraphics();
    return dib.CountNot(kWhite);
}
} // namespace

// Colour 0 fills nothing, a colour fills the outline; flag 0x10000000 draws nothing at all, not
// even the outline of a visible pen.
TEST(SegmentFormulaBox, TheBackgroundFillsOnlyWithAColourAndNothingWhileEditedOver)
{
    esSegFormulaBox seg(zPoint(100, 100));
    esPenInfo none;
    none.m_crColor = 0;
    tag_DRAWPARAM plain{0, &none, nullptr, 0, 0, nullptr, 0};
    EXPECT_EQ(InkOf(seg, &plain), 0);
    seg.SetBackColor(0xFFFF0000);
    EXPECT_GT(InkOf(seg, &plain), 1000);
    esPenInfo pen;
    pen.m_crColor = 0xFF000000;
    pen.m_nWidth = 1;
    tag_DRAWPARAM over{0, &pen, nullptr, 0, 0, nullptr, 0x10000000};
    EXPECT_EQ(InkOf(seg, &over), 0);
}

// In the scene: the subject takes the formula's rectangle; a colour adds a brush and a fill
// geometry, colour 0 neither; without a parent nothing more is added.
TEST(SegmentFormulaBox, TheSceneGetsABrushOnlyForABackgroundColour)
{
    auto count = [](esSegFormulaBox& seg)
    {
        return LoadedWithNoPen(seg,
                               [](elfSubject& subject)
                               {
                                   int brushes = 0;
                                   for (int i = 0; i < subject.GetCount(); i++)
                                       if (dynamic_cast<elfSolidBrush*>(subject.GetAt(i))) brushes++;
                                   return brushes;
                               });
    };
    Shape shape;
    auto seg = OneLine(zPoint(0, 0));
    seg->SetParent(&shape);
    EXPECT_EQ(count(*seg), 0);
    seg->SetBackColor(0xFF00FF00);
    EXPECT_EQ(count(*seg), 1);
    seg->SetParent(nullptr);
    EXPECT_EQ(count(*seg), 0);
}

// A copy has the source's anchor, alignment, colour, offsets, matrix and a formula of its own;
// another kind of segment copies nothing.
TEST(SegmentFormulaBox, CopiesOwnTheirFormula)
{
    auto seg = OneLine(zPoint(40, 50), 0x74);
    seg->SetBackColor(0xFF445566);
    seg->GetMatrix()->Rotate(15);
    esSegFormulaBox copy(zPoint(0, 0));
    copy.CopyFrom(seg.get(), nullptr);
    EXPECT_TRUE(copy.IsEqual(seg.get(), nullptr));
    EXPECT_NE(copy.GetFormula(), seg->GetFormula());
    EXPECT_EQ(copy.GetFormula()->GetParent(), &copy);
    EXPECT_EQ(Stored(copy, 0), Stored(*seg, 0));
    PlainSeg other(0x4702, {{1, 1}, {2, 2}});
    esSegFormulaBox untouched(zPoint(7, 7));
    untouched.CopyFrom(&other, nullptr);
    EXPECT_EQ(VerticesOf(untouched), (std::vector<POINT>{{7, 7}}));
}

// A new back colour is recorded under 0x0B05 and undone; the same colour records nothing.
TEST(SegmentFormulaBox, AStyleWithAnotherBackColourIsRecorded)
{
    esStyleSheet sheet(nullptr);
    esSegFormulaBox seg(zPoint(0, 0));
    seg.OnCreate(&sheet);
    esFont font;
    font.m_crBack = 0xFF0000FF;
    estest::OpenUndo open;
    seg.ModifyStyle(&font, &sheet, &open.undo);
    EXPECT_EQ(seg.GetBackColor(), 0xFF0000FFu);
    std::vector<esUnBase*> colours;
    for (esUnBase* r = open.undo.GetCurRec()->GetFirst(); r; r = r->m_pNext)
        if (auto* item = dynamic_cast<esUnItem*>(r); item && item->GetLength() >= 2 && item->GetData()[0] == 0x05 && item->GetData()[1] == 0x0B)
            colours.push_back(r);
    ASSERT_EQ(colours.size(), 1u);
    delete colours[0]->Undo(&open.undo);
    EXPECT_EQ(seg.GetBackColor(), 0u);
    seg.SetBackColor(0xFF0000FF);
    seg.ModifyStyle(&font, &sheet, &open.undo);
    int after = 0;
    for (esUnBase* r = open.undo.GetCurRec()->GetFirst(); r; r = r->m_pNext)
        if (auto* item = dynamic_cast<esUnItem*>(r); item && item->GetData()[0] == 0x05 && item->GetData()[1] == 0x0B) after++;
    EXPECT_EQ(after, 1) << "the same colour again records nothing";
    seg.ModifyStyle(nullptr, &sheet, &open.undo);
    EXPECT_EQ(seg.GetBackColor(), 0xFF0000FFu) << "no font, no change";
}

// The anchor follows a moved handle, taken back through the segment matrix, and the vertex
// group's first moved vertex must be the anchor.
TEST(SegmentFormulaBox, TheAnchorFollowsItsHandle)
{
    esSegFormulaBox seg(zPoint(0, 0));
    seg.GetMatrix()->Translate(100, 200);
    seg.MovePoint(zPoint(150, 260), 0, 0, nullptr);
    EXPECT_EQ(VerticesOf(seg), (std::vector<POINT>{{50, 60}}));
    esVertexGroup group(&seg);
    group.AddAcme(0, 1);
    POINT to{110, 210};
    EXPECT_EQ(seg.MoveAcmePoints(&group, &to, 1), 1);
    EXPECT_EQ(VerticesOf(seg), (std::vector<POINT>{{10, 10}}));
    esVertexGroup second(&seg);
    second.AddAcme(1, 1);
    EXPECT_EQ(seg.MoveAcmePoints(&second, &to, 1), 1);
    EXPECT_EQ(VerticesOf(seg), (std::vector<POINT>{{10, 10}})) << "not the anchor's vertex";
}

// Anchors and offsets far out of any page (found by fuzzing) keep the formula and its outline
// inside the coordinate range: the position stops at 2^29 either way, and the outline stands
// its margin around the formula there.
TEST(SegmentFormulaBox, HostileAnchorsAndOffsetsStopAtTheCoordinateLimit)
{
    const LONG limit = 1 << 29;
    auto outlineFits = [](esSegFormulaBox& seg) {
        int n = 0;
        const POINT* v = seg.GetPoints(n);
        const RECT r = seg.GetFormula()->GetBounds();
        return n == 5 && v[0].x == r.left - 100 && v[0].y == r.top - 100 && v[2].x == r.right + 100 &&
               v[2].y == r.bottom + 100;
    };
    // The record as found: no matrix, an offset of -1.7e38 beside an anchor of (61, 16776960).
    const std::vector<BYTE> found = {0xFE, 0xE6, 0xF0, 0xCC, 0xCC, 0x3D, 0x00, 0x00, 0x00, 0x00, 0xFF,
                                     0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
                                     0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    esSegFormulaBox read;
    bool loaded = true;
    try
    {
        Load(read, found, 1);
    }
    catch (int)
    {
        loaded = false;
    }
    if (loaded)
    {
        read.RecalcLayout();
        EXPECT_LE(std::abs((long long)read.GetFormula()->m_nX), (long long)limit);
        EXPECT_LE(std::abs((long long)read.GetFormula()->m_nY), (long long)limit);
        EXPECT_TRUE(outlineFits(read));
    }

    const struct
    {
        zPoint anchor;
        BYTE align;
        float ox;
        float oy;
        LONG x;
        LONG y;
    } cases[] = {
        {zPoint(1000, 1000), 0xB4, -3e38f, 3e38f, -limit, -limit},
        {zPoint(1000, 1000), 0x54, 3e38f, -3e38f, -limit, limit},
        {zPoint(2147483000, -2147483000), 0, 0, 0, limit, -limit},
        // Far, but inside the limit: placed exactly as before.
        {zPoint(500000000, -500000000), 0, 0, 0, 500000000, -500000000},
        {zPoint(1000, 1000), 0xB4, 150, 70, 1150, 670},
    };
    for (const auto& c : cases)
    {
        auto seg = OneLine(c.anchor);
        seg->SetAlign(c.align);
        SetOffset(*seg, 0x0B0E, c.ox);
        SetOffset(*seg, 0x0B0F, c.oy);
        seg->RecalcLayout();
        EXPECT_EQ(seg->GetFormula()->m_nX, c.x) << c.ox;
        EXPECT_EQ(seg->GetFormula()->m_nY, c.y) << c.oy;
        EXPECT_TRUE(outlineFits(*seg)) << c.ox;
    }

    // A line as wide as the range: a box that ends at the range's end keeps its outline there.
    for (LONG x : {0, 1000000, -1000000})
    {
        auto wide = Formula(zPoint(x, 0), {new MeasuredLine(u"abc", 2147483000, 120, 40, {0, 100, 200, 2147483000})}, 0);
        int n = 0;
        const POINT* v = wide->GetPoints(n);
        const RECT r = wide->GetFormula()->GetBounds();
        ASSERT_EQ(n, 5);
        EXPECT_EQ(v[2].x, zHoldL((long long)r.right + 100)) << x;
        EXPECT_EQ(v[0].x, r.left - 100) << x;
        EXPECT_EQ(v[2].y, r.bottom + 100) << x;
    }
    // Lines taller and wider than any page: the formula's extents are held to 2^28 each.
    auto tall = Formula(zPoint(0, 0), {new MeasuredLine(u"abc", 2147483000, 1073741873, 1073741873, {0, 1, 2, 3})}, 0);
    EXPECT_EQ(tall->GetFormula()->m_nWidth, 1 << 28);
    EXPECT_EQ(tall->GetFormula()->Height(), 1 << 29);
}

// Records as found by fuzzing (no matrix) whose formula holds an in-line canvas: framed by a
// custom outline of one point, with guide lines whose origin is not a number. The record read
// back equals its source, and the copy stores the same bytes as the record. The character counts
// the fuzzer left negative are zero here: the reader refuses a negative count as damage.
TEST(SegmentFormulaBox, ACopyStoresTheSameBytesAsItsSourceWithAnInlineCanvasOutline)
{
    const char* records[] = {
        "ffffff21fc177d7eb95fff009fffffda4100241a00004000000300000000000040000000003e000020410000"
        "0000000040004000001a00000000000300070000000000000000000000000000000000000000000000000000"
        "0000000000021a000a000000030000000000000000010000400400000000082524400024240000301aa06000"
        "00ff00204100241a000040000003000000000000405f30811a3e00002041001a000003000000000100000001"
        "000000004e000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "4004000000000000000000000000000000000000000000000000000000000000000000000000000008252481"
        "36002e20",
        "ffffff21fc177d7eb95fff009fffffda4100000000000001730300000000000040000000003e000028410000"
        "0000000110620000001a00000000000300070000000000000000000000000000000000000000000000000000"
        "00021a000a0000000300000000000000000100004004000000000825244000242400003168686868ff02a0ff"
        "ffffff7efc001a000000000000000000000000000000000000000000000000000000000000021a000a000000"
        "03000000000000000001000040003168686868686868686868686868ff590000204117477da000ff60000020"
        "4100001a000040000003000000000000405f301a813e0000204100400560ff0040004000001a000000000003"
        "0028000000000000000000000000000000000000de000000ffffffff00000000000000000000000000000000"
        "000000000000241a0000403b3b3b3b3b3b3b3b3b04000000000825248137060000405f307e1a81002e210020"
        "0020",
    };
    for (const char* hex : records)
    {
        esSegFormulaBox read;
        Load(read, HexBytes(hex), 1);
        const std::vector<BYTE> once = Stored(read, 1);
        esSegFormulaBox back;
        // The type code stays with the owner.
        Load(back, std::vector<BYTE>(once.begin() + 2, once.end()), 1);
        EXPECT_TRUE(back.IsEqual(&read, nullptr));
        EXPECT_EQ(Stored(back, 1), once);
        ExpectACopyStoresTheSame(read, once, 1);
    }
}

// A formula whose text holds a table: a copy of the box copies the table with its placement in
// the text, so that it stores the same bytes as its source (a record a fuzzer found: the copy
// stored the anchor without its table). Its negative character counts are zero here, as the
// reader refuses them as damage.
TEST(SegmentFormulaBox, ACopyStoresTheSameBytesAsItsSourceWithATableInItsText)
{
    const char* hex =
        "c1000000000000000000000000000000000000000000000000000b0000000000000000000000000000000000"
        "000000000ad99802106200000000000000000000000000000000000004000000000000000000000000000000"
        "0000000000000000000000000000000040000000030000000000000000010062100430110b00000000fffa00"
        "0000000000000000000000000000000000000000ffe82a011062000004000000000000000000000000000000"
        "000000000000000000000000000000000000000003000000000000000000000015ff0000fffffdff00000000"
        "0000000000000000030000621002987517004e31305f5f637878616269763132305f5f73695f636c6173735f"
        "747970655f69bd06500000000000000000000000000000000000000000000000000000000040000000030000"
        "babababababababababababababababababababababababababababababababababababababababababababa"
        "bababababababababababababababababababababababababababababababababababa00000000bababababa"
        "ba00000000babababababa00000000bababababababababababababababababababababababababa00000000"
        "0000010062100431110b00000000fffafb6110006dd91b300f0000000120";
    esSegFormulaBox read;
    Load(read, HexBytes(hex), 0);
    ExpectACopyStoresTheSame(read, Stored(read, 0), 0);
}
