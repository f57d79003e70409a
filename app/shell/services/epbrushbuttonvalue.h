#pragma once
// The value behind the main toolbar's fill picker (value id 4 of the frame's value manager): a
// whole brush, not only a colour. It keeps the brush the user chose, the brush the current
// selection has, and the "mixed" look shown when the selection has no common brush; commands
// put new brushes in and the view's update handlers say what the selection shows.
// User-interface thread only.
#include "document/core/esbrushinfo.h"
#include "ui/frame/xbuttonvalue.h"

class epBrushButtonValue : public xButtonValue
{
public:
    epBrushButtonValue(eValID key, DWORD value);

    ZOBJECT_IDENTITY_DECL(epBrushButtonValue);

    // The brush goes into what the button shows and becomes the chosen one; the value counts
    // as changed.
    void SetBrush(const esBrushInfo& brush);
    // The chosen brush becomes solid of the colour; the value word keeps the colour with its
    // alpha bits (a colour of 0x1000000 or more), or with its colour-code bits 0xFF00 (a colour
    // code), else 0.
    void SetSolidColour(DWORD colour);
    // What the button shows: the mixed look, or the selection's brush (the chosen one without a
    // selection). TRUE when that changed.
    BOOL UpdateFromSelection(BOOL mixed, const esBrushInfo* selection);
    // Whether a command put a new brush in since the last question.
    BOOL TakeChanged();
    const esBrushInfo& GetBrushInfo() const { return m_chosen; }
    // The brush the button draws now.
    const esBrushInfo& GetShownBrush() const { return m_bShowMixed ? m_mixed : m_shown; }

private:
    esBrushInfo m_chosen;
    esBrushInfo m_mixed;
    esBrushInfo m_shown;
    BOOL m_bShowMixed = TRUE;
    BOOL m_bChanged = FALSE;
};
