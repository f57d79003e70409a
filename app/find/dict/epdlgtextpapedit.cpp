// The text-block entry edit dialog.
#include "app/find/dict/epdlgtextpapedit.h"

#include <algorithm>
#include <string>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epdicttext.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/exam/esdict.h"
#include "platform/user/include/user_dlgtext.h"
#include "winresource.h"

namespace
{
// At this limit the size byte of a payload is 2 * 30 + 2 = 62. The size must fit one byte, which
// allows 126 characters at the utmost.
const int kMaxDescriptionChars = 30;

#include "app/find/dict/epdlgtextpapedit.dlg.h"
} // namespace

epDlgTextPapEdit::epDlgTextPapEdit(epDictItemData* model, esDict* dict, int index, CWnd* parent)
    : epModalDialog(IDD_DICT_PAPEDIT, parent), m_pModel(model), m_pDict(dict), m_nIndex(index)
{
    epRegisterDialogTemplate(IDD_DICT_PAPEDIT, kPapEditTemplate);
}

// Writes the layout that OnInitDialog reads back, low byte first. For "ab", flags 3 and four
// content bytes: size 6, four bytes of text, two zero bytes, 3, 0, then the content from offset 9.
std::vector<BYTE> epDlgTextPapEdit::BuildPayload(const CString& description, WORD flags, const BYTE* content,
                                                 size_t size)
{
    const int units = std::min(description.GetLength(), kMaxDescriptionChars);
    std::vector<BYTE> out;
    out.push_back((BYTE)(2 * units + 2));
    // The loop runs once past the text to write the terminating zero, which the size byte counts.
    for (int i = 0; i <= units; ++i)
    {
        const WCHAR c = i < units ? description.GetAt(i) : 0;
        out.push_back((BYTE)(c & 0xFF));
        out.push_back((BYTE)(c >> 8));
    }
    out.push_back((BYTE)(flags & 0xFF));
    out.push_back((BYTE)(flags >> 8));
    if (content && size) out.insert(out.end(), content, content + size);
    return out;
}

void epDlgTextPapEdit::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PAPEDIT_KEY, m_wndKey);
}

BOOL epDlgTextPapEdit::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_wndKey.SetMaxChars(30);
    if (m_pDict && m_pDict->GetData(m_nIndex))
    {
        m_strKey = m_pDict->GetKey(m_nIndex).GetString();
        int length = 0;
        const BYTE* data = m_pDict->GetItemData(m_nIndex, length);
        // The description's size, the description, the flags: all inside the payload.
        if (m_pDict->GetKind(m_nIndex) == 3 && data && length >= 1 && data[0] + 3 <= length)
        {
            std::u16string text;
            // Stops at a zero character or at the stated size, whichever comes first. For "ab" the
            // size is 6: the steps at 0 and 2 read the letters and the step at 4 meets the
            // terminator.
            for (int i = 0; i + 1 < data[0] && (data[1 + i] | data[2 + i]); i += 2)
                text.push_back((char16_t)(data[1 + i] | (data[2 + i] << 8)));
            m_strDescription = text.c_str();
            // With a size of 6 the flags are bytes 7 and 8 and the content starts at 9. A payload
            // holding just this header is accepted, with empty content.
            m_wFlags = (WORD)(data[1 + data[0]] | (data[2 + data[0]] << 8));
            m_nContentAt = 3 + data[0];
        }
    }
    m_wndKey.SetWindowText(m_strKey);
    SetDlgItemText(IDC_PAPEDIT_DESCRIPTION, m_strDescription);
    CheckDlgButton(IDC_PAPEDIT_RESET_FONT, (m_wFlags & 1) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PAPEDIT_RESET_STYLES, (m_wFlags & 2) ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void epDlgTextPapEdit::OnOK()
{
    CString key, description;
    m_wndKey.GetWindowText(key);
    GetDlgItemText(IDC_PAPEDIT_DESCRIPTION, description);
    if (!m_pDict || !epCheckDictKey(key))
    {
        m_wndKey.SetFocus();
        return;
    }
    if (description.GetLength() > kMaxDescriptionChars)
    {
        esMsgBox(3063, MB_ICONINFORMATION);
        return;
    }
    // An unchanged keyword skips the search, which would find the entry itself. A duplicate is a
    // question here, not a refusal as in epDlgKey.
    if (key != m_strKey && m_pDict->Find(key) >= 0)
    {
        if (!epDictAskAbout(3025, (LPCWSTR)key))
        {
            m_wndKey.SetFocus();
            return;
        }
    }
    const WORD flags = (WORD)((IsDlgButtonChecked(IDC_PAPEDIT_RESET_FONT) == BST_CHECKED ? 1 : 0) |
                              (IsDlgButtonChecked(IDC_PAPEDIT_RESET_STYLES) == BST_CHECKED ? 2 : 0));
    // Compared with the values read in OnInitDialog; without a difference the dialog ends as
    // IDCANCEL and the dictionary is not touched.
    const bool changed = key != m_strKey || description != m_strDescription || flags != m_wFlags;
    // A payload that does not parse keeps its bytes: only its keyword can change.
    if (!changed || m_pDict->GetKind(m_nIndex) != 3 || (m_nContentAt < 0 && key == m_strKey))
    {
        EndDialog(IDCANCEL);
        return;
    }
    int length = 0;
    const BYTE* data = m_pDict->GetItemData(m_nIndex, length);
    // The payload is a separate copy, because data points into the dictionary that ResetItem is
    // about to change. With content at 9 in a payload of 20 bytes, the last 11 are carried over.
    const std::vector<BYTE> payload =
        m_nContentAt < 0 ? std::vector<BYTE>(data, data + length)
                         : BuildPayload(description, flags, data + m_nContentAt, (size_t)(length - m_nContentAt));
    // The model is emptied first because it points into the dictionary's buffer. It is filled
    // again before the result is tested, so a failed change does not leave the list empty.
    if (m_pModel) m_pModel->SetEntries(nullptr, nullptr, 0);
    const int done = m_pDict->ResetItem(m_nIndex, 3, key, payload.data(), (int)payload.size());
    if (m_pModel) m_pModel->ShowDict(m_pDict);
    if (done < 0) return;
    m_strKey = key;
    EndDialog(IDOK);
}
