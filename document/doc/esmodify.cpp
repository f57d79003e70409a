// The modification bracket: every change of the document runs between OnBeginModify and
// OnEndModify and becomes one undo step; undo and redo of those steps; change tracking.
//
// The bracket's state is process-wide (one bracket at a time, on the user-interface thread):
// the history of the last bracket, the status number seen when it began and the begun flag.
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/text/estextsink.h"
#include "document/para/escompgroup.h"
#include "document/tables/estextbox.h"

namespace
{
// Commands of the page level, which always record into the page list's history.
const int kPageCommandFirst = 300;
const int kPageCommandLast = 349;
// Page modes that edit a format page or a background page.
const int kModeFormatPage = 4;
const int kModeBackground = 8;
// Writer tags of the bracket and of undo.
const int kTagBracket = 3;
const int kTagUnset = 4;
// The data code of a linkable step, and what it becomes when another history takes over.
const WORD kUnLinkOpen = 0xE053;
const WORD kUnLinkClosed = 0xE051;

struct BracketState
{
    esUndo* last = nullptr;
    int seenStatus = -1;
    int begun = 0;
};
BracketState g_bracket;
} // namespace

esUndo* esDocument::GetActiveUndoObj(int command)
{
    if (!m_pPageList) return nullptr;
    esUndo* own = m_pPageList->GetUndoObj();
    if (command >= kPageCommandFirst && command <= kPageCommandLast) return own;
    const int mode = m_pPageList->GetPageMode();
    if (mode != kModeFormatPage && mode != kModeBackground) return own;
    // The format and background pages edited in their modes keep histories of their own.
    esDocPage* page = m_pPageList->GetActivePage();
    esFmtPage* fmt = page ? page->GetFmtPage() : nullptr;
    if (!fmt) return own;
    if (mode == kModeFormatPage) return fmt->GetUndoObj(this);
    esMstPage* master = page->GetMstPage();
    esBkPage* back = master ? master->GetBkPage(m_pPageList->GetBkPageType(-1)) : nullptr;
    esUndo* history = back ? back->GetUndoObj(this) : nullptr;
    return history ? history : own;
}

esUndo* esDocument::OnBeginModify(int command)
{
    SetLastError(0);
    if (command == 0)
    {
        g_bracket.begun = 0;
        return m_nStatus != g_bracket.seenStatus ? g_bracket.last : nullptr;
    }
    g_bracket.seenStatus = m_nStatus;
    if (IsPlaying() || !m_pPageList) return nullptr;
    // Held while the bracket opens, not to its end.
    esProduct guard(this, kTagBracket);
    esUndo* history = GetActiveUndoObj(command);
    if (!history) return nullptr;
    if (history != g_bracket.last)
    {
        history->EndLinkUndo(kUnLinkOpen, kUnLinkClosed);
        g_bracket.last = history;
    }
    if (!history->Open()) return nullptr;
    history->BeginUndoSet(command);
    SaveStateTo(history->GetCurRec(), nullptr);
    g_bracket.begun = 1;
    return history;
}

int esDocument::OnEndModify(int updateViews, int link)
{
    if (!IsChanged(0)) link = 0;
    esUndo* history = esObject::GetUndo();
    // A history of another document (its own object table) is not this bracket's.
    if (!history || history->GetIDManager() != GetObjectIdManager()) return 0;
    const int command = history->EndUndoSet(link, this);
    history->Close();
    if (command) OnDocumentChange(command, 1);
    const int changed = OnBeginModify(0) == history ? 1 : 0;
    if (changed || IsModified())
    {
        if (AdjustLayoutPages(1)) OnResetScrollSizes();
        if (updateViews) UpdateAllViews();
    }
    return changed;
}

void esDocument::CancelUndoSave()
{
    if (esUndo* history = esObject::GetUndo()) history->BeginUndoSet(0);
}

void esDocument::GetDocumentStatus(tag_DOCUMENT_STATUS* status)
{
    status->wActivePage = (WORD)m_pPageList->GetActiveGPage();
    status->wPageMode = (WORD)m_pPageList->GetPageMode();
    status->wViewType = GetViewType();
    // Canvases do not exist yet: no active canvas.
    status->pCanvas = nullptr;
}

void esDocument::SaveStateTo(esUnRecoder* recorder, esUnRecoder*)
{
    if (!recorder) return;
    tag_DOCUMENT_STATUS status;
    GetDocumentStatus(&status);
    recorder->SetDocumentStatus(&status);
    // The text selection as it stands, so that undoing the step selects what was selected.
    int length = 0;
    BYTE* word = nullptr;
    if (esTextSink* ui = esSinkOf(GetTUI(ES_TUI_ANY))) word = ui->SaveSelection(length);
    recorder->SetWordSelInfo(word, length);
}

