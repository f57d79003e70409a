// The label segment: the box on its grid and free positions, dragging the text, the scripts and
// the fraction, the stored form (exact bytes, versions, damaged records), the text blob of undo,
// the property bag, the restyle broadcast, drawing and the scene.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/formula/estemplates.h"
#include "document/geometry/eshittest.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esseglable.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/esequbox.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
DWORD Lengths(int l1, int l2, int l3, BYTE flags = 0)
{
    return (DWORD)l1 | ((DWORD)l2 << 8) | ((DWORD)l3 << 16) | ((DWORD)flags << 24);
}

struct LabelSheet
{
    esStyleSheet sheet{nullptr};
    LabelSheet() { sheet.CheckMakeFont0(); }
};

std::unique_ptr<esSegLable> Label(esStyleSheet* sheet, zPoint anchor, const std::u16string& text, DWORD lengths,
                                  WORD margin = 0)
{
    auto seg = std::make_unique<esSegLable>(anchor, text.c_str(), lengths, 0, margin);
    seg->Initialize(sheet);
    return seg;
}

// The box's left, top, right and bottom from the built outline.
RECT Box(esSegLable& seg)
{
    const std::vector<POINT> p = BuiltPoints(seg);
    EXPECT_EQ(p.size(), 5u);
    if (p.size() < 5) return RECT{};
    return RECT{p[0].x, p[0].y, p[2].x, p[2].y};
}

std::vector<BYTE> Body(const std::vector<BYTE>& bytes)
{
    return std::vector<BYTE>(bytes.begin() + 2, bytes.end());
}

// Replays the open set's records, newest first, as an undo does.
void UndoAll(estest::OpenUndo& open)
{
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    ASSERT_GT(set->GetCount(), 0);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) delete r->Undo(&open.undo);
}

esTextItem* TemplateOf(const esSegLable& seg)
{
    const esEQLine& line = seg.GetLine();
    for (int i = 0; i < line.length(); i++)
        if (esChrObj* obj = line.GetChrObj(i); obj && obj->isKindOf(esTextItem::ID())) return static_cast<esTextItem*>(obj);
    return nullptr;
}

std::u16string BoxText(esTextItem* item, int b)
{
    esEquBox* box = item ? item->box(b) : nullptr;
    esTextLine* line = box ? box->GetFirst() : nullptr;
    std::u16string out;
    for (int i = 0; line && i < line->length(); i++) out += line->GetAt(i);
    return out;
}
} // namespace

TEST(LabelSegment, IsAPointSegmentMadeByTheFactory)
{
    esSegLable seg(zPoint(3, 4), u"AB", Lengths(1, 1, 0, 0x30), 7, 40);
    EXPECT_EQ(std::u16string(seg.className()), u"esSeg");
    EXPECT_TRUE(seg.isOf(esSegLable::ID()));
    EXPECT_EQ(seg.type(), 0x600D);
    EXPECT_EQ(VerticesOf(seg), (std::vector<POINT>{{3, 4}}));
    EXPECT_EQ(seg.GetFont(), 7);
    EXPECT_EQ(seg.GetMargin(), 40);
    EXPECT_EQ(seg.GetFlags(), 0x30);
    EXPECT_EQ(seg.GetPos(), 4);
    EXPECT_EQ(seg.GetLen(0), 1);
    EXPECT_EQ(seg.GetLen(1), 1);
    EXPECT_EQ(std::u16string(seg.GetText()), u"AB");
    std::unique_ptr<esSeg> made(esSeg::Create(0x600D));
    EXPECT_TRUE(made->isOf(esSegLable::ID()));
    // Without a font sheet the label lays out and draws nothing.
    esSegLable bare(zPoint(0, 0), u"A", Lengths(1, 0, 0), 0, 0);
    EXPECT_EQ(bare.GetLableFreature(), 0u);
    bare.LayoutText();
    EXPECT_EQ(bare.GetLine().length(), 0);
}

