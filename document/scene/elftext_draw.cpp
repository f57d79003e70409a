// The scene's texts in the Direct2D path: the font attribute's DirectWrite font, placed
// characters as glyph runs, and strings laid out in their rectangles. Runs, layouts and fonts
// are made on the first frame that draws them, on the thread that draws, and kept.
#include "document/scene/elfscene.h"

#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dstate.h"
#include "document/player/direct2d/dwfont.h"
#include "document/player/direct2d/dwglyphrun.h"
#include "document/scene/elfpage.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/egresource.h"

#include <cstdlib>
#include <vector>

namespace
{
D3DCOLORVALUE ElfTextColorValue(DWORD argb)
{
    return D3DCOLORVALUE{(float)((argb >> 16) & 0xFF) / 255.0f, (float)((argb >> 8) & 0xFF) / 255.0f,
                         (float)(argb & 0xFF) / 255.0f, (float)(argb >> 24) / 255.0f};
}

// The text's colour through the page's scheme, scaled by the opacity.
DWORD ElfTextColor(const elfPage* page, DWORD colour, DWORD opacity)
{
    return elfScaleAlpha(page ? page->toARGB(colour) : 0, opacity);
}

// The font a sheet index names, as an attribute of its own (not in the page's table): the LOGFONT
// is taken while the page loads, where the loaders read the sheet, never on the drawing thread.
std::unique_ptr<elfFont> ElfSheetFont(elfPage* page, WORD index, WORD face)
{
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    if (index == 0xFFFF || !sheet) return nullptr;
    esFont* font = sheet->GetFont(index, 1.0f);
    if (!font) return nullptr;
    LOGFONTW lf{};
    font->GetLogFontEx(&lf, face);
    return std::make_unique<elfFont>(&lf);
}

// The origins of count characters as points; empty when they are missing.
std::vector<D2D_POINT_2F> ElfTextPoints(const std::vector<float>& xy, size_t count)
{
    std::vector<D2D_POINT_2F> points;
    if (count == 0 || xy.size() < 2 * count) return points;
    for (size_t i = 0; i < count; i++) points.push_back(D2D_POINT_2F{xy[2 * i], xy[2 * i + 1]});
    return points;
}

// Makes the run once; answers whether it can be drawn.
int ElfMakeRun(std::unique_ptr<DWGlyphRun>& run, DWFont* font, const std::vector<WORD>& chars,
               const std::vector<float>& xy, const float* matrix)
{
    if (run) return run->IsValid();
    const std::vector<D2D_POINT_2F> points = ElfTextPoints(xy, chars.size());
    if (!font || points.empty()) return 0;
    run = std::make_unique<DWGlyphRun>();
    const D2DMatrix transform(matrix ? D2DMatrix(matrix) : D2DMatrix());
    return run->Create(font, chars.data(), points.data(), (unsigned)chars.size(), matrix ? &transform : nullptr);
}

// One glyph run in the colour: a brush for this call only.
void ElfDrawRun(D2DRenderTarget* target, DWGlyphRun* run, DWORD argb)
{
    if (!run || !(argb >> 24)) return;
    D2DSolidBrush brush;
    if (!brush.Create(target, ElfTextColorValue(argb))) return;
    run->Draw(target, &brush);
}
} // namespace

// ---------------------------------------------------------------- font attribute

elfFont::elfFont(const LOGFONTW* font) : elfAttribute(209)
{
    if (!font) return;
    m_font = *font;
    m_font.lfHeight = std::labs(m_font.lfHeight);
}

elfFont::elfFont(const elfFont& other) : elfAttribute(other), m_font(other.m_font) {}

elfFont& elfFont::operator=(const elfFont& other)
{
    if (this == &other) return *this;
    elfAttribute::operator=(other);
    m_font = other.m_font;
    m_pDWFont.reset();
    return *this;
}

elfFont::~elfFont() = default;

DWFont* elfFont::GetDWFont(D2DRenderTarget* target)
{
    if (!target) return m_pDWFont && m_pDWFont->IsValid() ? m_pDWFont.get() : nullptr;
    if (!m_pDWFont) m_pDWFont = std::make_unique<DWFont>();
    if (!m_pDWFont->HasFont() && !m_pDWFont->Create(target->GetDevice(), &m_font)) return nullptr;
    // The text format and the face are made with the font, so that a font is valid or absent.
    if (!m_pDWFont->GetTextFormat() || !m_pDWFont->GetFontFace()) return nullptr;
    return m_pDWFont.get();
}

void elfFont::GetAttribute(elfPage*, esPainter*, GDIP_SOURCES* sources, DWORD, DWORD)
{
    sources->SetFont(nullptr);
    sources->SetFont(new eg_graphics::egFont(&m_font));
}

