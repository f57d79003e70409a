// The drawing facade on an off-screen surface: the lock, rectangles and rounded rectangles by
// pixels, inclination, draw points, device-context access, a facade without a renderer, glyph
// runs placed by their flags, bitmaps consumed, and the registration of resources.
#include <gtest/gtest.h>

#include "base/zgeometry.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/egitems.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/inkbox.h"
#include "testsupport/logfont.h"
#include "testsupport/testsupport.h"

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace eg_graphics;
using testsupport::DibSurface;

namespace
{
const DWORD kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

using Ink = testsupport::InkBox;

// Where the surface differs from white.
Ink FindInk(const DibSurface& s, int left = 0, int top = 0, int right = -1, int bottom = -1)
{
    // A negative right or bottom stands for the edge of the surface, so FindInk(s, 90) searches
    // from column 90 to the right-hand end.
    if (right < 0) right = s.width();
    if (bottom < 0) bottom = s.height();
    // Pixels within 40 of white do not count as ink, which keeps the faintest anti-aliased fringe
    // out of the box.
    return testsupport::InkWhere(s, left, top, right, bottom,
                                 [](DWORD pixel) { return !testsupport::NearColor(pixel, kWhite, 40); });
}

// A GDI+ facade on a white surface; Flush makes what was drawn reach the pixels.
struct Canvas
{
    // The surface is declared before the facade, so the facade is destroyed while the device
    // context it draws on still exists. The facade works at scale 1, so units and pixels are the
    // same in these tests.
    explicit Canvas(int width = 200, int height = 120, eg_gi::egDeviceType type = eg_gi::egDeviceGdiplus)
        : surface(width, height)
    {
        surface.Fill(kWhite);
        graphics = std::make_unique<egGraphics>(surface.dc(), 1.0f, 1.0f, type);
    }
    // GDI+ may hold drawing back, so this has to run before pixels are read; the sync intention
    // waits until everything is done. For a Direct2D canvas it does nothing, because there EndDraw
    // delivers the drawing.
    void Flush()
    {
        if (graphics->GetDeviceType() == eg_gi::egDeviceGdiplus)
            static_cast<Gdiplus::Graphics*>(graphics->GetNativeObject())->Flush(Gdiplus::FlushIntentionSync);
    }
    void Save(const char* name) { surface.SavePng(testsupport::OutputDir() + "/" + name + ".png"); }
    DibSurface surface;
    std::unique_ptr<egGraphics> graphics;
};

TEST(FacadeLock, LockMutesDrawingUntilUnlockedAndEachToggleWorksOnce)
{
    Canvas c;
    egPen pen(kBlack, 3);
    // Lock and UnLock answer 1 only when they change the state. The lock does not count its calls,
    // so one UnLock ends it however often Lock was called.
    EXPECT_EQ(1, c.graphics->Lock());
    EXPECT_EQ(0, c.graphics->Lock());
    EXPECT_EQ(1, c.graphics->IsLocked());
    // A muted drawing call still answers 1, so callers do not take the lock for a failure. Calls
    // that hand out a handle have nothing to give and answer null.
    EXPECT_EQ(1, c.graphics->DrawLine(&pen, 10, 10, 150, 90));
    EXPECT_EQ(1, c.graphics->Clear(Gdiplus::Color(kBlack)));
    EXPECT_EQ(nullptr, c.graphics->GetHDC());
    EXPECT_EQ(nullptr, c.graphics->GetGpp());
    // State calls still act while locked.
    EXPECT_EQ(1, c.graphics->TranslateTransform(1, 1));
    c.Flush();
    EXPECT_EQ(0, c.surface.CountNot(kWhite));
    // The locked call returned before it made a native pen, so a lock also saves the cost of
    // creating resources.
    EXPECT_EQ(nullptr, pen.GetSource()->get_instance()); // not even realised

    EXPECT_EQ(1, c.graphics->UnLock());
    EXPECT_EQ(0, c.graphics->UnLock());
    EXPECT_EQ(1, c.graphics->DrawLine(&pen, 10, 10, 150, 90));
    c.Flush();
    // The line is about 161 pixels long and 3 wide, so a limit of 100 leaves plenty of room for
    // how its edges are smoothed.
    EXPECT_GT(c.surface.CountNot(kWhite), 100);
}

// Each rectangle form lands on the same pixels: (10, 20) to (30, 60).
TEST(FacadeShapes, EveryRectangleFormDrawsTheSameOutline)
{
    // A RECT holds left, top, right and bottom, while the other forms take a position and a size.
    // That is why 30 and 60 here match 20 and 40 below.
    const RECT rect = {10, 20, 30, 60};
    const std::function<int(egGraphics&, egPen*)> forms[] = {
        [&](egGraphics& g, egPen* p) { return g.DrawRectangle(p, &rect); },
        [](egGraphics& g, egPen* p) { return g.DrawRectangle(p, 10, 20, 20, 40); },
        [](egGraphics& g, egPen* p) { return g.DrawRectangle(p, Gdiplus::Rect(10, 20, 20, 40)); },
        [](egGraphics& g, egPen* p) { return g.DrawRectangle(p, 10.0f, 20.0f, 20.0f, 40.0f); },
    };
    for (const auto& draw : forms)
    {
        // Every form gets a canvas of its own, so ink from one cannot hide a mistake in the next.
        Canvas c;
        egPen pen(kBlack, 1);
        ASSERT_EQ(1, draw(*c.graphics, &pen));
        c.Flush();
        Ink ink = FindInk(c.surface);
        // The high-quality pixel offset puts a one-pixel line on either side of its edge.
        EXPECT_NEAR(10, ink.left, 1);
        EXPECT_NEAR(20, ink.top, 1);
        EXPECT_EQ(20, ink.right - ink.left);
        EXPECT_EQ(40, ink.bottom - ink.top);
        // An outline: the inside stays white.
        EXPECT_EQ(kWhite, c.surface.Pixel(20, 40));
    }
    Canvas shown;
    egPen pen(kBlack, 1);
    shown.graphics->DrawRectangle(&pen, &rect);
    shown.Flush();
    shown.Save("facade_rectangle");
}

// The drawings are compared whole: the same arguments must give the same bytes, and a radius of 0
// must give exactly what half the shorter side gives.
TEST(FacadeShapes, RoundRectWithRadiusZeroRoundsByHalfTheShorterSide)
{
    auto draw = [](int w, int h, int radius, const char* name)
    {
        Canvas c;
        c.graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        egPen pen(kBlack, 2);
        EXPECT_EQ(1, c.graphics->DrawRoundRect(&pen, 10, 10, w, h, radius));
        c.Flush();
        if (name) c.Save(name);
        // The pixels are copied out as a string because the canvas ends with the lambda. The
        // length is that of the default canvas, 200 by 120 pixels of 4 bytes, and must change
        // along with it.
        return std::string(reinterpret_cast<const char*>(c.surface.bits()), (size_t)200 * 120 * 4);
    };
    // 100 x 40: radius 0 is radius 20.
    EXPECT_EQ(draw(100, 40, 20, nullptr), draw(100, 40, 0, "facade_roundrect_100x40"));
    // A radius of 10 must look different, otherwise the equality above could hold simply because
    // the radius is ignored.
    EXPECT_NE(draw(100, 40, 10, nullptr), draw(100, 40, 0, nullptr));
    // 40 x 40: a circle.
    Canvas circle;
    circle.graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    egPen pen(kBlack, 2);
    circle.graphics->DrawEllipse(&pen, 10, 10, 40, 40);
    circle.Flush();
    // For a 40 by 40 square half the side is 20, so the four corner arcs meet and no straight edge
    // is left between them.
    const std::string round = draw(40, 40, 0, "facade_roundrect_40x40");
    int differ = 0;
    // Each step of 4 bytes is one pixel. The ellipse and the rounded rectangle come from different
    // calls, so a few edge pixels may differ; a pixel counts as different only when it is more
    // than 60 away.
    for (size_t i = 0; i < round.size(); i += 4)
    {
        DWORD a, b;
        // Copying the bytes avoids reading a DWORD through a char pointer that may not be aligned
        // for it.
        std::memcpy(&a, round.data() + i, 4);
        std::memcpy(&b, circle.surface.bits() + i, 4);
        if (!testsupport::NearColor(a, b, 60)) differ++;
    }
    EXPECT_LT(differ, 12);
    // Two blank surfaces would match as well, so the circle must be shown to have ink of its own.
    EXPECT_GT(FindInk(circle.surface).count, 100);
}

TEST(FacadeShapes, FillRoundRectAndFillRectangleTakeTheRectangleAsLeftTopRightBottom)
{
    Canvas c;
    egSolidBrush brush{Gdiplus::Color(kBlack)};
    // Read as left, top, right and bottom the rectangle is 20 by 40, or 800 pixels. If the last
    // two numbers were taken as a size it would be 30 by 60, or 1800.
    EXPECT_EQ(1, c.graphics->FillRectangle(&brush, zRect(10, 20, 30, 60)));
    EXPECT_EQ(1, c.graphics->FillRoundRect(&brush, zRect(100, 20, 180, 60), 0));
    c.Flush();
    // Column 90 separates the two shapes, so each is measured without the ink of the other.
    Ink plain = FindInk(c.surface, 0, 0, 90);
    EXPECT_EQ(20 * 40, plain.count);
    Ink round = FindInk(c.surface, 90);
    EXPECT_EQ(100, round.left);
    EXPECT_EQ(20, round.top);
    // With a radius of 20 the corner arc is centred on (120, 40). Pixel (101, 21) lies about 26
    // away from there and so outside the shape.
    EXPECT_EQ(kWhite, c.surface.Pixel(101, 21)); // a rounded corner
}

// The inclining flag after each transform call, made from the identity.
TEST(FacadeTransform, InclinationIsSetOnlyByTurnsOffTheAxesAndShear)
{
    struct Case
    {
        const char* what;
        std::function<void(egGraphics&)> apply;
        int inclining;
    };
    // The matrix adds half of x to y, so horizontal lines become slanted while vertical ones stay
    // upright.
    const Gdiplus::Matrix shear(1, 0.5f, 0, 1, 0, 0);
    // Quarter turns, mirrors and scales keep lines that follow the axes on the axes, so they leave
    // the flag at 0. Going back, whether by a reset or by restoring a saved state, must clear the
    // flag that a turn has set.
    const Case cases[] = {
        {"rotate 90", [](egGraphics& g) { g.RotateTransform(90); }, 0},
        {"rotate 180", [](egGraphics& g) { g.RotateTransform(180); }, 0},
        {"scale 2, 3", [](egGraphics& g) { g.ScaleTransform(2, 3); }, 0},
        {"mirror", [](egGraphics& g) { g.ScaleTransform(-1, 1); }, 0},
        {"translate", [](egGraphics& g) { g.TranslateTransform(5, 7); }, 0},
        {"rotate 30", [](egGraphics& g) { g.RotateTransform(30); }, 1},
        {"shear", [&](egGraphics& g) { g.MultiplyTransform(&shear); }, 1},
        {"rotate 30 then reset", [](egGraphics& g) { g.RotateTransform(30), g.ResetTransform(); }, 0},
        {"rotate 30 then restore",
         [](egGraphics& g)
         {
             UINT s = g.Save();
             g.RotateTransform(30);
             g.Restore(s);
         },
         0},
    };
    for (const Case& c : cases)
    {
        // A new canvas for each case means that every transform starts from the identity.
        Canvas canvas;
        c.apply(*canvas.graphics);
        EXPECT_EQ(c.inclining, canvas.graphics->IsInclining()) << c.what;
    }
    Canvas canvas;
    EXPECT_EQ(0, canvas.graphics->MultiplyTransform(nullptr));
}

TEST(FacadeTransform, DrawPointsStackAndGoBackGivesTheRelativeTransform)
{
    Canvas c;
    egGraphics& g = *c.graphics;
    Gdiplus::Matrix out;
    EXPECT_EQ(nullptr, g.GobackToDrawPoint(out)); // empty stack
    // Push returns the index of the new draw point, counted from 0.
    EXPECT_EQ(0, g.PushDrawPoint());
    // Going back without having moved also gives null, so callers must read null as "no relative
    // transform" and not only as an error. The draw point stays on the stack.
    EXPECT_EQ(nullptr, g.GobackToDrawPoint(out)); // unchanged transform
    g.TranslateTransform(5, 7);
    // On success the answer is the caller's own matrix, filled with the transform made since the
    // draw point, and the facade itself returns to the draw point's transform.
    ASSERT_EQ(&out, g.GobackToDrawPoint(out));
    const float expected[6] = {1, 0, 0, 1, 5, 7};
    for (int i = 0; i < 6; i++)
        EXPECT_FLOAT_EQ(expected[i], out.Elements()[i]) << i;
    Gdiplus::Matrix now;
    g.GetTransform(&now);
    EXPECT_TRUE(now.IsIdentity());

    // From a scaled draw point: M maps first, then the draw point, landing where T did.
    g.ScaleTransform(2, 2);
    // The index 1 shows that going back did not remove the first draw point.
    EXPECT_EQ(1, g.PushDrawPoint());
    g.TranslateTransform(3, 4);
    g.RotateTransform(30);
    Gdiplus::Matrix t;
    // T is saved before going back, because GobackToDrawPoint replaces the facade's transform.
    g.GetTransform(&t);
    ASSERT_NE(nullptr, g.GobackToDrawPoint(out));
    // The relative matrix is T multiplied by the inverse of the draw point's matrix. Applying it
    // first and the facade's present transform second must therefore take the point exactly where
    // T alone takes it.
    Gdiplus::PointF viaT(10, 20), viaMS(10, 20);
    t.TransformPoints(&viaT, 1);
    out.TransformPoints(&viaMS, 1);
    g.GetTransform(&now);
    now.TransformPoints(&viaMS, 1);
    EXPECT_NEAR(viaT.X, viaMS.X, 1e-3);
    EXPECT_NEAR(viaT.Y, viaMS.Y, 1e-3);

    // A singular draw point gives nothing and leaves the transform alone.
    g.PopupDrawPoint(-1);
    g.PopupDrawPoint(1);
    g.PopupDrawPoint(0);
    // A scale of 0 in x flattens everything onto a line, so the matrix has no inverse and no
    // relative transform can be worked out from it.
    g.ScaleTransform(0, 1);
    EXPECT_EQ(0, g.PushDrawPoint());
    // The reset makes the present transform differ from the draw point. Without it the null below
    // could come from the unchanged case and not from the singular matrix.
    g.ResetTransform();
    EXPECT_EQ(nullptr, g.GobackToDrawPoint(out));
    g.GetTransform(&now);
    EXPECT_TRUE(now.IsIdentity());
}

TEST(FacadeTransform, EnterDeviceDrawsInDeviceCoordinatesAndRestoresTheState)
{
    Canvas c;
    c.graphics->TranslateTransform(50, 30);
    c.graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    egSolidBrush brush{Gdiplus::Color(kBlack)};
    c.graphics->EnterDevice(
        [&](const egTransfromer& toDevice)
        {
            // The callback gets a converter from the drawing's coordinates to the device's: (10,
            // 10) moved by (50, 30) is (60, 40).
            Gdiplus::Point at = toDevice.Transform(Gdiplus::Point(10, 10));
            EXPECT_EQ(60, at.X);
            EXPECT_EQ(40, at.Y);
            // Inside the callback the facade works with high-speed smoothing, whatever was set
            // outside; the caller's mode returns afterwards.
            EXPECT_EQ(Gdiplus::SmoothingModeHighSpeed, c.graphics->GetSmoothingMode());
            // The position is already in device pixels. If the translation were still active the
            // square would land at (110, 70), and the pixel read below would stay white.
            c.graphics->FillRectangle(&brush, at.X, at.Y, 5, 5);
        });
    c.Flush();
    EXPECT_EQ(kBlack, c.surface.Pixel(62, 42));
    Gdiplus::Matrix after;
    c.graphics->GetTransform(&after);
    // Both the transform and the smoothing mode must be back, so code after EnterDevice can go on
    // as if nothing had happened.
    EXPECT_FLOAT_EQ(50, after.OffsetX());
    EXPECT_EQ(Gdiplus::SmoothingModeAntiAlias, c.graphics->GetSmoothingMode());
}

TEST(FacadeDevice, GetHdcHandsOutOneDeviceContextUntilReleased)
{
    Canvas c;
    HDC first = c.graphics->GetHDC();
    ASSERT_NE(nullptr, first);
    // Asking again while the device context is held gives the same handle, and a single ReleaseHDC
    // gives it back.
    EXPECT_EQ(first, c.graphics->GetHDC());
    EXPECT_EQ(MM_TEXT, GetMapMode(first));
    c.graphics->ReleaseHDC(first);
    HDC again = c.graphics->GetHDC();
    EXPECT_NE(nullptr, again);
    c.graphics->ReleaseHDC(again);
    // The GDI+ facade hands out its own graphics, and takes nothing back.
    Gdiplus::Graphics* own = c.graphics->GetGpp();
    // What the GDI+ facade returns is the object it draws with itself, so the caller must not
    // delete it. ReleaseGpp leaves it alone, which is why the same pointer comes back afterwards.
    EXPECT_EQ(c.graphics->GetNativeObject(), own);
    c.graphics->ReleaseGpp(own);
    EXPECT_EQ(own, c.graphics->GetGpp());
}

TEST(FacadeDevice, UnbindGivesBackTheHeldDeviceContextAndBindMovesToAnother)
{
    Canvas c;
    DibSurface other(40, 40);
    other.Fill(kWhite);
    // The device context is deliberately left held, so that UnbindDC has one to give back by
    // itself.
    ASSERT_NE(nullptr, c.graphics->GetHDC());
    c.graphics->UnbindDC(nullptr);
    EXPECT_EQ(nullptr, c.graphics->GetHDC()); // nothing held, nothing to draw on
    // Binding to a null device context is refused, and the facade can still be bound to a real one
    // afterwards.
    EXPECT_EQ(0, c.graphics->BindToDC(nullptr, 1, 1));
    ASSERT_EQ(1, c.graphics->BindToDC(other.dc(), 1, 1));
    egSolidBrush brush{Gdiplus::Color(kBlack)};
    EXPECT_EQ(1, c.graphics->FillRectangle(&brush, 0, 0, 10, 10));
    static_cast<Gdiplus::Graphics*>(c.graphics->GetNativeObject())->Flush(Gdiplus::FlushIntentionSync);
    EXPECT_EQ(kBlack, other.Pixel(5, 5));
    // The new binding must not leave anything on the surface the facade was first made for.
    EXPECT_EQ(0, c.surface.CountNot(kWhite));

    // The printer form: GDI+ on the device context, page unit pixel.
    egGraphics printer(other.dc(), static_cast<HANDLE>(nullptr));
    EXPECT_EQ(eg_gi::egDeviceGdiplus, printer.GetDeviceType());
    EXPECT_EQ(1, printer.FillRectangle(&brush, 20, 20, 5, 5));
}

TEST(FacadeDevice, PdfFacadeHandsOutANewGraphicsOnItsDeviceContextOnlyOnce)
{
    DibSurface surface(50, 50);
    egPdfGraphics pdf(surface.dc());
    EXPECT_EQ(eg_gi::egDevicePdf, pdf.GetDeviceType());
    Gdiplus::Graphics* gpp = pdf.GetGpp();
    ASSERT_NE(nullptr, gpp);
    // Unlike the GDI+ facade, this one makes a separate graphics object for the caller, who must
    // hand it back through ReleaseGpp.
    EXPECT_NE(pdf.GetNativeObject(), gpp);
    EXPECT_EQ(nullptr, pdf.GetGpp()); // a device context is held
    // Handing the graphics back also frees the device context it was made on, so the next request
    // succeeds again.
    pdf.ReleaseGpp(gpp);
    gpp = pdf.GetGpp();
    EXPECT_NE(nullptr, gpp);
    pdf.ReleaseGpp(gpp);

    eg_pdf::pdfPage page;
    EXPECT_EQ(1, pdf.StartPdfPage(&page));
    EXPECT_EQ(1, pdf.EndPdfPage());
}

TEST(FacadeDevice, DirectTwoDFacadeGivesNoGraphicsWhileItsDeviceContextIsHeld)
{
    Canvas c(200, 120, eg_gi::egDeviceD2D);
    egGraphics& g = *c.graphics;
    ASSERT_EQ(eg_gi::egDeviceD2D, g.GetDeviceType());
    // Direct2D lends out a device context only between BeginDraw and EndDraw, so everything in
    // this test happens inside one drawing phase.
    g.BeginDraw();
    HDC held = g.GetHDC();
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(held, g.GetHDC());
    // The device context is already lent to the holder of the handle, so no graphics can be built
    // on it until ReleaseHDC.
    EXPECT_EQ(nullptr, g.GetGpp());
    g.ReleaseHDC(held);
    // Once given back, a new GDI+ graphics carries the facade's transform onto the device context.
    g.TranslateTransform(5, 7);
    Gdiplus::Graphics* gpp = g.GetGpp();
    ASSERT_NE(nullptr, gpp);
    EXPECT_NE(g.GetNativeObject(), gpp);
    // The graphics is a different object from the native one, so the transform has to be copied to
    // it; otherwise GDI+ output would be shifted against what Direct2D draws.
    Gdiplus::Matrix m;
    gpp->GetTransform(&m);
    EXPECT_FLOAT_EQ(5, m.OffsetX());
    EXPECT_FLOAT_EQ(7, m.OffsetY());
    EXPECT_EQ(nullptr, g.GetGpp()); // its device context is held until ReleaseGpp
    // This has to come before EndDraw, because the drawing phase cannot end properly while its
    // device context is lent out.
    g.ReleaseGpp(gpp);
    g.EndDraw();
}

TEST(FacadeShapes, DirectTwoDFacadeDrawsTheSameRectangle)
{
    Canvas c(200, 120, eg_gi::egDeviceD2D);
    egPen pen(kBlack, 1);
    const RECT rect = {10, 20, 30, 60};
    c.graphics->BeginDraw();
    EXPECT_EQ(1, c.graphics->DrawRectangle(&pen, &rect));
    c.graphics->EndDraw();
    c.Save("facade_rectangle_d2d");
    // No Flush is needed, since EndDraw has already delivered the pixels. A one-pixel line centred
    // on a whole coordinate covers half of two neighbouring pixels, so the size may be off by one
    // here and not only the position.
    Ink ink = FindInk(c.surface);
    EXPECT_NEAR(10, ink.left, 1);
    EXPECT_NEAR(20, ink.top, 1);
    EXPECT_NEAR(20, ink.right - ink.left, 1);
    EXPECT_NEAR(40, ink.bottom - ink.top, 1);
}

TEST(FacadeEngine, UninstallReleasesTheFactoriesAndTheNextDirectTwoDFacadeMakesNewOnes)
{
    egGraphics::InstallVarnicaGraphicsEngin();
    {
        Canvas before(50, 50, eg_gi::egDeviceD2D);
        EXPECT_EQ(0, before.graphics->GetRenderer()->IsNull());
    }
    egGraphics::UninstallVarnicaGraphicsEngin();
    // Install is not called again: making a Direct2D facade must be enough to bring the factories
    // back, and the fill below shows that the new renderer really draws.
    Canvas after(50, 50, eg_gi::egDeviceD2D);
    ASSERT_EQ(0, after.graphics->GetRenderer()->IsNull());
    egSolidBrush brush{Gdiplus::Color(kBlack)};
    after.graphics->BeginDraw();
    EXPECT_EQ(1, after.graphics->FillRectangle(&brush, 10, 10, 10, 10));
    after.graphics->EndDraw();
    EXPECT_EQ(kBlack, after.surface.Pixel(15, 15));
}

// Every drawing call of a facade made on a null image, which has no renderer.
TEST(FacadeWithoutRenderer, EveryCallAnswersZeroOrNullAndNothingCrashes)
{
    // The cast selects the constructor for images. The null image leaves the facade without a
    // renderer, yet the object itself must remain usable.
    egGraphics g(static_cast<Gdiplus::Image*>(nullptr), 1.0f, 1.0f);
    EXPECT_EQ(eg_gi::egDeviceNone, g.GetDeviceType());
    EXPECT_EQ(nullptr, g.GetRenderer());
    egPen pen(kBlack, 1);
    egSolidBrush brush{Gdiplus::Color(kBlack)};
    egPath path;
    path.AddLine(0, 0, 10, 10);
    LOGFONTW lf = testsupport::Logfont(u"DejaVu Sans", 12);
    egFont font(&lf);
    Gdiplus::Bitmap bitmap(4, 4);
    egImage image(&bitmap);
    const Gdiplus::PointF pts[3] = {{0, 0}, {5, 5}, {0, 9}};
    const WORD text[2] = {u'A', u'B'};
    const RECT rect = {0, 0, 10, 10};
    // Each call is wrapped so that it returns an int, and all of them must give 0. PushDrawPoint
    // answers -1 when it fails, because 0 is a valid index, so 1 is added to fit it into the same
    // list.
    const std::function<int()> calls[] = {
        [&] { return g.Clear(Gdiplus::Color(kBlack)); },
        [&] { return g.DrawLine(&pen, 0, 0, 5, 5); },
        [&] { return g.DrawLine(&pen, 0.f, 0.f, 5.f, 5.f); },
        [&] { return g.DrawLines(&pen, pts, 3); },
        [&] { return g.DrawBezier(&pen, 0, 0, 1, 1, 2, 2, 3, 3); },
        [&] { return g.DrawBeziers(&pen, pts, 3); },
        [&] { return g.DrawPolygon(&pen, pts, 3); },
        [&] { return g.DrawPath(&pen, &path); },
        [&] { return g.DrawRectangle(&pen, &rect); },
        [&] { return g.DrawEllipse(&pen, 0, 0, 5, 5); },
        [&] { return g.DrawRoundRect(&pen, &rect, 0); },
        [&] { return g.FillRoundRect(&brush, zRect(0, 0, 5, 5), 2); },
        [&] { return g.DrawImage(&image, 0, 0, 4, 4); },
        [&] { return g.DrawImage(&image, Gdiplus::RectF(0, 0, 4, 4), 0.f, 0.f, 4.f, 4.f, 255); },
        [&] { return g.DrawString(u"AB", 2, &font, Gdiplus::PointF(0, 0), &brush); },
        [&] { return g.DrawDriverString(text, 2, &font, &brush, pts, nullptr); },
        [&] { return g.DrawCharactors(u'A', 2, &font, Gdiplus::PointF(0, 0), 5, 0, &brush, nullptr); },
        [&] { return g.DrawChars(text, 1, &font, &brush, pts, nullptr); },
        [&] { return g.FillPolygon(&brush, pts, 3); },
        [&] { return g.FillEllipse(&brush, 0, 0, 5, 5); },
        [&] { return g.FillRectangle(&brush, 0, 0, 5, 5); },
        [&] { return g.FillPath(&brush, &path); },
        [&] { return g.FillPath(&brush, 1, kBlack, kWhite, 0, &path); },
        [&] { return g.IsVisible(0, 0, 5, 5); },
        [&] { return (int)g.IsVisibleClipEmpty(); },
        [&] { return g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias); },
        [&] { return g.SetClip(&path); },
        [&] { return g.ExcutePath(&path); },
        [&] { return g.RotateTransform(30); },
        [&] { return (int)g.Save(); },
        [&] { return g.BindToDC(nullptr, 1, 1); },
        [&] { return g.PushDrawPoint() + 1; },
        [&] { return g.IsInclining(); },
    };
    int index = 0;
    for (const auto& call : calls)
        EXPECT_EQ(0, call()) << "call " << index++;
    Gdiplus::Matrix out;
    EXPECT_EQ(nullptr, g.GobackToDrawPoint(out));
    EXPECT_EQ(nullptr, g.GetNativeObject());
    EXPECT_EQ(nullptr, g.GetHDC());
    EXPECT_EQ(nullptr, g.GetGpp());
    // The calls from here on return nothing to compare, so coming through them without a crash is
    // what is checked.
    g.ReleaseGpp(nullptr);
    g.PopupDrawPoint(0);
    g.UnbindDC(nullptr);
    g.BeginDraw();
    g.EndDraw();
    Gdiplus::Matrix identity;
    g.ExDrawDriverString(text, 2, &font, &brush, POINT{10, 10}, &identity, 0);
    g.DrawChr(u'A', &font, Gdiplus::RectF(0, 0, 10, 10), &brush);
    // The callback must not run at all, as there is no device whose coordinates it could use.
    g.EnterDevice([](const egTransfromer&) { ADD_FAILURE() << "entered without a renderer"; });
    // The pens, brushes and other resources passed in above must not have been registered with a
    // facade that cannot realise them.
    EXPECT_EQ(0, g.GetSourceCount());
}