// Code 4 centres the box on the anchor, 0 puts it wholly above-left, 8 wholly below-right; the
// resolved position lands in the flags and a frame adds the margin on every side.
TEST(LabelSegment, GridCodesPlaceTheBoxAroundTheAnchor)
{
    LabelSheet s;
    const zPoint a(5000, 3000);
    for (BYTE code = 0; code < 9; code++)
        for (BYTE frame : {(BYTE)0, (BYTE)ES_LABLE_FRAME})
        {
            auto seg = Label(&s.sheet, a, u"A", Lengths(1, 0, 0, frame), 60);
            seg->SetPos(code);
            const RECT r = Box(*seg);
            const int m = frame ? 60 : 0;
            const int w = seg->GetLine().m_nWidth + 2 * m, h = seg->GetLine().Height() + 2 * m;
            ASSERT_GT(w, 0);
            EXPECT_EQ(r.right - r.left, w);
            EXPECT_EQ(r.bottom - r.top, h);
            EXPECT_EQ(r.left, a.x - w + (code % 3) * (w / 2)) << (int)code;
            EXPECT_EQ(r.top, a.y - h + (code / 3) * (h / 2)) << (int)code;
            EXPECT_EQ(seg->GetFlags() & ES_LABLE_GRID_MASK, code);
        }
    auto zero = Label(&s.sheet, a, u"A", Lengths(1, 0, 0));
    zero->SetPos(0);
    const RECT r0 = Box(*zero);
    EXPECT_LE(r0.right, a.x);
    EXPECT_LE(r0.bottom, a.y);
}

// Free positions: each mode pair puts the box by its offsets, and the column and row resolve.
TEST(LabelSegment, FreePositionsUseTheirModesAndOffsets)
{
    LabelSheet s;
    const zPoint a(0, 0);
    const struct
    {
        BYTE pos;
        float ox, oy;
        int grid;
    } cases[] = {{0x30 | 0xC0, 250, 100, 8}, {0x20 | 0x80, 250, 100, 0}, {0x10 | 0x40, 0.5f, 0.5f, 4}, {0x10, 0.25f, 0, 4}};
    for (const auto& c : cases)
    {
        auto seg = Label(&s.sheet, a, u"A", Lengths(1, 0, 0));
        seg->SetPos(c.pos);
        zMemory in;
        {
            zArchive w(&in, 0);
            w << c.ox << c.oy;
        }
        zArchive r(&in, 1);
        zMemory out;
        zArchive o(&out, 0);
        seg->Undo(ES_UNDO_LABLE_OFFSETX, o, r);
        seg->Undo(ES_UNDO_LABLE_OFFSETY, o, r);
        const RECT b = Box(*seg);
        const int w = seg->GetLine().m_nWidth, h = seg->GetLine().Height();
        LONG left = 0, top = 0;
        switch (c.pos & 0x30)
        {
        case 0x10: left = (LONG)(w * c.ox) - w; break;
        case 0x20: left = -(LONG)c.ox - w; break;
        case 0x30: left = (LONG)c.ox; break;
        default: left = -w / 2;
        }
        switch (c.pos & 0xC0)
        {
        case 0x40: top = (LONG)(h * c.oy) - h; break;
        case 0x80: top = -(LONG)c.oy - h; break;
        case 0xC0: top = (LONG)c.oy; break;
        default: top = -h / 2;
        }
        EXPECT_EQ(b.left, left) << std::hex << (int)c.pos;
        EXPECT_EQ(b.top, top) << std::hex << (int)c.pos;
        EXPECT_EQ(seg->GetFlags() & ES_LABLE_GRID_MASK, c.grid);
    }
}

// A drop wholly right of the anchor gives mode 0x30 with the gap from the anchor to the box's
// left edge, and the next layout puts the box exactly there; undo puts the old place back.
TEST(LabelSegment, DraggingTheTextRightKeepsTheExactGapAndUndoes)
{
    LabelSheet s;
    auto seg = Label(&s.sheet, zPoint(1000, 1000), u"A", Lengths(1, 0, 0));
    const RECT before = Box(*seg);
    const int w = before.right - before.left;
    estest::OpenUndo open;
    POINT delta{w + 700, 0};
    ASSERT_EQ(seg->HandMoveText(delta, 0), 1);
    EXPECT_EQ(seg->GetPos() & 0x30, 0x30);
    const float gap = seg->GetOffsetX();
    EXPECT_NEAR(gap, (float)(before.left + w + 700 - 1000), 1.0f);
    const RECT after = Box(*seg);
    EXPECT_EQ(after.left, 1000 + (LONG)gap);
    EXPECT_EQ(after.top, before.top);
    UndoAll(open);
    EXPECT_EQ(seg->GetPos(), 4);
    EXPECT_EQ(seg->GetOffsetX(), 0.0f);
    EXPECT_EQ(Box(*seg).left, before.left);
}

