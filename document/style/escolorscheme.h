#pragma once
// A colour scheme: the twelve colours that scheme colour references name, and the flag that
// exchanges the light and dark colours. The scheme in force follows the process-wide colour set.
// A document keeps its schemes in the style sheet's colour-scheme list, which finds equal
// schemes by IsEqual and writes each one's index into it.
#include <windows.h>

class esColorScheme
{
public:
    // The default palette: black text, white background and ten accent colours.
    esColorScheme();
    esColorScheme(const esColorScheme&) = default;
    esColorScheme& operator=(const esColorScheme&) = default;
    virtual ~esColorScheme() {}

    // ARGB of a colour value under this scheme: direct colours unchanged, scheme references
    // resolved with their shade and alpha, anything else 0.
    DWORD GetColor(DWORD reference) const;
    // Slot 0 gives 0, slots above 12 give opaque black, else the slot's colour.
    DWORD GetSchemeColor(UINT index) const;
    // Slots 1 to 12 only.
    void SetSchemeColor(UINT index, DWORD colour);
    int IsSwap() const { return m_bSwap; }
    // The flag and the twelve colours; the index is not compared.
    int IsEqual(const esColorScheme* other) const;
    // A heap copy outside any list.
    esColorScheme* Clone() const;
    void SetSwap(int swap) { m_bSwap = swap; }

    // The one process-wide scheme, refreshed from the active colour set on every call. Read it on
    // the user-interface thread: the colour set changes there.
    static esColorScheme* GetActiveColorScheme();

    // Own index in the colour-scheme list; 0xFFFF while in none.
    WORD m_wIndex;

private:
    DWORD m_colors[12];
    int m_bSwap;
};
