/*
 * Starts each control with four equal borders, then edits style bits and borders in place; neither
 * kind of change raises the modified flag.
 */
#include "ui/controls/xbasecontrl.h"

#include "base/zsystem.h"

xBaseContrl::xBaseContrl()
    : m_size(0, 0), m_nLeftBorder(zPixel(2)), m_nRightBorder(zPixel(2)), m_nTopBorder(zPixel(2)),
      m_nBottomBorder(zPixel(2))
{
}

int xBaseContrl::ModifyStyle(DWORD add, DWORD remove)
{
    DWORD style = m_dwStyle;
    if (add) style |= add;
    // Removal comes last, so a bit named in both masks ends up cleared.
    if (remove) style &= ~remove;
    if (style == m_dwStyle) return 0;
    m_dwStyle = style;
    return 1;
}

void xBaseContrl::SetBoders(int left, int top, int right, int bottom)
{
    m_nLeftBorder = left;
    m_nTopBorder = top;
    m_nRightBorder = right;
    m_nBottomBorder = bottom;
}