// The preview never moves the centre further than half the size plus max(margin, 600), and the
// label itself stays; a matrix that cannot be inverted answers 0.
TEST(LabelSegment, ThePreviewClampsTheDragAndLeavesTheLabel)
{
    LabelSheet s;
    for (WORD margin : {(WORD)0, (WORD)900})
    {
        auto seg = Label(&s.sheet, zPoint(0, 0), u"A", Lengths(1, 0, 0), margin);
        const RECT b = Box(*seg);
        const int hw = (b.right - b.left) / 2, hh = (b.bottom - b.top) / 2;
        const int g = std::max<int>(margin, 600);
        POINT delta{100000, -100000};
        ASSERT_EQ(seg->HandMoveText(delta, 1), 1);
        EXPECT_NEAR(delta.x, hw + g, 1);
        EXPECT_NEAR(delta.y, -(hh + g), 1);
        EXPECT_EQ(seg->GetPos(), 4);
    }
    auto flat = Label(&s.sheet, zPoint(0, 0), u"A", Lengths(1, 0, 0));
    const float zero[6] = {0, 0, 0, 0, 0, 0};
    flat->SetMatrixElements(zero);
    POINT delta{10, 10};
    EXPECT_EQ(flat->HandMoveText(delta, 0), 0);
}

// A drop in a box of no width keeps a finite fraction (never NaN).
TEST(LabelSegment, ADropOnAnEmptyBoxStoresAFiniteRatio)
{
    LabelSheet s;
    esSegLable seg(zPoint(0, 0), u"", Lengths(0, 0, 0), 0, 0);
    seg.Initialize(&s.sheet);
    POINT delta{0, 0};
    ASSERT_EQ(seg.HandMoveText(delta, 0), 1);
    EXPECT_TRUE(std::isfinite(seg.GetOffsetX()));
    EXPECT_TRUE(std::isfinite(seg.GetOffsetY()));
}

// Scripts: one raised box, one lowered box, or both (upper raised, lower read after it); the
// fraction layout always adds a fraction, with an empty box for a missing part.
TEST(LabelSegment, ScriptsAndFractionsFollowTheParts)
{
    LabelSheet s;
    const struct
    {
        std::u16string text;
        int l1, l2, l3;
        BYTE flags;
        WORD style;
        std::u16string box0, box1;
    } cases[] = {
        {u"x12", 1, 1, 1, 0, 0x00C2, u"1", u"2"}, {u"x1", 1, 1, 0, 0, 0x0041, u"1", u""},
        {u"x2", 1, 0, 1, 0, 0x0081, u"2", u""},   {u"12", 0, 1, 1, 0, 0x00C2, u"1", u"2"},
        {u"a3", 1, 0, 1, ES_LABLE_FRACTION, 0, u"", u"3"},
    };
    for (const auto& c : cases)
    {
        auto seg = Label(&s.sheet, zPoint(0, 0), c.text, Lengths(c.l1, c.l2, c.l3, c.flags));
        seg->LayoutText();
        esTextItem* item = TemplateOf(*seg);
        ASSERT_NE(item, nullptr) << std::string(c.text.begin(), c.text.end());
        if (c.flags & ES_LABLE_FRACTION)
            EXPECT_TRUE(item->isKindOf(esTmplFrac::ID()));
        else
        {
            EXPECT_TRUE(item->isKindOf(esTmplScript::ID()));
            EXPECT_EQ(item->GetStyle(), c.style);
        }
        EXPECT_EQ(BoxText(item, 0), c.box0);
        EXPECT_EQ(BoxText(item, 1), c.box1);
        EXPECT_EQ(seg->GetLine().GetAt(0) == c.text[0], c.l1 > 0);
    }
    auto plain = Label(&s.sheet, zPoint(0, 0), u"A", Lengths(1, 0, 0));
    plain->LayoutText();
    EXPECT_EQ(TemplateOf(*plain), nullptr);
}

