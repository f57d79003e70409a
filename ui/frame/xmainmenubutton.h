#pragma once
// The main-menu button at the left of the toolbar container's tab strip: its caption centred on
// the main-menu face. It is never routed through update UI and never disabled; a click posts its
// command through the container. User-interface thread only.
#include "ui/frame/xtoolbarbutton.h"

class xMainMenuButton : public xToolbarButton
{
public:
    // Button type 4.
    xMainMenuButton(xBtnInfo* info, DWORD style);

    static const WCHAR* ID() { return u"xMainMenuButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The strip's height plus one; the caption's width (at least metric 18) plus both paddings.
    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    UINT OnUpdateCmdUI(CWnd*) override { return 0; }
};
