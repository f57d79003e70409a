// The character-format dialogs' base: applying the font group to a font and the sample preview.
#include "app/dialogs/text/epdlgfontbase.h"
#include "base/znocopy.h"

#include "base/zsystem.h"
#include "document/core/epdraw.h"
#include "document/core/escolorset.h"
#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "graphics/render/gdc.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>
#include <array>

namespace
{
// The flag that keeps the Asian sample font apart from font 0 in the sheet.
constexpr DWORD kAsianSampleFlag = 0x80000000;
// Flag bits of the style (applied bold and italic, requested bold and italic).
constexpr DWORD kStyleBits = 0x30003;
constexpr DWORD kUnderlineBits = 0x1F00;
constexpr DWORD kPreviewFrame = RGB(215, 215, 215);
// The colour set's window background.
constexpr DWORD kWindowBack = 0xFF02;
constexpr WCHAR kDefaultSample[] = u"\u4e2d\u6587 Abc 123";

void SetFlag(DWORD& flags, DWORD bit, bool on)
{
    flags = on ? (flags | bit) : (flags & ~bit);
}

// Whether hdc draws into a colour bitmap of its own (a buffer already), in plain device units;
// origin, in the target's units, becomes device pixels.
bool IsBitmapTarget(HDC hdc, POINT& origin)
{
    if (::GetObjectType(reinterpret_cast<HGDIOBJ>(hdc)) != OBJ_MEMDC || ::GetMapMode(hdc) != MM_TEXT ||
        ::GetGraphicsMode(hdc) != GM_COMPATIBLE)
        return false;
    const HGDIOBJ selected = ::GetCurrentObject(hdc, OBJ_BITMAP);
    BITMAP info{};
    if (!selected || ::GetObjectW(selected, sizeof info, &info) != (int)sizeof info || info.bmBitsPixel != 32 ||
        info.bmWidth <= 1 || info.bmHeight <= 1)
        return false;
    return ::LPtoDP(hdc, &origin, 1) != 0;
}
} // namespace

struct epDlgFontBase::PreviewContexts
{
    HDC measure = nullptr;
    HDC buffer = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ saved = nullptr;
    int width = 0;
    int height = 0;
    bool mono = false;
    HBRUSH back = nullptr;
    COLORREF backColor = 0;
    HBRUSH frame = nullptr;

    PreviewContexts() = default;
    Z_NO_COPY(PreviewContexts);
    ~PreviewContexts()
    {
        DropBuffer();
        if (measure) ::DeleteDC(measure);
        if (back) ::DeleteObject(back);
        if (frame) ::DeleteObject(frame);
    }

    // The frame's solid brush.
    HBRUSH Frame()
    {
        if (!frame) frame = ::CreateSolidBrush(kPreviewFrame);
        return frame;
    }

    // A solid brush of the background colour, made again when the colour changes.
    HBRUSH Back(COLORREF color)
    {
        if (back && color == backColor) return back;
        if (back) ::DeleteObject(back);
        back = ::CreateSolidBrush(color);
        backColor = color;
        return back;
    }

    void DropBuffer()
    {
        if (buffer)
        {
            if (saved) ::SelectObject(buffer, saved);
            ::DeleteDC(buffer);
        }
        if (bitmap) ::DeleteObject(bitmap);
        buffer = nullptr;
        bitmap = nullptr;
        saved = nullptr;
    }

    // A memory context compatible with the screen, in MM_TEXT, for the sample's layout.
    HDC Measure()
    {
        if (!measure)
        {
            HDC screen = ::GetDC(nullptr);
            measure = ::CreateCompatibleDC(screen);
            ::ReleaseDC(nullptr, screen);
        }
        return measure;
    }

    // A buffer of the size, compatible with the target (monochrome or colour), made again only
    // when those change; made tells which.
    HDC Buffer(HDC target, int w, int h, bool& made)
    {
        BITMAP held = {};
        HGDIOBJ current = ::GetCurrentObject(target, OBJ_BITMAP);
        const bool targetMono = current && ::GetObject(current, sizeof(held), &held) && held.bmBitsPixel == 1;
        made = false;
        if (buffer && w == width && h == height && targetMono == mono) return buffer;
        made = true;
        DropBuffer();
        buffer = ::CreateCompatibleDC(target);
        bitmap = buffer ? ::CreateCompatibleBitmap(target, w, h) : nullptr;
        if (!bitmap)
        {
            DropBuffer();
            return nullptr;
        }
        saved = ::SelectObject(buffer, bitmap);
        width = w;
        height = h;
        mono = targetMono;
        return buffer;
    }
};