// The stored form after the point segment: font, margin, three lengths, flags, position, two
// floats and the UTF-16 text without a length; store, load and store give the same bytes.
TEST(LabelSegment, TheStoredFormIsExactAndRoundTrips)
{
    esSegLable seg(zPoint(0, 0), u"AB1", Lengths(2, 1, 0, 0x30), 0x0102, 0x0304);
    const std::vector<BYTE> bytes = Stored(seg, 1);
    const std::vector<BYTE> tail = {0x02, 0x01, 0x04, 0x03, 2, 1, 0, 0x30, 4, 0, 0, 0, 0, 0, 0, 0, 0,
                                    'A',  0,    'B',  0,    '1', 0};
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - (long)tail.size(), bytes.end()), tail);
    esSegLable back;
    Load(back, Body(bytes), 1);
    EXPECT_TRUE(back.IsEqual(&seg, nullptr));
    EXPECT_EQ(Stored(back, 1), bytes);
    EXPECT_EQ(std::u16string(back.GetText()), u"AB1");
}

// Versions: before 0x01000202 there is no position byte or offsets (the position is the flags'
// low nibble); before 0x02000735 a centred label loses its dot; collecting raises the version.
TEST(LabelSegment, OldVersionsReadWithoutPositionAndDropTheCentredDot)
{
    const struct
    {
        DWORD version;
        BYTE flags;
        BYTE pos;
        BYTE wantFlags;
        BYTE wantPos;
    } cases[] = {{0x01000201, 0x14, 0, 0x04, 4}, {0x01000201, 0x12, 0, 0x12, 2},
                 {0x02000734, 0x14, 0x34, 0x04, 0x34}, {0x02000735, 0x14, 0x34, 0x14, 0x34}};
    for (const auto& c : cases)
    {
        esStyleSheet sheet(nullptr);
        sheet.CheckMakeFont0();
        zMemory block;
        {
            zArchive w(&block, 0);
            w << (WORD)0 << (WORD)0 << (WORD)0 << (BYTE)1 << (BYTE)0 << (BYTE)0 << c.flags;
            if (c.version >= 0x01000202) w << c.pos << 1.5f << 2.5f;
            w << (WORD)u'A';
        }
        ASSERT_EQ(sheet.BeginSerilize((enmSMode)4, c.version), 1);
        esSegLable back;
        zArchive r(&block, 1);
        back.Serialize(r, &sheet, 1);
        sheet.EndSerilize();
        EXPECT_EQ(back.GetFlags(), c.wantFlags) << std::hex << c.version;
        EXPECT_EQ(back.GetPos(), c.wantPos) << std::hex << c.version;
        EXPECT_EQ(back.GetFontSheet(), &sheet);
    }
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize((enmSMode)3, 0x01000100), 1);
    esSegLable seg(zPoint(0, 0), u"A", Lengths(1, 0, 0), 0, 0);
    seg.CollectStyles(&sheet);
    EXPECT_EQ(sheet.version(), 0x01000202u);
    sheet.EndSerilize();
}

// Every cut of the record raises and leaves the label as it was; non-finite offsets raise too.
TEST(LabelSegment, DamagedRecordsRaiseAndLeaveTheLabel)
{
    esSegLable seg(zPoint(10, 20), u"AB", Lengths(1, 1, 0, 0x10), 0, 8);
    const std::vector<BYTE> body = Body(Stored(seg, 1));
    for (size_t cut = 0; cut < body.size(); cut++)
    {
        esSegLable target(zPoint(-5, -6), u"Q", Lengths(1, 0, 0), 0, 2);
        int raised = 0;
        try
        {
            Load(target, std::vector<BYTE>(body.begin(), body.begin() + (long)cut), 1);
        }
        catch (int)
        {
            raised = 1;
        }
        EXPECT_EQ(raised, 1) << cut;
        EXPECT_EQ(VerticesOf(target), (std::vector<POINT>{{-5, -6}})) << cut;
        EXPECT_EQ(std::u16string(target.GetText()), u"Q");
        EXPECT_EQ(target.GetMargin(), 2);
    }
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        std::vector<BYTE> broken = body;
        // The x offset sits 15 bytes before the end: 8 floats' bytes, then 4 of the text.
        std::memcpy(broken.data() + broken.size() - 4 - 8, &bad, 4);
        esSegLable target;
        EXPECT_THROW(Load(target, broken, 1), int);
        EXPECT_EQ(target.GetText(), nullptr);
    }
}

