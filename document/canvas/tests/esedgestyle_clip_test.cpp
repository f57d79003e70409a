// An edge style's drawing back on a canvas: its stored shapes become paths and shape groups with
// their outline and fill, and its clipboard block pastes as the canvas's own block does: the
// drawing in one rectangle group and the formula box where the number goes.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <limits>
#include <memory>
#include <vector>

#include "base/znocopy.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esedgestyle_clip.h"
#include "document/canvas/esshapegroup.h"
#include "document/dimensions/esedgegraph.h"
#include "document/dimensions/esedgestyle.h"
#include "document/segments/essegformulabox.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"

namespace
{
// One set of corners serves every shape here; a caller takes the first few by count, and a count
// of 1 leaves a point without a figure.
const POINT kSquare[] = {{0, 0}, {1200, 0}, {1200, 400}, {0, 400}};
const BYTE kSquareTypes[] = {0, 1, 1, 1};

// The shape comes back closed and without a fill. A caller that wants it otherwise calls
// EndGeometry or SetAttribut again, as Badge does for its stroke.
etShape* Outline(DWORD colour, WORD style, WORD width, int count)
{
    auto* shape = new etShape;
    shape->AddPoints(kSquare, kSquareTypes, count, 0);
    shape->EndGeometry(1);
    shape->SetAttribut(colour, style, width, nullptr);
    return shape;
}

// A badge: a closed outline, and a group holding a filled open stroke.
void Badge(esEdgeStyle& style)
{
    // The style word packs two values: the low four bits hold the dash, and with bit 0x800 set the
    // bits above them hold the brightness. Here 0x800, 60 shifted by four (0x3C0) and 3 make
    // 0xBC3.
    style.Append(Outline(0xFF112233, (WORD)(0x800 | (60 << 4) | 3), 20, 4));
    auto* group = new etGroup;
    auto* stroke = Outline(0xFF445566, 0x0005, 10, 3);
    // Reopened and given a brush after Outline closed it without one. Its word 0x0005 lacks bit
    // 0x800, so it carries a dash and no brightness.
    stroke->EndGeometry(0);
    stroke->SetAttribut(0xFF445566, 0x0005, 10, new esSolidBrush((DWORD)0x00AA00, (BYTE)255));
    group->Append(stroke);
    style.Append(group);
    // Comes after everything is appended, so that the rectangle takes in both members.
    style.RecalcRect();
}

// Lists the group's direct members in order; a nested group counts as one. The pointers are
// borrowed and last only as long as the group.
std::vector<esShapeBase*> Members(const esShapeGroup* group)
{
    std::vector<esShapeBase*> out;
    for (esShapeBase* s = group->GetFirstMember(); s; s = s->GetNext()) out.push_back(s);
    return out;
}

// Frees the memory block that GetGraphicsData hands to its caller. Pasting only reads the block,
// so the handle stays with this object until the end of the scope. It cannot be copied, since two
// owners would free the same block twice; a null handle is allowed.
struct Global
{
    explicit Global(void* h) : handle(h) {}
    ~Global()
    {
        if (handle) GlobalFree(handle);
    }
    Z_NO_COPY(Global);
    void* handle;
};
} // namespace

TEST(EdgeGraphicsToShapes, AShapeBecomesAPathWithItsPenAndFillAndAGroupARectangleGroup)
{
    esEdgeStyle style;
    Badge(style);
    esShapeGroup target;
    // LoadShape converts one graphic at a time and appends to the target, so walking the chain in
    // order keeps the stacking order.
    for (etGraph* g = style.GetHead(); g; g = g->m_pNext) LoadShape(g, &target);
    const std::vector<esShapeBase*> got = Members(&target);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0]->isKindOf(esShapePath::ID()));
    auto* path = static_cast<esShapePath*>(got[0]);
    EXPECT_EQ(path->GetPenInfo()->m_crColor, 0xFF112233u);
    // From 0xBC3 the low four bits give 3, and the bits above them, without 0x800, give the 60
    // expected below.
    EXPECT_EQ(path->GetPenInfo()->m_dwStyle, 3u) << "the dash of the style word";
    EXPECT_EQ(path->GetPenInfo()->m_nWidth, 20);
    EXPECT_EQ(path->GetBright(), 60) << "the brightness of the style word";
    EXPECT_EQ(path->GetBrush(), nullptr);
    EXPECT_TRUE(path->IsClosed());

    ASSERT_TRUE(got[1]->isKindOf(esShapeGroup::ID()));
    const std::vector<esShapeBase*> inner = Members(static_cast<esShapeGroup*>(got[1]));
    ASSERT_EQ(inner.size(), 1u);
    auto* filled = static_cast<esShapePath*>(inner[0]);
    ASSERT_NE(filled->GetBrush(), nullptr);
    // The two drawings have separate lifetimes, so a shared brush would end up with two owners.
    EXPECT_NE(filled->GetBrush(), style.GetHead()->m_pNext->IsGroup()->GetHead()->IsShape()->GetBrush())
        << "the fill is a copy";
    EXPECT_EQ(filled->GetBright(), 100) << "no brightness bit: full brightness";

    // Turned into edge graphics again, the drawing is what it was; the stroke's style word now
    // names its full brightness.
    etGroup back;
    // The way back: LoadEdge appends an edge graphic to the group and answers 0 when it worked.
    for (esShapeBase* s : got) ASSERT_EQ(s->LoadEdge(&back, nullptr), 0u);
    // The only difference is the stroke's style word: 0x0005 went in, and 0xE45 came out, which is
    // 0x800, 100 shifted by four (0x640) and 5. Writing that word into the source makes both
    // equal, so nothing else was lost on the way.
    EXPECT_FALSE(back.IsEqual(&style));
    style.GetHead()->m_pNext->IsGroup()->GetHead()->IsShape()->m_wStyle = (WORD)(0x800 | (100 << 4) | 5);
    EXPECT_TRUE(back.IsEqual(&style));
}

