// The default animation loading settings.
#include "app/slideshow/epdlganimatsetting.h"
#include "app/shell/services/epdialogtemplate.h"

#include <algorithm>
#include <vector>

#include "base/zarray.h"
#include "document/animation/esrole.h"
#include "document/core/eshelper.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/slideshow/epdlganimatsetting.dlg.h"

// The dialog turns a pair of allow and deny bit masks into a check tree and back again. Opening it
// collects the kinds of the sheet's selected role items, sorts them by code and gives each a node
// whose mask is remembered in m_masks. Clicks spread down to the children and up to the root,
// while the two boxes for everything are kept in step with the root's state. OK rebuilds both
// masks, either from a checked box or from the nodes' stored states.
const DWORD kAnimSetAll = 0xFFFFFFFFu;

zwstr AnimSetString(WORD number)
{
    const WCHAR* text = esHelper::LoadAppString(number);
    return zwstr(text ? text : u"");
}
} // namespace

epDlgAnimatSetting::epDlgAnimatSetting(esStyleSheet* sheet, DWORD allow, DWORD deny, CWnd* parent)
    : epDlgAnimatList(IDD_ANIMAT_SETTING, parent), m_pSheet(sheet), m_dwAllow(allow), m_dwDeny(deny)
{
    epRegisterDialogTemplate(IDD_ANIMAT_SETTING, kAnimSetTemplate);
}

BOOL epDlgAnimatSetting::OnInitDialog()
{
    epDlgAnimatList::OnInitDialog();
    blockEndDialog = FALSE;
    zArray<EP_ITEM_CODES> records(64);
    DWORD seen = 0;
    esRoleList* list = m_pSheet ? m_pSheet->GetRoleList() : nullptr;
    for (esRoleItem* item = list ? list->GetHead() : nullptr; item; item = item->Next())
    {
        if (!item->GetSelState()) continue;
        // Levels of one kind share its node.
        const WORD key = (WORD)(item->GetType() & ~0x0F00);
        const DWORD mask = (DWORD)(ESCOMPOS::get_ani_mask(key) & 0xFFFFFFFFu);
        // A kind is skipped when earlier ones already cover all its bits. With 0x6 seen, mask 0x4
        // is dropped, while 0xC still gets a node because bit 0x8 is new. A kind whose low 32 mask
        // bits are all zero gets no node.
        if (!mask || (mask & seen) == mask) continue;
        seen |= mask;
        records.Add(EP_ITEM_CODES{AnimSortCode(key), key, mask});
    }
    std::vector<EP_ITEM_CODES> sorted;
    for (unsigned i = 0; i < records.GetCount(); i++)
        sorted.push_back(records[i]);
    // Different types can share a sort code, and the stable sort leaves those in the order of the
    // role list.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const EP_ITEM_CODES& a, const EP_ITEM_CODES& b) { return a.code < b.code; });
    // Reporting stays off while the nodes are filled in, so that a repaint cannot call
    // OnItemCheckChanged on a half-built tree.
    m_tree.SetNotify(false);
    m_hRoot = m_tree.InsertItem(PlatformDialogText(u"动画列表"), TVI_ROOT, TVI_LAST);
    m_tree.SetCheckState(m_hRoot, 0);
    HTREEITEM group = nullptr;
    int lastGroup = -1;
    for (const EP_ITEM_CODES& r : sorted)
    {
        // A new heading starts whenever the top four bits change, which gives one heading per
        // group only because the records are sorted.
        if (!group || (r.code >> 12) != lastGroup)
        {
            lastGroup = r.code >> 12;
            group = m_tree.InsertItem((const WCHAR*)AnimSetString(AnimGroupString(lastGroup)), m_hRoot, TVI_LAST);
            m_tree.SetCheckState(group, 0);
        }
        zwstr name;
        ESCOMPOS::GetParaTypeName(r.type, name);
        HTREEITEM node = m_tree.InsertItem((const WCHAR*)name, group, TVI_LAST);
        // No allowed bit means unticked, allowed bits alone mean ticked, and bits found in both
        // masks mean partly ticked.
        const int state = !(r.mask & m_dwAllow) ? 0 : (r.mask & m_dwDeny) ? 2 : 1;
        m_tree.SetCheckState(node, state);
        m_masks.SetAt(node, r.mask);
    }
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    for (HTREEITEM g = m_tree.GetChildItem(m_hRoot); g; g = m_tree.GetNextSiblingItem(g))
    {
        // Each call also recomputes the root, so the root is right once the last group has been
        // done.
        UpdateParentState(g);
        m_tree.Expand(g, TVE_EXPAND);
    }
    m_tree.SetNotify(true);
    if (m_dwAllow == kAnimSetAll) CheckDlgButton(IDC_ANIMSET_ALLOW_ALL, m_dwDeny ? BST_INDETERMINATE : BST_CHECKED);
    if (m_dwDeny == kAnimSetAll) CheckDlgButton(IDC_ANIMSET_DENY_ALL, m_dwAllow ? BST_INDETERMINATE : BST_CHECKED);
    return TRUE;
}

