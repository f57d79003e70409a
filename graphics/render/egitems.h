#pragma once
// Device-independent pens, fonts, images and paths: what the back ends read when they make
// or update their native objects.
#include "graphics/render/eginstanced.h"

#include <gdiplus.h>

namespace eg_gi
{
class eg_brush;
class IEsPen;
class IEsFont;
class IEsImage;
class IEsGeometry;

// Pen change bits; the top four bits are modes and survive clearing.
enum
{
    egPenChangeColor = 0x001,
    egPenChangeWidth = 0x002,
    egPenChangeMiterLimit = 0x004,
    egPenChangeDash = 0x008,
    egPenChangeStartCap = 0x010,
    egPenChangeEndCap = 0x020,
    egPenChangeDashCap = 0x040,
    egPenChangeLineJoin = 0x080,
    egPenChangeAlignment = 0x400,
    egPenChangeTransform = 0x800,
    egPenChangeMask = 0x0FFF,
    egPenModeMask = 0xF000,
    egPenModeAutoWidth = 0x1000
};

class eg_pen : public eg_instanced_source<IEsPen>
{
public:
    // A pen with a solid brush of the colour.
    eg_pen(DWORD argb, float width);
    // A pen whose brush is a clone of the given brush.
    eg_pen(const eg_brush* brush, float width);
    ~eg_pen() override;
    eg_pen(const eg_pen&) = delete;

    void release_source() override;

    // Deep copy: a clone of the brush, the settings, the mode bits (not pending changes).
    eg_pen* Clone() const;

    WORD get_changes() const { return (WORD)(m_flags & egPenChangeMask); }
    // Clears the change bits and keeps the modes.
    void clear_changes() { m_flags = (WORD)(m_flags & egPenModeMask); }

    eg_brush* get_brush() const { return m_pBrush; }
    float get_width() const { return m_width; }
    void set_width(float width) { m_width = width; }
    float get_dash_offset() const { return m_dashOffset; }
    void set_dash_offset(float offset) { m_dashOffset = offset; }
    float get_miter_limit() const { return m_miterLimit; }
    void set_miter_limit(float limit) { m_miterLimit = limit; }
    int get_dash_style() const { return m_dashStyle; }
    void set_dash_style(int style) { m_dashStyle = style; }
    int get_start_cap() const { return m_startCap; }
    void set_start_cap(int cap) { m_startCap = cap; }
    int get_end_cap() const { return m_endCap; }
    void set_end_cap(int cap) { m_endCap = cap; }
    int get_dash_cap() const { return m_dashCap; }
    void set_dash_cap(int cap) { m_dashCap = cap; }
    int get_line_join() const { return m_lineJoin; }
    void set_line_join(int join) { m_lineJoin = join; }
    int get_alignment() const { return m_alignment; }
    void set_alignment(int alignment) { m_alignment = alignment; }

    const float* get_dash_pattern() const { return m_pDashPattern; }
    int get_dash_pattern_count() const { return m_dashCount; }
    // Copies the pattern; a count of 0 or less drops it. The dash style is not touched.
    void set_dash_pattern(const float* pattern, int count);

    Gdiplus::Matrix* get_transform() const { return m_pTransform; }

protected:
    eg_brush* m_pBrush;
    float m_width;
    float m_dashOffset;
    float m_miterLimit;
    int m_dashStyle;
    int m_startCap;
    int m_endCap;
    int m_dashCap;
    int m_lineJoin;
    int m_alignment;
    float* m_pDashPattern;
    int m_dashCount;
    Gdiplus::Matrix* m_pTransform;
};

class eg_win_font : public eg_instanced_source<IEsFont>
{
public:
    explicit eg_win_font(const LOGFONTW& logfont);
    ~eg_win_font() override;
    eg_win_font(const eg_win_font&) = delete;

    const LOGFONTW& get_logfont() const { return m_logfont; }
    float get_em_size() const { return m_emSize; }
    // GDI+ style bits: 1 bold (weight above 550), 2 italic.
    int get_style() const;

    float get_ascent() const { return m_ascent; }
    float get_descent() const { return m_descent; }
    float get_extra() const { return m_extra; }
    // Written by a back end from the metrics it measured (extra = spacing - ascent - descent).
    void set_metrics(float ascent, float descent, float extra);
    float get_line_height() const { return m_ascent + m_descent + m_extra; }

protected:
    LOGFONTW m_logfont;
    float m_emSize;
    float m_ascent;
    float m_descent;
    float m_extra;
};

class eg_image : public eg_instanced_source<IEsImage>
{
public:
    // The image is not owned.
    explicit eg_image(Gdiplus::Image* image);
    ~eg_image() override;
    eg_image(const eg_image&) = delete;

    Gdiplus::Image* get_image() const { return m_pImage; }
    void set_image(Gdiplus::Image* image) { m_pImage = image; }
    BOOL is_bitmap() const;
    BOOL is_metafile() const;

protected:
    Gdiplus::Image* m_pImage;
};

// Path change bit: the figures changed.
enum
{
    egPathChangeFigures = 0x01
};

class eg_path : public eg_instanced_source<IEsGeometry>
{
public:
    // Empty, fill mode alternate.
    eg_path();
    // One polyline through the points.
    eg_path(const Gdiplus::PointF* points, int count);
    // Figures from points and GDI+ point types.
    eg_path(const Gdiplus::PointF* points, const BYTE* types, int count);
    // Deep copy of the other path's figures.
    eg_path(const eg_path& other);
    ~eg_path() override;

    Gdiplus::GraphicsPath* get_path() const { return m_pPath; }

protected:
    Gdiplus::GraphicsPath* m_pPath;
};
} // namespace eg_gi
