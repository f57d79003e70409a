// The input-mode group's controls and their connector.
#include "ui/frame/xinputmodepanel.h"

#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xtoolbarcheckbox.h"

ZOBJECT_IDENTITY(xInputModePanel, xToolbarPanel)

namespace
{
constexpr DWORD kModeRowStart = 0x100, kModeGroupStart = 0x200;

// A pen line in the current pen.
void ConnectorLine(HDC hdc, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(hdc, x1, y1, nullptr);
    ::LineTo(hdc, x2, y2);
}
} // namespace

xInputModePanel::xInputModePanel() {}

xInputModePanel::xInputModePanel(xBtnInfo* info, UINT firstId, UINT checkId) : xToolbarPanel(info, TRUE)
{
    struct Control
    {
        UINT id;
        bool radio;
        DWORD style;
        bool extra;
    };
    const Control controls[] = {
        {firstId, false, kModeGroupStart, true},    {firstId + 1, true, kModeRowStart, true},
        {checkId, false, kModeRowStart, true},      {firstId + 2, true, kModeGroupStart, false},
        {firstId + 3, true, kModeRowStart, false},  {firstId + 4, true, kModeRowStart, false},
    };
    for (const Control& c : controls)
    {
        xBtnInfo* entry = xBtnInfoList::Find(c.id);
        if (!entry) continue;
        xToolbarButton* button = c.radio ? new xToolbarRidioBox(entry, c.style) : new xToolbarCheckBox(entry, c.style);
        if (c.extra) button->SetExtraCx(zPixel(5));
        AddTail(button);
        if (&c == &controls[5]) m_pDimenButton = static_cast<xToolbarRidioBox*>(button);
    }
}

xBtnInfo* xInputModePanel::GetCheckedEntry() const
{
    return m_pDimenButton ? m_pDimenButton->GetButtonInfo() : nullptr;
}

void xInputModePanel::CheckDimenMode(xBtnInfo* entry)
{
    if (!m_pDockSite || !m_pDimenButton || !m_pDimenButton->ResetBtnInfo(entry)) return;
    zRect r = m_pDimenButton->GetButtonRect();
    if (xToolbarButton* above = m_pDimenButton->GetPrev(); above && above->GetButtonRect().Width() > r.Width())
    {
        r.right = r.left + above->GetButtonRect().Width();
        m_pDimenButton->SetRect(&r);
    }
    m_pDockSite->InvalidateRect(&r, TRUE);
}

void xInputModePanel::DoPaint(CDC* dc, const RECT* clip, DWORD)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    const int code = m_hit_manager.GetHitCode();
    xToolbarButton* hot = nullptr;
    if (m_hit_manager.GetHitPanel() == this && (code == 7 || code == 10))
        hot = dynamic_cast<xToolbarButton*>(m_hit_manager.GetHitObj());
    int hotState = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? 0x20 : 0x10;
    if (code == 10) hotState |= 0x8000;
    const COLORREF line = vm->GetColor(4);
    const bool framed = esVisualManager::GetVisualStyle() != 0;

    zRect radios[4];
    int count = 0;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        const int state = b == hot ? hotState : 0;
        auto* radio = dynamic_cast<xToolbarRidioBox*>(b);
        if (!radio)
        {
            b->DrawButton(dc, clip, state);
            continue;
        }
        const zRect rect = radio->GetButtonRect();
        if (count == 0)
        {
            // The first radio box heads the sub-modes: it stands on a pill of its own.
            const COLORREF frame = framed ? line : (COLORREF)-1;
            vm->draw_and_fill_round_rect(dc, rect, frame, vm->GetColor(40), rect.Height() / 2);
        }
        if (count < 4) radios[count++] = rect;
        if (b == hot)
            radio->DrawButtonEx(dc, rect, state);
        else
            radio->DrawButton(dc, &rect, state);
    }

    // The connector: from the first radio box to the bracket of the second column.
    const HDC hdc = dc->GetSafeHdc();
    HPEN pen = ::CreatePen(PS_SOLID, 1, line);
    HGDIOBJ old = ::SelectObject(hdc, pen);
    const int xa = radios[1].left - 1, xb = radios[1].left + zPixel(7);
    const int y1 = radios[1].CenterPoint().y, y2 = radios[2].CenterPoint().y, y3 = radios[3].CenterPoint().y;
    ConnectorLine(hdc, radios[0].right, y2, xb, y2);
    ConnectorLine(hdc, xa, y1, xb, y1);
    ConnectorLine(hdc, xa, y2, xb, y2);
    ConnectorLine(hdc, xa, y3, xb, y3);
    ConnectorLine(hdc, xa, y1, xa, y3);
    ::SelectObject(hdc, old);
    ::DeleteObject(pen);

    if (m_pConerButton) PaintConderButton(dc, clip);
}
