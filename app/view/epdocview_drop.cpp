// Drops onto the document view: text, drawings and questions dragged from this document, from
// another document window, or from the resource pane land where the text showed the drop
// place; the resource pane's items come in through EPM_INSERTITEM. A homework document takes
// only drags that started in itself.
#include "app/view/epdocview.h"
#include "document/doc/esbasedoc.h"

#include <afxole.h>

#include "app/agents/epuiviewagent.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/essettings.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"

#include <algorithm>
#include <string>

namespace
{
// Both the drag feedback and the drop branch on these kinds, which DropKindOf derives from the
// offered clipboard formats.
enum : int
{
    kDropNone = 0,
    kDropText = 1,
    kDropGraphics = 2,
    kDropExam = 3,
    kDropPlainText = 4, // text from another program
};
// The undo step the program's own drops take.
constexpr int kDropUndoCommand = 504;
// The feedback flag of a Ctrl drag.
constexpr UINT kFeedbackCtrl = 17;
// Page body or frame text only.
constexpr UINT kBodyOrFrame = ES_TUI_BODY | ES_TUI_FRAMETABLE;

// The view's own drop target: every step goes to the view.
class epViewDropTarget : public COleDropTarget
{
public:
    // Holds a plain pointer back to the view, which creates and deletes this target, so the target
    // must not outlive it.
    explicit epViewDropTarget(epDocView* view) : m_pView(view) {}
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) override
    {
        return m_pView->OnDragEnter(data, keyState, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) override
    {
        return m_pView->OnDragOver(data, keyState, point);
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        return m_pView->OnDrop(data, effect, point);
    }
    void OnDragLeave(CWnd*) override { m_pView->OnDragLeave(); }

private:
    epDocView* m_pView;
};
// Another program's text at the caret the feedback left, in one undo step the way the paste
// of plain text inserts it; a selection only collapses to the caret. 1 when inserted.
int DropPlainText(epUIViewAgent& agent, const COleDataObject& data)
{
    esTextUI* ui = agent.GetTUI(ES_TUI_ANY);
    // Without a text the data is not even requested, so the early return below has no block to
    // free.
    HGLOBAL block = ui ? data.GetGlobalData(CF_UNICODETEXT) : nullptr;
    if (!block) return 0;
    std::u16string text;
    // GlobalSize may report more than was asked for, so the text ends at the first zero; units
    // bounds the search when the block has no terminator.
    const SIZE_T units = ::GlobalSize(block) / sizeof(WCHAR);
    if (const auto* from = static_cast<const WCHAR*>(::GlobalLock(block)))
    {
        text.assign(from, std::find(from, from + units, (WCHAR)0));
        ::GlobalUnlock(block);
    }
    ::GlobalFree(block);
    // Empty text is rejected before the step is opened, so such a drop leaves nothing to undo.
    if (text.empty() || !agent.OnBeginModify(kDropUndoCommand)) return 0;
    if (ui->GetSelState() != 0) ui->CancelSel(ePos(ui->caret().Owner(), ui->caret().Pos(), ES_TRIM_NORMAL));
    ui->InsertText(text.data(), (UINT)text.size(), 0);
    // Read before EndCharEx flushes the typed characters. It also becomes the result: with nothing
    // buffered the drop counts as not inserted.
    const int buffered = ui->GetBufferCount() ? 1 : 0;
    esUpdateRect rect(agent.GetActiveGPage(), agent.GetZoom());
    if (buffered) ui->EndCharEx(&rect);
    // Runs whether or not anything was buffered, because the step opened above must be closed.
    const int result = agent.OnEndModify(0, 0);
    agent.Update(&rect, result);
    return buffered;
}
} // namespace

void epDocView::RegisterDropTarget()
{
    // A second call keeps the target already registered.
    if (m_pDropTarget) return;
    m_pDropTarget = new epViewDropTarget(this);
    m_pDropTarget->Register(this);
}

void epDocView::RevokeDropTarget()
{
    delete m_pDropTarget;
    // Cleared so that a repeated revoke does nothing and a later RegisterDropTarget can create a
    // new target.
    m_pDropTarget = nullptr;
}

