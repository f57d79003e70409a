// A new user's first drawing: the line tool and the rectangle tool, each picked with its button on
// the main toolbar's drawing page and placed on the page with the mouse, the rectangle moved by a
// drag, undone and redone, saved, reopened, and the page's canvas exported as a metafile and as a
// picture whose pixels show both shapes.
#include "app/tests/scenarios/scenario.h"

#include <gdiplus.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esshapebase.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
constexpr UINT kMainDockBar = 20000;

// Where the shapes go, in hundredths of the view's client size: a line across and a rectangle
// below it, all on the page the view shows.
const POINT kLineFrom{30, 35};
const POINT kLineTo{65, 35};
const POINT kRectFrom{35, 50};
const POINT kRectTo{60, 85};

struct Kinds
{
    int lines = 0;
    int rectangles = 0;
    zRect line, rect;
};

Kinds KindsOn(esCanvas* canvas)
{
    Kinds k;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
    {
        const WORD code = s->GetShapeType();
        if (code == 0x4701)
        {
            ++k.lines;
            k.line = s->GetSolidRect(1);
        }
        else if (code == 0x4281)
        {
            ++k.rectangles;
            k.rect = s->GetSolidRect(1);
        }
    }
    return k;
}

std::u16string Wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// The class id of the picture encoder for a MIME type; false when there is none.
bool EncoderFor(const std::u16string& mime, CLSID* clsid)
{
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || !size) return false;
    std::vector<BYTE> block(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i)
        if (codecs[i].MimeType && mime == codecs[i].MimeType)
        {
            *clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}
} // namespace

