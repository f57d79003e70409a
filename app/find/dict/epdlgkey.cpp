// The keyword and dictionary-name dialogs.
#include "app/find/dict/epdlgkey.h"

#include <string>
#include <vector>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epdicttext.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "platform/user/include/user_dlgtext.h"
#include "winresource.h"

namespace
{
const int kKeyEdit = 5000;
const int kMaxKeyChars = 30;

#include "app/find/dict/epdlgkey.dlg.h"

// Each constructor in this file calls this and registers the two templates together, so either
// dialog can be the first one opened.
void RegisterNamingTemplates()
{
    epRegisterDialogTemplates({{IDD_DICT_KEY, kKeyTemplate}, {IDD_DICT_NAME, kNameTemplate}});
}

// A numbered message with one text in it, as an information box.
void InformWith(WORD number, const WCHAR* arg)
{
    esMsgBox(epDictNamedText(number, arg).GetString(), MB_ICONINFORMATION);
}
} // namespace

// ---------------------------------------------------------------- keyword

epDlgKey::epDlgKey(epDictItemData* model, esDict* dict, int index, CWnd* parent)
    : epModalDialog(IDD_DICT_KEY, parent), m_pDict(dict), m_pModel(model), m_nIndex(index)
{
    RegisterNamingTemplates();
}

// Only the control is attached here. Its text is moved by hand in OnInitDialog and OnOK, so a data
// exchange does not change m_strKey.
void epDlgKey::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, kKeyEdit, m_wndKey);
}

BOOL epDlgKey::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_wndKey.SetMaxChars(kMaxKeyChars);
    m_strKey = m_pDict ? m_pDict->GetKey(m_nIndex).GetString() : u"";
    m_wndKey.SetWindowText(m_strKey);
    return TRUE;
}

void epDlgKey::OnOK()
{
    CString text;
    m_wndKey.GetWindowText(text);
    if (!m_pDict || !epCheckDictKey(text))
    {
        m_wndKey.SetFocus();
        return;
    }
    // Keywords compare exactly: a change of case alone is a new keyword.
    if (text == m_strKey)
    {
        // The unchanged keyword is caught before the duplicate search, which would otherwise find
        // this very entry. IDCANCEL tells the caller that there is nothing to save.
        EndDialog(IDCANCEL);
        return;
    }
    if (m_pDict->Find(text) >= 0)
    {
        InformWith(3025, text);
        m_wndKey.SetFocus();
        return;
    }
    // The model points into the dictionary's buffer, which the change may move.
    if (m_pModel) m_pModel->SetEntries(nullptr, nullptr, 0);
    const int kind = m_pDict->GetKind(m_nIndex);
    int length = 0;
    // GetItemData hands out a pointer into the dictionary, so the bytes are copied into payload
    // before ResetItem rewrites the entry.
    const BYTE* data = m_pDict->GetItemData(m_nIndex, length);
    const std::vector<BYTE> payload = kind && data ? std::vector<BYTE>(data, data + length) : std::vector<BYTE>();
    // Kind and payload go together: a kind 1 entry with 12 bytes is stored again as kind 1 with
    // the same 12 bytes, while an entry without bytes is stored as kind 0 with a null pointer.
    const int done = m_pDict->ResetItem(m_nIndex, (BYTE)(payload.empty() ? 0 : kind), text,
                                        payload.empty() ? nullptr : payload.data(), (int)payload.size());
    // The model gets its entries back before the result is tested, so the caller's list is filled
    // again after a failed change too.
    if (m_pModel) m_pModel->ShowDict(m_pDict);
    if (done < 0) return;
    m_strKey = text;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- dictionary name

epDlgDictName::epDlgDictName(esDictManager* set, esDict* dict, CWnd* parent)
    : epModalDialog(IDD_DICT_NAME, parent), m_pSet(set), m_pDict(dict)
{
    RegisterNamingTemplates();
}

void epDlgDictName::DoDataExchange(CDataExchange* dx)
{
    // The DDV call checks the control of the DDX call before it, so the two must stay together and
    // in this order.
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_DICT_NAME_EDIT, m_strName);
    DDV_MaxChars(dx, m_strName, EP_DICT_NAME_MAX);
}

BOOL epDlgDictName::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_strName = m_pDict ? m_pDict->GetName().GetString() : u"";
    UpdateData(FALSE);
    return TRUE;
}

void epDlgDictName::Refuse(WORD number, const WCHAR* arg)
{
    if (arg)
        InformWith(number, arg);
    else
        esMsgBox(number, MB_ICONINFORMATION);
    if (CWnd* edit = GetDlgItem(IDC_DICT_NAME_EDIT)) edit->SetFocus();
}

void epDlgDictName::OnOK()
{
    // UpdateData(TRUE) copies the edit into m_strName and returns FALSE when validation fails; the
    // dialog then stays open.
    if (!UpdateData(TRUE) || !m_pSet || !m_pDict) return;
    if (m_strName.IsEmpty())
    {
        Refuse(3008, nullptr);
        return;
    }
    if (m_strName.GetLength() > EP_DICT_NAME_MAX)
    {
        // The limit put in by substitution: the table's text is never a format for arguments.
        const WCHAR* loaded = esHelper::LoadAppString(3009);
        // With no loaded text the bare "%d" stands in, and the box shows just "50". The literal 50
        // below must follow EP_DICT_NAME_MAX if that limit changes.
        std::u16string text = loaded && *loaded ? loaded : u"%d";
        const size_t at = text.find(u"%d");
        if (at != std::u16string::npos) text.replace(at, 2, u"50");
        esMsgBox(text.c_str(), MB_ICONINFORMATION);
        if (CWnd* edit = GetDlgItem(IDC_DICT_NAME_EDIT)) edit->SetFocus();
        return;
    }
    // Names compare exactly: a change of case alone renames.
    const int found = m_pSet->Find(m_strName);
    if (found < 0)
    {
        m_pDict->Rename(m_strName);
        EndDialog(IDOK);
        return;
    }
    // The name belongs to this same dictionary, so nothing changes and the caller sees IDCANCEL. A
    // name held by another dictionary is refused below.
    if (m_pSet->GetAt(found) == m_pDict)
    {
        EndDialog(IDCANCEL);
        return;
    }
    Refuse(3020, m_strName);
}
