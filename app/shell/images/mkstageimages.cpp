// Writes the slideshow stage's two image documents, drawn here as path shapes on page 0's fixed
// canvas and saved through the document library:
//   plumera-mkstageimages toolmap <out.qrd>   the toolbar's button atlas: 8 x 5 cells of 80
//       pixels; row 0 leaves columns 0-5 to the shaded backgrounds, 6 the group buttons'
//       overlay ring, 7 the crystal highlight; rows 1-3 the icons of buttons 1 to 24 (pure-red
//       pens, which the atlas turns into the glowing face colour); row 4, columns 6 and 7, the
//       two rims.
//   plumera-mkstageimages cursors <out.qrd>   the cursor pictures: cells of 160 pixels, column
//       id - 1 for ids 1 to 6, each with its hot spot at (60, 60).
// One picture pixel is 100 page units.
#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <vector>

#include "base/zencoder.h"
#include "base/zstring.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esdrawingpage.h"
#include "document/style/esstylesheet.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/shapes/esshapepath.h"

namespace
{
constexpr DWORD kRed = 0xFFFF0000;

struct Pt
{
    double x, y;
};

// Shapes in one cell: coordinates 0 to 100 across the cell.
class Cell
{
public:
    Cell(esCanvas* canvas, int column, int row, int pixels) : m_canvas(canvas)
    {
        m_unit = pixels;
        m_x = column * pixels * 100.0;
        m_y = row * pixels * 100.0;
    }
    // A polyline (closed: a polygon) with a pen of that width in cell units; fill 0 for none.
    void Path(const std::vector<Pt>& pts, int closed, DWORD pen, double width, DWORD fill = 0)
    {
        std::vector<POINT> points;
        std::vector<BYTE> types;
        for (size_t i = 0; i < pts.size(); ++i)
        {
            points.push_back(POINT{(LONG)std::lround(m_x + pts[i].x * m_unit), (LONG)std::lround(m_y + pts[i].y * m_unit)});
            types.push_back(i == 0 ? 0 : 1);
        }
        if (closed)
        {
            points.push_back(points.front());
            types.push_back(0x81);
        }
        auto* shape = new esShapePath(points.data(), types.data(), (int)points.size());
        esPenInfo* info = shape->GetPenInfo();
        info->m_crColor = pen;
        info->m_nWidth = (int)std::lround(width * m_unit);
        if (fill) shape->SetSolidBrush(fill);
        m_canvas->AddItem(shape, 1);
    }
    void Circle(double cx, double cy, double r, DWORD pen, double width, DWORD fill = 0)
    {
        Path(Arc(cx, cy, r, r, 0, 2 * M_PI, 32), 1, pen, width, fill);
    }
    static std::vector<Pt> Arc(double cx, double cy, double rx, double ry, double from, double to, int n)
    {
        std::vector<Pt> pts;
        for (int i = 0; i <= n; ++i)
        {
            const double a = from + (to - from) * i / n;
            pts.push_back(Pt{cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        if (std::fabs(to - from - 2 * M_PI) < 1e-9) pts.pop_back();
        return pts;
    }

private:
    esCanvas* m_canvas;
    double m_x, m_y;
    double m_unit;
};

constexpr double kW = 6;

void Arrow(Cell& c, double x0, double x1, int left)
{
    // A triangle pointing left or right, centred vertically.
    if (left)
        c.Path({{x1, 30}, {x0, 50}, {x1, 70}}, 1, kRed, kW);
    else
        c.Path({{x0, 30}, {x1, 50}, {x0, 70}}, 1, kRed, kW);
}

void CurvedArrow(Cell& c, int right)
{
    const double s = right ? 1 : -1;
    std::vector<Pt> arc = Cell::Arc(50, 56, 24, 20, right ? M_PI : 0, right ? 2 * M_PI : -M_PI, 16);
    c.Path(arc, 0, kRed, kW);
    const Pt end = arc.back();
    c.Path({{end.x - 10 * s, end.y - 4}, {end.x, end.y + 8}, {end.x + 10 * s, end.y - 4}}, 0, kRed, kW);
}

// Buttons 1 to 24 in rows 1 to 3.
void Icon(Cell& c, int id)
{
    switch (id)
    {
    case 1: c.Path({{34, 22}, {34, 74}, {46, 62}, {55, 80}, {63, 76}, {54, 58}, {70, 58}}, 1, kRed, kW); break;
    case 2: Arrow(c, 32, 64, 1); break;
    case 3: Arrow(c, 36, 68, 0); break;
    case 4:
    {
        std::vector<Pt> arc = Cell::Arc(50, 50, 22, 22, -M_PI / 3, 1.5 * M_PI, 20);
        c.Path(arc, 0, kRed, kW);
        const Pt a = arc.front();
        c.Path({{a.x - 12, a.y - 2}, {a.x, a.y}, {a.x + 2, a.y - 12}}, 0, kRed, kW);
        break;
    }
    case 5: c.Path({{32, 32}, {68, 32}, {68, 68}, {32, 68}}, 1, kRed, kW); break;
    case 6: c.Path({{66, 72}, {66, 40}, {44, 40}}, 0, kRed, kW), c.Path({{52, 28}, {36, 40}, {52, 52}}, 0, kRed, kW); break;
    case 7: Arrow(c, 22, 48, 1), Arrow(c, 50, 76, 1); break;
    case 8: Arrow(c, 24, 50, 0), Arrow(c, 52, 78, 0); break;
    case 9: c.Path({{28, 72}, {32, 58}, {64, 26}, {74, 36}, {42, 68}}, 1, kRed, kW); break;
    case 10: c.Path({{26, 74}, {30, 62}, {60, 32}, {70, 42}, {40, 72}}, 1, kRed, kW), c.Path({{50, 42}, {60, 52}}, 0, kRed, kW); break;
    case 11:
        c.Circle(38, 40, 10, kRed, kW);
        c.Circle(62, 40, 10, kRed, kW);
        c.Circle(50, 62, 10, kRed, kW);
        break;
    case 12: c.Path({{26, 74}, {54, 46}}, 0, kRed, kW), c.Circle(64, 36, 12, kRed, kW); break;
    case 13: c.Path({{24, 58}, {50, 32}, {72, 54}, {46, 80}}, 1, kRed, kW), c.Path({{37, 45}, {59, 67}}, 0, kRed, kW); break;
    case 14: c.Path({{66, 24}, {48, 48}}, 0, kRed, kW), c.Path({{36, 42}, {58, 56}, {48, 76}, {24, 64}}, 1, kRed, kW); break;
    case 15: CurvedArrow(c, 0); break;
    case 16: CurvedArrow(c, 1); break;
    case 17: c.Path({{28, 72}, {72, 28}}, 0, kRed, kW); break;
    case 18: c.Path(Cell::Arc(50, 50, 24, 18, 0, 2 * M_PI, 32), 1, kRed, kW); break;
    case 19: c.Path({{26, 32}, {74, 32}, {74, 68}, {26, 68}}, 1, kRed, kW); break;
    case 20:
    {
        std::vector<Pt> pts;
        const double cx[4] = {64, 64, 36, 36}, cy[4] = {42, 58, 58, 42};
        for (int k = 0; k < 4; ++k)
        {
            std::vector<Pt> corner = Cell::Arc(cx[k], cy[k], 10, 10, (k - 1) * M_PI / 2, k * M_PI / 2, 6);
            pts.insert(pts.end(), corner.begin(), corner.end());
        }
        c.Path(pts, 1, kRed, kW);
        break;
    }
    case 21:
        c.Path({{24, 62}, {76, 62}}, 0, kRed, kW);
        c.Circle(34, 38, 6, kRed, 4, kRed);
        c.Circle(50, 38, 6, kRed, 4);
        c.Circle(66, 38, 6, kRed, 4, kRed);
        break;
    default: break;
    }
}

int Toolmap(esCanvas* canvas)
{
    const int px = 80;
    // Row 0, column 6: the group buttons' overlay ring with four marks; column 7: the crystal
    // highlight, a pale cap over the upper half.
    Cell ring(canvas, 6, 0, px);
    ring.Circle(50, 50, 44, 0xC0FFFFFF, 3);
    for (int k = 0; k < 4; ++k)
    {
        const double a = k * M_PI / 2;
        ring.Path({{50 + 38 * std::cos(a), 50 + 38 * std::sin(a)}, {50 + 48 * std::cos(a), 50 + 48 * std::sin(a)}}, 0,
                  0xE0FFFFFF, 4);
    }
    Cell crystal(canvas, 7, 0, px);
    crystal.Path(Cell::Arc(50, 40, 36, 26, M_PI, 2 * M_PI, 24), 1, 0, 0, 0x50FFFFFF);
    for (int id = 1; id <= 24; ++id)
    {
        Cell cell(canvas, (id - 1) % 8, (id - 1) / 8 + 1, px);
        Icon(cell, id);
    }
    // Row 4: rim 1 a light ring, rim 2 a double ring.
    Cell rim1(canvas, 6, 4, px);
    rim1.Circle(50, 50, 47, 0xA0FFFFFF, 3);
    Cell rim2(canvas, 7, 4, px);
    rim2.Circle(50, 50, 47, 0xC0FFFFFF, 3);
    rim2.Circle(50, 50, 41, 0x60FFFFFF, 2);
    return 8 * px;
}

int Cursors(esCanvas* canvas)
{
    const int px = 160;
    // Coordinates in cells of 100: the hot spot (60, 60) pixels is (37.5, 37.5).
    const double h = 37.5;
    const DWORD black = 0xFF000000, white = 0xFFFFFFFF;
    auto arrow = [&](Cell& c) {
        c.Path({{h, h}, {h, h + 30}, {h + 7, h + 23}, {h + 12, h + 34}, {h + 17, h + 32}, {h + 12, h + 21}, {h + 22, h + 21}},
               1, white, 2, black);
    };
    Cell toolbar(canvas, 0, 0, px);
    arrow(toolbar);
    Cell cursor(canvas, 1, 0, px);
    arrow(cursor);
    Cell pen(canvas, 2, 0, px);
    pen.Path({{h, h}, {h + 3, h - 10}, {h + 30, h - 37}, {h + 37, h - 30}, {h + 10, h - 3}}, 1, white, 2, black);
    Cell marker(canvas, 3, 0, px);
    marker.Path({{h, h}, {h + 2, h - 9}, {h + 9, h - 2}}, 1, black, 1, 0xFFFFE000);
    marker.Path({{h + 2, h - 9}, {h + 28, h - 35}, {h + 35, h - 28}, {h + 9, h - 2}}, 1, white, 2, black);
    Cell target(canvas, 4, 0, px);
    target.Path({{h - 14, h}, {h - 4, h}}, 0, white, 3);
    target.Path({{h + 4, h}, {h + 14, h}}, 0, white, 3);
    target.Path({{h, h - 14}, {h, h - 4}}, 0, white, 3);
    target.Path({{h, h + 4}, {h, h + 14}}, 0, white, 3);
    target.Path({{h - 14, h}, {h - 4, h}}, 0, black, 1.2);
    target.Path({{h + 4, h}, {h + 14, h}}, 0, black, 1.2);
    target.Path({{h, h - 14}, {h, h - 4}}, 0, black, 1.2);
    target.Path({{h, h + 4}, {h, h + 14}}, 0, black, 1.2);
    Cell hand(canvas, 5, 0, px);
    hand.Path({{h - 3, h + 12}, {h - 3, h - 4}, {h, h - 7}, {h + 3, h - 4}, {h + 3, h + 4}, {h + 8, h + 3}, {h + 13, h + 5},
               {h + 17, h + 8}, {h + 17, h + 22}, {h + 12, h + 30}, {h, h + 30}, {h - 9, h + 18}, {h - 8, h + 14}},
              1, white, 2, black);
    return 6 * px;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "toolmap") && std::strcmp(argv[1], "cursors")))
    {
        std::cerr << "usage: plumera-mkstageimages toolmap|cursors <out.qrd>\n";
        return 2;
    }
    const int toolmap = std::strcmp(argv[1], "toolmap") == 0;
    esDocument doc(nullptr);
    doc.GetStyleSheet()->CheckMakeFont0();
    esDocPage* page = doc.InitFirstPage(ES_KIND_DRAWING);
    auto* drawing = dynamic_cast<esGrapPage*>(page);
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    if (!drawing || !master)
    {
        std::cerr << "plumera-mkstageimages: no drawing page\n";
        return 1;
    }
    // The picture is the page's client area at a hundredth: no margins.
    const SIZE size = toolmap ? SIZE{640 * 100, 400 * 100} : SIZE{960 * 100, 160 * 100};
    const RECT none{0, 0, 0, 0};
    master->InitAsPaperMaster(size, &none);
    esCanvas* canvas = drawing->GetFixedCanvas();
    if (!canvas)
    {
        std::cerr << "plumera-mkstageimages: no fixed canvas\n";
        return 1;
    }
    toolmap ? Toolmap(canvas) : Cursors(canvas);
    page->GetPageID();
    const zwstr out = zEncoder::Utf8ToUnicode(argv[2]).c_str();
    if (doc.SaveDocument(out) != 0)
    {
        std::cerr << "plumera-mkstageimages: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