int epFontItemValue(esPropItem* item)
{
    return item ? esPropItemValue(item) : 0;
}

epDlgFontBase::epDlgFontBase(UINT resourceId, CWnd* parent)
    : xDialog(resourceId, parent), m_pSheet(std::make_unique<esStyleSheet>(nullptr)),
      m_pLine(std::make_unique<esEQLine>()), m_strSample(kDefaultSample)
{
    m_pSheet->CheckMakeFont0();
}

epDlgFontBase::~epDlgFontBase() = default;

void epDlgFontBase::SetSampleText(const WCHAR* text)
{
    if (text && *text) m_strSample = text;
}

esPropItem* epDlgFontBase::FindFontItem(WORD itemId)
{
    if (!m_pPropManager) return nullptr;
    esPropGroup* group = m_pPropManager->GetPropGroup(EP_FONT_GROUP, nullptr);
    return group ? group->Find(itemId) : nullptr;
}

DWORD epDlgFontBase::ApplyItemsToFont(esFont* font, int maxState, BOOL requested)
{
    if (!font) return 0;
    DWORD mask = 0;
    // The group's first item of each id, gathered in one walk: the preview applies the whole
    // group at every change in the dialog.
    std::array<esPropItem*, 256> items{};
    if (esPropGroup* group = m_pPropManager ? m_pPropManager->GetPropGroup(EP_FONT_GROUP, nullptr) : nullptr)
        group->EnumItem([&items](esPropItem* item) {
            esPropItem*& first = items[item->GetID() & 0xFF];
            if ((item->GetID() & 0xFF00) == EP_FONT_GROUP && !first) first = item;
            return 0;
        });
    // The item when it exists and its state allows it; its mask bits count only when modified.
    auto take = [&](WORD id, DWORD bits) -> esPropItem* {
        esPropItem* item = (id & 0xFF00) == EP_FONT_GROUP ? items[id & 0xFF] : FindFontItem(id);
        if (!item || item->GetModifyState() > maxState) return nullptr;
        if (item->GetModifyState() == 0) mask |= bits;
        return item;
    };
    if (esPropItem* item = take(EP_FI_ASIAN_FACE, 0x10000)) font->m_wRefFont1 = (WORD)epFontItemValue(item);
    if (esPropItem* item = take(EP_FI_LATIN_FACE, 0x20000)) font->m_wRefFont2 = (WORD)epFontItemValue(item);
    // Requested mode writes the typed bold and italic, applied mode the drawn ones; the item
    // is one value for both, so both bits go into the mask.
    if (esPropItem* item = take(EP_FI_STYLE, requested ? 0xC0000 : 0x6))
    {
        const DWORD style = (DWORD)epFontItemValue(item) & 3;
        font->m_dwFlags &= ~kStyleBits;
        font->m_dwFlags |= requested ? (style << 16) : style;
    }
    if (esPropItem* item = take(EP_FI_TEXT_COLOR, requested ? 0x100000 : 0x8))
    {
        if (requested)
            font->m_crBase = (DWORD)epFontItemValue(item);
        else
            font->m_crColor = (DWORD)epFontItemValue(item);
    }
    if (esPropItem* item = take(EP_FI_SIZE, 0x10)) font->m_nHeight = epFontItemValue(item);
    if (esPropItem* item = take(EP_FI_HIGHLIGHT, 0x20)) font->m_crBack = (DWORD)epFontItemValue(item);
    if (esPropItem* item = take(EP_FI_EMPHASIS, 0x200)) SetFlag(font->m_dwFlags, ES_FONT_EMPHASIS, epFontItemValue(item) > 0);
    if (esPropItem* item = take(EP_FI_UNDERLINE, 0x4000))
    {
        const int style = epFontItemValue(item);
        font->m_dwFlags &= ~kUnderlineBits;
        if (style > 0) font->m_dwFlags |= ((DWORD)((style - 1) & 0xF) << 8) | ES_FONT_UNDERLINE;
    }
    if (esPropItem* item = take(EP_FI_UNDERLINE_COLOR, 0x8000)) font->m_crUnderline = (DWORD)epFontItemValue(item);
    if (esPropItem* item = take(EP_FI_WIDTH, 0x100)) font->m_wWidth = (WORD)epFontItemValue(item);
    if (esPropItem* item = take(EP_FI_SPACING, 0x200000)) font->m_nSpacing = (short)epFontItemValue(item);
    if (esPropItem* item = take(EP_FI_POSITION, 0x400000)) font->m_nShift = (short)epFontItemValue(item);
    if (esPropItem* item = take(EP_FI_MARGINS, 0x800000)) font->m_wEdge = (WORD)epFontItemValue(item);
    const struct
    {
        WORD id;
        DWORD bit;
        DWORD maskBit;
    } effects[] = {
        {EP_FI_STRIKE, ES_FONT_STRIKE, 0x40},   {EP_FI_DSTRIKE, ES_FONT_DSTRIKE, 0x80},
        {EP_FI_EMBOSS, ES_FONT_EMBOSS, 0x1000}, {EP_FI_ENGRAVE, ES_FONT_ENGRAVE, 0x2000},
        {EP_FI_SHADOW, ES_FONT_SHADOW, 0x400},
    };
    for (const auto& e : effects)
        if (esPropItem* item = take(e.id, e.maskBit)) SetFlag(font->m_dwFlags, e.bit, epFontItemValue(item) == 1);
    if (esPropItem* item = take(EP_FI_OUTLINE, 0x800)) SetFlag(font->m_dwFlags, ES_FONT_HOLLOW, epFontItemValue(item) > 0);
    font->ClearPatternInfo();
    return mask;
}

