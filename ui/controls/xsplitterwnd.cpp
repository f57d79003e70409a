// The document frames' splitter: the platform's splitter with the framework's sizes.
#include "ui/controls/xsplitterwnd.h"

IMPLEMENT_DYNAMIC(xSplitterWnd, CSplitterWnd)

xSplitterWnd::xSplitterWnd()
{
    CheckBorderSize();
}

void xSplitterWnd::CheckBorderSize()
{
    m_cxSplitter = m_cySplitter = 6;
    m_cxSplitterGap = m_cySplitterGap = 6;
    m_cxBorder = m_cyBorder = 2;
}
