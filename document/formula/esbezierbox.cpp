// The decoration list of the formula templates: its glyph and point items, their drawing in the
// editor and their loading into the slideshow scene, and the maker that builds the list.
#include "document/formula/esbezierbox.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include "graphics/render/gdc.h"
#include "graphics/render/egrender.h"
#include "document/core/esrender.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// The height a line item assumes without a font.
const int kDefaultLineSize = 100;
// Line widths per unit of font height: the editor's and the scene's.
const float kDrawWidthDivisor = 25.0f;
// For a formula font 100 units high the editor's pen is 100 / 25 = 4 wide and the scene's 100 / 20
// = 5.
const float kLoadWidthDivisor = 20.0f;
const WCHAR kExtraFace[] = u"RI Zadez";

bool HasClip(const zRect& clip)
{
    // Only the horizontal extent decides, so a box with left equal to right means no clip whatever
    // its top and bottom hold. Reset relies on this when it clears just those two edges.
    return clip.left < clip.right;
}
} // namespace

void GetFormulaExtraFont(const esFont* font, LOGFONTW* lf)
{
    *lf = LOGFONTW{};
    // The formula font fills the whole structure first. The lines below then override its width,
    // weight, styles, charset and face, while the height, escapement, orientation and quality
    // survive into the extra face.
    if (font) font->GetLogFontEx(lf, 0xFFFF);
    if (!font) lf->lfHeight = -kDefaultLineSize;
    lf->lfWidth = 0;
    lf->lfWeight = FW_NORMAL;
    lf->lfItalic = 0;
    lf->lfUnderline = 0;
    lf->lfStrikeOut = 0;
    lf->lfCharSet = DEFAULT_CHARSET;
    // The copy below covers only the short face name and its terminator, so the buffer is cleared
    // first to leave nothing of a longer formula font name behind it.
    std::memset(lf->lfFaceName, 0, sizeof(lf->lfFaceName));
    std::memcpy(lf->lfFaceName, kExtraFace, sizeof(kExtraFace));
}

esExtraItem::esExtraItem(int size, const POINT* points, int count)
    : m_pPoints(nullptr), m_nCount(0), m_nSize(std::abs(size)), m_pNext(nullptr)
{
    // Null points or a count of zero or less leave an empty item. It still sits in the list and is
    // counted, but Draw and Load pass over it.
    if (!points || count <= 0) return;
    m_pPoints = new Gdiplus::PointF[count];
    for (int i = 0; i < count; i++) m_pPoints[i] = Gdiplus::PointF((float)points[i].x, (float)points[i].y);
    m_nCount = count;
}

esExtraItem::esExtraItem(int size, const WORD* codes, const Gdiplus::PointF* origins, int count,
                         const Gdiplus::Matrix& matrix, const zRect& clip)
    : m_pPoints(nullptr), m_nCount(0), m_nSize(std::abs(size)), m_rcClip(clip), m_pNext(nullptr)
{
    // The matrix, codes and origins are all copied, so the maker can clear or refill its waiting
    // arrays and reset its matrix once the item exists.
    Gdiplus::REAL e[6];
    matrix.GetElements(e);
    m_matrix.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    if (!codes || !origins || count <= 0) return;
    m_pCodes = new WORD[count];
    m_pPoints = new Gdiplus::PointF[count];
    std::copy(codes, codes + count, m_pCodes);
    std::copy(origins, origins + count, m_pPoints);
    m_nCount = count;
}

esExtraItem::~esExtraItem()
{
    delete[] m_pCodes;
    delete[] m_pPoints;
}

Gdiplus::Matrix esExtraItem::GlyphMatrix(esFont* font) const
{
    Gdiplus::Matrix m;
    if (font)
        if (const Gdiplus::Matrix* own = font->GetMatrix())
        {
            Gdiplus::REAL e[6];
            own->GetElements(e);
            m.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
        }
    // Appending applies the font's own matrix first and the item's stretch after it. The order
    // matters as soon as either one does more than scale along the axes.
    if (!m_matrix.IsIdentity()) m.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
    return m;
}