esFont* epDlgFontBase::BuildSampleFont(DWORD* mask, int maxState, BOOL requested)
{
    esFont* font = m_pSheet->GetFont(0, 1.0f);
    const DWORD changed = ApplyItemsToFont(font, maxState, requested);
    if (mask) *mask = changed;
    return font;
}

void epDlgFontBase::SetPropManager(esPropManager* manager)
{
    m_pPropManager = manager;
    DWORD mask = 0;
    esFont* font = BuildSampleFont(&mask, 0xFFFF, FALSE);
    m_wLatinFont = font->m_wIndex;
    font->m_wFontID = font->m_wRefFont2;
    esFont* asian = font->Clone();
    asian->m_wFontID = asian->m_wRefFont1;
    asian->m_dwFlags |= kAsianSampleFlag;
    const int index = m_pSheet->GetIndex(asian);
    m_wAsianFont = index >= 0 ? (WORD)index : m_wLatinFont;
    m_pLine->ResetSampleText(m_strSample, m_strSample.GetLength(), m_wLatinFont, m_wAsianFont);
}

void epDlgFontBase::UpdateSampleFont()
{
    DWORD mask = 0;
    esFont* font = BuildSampleFont(&mask, 1, FALSE);
    font->m_wFontID = font->m_wRefFont2;
    if (m_wAsianFont != 0xFFFF && m_wAsianFont != m_wLatinFont)
    {
        esFont* asian = m_pSheet->GetFont(m_wAsianFont, 1.0f);
        asian->CopyFrom(*font);
        asian->m_wFontID = asian->m_wRefFont1;
        asian->m_dwFlags |= kAsianSampleFlag;
        asian->ClearPatternInfo();
    }
    m_pLine->SetModifiedFlags(FALSE);
}

