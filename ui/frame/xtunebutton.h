#pragma once
// The slider button of a toolbar, as far as the toolbar panel builds it: its kind and the panel
// it belongs to. User-interface thread only.
#include "ui/frame/xtoolbarbutton.h"

class xToolbarTuneButton : public xToolbarButton
{
public:
    // The slider button of a toolbar; the panel is borrowed.
    xToolbarTuneButton(xBtnInfo* info, DWORD style, xToolbarPanel* panel);

    static const WCHAR* ID() { return u"xToolbarTuneButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

private:
    xToolbarPanel* m_pPanel; // borrowed
};
