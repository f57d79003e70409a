#include "document/scene/elfscene.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/tagent.h"
#include "document/scene/elfpage.h"
#include "document/scene/srcimage.h"
#include "document/core/esobject.h"

#include "document/brushes/espeninfo.h"
// The texts own their runs and layouts: the constructors need the complete types.
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/dwfont.h"
#include "document/player/direct2d/dwglyphrun.h"
#include "graphics/render/egresource.h"
#include <algorithm>
#include <cmath>
#include <gdiplus.h>

elfFixedText::elfFixedText(const WORD* chars, const float* originsXY, int count) : elfBaseText(229)
{
    if (!chars || !originsXY || count <= 0) return;
    m_chars.assign(chars, chars + count);
    m_origins.assign(originsXY, originsXY + 2 * count);
}

elfTextLine::elfTextLine(const WORD* glyphs, const float* originsXY, int count, const RECT* rect,
                         const FONT_PATTERN* pattern)
    : elfBaseText(230)
{
    if (rect) m_rect = *rect;
    // Up to the end entry only: a pattern may be a single end entry.
    for (int i = 0; pattern && i < 3; i++)
    {
        m_pattern[i] = pattern[i];
        if (pattern[i] & 0x0F) break;
    }
    if (!glyphs || !originsXY || count <= 0) return;
    m_glyphs.assign(glyphs, glyphs + count);
    m_origins.assign(originsXY, originsXY + 2 * count);
}

void elfFixedText::SetClipRect(const RECT* clip)
{
    if (!clip) return;
    if (!m_pClip) m_pClip = std::make_unique<D2D_RECT_F>();
    *m_pClip = D2D_RECT_F{(float)clip->left, (float)clip->top, (float)clip->right, (float)clip->bottom};
}

void elfBaseText::SetMatrix(const Gdiplus::Matrix* matrix)
{
    if (!matrix) return;
    std::copy(matrix->Elements(), matrix->Elements() + 6, m_fMatrix);
    m_bMatrix = 1;
}

// ---------------------------------------------------------------- brushes

void elfBrushEx::SetTransfrom(const float* elements)
{
    if (elements) std::copy(elements, elements + 6, m_fMatrix);
}

namespace
{
std::vector<elfGradientStop> SceneGradientStops(const DWORD* colours, const float* positions, int count)
{
    std::vector<elfGradientStop> stops;
    if (!colours || !positions || count < 2) return stops;
    for (int i = 0; i < count; i++) stops.push_back({positions[i], colours[i]});
    return stops;
}
} // namespace

void elfLinearGradientBrush::SetInterpolationColors(const DWORD* colours, const float* positions, int count)
{
    std::vector<elfGradientStop> stops = SceneGradientStops(colours, positions, count);
    if (!stops.empty()) m_stops = std::move(stops);
}


elfPathGradientBrush::elfPathGradientBrush(int mode, float left, float top, float width, float height)
    : elfBrush(217), m_gradient((eg_gi::egGradientMode)mode, Gdiplus::RectF(left, top, width, height))
{
}

void elfPathGradientBrush::SetInterpolationColors(const DWORD* colours, const float* positions, int count)
{
    if (colours && positions && count >= 2) m_gradient.set_interpolation_colors(colours, positions, count);
}

elfString::elfString(const WORD* glyphs, int count, const RECT* rect, BYTE charset)
    : elfBaseText(228), m_byCharset(charset)
{
    if (rect) m_rect = *rect;
    // A string holds at most kMaxText units: longer input is cut.
    if (glyphs && count > 0) m_glyphs.assign(glyphs, glyphs + std::min(count, kMaxText));
}

void elfString::SetOrigins(const float* originsXY)
{
    if (originsXY) m_origins.assign(originsXY, originsXY + 2 * m_glyphs.size());
}

elfBitmapBrush::elfBitmapBrush(srcImage* image, const ES_IMAGE_ATTRIB* attrib) : elfBitmapBrush()
{
    if (attrib) m_attrib = *attrib;
    if (!image) return;
    m_pItem = image->GetImgItem(&m_attrib);
    // The digest words as the picture's digest bytes: little-endian, the first word first.
    const eg_gi::es_md5_code& code = image->GetMD5();
    const DWORD words[4] = {code.a, code.b, code.c, code.d};
    for (int i = 0; i < 4; i++)
        for (int b = 0; b < 4; b++)
            m_digest[4 * i + b] = (BYTE)(words[i] >> (8 * b));
}
