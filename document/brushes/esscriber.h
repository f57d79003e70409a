#pragma once
// The scriber strokes one figure of typed points (GDI+ point types) or a plain polyline with
// decorated ends (esLineCap, by the cap codes' low bytes), for outlines of shapes and segments,
// and gives pens the numbered dash styles of the line dialogs.
//
// Building a scriber binds both caps to the line: an end a cap covers is pulled back into the
// cap (a straight end moved, a curve end shortened), so that a wide line does not show past the
// arrow's tip. The moved ends go into the caller's points unless the scriber keeps a copy.
#include <windows.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/brushes/eslinecap.h"

#include <vector>

// The cap's header declares the render, scene path, pen and graphics types.
namespace Gdiplus
{
class Matrix;
}

class esScriber
{
public:
    // The points and types are borrowed: they must outlive the scriber. Types null is a plain
    // polyline. With copyPoints non-zero the caller's points are never changed (the first moved
    // end copies them); with 0 the moved ends are written into them. scale is the caps' size as
    // a percentage of width (0 for unscaled).
    esScriber(int width, POINT* points, BYTE* types, UINT count, WORD startCap, WORD endCap, int copyPoints,
              int scale);
    // Owns its caps and may point into its own copy of the points.
    Z_NO_COPY(esScriber);
    // A moved vector keeps its buffer, so points into the copy stay valid.
    esScriber(esScriber&&) = default;
    esScriber& operator=(esScriber&&) = default;

    // Strokes the line with the pen (closed closes it first), then the caps, the start first.
    void Draw(esRender* render, eg_graphics::egPen* pen, int closed);
    // Hands the line and its caps to the scene geometry.
    void Load(elfPathGeometry* geometry, int closed);

    // Built on the spot: a typed path (or, without types, an open polyline) with caps; observe
    // mode draws it without caps.
    static void DrawTypedLines(esRender* render, eg_graphics::egPen* pen, POINT* points, BYTE* types, int count,
                               WORD startCap, WORD endCap, int copyPoints, int scale);
    // One line with caps; a plain line without cap kinds or in observe mode.
    static void DrawLine(esRender* render, eg_graphics::egPen* pen, const POINT& from, const POINT& to,
                         WORD startCap, WORD endCap, int scale);
    static void LoadLine(elfPathGeometry* geometry, int width, const POINT& from, const POINT& to, WORD startCap,
                         WORD endCap, int scale);
    // One cap at to, pointing from from (both mapped through the matrix when given); nothing for
    // a cap kind of 0 or coinciding points.
    static void DrawCap(esRender* render, eg_graphics::egPen* pen, zPoint from, zPoint to, WORD cap, int scale,
                        Gdiplus::Matrix* matrix);
    static void LoadCap(elfPathGeometry* geometry, int width, zPoint from, zPoint to, WORD cap, int scale,
                        Gdiplus::Matrix* matrix);

    // A line sample for the pickers in plain GDI+: caps at twice their size, bound to the line,
    // drawn with a square-capped solid clone of the pen; the line itself with the pen.
    static void DrawSampleLine(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen, zPoint from, zPoint to,
                               WORD startCap, WORD endCap);
    // The length the line dialogs give an arrow pointer, whatever the style.
    static int GetPointerLen(int style);

    // The numbered dash styles of the line dialogs: dash and gap lengths in pen widths, as GDI+
    // custom dashes take them. Styles 1 to 6 have 2 values, 7 to 11 have 4, 12 to 14 have 6; any
    // other style (0, solid, included) gives null and a count of 0. The table is shared and
    // read-only.
    static const float* GetPenDash(int style, int& count);
    // A custom dash of the style's pattern, or a solid pen when the style has none.
    static void SetPenDash(eg_graphics::egPen* pen, int style);

    // The points in use: the caller's, or the scriber's copy once an end moved.
    const POINT* GetPoints() const { return m_pPoints; }
    UINT GetCount() const { return m_nCount; }
    esLineCap& GetStartCap() { return m_startCap; }
    esLineCap& GetEndCap() { return m_endCap; }

private:
    void Bind(int copyPoints);
    // The point array a moved end may be written into.
    POINT* Writable(int copyPoints);

    std::vector<POINT> m_own;
    esLineCap m_startCap;
    esLineCap m_endCap;
    BYTE* m_pTypes;
    POINT* m_pPoints;
    UINT m_nCount;
};