// Where each flag puts the run's ink around x = 100.
TEST(FacadeText, ExDrawDriverStringAlignsTheRunByItsFlags)
{
    LOGFONTW lf = testsupport::Logfont(u"DejaVu Sans", 24);
    const WORD text[3] = {u'H', u'H', u'H'};
    struct Case
    {
        BYTE flags;
        const char* name;
    };
    // Bit 0x02 puts the end of the run on the point and wins when both bits are set, as 0x03
    // shows. Bit 0x01 alone puts the start there, and with neither bit the run is centred.
    const Case cases[] = {{0x02, "right"}, {0x01, "left"}, {0x03, "right"}, {0x00, "centre"}};
    for (const Case& k : cases)
    {
        Canvas c(200, 80);
        egFont font(&lf);
        egSolidBrush brush{Gdiplus::Color(kBlack)};
        Gdiplus::Matrix identity;
        c.graphics->ExDrawDriverString(text, 3, &font, &brush, POINT{100, 40}, &identity, k.flags);
        c.Flush();
        c.Save((std::string("facade_exdriver_") + k.name).c_str());
        Ink ink = FindInk(c.surface);
        ASSERT_GT(ink.count, 0) << k.name;
        // The minimum width shows that all three letters were drawn side by side and not on top of
        // each other.
        const int width = ink.right - ink.left;
        EXPECT_GT(width, 30) << k.name;
        if (std::string(k.name) == "right")
        {
            // Letters have a little empty space at their sides, so the ink may end a few pixels
            // away from the point itself.
            EXPECT_NEAR(100, ink.right, 5) << k.name;
        }
        else if (std::string(k.name) == "left")
        {
            EXPECT_NEAR(100, ink.left, 5) << k.name;
        }
        else
        {
            EXPECT_NEAR(100, (ink.left + ink.right) / 2, 4) << k.name;
        }
        // The run is centred vertically on the point: ink above and below y = 40.
        EXPECT_LT(ink.top, 40) << k.name;
        EXPECT_GT(ink.bottom, 40) << k.name;
    }
    // Without a matrix nothing is drawn.
    Canvas c;
    egFont font(&lf);
    egSolidBrush brush{Gdiplus::Color(kBlack)};
    c.graphics->ExDrawDriverString(text, 3, &font, &brush, POINT{100, 40}, nullptr, 0);
    c.Flush();
    EXPECT_EQ(0, c.surface.CountNot(kWhite));
}

