#pragma once
// The geometry contents of the scene: figures recorded once as a byte record (elfBuffer) while
// the page is built and played back on every render, into a Direct2D path geometry (made once)
// or a GDI+ path (made per render). Included by elfscene.h.
#include "base/znocopy.h"
#include "document/scene/elfscene.h"

#include "document/player/direct2d/d2dgeometry.h"
#include "document/scene/elfbuffer.h"
#include "document/scene/elflinecap.h"

#include <functional>

class D2DDevice;
namespace eg_graphics
{
class egPath;
}

// A content that owns a record; loading it into its page closes the record with code 0.
class elfBufferContent : public elfContent
{
public:
    ELF_ITEM_IDENTITY(elfBufferContent, elfContent)
    elfBufferContent() = default;
    // Both arguments are ignored: the record starts empty.
    elfBufferContent(BYTE*, WORD) {}
    // Appends the end code unless the last code is already 0; 1 when the record then holds more
    // than that byte.
    int OnLoad(elfPage* page) override;
    elfBuffer& GetBuffer() { return m_buffer; }
    const elfBuffer& GetBuffer() const { return m_buffer; }

protected:
    explicit elfBufferContent(WORD kind) : elfContent(kind) {}
    elfBuffer m_buffer;
};

// The common base: what the geometry is drawn for (bit 1 stroke, 2 fill, 8 liquid), its device
// geometry, and the hit test.
class elfGeometry : public elfBufferContent
{
public:
    ELF_ITEM_IDENTITY(elfGeometry, elfBufferContent)
    BYTE GetMode() const { return m_byMode; }
    ID2D1Geometry* GetDeviceGeometry() const { return m_geometry.GetGeometry(); }
    // Lets a temporary device geometry go (a clip outline made for one push); the record stays.
    void ReleaseDeviceGeometry() { m_geometry.Destroy(); }
    // Filled shapes by their fill rule, stroked ones within a 500-unit stroke; never for mode 0,
    // opacity 0 or before the first Direct2D render.
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD opacity, DWORD flags) override;
    virtual void CreateGeomrtry(D2DDevice* device) = 0;

protected:
    elfGeometry(WORD kind, BYTE mode) : elfBufferContent(kind), m_byMode(mode) {}
    BYTE m_byMode;
    D2DGeometry m_geometry;
};

// One rectangle, ellipse or rounded rectangle; only the first figure recorded is drawn.
class elfSimpleGeometry : public elfGeometry
{
public:
    ELF_ITEM_IDENTITY(elfSimpleGeometry, elfGeometry)
    enum : BYTE
    {
        graph_rectangle = 1,
        graph_ellipse = 2,
        graph_roundrect = 3,
    };
    explicit elfSimpleGeometry(BYTE mode) : elfGeometry(226, mode) {}
    void AddRectangle(const RECT* rect);
    void AddEllipse(const RECT* rect);
    void AddRoundRect(const RECT* rect, LONG radius);
    BYTE GetKind() const { return m_byMode; }
    // The rectangles of the rectangle records, in order.
    std::vector<RECT> GetRects() const;

    void CreateGeomrtry(D2DDevice* device) override;
    ELF_RENDER_OVERRIDES;

private:
    // The first figure: its code (0 when none can be read), radius and rectangle.
    BYTE FirstFigure(int& radius, D2D_RECT_F& rect) const;
};

// The Direct2D sink of one playback: the fill mode is set before the first figure and the caps
// box is emptied. Borrows both.
class elfSink
{
public:
    elfSink(ID2D1GeometrySink* sink, D2D1_FILL_MODE mode, elfCapBox* caps);
    void BeginFigure(const elfPointF& p)
    {
        m_pSink->BeginFigure(D2D1_POINT_2F{p.x, p.y}, D2D1_FIGURE_BEGIN_FILLED);
    }
    void EndFigure(int closed) { m_pSink->EndFigure(closed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN); }
    void AddLine(const elfPointF& p) { m_pSink->AddLine(D2D1_POINT_2F{p.x, p.y}); }
    void AddLines(const elfPointF* p, UINT32 n);
    void AddBezier(const elfPointF* three);
    void AddBeziers(const elfPointF* points, UINT32 n);
    ID2D1GeometrySink* GetSink() const { return m_pSink; }
    elfCapBox* GetCaps() const { return m_pCaps; }

private:
    ID2D1GeometrySink* m_pSink;
    elfCapBox* m_pCaps;
};

// The figure walker of the trace effect: the segments of one figure with their measured
// lengths (lines by distance, curves by their control polygon).
class elfSeg
{
public:
    struct seg_rec
    {
        elfPointF points[3];
        float length;
        int kind; // 0 line, 1 cubic
    };
    void Begin(const elfPointF& p);
    void AddLine(const elfPointF& p);
    void AddBezier(const elfPointF* three);
    void Clear();
    int IsStarted() const { return m_bStarted; }
    int IsEmpty() const { return m_recs.empty() ? 1 : 0; }
    float GetTotal() const { return m_fTotal; }
    const elfPointF& GetStart() const { return m_ptStart; }
    const std::vector<seg_rec>& GetRecs() const { return m_recs; }

    // Adds r of the figure (from its start, or its last r when reverse is set) as one open
    // figure: 1, or 0 with nothing added for a figure without length.
    int Trace(elfSink& sink, float r, int reverse) const;
    int Trace(eg_graphics::egPath& path, float r, int reverse) const;
    // Where a traced part goes.
    struct Out;

private:
    int TraceInto(Out& out, float r, int reverse) const;
    std::vector<seg_rec> m_recs;
    int m_bStarted = 0;
    float m_fTotal = 0;
    elfPointF m_ptStart{0, 0};
    elfPointF m_ptCurrent{0, 0};
};

