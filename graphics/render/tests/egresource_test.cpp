// The facade resources: instances made, reused and updated by change bits, the change bits each
// setter raises, brush transparency and gradient stops, pen modes, path building from rounded
// rectangles and point types, fonts and images, the transformer, and pictures from resources.
#include <gtest/gtest.h>

#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egitems.h"
#include "graphics/render/gpresource.h"
#include "testsupport/testsupport.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace eg_graphics;
using testsupport::DibSurface;

namespace
{
const DWORD kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

struct Canvas
{
    // The default is a GDI+ facade at scale 1 on a white 100 x 60 surface, so tests that only need
    // something to draw on can take it as it is.
    explicit Canvas(eg_gi::egDeviceType type = eg_gi::egDeviceGdiplus, int width = 100, int height = 60)
        : surface(width, height), graphics(surface.dc(), 1.0f, 1.0f, type)
    {
        surface.Fill(kWhite);
    }
    void Flush()
    {
        // GDI+ may hold drawing back, so pixels are read only after a synchronous flush. The
        // native object is a Gdiplus::Graphics only for this device type, hence the test before
        // the cast.
        if (graphics.GetDeviceType() == eg_gi::egDeviceGdiplus)
            static_cast<Gdiplus::Graphics*>(graphics.GetNativeObject())->Flush(Gdiplus::FlushIntentionSync);
    }
    // The surface has to be declared before the facade: members are built in this order and
    // destroyed in reverse, and the facade draws on the context of the surface.
    DibSurface surface;
    egGraphics graphics;
};

// Rows of the surface with ink in column x.
int InkRows(const DibSurface& s, int x)
{
    // Pixels within 40 of white do not count, so the faint edge of an antialiased line is not
    // taken for a row of its own.
    int n = 0;
    for (int y = 0; y < s.height(); y++)
        n += testsupport::NearColor(s.Pixel(x, y), kWhite, 40) ? 0 : 1;
    return n;
}

TEST(ResourceInstances, APenIsRealisedOncePerFacadeTypeAndUpdatedWhenChanged)
{
    Canvas first, second;
    egPen pen(kBlack, 2);
    // Constructing a pen makes no back-end object. The first drawing call does, once the facade
    // and its device type are known.
    EXPECT_EQ(nullptr, pen.GetSource()->get_instance());
    ASSERT_EQ(1, first.graphics.DrawLine(&pen, 10, 30, 90, 30));
    eg_gi::IEsPen* made = pen.GetSource()->get_instance();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(eg_gi::egDeviceGdiplus, made->GetDeviceType());
    // Twice on the same facade, and on another facade of the same type: the same instance.
    first.graphics.DrawLine(&pen, 10, 30, 90, 30);
    EXPECT_EQ(made, pen.GetSource()->get_instance());
    second.graphics.DrawLine(&pen, 10, 30, 90, 30);
    EXPECT_EQ(made, pen.GetSource()->get_instance());
    first.Flush();
    // The count at width 2 is the base for the comparison after the width change.
    const int thin = InkRows(first.surface, 50);

    // A width change between draws updates the instance in place.
    pen.SetWidth(10);
    // The setter only notes the change; the instance learns of it at the next draw.
    EXPECT_EQ(eg_gi::egPenChangeWidth, pen.GetSource()->get_changes());
    first.surface.Fill(kWhite);
    first.graphics.DrawLine(&pen, 10, 30, 90, 30);
    first.Flush();
    EXPECT_EQ(made, pen.GetSource()->get_instance());
    EXPECT_EQ(0, pen.GetSource()->get_changes());
    // Going from 2 to 10 adds 8 rows. One is allowed for the way antialiasing falls on the edges.
    EXPECT_GE(InkRows(first.surface, 50), thin + 7);
}

TEST(ResourceInstances, OnePenOnAGdiplusThenADirectTwoDFacadeGivesTwoInstances)
{
    Canvas gdiplus;
    Canvas d2d(eg_gi::egDeviceD2D);
    egPen pen(kBlack, 3);
    ASSERT_EQ(1, gdiplus.graphics.DrawLine(&pen, 10, 30, 90, 30));
    eg_gi::IEsPen* first = pen.GetSource()->get_instance();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(eg_gi::egDeviceGdiplus, first->GetDeviceType());
    // Direct2D accepts drawing only between BeginDraw and EndDraw, and the surface can be relied
    // on only after EndDraw.
    d2d.graphics.BeginDraw();
    ASSERT_EQ(1, d2d.graphics.DrawLine(&pen, 10, 30, 90, 30));
    d2d.graphics.EndDraw();
    eg_gi::IEsPen* second = pen.GetSource()->get_instance();
    ASSERT_NE(nullptr, second);
    // The device type is compared, not the address, since a new object may be given the address of
    // an earlier one.
    EXPECT_EQ(eg_gi::egDeviceD2D, second->GetDeviceType());
    EXPECT_EQ(&d2d.graphics, pen.GetGraphics());
    // A resource is registered with one facade at a time: moving to the Direct2D facade took it
    // off the list of the GDI+ one.
    EXPECT_EQ(0, gdiplus.graphics.GetSourceCount());
    gdiplus.Flush();
    // Replacing the instance does not affect what the first one has already drawn.
    EXPECT_GT(InkRows(gdiplus.surface, 50), 1);
    EXPECT_GT(InkRows(d2d.surface, 50), 1);
}

TEST(ResourceInstances, AnInstanceOfAnotherDeviceTypeIsReplaced)
{
    Canvas screen;
    DibSurface page(20, 20);
    egPdfGraphics pdf(page.dc());
    egSolidBrush brush{Gdiplus::Color(kBlack)};
    ASSERT_NE(nullptr, brush.GetInstance(&screen.graphics));
    EXPECT_EQ(eg_gi::egDeviceGdiplus, brush.GetSource()->get_instance()->GetDeviceType());
    // Asking for an instance is enough to switch the brush over; no drawing is needed. The old
    // GDI+ instance cannot serve the PDF facade.
    eg_gi::IEsBrush* onPdf = brush.GetInstance(&pdf);
    ASSERT_NE(nullptr, onPdf);
    EXPECT_EQ(eg_gi::egDevicePdf, onPdf->GetDeviceType());
    EXPECT_EQ(&pdf, brush.GetGraphics());
    // The screen facade forgets the brush, so it keeps no reference to a source now tied to the
    // PDF facade.
    EXPECT_EQ(0, screen.graphics.GetSourceCount());
}

// A GDI+ image instance that reports its own deletion.
class SpyImage : public eg_gi::IEsImage
{
public:
    SpyImage(eg_gi::eg_image* source, bool* gone) : IEsImage(source), m_gone(gone) {}
    // The flag lies outside the object, so it can still be read after the object is gone.
    ~SpyImage() override { *m_gone = true; }
    // Reports the device type of the canvas, so that a mismatch cannot be the reason for the
    // replacement.
    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDeviceGdiplus; }
    void Update(eg_gi::IEsRenderer*) override {}

private:
    bool* m_gone;
};

