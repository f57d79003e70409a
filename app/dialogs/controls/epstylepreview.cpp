// The sample painter of the style dialogs.
#include "app/dialogs/controls/epstylepreview.h"

#include <algorithm>

#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "document/core/espagerender.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"

namespace
{
// Lays out one paragraph in a private text box and paints it scaled to the width of a rectangle.
// SetSample builds the paragraph and sets m_bHasSample, without which nothing but the background
// is drawn. ShowTagSample first enters a head, a paragraph style and a font in the sheet and then
// goes through SetSample. Draw (buffered) and DrawInPlace (direct) share DrawContent, which
// derives the scale from the laid-out box. The borrowed sheet is used again at each painting, so
// it must outlive the sample.
const WCHAR kDefaultSample[] = u"Varnica 段落样式";
constexpr DWORD kPreviewBack = 65282;
constexpr COLORREF kGuideColour = 0xD7D7D7;
// Document units per pixel at 96 DPI, times 100 (zScale is a percentage).
constexpr long long kUnitsPerPixel = 12000;
constexpr int kMinBoxHeight = 1000;
} // namespace

epStylePreview::epStylePreview(esStyleSheet* sheet, int margin)
    : m_nMargin(margin), m_pSheet(sheet), m_pHeadSheet(sheet)
{
}

void epStylePreview::SetSample(const esParaLine* model, const RECT* area, const WCHAR* text, int layoutFlag)
{
    if (!model || !m_pSheet || !area)
    {
        // Only the flag is cleared; an earlier paragraph stays in the box but is no longer drawn.
        m_bHasSample = FALSE;
        return;
    }
    const int margin = zPixel(m_nMargin);
    const long long pixels = std::max<long long>(0, (long long)(area->right - area->left) - 2LL * margin);
    // Dividing by the screen scale keeps the line breaks the same at any DPI. With a margin of 20,
    // an area 240 wide at 100% gives 200 x 12000 / 100 = 24000 units, and one 480 wide at 200%
    // gives 400 x 12000 / 200 = 24000 too. The lower bound of 1 keeps the box from having no
    // width.
    const int width = (int)std::max<long long>(1, pixels * kUnitsPerPixel / std::max(1, zScale()));
    const esParaTmpl tmpl(model);
    auto* para = new esPara(text ? text : kDefaultSample, m_pSheet, &tmpl);
    // The head (bullet, number or framed label) follows the style.
    para->OnParaStyleChanged(m_pSheet);
    para->CheckBulletState(m_pSheet);
    // The previous sample leaves first, so the box holds a single paragraph.
    m_box.RemoveAllItems();
    m_box.Append(para);
    m_box.Initialize(RECT{0, 0, width, kMinBoxHeight}, m_pSheet);
    // The sample sits at the box's corner: no inner margins.
    m_box.m_wHorzMargin = 0;
    m_box.m_wVertMargin = 0;
    m_box.SetModifiedFlags(0);
    m_box.RecalcLayout(m_nMode, layoutFlag);
    m_bHasSample = TRUE;
}

void epStylePreview::Draw(CDC* dc, const RECT* area, BOOL guides)
{
    if (!dc || !area || area->right <= area->left || area->bottom <= area->top) return;
    RECT target = *area;
    xMemDC buffer(dc, &target);
    if (!buffer.GetSafeHdc()) return;
    buffer.FillBack((COLORREF)esColorSet::GetGdiColor(kPreviewBack));
    DrawContent(buffer.GetSafeHdc(), buffer.GetBmpRect(), guides);
    buffer.EndPaint(SRCCOPY);
}

void epStylePreview::DrawInPlace(CDC* dc, const RECT* area)
{
    if (!dc || !dc->GetSafeHdc() || !area || area->right <= area->left || area->bottom <= area->top) return;
    DrawContent(dc->GetSafeHdc(), *area, FALSE);
}