void esExtraItem::DrawGlyphs(esRender* render, float x, float y, esFont* font)
{
    eg_graphics::egGraphics* g = render->GetGraphics(2);
    if (!g) return;
    // The state is saved so that the clip set for this item ends with it and does not cut the
    // items drawn after it.
    const UINT state = g->Save();
    if (HasClip(m_rcClip))
        g->SetClip(Gdiplus::Rect((int)x + m_rcClip.left, (int)y + m_rcClip.top, m_rcClip.right - m_rcClip.left,
                                 m_rcClip.bottom - m_rcClip.top));
    LOGFONTW lf;
    GetFormulaExtraFont(font, &lf);
    // The origins were laid out for the item's size, so that size replaces the height the font
    // reports at drawing time.
    lf.lfHeight = -m_nSize;
    eg_graphics::egFont face(&lf);
    eg_graphics::egSolidBrush brush{Gdiplus::Color(render->GetFontColor(font))};
    const Gdiplus::Matrix m = GlyphMatrix(font);
    Gdiplus::PointF moved[kMaxPoints];
    // Glyphs go out in runs of at most kMaxPoints, for example 70 as 30, 30 and 10. Each glyph is
    // shaped about its own origin, so splitting a run does not move anything.
    for (int from = 0; from < m_nCount; from += kMaxPoints)
    {
        const int n = std::min(kMaxPoints, m_nCount - from);
        for (int i = 0; i < n; i++) moved[i] = Gdiplus::PointF(m_pPoints[from + i].X + x, m_pPoints[from + i].Y + y);
        g->DrawChars(m_pCodes + from, n, &face, &brush, moved, &m);
    }
    g->Restore(state);
}

WORD esExtraItem::LoadGlyphs(elfPage* page, elfSubject* subject, float x, float y, esFont* font, WORD state)
{
    // The font resource is added only when no earlier item of this load left one in the subject.
    // The state returned below spares the next glyph item from adding it again.
    if (!(state & ES_EXTRA_HAS_FONT))
    {
        LOGFONTW lf;
        GetFormulaExtraFont(font, &lf);
        lf.lfHeight = -m_nSize;
        subject->Add(page, new elfFont(&lf), 1);
    }
    // The scene text takes its origins as one flat array of x, y pairs, hence two floats per
    // glyph.
    std::vector<float> moved((size_t)m_nCount * 2);
    for (int i = 0; i < m_nCount; i++)
    {
        moved[2 * (size_t)i] = m_pPoints[i].X + x;
        moved[2 * (size_t)i + 1] = m_pPoints[i].Y + y;
    }
    // The scene's fixed text keeps no clip of its own: a cut middle piece shows whole there.
    auto* text = new elfFixedText(m_pCodes, moved.data(), m_nCount);
    const Gdiplus::Matrix m = GlyphMatrix(font);
    text->SetMatrix(&m);
    text->SetTextColor(font ? font->m_crColor : ES_FONT_AUTO_COLOR);
    subject->Add(page, text, 1);
    return (WORD)(state | ES_EXTRA_HAS_FONT);
}

void esExtraItem::Draw(esRender* render, float x, float y, esFont* font)
{
    // Glyph items end here even when nothing can be drawn, so their origins are never taken for
    // the corners of a polyline below.
    if (m_pCodes)
    {
        if (render && m_nCount > 0) DrawGlyphs(render, x, y, font);
        return;
    }
    // Unlike glyph runs, a point item is cut off at 30 points and not continued. Fewer than two
    // points make no line, so such an item draws nothing.
    const int n = std::min(m_nCount, kMaxPoints);
    if (!render || n < 2) return;
    eg_graphics::egGraphics* g = render->GetGraphics(2);
    if (!g) return;
    Gdiplus::PointF moved[kMaxPoints];
    for (int i = 0; i < n; i++) moved[i] = Gdiplus::PointF(m_pPoints[i].X + x, m_pPoints[i].Y + y);
    const DWORD colour = render->GetFontColor(font);
    // The constructors store the size as an absolute value, so below 1 means exactly 0 here, and
    // that is what selects the filled polygon.
    if (m_nSize < 1)
    {
        eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
        g->FillPolygon(&brush, moved, n);
    }
    else
    {
        eg_graphics::egPen pen(colour, m_nSize / kDrawWidthDivisor);
        g->DrawLines(&pen, moved, n);
    }
}

WORD esExtraItem::Load(elfPage* page, elfSubject* subject, float x, float y, esFont* font, WORD state)
{
    if (m_pCodes) return subject && m_nCount > 0 ? LoadGlyphs(page, subject, x, y, font, state) : state;
    const int n = std::min(m_nCount, kMaxPoints);
    if (!subject || n < 2) return state;
    const DWORD colour = font ? font->m_crColor : ES_FONT_AUTO_COLOR;
    const bool filled = m_nSize <= 0;
    WORD result = state;
    // A resource added here replaces whatever the subject held: the next item must add its own.
    if (filled && !(state & ES_EXTRA_HAS_BRUSH))
    {
        subject->Add(page, new elfSolidBrush(colour), 1);
        // This assigns the flag and does not merge it with the old state: after a brush or pen is
        // added, a following glyph item finds no font flag and adds its font again.
        result = ES_EXTRA_HAS_BRUSH;
    }
    else if (!filled && !(state & ES_EXTRA_HAS_PEN))
    {
        subject->Add(page, new elfPen(colour, m_nSize / kLoadWidthDivisor, 0), 1);
        result = ES_EXTRA_HAS_PEN;
    }
    float moved[2 * kMaxPoints];
    for (int i = 0; i < n; i++)
    {
        moved[2 * i] = m_pPoints[i].X + x;
        moved[2 * i + 1] = m_pPoints[i].Y + y;
    }
    elfPathGeometry* path = new elfPathGeometry(filled ? 2 : 1);
    path->AddExLinesF(moved, n);
    subject->Add(page, path, 1);
    return result;
}

