// Device-independent brushes and their stored forms.
#include "graphics/render/egbrush.h"

#include "base/zarchive.h"
#include "graphics/render/egrender.h"

#include <cstring>
#include <memory>

namespace eg_gi
{
// Keeps the device-independent state of brushes, stores it in an archive and paints it into pixel
// buffers. The base class holds the transparency and the premultiplied flag, and a middle class
// adds a wrap mode and a matrix it owns. A derived Serialize() that exists here calls its base
// first, so base fields lead in the stream and both directions must keep the same order.
// fill_bitmap() locks a bitmap and lets the virtual fill_buffer() paint it.
eg_brush::eg_brush() : m_transparency(255), m_premultiplied(0) {}

eg_brush::eg_brush(const eg_brush& other)
    : eg_instanced_source(other), m_transparency(other.m_transparency), m_premultiplied(other.m_premultiplied)
{
}

void eg_brush::fill_buffer(UINT width, UINT height, BYTE* pixels)
{
    if (!pixels) return;
    // Lies in memory as 00 00 FF FF, which is B, G, R, A.
    const DWORD red = 0xFFFF0000;
    size_t count = (size_t)width * height;
    for (size_t i = 0; i < count; i++)
        std::memcpy(pixels + i * 4, &red, 4);
}

// The premultiplied flag is not stored, so loading leaves its current value alone.
void eg_brush::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
        ar << m_transparency;
    else
        ar >> m_transparency;
}

int eg_brush::fill_bitmap(Gdiplus::Bitmap* bitmap)
{
    if (!bitmap) return 0;
    Gdiplus::Rect rect(0, 0, (INT)bitmap->GetWidth(), (INT)bitmap->GetHeight());
    Gdiplus::BitmapData data;
    if (bitmap->LockBits(&rect, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppARGB, &data) !=
        Gdiplus::Ok)
        return 0;
    // A negative stride becomes a huge unsigned value here, so bottom-up locks take the row-by-row
    // path.
    if ((UINT)data.Stride == data.Width * 4)
    {
        fill_buffer(data.Width, data.Height, (BYTE*)data.Scan0);
    }
    else
    {
        // The painters write packed rows; copy them row by row into a padded or bottom-up lock.
        std::unique_ptr<BYTE[]> packed(new BYTE[(size_t)data.Width * data.Height * 4]);
        fill_buffer(data.Width, data.Height, packed.get());
        // Scan0 is the top picture row. The signed product lets a negative stride step backward
        // through memory.
        for (UINT r = 0; r < data.Height; r++)
            std::memcpy((BYTE*)data.Scan0 + (ptrdiff_t)r * data.Stride,
                        packed.get() + (size_t)r * data.Width * 4, (size_t)data.Width * 4);
    }
    bitmap->UnlockBits(&data);
    return 1;
}

DWORD eg_brush::make_color(DWORD argb) const
{
    if (m_transparency == 255) return argb;
    // For 0x80FF0000 at transparency 128, the alpha is 128 * 128 / 255 = 64, giving 0x40FF0000.
    DWORD alpha = (argb >> 24) * m_transparency / 255;
    return (alpha << 24) | (argb & 0x00FFFFFF);
}

