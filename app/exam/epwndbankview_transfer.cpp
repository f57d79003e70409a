// The bank pane's transfer of questions: copy, cut, paste and replace through the clipboard,
// drags inside the pane and drops of questions copied from a document. Everything read from the
// clipboard or a drop is outside input: tree paths resolve only in this process's tree, and
// question blocks are read within their size.
#include "app/exam/epwndbankview.h"
#include "base/znocopy.h"

#include <afxoledrag.h>
#include <memory>
#include "app/exam/epbanktree.h"
#include "base/zmemory.h"
#include "base/zui.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/core/epinput.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/marks/esexamitem.h"
#include "ui/controls/xtree.h"

namespace
{
// The hover state of a drag over the pane: the item last under the cursor and its effect.
xTreeItem* g_hoverItem = nullptr;
DROPEFFECT g_hoverEffect = DROPEFFECT_NONE;

// A drag has to start from this state: the drag-over handler answers from the cache while the item
// is the same, so an item kept from an earlier drag would give that drag's effect.
void ResetHover()
{
    g_hoverItem = nullptr;
    g_hoverEffect = DROPEFFECT_NONE;
}

// True only when the item leads to a bank path, the file exists and it is not read-only. The
// commands that change a bank ask this first; a plain copy does not.
int IsBankWritable(const xTreeItem* item)
{
    const zwstr path = GetBankFilePath(item);
    return !path.IsEmpty() && epFileExist(path.GetString(), 0) && !epFileReadOnly(path, 0);
}

// Null for an item without bank data and for bank data without a question record. Callers rely on
// this one test to turn away both.
esQItem* QuestionItem(const xTreeItem* item)
{
    epBankData* data = GetBankData(item);
    return data ? data->GetItem() : nullptr;
}

int IsBranch(const esQItem* q)
{
    return q && (q->isSubject() || q->isFolder());
}

void RefreshItemText(xTreeItem* item)
{
    if (epBankData* data = GetBankData(item)) item->SetText(data->GetText());
}

// The item ids and data ids of a node moved to another bank, as the move's maps pair them.
void RemapItemIds(xItemData* data, const zMapIntToInt& items, const zMapIntToInt& dataIds)
{
    // Roots and foreign nodes are left as they are. The move gives the records new ids in the
    // other bank, so tree data that kept the old ids would point at the wrong records there. A
    // data id of 0 stays 0 without a lookup.
    auto* node = dynamic_cast<epBankData*>(data);
    if (!node || dynamic_cast<epBankRoot*>(data)) return;
    esQItem* q = node->GetItem();
    q->m_nID = items.Find(q->m_nID, 0);
    q->m_nPID = items.Find(q->m_nPID, 0);
    if (q->m_nIID != 0) q->m_nIID = dataIds.Find(q->m_nIID, 0);
}

// An open clipboard, closed when it goes.
class OpenedClipboard
{
public:
    // Opening fails while another window holds the clipboard, so callers must ask IsOpen before
    // they touch it.
    explicit OpenedClipboard(HWND owner) : m_bOpen(::OpenClipboard(owner)) {}
    ~OpenedClipboard() { Close(); }
    // May be called ahead of the destructor: the flag is cleared, so the clipboard is closed once
    // however often this runs.
    void Close()
    {
        if (m_bOpen) ::CloseClipboard();
        m_bOpen = FALSE;
    }
    Z_NO_COPY(OpenedClipboard);
    int IsOpen() const { return m_bOpen; }

private:
    BOOL m_bOpen;
};

// The clipboard's block of a format as a path; empty when absent or damaged.
xTreePath ClipboardPath()
{
    // The caller must have the clipboard open. The handle stays the clipboard's, so it is locked
    // and unlocked here but not freed.
    HANDLE data = ::GetClipboardData(epWndBankView::GetItemFormat());
    if (!data) return xTreePath();
    const void* bytes = ::GlobalLock((HGLOBAL)data);
    if (!bytes) return xTreePath();
    xTreePath path(bytes, (size_t)::GlobalSize((HGLOBAL)data));
    ::GlobalUnlock((HGLOBAL)data);
    return path;
}
} // namespace

