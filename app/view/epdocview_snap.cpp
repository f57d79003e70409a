// The snap switches of drawing, the document's guide flags and clearing the guides, and the
// reference line's origin marker and kind.
#include "app/view/epdocview.h"

#include "app/dialogs/page/epdlgsnappoint.h"
#include "app/shell/epcommandids.h"

#include <afxcmdui.h>

#include <cmath>

#include "app/agents/epsnapmanager.h"
#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/epdlgaddguides.h"
#include "app/dialogs/page/epdlggulinestyle.h"
#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/core/esmatrix.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esrefline.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xcmdui.h"
#include "ui/frame/xtoolbarbutton.h"

namespace
{
// The two switches that make the groups below usable.
constexpr DWORD kSnapGroupA = 0x1000000;
constexpr DWORD kSnapGroupB = 0x2000000;
// A toolbar button that shows the current choice of its menu.
constexpr DWORD kShowsChoice = 0x20000;
// Every edit controller kind, and the kinds that keep a guide from being added.
constexpr UINT kSnapTextKind = 31;
constexpr UINT kGuideTextKind = 23;
// The undo step of clearing the guides.
constexpr int kStepClearGuides = 429;
// The edit modes under which the kind of the reference line can be chosen.
constexpr DWORD kRefKindModes = 7;
} // namespace

// Maps a snap command to its bit in the option word shared by OnSnapOption and OnUpdateSnapOption.
// A result of 0 means the command has no switch, and both callers then do nothing.
DWORD epDocView::SnapBitOfCommand(UINT id)
{
    // Indexed by distance from EP_ID_SNAP_FIRST, so the order must follow the command ids without
    // gaps. The two zeros hold the places of ids that have no bit; removing them would shift every
    // later command onto a wrong switch.
    static const DWORD kBits[] = {
        0x1000000, 0x2000000, 0x4000000, 0, 0, // 34690-34694
        2, 64, 256, 8, 16, 512, 2048,          // 34695-34701
        0x10000, 0x20000, 0x40000, 0x100000, 0x200000, 0x400000, 0x800000, // 34702-34708
        0x8000000, 1024,                       // 34709, 34710
    };
    // Keeps the index inside the table, since the subtraction below is unsigned and an id under
    // the first would wrap to a huge value.
    if (id < EP_ID_SNAP_FIRST || id > EP_ID_SNAP_LAST) return 0;
    return kBits[id - EP_ID_SNAP_FIRST];
}

void epDocView::OnSnapOption(UINT id)
{
    const DWORD bit = SnapBitOfCommand(id);
    if (!bit) return;
    const DWORD option = esSnapManager::GetSnapOption();
    // Flips just this command's bit and hands the whole word back: with option 0x1000002 and bit 2
    // the result is 0x1000000, and the next press restores 0x1000002.
    m_agent.GetSnapManager()->UpdateSnapOption((option & bit) ? (option & ~bit) : (option | bit));
    // Only the grid's switch changes what the page shows.
    if (id == EP_ID_SNAP_GRID) RefreshView();
}

void epDocView::OnUpdateSnapOption(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    const UINT id = cmdUI->m_nID;
    const DWORD bit = SnapBitOfCommand(id);
    if (!bit) return;
    const DWORD option = esSnapManager::GetSnapOption();
    cmdUI->SetCheck((option & bit) ? 1 : 0);
    // A switch in either range is usable only while its group's master bit is set: the first range
    // ends with the grid's command, the second is the seven ids after it. The check mark is set
    // separately, so a switch can show as checked while greyed. For ids outside both ranges Enable
    // is not called.
    if (id >= EP_ID_SNAP_FIRST + 5 && id <= EP_ID_SNAP_GRID) cmdUI->Enable((option & kSnapGroupA) != 0);
    if (id >= EP_ID_SNAP_GRID + 1 && id <= EP_ID_SNAP_GRID + 7) cmdUI->Enable((option & kSnapGroupB) != 0);
}

// ---------------------------------------------------------------- the document's guides

void epDocView::OnGuideFlag(UINT id)
{
    // The first argument of OnReflineStyleChange goes with the argument that carries the new
    // value: 2 with the third, 1 with the second. The flag toggled by kShowGuides is the one
    // OnGuideStyle loads into m_bLock; the other flag, when set, makes OnGuideStyle return at
    // once.
    esDocument* doc = m_agent.GetDocument();
    if (!doc) return;
    const DWORD flags = doc->GetHeaderFlags();
    if (id == epcmd::kShowGuides)
        doc->OnReflineStyleChange(2, 0, (flags & ES_HDR_REFLINE_B) ? 0 : 1, 0, 0);
    else
        doc->OnReflineStyleChange(1, (flags & ES_HDR_REFLINE_A) ? 0 : 1, 0, 0, 0);
    RefreshView();
}