TEST(ResourceInstances, ImagesAreRealisedAfreshForEveryUse)
{
    Canvas c;
    Gdiplus::Bitmap bitmap(4, 4);
    egImage image(&bitmap);
    bool gone = false;
    // The source takes the instance over and deletes it on replacement, so it has to come from
    // new.
    image.GetSource()->set_instance(new SpyImage(image.GetSource(), &gone));
    eg_gi::IEsImage* fresh = image.GetInstance(&c.graphics);
    EXPECT_TRUE(gone); // compatible and unchanged, replaced all the same
    ASSERT_NE(nullptr, fresh);
    // The returned pointer stays the property of the source. For images it is good only until the
    // next GetInstance, which makes another one.
    EXPECT_EQ(fresh, image.GetSource()->get_instance());
    Gdiplus::Rect size;
    EXPECT_EQ(1, image.GetSize(size));
    EXPECT_EQ(4, size.Width);
    egImage none(nullptr);
    // Without an image GetSize reports 0, so a caller has to check the result before using the
    // rectangle.
    EXPECT_EQ(0, none.GetSize(size));
}

TEST(ResourceInstances, PathEditsMarkTheSourceChangedAndRealisingClearsIt)
{
    Canvas c;
    egPath path;
    path.AddRectangle(Gdiplus::Rect(10, 10, 20, 20));
    ASSERT_NE(nullptr, path.GetInstance(&c.graphics));
    // Realising the path has taken in the rectangle, so nothing is pending and the next bit seen
    // must come from a later call.
    EXPECT_EQ(0, path.GetSource()->get_flags());
    // Starting a figure changes no existing point and raises nothing; the figure shows only with
    // what is added next.
    path.StartFigure();
    EXPECT_EQ(0, path.GetSource()->get_flags());
    // GetNativePath is among the edits because it hands out the path object itself, and changes
    // made through that pointer could not be noticed later.
    const std::function<void(egPath&)> edits[] = {
        [](egPath& p) { p.AddLine(0, 0, 5, 5); },
        [](egPath& p) { p.CloseFigure(); },
        [](egPath& p) { p.SetFillMode(Gdiplus::FillModeWinding); },
        [](egPath& p) { p.GetNativePath(); },
        [](egPath& p) { p.Reset(); },
    };
    for (const auto& edit : edits)
    {
        edit(path);
        EXPECT_EQ(eg_gi::egPathChangeFigures, path.GetSource()->get_flags());
        // Realising after every edit clears the bit, so each edit has to raise it anew. The edits
        // pile up on one path, with Reset last.
        path.GetInstance(&c.graphics);
        EXPECT_EQ(0, path.GetSource()->get_flags());
    }
    path.SetFlags(0x3);
    // SetFlags adds to what is there: 0x3 and 0x4 give 0x7. These flags belong to the facade path
    // and are separate from the change bits of its source.
    path.SetFlags(0x4);
    EXPECT_EQ(0x7, path.GetFlags());
    std::unique_ptr<egPath> copy(path.Clone());
    // A clone starts with no flags, and Reset clears them too, so they describe one path in its
    // present state.
    EXPECT_EQ(0, copy->GetFlags());
    path.Reset();
    EXPECT_EQ(0, path.GetFlags());
}

