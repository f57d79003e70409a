#pragma once
// Adapts the framework's command-update object to the graphics library's GCmdUI, so that
// library code can report a command's state without the framework.
#include <afxcmdui.h>

#include "graphics/render/gdc.h"

class epGCmdUI : public eg_gui::GCmdUI
{
public:
    // The command-update object is borrowed: it must outlive the adapter.
    explicit epGCmdUI(CCmdUI* cmdUI);
    void Enable(int on) override;
    void SetCheck(int check) override;

private:
    CCmdUI* m_pCmdUI;
};