void esDocument::RestoreStateFrom(esUnRecoder* recorder)
{
    AdjustLayoutPages(1);
    if (!recorder) return;
    tag_DOCUMENT_STATUS status;
    recorder->GetDocumentStatus(&status, m_pPageList->GetUndoObj());
    m_pPageList->SetActiveGPage(status.wActivePage, 0);
    const int mode = m_pPageList->GetPageMode();
    if (status.wPageMode != mode && status.wPageMode < 4 && mode < 4) m_pPageList->SetPageMode(status.wPageMode);
    if (status.wViewType) SetViewType(status.wViewType);
    if (esTextSink* ui = esSinkOf(GetTextUI()))
    {
        int length = 0;
        void* word = recorder->GetWordSelInfo(length);
        ui->RestoreSelection(static_cast<BYTE*>(word), length);
    }
}

int esDocument::OnUnset(int undo)
{
    if (IsSafety(1)) return 0;
    esUndo* history = GetActiveUndoObj(0);
    if (!history) return 0;
    esUnRecoder* set = undo ? history->GetUnBackData() : history->GetUnNextData();
    if (!set) return 0;
    esProduct guard(this, kTagUnset);
    // The step rewrites text that a composition may be shown in: the group forgets its range.
    if (esTextSink* ui = esSinkOf(GetTUI(ES_TUI_ANY))) ui->EndComposition();
    DoUndoRedo(history, set);
    return 1;
}

int esDocument::DoUndoRedo(esUndo* history, esUnRecoder* set)
{
    return UnsetDocument(history, set);
}

int esDocument::UnsetDocument(esUndo* history, esUnRecoder* set)
{
    if (!history->Open()) return 0;
    const int command = set->GetCommand();
    history->BeginUndoSet(command);
    esUnRecoder* reverse = history->GetCurRec();
    SaveStateTo(reverse, set);
    // The records may take away what the controller edits; the set's selection binds it again.
    if (esTextSink* ui = esSinkOf(GetTUI(ES_TUI_ANY))) ui->BindOwner(nullptr);
    for (esUnBase* record = set->GetFirst(); record;)
    {
        esUnBase* next = record->m_pNext;
        if (esUnBase* back = record->Undo(history)) reverse->Add(back);
        record = next;
    }
    RestoreStateFrom(set);
    history->UndoReset(set);
    history->Close();
    if (IsModified())
        AdjustLayoutPages(1);
    else if (esTextSink* ui = esSinkOf(GetTUI(ES_TUI_ANY)))
        if (ui->IsLayoutPending() && !ui->Relayout()) ui->RefreshSelection(0, 1);
    OnDocumentChange(command, 1);
    return 1;
}

int esDocument::IsChanged(int k)
{
    if (k ? m_bChangedA : m_bChangedB) return 1;
    return m_pPageList->IsChanged(k);
}

void esDocument::SetSavePoint(int k)
{
    if (k)
        m_bChangedB = 0;
    else
        m_bChangedA = 0;
    m_pPageList->SetSavePoint(k);
}

void esDocument::OnShowTableVertLine()
{
    m_dwDocFlags ^= ES_DOC_VERT_LINES;
    m_bChangedA = m_bChangedB = 1;
    UpdateAllViews();
}

// ---------------------------------------------------------------- esUndoLogger

esUndoLogger::esUndoLogger(esDocument* doc, UINT command, int updateViews, int link)
    : m_pDoc(nullptr), m_bUpdateViews(updateViews), m_nLink(link)
{
    if (doc && doc->OnBeginModify((int)command)) m_pDoc = doc;
}

esUndoLogger::~esUndoLogger()
{
    try
    {
        EndLogger();
    }
    catch (...)
    {
        // Nothing escapes the destructor.
    }
}

int esUndoLogger::EndLogger()
{
    if (!m_pDoc) return 0;
    esDocument* doc = m_pDoc;
    m_pDoc = nullptr;
    return doc->OnEndModify(m_bUpdateViews, m_nLink);
}

// ---------------------------------------------------------------- modes and properties

int esDocument::OnSetPageMode(int mode)
{
    if (m_pHomework && mode != 0) return 0;
    if (!m_pPageList->SetPageMode(mode)) return 0;
    UpdateAllViews();
    return 1;
}

void esDocument::OnEndUnset()
{
    // The text box being edited: a placeholder that received content becomes a plain text box,
    // which the views then show without its prompt.
    esTextSink* tui = esSinkOf(GetTUI(ES_TUI_TEXTBOX));
    if (!tui || tui->GetBoundType() != ES_BOX_TEXTBOX) return;
    esTextBox* box = dynamic_cast<esTextBox*>(tui->GetBoundOwner());
    if (box && box->CheckHolderToObject()) UpdateAllViews();
}