UINT epWndBankView::GetSingleFormat()
{
    // Registering the same name again returns the same number, so nothing is cached, and another
    // process that registers this name shares the format.
    return ::RegisterClipboardFormatW(u"Varnica Single Question Data");
}

UINT epWndBankView::GetMultipleFormat()
{
    return ::RegisterClipboardFormatW(u"Varnica Multiple Question Data");
}

// The rules of the tree: an item with id 0 takes only subjects, and a subject or folder takes
// folders and questions. So a subject is refused on a folder, and nothing goes onto a question.
// The source must have an id above 0.
int epWndBankView::CanPlaceItem(xTreeItem* target, xTreeItem* source)
{
    const esQItem* t = QuestionItem(target);
    const esQItem* s = QuestionItem(source);
    if (!t || !s || target == source || t == s || s->m_nID <= 0) return 0;
    if (t->m_nID == 0) return s->isSubject();
    return IsBranch(t) && (s->isFolder() || s->isExam());
}

// A drop moves, so it is stricter than a paste: onto the present parent there is nothing to move,
// and inside its own subtree the branch would hang below itself. A paste may do both, as it can
// copy.
int epWndBankView::CanDropItem(xTreeItem* target, xTreeItem* source)
{
    if (!target || !source || target == source->GetParent() || target->IsContainedBy(source)) return 0;
    return CanPlaceItem(target, source);
}

// ---------------------------------------------------------------- the clipboard commands

int epWndBankView::PutItemOnClipboard(int cut)
{
    xTreeItem* item = m_tree.GetSelectedItem();
    const esQItem* q = QuestionItem(item);
    // Copying is allowed from a read-only bank; a cut is not, since pasting it deletes the source.
    if (!q || q->m_nID <= 0 || (cut && !IsBankWritable(item))) return 0;
    OpenedClipboard clipboard(GetSafeHwnd());
    if (!clipboard.IsOpen()) return 0;
    // What goes to the clipboard is the item's path with the cut flag, not the question itself, so
    // a paste has to find the item in the tree again. The block is complete before the clipboard
    // is emptied: a failure up to there leaves the old contents in place.
    const std::unique_ptr<zMemory> path = xTreePath(item, cut).GetData();
    if (!path) return 0;
    zSharedMemory block((void*)path->GetData(), (unsigned)path->GetLength());
    HGLOBAL handle = (HGLOBAL)block.Detach();
    if (!handle) return 0;
    ::EmptyClipboard();
    // Once the call succeeds the system owns the block and it must not be freed here; after a
    // failure it is still ours.
    if (!::SetClipboardData(GetItemFormat(), handle)) ::GlobalFree(handle);
    if (m_tree.SetCuttingItem(item)) RefreshTree();
    return 1;
}

BOOL epWndBankView::CanPaste()
{
    xTreeItem* item = m_tree.GetSelectedItem();
    const esQItem* q = QuestionItem(item);
    if (!q || !IsBankWritable(item)) return FALSE;
    // Question data is looked at before a bank item and decides alone: with both present and a
    // question selected, the answer is no. OnPaste picks its format in the same order.
    if (::IsClipboardFormatAvailable(GetSingleFormat()) || ::IsClipboardFormatAvailable(GetMultipleFormat()))
        return IsBranch(q);
    if (!::IsClipboardFormatAvailable(GetItemFormat())) return FALSE;
    // This opens the clipboard for a moment, so the answer is FALSE while another window holds it.
    xTreeItem* source = GetTransferSourceItem(nullptr);
    return source && CanPlaceItem(item, source);
}

BOOL epWndBankView::CanReplace()
{
    xTreeItem* item = m_tree.GetSelectedItem();
    const esQItem* q = QuestionItem(item);
    return q && q->isExam() && IsBankWritable(item) && ::IsClipboardFormatAvailable(GetSingleFormat());
}

