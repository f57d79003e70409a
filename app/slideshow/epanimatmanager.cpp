// The default animation manager: the tree, the entries and OK.
#include "app/slideshow/epanimatmanager.h"
#include "app/shell/services/epdialogtemplate.h"

#include <algorithm>

#include "app/slideshow/epdlgdefrole.h"
#include "app/slideshow/epdlgstartframe.h"
#include "app/slideshow/epeffectcatalog.h"
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/core/eshelper.h"
#include "document/style/escompos.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/slideshow/epanimatmanager.dlg.h"

const WCHAR kAnimMgrRoot[] = u"动画列表";
const WORD kAnimMgrTriggerFirst = 3780;
// One bit of a film's dwStop; Describe reads the delay from bits 22 to 29 of the same word.
const DWORD kAnimMgrRunOutside = 1u << 16;

zwstr AnimMgrString(WORD number)
{
    const WCHAR* text = esHelper::LoadAppString(number);
    return zwstr(text ? text : u"");
}
} // namespace

epAniItem::~epAniItem()
{
    // Only the edited copy belongs to the entry; docItem is the document's. OnOK clears editItem
    // when it hands the copy to the document's list.
    delete editItem;
}

// ---------------------------------------------------------------- life

epAnimatManager::epAnimatManager(esStyleSheet* sheet, CWnd* parent)
    : epDlgAnimatList(IDD_ANIMAT_MANAGER, parent), m_pSheet(sheet), m_items(64)
{
    // The template is registered under its id in the constructor, so that it is known before
    // DoModal creates the window.
    epRegisterDialogTemplate(IDD_ANIMAT_MANAGER, kAnimMgrTemplate);
}

epAnimatManager::~epAnimatManager()
{
    DeleteAllEntries();
}

void epAnimatManager::DeleteAllEntries()
{
    for (unsigned i = 0; i < m_items.GetCount(); i++)
        delete m_items[i];
    m_items.Clear();
}

// Takes over the edited copy, while doc is only pointed to and is null for an item the document
// does not have yet. The sort code is stored, so whoever changes the item's type must compute it
// again.
epAniItem* epAnimatManager::AddEntry(esRoleItem* edit, esRoleItem* doc, WORD state)
{
    epAniItem* entry = new epAniItem;
    entry->editItem = edit;
    entry->docItem = doc;
    entry->code = AnimSortCode(edit ? edit->GetType() : 0);
    entry->state = state;
    m_items.Add(entry);
    return entry;
}

void epAnimatManager::DoDataExchange(CDataExchange* dx)
{
    epDlgAnimatList::DoDataExchange(dx);
    DDX_Check(dx, IDC_ANIMMGR_SET_DEFAULT, m_bSetDefault);
    DDX_Check(dx, IDC_ANIMMGR_DISABLE_ALL, m_nDisableAll);
}

BOOL epAnimatManager::OnInitDialog()
{
    epDlgAnimatList::OnInitDialog();
    blockEndDialog = FALSE;
    esRoleList* list = m_pSheet ? m_pSheet->GetRoleList() : nullptr;
    if (list)
        for (esRoleItem* item = list->GetHead(); item; item = item->Next())
            AddEntry(item->Clone(), item, (WORD)item->GetSelState());
    RebuildTree(list ? (WORD)list->m_dwFlags : 0);
    // Bit 0 of the options is the "disable all" box; it has to be in the member before UpdateData
    // copies it to the control.
    m_nDisableAll = list && (list->m_wOptions & 1) ? 1 : 0;
    UpdateData(FALSE);
    UpdateButtons();
    m_tree.SetFocus();
    ::SetForegroundWindow(m_hWnd);
    return FALSE; // the focus is set
}

// ---------------------------------------------------------------- the tree

void epAnimatManager::SortEntries()
{
    // Stable: entries of one code keep their list order, so the tree never reshuffles them.
    epAniItem** first = m_items.GetCount() ? m_items.GetPointer(0) : nullptr;
    if (first)
        std::stable_sort(first, first + m_items.GetCount(),
                         [](const epAniItem* a, const epAniItem* b) { return a->code < b->code; });
}

