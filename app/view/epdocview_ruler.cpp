// The rulers in the view's non-client strips: their own hit codes, and a press on the top strip
// that drags an indent marker, a tab stop or a table border of the caret's text into one undo
// step.
#include "app/view/epdocview.h"

#include "app/shell/epcommandids.h"
#include "base/zsystem.h"
#include "document/doc/esbasedoc.h"
#include "document/core/esprop.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"

namespace
{
// The hit codes of the strips: the corner, the top strip, the left strip.
constexpr LRESULT kHitRulerCorner = 101;
constexpr LRESULT kHitRulerTop = 102;
constexpr LRESULT kHitRulerLeft = 103;
// The controllers whose paragraphs the ruler edits: body, frame table, text box, notes.
constexpr UINT kRulerTextMask = 23;
constexpr int kUndoRulerIndent = 647;
constexpr int kUndoRulerTab = 573;
// The ruler family of the paragraph's property bag.
constexpr DWORD kRulerPropFamily = 4;
constexpr DWORD kTabActionBits = 0x0F000000;

// A press more than a few pixels inside both edges of a strip (the coordinate across it).
bool IsInsideStrip(int across)
{
    const int p = zPixel(4);
    return -epRuler::GetWidth() + p < across && across < -p;
}

WORD IndentItem(int code)
{
    switch (code)
    {
    case 1:
        return 0x5110; // first-line start
    case 6:
        return 0x5111; // other-lines start
    case 7:
        return 0x5102; // left indent
    default:
        return 0x5103; // right indent
    }
}
} // namespace

LRESULT epDocView::OnNcHitTest(CPoint point)
{
    if (m_agent.GetActiveTool() == 0 && (m_agent.GetViewFlags() & EP_VF_RULER))
    {
        POINT pt{point.x, point.y};
        ScreenToClient(&pt);
        if (pt.x < 0 && pt.y < 0) return kHitRulerCorner;
        if (pt.x < 0) return kHitRulerLeft;
        if (pt.y < 0) return kHitRulerTop;
    }
    return epView::OnNcHitTest(point);
}

LRESULT epDocView::OnNcLButtonDown(WPARAM wParam, LPARAM lParam)
{
    if ((LRESULT)wParam == kHitRulerTop)
    {
        POINT pt{(short)LOWORD(lParam), (short)HIWORD(lParam)};
        ScreenToClient(&pt);
        epRuler* ruler = m_agent.GetRuler();
        const DWORD hit = ruler->Update() ? ruler->HitTest(pt) : 0;
        if (hit >= 1 && hit <= 8)
            ApplyRulerIndentDrag((int)hit);
        else if (PressOnRulerTableMark(pt, 1))
            return 0;
        else if (hit & 0x01000000)
            ApplyRulerTabDrag(hit);
        else if (IsInsideStrip(pt.y) && PressOnRulerStrip(pt, 1))
            return DefWindowProc(WM_NCLBUTTONDOWN, 0, lParam);
    }
    else if ((LRESULT)wParam == kHitRulerLeft)
    {
        POINT pt{(short)LOWORD(lParam), (short)HIWORD(lParam)};
        ScreenToClient(&pt);
        if (m_agent.GetRuler()->Update() && PressOnRulerTableMark(pt, 0)) return 0;
        if (IsInsideStrip(pt.x) && PressOnRulerStrip(pt, 0)) return DefWindowProc(WM_NCLBUTTONDOWN, 0, lParam);
    }
    else if ((LRESULT)wParam == kHitRulerCorner)
        OnRulerCornerClick();
    return Default();
}

void epDocView::OnNcLButtonDblClk(UINT hitTest, CPoint point)
{
    if (hitTest == kHitRulerCorner && m_agent.GetTUI(kRulerTextMask))
        OnRulerCornerClick();
    else if (hitTest == kHitRulerTop || hitTest == kHitRulerLeft)
    {
        POINT pt{point.x, point.y};
        ScreenToClient(&pt);
        epRuler* ruler = m_agent.GetRuler();
        const DWORD hit = hitTest == kHitRulerTop && ruler->Update() ? ruler->HitTest(pt) : 0;
        // A double click on a strip opens the tab dialog, the paragraph dialog or the page setup.
        const UINT command = (hit & 0x01000000)       ? epcmd::kTabs
                             : (hit >= 1 && hit <= 8) ? epcmd::kParagraph
                                                      : epcmd::kPageSetup;
        SendMessage(WM_COMMAND, command, 0);
    }
    epView::OnNcLButtonDblClk(hitTest, point);
}

LRESULT epDocView::OnNcRButtonUp(WPARAM wParam, LPARAM lParam)
{
    if ((LRESULT)wParam == kHitRulerCorner)
    {
        POINT pt{(short)LOWORD(lParam), (short)HIWORD(lParam)};
        ScreenToClient(&pt);
        ShowRulerCornerMenu(pt);
    }
    return Default();
}

int epDocView::PressOnRulerStrip(POINT client, int top)
{
    const POINT doc = m_agent.ClientToDoc(client, -1);
    const int side = m_agent.HitTestPageBorder(top ? 1 : 2, doc);
    // With Alt the edge of this page's text area moves, not the margin its master gives all pages.
    if (side) return m_agent.DragPageMargin(::GetKeyState(VK_MENU) < 0 ? 0 : 1, side);
    if (!m_agent.GetTUI(ES_TUI_ANY)) return m_agent.DragRefLine(top ? 1 : 0, -1);
    return 0;
}

int epDocView::PressOnRulerTableMark(POINT client, int top)
{
    tag_TABLELINE line{};
    if (!m_agent.GetRuler()->HitTestTableLine(client, top, &line)) return 0;
    const UINT flags = (::GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) | (::GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
    return m_agent.DragRulerTableLine(line, flags);
}

void epDocView::ApplyRulerIndentDrag(int code)
{
    int value = 0;
    if (m_agent.GetRuler()->DragIndent(code, value) > 0)
        if (esTextUI* ui = m_agent.GetTUI(kRulerTextMask))
        {
            epViewModify step(&m_agent, kUndoRulerIndent);
            if (step)
            {
                esPropManager bag(m_agent.GetStyleSheet());
                bag.GetPropGroup(ES_PROP_PARAGRAPH, nullptr)->UpdateItem(IndentItem(code), value, 1);
                ui->SaveProp(&bag, kRulerPropFamily);
                ui->SetModifiedFlags(0);
                if (step.End(1, 0)) ui->UpdateSelInfo(1, 1);
            }
        }
    m_agent.UpdateRuler(1, 1, 1);
}

void epDocView::ApplyRulerTabDrag(DWORD code)
{
    int position = 0;
    if (m_agent.GetRuler()->DragTab(code, position) > 0)
        if (esTextUI* ui = m_agent.GetTUI(kRulerTextMask))
        {
            epViewModify step(&m_agent, kUndoRulerTab);
            if (step)
            {
                ui->ModifyTabs((int)(code & ~kTabActionBits), position, zFtoL(500 / (m_agent.GetZoom() / 100.0)));
                ui->SetModifiedFlags(0);
                if (step.End(1, 0)) ui->UpdateSelInfo(1, 1);
            }
        }
    m_agent.UpdateRuler(1, 1, 1);
}
