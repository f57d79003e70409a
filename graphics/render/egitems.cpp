// Device-independent pens, fonts, images and paths and their stored forms.
#include "graphics/render/egitems.h"

#include "graphics/render/egbrush.h"
#include "graphics/render/egrender.h"

#include <cmath>
#include <cstring>

namespace eg_gi
{
// Delegates with a null brush, which makes the other constructor create an eg_solide_brush; that
// is what makes the cast below valid.
eg_pen::eg_pen(DWORD argb, float width) : eg_pen(nullptr, width)
{
    static_cast<eg_solide_brush*>(m_pBrush)->set_color(argb);
}

eg_pen::eg_pen(const eg_brush* brush, float width)
    : m_pBrush(brush ? brush->Clone() : nullptr), m_width(width), m_dashOffset(0), m_miterLimit(1.2f),
      m_dashStyle(0), m_startCap(0), m_endCap(0), m_dashCap(0), m_lineJoin(0), m_alignment(0),
      m_pDashPattern(nullptr), m_dashCount(0), m_pTransform(new Gdiplus::Matrix())
{
    if (!m_pBrush) m_pBrush = new eg_solide_brush(0xFF000000);
}

eg_pen::~eg_pen()
{
    delete m_pBrush;
    delete[] m_pDashPattern;
    delete m_pTransform;
}

void eg_pen::release_source()
{
    // The brush has a release of its own, so it is called along with the pen's; the brush object
    // itself stays for later use.
    if (m_pBrush) m_pBrush->release_source();
    eg_instanced_source::release_source();
}

void eg_pen::set_dash_pattern(const float* pattern, int count)
{
    // The old array goes first, so pattern must not point into the pen's own one. A null pattern
    // or a count of 0 or less leaves the pen without a pattern.
    delete[] m_pDashPattern;
    m_pDashPattern = nullptr;
    m_dashCount = 0;
    if (pattern && count > 0)
    {
        m_pDashPattern = new float[count];
        std::memcpy(m_pDashPattern, pattern, sizeof(float) * count);
        m_dashCount = count;
    }
}

eg_pen* eg_pen::Clone() const
{
    // The constructor clones the brush and the dash pattern is copied below, so the two pens share
    // no memory that both would delete. The back-end instance is not carried over, and of the
    // flags only the bits in egPenModeMask are.
    eg_pen* pen = new eg_pen(m_pBrush, m_width);
    pen->m_miterLimit = m_miterLimit;
    pen->m_dashOffset = m_dashOffset;
    pen->m_dashStyle = m_dashStyle;
    pen->m_startCap = m_startCap;
    pen->m_endCap = m_endCap;
    pen->m_dashCap = m_dashCap;
    pen->m_lineJoin = m_lineJoin;
    pen->m_alignment = m_alignment;
    pen->m_flags = (WORD)(m_flags & egPenModeMask);
    pen->set_dash_pattern(m_pDashPattern, m_dashCount);
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    m_pTransform->GetElements(e);
    pen->m_pTransform->SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    return pen;
}

// ---------------------------------------------------------------------------------------------

eg_win_font::eg_win_font(const LOGFONTW& logfont)
    : m_logfont(logfont), m_emSize(std::fabs((float)logfont.lfHeight))
{
    // A fixed split of the em size that holds until set_metrics replaces it: an lfHeight of -20
    // gives an em size of 20, an ascent of 14 and a descent of 6.
    m_ascent = 0.7f * m_emSize;
    m_descent = 0.3f * m_emSize;
    m_extra = 0;
}

eg_win_font::~eg_win_font() = default;

int eg_win_font::get_style() const
{
    // The value 1 is bold and 2 italic, as in GDI+ font styles: weight 700 with italic gives 3,
    // while a weight of exactly 550 is not bold.
    int style = m_logfont.lfWeight > 550 ? 1 : 0;
    if (m_logfont.lfItalic) style |= 2;
    return style;
}

void eg_win_font::set_metrics(float ascent, float descent, float extra)
{
    m_ascent = ascent;
    m_descent = descent;
    m_extra = extra;
}

// ---------------------------------------------------------------------------------------------

eg_image::eg_image(Gdiplus::Image* image) : m_pImage(image) {}

eg_image::~eg_image() = default;

BOOL eg_image::is_bitmap() const
{
    return m_pImage && m_pImage->GetType() == Gdiplus::ImageTypeBitmap;
}

BOOL eg_image::is_metafile() const
{
    return m_pImage && m_pImage->GetType() == Gdiplus::ImageTypeMetafile;
}

// ---------------------------------------------------------------------------------------------

eg_path::eg_path() : m_pPath(new Gdiplus::GraphicsPath(Gdiplus::FillModeAlternate)) {}

eg_path::eg_path(const Gdiplus::PointF* points, int count) : eg_path()
{
    if (points && count > 0) m_pPath->AddLines(points, count);
}

eg_path::eg_path(const Gdiplus::PointF* points, const BYTE* types, int count)
    : m_pPath(nullptr)
{
    // Missing arrays or a count of 0 or less give an empty path, so m_pPath is set whichever
    // constructor ran.
    if (points && types && count > 0)
        m_pPath = new Gdiplus::GraphicsPath(points, types, count, Gdiplus::FillModeAlternate);
    else
        m_pPath = new Gdiplus::GraphicsPath(Gdiplus::FillModeAlternate);
}

eg_path::eg_path(const eg_path& other) : eg_instanced_source(other), m_pPath(nullptr)
{
    m_pPath = other.m_pPath ? other.m_pPath->Clone() : new Gdiplus::GraphicsPath(Gdiplus::FillModeAlternate);
}

eg_path::~eg_path()
{
    delete m_pPath;
}

// ---------------------------------------------------------------------------------------------

template <class Instance>
eg_instanced_source<Instance>::~eg_instanced_source()
{
    delete m_pInstance;
}

template <class Instance>
void eg_instanced_source<Instance>::release_source()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

template <class Instance>
void eg_instanced_source<Instance>::set_instance(Instance* instance)
{
    // Handing back the instance already held must not delete it, since the same pointer is stored
    // again right after.
    if (instance != m_pInstance) delete m_pInstance;
    m_pInstance = instance;
}

// The template's members are defined in this source file, so an instance type needs a line here
// before other sources can link against them.
template class eg_instanced_source<IEsBrush>;
template class eg_instanced_source<IEsPen>;
template class eg_instanced_source<IEsFont>;
template class eg_instanced_source<IEsImage>;
template class eg_instanced_source<IEsGeometry>;
} // namespace eg_gi