void epWndBankView::OnPaste()
{
    xTreeItem* item = m_tree.GetSelectedItem();
    const esQItem* q = QuestionItem(item);
    // A transfer item already set means a paste or drag is under way, and a second one is turned
    // away. A selected question is refused too, so the replace prompt in PasteQuestionData is
    // reached from a drop, not from here.
    if (GetTransferItem() || !q || !IsBankWritable(item) || q->isExam()) return;
    UINT format = 0;
    for (UINT candidate : {GetSingleFormat(), GetMultipleFormat(), GetItemFormat()})
        if (!format && ::IsClipboardFormatAvailable(candidate)) format = candidate;
    if (!format) return;
    OpenedClipboard clipboard(GetSafeHwnd());
    if (!clipboard.IsOpen())
    {
        esMsgBox(2005, MB_ICONINFORMATION);
        return;
    }
    HANDLE data = ::GetClipboardData(format);
    if (!data)
    {
        // Closed before the message box, or other programs could not use the clipboard for as long
        // as the box stays up.
        clipboard.Close();
        esMsgBox(2006, MB_ICONINFORMATION);
        return;
    }
    // Marks the paste as running until it is cleared below; left set, it would make later pastes
    // return at once.
    SetTransferItem(item);
    ClosePreview(1);
    // The clipboard keeps its block: the memory only borrows it.
    zSharedMemory memory(data);
    PasteQuestionData(item, memory, format);
    // Without this the memory's destructor would release a block that belongs to the clipboard.
    memory.Detach();
    SetTransferItem(nullptr);
}

void epWndBankView::OnReplaceQuestion()
{
    xTreeItem* item = m_tree.GetSelectedItem();
    if (!QuestionItem(item) || !IsBankWritable(item) || !::IsClipboardFormatAvailable(GetSingleFormat())) return;
    // The list outlives the inner block on purpose: the clipboard is read and closed there, and
    // only then is the bank changed.
    esExamList list;
    {
        OpenedClipboard clipboard(GetSafeHwnd());
        if (!clipboard.IsOpen())
        {
            esMsgBox(2005, MB_ICONINFORMATION);
            return;
        }
        HANDLE data = ::GetClipboardData(GetSingleFormat());
        if (!data)
        {
            clipboard.Close();
            esMsgBox(2006, MB_ICONINFORMATION);
            return;
        }
        ClosePreview(1);
        if (!ReadExamData(list, (HGLOBAL)data)) return;
    }
    ReplaceQuestion(list, item);
}

// Takes exactly one question and a target that is a question. It is converted before the bank is
// touched, so one that can't be converted changes nothing. The tree follows only after the bank
// has accepted the replacement; the siblings are sorted again because the text may have changed.
int epWndBankView::ReplaceQuestion(esExamList& list, xTreeItem* target)
{
    esQItem* q = QuestionItem(target);
    if (!q || !q->isExam() || list.GetCount() != 1) return 0;
    esQExam exam;
    if (!list.GetAt(0)->MakeQExam(exam)) return 0;
    if (!InOpenBank(target, [&](esQBank& bank) { return bank.ReplaceExam(q, exam); })) return 0;
    RefreshItemText(target);
    target->SetModifyFlags();
    if (xTreeItem* parent = target->GetParent()) parent->Sort();
    RefreshTree();
    return 1;
}

// ---------------------------------------------------------------- reading what arrives

xTreeItem* epWndBankView::GetTransferSourceItem(COleDataObject* data)
{
    // With a data object the path comes from the drag, with null from the clipboard. Either way
    // null is returned when the path is damaged or leads nowhere in this tree.
    if (data)
    {
        HGLOBAL block = data->GetGlobalData((CLIPFORMAT)GetItemFormat());
        if (!block) return nullptr;
        // The block from GetGlobalData is the caller's to free, so this memory keeps it and is not
        // detached, unlike the clipboard's block in OnPaste.
        zSharedMemory memory(block);
        const xTreePath path(&memory);
        return path.IsValid() ? m_tree.GetItem(path) : nullptr;
    }
    if (!::IsClipboardFormatAvailable(GetItemFormat())) return nullptr;
    OpenedClipboard clipboard(GetSafeHwnd());
    if (!clipboard.IsOpen()) return nullptr;
    const xTreePath path = ClipboardPath();
    return path.IsValid() ? m_tree.GetItem(path) : nullptr;
}

