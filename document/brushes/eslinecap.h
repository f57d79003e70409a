#pragma once
// The decoration at one end of a drawn line (arrow heads, dots, squares, diamonds, bars, forks
// and hooks), 47 kinds chosen by the low byte of a cap code; the high byte is a size step.
//
// A cap is built on the stack for one end of one line and used in three steps: bound to the
// line end (BindingLine or BindingBezier), which places it and tells the caller how far to pull
// the line back so that it ends inside the decoration; shaped, the kind's figure (defined in
// whole cap units) scaled by the size and turned along the line; and drawn or loaded into a
// scene geometry. The figures are built by the first draw or load after a binding.
//
// Unit frame: the origin is the tip, +y points outward (from the line towards the end and
// beyond), +x is the outward direction turned a quarter turn ((vy, -vx) for an outward (vx, vy)).
#include <windows.h>

#include <vector>
#include "base/znocopy.h"

class esRender;
class elfPathGeometry;
namespace eg_graphics
{
class egPen;
}
namespace Gdiplus
{
class Graphics;
class Pen;
class Color;
}

class esLineCap
{
public:
    // The width is the line's (logical units); scale is a percentage of it, 0 for unscaled.
    esLineCap(int width, WORD code, int scale);
    // The width is the pen's, truncated.
    esLineCap(eg_graphics::egPen* pen, WORD code, int scale);
    // A cap belongs to one end of one line; bind another cap for another end.
    Z_NO_COPY(esLineCap);
    esLineCap(esLineCap&&) = default;
    esLineCap& operator=(esLineCap&&) = default;

    int IsValid() const { return (m_wCode & 0xFF) != 0; }
    // Places the cap at end, coming from from. 0: no cap (kind 0 or a zero-length segment);
    // 1: placed, the line end stays; 2: placed, out is the new line end.
    int BindingLine(const POINT& from, const POINT& end, POINT& out);
    // Places the cap at p0, the end of the cubic Bezier p0..p3. out (room for four) takes p0..p3.
    // 0: no cap; 1: placed, the curve stays; 3: placed, out holds the shortened curve.
    int BindingBezier(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3, POINT* out);
    // Draws the cap of the last binding that placed it with the pen's colour; nothing otherwise.
    void Draw(esRender* render, eg_graphics::egPen* pen);
    // The same in plain GDI+, for pickers: the pen is used as it is (a filled head sets its width
    // to at most 10), and outlined heads and dots are filled with white.
    void Draw(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen);
    // Adds the figures of the last placing binding to the geometry (esLineCap figure flags, 6 for
    // the separate segments); nothing otherwise.
    void Load(elfPathGeometry* geometry);

    // 1 when either code's kind pulls a straight line end back (has an inset).
    static int IsInsetCap(WORD startCode, WORD endCode);

    int GetWidth() const { return m_nWidth; }
    // The length of one unit of the kind's figure, logical units.
    int GetSize() const { return m_nSize; }
    POINT GetTip() const { return m_tip; }
    POINT GetTip2() const { return m_tip2; }
    // The placed figures (built when needed), in logical units; empty for a cap not placed.
    const std::vector<POINT>& GetPrimary();
    const std::vector<POINT>& GetSecondary();
    WORD GetFigureFlags();

protected:
    void Initialize();
    static int GetInsetMetric(WORD code);
    static int GetDriveMetric(WORD code);
    int GetPts1Offset() const;
    int GetPts2Offset() const;
    void BuildCapPath();
    void BuildShape();
    void OnDraw(esRender* render, eg_graphics::egPen* pen);
    void OnDraw(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen);

private:
    // Tenths of a cap unit in logical units.
    int Metric(int tenths) const { return tenths * m_nSize / 10; }
    // The curve parameter at distance d from the curve's first point.
    static double FindBezierParam(const POINT* curve, int d);
    void Place(std::vector<POINT>& figure, POINT tip, POINT base) const;
    int DotRadius() const;
    // The placed figures on either graphics: the separate segments, then the primary figure by its
    // flags; fillOutlined 0 leaves outlined polygons unfilled.
    template <class Brush, class Graphics, class Pen>
    void DrawFigures(Graphics* g, Pen* pen, const Gdiplus::Color& penColour, DWORD fill, bool fillOutlined);

    WORD m_wCode;
    int m_nWidth;
    int m_nSize;
    POINT m_tip, m_base;   // where the primary figure sits and the point the line comes from
    POINT m_tip2, m_base2; // the same for the secondary figure
    WORD m_wFlags;
    std::vector<POINT> m_primary;
    std::vector<POINT> m_secondary;
    int m_bBuilt;
    int m_bPlaced; // a binding placed the cap; figures of an unplaced cap would sit at the origin
};
