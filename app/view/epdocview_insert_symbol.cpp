// The engineering-symbol tools that ask their dialog first: the dialog's creation code is the
// kind the shape creator is armed with, and the tool is recorded as the creation's command.
#include "app/view/epdocview.h"

#include "app/dialogs/function/epdlggongca.h"
#include "app/dialogs/function/epdlgsymbolkind.h"
#include "app/shell/epmainframe.h"

namespace
{
constexpr UINT kToolRoughness = 1576, kToolPartNumber = 1577, kToolTolerance = 1583;
} // namespace

int epDocView::InsertSymbolByDialog(UINT tool)
{
    WORD kind = 0;
    CWnd* parent = m_agent.GetMainFrame();
    if (tool == kToolRoughness)
    {
        epDlgCCD dialog(parent);
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
        kind = dialog.GetCode();
    }
    else if (tool == kToolPartNumber)
    {
        epDlgBzNum dialog(parent);
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
        kind = dialog.GetCode();
    }
    else if (tool == kToolTolerance)
    {
        epDlgGongCa dialog(parent);
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
        kind = dialog.GetCode();
    }
    if (!kind || !m_agent.BeginCreateShape(kind)) return 0;
    m_agent.SetCreationCommand(tool);
    return 1;
}
