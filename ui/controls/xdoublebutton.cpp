// The double button: two descriptions, the checked bit choosing the face.
#include "base/znocopy.h"
#include "ui/controls/xdoublebutton.h"

#include <utility>
#include "ui/frame/xbtninfo.h"

class xDoubleButton::FaceScope
{
public:
    explicit FaceScope(const xDoubleButton* button)
        : m_button(const_cast<xDoubleButton*>(button)), m_first(button->m_pInfo)
    {
        m_button->m_pInfo = button->GetButtonInfo();
    }
    // The first description comes back even when the call changed the checked bit.
    ~FaceScope() { m_button->m_pInfo = m_first; }
    Z_NO_COPY(FaceScope);

private:
    xDoubleButton* m_button;
    xBtnInfo* m_first;
};

xDoubleButton::xDoubleButton() = default;

xDoubleButton::xDoubleButton(xBtnInfo* first, xBtnInfo* second, DWORD style)
    : xToolbarButton(first, style), m_pInfo2(second)
{
}

xDoubleButton::~xDoubleButton() = default;

ZOBJECT_IDENTITY(xDoubleButton, xToolbarButton)

BOOL xDoubleButton::HasCommandID(UINT id) const
{
    return (m_pInfo && m_pInfo->m_nID == id) || (m_pInfo2 && m_pInfo2->m_nID == id);
}

BOOL xDoubleButton::GetHitcode(CPoint pt, X_HIT_CODE* hit)
{
    FaceScope face(this);
    return xToolbarButton::GetHitcode(pt, hit);
}

xBitmap* xDoubleButton::GetImage(int& imageId)
{
    FaceScope face(this);
    return xToolbarButton::GetImage(imageId);
}

void xDoubleButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    FaceScope face(this);
    xToolbarButton::DrawButton(dc, clip, state);
}

zSize xDoubleButton::CalcButtonSize(panel_mode mode)
{
    FaceScope face(this);
    return xToolbarButton::CalcButtonSize(mode);
}

BOOL xDoubleButton::OnButtonClicked(xToolbarPanel* panel)
{
    FaceScope face(this);
    return xToolbarButton::OnButtonClicked(panel);
}

const WCHAR* xDoubleButton::GetText()
{
    FaceScope face(this);
    return xToolbarButton::GetText();
}

void xDoubleButton::ResetAccelText(CFrameWnd* frame)
{
    FaceScope face(this);
    xToolbarButton::ResetAccelText(frame);
}

UINT xDoubleButton::OnUpdateCmdUI(CWnd* target)
{
    FaceScope face(this);
    return xToolbarButton::OnUpdateCmdUI(target);
}

BOOL xDoubleButton::IsHasImageArea() const
{
    FaceScope face(this);
    return xToolbarButton::IsHasImageArea();
}

void xDoubleButton::CheckSwitch(UINT id)
{
    if (m_pInfo && m_pInfo->m_nID != id) SwitchInfo();
}

void xDoubleButton::SwitchInfo()
{
    std::swap(m_pInfo, m_pInfo2);
}