// Figures of lines and cubic curves, line caps, a fill rule, and the trace effect.
class elfPathGeometry : public elfGeometry
{
public:
    ELF_ITEM_IDENTITY(elfPathGeometry, elfGeometry)
    enum : BYTE
    {
        graph_end = 0,
        graph_cap = 1,
        graph_opend = 9,
        graph_close = 10,
        graph_start = 11,
        graph_line = 12,
        graph_lines = 13,
        graph_bezier = 14,
        graph_beziers = 15,
    };
    // A figure as decoded from the record (whole page units), for readers of what was recorded.
    struct Figure
    {
        std::vector<POINT> points;
        std::vector<BYTE> types;
        int closed;
        // A cap's kind, 0 for an outline figure.
        WORD cap = 0;
    };

    explicit elfPathGeometry(BYTE mode) : elfGeometry(227, mode) {}
    Z_NO_COPY(elfPathGeometry);

    // ---- writers
    void AddExLine(zPoint a, zPoint b);
    void AddExLine(LONG x1, LONG y1, LONG x2, LONG y2);
    void AddLine(LONG x1, LONG y1, LONG x2, LONG y2);
    void AddExLines(const POINT* points, int n);
    void AddExLinesF(const Gdiplus::PointF* points, int n);
    // x and y in pairs.
    void AddExLinesF(const float* xy, int n);
    void AddLines(const POINT* points, int n);
    void AddPolygon(const POINT* points, int n);
    void AddExBezier(LONG x0, LONG y0, LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3);
    // A start point and k = n / 3 curves of three points; nothing when k is 0.
    void AddExBeziers(const POINT* points, int n);
    void AddExBeziersF(const Gdiplus::PointF* points, int n);
    void AddBeziers(const POINT* points, int n);
    void AddBeziers(const Gdiplus::PointF* points, int n);
    // An open figure of four lines ending on its first point.
    void AddRectangle(const RECT* rect);
    void AddRectangle(LONG x, LONG y, LONG w, LONG h);
    void AddRect(const RECT* rect) { AddRectangle(rect); }
    void AddEllipse(const RECT* rect);
    // Nothing when w or h is 20 or less.
    void AddEllipse(LONG x, LONG y, LONG w, LONG h);
    // Nothing when r is 10 or less.
    void AddEllipse(zPoint centre, LONG r);
    // Angles in radians, as the arc kernel measures them.
    void AddPie(const RECT* rect, float start, float end);
    // Typed points (GDI+ types: 0 start, 1 line, 3 cubic); no end code is written.
    void AddPath(const POINT* points, const BYTE* types, int n);
    // The same, ending every figure (closed when close is set).
    void AddPathEx(const POINT* points, const BYTE* types, int n, int close);
    // A graphics-layer path's figures (points taken as integers), each ended closed when its
    // last point has the close bit; nothing for fewer than 2 points.
    void AddPath(eg_graphics::egPath* path);
    void EndGeometry(int close);
    // A line cap of up to 255 points, recorded between figures.
    void AddCap(WORD kind, const POINT* points, int n);

    // ---- state
    void SetFillMode(D2D1_FILL_MODE mode) { m_nFillMode = (int)mode; }
    D2D1_FILL_MODE GetFillMode() const
    {
        return m_nFillMode ? D2D1_FILL_MODE_WINDING : D2D1_FILL_MODE_ALTERNATE;
    }
    // 1 when both records hold the same bytes.
    int EqualPath(const elfPathGeometry* other) const;
    // Mode 0, an empty record (the last code kept), no device geometry.
    void Reset();
    const elfCapBox& GetCaps() const { return m_caps; }
    // Decoded anew on each call; the answer stays valid until the next call.
    const std::vector<Figure>& GetFigures() const;

    // ---- playback
    void CreateGeomrtry(D2DDevice* device) override;
    // 1 when the record was played into the path; 0 for an empty or malformed record.
    int CreatePath(eg_graphics::egPath* path);
    ELF_RENDER_OVERRIDES;
    // Cuts the record into figures and hands each to the handler: 1 when one was accepted.
    int LoadTrace(const std::function<int(elfSeg*)>& handler) const;

protected:
    // 1 when the trace effect has handled the stroke, 0 when the whole stroke is to be drawn.
    int RenderTrace(elfPage* page, D2DRenderTarget* target, D2D_SOURCES* sources);
    int RenderTrace(elfPage* page, esPainter* painter, GDIP_SOURCES* sources);

private:
    int IsBegining() const { return m_buffer.GetLastCode() < graph_start; }
    void StartIfNeeded(float x, float y);
    void StartIfNeeded(const POINT& p) { StartIfNeeded((float)p.x, (float)p.y); }
    void PushPointF(float x, float y);
    // From the first point of points (POINT, Gdiplus::PointF, or x, y pairs of floats).
    template <class Point> void WriteLines(const Point* points, int n);
    template <class Point> void WriteBeziers(const Point* points, int n, int end);
    // The points by their types (0 move, 1 line, 3 Bezier). With endFigures a move ends the open
    // figure (as close says) and starts the next; otherwise a move only starts the first one.
    void WriteTyped(const POINT* p, const BYTE* types, int n, bool endFigures, int close);
    void WriteArc(POINT centre, double start, double end, int rx, int ry, int pie);
    // The trace's fraction and direction for the page's show: 0 when the whole stroke is drawn,
    // -1 when nothing is, 1 with r and reverse set when a part is.
    int TraceShare(elfPage* page, float& r, int& reverse) const;

    int m_nFillMode = 0;
    elfCapBox m_caps;
    mutable std::vector<Figure> m_decoded;
};

// Laid-out strings are buffer contents too.
#include "document/scene/elfstring.h"