// ---------------------------------------------------------------- the box

esBezierBox::~esBezierBox()
{
    // The head moves on before the item is deleted, because the link to the rest of the chain is
    // stored in the item itself. The loop also avoids recursion on long lists.
    while (esExtraItem* item = m_pHead)
    {
        m_pHead = item->m_pNext;
        delete item;
    }
}

void esBezierBox::Push(esExtraItem* item)
{
    // The box takes ownership here. The new item must point at the old head before the head
    // changes, or the rest of the chain would be lost.
    item->m_pNext = m_pHead;
    m_pHead = item;
}

void esBezierBox::AddPointItem(int size, const POINT* points, int count)
{
    Push(new esExtraItem(size, points, count));
}

void esBezierBox::AddGlyphItem(int size, const WORD* codes, const Gdiplus::PointF* origins, int count,
                               const Gdiplus::Matrix& matrix, const zRect& clip)
{
    Push(new esExtraItem(size, codes, origins, count, matrix, clip));
}

void esBezierBox::AddLineItem(esFont* font, int x0, int y0, int x1, int y1)
{
    const POINT ends[2] = {{x0, y0}, {x1, y1}};
    // The height may come in negative, since the item keeps only its absolute value. It serves as
    // the base for the line's width, not its length.
    AddPointItem(font ? font->GetFontHeight() : kDefaultLineSize, ends, 2);
}

void esBezierBox::DrawItems(esRender* render, float x, float y, esFont* font)
{
    // The newest item is drawn first, so where items overlap the one added earliest is painted
    // last and ends up on top.
    for (esExtraItem* item = m_pHead; item; item = item->m_pNext) item->Draw(render, x, y, font);
}

void esBezierBox::LoadItems(elfPage* page, elfSubject* subject, float x, float y, esFont* font)
{
    // Loading starts with no resources assumed, so the first item adds its own font, pen or brush.
    // Each item's answer feeds the next, which makes the list order part of the result.
    WORD state = 0;
    for (esExtraItem* item = m_pHead; item; item = item->m_pNext) state = item->Load(page, subject, x, y, font, state);
}

int esBezierBox::GetItemCount() const
{
    int n = 0;
    for (esExtraItem* item = m_pHead; item; item = item->m_pNext) n++;
    return n;
}

// ---------------------------------------------------------------- the maker

namespace
{
// The extra face's line spacing per unit of size and its cell ascent and descent, measured once
// per process; layout runs on worker threads too.
struct ExtraFaceMetrics
{
    // These defaults stay in force when the measurement fails. A size of 100 then gives an ascent
    // of 100 * 1 * 0.8 = 80 and a descent of 20.
    float ratio = 1.0f;
    float ascent = 0.8f;
    float descent = 0.2f;
};

std::once_flag g_extraMetricsOnce;
// Written only inside the call_once in SetFont and read after it, so threads need no further lock.
ExtraFaceMetrics g_extraMetrics;

void MeasureExtraFace(HDC hdc, const LOGFONTW& lf, float size)
{
    HDC own = hdc ? nullptr : ::CreateCompatibleDC(nullptr);
    {
        // The inner block makes the graphics and the font go away before the device context they
        // were built on is deleted below.
        eg_graphics::egGraphics g(hdc ? hdc : own, 1.0f, 1.0f, eg_gi::egDeviceGdiplus);
        eg_graphics::egFont font(&lf);
        const float spacing = font.GetHeight(&g);
        if (size > 0 && std::isfinite(spacing) && spacing > 0) g_extraMetrics.ratio = spacing / size;
    }
    if (own) ::DeleteDC(own);
    Gdiplus::FontFamily family(kExtraFace);
    const float a = family.GetCellAscent(Gdiplus::FontStyleRegular);
    const float d = family.GetCellDescent(Gdiplus::FontStyleRegular);
    if (a + d > 0)
    {
        // Ascent and descent are stored as shares of the cell that add up to 1, so SetFont can
        // multiply them by the size and the spacing ratio for any font height.
        g_extraMetrics.ascent = a / (a + d);
        g_extraMetrics.descent = d / (a + d);
    }
}

// Origins on a run's baseline: a little below the box's middle line.
float RunBaseline(int midY, float ascent)
{
    // With a middle line at 50 and an ascent of 80 the baseline lies at 50 + 80 * 0.05 = 54.
    return (float)midY + ascent * 0.05f;
}
} // namespace