// A part longer than 255 code units is cut to 255 when it is set: the record stays readable.
TEST(LabelSegment, APartOverTheByteLengthIsCutTo255)
{
    esSegLable seg(zPoint(0, 0), u"", Lengths(0, 0, 0), 0, 0);
    seg.SetParts(zwstr(std::u16string(300, u'x').c_str()), zwstr(u"1"), zwstr(u""));
    EXPECT_EQ(seg.GetLen(0), 255);
    EXPECT_EQ(seg.GetLen(1), 1);
    EXPECT_EQ(seg.GetText()[255], u'1');
    const std::vector<BYTE> bytes = Stored(seg, 1);
    esSegLable back;
    Load(back, Body(bytes), 1);
    EXPECT_EQ(back.GetTextLength(), 256);
    EXPECT_TRUE(back.IsEqual(&seg, nullptr));
}

// The text blob: three lengths and the text with its terminator, 2L + 5 bytes; making it detaches
// the text; the text record swaps blobs both ways.
TEST(LabelSegment, TheTextBlobIsTwoLPlusFiveAndSwapsForUndo)
{
    esSegLable seg(zPoint(0, 0), u"AB1", Lengths(2, 1, 0), 0, 0);
    int size = 0;
    void* blob = seg.GetTextData(size);
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(size, 11);
    EXPECT_EQ(estest::Bytes(blob, size), (std::vector<BYTE>{2, 1, 0, 'A', 0, 'B', 0, '1', 0, 0, 0}));
    EXPECT_EQ(seg.GetText(), nullptr);
    int none = 7;
    EXPECT_EQ(seg.GetTextData(none), nullptr);
    EXPECT_EQ(none, 0);
    esSegLable other(zPoint(0, 0), u"Z", Lengths(1, 0, 0), 0, 0);
    WORD code = ES_UNDO_LABLE_TEXT;
    void* reverse = other.Undata(code, blob, size);
    EXPECT_EQ(std::u16string(other.GetText()), u"AB1");
    EXPECT_EQ(other.GetLen(0), 2);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(estest::Bytes(reverse, size), (std::vector<BYTE>{1, 0, 0, 'Z', 0, 0, 0}));
    // A blob too short for its lengths is not applied.
    BYTE shortBlob[5] = {3, 0, 0, 'A', 0};
    int shortSize = 5;
    EXPECT_EQ(other.Undata(code, shortBlob, shortSize), shortBlob);
    EXPECT_EQ(std::u16string(other.GetText()), u"AB1");
    std::free(blob);
    std::free(reverse);
}