// Builds the whole tree anew from m_items: root, one node for each group in use, and the entries
// below. All earlier tree handles become invalid, so callers find their entry again through
// SelectEntry. Bit n of the mask opens group n.
void epAnimatManager::RebuildTree(WORD mask)
{
    // Off while nodes are made and ticked, so that the filling is not taken for the user's clicks.
    m_tree.SetNotify(false);
    m_tree.DeleteAllItems();
    m_nodes.RemoveAllItems();
    m_groups.RemoveAllItems();
    m_hRoot = m_tree.InsertItem(PlatformDialogText(kAnimMgrRoot), TVI_ROOT, TVI_LAST);
    m_tree.SetCheckState(m_hRoot, 0);
    // The loop opens a group node whenever the group changes, so entries must lie together by
    // code; unsorted, one group would appear several times.
    SortEntries();
    HTREEITEM groupNode = nullptr;
    int lastGroup = -1;
    for (unsigned i = 0; i < m_items.GetCount(); i++)
    {
        epAniItem* entry = m_items[i];
        if (entry->state == kAniDeleted) continue;
        // The group is what lies above the low 12 bits: a code of 0x3005 belongs to group 3, and
        // the low bits order the entries inside it.
        const int group = entry->code >> 12;
        if (!groupNode || group != lastGroup)
        {
            groupNode = m_tree.InsertItem((const WCHAR*)AnimMgrString(AnimGroupString(group)), m_hRoot, TVI_LAST);
            m_tree.SetCheckState(groupNode, 0);
            m_groups.SetAt(groupNode, group);
            lastGroup = group;
        }
        HTREEITEM node = m_tree.InsertItem((const WCHAR*)Describe(entry->editItem), groupNode, TVI_LAST);
        m_tree.SetCheckState(node, entry->state ? entry->state : 0);
        m_nodes.SetAt(node, entry);
    }
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    // With no stored mask the groups keep the unticked state they were made with.
    if (mask)
        for (HTREEITEM g = m_tree.GetChildItem(m_hRoot); g; g = m_tree.GetNextSiblingItem(g))
        {
            UpdateParentState(g);
            const int group = GroupOf(g);
            // A mask of 0x0005 has bits 0 and 2 set and opens groups 0 and 2.
            if (group >= 0 && (mask & (1u << group))) m_tree.Expand(g, TVE_EXPAND);
        }
    m_tree.SetNotify(true);
}

// The counterpart of RebuildTree's mask. It reads the living tree, so it has to be called before a
// rebuild; without a root it answers 0.
WORD epAnimatManager::GetExpandedMask() const
{
    WORD mask = 0;
    for (HTREEITEM g = m_hRoot ? m_tree.GetChildItem(m_hRoot) : nullptr; g; g = m_tree.GetNextSiblingItem(g))
    {
        const int group = GroupOf(g);
        // The mask is a word and has room for groups 0 to 15 only.
        if (group >= 0 && group < 16 && m_tree.IsExpanded(g)) mask = (WORD)(mask | (1u << group));
    }
    return mask;
}

HTREEITEM epAnimatManager::FindNode(const epAniItem* entry) const
{
    HTREEITEM found = nullptr;
    // The map runs from node to entry, so the way back is a walk through all of it. An entry
    // marked deleted has no node and gives null.
    m_nodes.Enum([&](HTREEITEM node, epAniItem* e) {
        if (e == entry) found = node;
    });
    return found;
}

