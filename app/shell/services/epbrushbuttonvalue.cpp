// The fill picker's brush value.
#include "app/shell/services/epbrushbuttonvalue.h"
#include "base/zobject.h"

namespace
{
// Colour code 2 of the scheme: the brush a new document's fill starts with.
constexpr DWORD kStartBrushColour = 0xFF02;
constexpr DWORD kMixedColour = 0xFFF0F0F0;
} // namespace

const WCHAR epBrushButtonValue::classid_epBrushButtonValue[] = u"epBrushButtonValue";
ZOBJECT_IDENTITY(epBrushButtonValue, xButtonValue)

epBrushButtonValue::epBrushButtonValue(eValID key, DWORD value)
    : xButtonValue(key, value), m_chosen(kStartBrushColour), m_mixed(kMixedColour), m_shown(kStartBrushColour)
{
}

// Only the brush GetShownBrush returns at the moment is overwritten, so the button shows the new
// brush at once, mixed or not.
void epBrushButtonValue::SetBrush(const esBrushInfo& brush)
{
    (m_bShowMixed ? m_mixed : m_shown) = brush;
    m_chosen = brush;
    m_bChanged = TRUE;
}

void epBrushButtonValue::SetSolidColour(DWORD colour)
{
    // The shown brush is left alone here; it follows at the next UpdateFromSelection call that is
    // not mixed and has no selection.
    m_chosen = esBrushInfo(colour);
    // 0x80123456 is stored as 0xFF123456, the code 0x0102 as 0xFF02, and 0x12 as 0.
    if (colour >= 0x1000000)
        m_value = colour | 0xFF000000;
    else if (colour & 0xFF00)
        m_value = colour | 0xFF00;
    else
        m_value = 0;
}

BOOL epBrushButtonValue::UpdateFromSelection(BOOL mixed, const esBrushInfo* selection)
{
    if (mixed)
    {
        const BOOL changed = !m_bShowMixed;
        m_bShowMixed = TRUE;
        return changed;
    }
    // Leaving the mixed look counts as a change even if m_shown already equals the new source.
    BOOL changed = m_bShowMixed;
    m_bShowMixed = FALSE;
    const esBrushInfo& source = selection ? *selection : m_chosen;
    if (!m_shown.IsEqual(&source))
    {
        m_shown = source;
        changed = TRUE;
    }
    return changed;
}

BOOL epBrushButtonValue::TakeChanged()
{
    // Reading clears the flag, so a second call gives FALSE until SetBrush runs again.
    const BOOL changed = m_bChanged;
    m_bChanged = FALSE;
    return changed;
}
