// A user opens a document (made here with Ctrl+S, closed, and opened with Ctrl+O) that holds a
// rectangle filled with a photo at half transparency, one filled with a tiled picture and a
// vessel half full of a liquid with random dashes: the photo shows lightened, the tiles repeat and
// the dashes stand where a drawing of the liquid alone puts them. The vessel clicked and its level
// handle dragged above it: the liquid's colour reaches its top; Ctrl+Z takes it back. F5 shows
// all three. Every picture is read from the screen.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "app/view/epdocview.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/canvas/escanvas.h"
#include "document/core/esdtimg.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"
#include "ui/frame/xmdiframewnd.h"

using scenario::Scenario;

namespace
{
const DWORD kPhoto = 0xFF1030A0;   // a dark blue photo
const DWORD kLiquid = 0xFF40C060;  // the liquid's body
const DWORD kSurface = 0xFF000000; // its dashes and surface line

std::vector<esShapePath*> RectanglesOn(esCanvas* canvas)
{
    std::vector<esShapePath*> found;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetShapeType() == 0x4281)
            if (auto* path = dynamic_cast<esShapePath*>(s)) found.push_back(path);
    return found;
}

Gdiplus::Bitmap* Filled(int w, int h, DWORD colour)
{
    auto* bitmap = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) bitmap->SetPixel(x, y, Gdiplus::Color(colour));
    return bitmap;
}

// Red on the left half, blue on the right: tiles alternate across a row.
Gdiplus::Bitmap* Halves(int w, int h)
{
    auto* bitmap = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            bitmap->SetPixel(x, y, x < w / 2 ? Gdiplus::Color(255, 230, 20, 20) : Gdiplus::Color(255, 20, 20, 230));
    return bitmap;
}

esImageObj* Entry(esStyleSheet* sheet, Gdiplus::Bitmap* bitmap)
{
    return esImageObj::SafeAdd(sheet, new esImageObj(esDtImg::FromImage(bitmap)));
}

bool Lightened(DWORD p)
{
    // Dark blue at half transparency over white: every channel well up, blue highest.
    const int r = (int)((p >> 16) & 0xFF), g = (int)((p >> 8) & 0xFF), b = (int)(p & 0xFF);
    return r > 0x60 && r < 0xB0 && g > 0x70 && g < 0xC0 && b > 0xC0;
}

// Red-blue changes along a row of the area.
int TileChanges(const ui::Image& shot, const RECT& area)
{
    const int y = (area.top + area.bottom) / 2;
    int changes = 0;
    bool red = ((shot.Pixel(area.left, y) >> 16) & 0xFF) > 0x80;
    for (int x = area.left + 1; x < area.right; x++)
    {
        const bool now = ((shot.Pixel(x, y) >> 16) & 0xFF) > 0x80;
        changes += now != red;
        red = now;
    }
    return changes;
}

double Share(const ui::Image& shot, const RECT& area, const std::function<bool(DWORD)>& is)
{
    long yes = 0, all = 0;
    for (int y = std::max(0, (int)area.top); y < std::min(shot.height(), (int)area.bottom); y += 2)
        for (int x = std::max(0, (int)area.left); x < std::min(shot.width(), (int)area.right); x += 2)
        {
            ++all;
            yes += is(shot.Pixel(x, y)) ? 1 : 0;
        }
    return all ? (double)yes / all : 0;
}

bool IsLiquid(DWORD p)
{
    return testsupport::NearColor(p | 0xFF000000, kLiquid, 40);
}

bool IsDark(DWORD p)
{
    return ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x90 && (p & 0xFF) < 0x60;
}

// A rectangle of the canvas on the frame's picture.
RECT OnFrame(epUIViewAgent* agent, esCanvas* canvas, RECT own, const RECT& view, int inset)
{
    canvas->ToExternal(&own);
    const POINT a = agent->DocToClient(POINT{own.left, own.top});
    const POINT b = agent->DocToClient(POINT{own.right, own.bottom});
    return RECT{view.left + std::min(a.x, b.x) + inset, view.top + std::min(a.y, b.y) + inset,
                view.left + std::max(a.x, b.x) - inset, view.top + std::max(a.y, b.y) - inset};
}
} // namespace