// Puts together one tree line: type and level, the first film's start, its effect or action,
// trigger, delay and the run-outside mark. An item without a film ends after the level. The text
// is a snapshot, so each change of an item must set it again.
zwstr epAnimatManager::Describe(const esRoleItem* item)
{
    zwstr text;
    if (!item) return text;
    ESCOMPOS::GetParaTypeName(item->GetType(), text);
    if (item->GetLevel())
    {
        zwstr level;
        // The stored level is one higher than the shown one, as 0 means no level: a stored 3 is
        // shown as 2.
        level.Format(PlatformDialogText(u"(%d级)"), item->GetLevel() - 1);
        text += level;
    }
    anFilm* film = item->GetRole() ? item->GetRole()->GetFirstFilm() : nullptr;
    if (!film) return text;
    zwstr part;
    part.Format(u" -- [%d] ", film->pos());
    text += part;
    anShow* show = film->GetFirstShow();
    if (show && show->isOf(anEffect::ID()))
    {
        const tag_ANIMAT_EFFECT tag = tag_ANIMAT_EFFECT::FromDword(static_cast<anEffect*>(show)->m_dwEffect);
        zwstr effect(EffectName(tag.GetKind(), tag.GetId()));
        effect += u"(";
        effect += EffectKindName(tag.GetKind());
        effect += u")";
        text += effect;
        text += u", ";
    }
    else if (show && show->isOf(anAction::ID()))
        text += PlatformDialogText(u"自定义动作, ");
    const UINT kind = film->GetExtype();
    // Kinds 0 to 4 have the strings 3780 to 3784; a higher kind adds no text.
    if (kind <= 4) text += AnimMgrString((WORD)(kAnimMgrTriggerFirst + kind));
    if (kind == 3)
    {
        part.Format(u":%d", (int)film->GetParam());
        text += part;
    }
    // Eight bits, so 0 to 255 frames: a dwStop of 0x01400000 shifted right by 22 gives 5.
    const int delay = (int)((film->m_stop.dwStop >> 22) & 0xFF);
    if (delay)
    {
        part.Format(PlatformDialogText(u" / 延迟:%d 帧"), delay);
        text += part;
    }
    if (film->m_stop.dwStop & kAnimMgrRunOutside) text += PlatformDialogText(u" / 编外执行");
    return text;
}

// Carries a tick down the tree and into the entries. A group or the root passes its state to every
// child, and only the outermost call, the user's own, refreshes the parent, once the whole branch
// is settled.
void epAnimatManager::OnItemCheckChanged(HTREEITEM item, bool fromUser)
{
    int state = m_tree.GetCheckState(item);
    // State 2 is not one a user can choose here; reaching it counts as unticking.
    if (state == 2)
    {
        state = 0;
        m_tree.SetCheckState(item, 0);
    }
    if (epAniItem* entry = EntryOf(item))
        entry->state = (WORD)state;
    else
        for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
        {
            m_tree.SetCheckState(child, state);
            OnItemCheckChanged(child, false);
        }
    if (fromUser) UpdateParentState(m_tree.GetParentItem(item));
}

void epAnimatManager::ShowComment(const WCHAR* text)
{
    SetDlgItemTextW(IDC_ANIMMGR_COMMENT, text && *text ? text : u"");
}

void epAnimatManager::UpdateButtons()
{
    bool any = false;
    // Entries marked deleted do not count, so a list whose entries are all deleted cannot be
    // saved.
    for (unsigned i = 0; i < m_items.GetCount() && !any; i++)
        any = m_items[i]->state != kAniDeleted;
    EnableDlgItem(IDC_ANIMMGR_SAVE_AS, any);
    EnableDlgItem(IDC_ANIMMGR_START_FRAME, any);
    // The selection is asked for only when the tree has a window; a root or group node is no entry
    // and disables the three commands.
    const bool entry = EntryOf(m_tree.GetSafeHwnd() ? m_tree.GetSelectedItem() : nullptr) != nullptr;
    EnableDlgItem(IDC_ANIMMGR_DELETE, entry);
    EnableDlgItem(IDC_ANIMMGR_MODIFY, entry);
    EnableDlgItem(IDC_ANIMMGR_CLONE, entry);
}

void epAnimatManager::SelectEntry(epAniItem* entry)
{
    HTREEITEM node = entry ? FindNode(entry) : nullptr;
    if (!node)
    {
        ShowComment(nullptr);
        return;
    }
    m_tree.SelectItem(node);
    m_tree.SetFocus();
    ShowComment(entry->editItem->GetName());
}

// ---------------------------------------------------------------- commands

void epAnimatManager::OnDelete()
{
    HTREEITEM node = m_tree.GetSelectedItem();
    epAniItem* entry = EntryOf(node);
    if (!entry) return;
    // The entry stays in m_items: OnOK needs it to delete the item from the document.
    entry->state = kAniDeleted;
    HTREEITEM group = m_tree.GetParentItem(node);
    // Out of the map before the node goes, because DeleteItem sends a notification that leads back
    // through OnNotify to UpdateButtons, which looks nodes up in this map.
    m_nodes.RemoveKey(node);
    m_tree.DeleteItem(node);
    // A group node exists only while it has entries, as in RebuildTree.
    if (group && group != m_hRoot && !m_tree.GetChildItem(group))
    {
        m_groups.RemoveKey(group);
        m_tree.DeleteItem(group);
    }
    UpdateButtons();
}