TEST(FacadeText, DrawCharactorsRepeatsTheCharacterAndDrawChrClipsToTheCell)
{
    LOGFONTW lf = testsupport::Logfont(u"DejaVu Sans", 20);
    Canvas c(200, 80);
    egFont font(&lf);
    egSolidBrush brush{Gdiplus::Color(kBlack)};
    // The letter is drawn three times, each 30 further right, so ink is expected from x = 10, 40
    // and 70. The loop below looks at 25 columns from each of these places.
    EXPECT_EQ(1, c.graphics->DrawCharactors(u'I', 3, &font, Gdiplus::PointF(10, 30), 30, 0, &brush, nullptr));
    c.graphics->DrawChr(u'H', &font, Gdiplus::RectF(150, 10, 30, 30), &brush);
    c.Flush();
    c.Save("facade_charactors");
    for (int i = 0; i < 3; i++)
        EXPECT_GT(FindInk(c.surface, 10 + 30 * i, 0, 35 + 30 * i, 80).count, 10) << i;
    // Column 140 lies beyond the repeated letters, so only the single character in its cell is
    // measured.
    Ink cell = FindInk(c.surface, 140);
    ASSERT_GT(cell.count, 10);
    EXPECT_GE(cell.left, 150);
    EXPECT_LT(cell.right, 180);
    EXPECT_GE(cell.top, 10);
    EXPECT_LT(cell.bottom, 40);
    // The cell runs from 150 to 180, so a letter centred in it has its middle at 165.
    EXPECT_NEAR(165, (cell.left + cell.right) / 2, 3);
}