void elfFont::GetAttribute(elfPPage*, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD, DWORD)
{
    sources->pFont = target ? GetDWFont(target) : nullptr;
}

// ---------------------------------------------------------------- placed texts

elfFixedText::~elfFixedText() = default;

int elfFixedText::OnLoad(elfPage* page)
{
    if (!m_pSheetFont) m_pSheetFont = ElfSheetFont(page, m_wFont, 0xFFFF);
    return 1;
}

void elfFixedText::Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                          DWORD replacement)
{
    if (m_pSheetFont)
        DrawWithFont(target, page, m_pSheetFont.get(), opacity, replacement);
    else if (D2DRenderTarget::IsValid(target) && sources && sources->pFont && opacity &&
             ElfMakeRun(m_pRun, sources->pFont, m_chars, m_origins, GetMatrix()))
        DrawRun(target, ElfTextColor(page, m_crText, opacity));
}

void elfFixedText::DrawWithFont(D2DRenderTarget* target, elfPage* page, elfFont* font, DWORD opacity, DWORD)
{
    if (!D2DRenderTarget::IsValid(target) || !font || !opacity) return;
    DWFont* dw = font->GetDWFont(target);
    if (dw && ElfMakeRun(m_pRun, dw, m_chars, m_origins, GetMatrix()))
        DrawRun(target, ElfTextColor(page, m_crText, opacity));
}

void elfFixedText::DrawRun(D2DRenderTarget* target, DWORD argb)
{
    if (!m_pClip)
    {
        ElfDrawRun(target, m_pRun.get(), argb);
        return;
    }
    D2DState state;
    target->Save(state);
    target->PushAxisAlignedClip(*m_pClip, 1);
    ElfDrawRun(target, m_pRun.get(), argb);
    target->PopAxisAlignedClip();
    target->Restore(state);
}

elfTextLine::~elfTextLine() = default;

void elfTextLine::Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity, DWORD)
{
    if (!D2DRenderTarget::IsValid(target) || !sources || !sources->pFont || !opacity) return;
    if (!ElfMakeRun(m_pRun, sources->pFont, m_glyphs, m_origins, GetMatrix())) return;
    const DWORD colour = page ? page->toARGB(m_crText) : 0;
    // The pattern's layers under the text, each moved further than the one before.
    if ((m_pattern[0] & 0x0F) == 0)
    {
        D2DState state;
        target->Save(state);
        for (int i = 0; i < 3 && (m_pattern[i] & 0x0F) == 0; i++)
        {
            const int entry = (int)m_pattern[i];
            const int type = ((entry >> 4) & 0x0F) >= 8 ? ((entry >> 4) & 0x0F) - 16 : (entry >> 4) & 0x0F;
            const float offset = (float)(entry >> 8);
            target->Translate(offset, offset, 0);
            ElfDrawRun(target, m_pRun.get(), elfScaleAlpha(elfPage::CalcColor(colour, type), opacity));
        }
        target->Restore(state);
    }
    ElfDrawRun(target, m_pRun.get(), elfScaleAlpha(colour, opacity));
}

// ---------------------------------------------------------------- strings

elfString::~elfString() = default;

int elfString::CreateResource(D2DDevice* device, DWFont* font)
{
    if (!font || m_pLayout || m_buffer.GetLength() == 0) return 0;
    const Content c = Read();
    if (!c.ok || c.text.empty()) return 0;
    m_crText = c.colour;
    m_origin = D2D_POINT_2F{c.rect.left, c.rect.top};
    auto layout = std::make_unique<DWTextLayout>();
    if (!layout->Create(device, font, reinterpret_cast<const WCHAR*>(c.text.data()), (int)c.text.size(), &c.rect,
                        c.alignment))
        return 0;
    m_pLayout = std::move(layout);
    return 1;
}

void elfString::Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity, DWORD)
{
    if (!D2DRenderTarget::IsValid(target) || !sources || !sources->pFont) return;
    // A failed layout is tried again with the next frame.
    if (!m_pLayout && !CreateResource(target->GetDevice(), sources->pFont)) return;
    const DWORD argb = ElfTextColor(page, m_crText, opacity);
    ID2D1RenderTarget* native = target->GetRenderTarget();
    if (!native || !(argb >> 24)) return;
    D2DSolidBrush brush;
    if (!brush.Create(target, ElfTextColorValue(argb))) return;
    native->DrawTextLayout(m_origin, *m_pLayout, brush.GetBrush(), D2D1_DRAW_TEXT_OPTIONS_NONE);
}
