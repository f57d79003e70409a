// The dimension style manager and its new-style dialog.
#include "app/dialogs/function/epdlgbzmanager.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"
#include <gdiplus.h>

#include <memory>

#include "app/dialogs/function/epdlgbzstyle.h"
#include "app/shell/services/epimagestrip.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"

namespace
{
// One string holds the kind names in the order of kKindOfIndex. It fills both the name list and
// the new-style dialog's use list, so a change of order has to be made in both places.
constexpr UINT kBzKindNames = 2417;
constexpr UINT kBzNewPrefix = 2418;
constexpr UINT kBzNoName = 2419;
constexpr UINT kBzExists = 2420;
constexpr UINT kBzDeleteQuestion = 2298;
// A COLORREF holds blue in its high byte, so this is pure blue.
constexpr COLORREF kBzMaskColour = 0xFF0000;

#include "app/dialogs/function/epdlgbzmanager.dlg.h"

#include "app/dialogs/function/epdlgbzmanager.dlg.h"

void RegisterBzTemplates()
{
    epRegisterDialogTemplates({{IDD_BZ_MANAGER, kBzManagerTemplate}, {IDD_BZ_NEWSTYLE, kBzNewTemplate}});
}

// Kinds in the order of their names; index 0 is the general entry.
constexpr int kKindOfIndex[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15};

std::vector<zwstr> StyleNames(esDimManager* manager)
{
    // The names come in list order, and a null manager gives an empty list.
    std::vector<zwstr> names;
    for (esDimItem* s = manager ? manager->m_pFirst : nullptr; s; s = static_cast<esDimItem*>(s->m_pNext))
        names.push_back(s->m_strName);
    return names;
}
} // namespace

// ---------------------------------------------------------------- kinds and names

int bzkinds::IndexOfKind(int kind)
{
    // The search starts at 1, so an unlisted kind ends as index 0, the general entry. Kind 6 gives
    // index 5, kind 15 gives 12, and kind 5 gives 0.
    for (int i = 1; i < (int)(sizeof kKindOfIndex / sizeof kKindOfIndex[0]); i++)
        if (kKindOfIndex[i] == kind) return i;
    return 0;
}

int bzkinds::KindOfIndex(int index)
{
    // An index outside the table, or a negative one from a list without a selection, also means
    // the general kind.
    return index > 0 && index < (int)(sizeof kKindOfIndex / sizeof kKindOfIndex[0]) ? kKindOfIndex[index] : 0;
}

std::vector<zwstr> bzkinds::Names()
{
    std::vector<zwstr> names;
    const zwstr all = eString(kBzKindNames);
    std::u16string piece;
    for (const WCHAR* p = all.GetString(); p && *p; p++)
    {
        // A tab ends each name, so a piece is stored when its tab is reached. Two tabs in a row
        // store an empty name, which keeps the later names at their index.
        if (*p != u'\t')
        {
            piece.push_back(*p);
            continue;
        }
        names.emplace_back(piece.c_str());
        piece.clear();
    }
    return names;
}

zwstr bzkinds::ProposeName(const zwstr& base, const std::vector<zwstr>& taken)
{
    const zwstr prefix = eString(kBzNewPrefix);
    auto used = [&](const zwstr& name)
    {
        for (const zwstr& t : taken)
            if (t == name) return true;
        return false;
    };
    zwstr name = prefix + u" " + base;
    // Each n gives a different name and the taken list is finite, so the loop ends. The number is
    // added only when the plain name is already in use.
    for (int n = 1; used(name); n++)
        name.Format(u"%s(%d) %s", prefix.GetString(), n, (u" " + base).GetString());
    return name;
}

// ---------------------------------------------------------------- the manager

