// The Page tab's commands of the view: the page modes, the inverted view, clearing ink, deleting
// the current page and inserting another document at it.
#include "app/view/epdocview.h"

#include <afxcmdui.h>
#include <afxdlgs.h>
#include <afxole.h>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epmainframe.h"
#include "document/core/ephost.h"
#include "document/core/epinput.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/style/esstylesheet.h"

namespace
{
// Every edit controller kind: a text selection keeps the page.
constexpr UINT kPageTextKind = 31;
// The panes told about the new page mode: the master page pane above mode 3, else the page
// pane.
constexpr UINT kPagePane = 9941;
constexpr UINT kMasterPane = 9942;
// The style sheet's display flag.
constexpr WORD kSheetDisplayFlag = 0x100;
// The insert dialog's filter, an application string.
constexpr UINT kIdsInsertFilter = 2314;
// The placeholder kind of the page-mode shape tool and its sub-kinds in command order.
constexpr int kPlaceHolderKind = 0xAFFF;
// Indexed by the command's distance from EP_ID_PAGE_SHAPE_FIRST, so the order must follow the
// command ids: distance 2 gives 1.
constexpr int kPageShapeKinds[] = {512, 8192, 1, 2, 256};
// The format page's mode, where the placeholders are drawn.
constexpr int kFormatPageMode = 4;

// A server document of another program (embedding only) or also one edited in place.
bool IsEmbeddedDoc(CDocument* doc, bool inPlaceToo)
{
    // A null document, or one that is no OLE server document, fails the cast and counts as not
    // embedded.
    auto* server = dynamic_cast<COleServerDoc*>(doc);
    return server && (server->IsEmbedded() || (inPlaceToo && server->IsInPlaceActive()));
}
} // namespace

// An id that is no page mode command gives 0, which is also the number OnPageMode uses to leave a
// mode.
int epDocView::PageModeOfCommand(UINT id)
{
    switch (id)
    {
    case EP_ID_PAGE_MODE_FIRST: return 1;
    case EP_ID_PAGE_MODE_FIRST + 1: return 4;
    case EP_ID_PAGE_MODE_LAST: return 8;
    default: return 0;
    }
}

// Modes 4 and 8 lead to the master page pane, modes 0 and 1 to the page pane.
UINT epDocView::PaneOfPageMode(int mode)
{
    return mode > 3 ? kMasterPane : kPagePane;
}

void epDocView::OnPageMode(UINT id)
{
    esDocument* doc = m_agent.GetDocument();
    esPageList* pages = m_agent.GetPageList();
    if (!doc || !pages || IsEmbeddedDoc(GetDocument(), false)) return;
    const int mode = PageModeOfCommand(id);
    m_agent.SetActiveTool(0, 0);
    // The command works as a switch: choosing mode 4 while the list is in mode 4 asks for 0,
    // choosing it from 0 or 8 asks for 4.
    const int next = pages->GetPageMode() == mode ? 0 : mode;
    if (doc->OnSetPageMode(next))
    {
        m_agent.ScrollPageIntoView(1);
        // The mode is read back from the list, so the pane follows the mode now in force and not
        // the one asked for.
        if (epMainFrame* main = m_agent.GetMainFrame()) main->EnumTabPanel(PaneOfPageMode(pages->GetPageMode()));
    }
    // Reached also when the mode change was refused, because the active tool has been reset by
    // then.
    m_agent.UpdateCaret(1, 0);
    RefreshView();
    UpdatePageStatus();
}

void epDocView::OnUpdatePageMode(CCmdUI* cmdUI)
{
    esDocument* doc = m_agent.GetDocument();
    esPageList* pages = m_agent.GetPageList();
    const UINT id = cmdUI->m_nID;
    // Only the first mode command needs an active page; the others are offered without one.
    esDocPage* page = pages ? pages->GetActivePage() : nullptr;
    // Asked without telling: an update pass shows no message.
    const bool usable = doc && pages && !IsEmbeddedDoc(GetDocument(), true) && !m_agent.IsHomeWork(0) &&
                        (id != EP_ID_PAGE_MODE_FIRST || page);
    cmdUI->Enable(usable);
    // Without a page list the mode counts as 0, which leaves each of the buttons unchecked.
    const int mode = pages ? pages->GetPageMode() : 0;
    // The first button needs a text page besides mode 1, and the last one stands for any mode
    // above 4, not just for 8.
    int checked = 0;
    if (id == EP_ID_PAGE_MODE_FIRST)
        checked = mode == 1 && page && page->type() == ES_TYPE_TEXTPAGE;
    else if (id == EP_ID_PAGE_MODE_LAST)
        checked = mode > 4;
    else
        checked = mode == 4;
    cmdUI->SetCheck(checked ? 1 : 0);
}

void epDocView::OnInvertView()
{
    if (m_agent.GetViewFlags() & EP_VF_INVERTED)
        m_agent.ClearViewFlags(EP_VF_INVERTED);
    else
        m_agent.SetViewFlags(EP_VF_INVERTED);
    m_agent.RedrawNow();
}