// The pen's change bits after each setter on a fresh pen (width 1, solid black, join miter).
TEST(ResourcePen, EachSetterRaisesItsChangeBitOnlyWhenTheTableSays)
{
    const float dashes[3] = {2, 1, 3};
    struct Case
    {
        const char* what;
        std::function<void(egPen&)> apply;
        // Zero means that the setter must leave the pen unmarked, so the next draw has nothing to
        // update.
        WORD changes;
    };
    // Not every setter compares first. Width, dash offset and reset transform raise their bit even
    // where the value stays the same, while miter limit, join, caps and alignment do not.
    // SetLineCap raises 0x010, 0x020 and 0x040 together, 0x070, although only the end cap differs.
    const Case cases[] = {
        {"width, same value", [](egPen& p) { p.SetWidth(1); }, 0x002},
        {"colour", [](egPen& p) { p.SetColor(Gdiplus::Color(0xFF112233)); }, 0x001},
        {"miter limit, same", [](egPen& p) { p.SetMiterLimit(p.GetMiterLimit()); }, 0},
        {"miter limit", [](egPen& p) { p.SetMiterLimit(4); }, 0x004},
        {"dash offset", [](egPen& p) { p.SetDashOffset(0); }, 0x008},
        {"dash style", [](egPen& p) { p.SetDashStyle(Gdiplus::DashStyleDash); }, 0x008},
        {"dash pattern", [&](egPen& p) { p.SetDashPattern(dashes, 3); }, 0x008},
        {"dash pattern 0 without one", [](egPen& p) { p.SetDashPattern(nullptr, 0); }, 0},
        {"line join, same", [](egPen& p) { p.SetLineJoin(Gdiplus::LineJoinMiter); }, 0},
        {"line join", [](egPen& p) { p.SetLineJoin(Gdiplus::LineJoinRound); }, 0x080},
        {"caps, same",
         [](egPen& p) { p.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat); }, 0},
        {"caps",
         [](egPen& p) { p.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapRound, Gdiplus::DashCapFlat); },
         0x070},
        {"start cap", [](egPen& p) { p.SetStartCap(Gdiplus::LineCapSquare); }, 0x010},
        {"end cap", [](egPen& p) { p.SetEndCap(Gdiplus::LineCapRound); }, 0x020},
        {"dash cap", [](egPen& p) { p.SetDashCap(Gdiplus::DashCapRound); }, 0x040},
        {"end cap, same", [](egPen& p) { p.SetEndCap(Gdiplus::LineCapFlat); }, 0},
        {"alignment", [](egPen& p) { p.SetAignment(Gdiplus::PenAlignmentInset); }, 0x400},
        {"alignment, same", [](egPen& p) { p.SetAignment(Gdiplus::PenAlignmentCenter); }, 0},
        {"rotate", [](egPen& p) { p.RotateTransform(30); }, 0x800},
        {"reset transform", [](egPen& p) { p.ResetTransform(); }, 0x800},
        {"multiply by null", [](egPen& p) { p.MultiplyTransform(nullptr); }, 0},
        {"auto width", [](egPen& p) { p.SetAsAutoWidthMode(); }, 0},
    };
    for (const Case& c : cases)
    {
        // The bits add up until the pen is realised, so every case needs a pen of its own.
        egPen pen(kBlack, 1);
        c.apply(pen);
        EXPECT_EQ(c.changes, pen.GetSource()->get_changes()) << c.what;
    }
}

TEST(ResourcePen, DashPatternsSetOnceAndACountOfZeroRestoresSolid)
{
    egPen pen(kBlack, 1);
    const float dashes[3] = {2, 1, 3};
    EXPECT_EQ(1, pen.SetDashPattern(dashes, 3));
    EXPECT_EQ(Gdiplus::DashStyleCustom, pen.GetDashStyle());
    EXPECT_EQ(3, pen.GetDashPatternCount());
    // Without this the bit from the first call would still stand and hide whether the second one
    // raises it.
    pen.GetSource()->clear_changes();
    // An equal pattern counts as success but marks nothing, so setting it before every draw costs
    // no update.
    EXPECT_EQ(1, pen.SetDashPattern(dashes, 3));
    EXPECT_EQ(0, pen.GetSource()->get_changes());
    // A count of 0 is the way to take the pattern off. It raises the bit only because there was a
    // pattern; the table above has the case without one.
    EXPECT_EQ(1, pen.SetDashPattern(nullptr, 0));
    EXPECT_EQ(eg_gi::egPenChangeDash, pen.GetSource()->get_changes());
    EXPECT_EQ(Gdiplus::DashStyleSolid, pen.GetDashStyle());
    EXPECT_EQ(0, pen.GetDashPatternCount());
    // A null pointer with a count above 0 is refused.
    EXPECT_EQ(0, pen.SetDashPattern(nullptr, 2));

    // A pen turned solid by style gets the same pattern back.
    EXPECT_EQ(1, pen.SetDashPattern(dashes, 3));
    // The style goes solid without SetDashPattern being called, so comparing the numbers alone
    // would wrongly find the pattern already in force. The style has to be part of the comparison.
    pen.SetDashStyle(Gdiplus::DashStyleSolid);
    pen.GetSource()->clear_changes();
    EXPECT_EQ(1, pen.SetDashPattern(dashes, 3));
    EXPECT_EQ(Gdiplus::DashStyleCustom, pen.GetDashStyle());
    EXPECT_EQ(eg_gi::egPenChangeDash, pen.GetSource()->get_changes());
}

