#pragma once
// The liquid of a vessel in the play-mode scene: an attribute item that the vessel's outline
// geometry (a path geometry with mode bit 8) fills up to the level. It keeps the liquid's own
// rectangle: the vessel's, its top raised to the level.
#include <windows.h>

#include "document/scene/elfscene.h"

namespace eg_graphics
{
class egPath;
}

class elfLiguid : public elfAttribute
{
public:
    ELF_ITEM_IDENTITY(elfLiguid, elfAttribute)
    // The liquid's stored values (colours in the document's colour encoding, level in thousandths
    // of the vessel's height, surface style) over the vessel rectangle.
    elfLiguid(DWORD lineColour, DWORD fillColour, WORD level, DWORD style, const RECT& vessel);

    // The height of the liquid in a vessel of the given height: truncated, 0 for level 0.
    static LONG LevelHeight(LONG vesselHeight, WORD level);

    DWORD GetLineColor() const { return m_crLine; }
    DWORD GetFillColor() const { return m_crFill; }
    WORD GetLevel() const { return m_wLevel; }
    DWORD GetStyle() const { return m_dwStyle; }
    const RECT& GetRect() const { return m_rect; }
    // The liquid clipped to the vessel outline that the path geometry after this item hands in,
    // when the liquid is at least a unit high: body, surface pattern and surface line, the colours
    // resolved by the page with the pass's opacity. On a Direct2D target a band of 2 or more keeps
    // the pattern 40 units per band step away from the vessel wall.
    void Draw(elfPage* page, esPainter* painter, eg_graphics::egPath& vessel, DWORD opacity, DWORD replacement);
    void Draw(elfPPage* page, D2DRenderTarget* target, ID2D1Geometry* vessel, DWORD opacity, DWORD replacement);
    // The liquid slot of the pass becomes this item.
    void GetAttribute(elfPage*, esPainter*, GDIP_SOURCES* sources, DWORD, DWORD) override { sources->pLiquid = this; }
    void GetAttribute(elfPPage*, D2DRenderTarget*, D2D_SOURCES* sources, DWORD, DWORD) override
    {
        sources->pLiquid = this;
    }

private:
    // The surface pattern over the liquid rectangle on a Direct2D target.
    void DrawSurface(D2DRenderTarget* target, const D2D1_RECT_F& r, DWORD line) const;
    DWORD m_crLine;
    DWORD m_crFill;
    WORD m_wLevel;
    DWORD m_dwStyle;
    RECT m_rect;
};
