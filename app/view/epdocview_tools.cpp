// The shape-tool commands 1500-1693: which shape kind each arms, the parameter dialogs some of
// them ask first, and the record of the arming command in the agent.
#include "app/view/epdocview.h"

#include <afxwin.h>

#include "app/dialogs/function/epdlglabletext.h"
#include "app/dialogs/shape/epdlgtoolparam.h"
#include "app/shell/epmainframe.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegformulabox.h"
#include "document/style/esstylesheet.h"

namespace
{
// A command's kind is found by its distance from the first id, so a 0 in the list holds the place
// of an id without a tool; removing it would shift all the later ones.
struct ShapeToolRun
{
    UINT first;
    std::initializer_list<WORD> kinds;
};

// Runs of consecutive ids and the kinds they arm, in id order.
const ShapeToolRun kShapeToolRuns[] = {
    {1501, {0x6001, 0x4701, 0x4702, 0x4281, 0x4283, 0x4284, 0x42C1, 0x4307, 0x4708}},
    {1511, {0x4703, 0x4282, 0x4306, 0x4705, 0x4704}},
    {1516, {0x4286, 0x4087}},
    {1519, {0x4285}},
    {1531, {0x5001, 0x5002, 0x6004, 0x6009, 0x6007, 0x600A, 0x600B, 0x500D, 0x6005, 0x4C0E,
            0x480F, 0x410B, 0x410C, 0x410D, 0x5005, 0x6003, 0x4488, 0x4489, 0x6002, 0x4A8A}},
    {1553, {0x600E}},
    {1561, {0x8816, 0x8818, 0x8817, 0x880D, 0x880E}},
    {1567, {0x8801, 0x8803, 0x8804, 0x8805, 0x8808, 0x8809, 0x880A, 0x880B, 0x880C}},
    {1578, {0x8818, 0x8817}},
    {1582, {0x8819}},
    {1589, {0x8807}},
    {1591, {0x9031, 0x9032, 0x9434, 0x9001, 0x9011, 0x9021, 0x9002, 0x9012, 0x9022, 0x9003, 0x9013,
            0x9023, 0x9404, 0x9414, 0x9424}},
    {1620, {0x7001, 0x7002, 0x6006, 0x710A, 0x710B, 0x710C, 0x7102, 0x7103, 0x7104}},
    {1630, {0x7105, 0x7106, 0x7107, 0x7108, 0x7109, 0x710D}},
    {1651, {0x600D, 0xA002, 0xA004, 0xA002}},
    {1661, {0xE001, 0xE002, 0xE003, 0xE101, 0xE102, 0xE107, 0xE100, 0xE103, 0xE105, 0xE106, 0xE10B,
            0xE10A, 0xE104, 0xE108, 0xE109}},
    {1676, {0xE280, 0xE281, 0xE282, 0xE286, 0xE283, 0xE285, 0, 0xE284, 0xE288, 0xE287, 0, 0, 0xE289}},
    {1689, {0xE501, 0xE402, 0xE401}},
};

const int kToolsCreatingFlag = 0x8000000;
} // namespace

// Gives the kind an id arms, or 0 for none. The dialog kind and multiplier are both 0 when no
// parameter is asked, and either pointer may be null.
int epDocView::ToolKindOf(UINT id, int* dialogKind, int* multiplier)
{
    int kind = 0;
    for (const ShapeToolRun& run : kShapeToolRuns)
        if (id >= run.first && id < run.first + run.kinds.size())
        {
            // Id 1513 lies in the run from 1511 at position 2, which gives 0x4306.
            kind = run.kinds.begin()[id - run.first];
            break;
        }
    int askKind = 0, times = 0;
    switch (id)
    {
    case 1661:
    case 1667: askKind = kind, times = 1; break;
    case 1670:
    case 1689:
    case 1690:
    case 1691: askKind = kind, times = 4; break;
    // The coil family asks the coil's own parameter.
    case 1676:
    case 1678:
    case 1680:
    // The dialog's kind differs from the armed one here: 1680 arms 0xE283 but asks with 0xE280.
    case 1684: askKind = 0xE280, times = 4; break;
    default: break;
    }
    if (dialogKind) *dialogKind = askKind;
    if (multiplier) *multiplier = times;
    return kind;
}