void epDocView::OnUpdateGuideFlag(CCmdUI* cmdUI)
{
    esDocument* doc = m_agent.GetDocument();
    const DWORD flags = doc ? doc->GetHeaderFlags() : 0;
    const DWORD bit = cmdUI->m_nID == epcmd::kShowGuides ? ES_HDR_REFLINE_B : ES_HDR_REFLINE_A;
    cmdUI->SetCheck((flags & bit) ? 1 : 0);
}

void epDocView::OnUpdateAddGuide(CCmdUI* cmdUI)
{
    esPageList* pages = m_agent.GetPageList();
    cmdUI->Enable(!m_agent.GetTUI(kGuideTextKind) && pages && pages->GetRefLine());
}

void epDocView::OnClearGuides()
{
    esPageList* pages = m_agent.GetPageList();
    esRefLine* lines = pages ? pages->GetRefLine() : nullptr;
    if (!lines) return;
    // The step must be open before the lines are touched, because Clear receives its undo object.
    // The view is redrawn only if End reports success.
    epViewModify step(&m_agent, kStepClearGuides);
    if (!step) return;
    lines->Clear(step.GetUndo());
    if (step.End(0, 0)) RefreshView();
}

// ---------------------------------------------------------------- the reference line

DWORD epDocView::RefKindOfCommand(UINT id)
{
    // RefCommandOfKind is the inverse of this switch, so a new kind has to be added to both. Kinds
    // are the mode bits already shifted down by 8; ids not listed give 0, which maps back to
    // EP_ID_REFLINE_FIRST.
    switch (id)
    {
    case EP_ID_REFLINE_FIRST + 1: return 16;
    case EP_ID_REFLINE_FIRST + 2: return 32;
    case EP_ID_REFLINE_FIRST + 5: return 1;
    case EP_ID_REFLINE_FIRST + 6: return 2;
    case EP_ID_REFLINE_FIRST + 7: return 4;
    case EP_ID_REFLINE_LAST: return 8;
    default: return 0;
    }
}

UINT epDocView::RefCommandOfKind(DWORD kind)
{
    switch (kind)
    {
    case 1: return EP_ID_REFLINE_FIRST + 5;
    case 2: return EP_ID_REFLINE_FIRST + 6;
    case 4: return EP_ID_REFLINE_FIRST + 7;
    case 8: return EP_ID_REFLINE_LAST;
    case 16: return EP_ID_REFLINE_FIRST + 1;
    case 32: return EP_ID_REFLINE_FIRST + 2;
    default: return EP_ID_REFLINE_FIRST;
    }
}

void epDocView::OnShowOrigin()
{
    esPageList* pages = m_agent.GetPageList();
    esRefLine* lines = pages ? pages->GetRefLine() : nullptr;
    if (!lines) return;
    // XOR toggles the marker and leaves the other option bits alone. No undo step is opened here,
    // so the document is told of the change directly.
    lines->SetRefLine(lines->GetRefLine() ^ ES_REFLINE_ARROWS);
    if (esDocument* doc = m_agent.GetDocument()) doc->NotifyDocumentChange(0);
    RefreshView();
}

void epDocView::OnUpdateShowOrigin(CCmdUI* cmdUI)
{
    esPageList* pages = m_agent.GetPageList();
    esRefLine* lines = pages ? pages->GetRefLine() : nullptr;
    cmdUI->Enable(lines != nullptr);
    cmdUI->SetCheck(lines && (lines->GetRefLine() & ES_REFLINE_ARROWS) ? 1 : 0);
}

void epDocView::OnRefLineKind(UINT id)
{
    esPageList* pages = m_agent.GetPageList();
    esRefLine* lines = pages ? pages->GetRefLine() : nullptr;
    if (!lines) return;
    const DWORD option = lines->GetRefLine();
    const DWORD kind = RefKindOfCommand(id);
    // Choosing the current kind again returns early, so the document is not notified of a change
    // that did not happen.
    if (((option & ES_REFLINE_MODE) >> 8) == kind) return;
    // The kind is stored 8 bits up, in place of the old mode: kind 16 becomes 0x1000. Bits outside
    // ES_REFLINE_MODE are kept.
    lines->SetRefLine((option & ~ES_REFLINE_MODE) | (kind << 8));
    if (esDocument* doc = m_agent.GetDocument()) doc->NotifyDocumentChange(0);
    RefreshView();
}

void epDocView::OnUpdateRefLineKind(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esPageList* pages = m_agent.GetPageList();
    esRefLine* lines = pages ? pages->GetRefLine() : nullptr;
    UINT current = EP_ID_REFLINE_FIRST;
    const bool usable = !m_agent.GetTUI(kSnapTextKind) && m_agent.GetEditMode(kRefKindModes);
    if (usable && lines) current = RefCommandOfKind((lines->GetRefLine() & ES_REFLINE_MODE) >> 8);
    cmdUI->Enable(usable);
    // m_nIndex serves as a tag here: only an object carrying kMarker is cast to xCmdUI, as a plain
    // CCmdUI lacks the button members read below.
    xCmdUI* button = cmdUI->m_nIndex == xCmdUI::kMarker ? xCmdUI::cast_ptr(cmdUI) : nullptr;
    if (button && button->m_pButton && (button->m_dwFlags & kShowsChoice))
    {
        // A button that shows its menu's choice takes on the look of the current command instead
        // of a check mark. When the kind cannot be chosen, current is still EP_ID_REFLINE_FIRST,
        // so that entry is shown.
        if (xBtnInfo* info = xBtnInfoList::Find(current)) button->m_pButton->SetButtonInfo(info);
        cmdUI->SetCheck(0);
        return;
    }
    if (usable) cmdUI->SetCheck(cmdUI->m_nID == current ? 1 : 0);
}

