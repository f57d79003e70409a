/*
 * Fills the scene's text, string and brush items from plain arrays and reads strings back. The
 * text constructors copy what they are given, and missing or too short input leaves an item empty
 * or as it was instead of failing. A string is kept as coded records in one byte buffer, so its
 * constructor, SetTextColor and Read must agree on the layout. A bitmap brush takes its rendition
 * and digest from a picture source, and the rendition stays borrowed.
 */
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
    // Two floats belong to each character, so 3 characters read 6 floats; the caller's array must
    // hold them all.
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
        // The entry is stored before it is tested, so the end entry is kept too: 0x110 followed by
        // 1 is held as 0x110, 1, 0, and the caller's third entry is never read.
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
    // Marks a matrix as given, even an identity; until then GetMatrix answers null.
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
    // An empty result is the refusal: the linear gradient then keeps the stops it has.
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

elfString::elfString() : elfBufferContent(228) {}

elfString::elfString(const WORD* text, int count, const RECT* rect, BYTE alignment) : elfBufferContent(228)
{
    if (!text || count <= 0) return;
    // A string holds at most kMaxText units: longer input is cut.
    const int n = std::min(count, kMaxText);
    // Read refuses a longer count, so cutting to the same limit here keeps the record readable.
    const RECT none{0, 0, 0, 0};
    // Read expects exactly this order: code, count, the units at two bytes each, four floats of
    // the rectangle, alignment byte.
    m_buffer.Push(cmd_string_text);
    m_buffer.AddWord((WORD)n);
    m_buffer.AddBytes(text, n * 2);
    m_buffer.AddRectF(rect ? rect : &none);
    m_buffer.PushByte(alignment);
}

void elfString::SetTextColor(DWORD colour)
{
    // Appended, not replaced: with several colour records Read ends up with the last one.
    m_buffer.Push(cmd_string_color);
    m_buffer.AddInt((unsigned int)colour);
}

elfString::Content elfString::Read() const
{
    Content c;
    elfRecordReader r(m_buffer.GetData(), m_buffer.GetLength());
    BYTE code = 0;
    // A zero code or the end of the buffer ends the walk; a string made without text yields the
    // default content.
    while (r.Byte(code) && code != 0)
    {
        if (code == cmd_string_color)
        {
            int colour = 0;
            if (!r.Int(colour)) break;
            c.colour = (DWORD)colour;
            continue;
        }
        WORD n = 0;
        float ltrb[4];
        // The count is checked against the bytes left before any text is allocated: 10 units with
        // 12 bytes left need 20, so the read stops with ok at 0.
        if (code != cmd_string_text || !r.Word(n) || n > kMaxText || r.Left() < (DWORD)n * 2)
        {
            c.ok = 0;
            break;
        }
        std::vector<WORD> text(n);
        for (WORD k = 0; k < n; k++) r.Word(text[k]);
        if (!r.Float(ltrb[0]) || !r.Float(ltrb[1]) || !r.Float(ltrb[2]) || !r.Float(ltrb[3]) || !r.Byte(c.alignment))
        {
            c.ok = 0;
            break;
        }
        // Text and rectangle are handed over only after the whole record was read, so a cut record
        // never leaves half a text.
        c.text = std::move(text);
        c.rect = D2D_RECT_F{ltrb[0], ltrb[1], ltrb[2], ltrb[3]};
    }
    return c;
}

elfBitmapBrush::elfBitmapBrush(srcImage* image, const ES_IMAGE_ATTRIB* attrib) : elfBitmapBrush()
{
    // Copied first, because the rendition below is asked for by these attributes.
    if (attrib) m_attrib = *attrib;
    if (!image) return;
    m_pItem = image->GetImgItem(&m_attrib);
    // The digest words as the picture's digest bytes: little-endian, the first word first.
    const eg_gi::es_md5_code& code = image->GetMD5();
    // A first word of 0x04030201 becomes the bytes 01 02 03 04.
    const DWORD words[4] = {code.a, code.b, code.c, code.d};
    for (int i = 0; i < 4; i++)
        for (int b = 0; b < 4; b++)
            m_digest[4 * i + b] = (BYTE)(words[i] >> (8 * b));
}
