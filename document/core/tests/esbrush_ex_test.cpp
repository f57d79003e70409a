// The laid-out brush base and the kinds' shared operations: identities of the class tree, the
// transform (its stored record, undo, interactive changes), copies and clones, the fill
// rectangle that fills and scene loads set, colours (enumerate, set, automatic, fixed with undo)
// and fills and scene brushes at a brightness percentage.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "document/core/tests/brushdata.h"
#include "document/brushes/esbrush.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esmatrix.h"
#include "document/core/espagerender.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escolorscheme.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "testsupport/testsupport.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::vector<BYTE> Stored(esBrush* brush)
{
    return brushtest::StoredBlock(brush);
}

std::vector<float> ElementsOf(const esBrushEx* brush)
{
    return std::vector<float>(brush->GetMatrixElements(), brush->GetMatrixElements() + 6);
}

std::vector<std::pair<int, unsigned long>> Colours(const esBrush& brush)
{
    std::vector<std::pair<int, unsigned long>> seen;
    brush.EnumColor([&](int index, unsigned long colour) { seen.emplace_back(index, colour); });
    return seen;
}

const std::vector<float> kIdentity{1, 0, 0, 1, 0, 0};

// An off-screen page render over a white surface, one logical unit a pixel.
struct Canvas
{
    explicit Canvas(int w = 100, int h = 100) : dib(w, h) { dib.Fill(0xFFFFFFFF); }
    template <class Paint> void Draw(Paint paint)
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, 1, 1);
        paint(&render);
    }
    testsupport::DibSurface dib;
};

std::unique_ptr<eg_graphics::egPath> Square(int left, int top, int size)
{
    auto path = std::make_unique<eg_graphics::egPath>();
    path->AddRectangle(Gdiplus::Rect(left, top, size, size));
    return path;
}
} // namespace