DROPEFFECT epWndBankView::GetDropEffect(xTreeItem* target, COleDataObject* data)
{
    const esQItem* q = QuestionItem(target);
    if (!q || !data) return DROPEFFECT_NONE;
    // A single question may land on a branch, where it is inserted, or on a question, which it may
    // replace. Several questions need a branch, as a replacement takes exactly one.
    if (data->IsDataAvailable((CLIPFORMAT)GetSingleFormat()))
        return IsBranch(q) || q->isExam() ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    if (data->IsDataAvailable((CLIPFORMAT)GetMultipleFormat())) return IsBranch(q) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    // A bank item counts only while this pane has a transfer item, and only if the path in the
    // drag leads to that same item.
    if (GetTransferItem() && data->IsDataAvailable((CLIPFORMAT)GetItemFormat()))
    {
        xTreeItem* source = GetTransferSourceItem(data);
        return source && source == GetTransferItem() && CanDropItem(target, source) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    }
    return DROPEFFECT_NONE;
}

// ---------------------------------------------------------------- drag and drop

LRESULT epWndBankView::OnDragEnterMessage(WPARAM, LPARAM)
{
    ResetHover();
    // Runs until the drag leaves or drops; both handlers stop it.
    SetTimer(kTimerDropExpand, 500, nullptr);
    return 1;
}

LRESULT epWndBankView::OnDragOverMessage(WPARAM wParam, LPARAM)
{
    const auto* info = reinterpret_cast<const epOleDropInfo*>(wParam);
    if (!info)
    {
        ResetHover();
        return DROPEFFECT_NONE;
    }
    xTreeItem* item = m_tree.HitTestItem(ToTree(info->point));
    // While the cursor stays on one item the stored effect is returned, which saves reading the
    // drag's data on each mouse move. A null item does not match, so empty space is always tested
    // afresh.
    if (item && item == g_hoverItem) return g_hoverEffect;
    g_hoverItem = item;
    // Stored before the early return below, so an item without bank data is remembered as refusing
    // the drop.
    g_hoverEffect = DROPEFFECT_NONE;
    const int changed = m_tree.SetDropHilightItem(item);
    if (changed) Invalidate(TRUE);
    if (!changed || !item || !GetBankData(item)) return DROPEFFECT_NONE;
    AutoScroll(info->point);
    g_hoverEffect = GetDropEffect(item, info->pDataObject);
    return g_hoverEffect;
}

void epWndBankView::AutoScroll(POINT p)
{
    CRect client;
    GetClientRect(&client);
    const int height = client.Height();
    // The bands at the top and bottom are 20 pixels high, or half the pane when it is lower than
    // 41: at 30 they are 15 each and meet in the middle. At 20 or less both rectangles stay the
    // whole pane, and the top one is tested first.
    const int band = height < 41 ? height / 2 : 20;
    CRect top = client, bottom = client;
    if (height > 20)
    {
        top.bottom = top.top + band;
        bottom.top = bottom.bottom - band;
    }
    if (top.PtInRect(p))
        SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
    else if (bottom.PtInRect(p))
        SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
}