BEGIN_MESSAGE_MAP(epDlgBzManager, xDialog)
ON_BN_CLICKED(IDC_BZ_NEW, OnNew)
ON_BN_CLICKED(IDC_BZ_MODIFY, OnModify)
ON_BN_CLICKED(IDC_BZ_DELETE, OnDelete)
ON_BN_CLICKED(IDC_BZ_SET_ACTIVE, OnSetActive)
ON_BN_CLICKED(IDC_BZ_OK, OnOK)
ON_WM_CLOSE()
ON_WM_PAINT()
ON_NOTIFY(TVN_SELCHANGEDW, IDC_BZ_TREE, OnSelChanged)
ON_NOTIFY(NM_CLICK, IDC_BZ_TREE, OnTreeClick)
END_MESSAGE_MAP()

epDlgBzManager::epDlgBzManager(esDimManager* manager, CWnd* parent)
    : xDialog(IDD_BZ_MANAGER, parent), m_pManager(manager)
{
    RegisterBzTemplates();
}

void epDlgBzManager::MakeImages()
{
    // If the strip cannot be loaded, the tree simply gets no image list and the dialog still
    // works.
    if (epLoadImageStrip(m_images, u"Images/DimStyles.png", 3, kBzMaskColour)) m_tree.SetImageList(&m_images, TVSIL_NORMAL);
}

BOOL epDlgBzManager::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The frame only marks the preview's place (a shown static would paint over it).
    if (CWnd* frame = GetDlgItem(IDC_BZ_MANAGER_PREVIEW)) frame->ShowWindow(SW_HIDE);
    m_tree.SubclassDlgItem(IDC_BZ_TREE, this);
    // The names have to be there before the loop below, which labels the variants with them.
    m_kindNames = bzkinds::Names();
    MakeImages();
    HTREEITEM active = nullptr;
    if (m_pManager)
        for (esDimItem* style = m_pManager->m_pFirst; style; style = static_cast<esDimItem*>(style->m_pNext))
        {
            const int image = style == m_pManager->m_pActive ? kBzImageActive : kBzImageStyle;
            HTREEITEM root = m_tree.InsertItem((const WCHAR*)style->m_strName, image, image);
            // The tree stores each entry as an esDimBaseItem pointer, and EntryOf reads it back as
            // that type. The cast before storing matters because a derived pointer need not have
            // the same address as its base.
            m_tree.SetItemData(root, (DWORD_PTR)static_cast<esDimBaseItem*>(style));
            for (esDimBaseItem* v = style->GetFirstChild(); v; v = v->m_pNext)
            {
                const int index = bzkinds::IndexOfKind(v->GetType());
                // A kind whose index lies beyond the loaded names gets an empty label.
                const zwstr name = index < (int)m_kindNames.size() ? m_kindNames[(size_t)index] : zwstr();
                HTREEITEM child = m_tree.InsertItem((const WCHAR*)name, kBzImageVariant, kBzImageVariant, root);
                m_tree.SetItemData(child, (DWORD_PTR)v);
            }
            if (style == m_pManager->m_pActive) active = root;
        }
    if (active)
    {
        if (m_tree.ItemHasChildren(active)) m_tree.Expand(active, TVE_EXPAND);
        // The selection is made after the loop, when the active style's variants are all in the
        // tree and can be expanded.
        m_tree.SelectItem(active);
    }
    // The direct call also covers a manager without an active style, where nothing is selected
    // above and the buttons still have to be disabled.
    ShowSelection();
    return TRUE;
}

esDimBaseItem* epDlgBzManager::EntryOf(HTREEITEM item) const
{
    return item ? reinterpret_cast<esDimBaseItem*>(m_tree.GetItemData(item)) : nullptr;
}

HTREEITEM epDlgBzManager::RootOf(HTREEITEM item) const
{
    // The tree has two levels, styles and their variants, so one step up is enough. A null item
    // stays null.
    HTREEITEM parent = item ? m_tree.GetParentItem(item) : nullptr;
    return parent ? parent : item;
}

esDimItem* epDlgBzManager::StyleOf(HTREEITEM item) const
{
    // The downcast is valid because RootOf leads to a top-level item, and those hold esDimItem
    // objects.
    return static_cast<esDimItem*>(EntryOf(RootOf(item)));
}