esExtraMaker::esExtraMaker(eg_gui::GDC* dc, esFont* font) : m_pDC(dc)
{
    m_arrCodes.reserve(64);
    m_arrPos.reserve(64);
    if (font) SetFont(font);
}

esExtraMaker::~esExtraMaker()
{
    delete m_pBox;
    m_pFont.reset();
    // The graphics may have been built on the maker's own device context, so it is released before
    // that context is deleted.
    m_pGraphics.reset();
    if (m_hOwnDC) ::DeleteDC(m_hOwnDC);
}

void esExtraMaker::SetFont(esFont* font)
{
    // Without a box the waiting glyphs stay, and a later flush packs them at the new font's
    // height.
    if (m_pBox) Reset();
    GetFormulaExtraFont(font, &m_lf);
    m_fSize = std::fabs((float)m_lf.lfHeight);
    // MeasureUncached makes a new font from the new request when it next needs one. The graphics
    // is kept, since the device has not changed.
    m_pFont.reset();
    const float size = m_fSize;
    const LOGFONTW lf = m_lf;
    HDC hdc = m_pDC ? m_pDC->GetSafeHdc() : nullptr;
    // Only the first call in the process measures, and other threads wait until it is done. The
    // results are ratios, so they serve fonts of other heights as well.
    std::call_once(g_extraMetricsOnce, [&] { MeasureExtraFace(hdc, lf, size); });
    m_fAscent = m_fSize * g_extraMetrics.ratio * g_extraMetrics.ascent;
    m_fDescent = m_fSize * g_extraMetrics.ratio * g_extraMetrics.descent;
}

void esExtraMaker::SetMetrics(float size, float ascent, float descent)
{
    // Only the three metrics change. The logical font keeps its height, and BuildBezierBox still
    // takes the item size from there.
    m_fSize = size;
    m_fAscent = ascent;
    m_fDescent = descent;
}

namespace
{
// What a glyph's measured size depends on: the extra face's request (the face name is always the
// same) and the device it is measured on (0 for the screen-compatible one the maker makes).
struct ExtraMeasureKey
{
    LONG height, width, escapement, orientation, weight;
    BYTE italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily;
    int dpiX, dpiY, technology;
    WORD code;
    // Compares every field, so two requests that happen to share a hash value are still told
    // apart. A field added to the key should go into the hash below as well.
    bool operator==(const ExtraMeasureKey&) const = default;
};

struct ExtraMeasureHash
{
    size_t operator()(const ExtraMeasureKey& k) const
    {
        size_t h = (size_t)k.code;
        for (long v : {(long)k.height, (long)k.width, (long)k.escapement, (long)k.orientation, (long)k.weight,
                       (long)k.dpiX, (long)k.dpiY, (long)k.technology,
                       (long)(k.italic | k.underline << 8 | k.strikeOut << 16 | k.charSet << 24),
                       (long)(k.outPrecision | k.clipPrecision << 8 | k.quality << 16 | k.pitchAndFamily << 24)})
            h = h * 1000003u ^ (size_t)v;
        return h;
    }
};

// Measured sizes, per thread (layout runs on worker threads too). A template measures the same
// few codes on every layout, and a measurement builds a graphics, a font and the glyph's outline;
// the sizes never change for the same request on the same kind of device.
constexpr size_t kExtraMeasureCacheLimit = 4096;
// Each thread has its own table, so lookups and inserts need no lock. The price is that a glyph
// may be measured once per thread.
thread_local std::unordered_map<ExtraMeasureKey, Gdiplus::PointF, ExtraMeasureHash> t_extraMeasured;

ExtraMeasureKey MakeMeasureKey(const LOGFONTW& lf, HDC hdc, WORD code)
{
    ExtraMeasureKey k{lf.lfHeight,      lf.lfWidth,     lf.lfEscapement,      lf.lfOrientation,      lf.lfWeight,
                      lf.lfItalic,      lf.lfUnderline, lf.lfStrikeOut,       lf.lfCharSet,          lf.lfOutPrecision,
                      lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily, 0, 0, 0, code};
    if (hdc)
    {
        k.dpiX = ::GetDeviceCaps(hdc, LOGPIXELSX);
        k.dpiY = ::GetDeviceCaps(hdc, LOGPIXELSY);
        // The added 1 keeps a real device whose technology value is 0 distinct from the key made
        // without a device context, where this field stays 0.
        k.technology = ::GetDeviceCaps(hdc, TECHNOLOGY) + 1;
    }
    return k;
}
} // namespace

