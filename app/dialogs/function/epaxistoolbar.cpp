// The axis preview's toolbar.
#include "app/dialogs/function/epaxistoolbar.h"

#include "app/dialogs/function/epwndaxis.h"
#include "ui/controls/xvisualcontrol.h"

IMPLEMENT_DYNAMIC(epAxisToolbar, epMiniToolbar)

void epAxisToolbar::Setup(epWndAxis* owner)
{
    m_pOwner = owner;
    // The order here is the order in which the buttons are added; the layout is recalculated once
    // all four are in.
    for (int command : {EP_AXCMD_RESET, EP_AXCMD_KEEP, EP_AXCMD_TAKEBACK, EP_AXCMD_CLEAR})
        AddButton(command);
    RecalcLayout();
    SetBackColor(xVisualControl::GetDlgBkColor(1));
}

void epAxisToolbar::DrawToolbar(CDC* dc)
{
    RefreshStates();
    epMiniToolbar::DrawToolbar(dc);
}

void epAxisToolbar::UpdateButton(CCmdUI* cmdUI)
{
    // This only ever enables; with no owner or an unavailable command the state is left alone.
    if (m_pOwner && m_pOwner->IsCommandEnabled((int)cmdUI->m_nID)) cmdUI->Enable(TRUE);
}

BOOL epAxisToolbar::OnButtonClick(int index)
{
    const epToolButon* b = GetButton(index);
    // The owner is asked again because its state may have changed since the last drawing.
    if (!b || !m_pOwner || !m_pOwner->IsCommandEnabled(b->m_nCommand)) return FALSE;
    m_pOwner->RunCommand(b->m_nCommand);
    return TRUE;
}