TEST_F(Scenario, FirstDrawing)
{
    epDoc* doc = nullptr;
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::FirstPage, &doc));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](POINT percent) { return AtPercent(client, percent); };
    // The main toolbar shows the drawing page; the user finds a button where the bar's window
    // shows it (the centre of its face) and clicks it there.
    xDockBar* toolbar = main->GetDockManager()->GetDockBar(kMainDockBar);
    ASSERT_NE(toolbar, nullptr) << "the main frame shows no main toolbar";
    HWND bar = toolbar->GetPanelWnd()->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(bar));
    auto button = [&](UINT id) { return MainToolButton(id); };
    auto clickButton = [&](UINT id) { return ClickMainToolButton(id); };
    // The drawing tools stand on the drawing page: the user brings it forward with its tab.
    if (!button(epcmd::kLinesAndShapes) && !button(epcmd::kLine))
    {
        ASSERT_TRUE(ShowMainToolPage(eptabs::kTabDrawing)) << "the main toolbar shows no drawing page";
    }
    // The tool buttons stand in the shapes group, which opens with its large button.
    if (!button(epcmd::kLine))
    {
        ASSERT_TRUE(clickButton(epcmd::kLinesAndShapes)) << "no button opens the shapes group";
    }
    ASSERT_NE(button(epcmd::kLine), nullptr) << "the line tool has no button to click";
    ASSERT_NE(button(epcmd::kRectangle), nullptr) << "the rectangle tool has no button to click";
    {
        // The tool's picture is what the user looks for: dark pixels inside the button.
        const zRect face = button(epcmd::kLine)->GetButtonRect();
        RECT onFrame = face, frameBox{};
        ::MapWindowPoints(bar, nullptr, reinterpret_cast<POINT*>(&onFrame), 2);
        ::GetWindowRect(frame, &frameBox);
        onFrame = RECT{onFrame.left - frameBox.left, onFrame.top - frameBox.top, onFrame.right - frameBox.left,
                       onFrame.bottom - frameBox.top};
        const ui::Image shot = Shot("drawing-page");
        EXPECT_GT(InkIn(shot, onFrame).dark, 0) << "the line tool's button shows nothing";
    }

    // A tool places its shape by a drag from one corner to the other; a drag quicker than the
    // creator's click time counts as a click, so the user clicks the far corner again a moment
    // later.
    auto place = [&](UINT tool, POINT from, POINT to) {
        ASSERT_TRUE(clickButton(tool));
        EXPECT_EQ(agent->GetActiveTool() & 0x8000000, 0x8000000u) << "the button did not pick tool " << tool;
        session.Drag(viewWnd, at(from), at(to));
        session.Advance(400);
        if (agent->GetActiveTool() == 0x8000000) session.Click(viewWnd, at(to));
        session.Advance(400);
    };
    place(epcmd::kLine, kLineFrom, kLineTo);
    Kinds k = KindsOn(canvas);
    EXPECT_EQ(k.lines, 1) << "the line tool made no line";
    place(epcmd::kRectangle, kRectFrom, kRectTo);
    // The tool stays armed for the next shape; the user ends it with Escape.
    Key(VK_ESCAPE);
    k = KindsOn(canvas);
    EXPECT_EQ(k.lines, 1);
    EXPECT_EQ(k.rectangles, 1) << "the rectangle tool made no rectangle";
    const zRect line = k.line, rect = k.rect;
    Shot("both-shapes");

    // The rectangle dragged 2 cm to the right by its left edge, away from the edge's middle
    // handle (which would move the edge alone).
    const int twoCm = 8000;
    const POINT edge{rect.left, rect.top + (rect.bottom - rect.top) / 4};
    const POINT grab = agent->DocToClient(edge);
    const POINT drop = agent->DocToClient(POINT{edge.x + twoCm, edge.y});
    session.Drag(viewWnd, grab, drop, 8);
    session.Advance(400);
    k = KindsOn(canvas);
    EXPECT_NEAR(k.rect.left, rect.left + twoCm, 400) << "the rectangle did not follow the mouse 2 cm right";
    EXPECT_NEAR(k.rect.top, rect.top, 400);
    EXPECT_EQ(k.rect.Width(), rect.Width()) << "the drag resized the rectangle";
    EXPECT_EQ(k.line, line) << "the line moved with the rectangle";
    Shot("moved");

    // Ctrl+Z takes the move back, then the rectangle away; Ctrl+Y brings it back where it was
    // drawn.
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    k = KindsOn(canvas);
    EXPECT_EQ(k.rectangles, 1);
    EXPECT_EQ(k.rect, rect) << "undo left the rectangle moved";
    Key('Z', ui::kCtrl);
    EXPECT_EQ(KindsOn(canvas).rectangles, 0) << "the second undo left the rectangle";
    EXPECT_EQ(KindsOn(canvas).lines, 1);
    Key('Y', ui::kCtrl);
    k = KindsOn(canvas);
    EXPECT_EQ(k.rectangles, 1) << "redo did not bring the rectangle back";
    EXPECT_EQ(k.rect, rect);

    ASSERT_TRUE(SaveAs(UserFile("drawing.qrd")));
    CloseActiveDocument();
    EXPECT_EQ(DocumentCount(), 0);

    epDoc* again = Open(UserFile("drawing.qrd"));
    ASSERT_NE(again, nullptr);
    epDocView* againView = ActiveDocView();
    ASSERT_NE(againView, nullptr);
    esCanvas* reopened = againView->GetAgent()->GetActiveCanvas();
    ASSERT_NE(reopened, nullptr);
    k = KindsOn(reopened);
    EXPECT_EQ(k.lines, 1);
    EXPECT_EQ(k.rectangles, 1);
    EXPECT_EQ(k.line, line) << "the line moved on the way through the file";
    EXPECT_EQ(k.rect, rect) << "the rectangle moved on the way through the file";
    Shot("reopened");

    // The canvas as a metafile and as a 96 dpi picture.
    const std::string out = std::string(VARNICA_BUILD_DIR) + "/test-output";
    std::filesystem::create_directories(out);
    const std::string emf = out + "/first-drawing-" + scenario::g_screen + ".emf";
    const std::string png = out + "/first-drawing-" + scenario::g_screen + ".png";
    esStyleSheet* sheet = againView->GetAgent()->GetStyleSheet();
    reopened->CancelAllSelect();
    HDC screen = ::GetDC(nullptr);
    EXPECT_EQ(reopened->SaveAsMetafile(Wide(emf).c_str(), -1, screen, sheet), 1);
    ::ReleaseDC(nullptr, screen);
    EXPECT_GT(std::filesystem::exists(emf) ? std::filesystem::file_size(emf) : 0, 100u);

    std::unique_ptr<Gdiplus::Bitmap> picture(reopened->CreateBitmap(sheet, 96, nullptr, 1, 0));
    ASSERT_NE(picture, nullptr);
    RECT output{};
    ASSERT_TRUE(reopened->GetOutputRect(&output));
    // A page point's pixel in the picture.
    const double scale = 96 * 0.25 / 2540;
    auto pixelAt = [&](POINT p) {
        Gdiplus::Color c;
        picture->GetPixel((INT)((p.x - output.left) * scale), (INT)((p.y - output.top) * scale), &c);
        return c;
    };
    auto dark = [](Gdiplus::Color c) { return c.GetA() > 128 && c.GetR() < 128 && c.GetG() < 128 && c.GetB() < 128; };
    auto darkNear = [&](POINT p) {
        for (int dy = -600; dy <= 600; dy += 100)
            for (int dx = -600; dx <= 600; dx += 100)
                if (dark(pixelAt(POINT{p.x + dx, p.y + dy}))) return true;
        return false;
    };
    EXPECT_TRUE(darkNear(POINT{(line.left + line.right) / 2, (line.top + line.bottom) / 2})) << "no line stroke";
    EXPECT_TRUE(darkNear(POINT{rect.left, (rect.top + rect.bottom) / 2})) << "no rectangle edge";
    EXPECT_EQ(pixelAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}).GetA(), 0)
        << "the rectangle is drawn filled";
    CLSID pngClsid;
    ASSERT_TRUE(EncoderFor(u"image/png", &pngClsid));
    EXPECT_EQ(picture->Save(Wide(png).c_str(), &pngClsid, nullptr), Gdiplus::Ok);
    EXPECT_EQ(Finish(), 0);
}
