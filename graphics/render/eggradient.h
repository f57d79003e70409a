#pragma once
// Gradient brushes with their own painters: the linear gradient and the path gradient, whose
// radial, conic and side-distance shapes no back end provides, painted in fixed point.
#include "graphics/render/egbrush.h"

#include <memory>
#include <vector>

namespace eg_gi
{
class eg_bitmap_data;

// A colour stop: position 0 to 1 and ARGB colour, stored as they lie (8 bytes).
struct ES_GRADIENT_STOP
{
    float position;
    DWORD color;
};

enum egGradientMode : int
{
    egGradientNone = 0,
    egGradientRadial = 1,
    egGradientRadialEnlarged = 2,
    egGradientRectangle = 3,
    egGradientProduct = 4,
    egGradientProductRoot = 5,
    egGradientConic = 6,
    egGradientCross = 7,
    egGradientDifference = 8,
    egGradientCosine = 9,
    egGradientSine = 10,
    egGradientCosineSum = 11,
    egGradientSineSum = 12,
    egGradientDiamond = 13,
    egGradientQuotient = 14,
    egGradientSquares = 15
};

class eg_linear_brush : public eg_brush_ex
{
public:
    eg_linear_brush(DWORD c1, DWORD c2, float angle, Gdiplus::RectF rect);
    eg_linear_brush(Gdiplus::RectF rect, const ES_GRADIENT_STOP* stops, int count);
    eg_linear_brush(const eg_linear_brush& other);

    eg_brush* Clone() const override;
    egBrushType get_brush_type() const override { return egBrushLinearGradient; }
    void fill_buffer(UINT width, UINT height, BYTE* pixels) override;
    void Serialize(zArchive& ar) override;

    // Stops blended between the start and end colours; 0 for fewer than 2.
    int set_bolend(const float* factors, const float* positions, int count);
    // Stops replaced; 0 for fewer than 2.
    int set_interpolation_colors(const DWORD* colors, const float* positions, int count);
    void get_start_end_point(Gdiplus::PointF* start, Gdiplus::PointF* end) const;

    DWORD get_start_color() const { return m_startColor; }
    DWORD get_end_color() const { return m_endColor; }
    int get_gamma() const { return m_gamma; }
    void set_gamma(int gamma) { m_gamma = gamma; }
    const Gdiplus::RectF& get_rect() const { return m_rect; }
    float get_angle() const { return m_angle; }
    const ES_GRADIENT_STOP* get_stops() const { return m_stops.empty() ? nullptr : m_stops.data(); }
    int get_stop_count() const { return (int)m_stops.size(); }

protected:
    DWORD m_startColor;
    DWORD m_endColor;
    int m_gamma;
    Gdiplus::RectF m_rect;
    std::vector<ES_GRADIENT_STOP> m_stops;
    float m_angle;
};

class eg_gradient_brush : public eg_brush_ex
{
public:
    explicit eg_gradient_brush(egGradientMode mode);
    eg_gradient_brush(egGradientMode mode, Gdiplus::RectF rect);
    eg_gradient_brush(const DWORD* colors, const float* positions, int count, egGradientMode mode,
                      Gdiplus::RectF rect);
    eg_gradient_brush(const ES_GRADIENT_STOP* stops, int count, egGradientMode mode, Gdiplus::RectF rect);
    // Copies everything but the colour table and the instance.
    eg_gradient_brush(const eg_gradient_brush& other);
    ~eg_gradient_brush() override;

    eg_brush* Clone() const override;
    egBrushType get_brush_type() const override { return egBrushPathGradient; }
    void fill_buffer(UINT width, UINT height, BYTE* pixels) override;
    void Serialize(zArchive& ar) override;

    // Stops blended between a and b; 0 for fewer than 2.
    int set_bolend(DWORD a, DWORD b, const float* factors, const float* positions, int count);
    // Stops replaced; fewer than 2 changes nothing. Returns 1.
    int set_interpolation_colors(const DWORD* colors, const float* positions, int count);
    void set_center_point(Gdiplus::PointF center) { m_center = center; }
    Gdiplus::PointF get_center_point() const { return m_center; }
    DWORD get_center_color() const;

    // The whole gradient rectangle scaled onto the block.
    int get_bitmap(eg_bitmap_data* block);
    // The gradient as the device shows it under the world transform, on the block's pixels.
    int get_gradient_map(const Gdiplus::Matrix& world, eg_bitmap_data* block);
    int fill_to_bitmap(const RECT* clip, const RECT* bounds, const Gdiplus::Matrix& world,
                       eg_bitmap_data* block);
    int fill_to_bitmap(const RECT* clip, const Gdiplus::PointF* points, int count,
                       const Gdiplus::Matrix& world, eg_bitmap_data* block);

    egGradientMode get_mode() const { return m_mode; }
    void set_mode(egGradientMode mode) { m_mode = mode; }
    const Gdiplus::RectF& get_rect() const { return m_rect; }
    void set_rect(const Gdiplus::RectF& rect) { m_rect = rect; }
    int get_gamma() const { return m_gamma; }
    void set_gamma(int gamma) { m_gamma = gamma; }
    const ES_GRADIENT_STOP* get_stops() const { return m_stops.empty() ? nullptr : m_stops.data(); }
    int get_stop_count() const { return (int)m_stops.size(); }
    // Replaces the stops as given (any count) and drops the colour table.
    void set_stops(const ES_GRADIENT_STOP* stops, int count);
    // The 1025-entry table (0 centre, 1024 outer edge), built on first use; null without stops.
    const DWORD* get_color_table();

protected:
    void paint(const double* inverse, double ox, double oy, eg_bitmap_data* block);

    Gdiplus::RectF m_rect;
    Gdiplus::PointF m_center;
    int m_gamma;
    egGradientMode m_mode;
    std::vector<ES_GRADIENT_STOP> m_stops;
    std::unique_ptr<DWORD[]> m_pTable;
};
} // namespace eg_gi