HTREEITEM epDlgBzManager::FindRoot(const esDimItem* style) const
{
    // A style that has no root in the tree gives null, and the callers test for that.
    for (HTREEITEM root = m_tree.GetRootItem(); root; root = m_tree.GetNextSiblingItem(root))
        if (StyleOf(root) == style) return root;
    return nullptr;
}

void epDlgBzManager::ShowSelection()
{
    HTREEITEM selected = m_tree.GetSelectedItem();
    esDimBaseItem* entry = EntryOf(selected);
    esDimItem* style = StyleOf(selected);
    // An item with a parent is a variant, one without is a style.
    const bool variant = selected && m_tree.GetParentItem(selected);
    if (entry)
    {
        const BYTE kind = entry->GetType();
        // Loading replaces the preview's sheet, so it has to come before the properties and fonts
        // are applied to it.
        m_preview.LoadKind(kind, m_strPreviewFolder.IsEmpty() ? nullptr : m_strPreviewFolder.GetString());
        esPropManager bag(nullptr);
        if (entry->m_pStyle) entry->m_pStyle->LoadProp(&bag);
        // ApplyProp passes this kind on to SaveProp, so it is set first.
        m_preview.m_nKind = kind;
        m_preview.ApplyProp(&bag);
        m_preview.SetFontMode(entry);
        // The preview is drawn at once, without waiting for a paint message. OnPaint repeats it
        // when the window needs it.
        CClientDC dc(this);
        DrawPreview(&dc);
    }
    // A variant shows the description of the style it belongs to.
    SetDlgItemText(IDC_BZ_DESCRIPTION, style ? (const WCHAR*)style->m_strDescription : u"");
    const bool inactive = style && m_pManager && style != m_pManager->m_pActive;
    // A variant can be deleted even under the active style, but the active style itself cannot.
    // Set Active needs a style that is not active yet.
    GetDlgItem(IDC_BZ_DELETE)->EnableWindow(entry && (variant || inactive));
    GetDlgItem(IDC_BZ_SET_ACTIVE)->EnableWindow(entry && !variant && inactive);
    GetDlgItem(IDC_BZ_MODIFY)->EnableWindow(entry != nullptr);
}

void epDlgBzManager::DrawPreview(CDC* dc)
{
    RECT frame;
    // The frame control is hidden but still gives the place and size, in the dialog's coordinates.
    if (GetItemRect(IDC_BZ_MANAGER_PREVIEW, &frame)) m_preview.Draw(dc, &frame);
}

void epDlgBzManager::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc);
}

void epDlgBzManager::OnSelChanged(NMHDR*, LRESULT* result)
{
    // SelectItem sends this notification too, so code that selects an item, such as OnDelete or
    // the new-style dialog, refreshes the preview and buttons through here.
    ShowSelection();
    if (result) *result = 0;
}

void epDlgBzManager::OnTreeClick(NMHDR*, LRESULT* result)
{
    if (result) *result = 0;
    const DWORD at = ::GetMessagePos();
    // The message position is in screen coordinates, packed in two words. The casts to short keep
    // the sign on a monitor left of or above the primary one: 0xFFF6 becomes -10, not 65526.
    POINT p{(short)LOWORD(at), (short)HIWORD(at)};
    m_tree.ScreenToClient(&p);
    UINT flags = 0;
    HTREEITEM hit = m_tree.HitTest(p, &flags);
    // Only the icon of the selected, inactive style makes it active: a click on its text only
    // selects.
    if (!hit || !(flags & TVHT_ONITEMICON) || m_tree.GetParentItem(hit) || hit != m_tree.GetSelectedItem()) return;
    esDimItem* style = StyleOf(hit);
    if (style && m_pManager && style != m_pManager->m_pActive) OnSetActive();
}

