#pragma once
// The window-less base of self-drawn content controls: a modified flag that asks for a new
// layout before the next paint, the laid-out content size, a word of style bits and four
// borders between the host's client edges and the content. Host client coordinates (device
// points) and content coordinates (logical points, origin inside the left and top borders)
// convert through the left and top borders.
#include <windows.h>
#include "base/zgeometry.h"

class xBaseContrl
{
public:
    xBaseContrl();
    virtual ~xBaseContrl() = default;
    xBaseContrl(const xBaseContrl&) = default;
    xBaseContrl& operator=(const xBaseContrl&) = default;

    void SetModifiedFlags() { m_bModified = 1; }
    int IsModified() const { return m_bModified; }
    zSize GetSize() const { return m_size; }
    DWORD CheckStyle(DWORD mask) const { return m_dwStyle & mask; }
    // 1 when the style changed.
    int ModifyStyle(DWORD add, DWORD remove);
    void SetBoders(int left, int top, int right, int bottom);
    void SetLeftBoder(int border) { m_nLeftBorder = border; }
    void SetTopBoder(int border) { m_nTopBorder = border; }
    void SetRightBoder(int border) { m_nRightBorder = border; }
    void SetBottomBoder(int border) { m_nBottomBorder = border; }
    int GetLeftBoder() const { return m_nLeftBorder; }
    int GetTopBoder() const { return m_nTopBorder; }
    int GetRightBoder() const { return m_nRightBorder; }
    int GetBottomBoder() const { return m_nBottomBorder; }

    int toDpX(int x) const { return x + m_nLeftBorder; }
    int toDpY(int y) const { return y + m_nTopBorder; }
    int toLpX(int x) const { return x - m_nLeftBorder; }
    int toLpY(int y) const { return y - m_nTopBorder; }

protected:
    int m_bModified = 1;
    zSize m_size;
    DWORD m_dwStyle = 0;
    int m_nLeftBorder;
    int m_nRightBorder;
    int m_nTopBorder;
    int m_nBottomBorder;
};