// The property bag: flags and position write through undo; the text changes only in the dialog's
// mode, never to an empty main text with a missing part, and undo brings the old text back.
TEST(LabelSegment, ThePropertyBagWritesFlagsAndTextWithUndo)
{
    LabelSheet s;
    auto seg = Label(&s.sheet, zPoint(0, 0), u"A", Lengths(1, 0, 0));
    esPropManager bag(&s.sheet);
    seg->LoadProp(&bag, 0);
    esPropGroup* group = bag.FindGroup(ES_PROP_LABLE);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Find(ES_PROP_LABLE_POS)->GetIntValue(), 4);
    EXPECT_EQ(std::u16string(group->Find(ES_PROP_LABLE_MAIN)->GetStringValue()), u"A");
    {
        estest::OpenUndo open;
        group->UpdateItem(ES_PROP_LABLE_FRAME, 1, 1);
        group->UpdateItem(ES_PROP_LABLE_MAIN, zwstr(u"B"), 1);
        group->UpdateItem(ES_PROP_LABLE_LOWER, zwstr(u"2"), 1);
        seg->SaveProp(&bag, 0);
        EXPECT_EQ(seg->GetFlags() & ES_LABLE_FRAME, ES_LABLE_FRAME);
        EXPECT_EQ(std::u16string(seg->GetText()), u"A") << "outside the dialog the text stays";
        seg->SaveProp(&bag, 0x1000000);
        EXPECT_EQ(std::u16string(seg->GetText()), u"B2");
        EXPECT_EQ(seg->GetLen(2), 1);
        UndoAll(open);
        EXPECT_EQ(std::u16string(seg->GetText()), u"A");
        EXPECT_EQ(seg->GetFlags() & ES_LABLE_FRAME, 0);
    }
    esPropManager refuse(&s.sheet);
    seg->LoadProp(&refuse, 0);
    esPropGroup* g2 = refuse.FindGroup(ES_PROP_LABLE);
    g2->UpdateItem(ES_PROP_LABLE_MAIN, zwstr(u""), 1);
    g2->UpdateItem(ES_PROP_LABLE_UPPER, zwstr(u"1"), 1);
    seg->SaveProp(&refuse, 0x1000000);
    EXPECT_EQ(std::u16string(seg->GetText()), u"A");
}

// The restyle broadcast changes the fonts and flags of labels of the same signature and never
// their texts; another signature is left alone.
TEST(LabelSegment, RestylingBySignatureKeepsTheText)
{
    LabelSheet s;
    auto seg = Label(&s.sheet, zPoint(0, 0), u"A", Lengths(1, 0, 0));
    const DWORD sig = seg->GetLableFreature();
    EXPECT_EQ(sig & 0xFFFF0007u, 1u);
    // A capital letter is math kind 10, which counts as kind 2.
    EXPECT_EQ(sig & 0xFF00u, 1u << (8 + 2));
    esPropManager bag(&s.sheet);
    seg->LoadProp(&bag, 0);
    esPropGroup* group = bag.FindGroup(ES_PROP_LABLE);
    group->UpdateItem(ES_PROP_LABLE_DOT, 1, 1);
    group->UpdateItem(ES_PROP_LABLE_MAIN, zwstr(u"Q"), 1);
    esMessage other(&s.sheet, ES_MSG_LABLE_RESTYLE, sig + 1, (LONG_PTR)&bag);
    EXPECT_EQ(seg->OnMessage(&other, 0), 0);
    EXPECT_EQ(seg->GetFlags() & ES_LABLE_DOT, 0);
    esMessage same(&s.sheet, ES_MSG_LABLE_RESTYLE, sig, (LONG_PTR)&bag);
    EXPECT_EQ(seg->OnMessage(&same, 0), 1);
    EXPECT_EQ(seg->GetFlags() & ES_LABLE_DOT, ES_LABLE_DOT);
    EXPECT_EQ(std::u16string(seg->GetText()), u"A");
}

// Copies carry every field and their own text; labels differing only in the y offset differ.
TEST(LabelSegment, CopiesAreEqualAndTheYOffsetCounts)
{
    esSegLable seg(zPoint(1, 2), u"xy", Lengths(1, 0, 1, 0x40), 3, 4);
    esSegLable copy;
    copy.CopyFrom(&seg, nullptr);
    EXPECT_TRUE(copy.IsEqual(&seg, nullptr));
    EXPECT_NE(copy.GetText(), seg.GetText());
    esSegLable assigned;
    assigned = seg;
    EXPECT_TRUE(assigned.IsEqual(&seg, nullptr));
    zMemory in;
    {
        zArchive w(&in, 0);
        w << 5.0f;
    }
    zArchive r(&in, 1);
    zMemory out;
    zArchive o(&out, 0);
    copy.Undo(ES_UNDO_LABLE_OFFSETY, o, r);
    EXPECT_FALSE(copy.IsEqual(&seg, nullptr));
}