// The order of the tests decides when a drag offers several formats. The program's own formats
// come before CF_UNICODETEXT, so a drag carrying both keeps its richer form and is not treated as
// foreign plain text.
int epDocView::DropKindOf(const COleDataObject* data)
{
    if (!data) return kDropNone;
    if (data->IsDataAvailable((CLIPFORMAT)esSetting::YGK_Text)) return kDropText;
    if (data->IsDataAvailable((CLIPFORMAT)esSetting::YGK_Grap)) return kDropGraphics;
    if (data->IsDataAvailable((CLIPFORMAT)esSetting::YGK_SnglExamData) ||
        data->IsDataAvailable((CLIPFORMAT)esSetting::YGK_MultExamData) ||
        data->IsDataAvailable((CLIPFORMAT)esSetting::YGK_ExamItem))
        return kDropExam;
    if (data->IsDataAvailable(CF_UNICODETEXT)) return kDropPlainText;
    return kDropNone;
}

// Text moves only within one document and without Ctrl; with Ctrl, or from another document, it is
// copied. Questions depend on examAllowed, and the remaining known kinds are copied.
DROPEFFECT epDocView::DropEffectOverText(int kind, int sameDocument, int ctrl, int examAllowed)
{
    switch (kind)
    {
    case kDropGraphics: return DROPEFFECT_COPY;
    case kDropExam: return examAllowed ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    case kDropText: return sameDocument && !ctrl ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    case kDropPlainText: return DROPEFFECT_COPY;
    default: return DROPEFFECT_NONE;
    }
}

// Returns 1 to refuse. Without a document everything is refused; otherwise the homework test
// matters only when the drag began in a different document.
int epDocView::RefuseForeignDrag()
{
    esDocument* doc = m_agent.GetDocument();
    if (!doc) return 1;
    return (esBaseDoc*)doc != epUIViewAgent::GetDragSourceDoc() && m_agent.IsHomeWork(0) ? 1 : 0;
}

DROPEFFECT epDocView::OnDragEnter(COleDataObject*, DWORD, CPoint)
{
    // Focus stays where it is while an object is being edited in place.
    if (!m_agent.IsInPlaceActive()) SetFocus();
    if (DisableInProjectMode(nullptr)) return DROPEFFECT_NONE;
    // The base view takes no drop of its own; the first move over the view answers.
    return DROPEFFECT_NONE;
}

// A text place is tried first, for every kind. Where no text takes the drop, only drawings go on:
// they may land on the page itself or, failing that, in body or frame text.
DROPEFFECT epDocView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    if (DisableInProjectMode(nullptr) || RefuseForeignDrag()) return DROPEFFECT_NONE;
    if (m_agent.IsInPlaceActive()) return DROPEFFECT_NONE;
    const int kind = DropKindOf(data);
    if (kind == kDropNone) return DROPEFFECT_NONE;
    const int ctrl = (keyState & MK_CONTROL) ? 1 : 0;
    const POINT client{point.x, point.y};
    if (esTextUI* ui = ShowDropFeedback(client, 1, 1, ctrl ? kFeedbackCtrl : 0))
    {
        esDocument* doc = m_agent.GetDocument();
        const int same = doc && (esBaseDoc*)doc == epUIViewAgent::GetDragSourceDoc();
        // The text is asked whether it takes a question only when the drag carries one.
        return DropEffectOverText(kind, same, ctrl, kind == kDropExam ? ui->CheckInsertExam() : 0);
    }
    if (kind != kDropGraphics) return DROPEFFECT_NONE;
    esDocument* doc = m_agent.GetDocument();
    if (doc && doc->IsSinglePageMode()) return DROPEFFECT_COPY;
    RECT page{};
    esVolume* volume = m_agent.GetVolume();
    volume->GetPageRect(volume->GetActiveVPage(), &page, 0);
    const POINT docPt = m_agent.ClientToDoc(client);
    // The right and bottom edges lie outside: on a page from 0 to 1000, x = 999 is accepted and x
    // = 1000 is not.
    if (docPt.x >= page.left && docPt.x < page.right && docPt.y >= page.top && docPt.y < page.bottom)
        return DROPEFFECT_COPY;
    // A second try with anyText 0, which limits the target to body or frame text outside an
    // equation.
    return ShowDropFeedback(client, 0, 1, 0) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