// Moves the dialog's role, comment, type and flags into the entry's copy. An edited entry keeps
// the tick it has in the tree, whereas a clone takes the one its new flags give.
void epAnimatManager::TakeFromDialog(epAniItem* entry, epDlgDefRole& dialog, bool keepState)
{
    const WORD state = entry->state;
    entry->editItem->Reset(dialog.TakeRole(), (const WCHAR*)dialog.GetComment(), dialog.GetRoleType(), dialog.GetFlags());
    entry->code = AnimSortCode(entry->editItem->GetType());
    entry->state = keepState ? state : (WORD)entry->editItem->GetSelState();
}

void epAnimatManager::ModifyItem(HTREEITEM node)
{
    epAniItem* entry = EntryOf(node);
    if (!entry) return;
    epDlgDefRole dialog(entry, FALSE, this);
    if (dialog.DoModal() != IDOK) return;
    // Remembered before TakeFromDialog computes the code anew, to tell whether the type has moved
    // to another group.
    const int group = entry->code >> 12;
    TakeFromDialog(entry, dialog, true);
    // Inside one group a new text is enough, and the other nodes stay as they are.
    if (group == entry->code >> 12)
    {
        m_tree.SetItemText(node, (const WCHAR*)Describe(entry->editItem));
        SelectEntry(entry);
        return;
    }
    // The mask is taken from the old tree before the rebuild discards it, with the new group added
    // so that the entry is visible: groups 0 and 2 open and a move to 3 give 0x0005 | 0x0008 =
    // 0x000D.
    RebuildTree((WORD)(GetExpandedMask() | (1u << (entry->code >> 12))));
    SelectEntry(entry);
}

void epAnimatManager::OnClone()
{
    epAniItem* source = EntryOf(m_tree.GetSelectedItem());
    if (!source) return;
    // Held apart until OK: a cancelled clone never joins the entries.
    std::unique_ptr<epAniItem> entry(new epAniItem);
    entry->editItem = source->editItem->Clone();
    entry->code = source->code;
    epDlgDefRole dialog(source, TRUE, this);
    if (dialog.DoModal() != IDOK) return;
    // The clone's own state is taken here, so a copy of an unticked entry may come out ticked.
    TakeFromDialog(entry.get(), dialog, false);
    epAniItem* added = entry.release();
    m_items.Add(added);
    RebuildTree((WORD)(GetExpandedMask() | (1u << (added->code >> 12))));
    SelectEntry(added);
}

void epAnimatManager::OnStartFrame()
{
    // -2 means no entry seen yet, -1 no common start. Starts of 5, 5 and 8 run through 5, 5 and
    // -1, and -1 is never left again; an entry without a film also leads to -1.
    int common = -2;
    m_nodes.Enum([&](HTREEITEM, epAniItem* entry) {
        anFilm* film = entry->editItem->GetRole() ? entry->editItem->GetRole()->GetFirstFilm() : nullptr;
        const int start = film ? film->pos() : -1;
        common = common == -2 ? start : (common == start ? common : -1);
    });
    epDlgStartFrame dialog(common < 0 ? -1 : common, this);
    if (dialog.DoModal() != IDOK) return;
    m_nodes.Enum([&](HTREEITEM node, epAniItem* entry) {
        // Unless the dialog asks for all, only ticked entries are moved.
        if (entry->state == kAniDeleted || (!dialog.IsAll() && entry->state != 1)) return;
        esRole* role = entry->editItem->GetRole();
        anFilm* first = role ? role->GetFirstFilm() : nullptr;
        // All films of a role shift by the same amount, which keeps their distances: a first film
        // at 4 moved to frame 10 gives 6, so a second at 9 goes to 15. Only the edited copies
        // change.
        const int delta = first ? dialog.GetFrame() - first->pos() : 0;
        if (!delta) return;
        for (anFilm* film = first; film; film = film->GetNextFilm())
            film->Offset(delta);
        m_tree.SetItemText(node, (const WCHAR*)Describe(entry->editItem));
    });
    epAniItem* selected = EntryOf(m_tree.GetSelectedItem());
    ShowComment(selected ? selected->editItem->GetName() : nullptr);
    UpdateButtons();
}

