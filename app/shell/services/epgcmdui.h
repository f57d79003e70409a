#pragma once
// Adapts the framework's command-update object to the graphics library's GCmdUI, so that the
// document library's own update rules (written against GCmdUI, without the framework) set the
// state of the element an update handler received. One lives on the stack of one handler.
#include <afxcmdui.h>

#include "base/znocopy.h"
#include "graphics/render/gdc.h"

class epGCmdUI : public eg_gui::GCmdUI
{
public:
    // The command-update object is borrowed: it must outlive the adapter. Its command id
    // becomes the adapter's, so that the library's rule knows which command it decides.
    explicit epGCmdUI(CCmdUI* cmdUI);
    // A copy would forward to the same element; the adapter is made where it is used.
    Z_NO_COPY(epGCmdUI);

    void Enable(int on) override;
    void SetCheck(int check) override;

private:
    CCmdUI* m_pCmdUI;
};
