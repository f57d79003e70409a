#pragma once
// The visual manager: the source of the interface colours that page edges and frames are drawn
// in, and the switch that says whether a visual style is active. The program registers its own
// manager; library code asks GetCurrentManager, which falls back to a default one whose colours
// are all 0 (black).
#include <windows.h>

class esVisualManager
{
public:
    // A new manager registers itself as the current one; destroying it unregisters it.
    esVisualManager();
    virtual ~esVisualManager();
    esVisualManager(const esVisualManager&) = delete;
    esVisualManager& operator=(const esVisualManager&) = delete;

    // The registered manager; a default one is made and registered when there is none.
    static esVisualManager* GetCurrentManager();
    // Nonzero while a visual style is active.
    static int GetVisualStyle() { return m_nVisualStyle; }
    static void SetVisualStyle(int style) { m_nVisualStyle = style; }

    // Interface colour number index as a GDI colour (0x00BBGGRR).
    virtual DWORD GetColor(int index);

private:
    static esVisualManager* m_pCurrent;
    static int m_nVisualStyle;
};