BOOL epAnimatManager::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Other notifications, such as focus changes, arrive here with the same control ids and must
    // not start a command.
    if (HIWORD(wParam) != BN_CLICKED) return epDlgAnimatList::OnCommand(wParam, lParam);
    switch (LOWORD(wParam))
    {
    case IDC_ANIMMGR_DELETE:
        OnDelete();
        return TRUE;
    case IDC_ANIMMGR_START_FRAME:
        OnStartFrame();
        return TRUE;
    case IDC_ANIMMGR_MODIFY:
        ModifyItem(m_tree.GetSelectedItem());
        return TRUE;
    case IDC_ANIMMGR_CLONE:
        OnClone();
        return TRUE;
    case IDC_ANIMMGR_RESET:
        OnReset();
        return TRUE;
    case IDC_ANIMMGR_SAVE_AS:
        OnSaveAs();
        return TRUE;
    case IDC_ANIMMGR_DISABLE_ALL:
        // Used as a two-state box: the third state is skipped.
        if (IsDlgButtonChecked(IDC_ANIMMGR_DISABLE_ALL) == BST_INDETERMINATE)
            CheckDlgButton(IDC_ANIMMGR_DISABLE_ALL, BST_UNCHECKED);
        return TRUE;
    default:
        return epDlgAnimatList::OnCommand(wParam, lParam);
    }
}

BOOL epAnimatManager::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == (UINT_PTR)IDC_ANIMLIST_TREE)
    {
        if (header->code == TVN_SELCHANGEDW)
        {
            epAniItem* entry = EntryOf(m_tree.GetSelectedItem());
            ShowComment(entry ? entry->editItem->GetName() : nullptr);
            UpdateButtons();
            *result = 0;
            return TRUE;
        }
        // Sent for each node that goes; the buttons then follow the remaining selection.
        if (header->code == TVN_DELETEITEMW)
        {
            UpdateButtons();
            *result = 0;
            return TRUE;
        }
    }
    return epDlgAnimatList::OnNotify(wParam, lParam, result);
}

// The one place where the entries reach the document: deleted items are removed, known ones
// updated from their copies and new ones appended. The dialog ends with IDOK only if an item or
// the options changed, so the caller can take IDCANCEL as nothing to do.
void epAnimatManager::OnOK()
{
    if (!UpdateData(TRUE)) return;
    esRoleList* list = m_pSheet ? m_pSheet->GetRoleList() : nullptr;
    if (!list)
    {
        EndDialog(IDCANCEL);
        return;
    }
    // The open groups are stored but do not count as a change, so opening a group alone still ends
    // with IDCANCEL.
    list->m_dwFlags = (list->m_dwFlags & 0xFFFF0000u) | GetExpandedMask();
    bool changed = false;
    for (unsigned i = 0; i < m_items.GetCount(); i++)
    {
        epAniItem* entry = m_items[i];
        if (entry->state == kAniDeleted)
        {
            // Made and deleted within this dialog, so the document never had it.
            if (!entry->docItem) continue;
            entry->docItem->Delete();
            entry->docItem = nullptr;
            changed = true;
            continue;
        }
        // The tree's tick lives in the entry and must be in the copy before UpdaetFrom or Append
        // passes it on.
        entry->editItem->SetSelstte(entry->state);
        if (entry->docItem)
        {
            if (entry->docItem->UpdaetFrom(entry->editItem)) changed = true;
            continue;
        }
        list->Append(entry->editItem);
        entry->docItem = entry->editItem;
        // The list now holds this item; left in place, the pointer would make the entry's
        // destructor delete it from under the document.
        entry->editItem = nullptr;
        changed = true;
    }
    // Only bit 0 belongs to the box, the others are kept: 0x0006 becomes 0x0007 when it is ticked.
    const WORD options = (WORD)((list->m_wOptions & ~1) | (m_nDisableAll == 1 ? 1 : 0));
    if (options != list->m_wOptions)
    {
        list->m_wOptions = options;
        changed = true;
    }
    // Set as default copies the list whether or not anything changed.
    esGlobalSheet* global = m_bSetDefault ? esStyleSheet::GetGlobalSheet() : nullptr;
    if (esStyleSheet* globalSheet = global ? global->GetStyleSheet() : nullptr)
    {
        // Comes after the loop and the options, so that the default list receives the finished
        // state.
        globalSheet->GetRoleList()->CopyFrom(*list);
        global->SaveAsFile();
    }
    EndDialog(changed ? IDOK : IDCANCEL);
}