TEST(ResourcePen, AutoWidthModeWidensByHalfAndSurvivesCloningAndRealising)
{
    Canvas c;
    egPen pen(kBlack, 2);
    EXPECT_EQ(0, pen.IsAutoWidthMode());
    EXPECT_FLOAT_EQ(2, pen.GetWidthEx());
    pen.SetAsAutoWidthMode();
    EXPECT_EQ(1, pen.IsAutoWidthMode());
    // In this mode GetWidthEx gives the width and a half, 2 x 1.5 = 3, while GetWidth still gives
    // the width that was set.
    EXPECT_FLOAT_EQ(3, pen.GetWidthEx());
    EXPECT_FLOAT_EQ(2, pen.GetWidth());
    // Leaves a change pending, since SetWidth marks the pen even for an equal value. Otherwise the
    // check on the clone's changes would prove nothing.
    pen.SetWidth(2);
    std::unique_ptr<egPen> clone(pen.Clone());
    EXPECT_FLOAT_EQ(3, clone->GetWidthEx());
    EXPECT_EQ(0, clone->GetSource()->get_changes()); // pending changes are not copied
    egPen copy(&pen);
    // The copy constructor carries the mode over just as Clone does.
    EXPECT_EQ(1, copy.IsAutoWidthMode());
    // Realising clears the changes and keeps the mode.
    c.graphics.DrawLine(&pen, 0, 0, 10, 10);
    EXPECT_EQ(0, pen.GetSource()->get_changes());
    // The mode has to be kept apart from the bits that realising clears, or the first draw would
    // end it.
    EXPECT_EQ(1, pen.IsAutoWidthMode());
}

TEST(ResourcePen, ColourOnlyForASolidPenBrush)
{
    egPen solid(kBlack, 1);
    EXPECT_EQ(1, solid.SetColor(Gdiplus::Color(0xFF102030)));
    // The colour lives in the brush of the pen, so the brush has to be marked as well as the pen.
    EXPECT_EQ(eg_gi::egBrushChangeColor, solid.GetSource()->get_brush()->get_flags());
    Gdiplus::Color got;
    EXPECT_EQ(1, solid.GetColor(&got));
    EXPECT_EQ(0xFF102030u, got.GetValue());

    egHatchBrush hatch(Gdiplus::HatchStyleCross, kBlack, kWhite);
    egPen hatched(&hatch, 2);
    EXPECT_EQ(eg_gi::egBrushHatch, hatched.GetSource()->get_brush()->get_brush_type());
    // A hatch brush has no single colour to replace, so the call returns 0 and marks nothing.
    // Callers have to check the result of GetColor in the same way.
    EXPECT_EQ(0, hatched.SetColor(Gdiplus::Color(0xFF102030)));
    EXPECT_EQ(0, hatched.GetSource()->get_changes());
    EXPECT_EQ(0, hatched.GetColor(&got));
}

TEST(ResourceBrush, RelativeTransparencyMultipliesAndRaisesTheBitOnlyOnChange)
{
    egSolidBrush brush{Gdiplus::Color(kBlack)};
    EXPECT_EQ(255, brush.GetTransparent());
    // Each step multiplies the present value by 128 / 255: 255 gives 128, then 128 x 128 / 255 =
    // 64.25 and 64 x 128 / 255 = 32.1, of which the whole parts remain.
    const BYTE expected[] = {128, 64, 32};
    for (BYTE e : expected)
    {
        brush.GetSource()->clear_flags();
        EXPECT_EQ(1, brush.SetTransparent(128, TRUE));
        EXPECT_EQ(e, brush.GetTransparent());
        EXPECT_EQ(eg_gi::egBrushChangeTransparency, brush.GetSource()->get_flags());
    }
    brush.GetSource()->clear_flags();
    // FALSE sets the value outright. 32 is already in force after the loop, so no bit is raised.
    brush.SetTransparent(32, FALSE);
    EXPECT_EQ(0, brush.GetSource()->get_flags());
    // An absolute value can make the brush more opaque again; a relative one of at most 255
    // cannot.
    brush.SetTransparent(200, FALSE);
    EXPECT_EQ(200, brush.GetTransparent());
}

