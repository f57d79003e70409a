#pragma once
// Line ends of the scene (arrow heads, dots, bars): each cap record of a path geometry becomes
// one elfLineCap when the path is played back, and the caps are drawn after the path's stroke
// with the same pen.
#include "base/znocopy.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/scene/elfbuffer.h"

#include <memory>
#include <vector>

class D2DDevice;
class D2DRenderTarget;
class elfPage;
class esPainter;
struct D2D_SOURCES;
struct GDIP_SOURCES;

class elfLineCap
{
public:
    // Shape kinds (low byte of the kind) and flags.
    enum : WORD
    {
        kBeziers = 1,
        kPolyline = 2,
        kSolid = 3,
        kPolygon = 4,
        kEllipse = 5,
        kSegments = 6,
        kPenFill = 0x100,
        kThin = 0x4000,
    };
    // The points are copied.
    elfLineCap(WORD kind, const elfPointF* points, int count);
    Z_NO_COPY(elfLineCap);
    virtual ~elfLineCap() = default;

    WORD GetKind() const { return m_wKind; }
    int GetCount() const { return (int)m_points.size(); }
    const std::vector<elfPointF>& GetPoints() const { return m_points; }
    ID2D1Geometry* GetGeometry() const { return m_geometry.GetGeometry(); }

    void CreateGeometry(D2DDevice* device);
    // Made once (nothing when it exists). Kind 3 filled with the stroke brush; 4 and 5 filled (stroke brush
    // with 0x100, else the scheme colour 0xFF02) and outlined; the others outlined, never with the pen's
    // dashes.
    void Render(elfPage* page, D2DRenderTarget* target, D2D_SOURCES* sources);
    // The same with a solid copy of the pass's pen, round ends and joins.
    void Render(elfPage* page, esPainter* painter, GDIP_SOURCES* sources);

private:
    int Shape() const;
    WORD m_wKind;
    std::vector<elfPointF> m_points;
    D2DGeometry m_geometry;
};

// The caps of one path geometry, in record order; owns them.
class elfCapBox
{
public:
    elfCapBox() = default;
    // Room is made on the first cap: a box without caps (a frame's clip) allocates nothing.
    void Add(std::unique_ptr<elfLineCap> cap)
    {
        if (m_caps.empty()) m_caps.reserve(64);
        m_caps.push_back(std::move(cap));
    }
    void RemoveAll() { m_caps.clear(); }
    int GetCount() const { return (int)m_caps.size(); }
    int IsEmpty() const { return m_caps.empty() ? 1 : 0; }
    elfLineCap* GetAt(int i) const { return m_caps[(size_t)i].get(); }
    void CreateGeometry(D2DDevice* device);
    void Render(elfPage* page, D2DRenderTarget* target, D2D_SOURCES* sources);
    void Render(elfPage* page, esPainter* painter, GDIP_SOURCES* sources);

private:
    std::vector<std::unique_ptr<elfLineCap>> m_caps;
};