// ---------------------------------------------------------------- adding a guide, the guides' style

namespace
{
constexpr int kStepAddGuide = 428;
// Hundredths of a millimetre to document units.
constexpr int kUnitsPerHundredth = 4;
} // namespace

// Turns a distance from the page's current origin, in hundredths of a millimetre, into a document
// point. The same offset goes to both axes; AddGuideAt then uses only the coordinate its direction
// needs.
Gdiplus::PointF epDocView::GuidePoint(const esRefLine* lines, esDocPage* page, int position)
{
    Gdiplus::PointF origin = lines->GetCurrentOrigin(page);
    const DWORD option = lines->GetRefLine();
    const float offset = (float)position * kUnitsPerHundredth;
    // A reversed axis subtracts the offset. Position 250 is 1000 units, so from an origin X of
    // 3000 the guide lands at 4000, or at 2000 when X is reversed.
    Gdiplus::PointF at(origin.X + ((option & ES_REFLINE_X_REVERSED) ? -offset : offset),
                       origin.Y + ((option & ES_REFLINE_Y_REVERSED) ? -offset : offset));
    // In an oblique or isometric arrangement the offset runs along the turned axes.
    if (const DWORD mode = (option & ES_REFLINE_MODE) >> 8)
    {
        esMatrix view;
        view.SetViewMode(mode, zPoint(zFtoL(origin.X), zFtoL(origin.Y)));
        view.TransformPoints(&at, 1);
    }
    return at;
}

// Returns 0 when nothing was added: no reference line, a text controller in use, or an undo step
// that could not start or end. Otherwise it returns the result of End.
int epDocView::AddGuideAt(int vertical, int position)
{
    esPageList* pages = m_agent.GetPageList();
    esRefLine* lines = pages ? pages->GetRefLine() : nullptr;
    if (!lines || m_agent.GetTUI(kSnapTextKind)) return 0;
    epViewModify step(&m_agent, kStepAddGuide);
    if (!step) return 0;
    const Gdiplus::PointF at = GuidePoint(lines, pages->GetActivePage(), position);
    // A vertical guide is fixed by its X and a horizontal one by its Y, rounded to the nearest
    // unit rather than cut off.
    if (vertical)
        lines->AddNew(0, (int)std::lround(at.X), step.GetUndo());
    else
        lines->AddNew(1, (int)std::lround(at.Y), step.GetUndo());
    const int done = step.End(0, 0);
    if (done) RefreshView();
    return done;
}

void epDocView::OnAddGuide()
{
    esPageList* pages = m_agent.GetPageList();
    // Checked before the dialog opens, so the user is not asked for a position that AddGuideAt
    // would refuse.
    if (m_agent.GetTUI(kSnapTextKind) || !pages || !pages->GetRefLine()) return;
    epDlgAddGuides dialog((CWnd*)m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    AddGuideAt(dialog.m_nDirection, dialog.m_nPosition);
}

void epDocView::OnGuideStyle()
{
    esDocument* doc = m_agent.GetDocument();
    // Hidden guide lines have no style to edit.
    if (!doc || (doc->GetHeaderFlags() & ES_HDR_REFLINE_A)) return;
    epDlgGulineStyle dialog((CWnd*)m_agent.GetMainFrame());
    // The dialog starts from the document's present values, so OK without edits writes the same
    // ones back, and leaving it any other way changes nothing.
    dialog.m_bLock = (doc->GetHeaderFlags() & ES_HDR_REFLINE_B) ? TRUE : FALSE;
    dialog.m_dwColor = doc->GetReflineColor();
    dialog.m_nStyle = doc->GetReflineStyle();
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    // Lock, colour and style go in one call. 14 does not contain the bit 1 that OnGuideFlag passes
    // with the second argument, which is a plain 0 here.
    doc->OnReflineStyleChange(14, 0, dialog.m_bLock, dialog.m_dwColor, (WORD)dialog.m_nStyle);
    RefreshView();
}

void epDocView::OnSnapPoints()
{
    epDlgSnapPoint dialog((CWnd*)m_agent.GetMainFrame());
    dialog.SetSnapOption(esSnapManager::GetSnapOption());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    // Replaces the whole option word with the dialog's, unlike OnSnapOption, which flips one bit.
    // That is why the dialog is first given the current word.
    m_agent.GetSnapManager()->UpdateSnapOption(dialog.GetSnapOption());
    RefreshView();
}
