// The plain face of a document tab, one look per style family, until the painter units give
// each style its own.
#include "ui/controls/xvisualmanager.h"

void xVisualManager::OnDrawDocTab(CDC* dc, zRect rect, int active, int hot, int, COLORREF tabColour,
                                  eu_positon position)
{
    if (!dc || rect.right <= rect.left || rect.bottom <= rect.top) return;
    if (GetVisualStyle() == 0)
    {
        if (!active)
        {
            OnDrawTab(dc, rect, active, hot, 0, 0, position);
            return;
        }
        dc->Draw3dRect(&rect, clrTabFrameLight, clrTabFrameDark);
        rect.left += 1;
        rect.top += 1;
        rect.right -= 1;
        if (rect.right > rect.left && rect.bottom > rect.top) dc->FillSolidRect(&rect, tabColour);
        return;
    }
    // Styles 1 and 2 leave resting inactive tabs to the strip's background.
    if (!active && !hot) return;
    if (!active)
    {
        tabColour = clrTabHot;
        rect.top -= 1;
        rect.bottom += 1;
        rect.left += 2;
        rect.right -= 2;
        if (rect.right <= rect.left) return;
    }
    dc->FillSolidRect(&rect, tabColour);
    if (active)
    {
        HBRUSH frame = ::CreateSolidBrush(clrTabFrameLight);
        ::FrameRect(dc->GetSafeHdc(), &rect, frame);
        ::DeleteObject(frame);
    }
}