// Makes a red 8 by 8 bitmap and passes it to the caller, who owns the handle until something
// consumes it.
HBITMAP RedBitmap(HDC dc)
{
    // The bitmap is made to match the surface's device context and not the memory one: a new
    // memory context holds a monochrome bitmap, and anything compatible with it would have no
    // colour.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all = {0, 0, 8, 8};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(memory, &all, red);
    DeleteObject(red);
    // The bitmap must be taken out of the memory context before it is handed on, because GDI does
    // not delete a bitmap that is still selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    return bitmap;
}

TEST(FacadeBitmap, DrawBitmapConsumesTheHandleWhetherOrNotDrawingSucceeds)
{
    Canvas c;
    HBITMAP drawn = RedBitmap(c.surface.dc());
    c.graphics->DrawBitmap(20, 20, 16, 16, drawn);
    c.Flush();
    // GetObjectType answers 0 for a handle that no longer exists. After DrawBitmap the caller must
    // neither use the handle nor delete it.
    EXPECT_EQ(0u, GetObjectType(drawn));
    // The picture is stretched from 8 to 16 pixels and covers 20 to 36, so (28, 28) is its middle,
    // away from edges that scaling may blend with white.
    EXPECT_TRUE(testsupport::NearColor(0xFFFF0000, c.surface.Pixel(28, 28)));

    // The PDF facade draws no pictures yet: the call fails, the handle is gone all the same.
    DibSurface surface(20, 20);
    egPdfGraphics pdf(surface.dc());
    HBITMAP failed = RedBitmap(surface.dc());
    pdf.DrawBitmap(0, 0, 8, 8, failed);
    EXPECT_EQ(0u, GetObjectType(failed));

    // Locked, nothing happens at all.
    HBITMAP kept = RedBitmap(c.surface.dc());
    c.graphics->Lock();
    c.graphics->DrawBitmap(0, 0, 8, 8, kept);
    // The locked call returns before it touches the handle, so in this one case the caller still
    // owns the bitmap and has to delete it.
    EXPECT_EQ((DWORD)OBJ_BITMAP, GetObjectType(kept));
    DeleteObject(kept);
}