LRESULT epWndBankView::OnDropExMessage(WPARAM wParam, LPARAM)
{
    // Stopped before any check, so the refused drops below end the timer too.
    KillTimer(kTimerDropExpand);
    const auto* info = reinterpret_cast<const epOleDropInfo*>(wParam);
    xTreeItem* target = m_tree.GetDragTargetItem();
    // The effect is worked out anew instead of being taken from the hover state.
    if (!info || !info->pDataObject || !target || !GetDropEffect(target, info->pDataObject)) return 0;
    COleDataObject* data = info->pDataObject;
    // A bank item is taken only from this pane's own drag, whatever else the drag carries.
    if (data->IsDataAvailable((CLIPFORMAT)GetItemFormat()))
    {
        xTreeItem* source = GetTransferSourceItem(data);
        if (!source || source != GetTransferItem() || !CanDropItem(target, source)) return 0;
        MoveBankItem(target, source);
        return 1;
    }
    // The check above passed and there is no bank item, so one of the two question formats is
    // present; if it is not the single one it must be the multiple one.
    const UINT format = data->IsDataAvailable((CLIPFORMAT)GetSingleFormat()) ? GetSingleFormat() : GetMultipleFormat();
    HGLOBAL block = data->GetGlobalData((CLIPFORMAT)format);
    if (!block) return 0;
    // Owns the block and frees it on return; it was made for this drop, so it is not detached as
    // in OnPaste.
    zSharedMemory memory(block);
    PasteQuestionData(target, memory, format);
    return 1;
}

LRESULT epWndBankView::OnDragLeaveMessage(WPARAM, LPARAM)
{
    SetDropHighlight(nullptr);
    KillTimer(kTimerDropExpand);
    return 1;
}

// ---------------------------------------------------------------- the operations

int epWndBankView::PasteQuestionData(xTreeItem* target, zBaseMemory& memory, UINT format)
{
    // Both the paste command and a drop come here. KillTimer needs a real window, hence the test.
    if (::IsWindow(GetSafeHwnd())) KillTimer(kTimerDropExpand);
    if (!target) return 0;
    if (format == GetItemFormat())
    {
        const xTreePath path(&memory);
        xTreeItem* source = path.IsValid() ? m_tree.GetItem(path) : nullptr;
        if (source && CanPlaceItem(target, source))
        {
            // Only the item still marked is moved: a cut the clipboard has since lost copies. A
            // cut pasted inside its own subtree stays a copy: deleting the source would delete
            // the copy with it.
            const int cut = path.IsCut() && m_tree.GetCuttingItem() == source && !target->IsContainedBy(source);
            // The source goes only after the copy has succeeded, so a failed paste loses nothing.
            if (CopyBankItem(target, source) && cut) DeleteBankItem(source);
        }
        SetDropHighlight(nullptr);
        return 1;
    }
    esExamList list;
    // Unreadable data, an empty list or a target without a question record ends here before
    // anything is changed.
    if (!epReadExamList(&list, &memory) || list.IsEmpty() || !QuestionItem(target)) return 0;
    const int done = QuestionItem(target)->isExam() ? AskReplace(list, target) : InsertQuestions(list, target);
    // A negative result means the insertion could not begin; the highlight then stays. The caller
    // is told 0 in that case.
    if (done >= 0) SetDropHighlight(nullptr);
    return done > 0;
}

int epWndBankView::AskReplace(esExamList& list, xTreeItem* target)
{
    SelectItem(target);
    // A refusal also counts as handled: the function returns 1 and the highlight is taken off.
    if (esMsgBox(u"你要替换试题吗?", MB_YESNO | MB_ICONINFORMATION) == IDYES) ReplaceQuestion(list, target);
    return 1;
}

int epWndBankView::InsertQuestions(esExamList& list, xTreeItem* target)
{
    if (!target->IsExpanded()) m_tree.Expand(target);
    // Returns -1 when the target can't be expanded or its bank can't be opened, so no record is
    // written that the tree has no place for.
    if (!target->IsExpanded()) return -1;
    esQItem* parent = QuestionItem(target);
    std::unique_ptr<esQBank> bank = OpenBankOf(target);
    if (!bank->Open(1)) return -1;
    int next = bank->GetNextExamSerial(parent);
    xTreeItem* last = nullptr;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        esQExam exam;
        if (!list.GetAt(i)->MakeQExam(exam)) continue;
        auto item = std::make_unique<esQItem>();
        item->m_nPID = parent->m_nID;
        item->m_strTitle = exam.MakeTitle();
        // The number is used up even if the insertion then fails. From 7, three questions get 7, 8
        // and 9; should the second not go in, 8 stays unused. A question that can't be converted
        // is skipped earlier and takes no number.
        item->m_nSerial = next++;
        // The record passes to the tree only after the bank has taken it; otherwise the unique_ptr
        // frees it.
        if (bank->InsertExam(item.get(), exam)) last = AddChildItem(&m_tree, target, item.release());
    }
    bank->Close();
    if (last)
    {
        target->Sort();
        // An empty folder counts as open; with its first questions it must be opened to show them.
        if (!target->IsExpanded()) m_tree.Expand(target);
        SelectItem(last);
        RefreshTree();
    }
    return 1;
}