// Hits: inside the box without a frame (21, 22 when selecting), only on the outline with one.
TEST(LabelSegment, HitsFollowTheFrame)
{
    LabelSheet s;
    for (BYTE frame : {(BYTE)0, (BYTE)ES_LABLE_FRAME})
    {
        auto seg = Label(&s.sheet, zPoint(0, 0), u"A", Lengths(1, 0, 0, frame), 100);
        const RECT b = Box(*seg);
        esHitTest inside, edge;
        inside.Initialize(POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2}, 0, 100, 0);
        edge.Initialize(POINT{b.left, (b.top + b.bottom) / 2}, 0, 100, 0);
        EXPECT_EQ(seg->HitTest(&inside, 1), frame ? 0 : 1);
        if (!frame)
        {
            EXPECT_EQ(inside.GetSelType(), 22);
        }
        EXPECT_EQ(seg->HitTest(&edge, 0), 1);
        EXPECT_EQ(edge.GetSelType(), frame ? 7 : 21);
    }
}

// A line starting at the anchor is cut where it leaves the box.
TEST(LabelSegment, ALineFromTheAnchorStartsAtTheBox)
{
    LabelSheet s;
    auto seg = Label(&s.sheet, zPoint(0, 0), u"A", Lengths(1, 0, 0));
    const RECT b = Box(*seg);
    double ta = 0, tb = 0;
    seg->GetEntersectInfo(zPoint(0, 0), zPoint(4 * b.right, 0), ta, tb);
    EXPECT_NEAR(ta, 0.25, 0.01);
    EXPECT_EQ(tb, 0.0);
}

// The scene holds the anchor dot for a label beside its anchor, never for a centred one.
TEST(LabelSegment, TheSceneHasNoDotForACentredLabel)
{
    LabelSheet s;
    for (BYTE code : {(BYTE)4, (BYTE)8})
    {
        auto seg = Label(&s.sheet, zPoint(4000, 4000), u"A", Lengths(1, 0, 0, ES_LABLE_DOT));
        seg->SetPos(code);
        elfPage scene(nullptr);
        const RECT area{0, 0, 40000, 20000};
        elfSubject* parent = scene.AddPage(&area, 0);
        esPenInfo pen;
        pen.m_crColor = 0xFFFF0000;
        pen.m_nWidth = 20;
        tag_DRAWPARAM dp{};
        dp.pen = &pen;
        seg->Load(&scene, parent, &dp);
        int dots = 0;
        for (int i = 0; i < parent->GetCount(); i++)
            if (auto* b = dynamic_cast<elfSolidBrush*>(parent->GetAt(i)); b && b->GetColor() == 0xFFFF0000u) dots++;
        EXPECT_EQ(dots, code == 4 ? 0 : 1) << (int)code;
    }
}

namespace
{
// Non-white pixels of a rectangle of the surface.
int InkIn(const testsupport::DibSurface& dib, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = std::max(0, top); y < std::min(dib.height(), bottom); y++)
        for (int x = std::max(0, left); x < std::min(dib.width(), right); x++)
            if ((dib.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) n++;
    return n;
}

void DrawAt(esRender& render, esSegLable& seg, float x, float y, float scale = 0.05f)
{
    eg_graphics::egGraphics* g = render.GetGraphics(3);
    ASSERT_NE(g, nullptr);
    Gdiplus::Matrix view(scale, 0, 0, scale, x, y);
    g->SetTransform(&view);
    esPenInfo pen;
    pen.m_crColor = 0xFFC00000;
    pen.m_nWidth = 20;
    tag_DRAWPARAM dp{};
    dp.pen = &pen;
    seg.Draw(&render, &dp, nullptr);
}
} // namespace