TEST(FacadeRegistration, ResourcesJoinAtTheHeadMoveBetweenFacadesAndLeaveWhenDestroyed)
{
    Canvas a, b;
    egPen pen(kBlack, 1);
    egSolidBrush brush{Gdiplus::Color(kBlack)};
    // The path is held by a pointer so that it can be destroyed in the middle of the test, while
    // its facade is still alive.
    auto path = std::make_unique<egPath>();
    path->AddRectangle(Gdiplus::Rect(0, 0, 10, 10));
    a.graphics->DrawPath(&pen, path.get());
    a.graphics->FillRectangle(&brush, 0, 0, 5, 5);
    // The pen, the path and the brush make three. Each newcomer goes to the head of the list, so
    // the brush, used last, comes first.
    EXPECT_EQ(3, a.graphics->GetSourceCount());
    EXPECT_EQ(&brush, a.graphics->GetFirstSource());
    // Drawing twice registers once.
    a.graphics->DrawPath(&pen, path.get());
    EXPECT_EQ(3, a.graphics->GetSourceCount());
    // Another facade takes the pen over.
    b.graphics->DrawLine(&pen, 0, 0, 5, 5);
    // A resource belongs to one facade at a time, because its instance is made for that facade's
    // renderer. Drawing with the pen on b takes it off a's list, which keeps the path and the
    // brush.
    EXPECT_EQ(2, a.graphics->GetSourceCount());
    EXPECT_EQ(b.graphics.get(), pen.GetGraphics());
    // A resource destroyed first takes itself off the list.
    path.reset();
    // If the path stayed on the list, the facade would later reach into a destroyed object. Only
    // the brush is left now.
    EXPECT_EQ(1, a.graphics->GetSourceCount());
    // The facade's death releases the instances of what is still registered with it.
    ASSERT_NE(nullptr, brush.GetInstance(a.graphics.get()));
    // The facade goes before its resources here. It has to clear their link to it as well as their
    // instances, or the brush would keep a pointer to a facade that is gone.
    a.graphics.reset();
    EXPECT_EQ(nullptr, brush.GetGraphics());
    EXPECT_EQ(nullptr, brush.GetSource()->get_instance());
    EXPECT_NE(nullptr, pen.GetSource()->get_instance()); // registered with b
    // The pen object itself survives its facade and merely loses its instance and its link.
    b.graphics.reset();
    EXPECT_EQ(nullptr, pen.GetSource()->get_instance());
    EXPECT_EQ(nullptr, pen.GetGraphics());
}

} // namespace