// Returns 0 on Cancel with the stored parameter untouched. On OK the entered value is scaled
// first: 5 with a multiplier of 4 is stored as 20.
int epDocView::AskToolParameter(int kind, int multiplier)
{
    epDlgParameter dialog(m_agent.GetMainFrame());
    dialog.SetKind(kind);
    if (m_agent.DoModal(&dialog, 1) != IDOK) return 0;
    esSnapManager::SetParam(multiplier * dialog.GetValue());
    return 1;
}

// Returns the kind to arm, or 0 on Cancel and for other ids. The numeric parameters go to the
// agent here, not to esSnapManager: an entry of 5 gives 5 for 1516 and 10 for 1517.
int epDocView::AskSpecialTool(UINT id)
{
    CWnd* parent = m_agent.GetMainFrame();
    if (id == 1516 || id == 1517)
    {
        const int kind = id == 1516 ? 0x4286 : 0x4087;
        epDlgParameter dialog(parent);
        dialog.SetKind(kind);
        if (m_agent.DoModal(&dialog, 1) != IDOK) return 0;
        // A star of n points has 2n vertices.
        m_agent.SetToolParam(id == 1516 ? dialog.GetValue() : 2 * dialog.GetValue());
        return kind;
    }
    if (id == 1518)
    {
        epDlgCurve dialog(parent);
        if (m_agent.DoModal(&dialog, 1) != IDOK) return 0;
        // Parameter and kind are both read from the dialog class itself, once OK has closed the
        // dialog.
        m_agent.SetToolParam(epDlgCurve::GetToolParam());
        return epDlgCurve::GetToolKind();
    }
    if (id == 1651)
    {
        epDlgLableText dialog(m_agent.GetStyleSheet(), parent);
        if (m_agent.DoModal(&dialog, 0) != IDOK) return 0;
        return 0x600D;
    }
    return 0;
}

// Finds the kind, asks what the tool needs, then arms it. Each cancelled dialog ends the command
// before anything is armed.
void epDocView::OnToolCommand(UINT id)
{
    // A running tool that creates nothing (the eraser, the clip...) ends first.
    if (!(m_agent.GetActiveTool() & kToolsCreatingFlag)) m_agent.SetActiveTool(0, 0);
    // These insert through a dialog and arm no tool, so they leave before the lookup and are not
    // recorded as the creating command.
    if (id == 1576 || id == 1577 || id == 1583)
    {
        InsertSymbolByDialog(id);
        return;
    }
    int askKind = 0, multiplier = 0;
    int kind = ToolKindOf(id, &askKind, &multiplier);
    // The answer replaces the table's kind. 1518 has no table entry at all, so its kind comes only
    // from here.
    if (id == 1516 || id == 1517 || id == 1518 || id == 1651)
        kind = AskSpecialTool(id);
    else if (askKind && !AskToolParameter(askKind, multiplier))
        return;
    // Catches ids outside the table, the places held by 0 and a cancelled special dialog alike.
    if (!kind) return;
    // The two formula-box tools differ by the chemical bit of the new boxes' style.
    if (id == 1652) esSegFormulaBox::m_wDefStyle &= (WORD)~0x8000u;
    // Both ids arm 0xA002, so this bit alone tells them apart. The style word is shared and keeps
    // the bit until the other tool is chosen.
    if (id == 1654) esSegFormulaBox::m_wDefStyle |= 0x8000u;
    if (!m_agent.BeginCreateShape(kind)) return;
    // Recorded only once the agent has accepted the tool, so a refusal keeps the earlier record.
    m_agent.SetCreationCommand(id);
}