// The change bits each brush setter raises on a fresh brush of its kind.
TEST(ResourceBrush, EachSetterRaisesItsChangeBit)
{
    // The texture brushes refer to these bitmaps, so they are declared before the brushes and
    // outlive them.
    Gdiplus::Bitmap picture(2, 2), other(2, 2);
    // A quarter turn serves as a real change of transform, and the identity is what a fresh brush
    // already has.
    const Gdiplus::Matrix turn(0, 1, -1, 0, 0, 0), identity;
    const DWORD colors[2] = {kBlack, kWhite};
    const float positions[2] = {0, 1};
    struct Case
    {
        const char* what;
        // The factory makes a new brush for every case, so no bits are left over from the one
        // before.
        std::function<egBrush*()> make;
        std::function<void(egBrush*)> apply;
        BYTE flags;
    };
    auto texture = [&] { return new egTextureBrush(&picture); };
    auto linear = [] { return new egLinearGradientBrush(Gdiplus::Rect(0, 0, 10, 10), kBlack, kWhite, 0); };
    auto radial = []
    { return new egPathGradientBrush(eg_gi::egGradientRadial, Gdiplus::Rect(0, 0, 10, 10)); };
    // The casts are unchecked. They hold only because each row pairs a setter with the factory of
    // the same brush kind.
    auto as_texture = [](egBrush* b) { return static_cast<egTextureBrush*>(b); };
    auto as_linear = [](egBrush* b) { return static_cast<egLinearGradientBrush*>(b); };
    auto as_radial = [](egBrush* b) { return static_cast<egPathGradientBrush*>(b); };
    // The value of a bit depends on the brush kind: 0x10 is raised by the solid colour, the
    // texture image and the linear gamma, while the radial gamma raises 0x20. Some setters do not
    // compare: an equal transform marks a linear brush but not a texture brush, and the solid
    // brush is marked even by its own black.
    const Case cases[] = {
        {"solid colour", [] { return new egSolidBrush(Gdiplus::Color(kBlack)); },
         [](egBrush* b) { static_cast<egSolidBrush*>(b)->SetColor(kBlack); }, 0x10},
        {"texture image, same", texture, [&](egBrush* b) { as_texture(b)->SetImage(&picture); }, 0},
        {"texture image", texture, [&](egBrush* b) { as_texture(b)->SetImage(&other); }, 0x10},
        {"texture wrap", texture, [&](egBrush* b) { as_texture(b)->SetWrapMode(Gdiplus::WrapModeTileFlipX); },
         0x04},
        {"texture wrap, same", texture,
         [&](egBrush* b) { as_texture(b)->SetWrapMode(Gdiplus::WrapModeTile); }, 0},
        {"texture transform, same", texture, [&](egBrush* b) { as_texture(b)->SetTransform(&identity); }, 0},
        {"texture transform", texture, [&](egBrush* b) { as_texture(b)->SetTransform(&turn); }, 0x01},
        {"texture multiply by null", texture, [&](egBrush* b) { as_texture(b)->MultiplyTransform(nullptr); },
         0},
        {"linear transform, same", linear, [&](egBrush* b) { as_linear(b)->SetTransform(&identity); }, 0x01},
        {"linear gamma", linear, [&](egBrush* b) { as_linear(b)->SetGammaCorrection(TRUE); }, 0x10},
        {"linear gamma, same", linear, [&](egBrush* b) { as_linear(b)->SetGammaCorrection(FALSE); }, 0},
        {"linear stops", linear,
         [&](egBrush* b) { as_linear(b)->SetInterpolationColors(colors, positions, 2); }, 0x40},
        {"linear scale", linear, [&](egBrush* b) { as_linear(b)->ScaleTransform(2, 2); }, 0x01},
        {"radial gamma", radial, [&](egBrush* b) { as_radial(b)->SetGammaCorrection(TRUE); }, 0x20},
        {"radial centre", radial, [&](egBrush* b) { as_radial(b)->SetCenterPoint(Gdiplus::Point(3, 3)); },
         0x80},
        {"radial stops", radial,
         [&](egBrush* b) { as_radial(b)->SetInterpolationColors(colors, positions, 2); }, 0x40},
        {"radial one stop", radial,
         [&](egBrush* b) { as_radial(b)->SetInterpolationColors(colors, positions, 1); }, 0},
        {"radial rotate", radial, [&](egBrush* b) { as_radial(b)->RotateTransform(10); }, 0x01},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<egBrush> brush(c.make());
        c.apply(brush.get());
        EXPECT_EQ(c.flags, brush->GetSource()->get_flags()) << c.what;
    }
}

TEST(ResourceBrush, GradientStopEdgesAndTheCentre)
{
    egLinearGradientBrush linear(Gdiplus::RectF(0, 0, 10, 10), kBlack, kWhite, 45);
    const float factors[1] = {0.5f}, positions[1] = {0.5f};
    // One blend factor is too few: the call returns 0 and leaves the brush unmarked.
    EXPECT_EQ(0, linear.SetBlend(factors, positions, 1));
    EXPECT_EQ(0, linear.GetSource()->get_flags());

    // The height is negative on purpose, which puts the centre at (21.2 / 2, -5.4 / 2) = (10.6,
    // -2.7) and shows how the integer getter treats values below zero.
    egPathGradientBrush radial(eg_gi::egGradientRadial, Gdiplus::RectF(0, 0, 21.2f, -5.4f));
    DWORD centre = 0;
    // The centre colour is one of the gradient stops, so without stops it can be neither set nor
    // read.
    EXPECT_EQ(0, radial.SetCenterColor(0xFF00FF00));
    EXPECT_EQ(0, radial.GetCenterColor(centre));
    EXPECT_EQ(0, radial.GetSource()->get_flags());
    EXPECT_EQ(0, radial.GetInterpolationColorCount());
    // No stops at all is a valid request and succeeds, even with null pointers.
    EXPECT_EQ(1, radial.SetInterpolationColors(nullptr, nullptr, 0));

    const DWORD colors[2] = {kBlack, kWhite};
    const float at[2] = {0, 1};
    radial.SetInterpolationColors(colors, at, 2);
    EXPECT_EQ(1, radial.SetCenterColor(0xFF00FF00));
    EXPECT_EQ(1, radial.GetCenterColor(centre));
    EXPECT_EQ(0xFF00FF00u, centre);
    // Setting the centre colour replaces the colour of a stop; it does not add a third one.
    EXPECT_EQ(2, radial.GetInterpolationColorCount());

    // The centre (10.6, -2.7): the integer getter adds 0.5 and truncates toward zero.
    Gdiplus::Point p;
    radial.GetCenterPoint(&p);
    // 10.6 + 0.5 = 11.1 becomes 11, and -2.7 + 0.5 = -2.2 becomes -2. Rounding to the nearest
    // number would give -3, so the two differ for negative centres.
    EXPECT_EQ(11, p.X);
    EXPECT_EQ(-2, p.Y);
    Gdiplus::PointF f;
    radial.GetCenterPoint(&f);
    EXPECT_FLOAT_EQ(10.6f, f.X);
}

