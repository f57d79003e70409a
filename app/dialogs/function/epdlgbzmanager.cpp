// The dimension style manager dialog.
#include "app/dialogs/function/epdlgbzmanager.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/dimensions/esdimitem.h"

namespace
{
const PLATFORM_DLGITEM kBzManagerItems[] = {
    {u"Static", -1, u"Styles", 7, 7, 120, 9, 0, 0},
    {WC_TREEVIEWW, IDC_BZ_TREE, nullptr, 7, 18, 150, 130,
     WS_TABSTOP | WS_BORDER | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0},
    {u"Button", -1, u"Description", 164, 7, 150, 60, BS_GROUPBOX, 0},
    {u"Static", IDC_BZ_DESCRIPTION, nullptr, 171, 20, 136, 40, 0, 0},
    {u"Button", IDC_BZ_SET_ACTIVE, u"&Set Active", 164, 76, 70, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Button", IDC_BZ_OK, u"&OK", 244, 134, 70, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kBzManagerTemplate = {
    u"Dimension Style Manager", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 321, 155, nullptr, 0,
    kBzManagerItems, (int)(sizeof kBzManagerItems / sizeof kBzManagerItems[0])};
PLATFORM_CATALOGUE_DIALOG(kBzManagerTemplate);
} // namespace

BEGIN_MESSAGE_MAP(epDlgBzManager, CDialog)
ON_BN_CLICKED(IDC_BZ_SET_ACTIVE, OnSetActive)
ON_BN_CLICKED(IDC_BZ_OK, OnOK)
ON_WM_CLOSE()
ON_NOTIFY(TVN_SELCHANGEDW, IDC_BZ_TREE, OnSelChanged)
END_MESSAGE_MAP()

epDlgBzManager::epDlgBzManager(esDimManager* manager, CWnd* parent) : m_pManager(manager)
{
    InitModalIndirect(&kBzManagerTemplate, parent);
}

CString epDlgBzManager::TextOf(esDimItem* style) const
{
    CString text((const WCHAR*)style->m_strName);
    if (m_pManager && style == m_pManager->m_pActive) text += kActiveMark;
    return text;
}

BOOL epDlgBzManager::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_BZ_TREE, this);
    HTREEITEM active = nullptr;
    if (m_pManager)
        for (esDimItem* style = m_pManager->m_pFirst; style; style = static_cast<esDimItem*>(style->m_pNext))
        {
            HTREEITEM root = m_tree.InsertItem(TextOf(style));
            m_tree.SetItemData(root, (DWORD_PTR)style);
            if (style == m_pManager->m_pActive) active = root;
        }
    if (active) m_tree.SelectItem(active);
    ShowSelection();
    return TRUE;
}

esDimItem* epDlgBzManager::StyleOf(HTREEITEM item) const
{
    return item ? reinterpret_cast<esDimItem*>(m_tree.GetItemData(item)) : nullptr;
}

void epDlgBzManager::ShowSelection()
{
    esDimItem* style = StyleOf(m_tree.GetSelectedItem());
    SetDlgItemText(IDC_BZ_DESCRIPTION, style ? (const WCHAR*)style->m_strDescription : u"");
    GetDlgItem(IDC_BZ_SET_ACTIVE)->EnableWindow(style && m_pManager && style != m_pManager->m_pActive);
}

void epDlgBzManager::OnSelChanged(NMHDR*, LRESULT* result)
{
    ShowSelection();
    if (result) *result = 0;
}

void epDlgBzManager::OnSetActive()
{
    HTREEITEM selected = m_tree.GetSelectedItem();
    esDimItem* style = StyleOf(selected);
    if (!style || !m_pManager || style == m_pManager->m_pActive) return;
    m_pManager->m_pActive = style;
    for (HTREEITEM root = m_tree.GetRootItem(); root; root = m_tree.GetNextSiblingItem(root))
        m_tree.SetItemText(root, TextOf(StyleOf(root)));
    ShowSelection();
}

void epDlgBzManager::OnOK()
{
    if (m_pManager) m_pManager->Save();
    EndDialog(IDOK);
}

void epDlgBzManager::OnCancel()
{
    // No Cancel: Escape does nothing, the close box saves like OK.
}

void epDlgBzManager::OnClose()
{
    if (m_pManager) m_pManager->Save();
    EndDialog(IDCANCEL);
}
