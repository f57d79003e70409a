#pragma once
// The panel that holds a row or block of toolbar buttons, as far as its buttons need it so far:
// its identity, and the owner window (the panel base's) that a clicked button posts its command
// to. The buttons' chain, their layout, painting and mouse handling belong to the panel's own
// unit.
#include "ui/frame/xpanellist.h"

class xToolbarPanel : public xControlBarPanel
{
public:
    xToolbarPanel() = default;

    static const WCHAR* ID() { return u"xToolbarPanel"; }
    int isOf(const WCHAR* name) const override { return zObject::IsSameName(name, ID()); }
    int isKindOf(const WCHAR* name) const override
    {
        return zObject::IsSameName(name, ID()) || xControlBarPanel::isKindOf(name);
    }
    const WCHAR* className() const override { return xControlBarPanel::ID(); }
};
