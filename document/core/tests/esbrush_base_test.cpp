// The brush base: brushes as document objects (identities, copies, undo of the transparency),
// the factories, the stored block and its damage, description merging and the colour making
// that applies the transparency and a brightness percentage.
#include <gtest/gtest.h>

#include <climits>

#include "base/zarchive.h"
#include "document/core/tests/brushdata.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/espeninfo.h"
#include "document/core/esbrushinfo.h"
#include "document/core/espagerender.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/style/escolorscheme.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "testsupport/testsupport.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<BYTE> Stored(esBrush* brush)
{
    return brushtest::StoredBlock(brush);
}

// The protected colour making, reached through a solid brush.
class ColourProbe : public esSolidBrush
{
public:
    explicit ColourProbe(BYTE transparency) : esSolidBrush(0xFF000000, transparency) {}
    using esBrush::make_color;
};
} // namespace

// Every code gives a brush: the kinds of the class tree their own class, any other code (0 and
// the old hatch code included) a solid brush.
TEST(BrushBase, CreateNeverFailsAndUnknownCodesGiveSolidBrushes)
{
    struct Case
    {
        BYTE code, kind;
        const char16_t* kindOf;
    } cases[] = {
        {0, 1, u"esBrush"},   {1, 1, u"esBrush"},   {2, 2, u"esBrush"},   {3, 1, u"esBrush"},
        {4, 1, u"esBrush"},   {19, 19, u"esBrush"}, {20, 20, u"esBrush"}, {21, 21, u"esBrush"},
        {22, 22, u"esBrush"}, {255, 1, u"esBrush"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<esBrush> brush(esBrush::Create(c.code));
        ASSERT_NE(nullptr, brush) << (int)c.code;
        EXPECT_EQ(c.kind, brush->GetKind()) << (int)c.code;
        EXPECT_EQ(255, brush->GetTmd()) << (int)c.code;
        EXPECT_TRUE(brush->isKindOf(c.kindOf)) << (int)c.code;
    }
}

// A brush is an object of the core: it answers to its own name and to the object's, and names
// the object as the class it derives from.
TEST(BrushBase, BrushesAnswerToTheirNameAndTheObjects)
{
    std::unique_ptr<esBrush> solid(esBrush::Create(1));
    std::unique_ptr<esBrush> hatch(esBrush::Create(2));
    for (esBrush* b : {solid.get(), hatch.get()})
    {
        EXPECT_TRUE(b->isOf(u"esBrush"));
        EXPECT_FALSE(b->isOf(u"esObject"));
        EXPECT_TRUE(b->isKindOf(u"esBrush"));
        EXPECT_TRUE(b->isKindOf(u"esObject"));
        EXPECT_FALSE(b->isKindOf(u"esBrushEx"));
        EXPECT_EQ(std::u16string(u"esObject"), std::u16string(b->className()));
    }
}

// The stored block starts with the kind, then the transparency; a round trip keeps every field;
// any shorter block raises and leaves nothing behind.
TEST(BrushBase, StoredBlocksRoundTripAndEveryTruncationRaises)
{
    std::unique_ptr<esBrush> plain(esBrush::Create(1));
    EXPECT_EQ((std::vector<BYTE>{0x01, 0xFF, 0, 0, 0, 0}), Stored(plain.get()));
    std::unique_ptr<esBrush> hatchEx(esBrush::Create(20));
    EXPECT_EQ((std::vector<BYTE>{0x14, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Stored(hatchEx.get()));

    std::vector<std::unique_ptr<esBrush>> brushes;
    brushes.emplace_back(new esSolidBrush(0xFF336699, 128));
    brushes.emplace_back(new esHatchBrush(5, 0xFF010203, 0x0304, 40));
    auto* shifted = new esHatchBrushEx(7, 0xFF112233, 0, 200);
    const float m[6] = {2, 0, 0, 1, 30, -4};
    shifted->SetMatrixElements(m);
    shifted->SetScale(3);
    brushes.emplace_back(shifted);
    for (const auto& brush : brushes)
    {
        std::vector<BYTE> bytes = Stored(brush.get());
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(brush->GetKind(), bytes[0]);
        EXPECT_EQ(brush->GetTmd(), bytes[1]);
        std::unique_ptr<esBrush> back(esBrush::CreateBrush(bytes.data(), (int)bytes.size()));
        ASSERT_NE(nullptr, back);
        EXPECT_TRUE(brush->IsEqual(back.get())) << (int)bytes[0];
        for (size_t cut = 1; cut < bytes.size(); cut++)
            EXPECT_THROW(esBrush::CreateBrush(bytes.data(), (int)cut), int) << (int)bytes[0] << " " << cut;
    }

    // Picture brushes without a picture store the missing index and their attributes.
    for (BYTE kind : {(BYTE)21, (BYTE)22})
    {
        std::unique_ptr<esBrush> empty(esBrush::Create(kind));
        std::vector<BYTE> bytes = Stored(empty.get());
        ASSERT_GE(bytes.size(), 13u);
        EXPECT_EQ(kind, bytes[0]);
        EXPECT_EQ(0xFF, bytes[bytes.size() - (kind == 21 ? 22 : 10)]);
        std::unique_ptr<esBrush> back(esBrush::CreateBrush(bytes.data(), (int)bytes.size()));
        ASSERT_NE(nullptr, back);
        EXPECT_TRUE(empty->IsEqual(back.get())) << (int)kind;
        for (size_t cut = 1; cut < bytes.size(); cut++)
            EXPECT_THROW(esBrush::CreateBrush(bytes.data(), (int)cut), int) << (int)kind << " " << cut;
    }
}

// Descriptions: the old hatch code becomes the extended hatch, no kind gives no brush; merging
// a second brush of another kind keeps the first's kind and marks the kind mixed; a brush equals
// a description only of its own kind and transparency.
TEST(BrushBase, DescriptionsMakeMergeAndCompareBrushes)
{
    esBrushInfo info;
    info.Clear();
    info.m_byType = ES_BRUSH_OLD_HATCH;
    info.m_byAlpha = 255;
    std::unique_ptr<esBrush> hatch(esBrush::CreateFromBrushInfo(&info, nullptr));
    ASSERT_NE(nullptr, hatch);
    EXPECT_EQ(20, hatch->GetKind());
    EXPECT_EQ(20, info.m_byType);
    info.m_byType = 0;
    EXPECT_EQ(nullptr, esBrush::CreateFromBrushInfo(&info, nullptr));

    esSolidBrush red(0xFFFF0000, 255);
    esHatchBrush lines(3, 0xFF000000, 0, 255);
    esBrushInfo merged;
    merged.Clear();
    red.LoadProp(&merged);
    EXPECT_EQ(ES_BRUSH_SOLID, merged.m_byType);
    EXPECT_EQ(0u, merged.m_dwMixed & ES_BI_TYPE);
    lines.LoadProp(&merged);
    EXPECT_EQ(ES_BRUSH_SOLID, merged.m_byType);
    EXPECT_EQ((DWORD)ES_BI_TYPE, merged.m_dwMixed & ES_BI_TYPE);

    esBrushInfo own;
    red.GetBrushInfo(&own);
    EXPECT_TRUE(red.IsEqual(&own));
    own.m_byAlpha = 10;
    EXPECT_FALSE(red.IsEqual(&own));
    lines.GetBrushInfo(&own);
    EXPECT_FALSE(red.IsEqual(&own));
}

// A changed transparency is applied with a record that replays it back and forth; without a
// history it is applied and nothing is recorded; records of other codes are not the brush's.
TEST(BrushBase, TheTransparencyIsUndoneThroughItsRecord)
{
    estest::OpenUndo open;
    esSolidBrush brush(0xFF00FF00, 255);
    esBrushInfo info;
    brush.GetBrushInfo(&info);
    info.m_byAlpha = 60;
    info.m_dwChanged = ES_BI_ALPHA;
    open.undo.BeginUndoSet(300);
    brush.SaveProp(nullptr, &info, &open.undo);
    EXPECT_EQ(300, open.undo.EndUndoSet(0, nullptr));
    EXPECT_EQ(60, brush.GetTmd());
    esUnBase* reverse = open.undo.GetCurActiveRec()->GetFirst()->Undo(&open.undo);
    EXPECT_EQ(255, brush.GetTmd());
    ASSERT_NE(nullptr, reverse);
    delete reverse->Undo(&open.undo);
    EXPECT_EQ(60, brush.GetTmd());
    delete reverse;

    // Not to be applied, or the same value: nothing happens.
    info.m_byAlpha = 90;
    info.m_dwChanged = 0;
    brush.SaveProp(nullptr, &info, &open.undo);
    EXPECT_EQ(60, brush.GetTmd());
    open.Close();
    info.m_dwChanged = ES_BI_ALPHA;
    brush.SaveProp(nullptr, &info, nullptr);
    EXPECT_EQ(90, brush.GetTmd());

    WORD code = 7;
    int size = 1;
    BYTE byte = 1;
    EXPECT_EQ(nullptr, brush.Undata(code, &byte, size));
    EXPECT_EQ(90, brush.GetTmd());
}

// Colour making: no colour stays none at any transparency or brightness; the transparency
// scales a scene colour's alpha; a brightness percentage scales red, green and blue, held to
// 255, and keeps alpha.
TEST(BrushBase, ColoursTakeTheTransparencyAndABrightnessPercentage)
{
    elfPage page(nullptr);
    esColorScheme scheme;
    page.SetColorScheme(&scheme);
    struct Case
    {
        BYTE transparency;
        DWORD colour;
        int percent;
        DWORD scene;
    } cases[] = {
        {255, 0, 100, 0},
        {128, 0, 150, 0},
        {255, 0xFF102030, 100, 0xFF102030},
        {128, 0xFF102030, 100, 0x80102030},
        {255, 0xFF6480C8, 50, 0xFF324064},
        {255, 0xFF6480C8, 150, 0xFF96C0FF},
        {128, 0x80FFFFFF, 200, 0x40FFFFFF},
    };
    for (const Case& c : cases)
    {
        ColourProbe probe(c.transparency);
        EXPECT_EQ(c.scene, probe.make_color(&page, c.colour, c.percent)) << std::hex << c.colour << " " << c.percent;
    }
    esPageRender render(nullptr, nullptr, 1, 1);
    ColourProbe opaque(255);
    EXPECT_EQ(0u, opaque.make_color(&render, 0, 150));
    EXPECT_EQ(0xFF96C0FFu, opaque.make_color(&render, 0xFF6480C8, 150));
}

// A line painted with a brush: the path becomes the outline of the pen description's width,
// filled with the brush's colour.
TEST(BrushBase, LinesArePaintedAsTheirWidenedOutline)
{
    testsupport::DibSurface dib(200, 100);
    dib.Fill(0xFFFFFFFF);
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 1, 1);
        esSolidBrush red(0xFFFF0000, 255);
        esPenInfo pen;
        pen.m_nWidth = 20;
        eg_graphics::egPath path;
        path.AddLine(20, 50, 180, 50);
        red.FillLine(&render, nullptr, &pen, path, 100);
    }
    EXPECT_TRUE(testsupport::NearColor(dib.Pixel(100, 50 + 7), 0xFFFF0000, 8));
    EXPECT_TRUE(testsupport::NearColor(dib.Pixel(100, 50 - 7), 0xFFFF0000, 8));
    EXPECT_EQ(0xFFFFFFFFu, dib.Pixel(100, 50 + 14));
    EXPECT_EQ(0xFFFFFFFFu, dib.Pixel(10, 50));
}

// The fill rectangle of a laid-out brush is the path's bounds in the brush's own space, 100
// units larger on every side.
TEST(BrushBase, TheFillRectangleIsThePathBoundsInflatedByAHundred)
{
    esHatchBrushEx hatch(1, 0xFF000000, 0, 255);
    POINT pts[4] = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
    BYTE types[4] = {0, 1, 1, 1};
    hatch.UpdateFillRect(pts, types, 4);
    EXPECT_EQ(-100, hatch.GetRect().left);
    EXPECT_EQ(-100, hatch.GetRect().top);
    EXPECT_EQ(1100, hatch.GetRect().right);
    EXPECT_EQ(600, hatch.GetRect().bottom);

    const float shift[6] = {1, 0, 0, 1, 50, 0};
    hatch.SetMatrixElements(shift);
    hatch.UpdateFillRect(pts, types, 4);
    EXPECT_EQ(-150, hatch.GetRect().left);
    EXPECT_EQ(1050, hatch.GetRect().right);
    EXPECT_EQ(0, pts[1].y); // the caller's points stay
    EXPECT_EQ(1000, pts[1].x);

    // A figure at the low end of the coordinate range: the margin stops there.
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    hatch.SetMatrixElements(identity);
    POINT far[4] = {{INT_MIN, INT_MIN}, {1000, INT_MIN}, {1000, 500}, {INT_MIN, 500}};
    hatch.UpdateFillRect(far, types, 4);
    EXPECT_EQ(INT_MIN, hatch.GetRect().left);
    EXPECT_EQ(INT_MIN, hatch.GetRect().top);
    EXPECT_EQ(1100, hatch.GetRect().right);
    EXPECT_EQ(600, hatch.GetRect().bottom);
}