Gdiplus::PointF esExtraMaker::MeasureChar(WORD code)
{
    if (!code) return Gdiplus::PointF(0, 0);
    const ExtraMeasureKey key = MakeMeasureKey(m_lf, m_pDC ? m_pDC->GetSafeHdc() : nullptr, code);
    if (auto found = t_extraMeasured.find(key); found != t_extraMeasured.end()) return found->second;
    const Gdiplus::PointF size = MeasureUncached(code);
    // A failed measurement is not kept: the face may be there the next time.
    if (!(size.X > 0 && size.Y > 0)) return size;
    // A full table is emptied as a whole and fills again on demand. Entries are plain values
    // returned by copy, so no caller holds on to one.
    if (t_extraMeasured.size() >= kExtraMeasureCacheLimit) t_extraMeasured.clear();
    t_extraMeasured.emplace(key, size);
    return size;
}

Gdiplus::PointF esExtraMaker::MeasureUncached(WORD code)
{
    if (!m_pGraphics)
    {
        HDC hdc = m_pDC ? m_pDC->GetSafeHdc() : nullptr;
        // The maker's own context is created at most once and kept for its lifetime. A context
        // from the caller is used as it is and never deleted here.
        if (!hdc && !m_hOwnDC) m_hOwnDC = ::CreateCompatibleDC(nullptr);
        if (!hdc) hdc = m_hOwnDC;
        if (!hdc) return Gdiplus::PointF(0, 0);
        m_pGraphics = std::make_unique<eg_graphics::egGraphics>(hdc, 1.0f, 1.0f, eg_gi::egDeviceGdiplus);
    }
    if (!m_pFont) m_pFont = std::make_unique<eg_graphics::egFont>(&m_lf);
    Gdiplus::RectF box;
    // A failed measurement gives the same (0, 0) as a glyph without extent. MeasureChar does not
    // store it, and Measure then treats the code as absent.
    if (!m_pGraphics->MeasureDriverString(&code, 1, m_pFont.get(), &box)) return Gdiplus::PointF(0, 0);
    return Gdiplus::PointF(box.Width, box.Height);
}

Gdiplus::PointF esExtraMaker::Measure(WORD& code)
{
    const Gdiplus::PointF size = MeasureChar(code);
    if (code && std::isfinite(size.X) && std::isfinite(size.Y) && size.X > 0 && size.Y > 0) return size;
    // The caller's code is cleared through the reference, so the placing methods need only test
    // the code before they divide by its width or height.
    code = 0;
    return Gdiplus::PointF(0, 0);
}

void esExtraMaker::Scale(float sx, float sy)
{
    if (!std::isfinite(sx)) sx = 1;
    if (!std::isfinite(sy)) sy = 1;
    // Factors accumulate until Reset, and the matrix is applied to everything waiting at the
    // flush. A second Scale of 2 would therefore give 4 and also change glyphs added before it.
    m_matrix.Scale(sx, sy, Gdiplus::MatrixOrderAppend);
}

void esExtraMaker::AddChar(WORD code, const Gdiplus::PointF& origin)
{
    m_arrCodes.push_back(code);
    m_arrPos.push_back(origin);
}

void esExtraMaker::AddCharRow(WORD code, int n, const Gdiplus::PointF& start, float step)
{
    for (int i = 0; i < n; i++) AddChar(code, Gdiplus::PointF(start.X + step * (float)i, start.Y));
}

void esExtraMaker::AddCharColumn(WORD code, int n, const Gdiplus::PointF& start, float step)
{
    for (int i = 0; i < n; i++) AddChar(code, Gdiplus::PointF(start.X, start.Y + step * (float)i));
}

void esExtraMaker::Reset()
{
    m_arrCodes.clear();
    m_arrPos.clear();
    m_rcClip.left = m_rcClip.right = 0;
    m_matrix.Reset();
}

void esExtraMaker::BuildBezierBox(int reset)
{
    if (!m_arrCodes.empty())
    {
        // The box is made on first need, so a layout that places nothing detaches null. The font
        // height may be negative here, as the item stores its absolute value.
        if (!m_pBox) m_pBox = new esBezierBox();
        m_pBox->AddGlyphItem((int)m_lf.lfHeight, m_arrCodes.data(), m_arrPos.data(), (int)m_arrCodes.size(), m_matrix,
                             m_rcClip);
    }
    if (reset) Reset();
}

esBezierBox* esExtraMaker::DetachBezierBox(int flush)
{
    // The flush leaves the waiting glyphs, matrix and clip in place. A caller that goes on using
    // this maker must Reset first, or the next flush packs the same glyphs again.
    if (flush) BuildBezierBox(0);
    esBezierBox* box = m_pBox;
    m_pBox = nullptr;
    return box;
}