HTREEITEM epDlgAnimatSetting::FindKind(DWORD mask) const
{
    HTREEITEM found = nullptr;
    m_masks.Enum([&](HTREEITEM node, unsigned long m) {
        // The filter in OnInitDialog lets no two nodes have equal masks, so at most one node
        // matches. The result is null when none does.
        if (m == mask) found = node;
    });
    return found;
}

void epDlgAnimatSetting::OnItemCheckChanged(HTREEITEM item, bool fromUser)
{
    int state = m_tree.GetCheckState(item);
    // Partly ticked is a state that only children can give a parent, so an item that arrives
    // showing it is taken as unticked before its state is passed down.
    if (state == 2)
    {
        state = 0;
        m_tree.SetCheckState(item, 0);
    }
    for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
    {
        m_tree.SetCheckState(child, state);
        // The recursive calls pass false, so the parents are recomputed once, after the whole
        // branch has its new state.
        OnItemCheckChanged(child, false);
    }
    if (fromUser)
    {
        UpdateParentState(m_tree.GetParentItem(item));
        // A click on a single item clears both boxes even if it leaves everything ticked. OK then
        // builds the masks from the nodes and does not store kAnimSetAll.
        CheckDlgButton(IDC_ANIMSET_ALLOW_ALL, BST_UNCHECKED);
        CheckDlgButton(IDC_ANIMSET_DENY_ALL, BST_UNCHECKED);
    }
    const int root = m_tree.GetStoredState(m_hRoot);
    if (root != 1) CheckDlgButton(IDC_ANIMSET_ALLOW_ALL, BST_UNCHECKED);
    if (root != 0) CheckDlgButton(IDC_ANIMSET_DENY_ALL, BST_UNCHECKED);
}

void epDlgAnimatSetting::OnAllowAll()
{
    if (IsDlgButtonChecked(IDC_ANIMSET_ALLOW_ALL) == BST_INDETERMINATE) CheckDlgButton(IDC_ANIMSET_ALLOW_ALL, BST_UNCHECKED);
    const bool on = IsDlgButtonChecked(IDC_ANIMSET_ALLOW_ALL) == BST_CHECKED;
    if (on) CheckDlgButton(IDC_ANIMSET_DENY_ALL, BST_UNCHECKED);
    // The root gets its state first, because OnItemCheckChanged copies it to every node below and
    // compares the boxes with it.
    m_tree.SetCheckState(m_hRoot, on ? 1 : 0);
    OnItemCheckChanged(m_hRoot, false);
}

void epDlgAnimatSetting::OnDenyAll()
{
    if (IsDlgButtonChecked(IDC_ANIMSET_DENY_ALL) == BST_INDETERMINATE) CheckDlgButton(IDC_ANIMSET_DENY_ALL, BST_UNCHECKED);
    if (IsDlgButtonChecked(IDC_ANIMSET_DENY_ALL) == BST_CHECKED)
    {
        CheckDlgButton(IDC_ANIMSET_ALLOW_ALL, BST_UNCHECKED);
        m_tree.SetCheckState(m_hRoot, 0);
    }
    OnItemCheckChanged(m_hRoot, false);
}

BOOL epDlgAnimatSetting::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_ANIMSET_ALLOW_ALL)
    {
        OnAllowAll();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_ANIMSET_DENY_ALL)
    {
        OnDenyAll();
        return TRUE;
    }
    return epDlgAnimatList::OnCommand(wParam, lParam);
}

void epDlgAnimatSetting::OnOK()
{
    if (IsDlgButtonChecked(IDC_ANIMSET_ALLOW_ALL) == BST_CHECKED)
    {
        // This also allows kinds that have no node in the tree, unlike ticking every node by hand.
        m_dwAllow = kAnimSetAll;
        m_dwDeny = 0;
    }
    else if (IsDlgButtonChecked(IDC_ANIMSET_DENY_ALL) == BST_CHECKED)
    {
        m_dwAllow = 0;
        m_dwDeny = kAnimSetAll;
    }
    else
    {
        DWORD listed = 0;
        m_dwAllow = m_dwDeny = 0;
        m_masks.Enum([&](HTREEITEM node, unsigned long mask) {
            listed |= (DWORD)mask;
            const int state = m_tree.GetStoredState(node);
            if (state == 1) m_dwAllow |= (DWORD)mask;
            if (state == 0) m_dwDeny |= (DWORD)mask;
        });
        // Kinds without an enabled default animation are never loaded.
        m_dwDeny |= ~listed;
    }
    EndDialog(IDOK);
}