int epWndBankView::CopyBankItem(xTreeItem* target, xTreeItem* source)
{
    esQItem* t = QuestionItem(target);
    esQItem* s = QuestionItem(source);
    if (!t || !s) return 0;
    if (!target->IsExpanded()) m_tree.Expand(target);
    std::unique_ptr<esQBank> bank = OpenBankOf(target);
    int copy = 0;
    // Under one root a single bank object is both source and destination. Across roots the source
    // gets its own, closed as soon as the copy is done.
    if (target->GetRoot() == source->GetRoot())
    {
        if (bank->Open(1)) copy = bank->CopyFrom(t, bank.get(), s);
    }
    else
    {
        std::unique_ptr<esQBank> from = OpenBankOf(source);
        copy = bank->CopyFrom(t, from.get(), s);
        from->Close();
    }
    bank->Close();
    if (!copy) return 0;
    xTreeItem* added = nullptr;
    bank->ReadItem(copy, [&](std::unique_ptr<esQItem>& read) {
        // Only a record whose parent is the target becomes a new child here; one that is not
        // released stays with the unique_ptr and is freed.
        if (read->m_nPID == t->m_nID) added = AddChildItem(&m_tree, target, read.release());
    });
    bank->Close();
    // The copy is in the bank even if there is no item to show, so this is a success, and a cut
    // may go on to delete its source.
    if (!added) return 1;
    target->Sort();
    if (!target->IsExpanded()) m_tree.Expand(target);
    SelectItem(added);
    RefreshTree();
    return 1;
}

int epWndBankView::MoveBankItem(xTreeItem* target, xTreeItem* source)
{
    // Expects a pair that CanDropItem has accepted, since a target inside the source is not tested
    // for here. The bank is changed first and the tree after it, so a refused move leaves the tree
    // as it was.
    CWaitCursor wait;
    esQItem* t = QuestionItem(target);
    esQItem* s = QuestionItem(source);
    if (!t || !s) return 0;
    if (!target->IsExpanded()) m_tree.Expand(target);
    std::unique_ptr<esQBank> bank = OpenBankOf(target);
    if (target->GetRoot() == source->GetRoot())
    {
        if (!bank->Open(1) || !bank->Move(t, s)) return 0;
        bank->Close();
    }
    else
    {
        // Two roots over one file are one bank: a move between them would delete what it copied.
        if (GetBankFilePath(target).CompareNoCase(GetBankFilePath(source).GetString()) == 0) return 0;
        zMapIntToInt items, dataIds;
        std::unique_ptr<esQBank> from = OpenBankOf(source);
        const int moved = bank->MoveEx(t, from.get(), s, items, dataIds);
        bank->Close();
        from->Close();
        if (!moved) return 0;
        RefreshItemText(source);
        // The tree keeps its existing nodes, so their ids are brought into line with the new bank
        // before the branch is hung under the target.
        source->EnumAllItemData([&](xItemData* data) { RemapItemIds(data, items, dataIds); });
    }
    RefreshItemText(source);
    // Moves the item itself instead of building a new one, so the branch below it goes along.
    source->MoveTo(target);
    if (!target->IsExpanded()) m_tree.Expand(target);
    target->Sort();
    RefreshTree();
    return 1;
}