void epDocView::OnUpdateInvertView(CCmdUI* cmdUI)
{
    cmdUI->Enable(!IsEmbeddedDoc(GetDocument(), false));
    cmdUI->SetCheck((m_agent.GetViewFlags() & EP_VF_INVERTED) ? 1 : 0);
}

void epDocView::OnClearInk()
{
    esPageList* pages = m_agent.GetPageList();
    // The redraw depends on the result of the clearing, so a call that cleared nothing costs no
    // repaint.
    if (pages && pages->ClearAllInkTraces()) RefreshView();
}

void epDocView::OnDeleteCurrentPage()
{
    m_agent.DeletePage(nullptr, 1);
}

void epDocView::OnUpdateDeleteCurrentPage(CCmdUI* cmdUI)
{
    esPageList* pages = m_agent.GetPageList();
    esTextUI* ui = m_agent.GetTUI(kPageTextKind);
    esDocPage* page = pages ? pages->GetActivePage() : nullptr;
    // A text selection greys the command, as does the lack of an active page; after that the page
    // itself has the last word through DeleteSlef(1).
    cmdUI->Enable(!IsEmbeddedDoc(GetDocument(), false) && !(ui && ui->GetSelState()) && page && page->DeleteSlef(1));
}

// MFC greys a command that has no handler at all, so even an empty one matters.
void epDocView::OnNothingOnPage() {}

void epDocView::OnUpdatePageDesign(CCmdUI* cmdUI)
{
    esDocument* doc = m_agent.GetDocument();
    cmdUI->Enable(doc && !doc->IsProjectMode() && !IsEmbeddedDoc(GetDocument(), true));
}

void epDocView::OnUpdatePageBackground(CCmdUI* cmdUI)
{
    esDocument* doc = m_agent.GetDocument();
    // The same test as for the page design, with homework as a further ground for refusal.
    cmdUI->Enable(doc && !doc->IsProjectMode() && !IsEmbeddedDoc(GetDocument(), true) && !m_agent.IsHomeWork(0));
}

void epDocView::OnInsertDocument()
{
    if (m_agent.IsHomeWork(1)) return;
    epDoEvent(-1);
    CString filter;
    filter.LoadString(kIdsInsertFilter);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter,
                       (CWnd*)m_agent.GetMainFrame());
    dialog.m_ofn.nFilterIndex = 0;
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    InsertDocumentAt(dialog.GetPathName());
}

// Returns -1 without reaching the result message when no page is active or the file is not found.
// Otherwise it returns the agent's result, where 0 means success.
int epDocView::InsertDocumentAt(const WCHAR* path)
{
    esPageList* pages = m_agent.GetPageList();
    esDocPage* page = pages ? pages->GetActivePage() : nullptr;
    if (!page || !epFileExist(path, 1)) return -1;
    int result;
    {
        // The inner scope takes the wait cursor away before the result message can appear.
        CWaitCursor wait;
        result = m_agent.InsertDocumentFile(path);
    }
    if (result == 0)
    {
        m_agent.RelayoutKeepCenter(1);
        // page is still the page that was active before the insertion, so the view goes to the one
        // now following it; if none follows, there is no jump.
        if (esDocPage* next = page->GetNext()) m_agent.GotoPage(next->GetStartGPage());
    }
    epUIViewAgent::ShowInsertFileResult(result);
    return result;
}

void epDocView::OnUpdateInsertDocument(CCmdUI* cmdUI)
{
    cmdUI->Enable(!m_agent.IsHomeWork(0) && !IsEmbeddedDoc(GetDocument(), true));
}

void epDocView::OnSheetDisplayFlag()
{
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    esDocument* doc = m_agent.GetDocument();
    if (!sheet || !doc) return;
    // The exclusive or turns over this one bit and keeps the others: 0x103 becomes 0x003, and the
    // next call makes it 0x103 again.
    sheet->SetSheetFlags((WORD)(sheet->GetSheetFlags() ^ kSheetDisplayFlag));
    doc->NotifyDocumentChange(1);
}

void epDocView::OnUpdateSheetDisplayFlag(CCmdUI* cmdUI)
{
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    cmdUI->Enable(TRUE);
    // The check is the reverse of the flag: a set bit shows unchecked, a cleared one checked. A
    // missing sheet shows unchecked too.
    cmdUI->SetCheck(sheet && !(sheet->GetSheetFlags() & kSheetDisplayFlag) ? 1 : 0);
}

void epDocView::OnPageShapeTool(UINT id)
{
    // Keeps the index into kPageShapeKinds within the table.
    if (id < EP_ID_PAGE_SHAPE_FIRST || id > EP_ID_PAGE_SHAPE_LAST) return;
    // The sub-kind is set before creation begins, so that the tool starts with it. The command is
    // recorded only if creation did begin.
    m_agent.SetToolParam(kPageShapeKinds[id - EP_ID_PAGE_SHAPE_FIRST]);
    if (m_agent.BeginCreateShape(kPlaceHolderKind)) m_agent.SetCreationCommand(id);
}

void epDocView::OnUpdatePageShapeTool(CCmdUI* cmdUI)
{
    esPageList* pages = m_agent.GetPageList();
    cmdUI->Enable(pages && pages->GetPageMode() == kFormatPageMode);
}
