#pragma once
// Device-independent brushes: what a fill looks like, read by every back end, stored in
// documents and able to paint itself into a 32-bit pixel buffer.
#include "graphics/render/eginstanced.h"

#include <gdiplus.h>

class zArchive;

namespace eg_gi
{
class IEsBrush;

enum egBrushType : int
{
    egBrushSolid = 0,
    egBrushHatch = 1,
    egBrushTexture = 2,
    egBrushPathGradient = 3,
    egBrushLinearGradient = 4
};

// Brush change bits.
enum
{
    egBrushChangeTransform = 0x01,
    egBrushChangeTransparency = 0x02,
    egBrushChangeWrapMode = 0x04,
    egBrushChangeColor = 0x10,
    egBrushChangeGamma = 0x20,
    egBrushChangeStops = 0x40,
    egBrushChangeCenter = 0x80
};

class eg_brush : public eg_instanced_source<IEsBrush>
{
public:
    eg_brush();
    // Copies flags, transparency and the premultiplied flag; the copy has no instance.
    eg_brush(const eg_brush& other);

    virtual eg_brush* Clone() const = 0;
    virtual egBrushType get_brush_type() const = 0;
    // Paints height rows of width pixels (stride width * 4); the plain kinds paint opaque red.
    virtual void fill_buffer(UINT width, UINT height, BYTE* pixels);
    virtual void Serialize(zArchive& ar);

    // Paints the whole bitmap through fill_buffer; 0 when its pixels cannot be locked.
    int fill_bitmap(Gdiplus::Bitmap* bitmap);

    // The colour with its alpha scaled by the transparency.
    DWORD make_color(DWORD argb) const;
    // The colour premultiplied by its alpha when the premultiplied flag is set.
    DWORD make_argb(DWORD argb) const;

    void setas_premultiplelied(int premultiplied) { m_premultiplied = premultiplied; }
    int is_premultiplied() const { return m_premultiplied; }
    BYTE get_transparency() const { return m_transparency; }
    void set_transparency(BYTE transparency) { m_transparency = transparency; }

protected:
    BYTE m_transparency;
    int m_premultiplied;
};

// A brush with a wrap mode and a brush transform (texture and gradients).
class eg_brush_ex : public eg_brush
{
public:
    eg_brush_ex();
    eg_brush_ex(const eg_brush_ex& other);
    ~eg_brush_ex() override;

    void Serialize(zArchive& ar) override;

    // Accepts 0 to 3 and ignores other values.
    void set_wrapmode(BYTE mode);
    // The stored mode when it is 1, 2 or 3, else 0.
    int get_wrapmode() const;
    // Stores any GDI+ wrap mode (the facade may keep clamp); the back ends read it raw.
    void set_wrapmode_value(int mode) { m_wrapmode = mode; }
    int get_wrapmode_value() const { return m_wrapmode; }

    void set_transfrom(const Gdiplus::Matrix* matrix);
    void get_transfrom(Gdiplus::Matrix* matrix) const;
    Gdiplus::Matrix* get_transform_matrix() const { return m_pTransform; }

protected:
    int m_wrapmode;
    Gdiplus::Matrix* m_pTransform;
};

class eg_solide_brush : public eg_brush
{
public:
    explicit eg_solide_brush(DWORD argb);
    eg_solide_brush(const eg_solide_brush& other);

    eg_brush* Clone() const override;
    egBrushType get_brush_type() const override { return egBrushSolid; }
    void Serialize(zArchive& ar) override;

    DWORD get_color() const { return m_color; }
    void set_color(DWORD argb) { m_color = argb; }

protected:
    DWORD m_color;
};

class eg_hatch_brush : public eg_brush
{
public:
    eg_hatch_brush(int style, DWORD fore, DWORD back);
    eg_hatch_brush(const eg_hatch_brush& other);

    eg_brush* Clone() const override;
    egBrushType get_brush_type() const override { return egBrushHatch; }
    void Serialize(zArchive& ar) override;

    int get_style() const { return m_style; }
    void set_style(int style) { m_style = style; }
    DWORD get_fore_color() const { return m_fore; }
    void set_fore_color(DWORD argb) { m_fore = argb; }
    DWORD get_back_color() const { return m_back; }
    void set_back_color(DWORD argb) { m_back = argb; }

protected:
    int m_style;
    DWORD m_fore;
    DWORD m_back;
};

class eg_texture_brush : public eg_brush_ex
{
public:
    // The image is not owned.
    explicit eg_texture_brush(Gdiplus::Image* image);
    eg_texture_brush(const eg_texture_brush& other);

    eg_brush* Clone() const override;
    egBrushType get_brush_type() const override { return egBrushTexture; }

    Gdiplus::Image* get_image() const { return m_pImage; }
    void set_image(Gdiplus::Image* image) { m_pImage = image; }

protected:
    Gdiplus::Image* m_pImage;
};
} // namespace eg_gi
