// The engineering-symbol tools that ask their dialog first: the dialog's creation code is the
// kind the shape creator is armed with, and the tool is recorded as the creation's command.
#include "app/view/epdocview.h"

#include "app/dialogs/function/epdlggongca.h"
#include "app/dialogs/function/epdlgsymbolkind.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epmainframe.h"

int epDocView::InsertSymbolByDialog(UINT tool)
{
    WORD kind = 0;
    CWnd* parent = m_agent.GetMainFrame();
    // The second symbol dialog is the roughness symbol's, the first the part-number balloon's, the
    // third the tolerance frame's.
    if (tool == epcmd::kSymbolDialog2)
    {
        epDlgCCD dialog(parent);
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
        kind = dialog.GetCode();
    }
    else if (tool == epcmd::kSymbolDialog1)
    {
        epDlgBzNum dialog(parent);
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
        kind = dialog.GetCode();
    }
    else if (tool == epcmd::kSymbolDialog3)
    {
        epDlgGongCa dialog(parent);
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
        kind = dialog.GetCode();
    }
    if (!kind || !m_agent.BeginCreateShape(kind)) return 0;
    m_agent.SetCreationCommand(tool);
    return 1;
}