TEST(EdgeGraphicsToShapes, ShapesWithoutAFigureAndGroupsLeftEmptyAddNothing)
{
    esShapeGroup target;
    etShape single;
    single.AddPoints(kSquare, kSquareTypes, 1, 0);
    LoadShape(&single, &target);
    etShape none;
    LoadShape(&none, &target);
    etGroup empty;
    // Emptiness has to travel upwards: the innermost shape has no points, so its group stays empty
    // and is not added, and then the outer group has nothing to hold either.
    auto* holdsNothing = new etGroup;
    holdsNothing->Append(new etShape);
    empty.Append(holdsNothing);
    LoadShape(&empty, &target);
    EXPECT_EQ(target.GetFirstMember(), nullptr);
    // A missing target or a missing graphic is accepted; coming back from both calls is the whole
    // check.
    LoadShape(&single, nullptr);
    LoadShape(nullptr, &target);
}

TEST(EdgeStyleClipboard, TheBlockPastesTheDrawingAsOneGroupAndTheNumberBoxAtTheNumberingPlace)
{
    esStyleSheet sheet(nullptr);
    esEdgeStyle style;
    Badge(style);
    // This height of 300 must not reach the pasted box: the style's own number size, 1150, takes
    // its place.
    auto* numberFont = new esFont;
    numberFont->m_nHeight = 300;
    style.SetFont0((WORD)sheet.GetIndex(numberFont));
    style.m_nFontSize = 1150;
    style.m_ptBullet = {600, 900};

    EXPECT_EQ(GetGraphicsData(&style, nullptr), nullptr) << "no sheet, no block";
    Global block(GetGraphicsData(&style, &sheet));
    ASSERT_NE(block.handle, nullptr);
    // GlobalSize may answer more than was asked for, so only a lower bound can be tested.
    ASSERT_GE(GlobalSize(block.handle), 5u);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block.handle));
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 5), (std::vector<BYTE>{0x04, 0x37, 0x08, 0x00, 0x02}))
        << "the canvas's block tag, then the version it writes";
    GlobalUnlock(block.handle);

    // A second sheet with none of the first one's fonts. Font indexes mean nothing across sheets,
    // so the block has to carry the font itself, and the box's line is looked up in this sheet
    // further down.
    esStyleSheet target(nullptr);
    esCanvas into;
    into.AppendGraphics(block.handle, &target);
    ASSERT_EQ(into.GetShapeCount(), 2) << "the drawing and the number box";
    esShapeBase* first = into.GetFirstChild();
    ASSERT_TRUE(first->isKindOf(esShapeGroup::ID()));
    EXPECT_EQ(Members(static_cast<esShapeGroup*>(first)).size(), 2u);
    etGroup back;
    ASSERT_EQ(first->LoadEdge(&back, nullptr), 0u);
    // The same full brightness that a converted stroke names, written into the source so that the
    // comparison can succeed.
    style.GetHead()->m_pNext->IsGroup()->GetHead()->IsShape()->m_wStyle = (WORD)(0x800 | (100 << 4) | 5);
    ASSERT_NE(back.GetHead(), nullptr);
    ASSERT_NE(back.GetHead()->IsGroup(), nullptr);
    // One level deeper than a direct conversion: the result holds the rectangle group, and that
    // group's members are the style's.
    EXPECT_TRUE(back.GetHead()->IsGroup()->IsEqual(&style)) << "the pasted drawing is the style's";

    esShapeBase* second = first->GetNext();
    ASSERT_TRUE(second->isKindOf(esShapeHolder::ID()));
    ASSERT_TRUE(second->GetSeg() && second->GetSeg()->Is(ES_SEG_FORMULABOX));
    auto* box = static_cast<esSegFormulaBox*>(second->GetSeg());
    EXPECT_EQ(box->GetBackColor(), 0u);
    POINT anchor{};
    ASSERT_EQ(box->GetVertexCount(), 1);
    box->GetVertex(0, anchor);
    EXPECT_EQ(anchor.x, 600);
    // Half of 1150 is 575, so the box stands at y 325; x stays 600.
    EXPECT_EQ(anchor.y, 900 - 575) << "half the font size above the numbering place";
    auto* line = static_cast<esEQLine*>(box->GetFormula()->GetFirst());
    ASSERT_NE(line, nullptr);
    const esFont* font = target.GetStyleObj(line->m_wFont);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->m_nHeight, 1150) << "the text at the style's number size";
}