// Shows or removes the drop caret. Returns the text that shows the place, or null when there is
// none; a call with show 0 removes the mark and also returns null. OnDrop relies on the caret left
// here for plain text.
esTextUI* epDocView::ShowDropFeedback(POINT client, int anyText, int show, UINT flags)
{
    esTextUI* ui = m_agent.GetTUI(anyText ? ES_TUI_ANY : kBodyOrFrame);
    if (!ui) return nullptr;
    const int page = m_agent.GetActiveGPage();
    if (!show)
    {
        ui->OnDragDrop(0, zPoint(0, 0), page, flags);
        m_agent.UpdateCaret(0, 0);
        return nullptr;
    }
    if (!anyText && ui->GetActiveEqu()) return nullptr;
    POINT docPt = m_agent.ClientToDoc(client);
    // Once the page under the pointer is activated, the same client point is converted again, and
    // the active page is read afresh below instead of reusing the earlier value. When no page is
    // activated, the view may scroll at its edge.
    if (m_agent.ActivatePageAt(docPt.x, docPt.y, 1))
        docPt = m_agent.ClientToDoc(client);
    else
        m_agent.AutoScrollAtEdge(0);
    const int active = m_agent.GetActiveGPage();
    // The tolerance is derived from the zoom, so a near miss can still count as inside the text.
    if (!ui->IsPtInUI(zPoint(docPt.x, docPt.y), active, active, InTextTolerance(m_agent.GetZoom()))) return nullptr;
    const int shown = ui->OnDragDrop(1, zPoint(docPt.x, docPt.y), active, flags);
    m_agent.UpdateCaret(0, 0);
    // The equation test is repeated because placing the mark may have changed what is active in
    // the text.
    return shown && (anyText || !ui->GetActiveEqu()) ? ui : nullptr;
}

void epDocView::OnDragLeave()
{
    // With show 0 the point is not used, so any value will do.
    if (!m_agent.IsInPlaceActive()) ShowDropFeedback(POINT{0, 0}, 1, 0, 0);
}

// Repeats the refusals of the drag feedback and then takes one of two routes: foreign plain text
// goes in at the caret, while the program's own formats are pasted from a shared memory block.
BOOL epDocView::OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point)
{
    if (DisableInProjectMode(nullptr) || RefuseForeignDrag() || !data) return FALSE;
    if (data->IsDataAvailable((CLIPFORMAT)esSetting::YGK_Symbols)) return FALSE;
    // Edit mode 1 is kept; any other mode is switched to 0 before the insertion.
    if (m_agent.GetEditMode(0) != 1) m_agent.SetEditMode(0);
    if (DropKindOf(data) == kDropPlainText)
    {
        const int inserted = DropPlainText(m_agent, *data);
        m_agent.SetActiveTool(0, 0);
        return inserted ? TRUE : FALSE;
    }
    UINT format = 0;
    // The first available format wins, so text is taken before a drawing when both are offered.
    for (UINT f : {esSetting::YGK_Text, esSetting::YGK_Grap, esSetting::YGK_ExamItem})
        if (data->IsDataAvailable((CLIPFORMAT)f))
        {
            format = f;
            break;
        }
    int result = 0;
    if (HGLOBAL block = format ? data->GetGlobalData((CLIPFORMAT)format) : nullptr)
    {
        const POINT docPt = m_agent.ClientToDoc(POINT{point.x, point.y});
        zSharedMemory memory;
        // After a successful Attach the block is left to memory; only when Attach fails is it
        // freed here.
        if (memory.Attach(block))
        {
            if (format == esSetting::YGK_ExamItem)
                result = m_agent.PasteExamItems(&memory, format);
            else
            {
                zArchive ar(&memory, 1);
                const int shift = ::GetKeyState(VK_SHIFT) < 0 ? 1 : 0;
                // The drop effect is passed on so that the paste can tell a move from a copy.
                result = m_agent.PasteClipData(ar, docPt, 1, shift, (int)effect);
            }
        }
        else
            ::GlobalFree(block);
    }
    // The tool is reset even when nothing was pasted.
    m_agent.SetActiveTool(0, 0);
    return result > 0 ? TRUE : FALSE;
}

// wParam carries a clipboard-style handle. The answer 1 means the message was taken, not that the
// paste succeeded; a null handle or a homework document gives 0.
LRESULT epDocView::OnInsertItem(WPARAM wParam, LPARAM)
{
    if (!wParam || m_agent.IsHomeWork(0)) return 0;
    m_agent.PasteClipHandle((HANDLE)wParam, ::GetKeyState(VK_SHIFT) < 0 ? 1 : 0);
    return 1;
}
