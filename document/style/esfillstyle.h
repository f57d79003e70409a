#pragma once
// A shared background fill, addressed by index from pages and frames and kept in the sheet's
// brush sheet. Index 0 of every sheet is the fill without a brush.
//
// This share holds the record, its ownership of the brush and its equality.
#include <windows.h>

class esBrush;

class esFillStyle
{
public:
    // No brush: no fill.
    esFillStyle() = default;
    // Takes the brush over (may be null).
    explicit esFillStyle(esBrush* brush) : m_pBrush(brush) {}
    // Owns its brush: not copyable.
    esFillStyle(const esFillStyle&) = delete;
    esFillStyle& operator=(const esFillStyle&) = delete;
    ~esFillStyle();

    esBrush* GetBrush() const { return m_pBrush; }
    // The same brush (both null included) is equal, one null and one not unequal. Brushes do
    // not compare their own fields yet, so two distinct brushes count as different: equal fills
    // may then be stored twice, but different fills are never merged.
    int IsEqual(const esFillStyle* other) const;

    // Own index in the brush sheet; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

private:
    // Owned; null: no fill.
    esBrush* m_pBrush = nullptr;
};