void epDlgBzManager::OnSetActive()
{
    HTREEITEM selected = RootOf(m_tree.GetSelectedItem());
    esDimItem* style = StyleOf(selected);
    if (!style || !m_pManager || style == m_pManager->m_pActive) return;
    // The old style's icon is reset before m_pActive changes, because FindRoot needs the old value
    // to find its item.
    if (HTREEITEM old = FindRoot(m_pManager->m_pActive)) m_tree.SetItemImage(old, kBzImageStyle, kBzImageStyle);
    m_pManager->m_pActive = style;
    m_tree.SetItemImage(selected, kBzImageActive, kBzImageActive);
    // The selection does not change here, so ShowSelection is not triggered, and the buttons are
    // set directly for a style that has just become active.
    GetDlgItem(IDC_BZ_DELETE)->EnableWindow(FALSE);
    GetDlgItem(IDC_BZ_SET_ACTIVE)->EnableWindow(FALSE);
}

void epDlgBzManager::OnNew()
{
    epDlgNewBzStyle dialog(this);
    // The new-style dialog adds to the manager and to this tree itself, so its result needs no
    // handling here.
    dialog.SetManager(m_pManager, &m_tree);
    dialog.DoModal();
    m_tree.SetFocus();
}

void epDlgBzManager::OnModify()
{
    esDimBaseItem* entry = EntryOf(m_tree.GetSelectedItem());
    if (!entry) return;
    esPropManager bag(nullptr);
    // The dialog edits this bag, not the entry. The entry is written after OK, so a cancelled edit
    // leaves it as it was.
    entry->LoadProp(&bag, 1);
    epDlgBzStyle dialog(this);
    dialog.SetPropManager(&bag);
    if (!m_strPreviewFolder.IsEmpty()) dialog.SetPreviewFolder(m_strPreviewFolder.GetString());
    if (dialog.DoModal() == IDOK)
    {
        entry->SaveProp(&bag);
        // ShowSelection has already loaded the sample for this entry, so applying the new values
        // is enough and the file is not read again.
        m_preview.m_nKind = entry->GetType();
        m_preview.ApplyProp(&bag);
        m_preview.SetFontMode(entry);
        Invalidate();
    }
    m_tree.SetFocus();
}