TEST(EdgeStyleClipboard, AStyleWithoutShapesGivesTheNumberBoxAlone)
{
    esStyleSheet sheet(nullptr);
    esEdgeStyle style;
    // The style is left at its defaults: no graphics, no font and no size set here. The block is
    // still made, but no empty group is pasted in front of the box.
    Global block(GetGraphicsData(&style, &sheet));
    ASSERT_NE(block.handle, nullptr);
    esStyleSheet target(nullptr);
    esCanvas into;
    into.AppendGraphics(block.handle, &target);
    ASSERT_EQ(into.GetShapeCount(), 1);
    EXPECT_TRUE(into.GetFirstChild()->isKindOf(esShapeHolder::ID()));
}

// A size read from a file may be anything: the number box's text keeps to the heights a stored
// font reads back in, and its place stays on the page's coordinates.
TEST(EdgeStyleClipboard, AnyStoredNumberSizeGivesANumberFontAStoredFontCanHold)
{
    // Zero and negative sizes fall back to 500, sizes above 20000 are cut to it, and the values
    // between pass unchanged, the limit itself included.
    const struct
    {
        int size;
        int height;
    } cases[] = {{0, 500}, {-40, 500}, {1150, 1150}, {20000, 20000}, {0x7FFFFFFF, 20000}};
    for (const auto& c : cases)
    {
        esStyleSheet sheet(nullptr);
        esEdgeStyle style;
        style.m_nFontSize = c.size;
        // Only 16 above the smallest 32-bit integer. Taking off half the font size, at least 250
        // here, would run past it, so the place has to be limited before it is stored.
        style.m_ptBullet = {0, -0x7FFFFFF0};
        Global block(GetGraphicsData(&style, &sheet));
        ASSERT_NE(block.handle, nullptr) << c.size;
        esStyleSheet target(nullptr);
        esCanvas into;
        into.AppendGraphics(block.handle, &target);
        ASSERT_EQ(into.GetShapeCount(), 1) << c.size;
        auto* box = static_cast<esSegFormulaBox*>(into.GetFirstChild()->GetSeg());
        auto* line = static_cast<esEQLine*>(box->GetFormula()->GetFirst());
        ASSERT_NE(line, nullptr);
        const esFont* font = target.GetStyleObj(line->m_wFont);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->m_nHeight, c.height) << c.size;
    }
}

// A numbering matrix no box can stand under (singular, or not finite) leaves the number box
// unturned instead of giving a box the canvas would not keep.
TEST(EdgeStyleClipboard, ANumberingMatrixNoBoxCanTakeLeavesTheBoxUnturned)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first has determinant 0, and the second is a unit matrix except for a shift that is not
    // a number. The third doubles both axes, can be inverted and is expected to reach the box.
    const float matrices[][6] = {{1, 0, 0, 0, 0, 0}, {1, 0, 0, 1, 0, nan}, {2, 0, 0, 2, 100, 50}};
    for (const auto& e : matrices)
    {
        esStyleSheet sheet(nullptr);
        esEdgeStyle style;
        esFont font;
        ES_EDGE_NUMBER_BOX marks;
        marks.font = &font;
        marks.matrix.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
        // Hands the style its numbering font and matrix; this must come before the block is made,
        // which is built from what the style holds then.
        style.RecalcLayout(&sheet, &marks);
        Global block(GetGraphicsData(&style, &sheet));
        ASSERT_NE(block.handle, nullptr);
        esStyleSheet target(nullptr);
        esCanvas into;
        into.AppendGraphics(block.handle, &target);
        // The box must survive each matrix: one that cannot be used costs the box its turn, not
        // its place on the canvas.
        ASSERT_EQ(into.GetShapeCount(), 1) << "the number box is pasted under matrix " << e[0] << " " << e[3];
        float got[6];
        into.GetFirstChild()->GetSeg()->GetMatrix()->GetElements(got);
        EXPECT_EQ(got[0], e[0] == 2 ? 2.0f : 1.0f) << "turned only by a usable matrix";
    }
}