void epDlgFontBase::DrawPreview(CDC* dc, RECT* rect)
{
    if (!dc || !rect || !dc->GetSafeHdc()) return;
    if (!m_pPreview) m_pPreview = std::make_unique<PreviewContexts>();
    if (m_pLine->IsModified())
    {
        if (HDC measure = m_pPreview->Measure())
        {
            const int saved = ::SaveDC(measure);
            ::SetMapMode(measure, MM_TEXT);
            {
                eg_gui::GDC gdc(measure);
                m_pLine->RecalcLayout(&gdc, m_pSheet.get(), 0, 1.0f, 0);
                gdc.Detach();
            }
            ::RestoreDC(measure, saved);
        }
    }
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    if (width < 1 || height < 1) return;
    RECT area = {0, 0, width, height};
    RECT inside = {1, 1, std::max(1, width - 1), std::max(1, height - 1)};
    POINT origin = {rect->left, rect->top};
    if (IsBitmapTarget(dc->GetSafeHdc(), origin))
    {
        // The target is a buffer already: drawn in place, its corner at the origin, as the
        // buffer below is drawn.
        HDC hdc = dc->GetSafeHdc();
        const int saved = ::SaveDC(hdc);
        ::SetMapMode(hdc, MM_TEXT);
        ::SetWindowOrgEx(hdc, 0, 0, nullptr);
        ::SetViewportOrgEx(hdc, origin.x, origin.y, nullptr);
        ::IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
        ::FillRect(hdc, &area, m_pPreview->Back((COLORREF)esColorSet::GetGdiColor(kWindowBack)));
        // The frame's four one-pixel edges, as the buffer's frame lies.
        const RECT edges[] = {{0, 0, width, 1}, {0, height - 1, width, height}, {0, 0, 1, height},
                              {width - 1, 0, width, height}};
        for (const RECT& edge : edges) ::FillRect(hdc, &edge, m_pPreview->Frame());
        ::IntersectClipRect(hdc, inside.left, inside.top, inside.right, inside.bottom);
        DrawSampleAt(hdc, area, origin);
        ::RestoreDC(hdc, saved);
        return;
    }
    // Drawn off screen and copied to the target in one transfer, so that the preview never
    // flickers while the sample changes.
    bool made = false;
    HDC hdc = m_pPreview->Buffer(dc->GetSafeHdc(), width, height, made);
    if (!hdc) return;
    // The frame covers the one-pixel edge whatever the sample drew there, so a new buffer gets
    // its frame at once and a clip that keeps the sample inside it; the buffer keeps both, and
    // only the inside is drawn again.
    if (made)
    {
        ::FillRect(hdc, &area, m_pPreview->Back((COLORREF)esColorSet::GetGdiColor(kWindowBack)));
        eg_gui::GDC gdc(hdc);
        MyDrawRect(&gdc, &area, EP_EDGE_LEFT | EP_EDGE_TOP | EP_EDGE_RIGHT | EP_EDGE_BOTTOM, kPreviewFrame, 1);
        gdc.Detach();
        ::IntersectClipRect(hdc, inside.left, inside.top, inside.right, inside.bottom);
    }
    else
        ::FillRect(hdc, &inside, m_pPreview->Back((COLORREF)esColorSet::GetGdiColor(kWindowBack)));
    // DrawSampleAt restores every state it sets.
    DrawSampleAt(hdc, area, POINT{0, 0});
    ::BitBlt(dc->GetSafeHdc(), rect->left, rect->top, width, height, hdc, 0, 0, SRCCOPY);
}

void epDlgFontBase::DrawSample(CDC* dc, RECT* rect)
{
    if (!dc || !rect) return;
    DrawSampleAt(dc->GetSafeHdc(), *rect, POINT{0, 0});
}

void epDlgFontBase::DrawSampleAt(HDC hdc, const RECT& rect, POINT origin)
{
    const int saved = ::SaveDC(hdc);
    ::SetMapMode(hdc, MM_ANISOTROPIC);
    const int viewport = zApiGetDIP() * m_nScale / 96;
    ::SetWindowExtEx(hdc, 100000, 100000, nullptr);
    ::SetViewportExtEx(hdc, viewport, viewport, nullptr);
    ::SetWindowOrgEx(hdc, 0, 0, nullptr);
    ::SetViewportOrgEx(hdc, origin.x, origin.y, nullptr);
    // The area is measured from the origin, so that a shifted origin shifts the pixels only.
    RECT logical = {rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
    ::DPtoLP(hdc, reinterpret_cast<POINT*>(&logical), 2);
    RECT line = {};
    m_pLine->GetLineRect(&line);
    const int width = line.right - line.left;
    const int x = logical.left + ((logical.right - logical.left) - width) / 2;
    const int y = logical.top + ((logical.bottom - logical.top) - m_pLine->Height()) / 2;
    {
        eg_gui::GDC gdc(hdc);
        esPageRender render(&gdc, m_pSheet.get());
        if (eg_graphics::egGraphics* g = render.GetGraphics(1))
        {
            g->BeginDraw();
            m_pLine->DrawLine(&render, nullptr, x, y, 0, 1.0f);
            g->EndDraw();
        }
        gdc.Detach();
    }
    ::RestoreDC(hdc, saved);
}

DWORD epDlgFontBase::ApplyToFont(esFont* font)
{
    DWORD mask = ApplyItemsToFont(font, 0, TRUE);
    esPropItem* text = FindFontItem(EP_FI_TEXT_COLOR);
    esPropItem* applied = FindFontItem(EP_FI_COLOR);
    if (text && text->IsModified() && applied)
    {
        applied->SetValue((DWORD)epFontItemValue(text));
        applied->SetModifyState(0);
        if (font) font->m_crColor = font->m_crBase;
    }
    return mask;
}