TEST(ResourceBrush, CopiedGradientAndOwnedTextureImage)
{
    eg_gi::eg_gradient_brush source(eg_gi::egGradientConic, Gdiplus::RectF(0, 0, 8, 8));
    // The brush makes a source of its own from the one passed in. The stack object is neither
    // taken over nor needed later, and its mode comes along.
    egPathGradientBrush copy(&source);
    EXPECT_EQ(eg_gi::egGradientConic, static_cast<eg_gi::eg_gradient_brush*>(copy.GetSource())->get_mode());
    EXPECT_NE(&source, copy.GetSource());

    Canvas c;
    // The brush takes this bitmap over, so the test does not delete it.
    auto* owned = new Gdiplus::Bitmap(4, 4);
    auto brush = std::make_unique<egTextureBrushEx>(owned);
    EXPECT_EQ(1, c.graphics.FillRectangle(brush.get(), 0, 0, 10, 10));
    brush.reset(); // deletes the image after its instance (checked under the sanitizer build)
    // The destroyed brush has also left the list of the facade, which outlives it here.
    EXPECT_EQ(0, c.graphics.GetSourceCount());
}

TEST(ResourcePath, RoundRectRadiusIsPositiveAndAtMostHalfTheShorterSide)
{
    egPath path;
    // The sign of -10 is dropped, and the 10 is then cut to half the shorter side, 8 / 2 = 4.
    EXPECT_EQ(1, path.AddRoundRect(Gdiplus::Rect(0, 0, 100, 8), -10));
    std::vector<Gdiplus::PointF> points((size_t)path.GetPointCount());
    ASSERT_FALSE(points.empty());
    path.GetPathPoints(points.data(), (int)points.size());
    // The first arc starts at 180 degrees of the circle in (0, 0, 8, 8): radius 4.
    EXPECT_NEAR(0, points[0].X, 1e-3);
    // The circle has its centre at (4, 4), so 180 degrees at radius 4 is the point (0, 4).
    EXPECT_NEAR(4, points[0].Y, 1e-3);
    Gdiplus::RectF bounds;
    path.GetBounds(&bounds, nullptr, nullptr);
    // The arcs must stay inside the rectangle; a radius of 10 would not fit a height of 8.
    EXPECT_NEAR(100, bounds.Width, 1e-3);
    EXPECT_NEAR(8, bounds.Height, 1e-3);
    std::vector<BYTE> types(points.size());
    path.GetPathTypes(types.data(), (int)types.size());
    // The flag 0x80 on the last point marks the end of a closed figure.
    EXPECT_EQ(0x80, types.back() & 0x80);
}

TEST(ResourcePath, PathLinesFromPointTypes)
{
    const Gdiplus::Point ip[3] = {{0, 0}, {10, 0}, {10, 10}};
    const Gdiplus::PointF fp[3] = {{0, 0}, {10, 0}, {10, 10}};
    // Type 0 starts a figure and 1 is a line. 0x81 is a line with the closing flag 0x80 added.
    const BYTE types[3] = {0, 1, 0x81};
    // Integer form: the mask reads 0x81 as a line that closes the figure.
    egPath whole;
    EXPECT_EQ(1, whole.AddPathLines(ip, types, 3));
    ASSERT_EQ(3, whole.GetPointCount());
    BYTE got[3];
    whole.GetPathTypes(got, 3);
    EXPECT_EQ(0x80, got[2] & 0x80);
    // Float form: 0x81 is no type it knows, so it stops after the first line.
    egPath part;
    // The result 0 does not mean that the path is untouched: the start and the first line, two
    // points, remain. A caller that goes on with the path has to reset it first.
    EXPECT_EQ(0, part.AddPathLines(fp, types, 3));
    ASSERT_EQ(2, part.GetPointCount());
    part.GetPathTypes(got, 2);
    EXPECT_EQ(0, got[1] & 0x80);
    // A Bezier needs its three points.
    const BYTE bezier[3] = {0, 3, 3};
    egPath shortBezier;
    EXPECT_EQ(0, shortBezier.AddPathLines(ip, bezier, 3));
    const Gdiplus::Point four[4] = {{0, 0}, {5, 9}, {9, 9}, {10, 0}};
    // The closing flag sits on the end point of the curve, 0x83 = 3 + 0x80. The start and the
    // curve's three points make four.
    const BYTE curve[4] = {0, 3, 3, 0x83};
    egPath closedCurve;
    EXPECT_EQ(1, closedCurve.AddPathLines(four, curve, 4));
    EXPECT_EQ(4, closedCurve.GetPointCount());
}

