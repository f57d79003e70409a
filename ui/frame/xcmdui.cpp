// The update object of a toolbar button and the table of live update objects.
#include "ui/frame/xcmdui.h"
#include "ui/frame/xtoolbarbutton.h"

xCmdUI::xCmdUI(DWORD dwFlags) : m_dwFlags(dwFlags), m_pButton(nullptr)
{
    m_nIndex = kMarker;
    Register();
}

xCmdUI::xCmdUI(xToolbarButton* pButton) : m_dwFlags(pButton ? pButton->GetFlags() : 0), m_pButton(pButton)
{
    m_nIndex = kMarker;
    Register();
}

xCmdUI::~xCmdUI()
{
    Unregister();
}

void xCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (bOn)
        m_dwFlags &= ~0x4u;
    else
        m_dwFlags |= 0x4;
}

void xCmdUI::SetCheck(int nCheck)
{
    if (nCheck == 0)
        m_dwFlags &= ~(0x8u | 0x100000u);
    else if (nCheck == 1)
        m_dwFlags = (m_dwFlags | 0x8) & ~0x100000u;
    else
        m_dwFlags |= 0x8 | 0x100000;
}

void xCmdUI::SetRadio(BOOL)
{
    m_dwFlags |= 0x80000000u;
}

void xCmdUI::Register()
{
    zSectionLocker hold(m_mapObj.GetSection());
    CCmdUI* self = this;
    for (unsigned i = 0; i < m_mapObj.GetCount(); i++)
        if (!m_mapObj[i])
        {
            m_mapObj.SetAt(i, self);
            return;
        }
    m_mapObj.Add(self);
}

void xCmdUI::Unregister()
{
    zSectionLocker hold(m_mapObj.GetSection());
    CCmdUI* self = this;
    int slot = m_mapObj.Find(self);
    if (slot >= 0) m_mapObj.SetAt((unsigned)slot, nullptr);
}

xCmdUI* xCmdUI::cast_ptr(CCmdUI* pCmdUI)
{
    // A null pointer would match the first free slot.
    if (!pCmdUI) return nullptr;
    zSectionLocker hold(m_mapObj.GetSection());
    return m_mapObj.Find(pCmdUI) >= 0 ? static_cast<xCmdUI*>(pCmdUI) : nullptr;
}