void esExtraMaker::AddBezierItem(const POINT* points, int count)
{
    // The item goes straight into the box while glyphs may still be waiting. Glyphs flushed later
    // then stand ahead of it in the list.
    if (!m_pBox) m_pBox = new esBezierBox();
    m_pBox->AddPointItem((int)m_lf.lfHeight, points, count);
}

void esExtraMaker::AddCharFit(int l, int t, int r, int b, WORD code)
{
    const Gdiplus::PointF s = Measure(code);
    if (!code) return;
    const float w = (float)(r - l), h = (float)(b - t);
    Scale(w / s.X, h / s.Y);
    // The matrix scales about the glyph's origin on the baseline, so the ascent has to be scaled
    // too. With an ascent of 80, a 50 by 100 glyph in a 200 by 300 box gets factors 4 and 3 and a
    // baseline 240 below the top.
    AddChar(code, Gdiplus::PointF((float)l, (float)t + m_fAscent * h / s.Y));
}

void esExtraMaker::AddCharScaled(int l, int t, int r, int b, WORD code)
{
    (void)r;
    const Gdiplus::PointF s = Measure(code);
    if (!code) return;
    // One factor taken from the height serves both axes: a 50 by 100 glyph in a box 200 high
    // becomes 100 wide. The right edge is ignored, so the glyph may end before or beyond it.
    const float k = (float)(b - t) / s.Y;
    Scale(k, k);
    AddChar(code, Gdiplus::PointF((float)l, (float)t + m_fAscent * k));
}

void esExtraMaker::AddCharStretchH(int l, int t, int r, int b, WORD code, float ys)
{
    const Gdiplus::PointF s = Measure(code);
    if (!code) return;
    const float w = (float)(r - l);
    Scale(std::fabs(s.X) >= 0.00001f ? w / s.X : 1.0f, ys);
    AddChar(code, Gdiplus::PointF((float)l, RunBaseline(MidY(t, b), m_fAscent)));
}

void esExtraMaker::AddCharRepeatH(int l, int t, int r, int b, WORD code, float ys)
{
    const Gdiplus::PointF s = Measure(code);
    if (!code) return;
    const float w = (float)(r - l);
    const int n = s.X < w ? (int)(w / s.X) : 0;
    const Gdiplus::PointF start((float)l, RunBaseline(MidY(t, b), m_fAscent));
    if (n < 2)
    {
        Scale(w / s.X, ys);
        AddChar(code, start);
        return;
    }
    if (std::fabs(ys - 1.0f) >= 0.00001f) Scale(1.0f, ys);
    // The last of the n + 1 copies must end at the right edge. With a width of 100 and a glyph of
    // 30, n is 3 and the step 70 / 3 = 23.3, so the last copy starts at 70. The step stays below
    // the glyph width, so the copies overlap without gaps.
    AddCharRow(code, n + 1, start, (w - s.X) / (float)n);
}

void esExtraMaker::AddCharStretchV(int l, int t, int r, int b, WORD code, float xs)
{
    const Gdiplus::PointF s = Measure(code);
    if (!code) return;
    const float h = (float)(b - t);
    // A glyph already as high as the box keeps factor 1 and may reach below the bottom edge. A 100
    // high glyph in a box of 300 gets factor 3.
    const float sy = s.Y < h ? h / s.Y : 1.0f;
    Scale(xs, sy);
    AddChar(code, Gdiplus::PointF(((float)(l + r) - s.X * xs) / 2, (float)t + m_fAscent * sy));
}

void esExtraMaker::AddHorzRun(int l, int t, int r, int b, WORD left, WORD middle, WORD right, float ys)
{
    float wl = Measure(left).X, wr = Measure(right).X;
    const float wm = Measure(middle).X;
    const float w = (float)(r - l);
    float x1 = (float)l, x2 = (float)r, sx = 1.0f;
    // The middle pieces start and stop 10% inside the end glyphs, so the joints overlap and show
    // no seam.
    if (left) x1 += wl * 0.9f;
    if (right) x2 -= wr * 0.9f;
    int n = 0;
    if (middle) n = x1 < x2 ? (int)((x2 - x1) / wm) : 0;
    if (n == 0 && wl + wr > 0)
    {
        // Also reached without a middle piece, where a wide box stretches the ends. The 0.95 makes
        // them overlap: two ends of 20 in a width of 30 get 30 / 38 = 0.79, about 15.8 each, and
        // share about 1.6.
        sx = w / ((wl + wr) * 0.95f);
        wl *= sx;
        wr *= sx;
    }
    Scale(sx, ys);
    const float y = RunBaseline(MidY(t, b), m_fAscent);
    if (left) AddChar(left, Gdiplus::PointF((float)l, y));
    if (right) AddChar(right, Gdiplus::PointF((float)r - wr, y));
    // Here the horizontal factor is still 1. With ends of 20, a middle of 10 and a run from 0 to
    // 100 the gap is 18 to 82, n is 6 and the step 54 / 6 = 9, so the seventh copy ends at 82.
    if (middle && n >= 1) AddCharRow(middle, n + 1, Gdiplus::PointF(x1, y), (x2 - x1 - wm) / (float)n);
}