// The laid-out kinds answer to the second base, which names the first as the class it derives
// from; the extended hatch has a name of its own; solid and hatch brushes are not laid out.
TEST(BrushEx, TheClassTreeAnswersByName)
{
    struct Case
    {
        BYTE kind;
        bool laidOut;
        const char16_t* isOf;
        const char16_t* className;
    } cases[] = {
        {1, false, u"esBrush", u"esObject"},         {2, false, u"esBrush", u"esObject"},
        {20, true, u"esHatchBrushEx", u"esBrushEx"}, {19, true, u"esGradientBrush", u"esBrushEx"},
        {21, true, u"esBrushEx", u"esBrush"},        {22, true, u"esBrushEx", u"esBrush"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<esBrush> brush(esBrush::Create(c.kind));
        EXPECT_EQ(c.laidOut, brush->isKindOf(u"esBrushEx") != 0) << (int)c.kind;
        EXPECT_EQ(c.laidOut, dynamic_cast<esBrushEx*>(brush.get()) != nullptr) << (int)c.kind;
        EXPECT_TRUE(brush->isOf(c.isOf)) << (int)c.kind;
        EXPECT_TRUE(brush->isKindOf(u"esBrush")) << (int)c.kind;
        EXPECT_TRUE(brush->isKindOf(u"esObject")) << (int)c.kind;
        EXPECT_EQ(std::u16string(c.className), std::u16string(brush->className())) << (int)c.kind;
    }
    EXPECT_FALSE(esHatchBrushEx().isOf(u"esBrushEx"));
    EXPECT_EQ(std::u16string(u"esBrushEx"), std::u16string(esBrushEx::ID()));
}

// A new laid-out brush has the identity transform and no rectangle; the transform travels in
// its stored record (a mask, then the elements that differ) and comes back; the rectangle is
// not stored; brushes that differ only in transform or rectangle are equal.
TEST(BrushEx, TheTransformIsStoredAndTheRectangleIsNot)
{
    esHatchBrushEx hatch(3, 0xFF102030, 0, 255);
    EXPECT_EQ(kIdentity, ElementsOf(&hatch));
    const RECT none = hatch.GetRect();
    EXPECT_EQ(0, none.left | none.top | none.right | none.bottom);

    const float e[6] = {1, 0, 0, 2, 0, -7.5f};
    hatch.SetMatrixElements(e);
    EXPECT_EQ(std::vector<float>(e, e + 6), ElementsOf(&hatch));
    float m[6];
    hatch.GetMatrix()->GetElements(m);
    EXPECT_EQ(std::vector<float>(e, e + 6), std::vector<float>(m, m + 6));
    RECT* stored = hatch.SetDestRect(5, 6, 70, 80);
    EXPECT_EQ(80, stored->bottom);
    EXPECT_EQ(5, hatch.GetRect().left);

    // kind, transparency, mask 0x28 (m22 and dy), two floats, then the pattern fields.
    const std::vector<BYTE> bytes = Stored(&hatch);
    ASSERT_EQ(22u, bytes.size());
    EXPECT_EQ(0x14, bytes[0]);
    EXPECT_EQ(0x28, bytes[2]);
    std::unique_ptr<esBrush> back(esBrush::CreateBrush(bytes.data(), (int)bytes.size()));
    auto* ex = dynamic_cast<esHatchBrushEx*>(back.get());
    ASSERT_NE(nullptr, ex);
    EXPECT_EQ(std::vector<float>(e, e + 6), ElementsOf(ex));
    EXPECT_EQ(0, ex->GetRect().right);
    EXPECT_TRUE(ex->IsEqual(&hatch));
    EXPECT_TRUE(hatch.IsEqual(ex));

    esHatchBrushEx other(3, 0xFF102030, 0, 255);
    other.SetDestRect(0, 0, 1, 1);
    EXPECT_TRUE(other.IsEqual(&hatch));
    other.SetScale(2);
    EXPECT_FALSE(other.IsEqual(&hatch));
}

// A transform appended with a history is recorded under the transform's code; replaying the
// record puts the old elements back and gives a record with the new ones.
TEST(BrushEx, TheTransformIsUndoneThroughItsRecord)
{
    estest::OpenUndo open;
    esHatchBrushEx hatch(1, 0xFF000000, 0, 255);
    Gdiplus::Matrix shift(1, 0, 0, 1, 40, 0);
    open.undo.BeginUndoSet(301);
    hatch.AppendMatrix(&shift, &open.undo);
    EXPECT_EQ(301, open.undo.EndUndoSet(0, nullptr));
    const std::vector<float> moved{1, 0, 0, 1, 40, 0};
    EXPECT_EQ(moved, ElementsOf(&hatch));
    esUnBase* reverse = open.undo.GetCurActiveRec()->GetFirst()->Undo(&open.undo);
    EXPECT_EQ(kIdentity, ElementsOf(&hatch));
    ASSERT_NE(nullptr, reverse);
    delete reverse->Undo(&open.undo);
    EXPECT_EQ(moved, ElementsOf(&hatch));
    delete reverse;

    // Short or foreign records are not the transform's.
    WORD code = ES_UNDO_MATRIX;
    int size = 8;
    float few[2] = {3, 3};
    EXPECT_EQ(nullptr, hatch.Undata(code, few, size));
    EXPECT_EQ(moved, ElementsOf(&hatch));
    code = 1345;
    size = 1;
    BYTE transparency = 9;
    EXPECT_EQ(&transparency, hatch.Undata(code, &transparency, size));
    EXPECT_EQ(9, hatch.GetTmd());
    EXPECT_EQ(255, transparency);
}

// An interactive change starts from where it began at every step; a cancel puts the transform
// back; a commit under an open history leaves one record of the transform.
TEST(BrushEx, InteractiveChangesGoBackToWhereTheyBegan)
{
    esHatchBrushEx hatch(1, 0xFF000000, 0, 255);
    Gdiplus::Matrix shift(1, 0, 0, 1, 10, 0);
    hatch.MatrixProc(ES_MATRIX_BEGIN);
    hatch.AppendMatrix(&shift);
    hatch.AppendMatrix(&shift);
    EXPECT_EQ((std::vector<float>{1, 0, 0, 1, 10, 0}), ElementsOf(&hatch));
    hatch.MatrixProc(ES_MATRIX_CANCEL);
    EXPECT_EQ(kIdentity, ElementsOf(&hatch));

    estest::OpenUndo open;
    open.undo.BeginUndoSet(302);
    hatch.MatrixProc(ES_MATRIX_BEGIN);
    hatch.AppendMatrix(&shift);
    hatch.MatrixProc(ES_MATRIX_COMMIT);
    EXPECT_EQ(302, open.undo.EndUndoSet(0, nullptr));
    EXPECT_EQ((std::vector<float>{1, 0, 0, 1, 10, 0}), ElementsOf(&hatch));
    esUnBase* reverse = open.undo.GetCurActiveRec()->GetFirst()->Undo(&open.undo);
    EXPECT_EQ(kIdentity, ElementsOf(&hatch));
    delete reverse;
}

// Copies: CopyTo and Clone take the transform and the rectangle with every field of the kind;
// CopyFrom takes the transform but leaves the rectangle; a copy is a brush of its own.
TEST(BrushEx, CopiesTakeTheTransformAndClonesTheRectangle)
{
    esHatchBrushEx hatch(9, 0xFF112233, 0xFF000044, 77);
    hatch.SetScale(4);
    const float e[6] = {2, 0, 0, 2, 5, 5};
    hatch.SetMatrixElements(e);
    hatch.SetDestRect(1, 2, 300, 400);

    std::unique_ptr<esBrush> clone(hatch.Clone());
    auto* ex = dynamic_cast<esHatchBrushEx*>(clone.get());
    ASSERT_NE(nullptr, ex);
    EXPECT_TRUE(ex->IsEqual(&hatch));
    EXPECT_EQ(4, ex->GetScale());
    EXPECT_EQ(std::vector<float>(e, e + 6), ElementsOf(ex));
    EXPECT_EQ(400, ex->GetRect().bottom);
    EXPECT_EQ(Stored(&hatch), Stored(ex));

    esHatchBrushEx copied;
    copied.SetDestRect(0, 0, 10, 10);
    copied.CopyFrom(&hatch, nullptr);
    EXPECT_TRUE(copied.IsEqual(&hatch));
    EXPECT_EQ(std::vector<float>(e, e + 6), ElementsOf(&copied));
    EXPECT_EQ(10, copied.GetRect().bottom);

    // A transform over an old one is replaced, not multiplied on.
    esHatchBrushEx target;
    const float old[6] = {0, 1, -1, 0, 3, 3};
    target.SetMatrixElements(old);
    hatch.CopyTo(&target);
    EXPECT_EQ(std::vector<float>(e, e + 6), ElementsOf(&target));

    // Solid and hatch clones; the clone lives on when the original goes.
    auto* solid = new esSolidBrush(0xFF00AA00, 40);
    std::unique_ptr<esBrush> solidClone(solid->Clone());
    delete solid;
    EXPECT_EQ((std::vector<BYTE>{1, 40, 0x00, 0xAA, 0x00, 0xFF}), Stored(solidClone.get()));
    esHatchBrush lines(7, 0xFF000001, 0xFF000002, 3);
    std::unique_ptr<esBrush> linesClone(lines.Clone());
    EXPECT_TRUE(lines.IsEqual(linesClone.get()));
}

// A stored transform holding an infinity or a NaN is damage and is refused; a copy takes the
// elements as they stand rather than through a product that spreads such an element.
TEST(BrushEx, ATransformThatIsNotFiniteIsRefusedAndCopiedExactly)
{
    esHatchBrushEx hatch(3, 0xFF102030, 0, 255);
    const float e[6] = {1, 0, 0, 2, 0, -7.5f};
    hatch.SetMatrixElements(e);
    // kind, transparency, mask 0x28, then m22 at byte 3 and dy at byte 7.
    const std::vector<BYTE> bytes = Stored(&hatch);
    ASSERT_EQ(0x28, bytes[2]);
    std::unique_ptr<esBrush> good(esBrush::CreateBrush(bytes.data(), (int)bytes.size()));
    EXPECT_NE(nullptr, good);
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {inf, -inf, std::numeric_limits<float>::quiet_NaN()})
        for (size_t at : {size_t(3), size_t(7)})
        {
            std::vector<BYTE> damaged = bytes;
            std::memcpy(&damaged[at], &bad, sizeof bad);
            EXPECT_THROW(esBrush::CreateBrush(damaged.data(), (int)damaged.size()), int)
                << bad << " at " << at;
        }

    esHatchBrushEx source(3, 0xFF102030, 0, 255);
    const float odd[6] = {inf, 0, 0, 1, 0, 0};
    source.SetMatrixElements(odd);
    esHatchBrushEx target;
    source.CopyTo(&target);
    EXPECT_EQ(Stored(&source), Stored(&target));
}