void epStylePreview::DrawContent(HDC hdc, RECT r, BOOL guides)
{
    // A box without width would make the scale below divide by zero.
    if (!m_bHasSample || !m_pSheet || m_box.m_nWidth <= 0) return;
    const int saved = ::SaveDC(hdc);
    const int margin = zPixel(m_nMargin);
    r = RECT{r.left + margin, r.top + margin, r.right - margin, r.bottom - margin};
    // Pixels per 100000 document units, in 64 bits because the products can exceed an int: 200
    // pixels for 24000 units give 833.
    const long long s = (long long)(r.right - r.left) * 100000 / m_box.m_nWidth;
    // Centres the scaled sample. With 60 pixels of height and a box 3000 units high at 833, the
    // sample takes 24 pixels and y is 18. A sample taller than the area gives a negative y and
    // overhangs equally at both ends.
    const int y = (int)(((long long)(r.bottom - r.top) - (long long)m_box.m_nHeight * s / 100000) / 2);
    if (guides)
    {
        const HPEN pen = ::CreatePen(PS_SOLID, 1, kGuideColour);
        const HGDIOBJ old = ::SelectObject(hdc, pen);
        // The guides reach three 96-DPI pixels past the sample at both ends: in the example above
        // they run from 15 to 45 around a sample at 18 to 42.
        const int top = r.top + y - zPixel(3), bottom = r.bottom + zPixel(3) - y;
        for (int x : {r.left, r.right})
        {
            ::MoveToEx(hdc, x, top, nullptr);
            ::LineTo(hdc, x, bottom);
        }
        ::SelectObject(hdc, old);
        ::DeleteObject(pen);
    }
    // Margins wider than the area leave a scale of zero or less, which is no usable viewport
    // extent, so the sample is skipped.
    if (s > 0)
    {
        ::SetMapMode(hdc, MM_ANISOTROPIC);
        ::SetWindowExtEx(hdc, 100000, 100000, nullptr);
        ::SetViewportExtEx(hdc, (int)s, (int)s, nullptr);
        ::SetViewportOrgEx(hdc, r.left, r.top + y, nullptr);
        ::SetWindowOrgEx(hdc, 0, 0, nullptr);
        eg_gui::GDC gdc(hdc);
        {
            // The inner block ends the renderer before the GDC it draws through is detached.
            esPageRender render(&gdc, m_pSheet);
            render.SetColorScheme(nullptr);
            if (eg_graphics::egGraphics* g = render.GetGraphics(1))
            {
                g->BeginDraw();
                m_box.OnDraw(&render, 0);
                g->EndDraw();
            }
        }
        // The device context belongs to the caller, so the wrapper lets go of it.
        gdc.Detach();
    }
    ::RestoreDC(hdc, saved);
}

void epStylePreview::ShowTagSample(const RECT* area, const esBultStyle* tag, const esStyleSheet* source)
{
    // Cleared first, so that each early return leaves no sample.
    m_bHasSample = FALSE;
    if (!tag || !m_pSheet || !area) return;
    m_pSheet->CheckMakeFont0();
    const esParaStyle* base = m_pSheet->m_paraSheet.GetStyleObj(0);
    const esFont* font0 = m_pSheet->GetStyleObj(0);
    if (!base || !font0) return;
    // The caller's tag is const and its indexes belong to the source sheet, so a copy is
    // translated; the same sheet needs no translation.
    esBultStyle* head = tag->Clone();
    if (source && source != m_pSheet) head->Convert(source, m_pSheet);
    const int headIndex = m_pSheet->m_bulletSheet.GetIndex(head);
    esParaStyle* style = base->Clone();
    // The head is entered before the style because the style stores its index, just as the model
    // later stores the style's. A failed entry falls back to index 0.
    style->m_wBullet = headIndex < 0 ? 0 : (WORD)headIndex;
    const int styleIndex = m_pSheet->m_paraSheet.GetIndex(style);
    esFont* text = font0->Clone();
    text->m_nHeight = 1050;
    const int fontIndex = m_pSheet->GetIndex(text);
    esParaModel model;
    model.SetStyleIdx(styleIndex < 0 ? 0 : (WORD)styleIndex);
    model.m_wFont = fontIndex < 0 ? 0 : (WORD)fontIndex;
    model.ResetCompos(m_pSheet);
    SetSample(&model, area, u"正文内容", 1);
}