BOOL esExtraMaker::AddRunEnds(int l, int t, int r, int b, WORD& left, WORD& middle, WORD& right, float ys, float& x1,
                              float& x2, float& y)
{
    const float wl = Measure(left).X, wr = Measure(right).X, wm = Measure(middle).X;
    x1 = (float)l;
    x2 = (float)r;
    y = RunBaseline(MidY(t, b), m_fAscent);
    // The end glyphs are never squeezed here, and they are already waiting when FALSE is returned.
    // The caller must therefore flush them before it resets the matrix.
    Scale(1.0f, ys);
    if (left)
    {
        AddChar(left, Gdiplus::PointF(x1, y));
        x1 += wl;
    }
    if (right)
    {
        x2 -= wr;
        AddChar(right, Gdiplus::PointF(x2, y));
    }
    // Ends that meet or overlap leave no gap, so the middle is dropped and the run counts as done.
    if (!middle || x2 <= x1) return TRUE;
    const int n = (int)((x2 - x1) / wm);
    if (n < 1) return FALSE;
    AddCharRow(middle, n + 1, Gdiplus::PointF(x1, y), ((x2 - x1) - wm) / (float)n);
    return TRUE;
}

void esExtraMaker::AddHorzRunClip(int l, int t, int r, int b, WORD left, WORD middle, WORD right, float ys)
{
    float x1 = 0, x2 = 0, y = 0;
    if (AddRunEnds(l, t, r, b, left, middle, right, ys, x1, x2, y)) return;
    // The middle piece is longer than the gap: alone in an item of its own, cut to the gap.
    if (left || right) BuildBezierBox(0);
    // The ends are packed by now, and clearing them keeps the next flush from packing them twice.
    // It also drops the vertical factor, which the Scale below would otherwise apply a second
    // time.
    Reset();
    // Set after Reset, which would clear it. The box reaches one ascent to either side of the
    // baseline, so it also covers a mirrored glyph, and it moves with the item when drawn.
    m_rcClip = zRect((int)x1, (int)(y - m_fAscent), (int)x2, (int)(y + m_fAscent));
    Scale(1.0f, ys);
    AddChar(middle, Gdiplus::PointF(x1, y));
}

void esExtraMaker::AddArrowH(int l, int t, int r, int b, WORD left, WORD shaft, WORD right, float ys)
{
    float x1 = 0, x2 = 0, y = 0;
    if (AddRunEnds(l, t, r, b, left, shaft, right, ys, x1, x2, y)) return;
    // The shaft is longer than the gap: stretched under a matrix of its own, in its own item.
    if (left || right) BuildBezierBox(0);
    // AddCharStretchH applies ys again, so the matrix must start fresh: with ys at -1 a second
    // factor on top of the first would give 1 and undo the mirroring.
    Reset();
    AddCharStretchH((int)x1, t, (int)x2, b, shaft, ys);
}

void esExtraMaker::AddHorzBrace(int l, int t, int r, int b, WORD a, WORD bm, WORD c, WORD d, float ys)
{
    float wa = Measure(a).X, wb = Measure(bm).X, wc = Measure(c).X, wd = Measure(d).X;
    const int w = r - l;
    const float cx = (float)((l + r) / 2);
    const float s1 = (float)l + wa * 0.88f;
    const float e1 = cx - wc * 0.88f;
    // Counts how many extensions fit in the left half, and the same count serves the right half.
    // An absent extension has width 0, so it is tested before the division.
    const int n = d && s1 < e1 ? (int)((e1 - s1) / wd) : 0;
    float sx = 1.0f;
    if (n == 0 && wa + wb + wc > 0)
    {
        // Three pieces of 20, 40 and 20 in a width of 54 get 54 / 72 = 0.75. They become 15, 30
        // and 15, and the tip from 12 to 42 overlaps each end by 3.
        sx = (float)w / ((wa + wb + wc) * 0.9f);
        wa *= sx;
        wb *= sx;
        wc *= sx;
        wd *= sx;
    }
    Scale(sx, ys);
    const float y = RunBaseline(MidY(t, b), m_fAscent);
    if (a) AddChar(a, Gdiplus::PointF((float)l, y));
    if (bm) AddChar(bm, Gdiplus::PointF(cx - wb / 2, y));
    if (c) AddChar(c, Gdiplus::PointF((float)r - wc, y));
    if (n >= 1)
    {
        AddCharRow(d, n + 1, Gdiplus::PointF(s1, y), ((e1 - s1) - wd * 0.95f) / (float)n);
        // The right half repeats the left run half the width further on. For a brace from 0 to 200
        // with ends of 20 the runs start at 17.6 and 117.6.
        AddCharRow(d, n + 1, Gdiplus::PointF(s1 + (float)(w / 2), y), ((e1 - s1) - wd) / (float)n);
    }
}