void epDlgBzManager::OnDelete()
{
    HTREEITEM selected = m_tree.GetSelectedItem();
    esDimBaseItem* entry = EntryOf(selected);
    if (!entry || !m_pManager) return;
    zwstr question;
    // The loaded text is used as a format and receives one string, the item's label.
    question.Format(eString(kBzDeleteQuestion).GetString(), (const WCHAR*)m_tree.GetItemText(selected));
    if (esMsgBox(question.GetString(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    // A variant is taken out of its style and a style out of the manager. The manager can refuse,
    // and the tree then stays unchanged.
    if (HTREEITEM parent = m_tree.GetParentItem(selected))
        StyleOf(parent)->RemoveAt(entry);
    else if (!m_pManager->RemoveAt(static_cast<esDimItem*>(entry)))
        return;
    // The selection moves to the active style before the item goes, so the tree does not choose a
    // neighbour itself. The removed entry is not read again after this point.
    if (HTREEITEM active = FindRoot(m_pManager->m_pActive)) m_tree.SelectItem(active);
    m_tree.DeleteItem(selected);
    ShowSelection();
}

void epDlgBzManager::OnOK()
{
    // The commands change the manager's styles as they are used, so this saves what is already in
    // place.
    if (m_pManager) m_pManager->Save();
    EndDialog(IDOK);
}

void epDlgBzManager::OnCancel()
{
    // No Cancel: Escape does nothing, the close box saves like OK.
}

void epDlgBzManager::OnClose()
{
    // The result is IDCANCEL although the styles are saved, so a caller cannot take it to mean
    // that the changes were dropped.
    if (m_pManager) m_pManager->Save();
    EndDialog(IDCANCEL);
}

// ---------------------------------------------------------------- new style

BEGIN_MESSAGE_MAP(epDlgNewBzStyle, xDialog)
ON_BN_CLICKED(IDOK, OnCreate)
ON_BN_CLICKED(IDCANCEL, OnCancelButton)
END_MESSAGE_MAP()

epDlgNewBzStyle::epDlgNewBzStyle(CWnd* parent) : xDialog(IDD_BZ_NEWSTYLE, parent)
{
    RegisterBzTemplates();
}

void epDlgNewBzStyle::SetManager(esDimManager* manager, CTreeCtrl* tree)
{
    // Both pointers are borrowed and have to be set before DoModal, since OnInitDialog reads them.
    // The dialog also works without a tree.
    m_pManager = manager;
    m_pTree = tree;
}

void epDlgNewBzStyle::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BZ_NEW_BASE, m_base);
    DDX_Control(dx, IDC_BZ_NEW_USE, m_use);
}

BOOL epDlgNewBzStyle::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_kindNames = bzkinds::Names();
    m_base.SetID(IDC_BZ_NEW_BASE);
    m_base.Clear();
    // The manager tree's selection (its style) is the base proposed.
    HTREEITEM selected = m_pTree ? m_pTree->GetSelectedItem() : nullptr;
    // With a variant selected, its parent style is the base to propose, because the list holds
    // styles alone.
    if (selected && m_pTree->GetParentItem(selected)) selected = m_pTree->GetParentItem(selected);
    const auto* chosen = selected ? reinterpret_cast<esDimBaseItem*>(m_pTree->GetItemData(selected)) : nullptr;
    int select = 0, index = 0;
    for (esDimItem* s = m_pManager ? m_pManager->m_pFirst : nullptr; s; s = static_cast<esDimItem*>(s->m_pNext), index++)
    {
        const int at = m_base.AddStringEx(s->m_strName.GetString());
        // This list stores esDimItem pointers, unlike the tree, which stores esDimBaseItem
        // pointers. ChosenBase has to read them back as the same type.
        if (at >= 0) m_base.SetItemData(at, (DWORD_PTR)s);
        // The position in the manager's list is used as the position in the control, so the
        // entries have to stay in that order.
        if (s == chosen) select = index;
    }
    m_base.SetCurSel(select);
    // The list is filled from the same string as m_kindNames, so one index serves for the control,
    // the names and bzkinds::KindOfIndex.
    m_use.Init(IDC_BZ_NEW_USE, kBzKindNames);
    m_use.SetCurSel(0);
    ProposeName();
    // FALSE tells the dialog manager to leave the focus alone, as ProposeName has just put it in
    // the name field.
    return FALSE;
}

esDimItem* epDlgNewBzStyle::ChosenBase() const
{
    const int at = m_base.GetCurSel();
    return at >= 0 ? reinterpret_cast<esDimItem*>(m_base.GetItemData(at)) : nullptr;
}

BOOL epDlgNewBzStyle::OnChangeNotify(UINT id, long)
{
    // A change of base or use replaces the name, including one the user has typed.
    if (id == IDC_BZ_NEW_BASE || id == IDC_BZ_NEW_USE) ProposeName();
    return 0;
}

void epDlgNewBzStyle::ProposeName()
{
    esDimItem* base = ChosenBase();
    const zwstr b = base ? base->m_strName : zwstr();
    const int k = m_use.GetCurSel();
    zwstr name;
    if (k > 0)
    {
        const zwstr kind = k < (int)m_kindNames.size() ? m_kindNames[(size_t)k] : zwstr();
        // A variant has no name of its own. This text is shown in a disabled field, and Create
        // checks just that it is not empty, which the colon ensures.
        name.Format(u"%s: %s", b.GetString(), kind.GetString());
    }
    else
        name = bzkinds::ProposeName(b, StyleNames(m_pManager));
    EnableDlgItem(IDC_BZ_NEW_NAME, k <= 0);
    EnableDlgItem(IDC_BZ_NEW_DESCRIPTION, k <= 0);
    SetDlgItemText(IDC_BZ_NEW_NAME, name.GetString());
    // The whole text is selected so that typing replaces the proposal.
    SendDlgItemMessage(IDC_BZ_NEW_NAME, EM_SETSEL, 0, -1);
    if (CWnd* edit = GetDlgItem(IDC_BZ_NEW_NAME); edit && k <= 0) edit->SetFocus();
}