// The kinds without a stored form clone through their descriptions' fields.
TEST(BrushEx, GradientAndImageBrushesCloneTheirFields)
{
    esBrushInfo info;
    info.Clear();
    info.m_byType = ES_BRUSH_GRADIENT;
    info.m_byAlpha = 200;
    info.m_nAngle = 45;
    info.m_nStopCount = 2;
    info.m_crStops[0] = 0xFFFF0000;
    info.m_crStops[1] = 0xFF0000FF;
    info.m_fPositions[1] = 1;
    esGradientBrush gradient(info);
    gradient.SetDestRect(0, 0, 50, 60);
    std::unique_ptr<esBrush> clone(gradient.Clone());
    ASSERT_EQ(19, clone->GetKind());
    EXPECT_EQ(200, clone->GetTmd());
    esBrushInfo a, b;
    gradient.GetBrushInfo(&a);
    clone->GetBrushInfo(&b);
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_EQ(60, static_cast<esBrushEx*>(clone.get())->GetRect().bottom);

    esTextureBrush texture(nullptr, 2.5f, 99);
    texture.SetOffset(3, 4);
    std::unique_ptr<esBrush> tile(texture.Clone());
    ASSERT_EQ(21, tile->GetKind());
    esBrushInfo t;
    tile->GetBrushInfo(&t);
    EXPECT_EQ(2.5f, t.m_fTextureScale);
    EXPECT_EQ(3.0f, t.m_fFocusX);
    EXPECT_EQ(99, t.m_byAlpha);
    std::unique_ptr<esBrush> picture(esPicBrush(nullptr, 10).Clone());
    EXPECT_EQ(22, picture->GetKind());
    EXPECT_EQ(10, picture->GetTmd());
}

