#pragma once
// A master page: the paper a page is laid out on. This share holds its size, margins and the
// landscape bit, and the three ways a new master is set up.
#include <windows.h>
#include "base/zgeometry.h"

class esMstPage
{
public:
    esMstPage() : m_size{0, 0}, m_rcMargins{0, 0, 0, 0}, m_dwPageStyle(0), m_wColorScheme(0) {}
    esMstPage(const esMstPage&) = delete;
    esMstPage& operator=(const esMstPage&) = delete;

    // Paper 40000 x 40000, margins left and top 20000, right and bottom 0.
    void InitAsOld();
    // Client sides a whole number of centimetres, one fewer than fit, centred.
    void InitAsSlideMaster(SIZE size, WORD colourScheme);
    // The margins as given.
    void InitAsPaperMaster(SIZE size, const RECT* margins);

    SIZE GetPaperSize() const { return m_size; }
    // left, top, right, bottom
    const RECT& GetMargins() const { return m_rcMargins; }
    int IsLandscape() const { return (m_dwPageStyle & 1) ? 1 : 0; }

private:
    void SetLandscape();

    SIZE m_size;
    RECT m_rcMargins;
    // Bit 0 landscape.
    DWORD m_dwPageStyle;
    WORD m_wColorScheme;
};
