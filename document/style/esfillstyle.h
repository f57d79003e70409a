#pragma once
// A shared background fill, addressed by index from pages and frames and kept in the sheet's
// brush sheet. Index 0 of every sheet is the fill without a brush.
//
// Stored fill: BYTE 0 without a brush, else the brush's own record (its kind byte first).
#include <windows.h>
#include "base/znocopy.h"
#include "document/style/esstylelist.h"

class esBrush;
class esRender;
class elfPage;
class elfSubject;
class esStyleSheet;
class zArchive;

class esFillStyle
{
public:
    // No brush: no fill.
    esFillStyle() = default;
    // Takes the brush over (may be null).
    explicit esFillStyle(esBrush* brush) : m_pBrush(brush) {}
    // Owns its brush: not copyable.
    Z_NO_COPY(esFillStyle);
    ~esFillStyle();

    esBrush* GetBrush() const { return m_pBrush; }
    // The same brush (both null included) is equal, one null and one not unequal; two brushes
    // by their kind and their own comparison.
    int IsEqual(const esFillStyle* other) const;
    // A heap copy with a copy of its own of the brush, outside any list.
    esFillStyle* Clone() const;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

    // Paints the page background: the scheme's background at backgroundAlpha first (when that
    // is not 0 and the brush does not cover it opaquely), then the brush unless it is invisible.
    void FillPage(esRender* render, RECT* rect, int backgroundAlpha) const;
    // The scheme's background colour (0xFF02) at alpha over rect.
    static void FillSolidColor(esRender* render, RECT* rect, DWORD alpha);
    // The same into the play-mode scene: the scheme's background under a brush that does not
    // cover it when withBackground is nonzero, then the brush, each a brush item and the
    // rectangle it fills.
    void FillPage(elfPage* page, elfSubject* subject, RECT* rect, int withBackground) const;
    static void FillSolidColor(elfPage* page, elfSubject* subject, RECT* rect);

    // Own index in the brush sheet; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

private:
    // Owned; null: no fill.
    esBrush* m_pBrush = nullptr;
};

// Index 0: the fill without a brush.
class esBrushSheet : public esStyleList<esFillStyle>
{
public:
    explicit esBrushSheet(esStyleSheet* owner);
};