void esExtraMaker::AddVertRun(int l, int t, int r, int b, WORD top, WORD middle, WORD bottom, float xs)
{
    const Gdiplus::PointF st = Measure(top), sb = Measure(bottom), sm = Measure(middle);
    float t1 = (float)t, u = (float)b;
    // The extension begins inside the end piece. For this one code it starts 40% of the way down
    // the piece, for other tops 70%, and the bottom piece is treated likewise.
    if (top) t1 += st.Y * (top == 0xF0E8 ? 0.4f : 0.7f);
    if (bottom) u -= sb.Y * (bottom == 0xF0E9 ? 0.4f : 0.7f);
    Scale(xs, 1.0f);
    // All pieces share one left edge, taken from the middle's width so that it is centred, or from
    // the wider end when there is no middle.
    const float wm = middle ? sm.X : std::max(st.X, sb.X);
    const float x = ((float)(l + r) - wm * xs) / 2;
    if (top) AddChar(top, Gdiplus::PointF(x, (float)t + m_fAscent));
    if (bottom) AddChar(bottom, Gdiplus::PointF(x, (float)b - m_fDescent));
    if (!middle) return;
    const float hm = sm.Y;
    // Pieces are never stretched in height. With a gap from 70 to 230 and a middle of 100, n is 2
    // and the copies start at 70 and 130, the last ending at 230. A gap shorter than one piece
    // gets a single copy centred in the box.
    const int n = u > t1 ? (int)((u - t1) / hm) + 1 : 0;
    if (n == 1)
        AddChar(middle, Gdiplus::PointF(x, (float)((t + b) / 2) - hm / 2 + m_fAscent));
    else if (n > 1)
        AddCharColumn(middle, n, Gdiplus::PointF(x, t1 + m_fAscent), (u - t1 - hm) / (float)(n - 1));
}

void esExtraMaker::AddVertBrace(int l, int t, int r, int b, WORD a, WORD bm, WORD c, WORD d, float xs)
{
    const Gdiplus::PointF sa = Measure(a), sbm = Measure(bm), sc = Measure(c), sd = Measure(d);
    float ha = sa.Y, hb = sbm.Y, hc = sc.Y, hd = sd.Y;
    const int h = b - t;
    const float cy = (float)((t + b) / 2);
    const float s1 = (float)t + ha * 0.3f;
    const float e1 = cy - hc * 0.28f;
    const int n = d && s1 < e1 ? (int)((e1 - s1) / hd) : 0;
    float sy = 1.0f;
    const float pieces = ha * 0.35f + hb * 0.7f + hc * 0.35f;
    if (n == 0 && pieces > 0)
    {
        // The three pieces count for 35%, 70% and 35% of their heights because they overlap. At
        // 100 each that is 140, so a brace 70 high gets factor 0.5. Without an extension a tall
        // brace is stretched by the same rule.
        sy = (float)h / pieces;
        ha *= sy;
        hb *= sy;
        hc *= sy;
        hd *= sy;
    }
    Scale(xs, sy);
    const float x = ((float)(l + r) - sbm.X * xs) / 2;
    if (a) AddChar(a, Gdiplus::PointF(x, (float)t + m_fAscent * sy));
    if (bm) AddChar(bm, Gdiplus::PointF(x, cy - hb / 3 + m_fAscent * sy));
    if (c) AddChar(c, Gdiplus::PointF(x, (float)b - m_fDescent * sy));
    if (n >= 1)
    {
        // With pieces of 100 in a box from 0 to 400 the upper gap is 30 to 172, n is 1 and the
        // step 42. Copies start at 30 and 72, and the lower half repeats them 200 further down.
        const float step = ((e1 - s1) - hd) / (float)n;
        AddCharColumn(d, n + 1, Gdiplus::PointF(x, s1 + m_fAscent), step);
        AddCharColumn(d, n + 1, Gdiplus::PointF(x, s1 + (float)(h / 2) + m_fAscent), step);
    }
}
