#pragma once
// A container of tabbed panels (the ribbon's tab strip and the side bars' tab groups): one of its
// panels is the active one, shown under its tab. Here the least the frame's tab activation
// needs: which child is active, and the switch to another; the container's own layout, tab
// drawing and expansion come with the docking bars.
#include "ui/frame/xpanellist.h"

class xToolbarContainer : public xPanelList
{
public:
    xToolbarContainer() = default;

    static const WCHAR* ID() { return u"xToolbarContainer"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // A child of this container becomes the active panel and the container redraws; anything
    // else is ignored. The panel is borrowed.
    void SetActiveTabPanel(xBaseControlPanel* panel);
    xBaseControlPanel* GetActiveTabPanel() const { return m_pActiveTab; }

protected:
    xBaseControlPanel* m_pActiveTab = nullptr; // borrowed: one of the children
};