TEST(ResourceFont, HeightComesFromTheBackEndOnceRealised)
{
    LOGFONTW lf;
    std::memset(&lf, 0, sizeof(lf));
    // A negative height asks for the character size and not the cell height, so the font size is
    // 20.
    lf.lfHeight = -20;
    const char16_t face[] = u"DejaVu Sans";
    // Copies the 11 letters and the end mark, 24 bytes.
    std::memcpy(lf.lfFaceName, face, sizeof(face));
    egFont font(&lf);
    EXPECT_FLOAT_EQ(20, font.GetSize());
    // Without a facade the font cannot be realised, so the height falls back to the size.
    EXPECT_FLOAT_EQ(20, font.GetHeight(nullptr));
    Canvas c;
    // With a facade the call realises the font and returns the real line height, which is more
    // than the size. Layout done before and after realising can therefore differ.
    const float height = font.GetHeight(&c.graphics);
    EXPECT_NE(nullptr, font.GetSource()->get_instance());
    EXPECT_FLOAT_EQ(font.GetSource()->get_line_height(), height);
    EXPECT_GT(height, 20);
}

// A text run makes a new font item at every drawing; the native font behind it is kept for the
// face, size and style, so the item must get another one whenever one of those differs.
TEST(ResourceFont, ItemsOfOneLogfontShareTheNativeFontAndEveryChangeGetsItsOwn)
{
    auto logfont = [](const char16_t* face, LONG height, LONG weight, BYTE italic)
    {
        LOGFONTW lf;
        std::memset(&lf, 0, sizeof(lf));
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfItalic = italic;
        // The end mark is not copied; the zeros from memset supply it. The face must be shorter
        // than the 32 characters of lfFaceName.
        std::memcpy(lf.lfFaceName, face, std::char_traits<char16_t>::length(face) * sizeof(char16_t));
        return lf;
    };
    auto native = [](egFont& font, Canvas& c)
    { return static_cast<eg_gdiplus::CGpFont*>(font.GetInstance(&c.graphics))->GetNativeFont(); };
    // "Ab" drawn through a new item of the logfont, as a run draws it.
    auto drawn = [](const LOGFONTW& lf)
    {
        // Every drawing gets its own white canvas, so two results can be compared pixel by pixel.
        Canvas c;
        egFont font(&lf);
        egSolidBrush black(Gdiplus::Color(255, 0, 0, 0));
        EXPECT_EQ(1, c.graphics.DrawString(u"Ab", 2, &font, Gdiplus::PointF(4, 4), &black));
        c.Flush();
        std::vector<DWORD> pixels;
        for (int y = 0; y < c.surface.height(); y++)
            for (int x = 0; x < c.surface.width(); x++)
                pixels.push_back(c.surface.Pixel(x, y));
        return pixels;
    };

    const LOGFONTW base = logfont(u"DejaVu Sans", -20, 400, 0);
    Canvas c;
    egFont first(&base), second(&base);
    Gdiplus::Font* shared = native(first, c);
    ASSERT_NE(nullptr, shared);
    // The two items are separate objects, so an equal address can only come from a shared native
    // font.
    EXPECT_EQ(shared, native(second, c));
    const std::vector<DWORD> basePixels = drawn(base);
    // Guards the comparisons below: if no text were drawn, all the pictures would be white and
    // "still draws as it did" would pass for nothing.
    ASSERT_NE(std::vector<DWORD>(basePixels.size(), kWhite), basePixels);

    const struct
    {
        const char* change;
        LOGFONTW lf;
        // Size and style are read back from the native font, so a shared font with the wrong
        // properties would be noticed even if its address were new.
        float size;
        INT style;
    } changes[] = {
        {"size", logfont(u"DejaVu Sans", -28, 400, 0), 28, Gdiplus::FontStyleRegular},
        {"weight", logfont(u"DejaVu Sans", -20, 700, 0), 20, Gdiplus::FontStyleBold},
        {"italic", logfont(u"DejaVu Sans", -20, 400, 1), 20, Gdiplus::FontStyleItalic},
        // The program's own symbol face, whose 'A' is a filled block.
        {"face", logfont(u"RI Zadez", -20, 400, 0), 20, Gdiplus::FontStyleRegular},
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.change);
        // Each logfont differs from the base in one property only, so a failure names the property
        // missing from the lookup.
        egFont font(&change.lf);
        Gdiplus::Font* made = native(font, c);
        ASSERT_NE(nullptr, made);
        EXPECT_NE(shared, made);
        EXPECT_FLOAT_EQ(change.size, made->GetSize());
        // The mask keeps the bold and italic bits and ignores any other style bit.
        EXPECT_EQ(change.style, made->GetStyle() & Gdiplus::FontStyleBoldItalic);
        EXPECT_NE(basePixels, drawn(change.lf));
        // And the first logfont still draws as it did.
        EXPECT_EQ(basePixels, drawn(base));
    }
    // The entry for the base has survived all the others: asking again gives the same native font.
    EXPECT_EQ(shared, native(first, c));
}