// Filling a rectangle and loading by a rectangle lay a laid-out brush out over it; other brushes
// keep no rectangle.
TEST(BrushEx, FillingAndLoadingByRectangleSetTheFillRectangle)
{
    Canvas canvas;
    esHatchBrushEx hatch(2, 0xFF000000, 0, 255);
    RECT area{10, 20, 60, 70};
    canvas.Draw([&](esRender* render) { hatch.FillRect(render, &area); });
    EXPECT_EQ(60, hatch.GetRect().right);
    EXPECT_EQ(20, hatch.GetRect().top);

    elfPage page(nullptr);
    esColorScheme scheme;
    page.SetColorScheme(&scheme);
    elfSubject subject;
    RECT other{-5, -5, 5, 5};
    EXPECT_EQ(1, hatch.LoadByRect(&page, &subject, &other));
    EXPECT_EQ(-5, hatch.GetRect().left);
    ASSERT_EQ(1, subject.GetCount());
    EXPECT_NE(nullptr, dynamic_cast<elfHatchBrushEx*>(subject.GetAt(0)));
}

// A rectangle is filled as a path at full brightness; a path fill takes the brightness: 50
// darkens, 150 brightens (held to 255); the brush's transparency blends with the ground.
TEST(BrushEx, FillsGoThroughThePathAtTheirBrightness)
{
    Canvas canvas(120, 40);
    esSolidBrush grey(0xFF808080, 255);
    RECT left{0, 0, 40, 40};
    auto dark = Square(40, 0, 40);
    auto light = Square(80, 0, 40);
    canvas.Draw([&](esRender* render) {
        grey.FillRect(render, &left);
        grey.FillPath(render, nullptr, *dark, 50);
        grey.FillPath(render, nullptr, *light, 150);
    });
    EXPECT_TRUE(testsupport::NearColor(canvas.dib.Pixel(20, 20), 0xFF808080, 2));
    EXPECT_TRUE(testsupport::NearColor(canvas.dib.Pixel(60, 20), 0xFF404040, 2));
    EXPECT_TRUE(testsupport::NearColor(canvas.dib.Pixel(100, 20), 0xFFC0C0C0, 2));

    // Outside the path nothing is painted.
    Canvas small(60, 60);
    auto inner = Square(10, 10, 20);
    esSolidBrush red(0xFFFF0000, 255);
    small.Draw([&](esRender* render) { red.FillPath(render, nullptr, *inner, 100); });
    EXPECT_TRUE(testsupport::NearColor(small.dib.Pixel(20, 20), 0xFFFF0000, 2));
    EXPECT_EQ(0xFFFFFFFFu, small.dib.Pixel(45, 45));
}

