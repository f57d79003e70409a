#pragma once
// Geometries and stroke styles of the play path. Both come from the device's Direct2D factory
// and survive a lost device. A stroke style is made from the pen flags of the document's pens:
// the dash kind in the low four bits (bit 7 picks the player's own dash table instead of the
// line dialogs' one), the start cap in bits 8 to 11 and the end cap in bits 12 to 15.
#include <d2d1.h>

#include "base/znocopy.h"
#include "document/player/direct2d/d2dresource.h"

class D2DDevice;
class D2DRenderTarget;

class D2DGeometry : public D2DIndependentResource
{
public:
    D2DGeometry() = default;
    // Owns one reference: never copied.
    Z_NO_COPY(D2DGeometry);
    ~D2DGeometry() override;

    void Destroy() override;
    int IsValid() const override { return m_pGeometry ? 1 : 0; }

    // Borrowed.
    ID2D1Geometry* GetGeometry() const { return m_pGeometry; }
    ID2D1Geometry* GetResoruce() const { return m_pGeometry; }
    operator ID2D1Geometry*() const { return m_pGeometry; }

    // Each creation lets the current geometry go first; a failure leaves the wrapper empty.
    void CreateRectGeometry(D2DDevice* device, const D2D_RECT_F& rect);
    // The ellipse inscribed in the rectangle.
    void CreateEllipseGeometry(D2DDevice* device, const D2D_RECT_F& rect);
    void CreateRoundRectGeometry(D2DDevice* device, const D2D_RECT_F& rect, float radiusX, float radiusY);
    // Makes a path and opens it: the caller owns the returned sink and hands it to EndPath.
    // Null when no path could be opened.
    ID2D1GeometrySink* BeginPath(D2DDevice* device);
    // Closes and releases the sink; a null sink abandons the path, leaving the wrapper empty.
    void EndPath(ID2D1GeometrySink* sink);
    // Replaces the geometry by the area its stroke covers (a path on the target's device,
    // flattened within 0.25): 1, or 0 with the old geometry kept.
    int ConvertToWidenGeometry(D2DRenderTarget* target, float strokeWidth, ID2D1StrokeStyle* style);
    // The bounds under identity: 1, or 0 without a geometry.
    int GetBounds(D2D_RECT_F& rect) const;

private:
    ID2D1Geometry* m_pGeometry = nullptr;
};

class D2DStrokeStyle : public D2DIndependentResource
{
public:
    D2DStrokeStyle() = default;
    Z_NO_COPY(D2DStrokeStyle);
    ~D2DStrokeStyle() override;

    void Destroy() override;
    int IsValid() const override { return m_pStrokeStyle ? 1 : 0; }

    ID2D1StrokeStyle* GetStrokeStyle() const { return m_pStrokeStyle; }
    ID2D1StrokeStyle* GetResoruce() const { return m_pStrokeStyle; }
    operator ID2D1StrokeStyle*() const { return m_pStrokeStyle; }

    // Made once and kept: with a style already made, 1 whatever the word (a caller that needs
    // another style uses another object). Otherwise 1 when the style could be made on the
    // target's factory.
    int Create(D2DRenderTarget* target, int styleWord);

    // The cap of a four-bit cap field (0 flat, 1 square, 2 round, 3 triangle; others flat).
    static D2D1_CAP_STYLE CapOf(int field);
    // The player's dash table (kinds 1 to 12, in stroke widths); null with a count of 0 for any
    // other kind.
    static const float* GetFixedDash(int kind, int& count);

private:
    ID2D1StrokeStyle* m_pStrokeStyle = nullptr;
};

// Which form of a realization is drawn: 0 a realized one always, 1 the source geometry always,
// 2 the source geometry on a software target and a realized form otherwise. Others act as 0.
enum REALIZATION_RENDER_MODE
{
    REALIZATION_RENDER_MODE_REALIZED = 0,
    REALIZATION_RENDER_MODE_SOURCE = 1,
    REALIZATION_RENDER_MODE_SOURCE_ON_SOFTWARE = 2,
};

// A geometry with forms computed ahead for drawing: meshes for aliased drawing, coverage masks
// for anti-aliased drawing. It holds one reference to each object set in it.
class D2DRelize
{
public:
    D2DRelize() = default;
    Z_NO_COPY(D2DRelize);
    ~D2DRelize();

    // Strokes (fill 0) or fills (1) with the brush on the target. A realized form is drawn
    // aliased (the mesh when the target was aliased, else the coverage mask) under the
    // realization transform put ahead of the target's; the target's mode and transform are set
    // back after. 0 when the form needed is missing.
    int Draw(int fill, ID2D1RenderTarget* target, ID2D1Brush* brush, REALIZATION_RENDER_MODE mode) const;

    ID2D1Geometry* m_pGeometry = nullptr;
    ID2D1Mesh* m_pFillMesh = nullptr;
    ID2D1Mesh* m_pStrokeMesh = nullptr;
    ID2D1BitmapRenderTarget* m_pFillMask = nullptr;
    ID2D1BitmapRenderTarget* m_pStrokeMask = nullptr;
    ID2D1StrokeStyle* m_pStrokeStyle = nullptr;
    float m_fStrokeWidth = 1.0f;
    D2D_RECT_F m_rcFillDest{};
    D2D_RECT_F m_rcFillSource{};
    D2D_RECT_F m_rcStrokeDest{};
    D2D_RECT_F m_rcStrokeSource{};
    int m_bNoTransform = 0;
    D2D1_MATRIX_3X2_F m_mRealization{1, 0, 0, 1, 0, 0};
};
