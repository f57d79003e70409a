#pragma once
// One page of the main toolbar band: toolbar panels lined up left to right as groups, each with
// its caption along the bottom and a separator after it. The program fills a page with groups
// (CreateToolbarPanel) and docks it with the frame's DockMainToolbar, which puts it as a tab
// into the main dock bar's one container. When the groups do not fit, expanded mother buttons
// collapse, oldest first, until they do; the most recently expanded one never does.
//
// The page owns its groups through the list (they are auto-delete); the descriptions are
// borrowed from the command registry. User-interface thread only.
#include "ui/frame/xpanellist.h"

class xToolbarButton;
class xToolbarPanel;

class xDockPanel : public xPanelList
{
public:
    // Margins of zPixel(2).
    xDockPanel();
    // Margins 2, 1, 2, 3 (left, top, right, bottom) and the page's tab from the description.
    explicit xDockPanel(xBtnInfo* info);

    static const WCHAR* ID() { return u"xDockPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // A new captioned group at the end of the page, for the caller to fill.
    xToolbarPanel* CreateToolbarPanel(xBtnInfo* info);
    // A mother button of a group was clicked: it expands (stamped now) or collapses, and the
    // groups are placed again.
    void OnOwnerButtonClicked(xToolbarButton* button);

    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    zRect RecalcLayout(zRect rect, DWORD flags) override;

    BOOL IsCompactPage() const { return m_bCompactPage; }
    // Half the gap between two groups and the inset of a group caption.
    static int m_cxOffset;

protected:
    void RelayoutPosition();

    BOOL m_bCompactPage = FALSE;
};