TEST(ResourceTransformer, MapsRectanglesAndPointsOfEveryKind)
{
    // The matrix maps x to 2x + 10 and y to 3y + 20. The two axes differ, so swapped coordinates
    // would show.
    Gdiplus::Matrix m(2, 0, 0, 3, 10, 20);
    egTransfromer t(&m);
    RECT r = {1, 1, 4, 5};
    // The pointer form changes the rectangle in place. Left 1 becomes 12 and right 4 becomes 18;
    // top 1 becomes 23 and bottom 5 becomes 35.
    t.Transform(&r);
    EXPECT_EQ(12, r.left);
    EXPECT_EQ(23, r.top);
    EXPECT_EQ(18, r.right);
    EXPECT_EQ(35, r.bottom);
    // The value form returns the mapped point and leaves its argument alone: (1, 2) gives (12,
    // 26).
    POINT p = t.Transform(POINT{1, 2});
    EXPECT_EQ(12, p.x);
    EXPECT_EQ(26, p.y);
    Gdiplus::PointF f = t.Transform(Gdiplus::PointF(0.5f, 0.5f));
    // Fractions are kept for float points: 2 x 0.5 + 10 = 11 and 3 x 0.5 + 20 = 21.5.
    EXPECT_FLOAT_EQ(11, f.X);
    EXPECT_FLOAT_EQ(21.5f, f.Y);
    POINT many[2] = {{0, 0}, {1, 1}};
    t.Transform(many, 2);
    EXPECT_EQ(12, many[1].x);
    // The copy has to carry the matrix along: the origin maps to the offset, so X is 10.
    egTransfromer copy = t;
    EXPECT_EQ(10, copy.Transform(Gdiplus::Point(0, 0)).X);
}

// A small 24-bit BMP of one colour, as a resource would hold it.
std::string SolidBmp(int width, int height, BYTE r, BYTE g, BYTE b)
{
    // BMP rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes and become 12, 5 pixels
    // take 15 and become 16.
    const int row = (width * 3 + 3) & ~3;
    // The pixels follow 14 bytes of file header and 40 of picture header. A 3 x 2 picture has 2 x
    // 12 = 24 bytes of pixels and 78 in total.
    const unsigned image = (unsigned)(row * height), total = 54 + image;
    // After the letters "BM" come the file size, a reserved zero, the offset of the pixels, the
    // size of the picture header, and width and height, each in 4 bytes.
    const unsigned header[] = {total, 0, 54, 40, (unsigned)width, (unsigned)height};
    std::string s = "BM";
    auto put = [&s](unsigned v, int bytes)
    {
        // Writes the lowest byte first, as the format wants it, whatever the byte order of the
        // machine.
        for (int i = 0; i < bytes; i++)
            s.push_back((char)((v >> (8 * i)) & 0xFF));
    };
    for (unsigned v : header)
        put(v, 4);
    // One colour plane; the calls after it give 24 bits per pixel, no compression and the size of
    // the pixel data.
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(image, 4);
    // Pixels per metre, across and then down; 2835 is about 72 to the inch.
    put(2835, 4);
    put(2835, 4);
    put(0, 4); // palette size
    put(0, 4); // important colours
    for (int y = 0; y < height; y++)
    {
        for (int x = 0; x < width; x++)
            s += {(char)b, (char)g, (char)r};
        // Fills the row up to its padded length, 3 bytes at width 3 and 1 byte at width 5. Without
        // them every later row would be read shifted.
        s.append((size_t)(row - width * 3), '\0');
    }
    return s;
}

TEST(ResourcePngImage, LoadsOnceFromAModuleResourceAndKeepsTheFirstBitmap)
{
    // Static, because the resource table holds plain pointers into these strings and does not own
    // them.
    static const std::string red = SolidBmp(3, 2, 255, 0, 0), blue = SolidBmp(5, 5, 0, 0, 255);
    static const char junk[] = "no picture here";
    static int anchor;
    // The address of a static variable serves as a module handle that no other object in the
    // program can have.
    HMODULE module = reinterpret_cast<HMODULE>(&anchor);
    const PlatformResource table[] = {
        {RT_RCDATA, MAKEINTRESOURCEW(1), red.data(), (DWORD)red.size()},
        {RT_RCDATA, MAKEINTRESOURCEW(2), blue.data(), (DWORD)blue.size()},
        {RT_RCDATA, MAKEINTRESOURCEW(3), junk, sizeof(junk)},
    };
    ASSERT_TRUE(PlatformRegisterResources(module, table, 3));
    HRSRC first = FindResourceW(module, MAKEINTRESOURCEW(1), RT_RCDATA);
    HRSRC second = FindResourceW(module, MAKEINTRESOURCEW(2), RT_RCDATA);
    HRSRC broken = FindResourceW(module, MAKEINTRESOURCEW(3), RT_RCDATA);

    egPngImage picture;
    EXPECT_EQ(nullptr, picture.GetImage(module, nullptr));
    // Bytes that are no picture give null and are not remembered, so the next call can still load
    // a good resource.
    EXPECT_EQ(nullptr, picture.GetImage(module, broken));
    Gdiplus::Bitmap* loaded = picture.GetImage(module, first);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(3u, loaded->GetWidth());
    Gdiplus::Color c;
    loaded->GetPixel(1, 1, &c);
    EXPECT_EQ(0xFFFF0000u, c.GetValue());
    // Once a bitmap is loaded the arguments no longer matter: the blue 5 x 5 resource is ignored
    // and even null arguments return the first one. Another picture needs another egPngImage.
    EXPECT_EQ(loaded, picture.GetImage(module, second));
    EXPECT_EQ(loaded, picture.GetImage(nullptr, nullptr));
    // Ends the registration while the local table still exists, so no later test finds these
    // resources.
    PlatformUnregisterResources(module);
}

} // namespace