TEST_F(Scenario, PictureAndLiquid)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    HWND viewWnd = ActiveView();
    RECT client;
    ::GetClientRect(viewWnd, &client);
    auto at = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };
    // Three rectangles side by side on the page.
    DrawWithTool(viewWnd, epcmd::kRectangle, at(20, 30), at(35, 75));
    DrawWithTool(viewWnd, epcmd::kRectangle, at(42, 30), at(57, 75));
    DrawWithTool(viewWnd, epcmd::kRectangle, at(64, 30), at(79, 75));
    std::vector<esShapePath*> shapes = RectanglesOn(ActiveCanvas());
    ASSERT_EQ(3u, shapes.size()) << "the rectangle tool made no three rectangles";
    std::sort(shapes.begin(), shapes.end(),
              [](esShapePath* a, esShapePath* b) { return a->GetSolidRect(0).left < b->GetSolidRect(0).left; });

    // The fills and the liquid, as a document that holds them has them.
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    auto* photo = new esPicBrush(Entry(sheet, Filled(64, 48, kPhoto)));
    photo->SetTransparency(128);
    shapes[0]->SetBrush(photo);
    auto* tiles = new esTextureBrush(Entry(sheet, Halves(8, 8))->GetDtImg(), 1.0f);
    tiles->BindImageEntry(sheet);
    const zRect second = shapes[1]->GetSolidRect(0);
    tiles->SetOffset((float)second.left, (float)second.top);
    shapes[1]->SetBrush(tiles);
    auto* liquid = new esLiquid();
    liquid->m_crLine = kSurface;
    liquid->m_crFill = kLiquid;
    liquid->m_wLevel = 500;
    // Random dashes from seed byte 7, density 26: lines about ten pixels apart at 100 %.
    liquid->m_dwStyle = (26u << 24) | (2u << 8) | 7u;
    shapes[2]->SetLiquid(liquid);
    for (esShapePath* s : shapes) s->RecalcLayout();
    doc->SetModifiedFlag(TRUE);

    // Saved, closed and opened with Ctrl+O.
    epDoc* again = SaveNewAndReopen(UserFile("pictureandliquid.qrd"));
    ASSERT_NE(again, nullptr);
    session.PumpUntilIdle();
    viewWnd = ActiveView();
    esCanvas* canvas = ActiveCanvas();
    shapes = RectanglesOn(canvas);
    ASSERT_EQ(3u, shapes.size());
    std::sort(shapes.begin(), shapes.end(),
              [](esShapePath* a, esShapePath* b) { return a->GetSolidRect(0).left < b->GetSolidRect(0).left; });
    ASSERT_NE(nullptr, shapes[0]->GetBrush());
    EXPECT_EQ(22, shapes[0]->GetBrush()->GetKind()) << "the photo fill did not come back";
    ASSERT_NE(nullptr, shapes[1]->GetBrush());
    EXPECT_EQ(21, shapes[1]->GetBrush()->GetKind()) << "the texture did not come back";
    esShapePath* vessel = shapes[2];
    ASSERT_NE(nullptr, vessel->GetLiquid()) << "the liquid did not come back";
    EXPECT_EQ(500, vessel->GetLiquid()->m_wLevel);

    epUIViewAgent* agent = ActiveDocView()->GetAgent();
    const RECT view = ViewOnFrame();
    const RECT photoArea = OnFrame(agent, canvas, shapes[0]->GetSolidRect(0), view, 6);
    const RECT tileArea = OnFrame(agent, canvas, shapes[1]->GetSolidRect(0), view, 6);
    const zRect solid = vessel->GetSolidRect(0);
    const RECT vesselArea = OnFrame(agent, canvas, solid, view, 0);
    ui::Image shot = Shot("opened");
    EXPECT_GT(Share(shot, photoArea, Lightened), 0.9) << "the photo does not show lightened";
    EXPECT_GE(TileChanges(shot, tileArea), 6) << "the tiles do not repeat";

    // The dashes where a drawing of the liquid alone puts them: each long dash's middle is dark.
    const LONG top = solid.bottom - (solid.bottom - solid.top) / 2;
    const RECT body{solid.left, top, solid.right, solid.bottom};
    const auto dashes = esLiquid::SurfaceDashes(vessel->GetLiquid()->m_dwStyle, body);
    int checked = 0, dark = 0;
    for (const esLiquid::Dash& d : dashes)
    {
        if (d.x1 > body.right || d.x1 - d.x0 < 2000) continue;
        Gdiplus::Point mid((INT)((d.x0 + d.x1) / 2), (INT)d.y);
        canvas->ToExternal(&mid, 1);
        const POINT c = agent->DocToClient(POINT{mid.X, mid.Y});
        bool seen = false;
        for (int dy = -1; dy <= 1 && !seen; dy++) seen = IsDark(shot.Pixel(view.left + c.x, view.top + c.y + dy));
        ++checked;
        dark += seen ? 1 : 0;
    }
    ASSERT_GT(checked, 2) << "no dash long enough to look for";
    EXPECT_GE(dark, checked - 1) << "the dashes do not stand where the liquid's drawing puts them";
    const RECT upper{vesselArea.left + 4, vesselArea.top + 4, vesselArea.right - 4,
                     vesselArea.top + (vesselArea.bottom - vesselArea.top) / 3};
    EXPECT_LT(Share(shot, upper, IsLiquid), 0.05) << "liquid above its level";

    // The vessel clicked, its level handle dragged above it: full. Ctrl+Z: half full again.
    const POINT edge = agent->DocToClient([&] {
        Gdiplus::Point p((INT)solid.left, (INT)((solid.top + solid.bottom) / 2));
        canvas->ToExternal(&p, 1);
        return POINT{p.X, p.Y};
    }());
    session.Click(viewWnd, edge);
    session.Advance(400);
    EXPECT_TRUE(canvas->IsSelected(vessel)) << "a click on the vessel's edge did not select it";
    Gdiplus::Point handle((INT)vessel->GetLiquidHandle().x, (INT)vessel->GetLiquidHandle().y);
    canvas->ToExternal(&handle, 1);
    const POINT grab = agent->DocToClient(POINT{handle.X, handle.Y});
    session.Drag(viewWnd, grab, POINT{grab.x, vesselArea.top - view.top - 30}, 8);
    session.Advance(400);
    session.PumpUntilIdle();
    EXPECT_EQ(1000, vessel->GetLiquid()->m_wLevel) << "the drag above the vessel did not fill it";
    shot = Shot("filled");
    EXPECT_GT(Share(shot, upper, IsLiquid), 0.5) << "the liquid's colour does not reach the top";
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(500, vessel->GetLiquid()->m_wLevel) << "Ctrl+Z did not take the level back";
    shot = Shot("undone");
    EXPECT_LT(Share(shot, upper, IsLiquid), 0.05) << "the liquid stays at the top after Ctrl+Z";

    // F5: the show has the photo, the tiles and the liquid.
    canvas->CancelAllSelect();
    ASSERT_NE(main, nullptr);
    epPlayView* play = StartShowUntil([](epPlayView* shown) { return shown && shown->GetActivePage(); });
    ASSERT_NE(play, nullptr) << "no show started";
    RECT placed{};
    ::GetWindowRect(play->m_hWnd, &placed);
    const RECT area{0, 0, placed.right - placed.left, placed.bottom - placed.top};
    ui::Image shown;
    auto blues = [](DWORD p) { return ((p >> 16) & 0xFF) < 0x60 && (p & 0xFF) > 0xB0; };
    auto reds = [](DWORD p) { return ((p >> 16) & 0xFF) > 0xB0 && (p & 0xFF) < 0x60; };
    EXPECT_TRUE(WaitUntil(
        [&] {
            shown = Shot("show", play->m_hWnd);
            return Share(shown, area, Lightened) > 0.01 && Share(shown, area, IsLiquid) > 0.005 &&
                   Share(shown, area, reds) > 0.002 && Share(shown, area, blues) > 0.002;
        },
        10000))
        << "the show lacks the photo, the tiles or the liquid: " << Share(shown, area, Lightened) << " "
        << Share(shown, area, IsLiquid) << " " << Share(shown, area, reds) << " " << Share(shown, area, blues);
    EndShow();
    session.PumpUntilIdle();
    if (ActiveDocView() && ActiveDocView()->GetDocument() && ActiveDocView()->GetDocument()->IsModified())
        session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