void epDlgNewBzStyle::Refuse(UINT message)
{
    esMsgBox((WORD)message, MB_ICONINFORMATION);
    // The dialog stays open, with the refused name selected and ready to be overtyped.
    SendDlgItemMessage(IDC_BZ_NEW_NAME, EM_SETSEL, 0, -1);
    if (CWnd* edit = GetDlgItem(IDC_BZ_NEW_NAME)) edit->SetFocus();
}

int epDlgNewBzStyle::Create()
{
    CString typed;
    GetDlgItemText(IDC_BZ_NEW_NAME, typed);
    // Trimming comes first, so a name of blanks counts as empty and outer blanks cannot make a
    // taken name look new.
    typed.Trim();
    if (typed.IsEmpty())
    {
        Refuse(kBzNoName);
        return 0;
    }
    esDimItem* base = ChosenBase();
    // Without a base or a manager nothing can be made. No message is shown, and the dialog stays
    // open.
    if (!base || !m_pManager) return 0;
    const int k = m_use.GetCurSel();
    HTREEITEM baseRoot = nullptr;
    // The tree is searched for the base's root because the base may have been changed in the list
    // and need not be the tree's selection.
    for (HTREEITEM r = m_pTree ? m_pTree->GetRootItem() : nullptr; r; r = m_pTree->GetNextSiblingItem(r))
        if (reinterpret_cast<esDimBaseItem*>(m_pTree->GetItemData(r)) == base) baseRoot = r;
    if (k > 0)
    {
        const BYTE kind = (BYTE)bzkinds::KindOfIndex(k);
        // GetBzItem gives the base itself when the style has no variant of this kind. Another
        // result means that the variant exists, and a second one is refused.
        if (base->GetBzItem(kind) != base)
        {
            Refuse(kBzExists);
            return 0;
        }
        esDimBaseItem* variant = m_pManager->CreateNewChild(base, kind);
        if (!variant) return 0;
        // The variant is linked into the style before the tree item is made, because selecting
        // that item makes the manager show the entry.
        base->AddNew(variant);
        if (m_pTree && baseRoot)
        {
            const zwstr name = k < (int)m_kindNames.size() ? m_kindNames[(size_t)k] : zwstr();
            HTREEITEM item = m_pTree->InsertItem(name.GetString(), kBzImageVariant, kBzImageVariant, baseRoot);
            m_pTree->SetItemData(item, (DWORD_PTR)variant);
            m_pTree->Expand(baseRoot, TVE_EXPAND);
            m_pTree->SelectItem(item);
        }
        return 1;
    }
    const zwstr name((const WCHAR*)typed);
    // The comparison is exact, and it covers all styles, not just the base.
    for (const zwstr& taken : StyleNames(m_pManager))
        if (taken == name)
        {
            Refuse(kBzExists);
            return 0;
        }
    // The new style starts with the base's settings and then takes its own name and description.
    // The base is not changed.
    esDimItem* made = base->Clone();
    made->m_strName = name;
    CString description;
    GetDlgItemText(IDC_BZ_NEW_DESCRIPTION, description);
    made->m_strDescription = zwstr((const WCHAR*)description);
    m_pManager->AddNew(made);
    if (m_pTree)
    {
        HTREEITEM item = m_pTree->InsertItem(name.GetString(), kBzImageStyle, kBzImageStyle);
        // The cast to the base type is the same one the manager uses when it fills the tree, as
        // EntryOf requires.
        m_pTree->SetItemData(item, (DWORD_PTR)static_cast<esDimBaseItem*>(made));
        m_pTree->SelectItem(item);
    }
    return 1;
}

void epDlgNewBzStyle::OnCreate()
{
    // Create returns 0 after a refusal, and the dialog then stays open for another try.
    if (Create()) EndDialog(IDOK);
}

void epDlgNewBzStyle::OnCancelButton()
{
    EndDialog(IDCANCEL);
}