// A hatch style beyond the hatch styles fills with its fore colour; with only a background it
// paints nothing; a hatch at brightness 50 paints its lines darker.
TEST(BrushEx, HatchesBeyondTheStylesFillSolidly)
{
    struct Case
    {
        int style;
        DWORD fore, back;
        DWORD centre;
    } cases[] = {
        {53, 0xFF0000FF, 0, 0xFF0000FF},
        {53, 0, 0xFF00FF00, 0xFFFFFFFF},
        {60, 0xFFFF0000, 0xFF00FF00, 0xFFFF0000},
    };
    for (const Case& c : cases)
    {
        Canvas canvas(40, 40);
        esHatchBrush hatch(c.style, c.fore, c.back, 255);
        auto path = Square(0, 0, 40);
        canvas.Draw([&](esRender* render) { hatch.FillPath(render, nullptr, *path, 100); });
        EXPECT_TRUE(testsupport::NearColor(canvas.dib.Pixel(20, 20), c.centre, 2)) << c.style << " " << std::hex
                                                                                    << canvas.dib.Pixel(20, 20);
    }
    Canvas canvas(40, 40);
    esHatchBrush hatch(0, 0xFF000000, 0xFFC8C8C8, 255); // horizontal lines on a light ground
    auto path = Square(0, 0, 40);
    canvas.Draw([&](esRender* render) { hatch.FillPath(render, nullptr, *path, 50); });
    bool darkGround = false;
    for (int y = 0; y < 8; y++) darkGround |= testsupport::NearColor(canvas.dib.Pixel(20, y), 0xFF646464, 3);
    EXPECT_TRUE(darkGround) << "the ground at half brightness";
}

// Scene brushes take the brightness and the transparency; the laid-out hatch carries its
// transform; nothing visible adds nothing.
TEST(BrushEx, SceneBrushesTakeTheBrightness)
{
    elfPage page(nullptr);
    esColorScheme scheme;
    page.SetColorScheme(&scheme);
    {
        elfSubject subject;
        EXPECT_EQ(1, esSolidBrush(0xFF6480C8, 128).Load(&page, &subject, 50));
        auto* solid = dynamic_cast<elfSolidBrush*>(subject.GetAt(0));
        ASSERT_NE(nullptr, solid);
        EXPECT_EQ(0x80324064u, solid->GetColor());
    }
    {
        elfSubject subject;
        EXPECT_EQ(1, esHatchBrush(5, 0xFF6480C8, 0xFF000000, 255).Load(&page, &subject, 150));
        auto* hatch = dynamic_cast<elfHatchBrush*>(subject.GetAt(0));
        ASSERT_NE(nullptr, hatch);
        EXPECT_EQ(0xFF96C0FFu, hatch->GetForeColor());
        EXPECT_EQ(0xFF000000u, hatch->GetBackColor());
    }
    {
        elfSubject subject;
        esHatchBrushEx ex(12, 0xFF6480C8, 0, 255);
        ex.SetScale(3);
        const float e[6] = {2, 0, 0, 2, 1, 1};
        ex.SetMatrixElements(e);
        EXPECT_EQ(1, ex.Load(&page, &subject, 50));
        auto* hatch = dynamic_cast<elfHatchBrushEx*>(subject.GetAt(0));
        ASSERT_NE(nullptr, hatch);
        EXPECT_EQ(0xFF324064u, hatch->GetForeColor());
        EXPECT_EQ(12, hatch->GetKind());
        EXPECT_EQ(3, hatch->GetSize());
        EXPECT_EQ(std::vector<float>(e, e + 6), std::vector<float>(hatch->GetTransfrom(), hatch->GetTransfrom() + 6));
    }
    {
        elfSubject subject;
        EXPECT_EQ(0, esHatchBrushEx().Load(&page, &subject, 100));
        EXPECT_EQ(0, esHatchBrush().Load(&page, &subject, 100));
        EXPECT_EQ(0, subject.GetCount());
    }
}