// The glyphs stand where the grid code puts the box: above-right of the anchor for code 2,
// below-left for code 6; the editing view draws the anchor dot even for a centred label.
TEST(LabelSegment, TheTextIsDrawnOnItsSideOfTheAnchor)
{
    LabelSheet s;
    const struct
    {
        BYTE code;
        bool right, below;
    } cases[] = {{2, true, false}, {6, false, true}};
    for (const auto& c : cases)
    {
        testsupport::DibSurface dib{200, 200};
        dib.Fill(kWhite);
        eg_gui::GDC dc{dib.dc()};
        {
            esRender render(&dc, &s.sheet);
            auto seg = Label(&s.sheet, zPoint(0, 0), u"A", Lengths(1, 0, 0));
            seg->SetPos(c.code);
            DrawAt(render, *seg, 100, 100);
            render.ReleaseGraphics();
        }
        const int ar = InkIn(dib, 101, 0, 200, 99), bl = InkIn(dib, 0, 101, 99, 200);
        EXPECT_GT(c.right ? ar : bl, 0) << (int)c.code;
        EXPECT_EQ(c.right ? bl : ar, 0) << (int)c.code;
    }
    testsupport::DibSurface dib{200, 200};
    dib.Fill(kWhite);
    eg_gui::GDC dc{dib.dc()};
    {
        esRender render(&dc, &s.sheet);
        auto dotted = Label(&s.sheet, zPoint(0, 0), u"", Lengths(0, 0, 0, ES_LABLE_DOT));
        DrawAt(render, *dotted, 100, 100);
        render.ReleaseGraphics();
    }
    EXPECT_EQ(dib.Pixel(100, 100) & 0xFFFFFF, 0xC00000u) << "the dot in the pen's colour";
}

// Grid codes, scripts, a fraction and a framed label, for a person to look at.
TEST(LabelSegment, PictureOfLabels)
{
    LabelSheet s;
    testsupport::DibSurface dib{520, 200};
    dib.Fill(kWhite);
    eg_gui::GDC dc{dib.dc()};
    {
        esRender render(&dc, &s.sheet);
        for (BYTE code = 0; code < 9; code++)
        {
            auto seg = Label(&s.sheet, zPoint(0, 0), u"A", Lengths(1, 0, 0, ES_LABLE_DOT));
            seg->SetPos(code);
            DrawAt(render, *seg, 40.0f + 50.0f * (code % 3), 40.0f + 50.0f * (code / 3), 0.02f);
        }
        auto scripts = Label(&s.sheet, zPoint(0, 0), u"x12", Lengths(1, 1, 1, ES_LABLE_MATH));
        DrawAt(render, *scripts, 240, 50, 0.02f);
        auto prime = Label(&s.sheet, zPoint(0, 0), u"B\u2032", Lengths(2, 0, 0, ES_LABLE_DOT));
        prime->SetPos(2);
        DrawAt(render, *prime, 320, 50, 0.02f);
        auto frac = Label(&s.sheet, zPoint(0, 0), u"x12", Lengths(1, 1, 1, ES_LABLE_FRACTION));
        DrawAt(render, *frac, 240, 140, 0.02f);
        auto framed = Label(&s.sheet, zPoint(0, 0), u"C", Lengths(1, 0, 0, ES_LABLE_FRAME), 80);
        DrawAt(render, *framed, 330, 140, 0.02f);
        auto freePos = Label(&s.sheet, zPoint(0, 0), u"P", Lengths(1, 0, 0, ES_LABLE_DOT));
        POINT delta{900, 300};
        freePos->HandMoveText(delta, 0);
        DrawAt(render, *freePos, 420, 100, 0.02f);
        render.ReleaseGraphics();
    }
    EXPECT_GT(dib.CountNot(kWhite), 200);
    std::error_code ec;
    std::filesystem::create_directories(testsupport::OutputDir() + "/segments", ec);
    EXPECT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments/labels.png"));
}

// An anchor and offset from a damaged file near the ends of the integer range keep the box within
// 2^29 instead of overflowing.
TEST(LabelSegment, HostilePlacesKeepTheBoxInRange)
{
    LabelSheet s;
    esSegLable seg(zPoint(2000000000, -2000000000), u"A", Lengths(1, 0, 0), 0, 0);
    seg.Initialize(&s.sheet);
    seg.SetPos(0x30 | 0x80);
    zMemory in;
    {
        zArchive w(&in, 0);
        w << 1.0e9f << 1.0e9f;
    }
    zArchive r(&in, 1);
    zMemory out;
    zArchive o(&out, 0);
    seg.Undo(ES_UNDO_LABLE_OFFSETX, o, r);
    seg.Undo(ES_UNDO_LABLE_OFFSETY, o, r);
    const RECT b = Box(seg);
    EXPECT_EQ(b.left, 1 << 29);
    EXPECT_EQ(b.top, -(1 << 29));
}
