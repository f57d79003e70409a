#pragma once
// A bitmap of the screen's format selected into a memory DC and handed to MFC drawing code as a
// CDC: where the previews and pop-up rows of a target draw. All of it is given back at the end.
#include <afxwin.h>

#include "base/znocopy.h"

class FuzzMemoryDC
{
public:
    FuzzMemoryDC(int width, int height)
        : m_screen(::GetDC(nullptr)), m_memory(::CreateCompatibleDC(m_screen)),
          m_bitmap(::CreateCompatibleBitmap(m_screen, width, height)),
          m_old(::SelectObject(m_memory, m_bitmap))
    {
        dc.Attach(m_memory);
    }
    ~FuzzMemoryDC()
    {
        dc.Detach();
        ::SelectObject(m_memory, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_memory);
        ::ReleaseDC(nullptr, m_screen);
    }
    Z_NO_COPY(FuzzMemoryDC);

    CDC dc;

private:
    HDC m_screen;
    HDC m_memory;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};
