#pragma once
// A colour scheme: the twelve colours that scheme colour references name, and the flag that
// exchanges the light and dark colours. The scheme in force follows the process-wide colour set.
#include <windows.h>

class esColorScheme
{
public:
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
    void SetSwap(int swap) { m_bSwap = swap; }

    // The one process-wide scheme, refreshed from the active colour set on every call. Read it on
    // the user-interface thread: the colour set changes there.
    static esColorScheme* GetActiveColorScheme();

private:
    DWORD m_colors[12];
    int m_bSwap;
};