DWORD eg_brush::make_argb(DWORD argb) const
{
    DWORD a = argb >> 24;
    if (!m_premultiplied || a >= 255) return argb;
    // For 0x80FF8000, red becomes 255 * 128 / 255 = 128 and green 128 * 128 / 255 = 64, giving
    // 0x80804000.
    DWORD r = ((argb >> 16) & 0xFF) * a / 255;
    DWORD g = ((argb >> 8) & 0xFF) * a / 255;
    DWORD b = (argb & 0xFF) * a / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// ---------------------------------------------------------------------------------------------

eg_brush_ex::eg_brush_ex() : m_wrapmode(0), m_pTransform(new Gdiplus::Matrix()) {}

eg_brush_ex::eg_brush_ex(const eg_brush_ex& other)
    : eg_brush(other), m_wrapmode(other.m_wrapmode), m_pTransform(new Gdiplus::Matrix())
{
    // Copies the six elements into this brush's own matrix; sharing the pointer would make both
    // destructors delete it.
    set_transfrom(other.m_pTransform);
}

eg_brush_ex::~eg_brush_ex()
{
    delete m_pTransform;
}

void eg_brush_ex::set_wrapmode(BYTE mode)
{
    if (mode <= 3) m_wrapmode = mode;
}

int eg_brush_ex::get_wrapmode() const
{
    // A clamp mode (4) kept through set_wrapmode_value() reads as 0 here, and Serialize() stores
    // that 0.
    return (m_wrapmode >= 1 && m_wrapmode <= 3) ? m_wrapmode : 0;
}

void eg_brush_ex::set_transfrom(const Gdiplus::Matrix* matrix)
{
    if (!matrix) return;
    // Starts as the identity, so the elements are defined even if GetElements() fails.
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    matrix->GetElements(e);
    m_pTransform->SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

void eg_brush_ex::get_transfrom(Gdiplus::Matrix* matrix) const
{
    if (!matrix) return;
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    m_pTransform->GetElements(e);
    matrix->SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

// After the base fields come one byte of wrap mode and six floats in the order m11, m12, m21, m22,
// dx, dy.
void eg_brush_ex::Serialize(zArchive& ar)
{
    eg_brush::Serialize(ar);
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    if (ar.IsStoring())
    {
        ar << (BYTE)get_wrapmode();
        m_pTransform->GetElements(e);
        for (float v : e)
            ar << v;
    }
    else
    {
        BYTE mode = 0;
        ar >> mode;
        // Modes above 3 load as 0.
        m_wrapmode = mode <= 3 ? mode : 0;
        for (float& v : e)
            ar >> v;
        m_pTransform->SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    }
}

// ---------------------------------------------------------------------------------------------

eg_solide_brush::eg_solide_brush(DWORD argb) : m_color(argb) {}

eg_solide_brush::eg_solide_brush(const eg_solide_brush& other) : eg_brush(other), m_color(other.m_color) {}

eg_brush* eg_solide_brush::Clone() const
{
    eg_solide_brush* clone = new eg_solide_brush(m_color);
    clone->m_transparency = m_transparency;
    return clone;
}

void eg_solide_brush::Serialize(zArchive& ar)
{
    eg_brush::Serialize(ar);
    if (ar.IsStoring())
        ar << m_color;
    else
        ar >> m_color;
}

// ---------------------------------------------------------------------------------------------

eg_hatch_brush::eg_hatch_brush(int style, DWORD fore, DWORD back) : m_style(style), m_fore(fore), m_back(back)
{
}

eg_hatch_brush::eg_hatch_brush(const eg_hatch_brush& other)
    : eg_brush(other), m_style(other.m_style), m_fore(other.m_fore), m_back(other.m_back)
{
}

eg_brush* eg_hatch_brush::Clone() const
{
    return new eg_hatch_brush(m_style, m_fore, m_back);
}

// The stored order is fore, back, style, which differs from the constructor's argument order.
void eg_hatch_brush::Serialize(zArchive& ar)
{
    eg_brush::Serialize(ar);
    if (ar.IsStoring())
        ar << m_fore << m_back << m_style;
    else
        ar >> m_fore >> m_back >> m_style;
}

// ---------------------------------------------------------------------------------------------

eg_texture_brush::eg_texture_brush(Gdiplus::Image* image) : m_pImage(image) {}

// Both brushes point at the same image, which neither deletes, so it must outlive them both.
eg_texture_brush::eg_texture_brush(const eg_texture_brush& other)
    : eg_brush_ex(other), m_pImage(other.m_pImage)
{
}

eg_brush* eg_texture_brush::Clone() const
{
    eg_texture_brush* clone = new eg_texture_brush(m_pImage);
    clone->set_transfrom(m_pTransform);
    clone->m_wrapmode = m_wrapmode;
    return clone;
}
} // namespace eg_gi