// Colours by index, set by index; scheme references are automatic colours, fixed into the
// scheme's colours each by itself with one record per colour that replays back.
TEST(BrushEx, ColoursAreEnumeratedSetAndFixed)
{
    esSolidBrush solid(0xFF05, 255);
    esHatchBrush hatch(1, 0xFF000000, 0xFF03, 255);
    esHatchBrushEx ex(1, 0xFF04, 0, 255);
    EXPECT_EQ((std::vector<std::pair<int, unsigned long>>{{0, 0xFF05}}), Colours(solid));
    EXPECT_EQ((std::vector<std::pair<int, unsigned long>>{{0, 0xFF000000}, {1, 0xFF03}}), Colours(hatch));
    EXPECT_EQ((std::vector<std::pair<int, unsigned long>>{{0, 0xFF04}, {1, 0}}), Colours(ex));
    EXPECT_TRUE(Colours(*std::unique_ptr<esBrush>(esBrush::Create(19))).empty());

    struct Auto
    {
        DWORD colour;
        int automatic;
    } autos[] = {{0, 0}, {0xFF05, 1}, {0xFFFFFF, 1}, {0x1000000, 0}, {0xFF000000, 0}, {0x3000000, 0}};
    for (const Auto& a : autos)
        EXPECT_EQ(a.automatic, esSolidBrush(a.colour).IsHasAutoColor()) << std::hex << a.colour;
    EXPECT_EQ(1, hatch.IsHasAutoColor());
    EXPECT_EQ(0, std::unique_ptr<esBrush>(esBrush::Create(22))->IsHasAutoColor());

    solid.SetColor(7, 0xFF123456);
    EXPECT_EQ(0xFF123456u, solid.GetColor());
    esHatchBrush set;
    set.SetColor(0, 0xFF000011);
    set.SetColor(5, 0xFF000022);
    EXPECT_EQ((std::vector<std::pair<int, unsigned long>>{{0, 0xFF000011}, {1, 0xFF000022}}), Colours(set));

    esColorScheme scheme;
    estest::OpenUndo open;
    open.undo.BeginUndoSet(303);
    hatch.ToFixColor(&scheme, &open.undo);
    EXPECT_EQ(303, open.undo.EndUndoSet(0, nullptr));
    EXPECT_EQ((std::vector<std::pair<int, unsigned long>>{{0, 0xFF000000}, {1, scheme.GetColor(0xFF03)}}),
              Colours(hatch));
    EXPECT_EQ(0, hatch.IsHasAutoColor());
    esUnBase* reverse = open.undo.GetCurActiveRec()->GetFirst()->Undo(&open.undo);
    EXPECT_EQ((std::vector<std::pair<int, unsigned long>>{{0, 0xFF000000}, {1, 0xFF03}}), Colours(hatch));
    delete reverse;

    // Without a history the colour is fixed and nothing is recorded.
    esHatchBrushEx fixed(1, 0xFF04, 0xFF02, 255);
    fixed.ToFixColor(&scheme, nullptr);
    EXPECT_EQ((std::vector<std::pair<int, unsigned long>>{{0, scheme.GetColor(0xFF04)}, {1, scheme.GetColor(0xFF02)}}),
              Colours(fixed));
    solid.SetColor(0, 0xFF05);
    solid.ToFixColor(nullptr, nullptr);
    EXPECT_EQ(0xFF05u, solid.GetColor());
}

// The kinds' own records swap their value; a record too short is not theirs.
TEST(BrushEx, KindRecordsSwapTheirValues)
{
    esHatchBrushEx ex(3, 0xFF000001, 0xFF000002, 255);
    WORD code = 1351;
    int size = 1;
    BYTE scale = 6;
    EXPECT_EQ(&scale, ex.Undata(code, &scale, size));
    EXPECT_EQ(6, ex.GetScale());
    EXPECT_EQ(0, scale);
    code = 1349;
    size = 2;
    WORD pattern = 11;
    EXPECT_EQ(&pattern, ex.Undata(code, &pattern, size));
    EXPECT_EQ(3, pattern);
    code = 1347;
    size = 2;
    DWORD fore = 0xFF0000AA;
    EXPECT_EQ(nullptr, ex.Undata(code, &fore, size));
    size = 4;
    EXPECT_EQ(&fore, ex.Undata(code, &fore, size));
    EXPECT_EQ(0xFF000001u, fore);
    esBrushInfo info;
    ex.GetBrushInfo(&info);
    EXPECT_EQ(11, info.m_nHatchStyle);
    EXPECT_EQ(0xFF0000AAu, info.m_crHatch);
    EXPECT_EQ(6, info.m_byHatchOption);

    esSolidBrush solid(0xFF000001);
    code = 1346;
    size = 4;
    DWORD colour = 0xFF00FF00;
    EXPECT_EQ(&colour, solid.Undata(code, &colour, size));
    EXPECT_EQ(0xFF00FF00u, solid.GetColor());
}
