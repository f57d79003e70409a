// The save-scheme dialog.
#include "app/dialogs/function/epdlgsavescheme.h"

#include <memory>

#include "app/dialogs/controls/epitemtext.h"
#include "app/dialogs/function/eplabelscheme.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/function/epdlgsavescheme.dlg.h"

void RegisterSaveSchemeTemplate()
{
    epRegisterDialogTemplate(IDD_SAVESCHEME, kSaveSchemeTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgSaveScheme, xDialog)
ON_CBN_EDITCHANGE(IDC_SAVESCHEME_NAME, OnNameEdited)
ON_CBN_SELCHANGE(IDC_SAVESCHEME_NAME, OnNamePicked)
ON_BN_CLICKED(IDC_SAVESCHEME_DELETE, OnDelete)
END_MESSAGE_MAP()

epDlgSaveScheme::epDlgSaveScheme(epLabelSchemeList* list, epLabelScheme* working, CWnd* parent)
    : epModalDialog(IDD_SAVESCHEME, parent), m_pList(list), m_pWorking(working)
{
    RegisterSaveSchemeTemplate();
}

// Fills the combo from the list, then puts the working scheme's name in its edit field.
// OnNameEdited is called directly at the end so that the selection and both buttons agree with
// that starting text.
BOOL epDlgSaveScheme::OnInitDialog()
{
    xDialog::OnInitDialog();
    HWND combo = ::GetDlgItem(m_hWnd, IDC_SAVESCHEME_NAME);
    for (int i = 0; m_pList && i < m_pList->GetCount(); i++)
    {
        epLabelScheme* s = m_pList->GetAt(i);
        // The returned position is used, not i, because a sorted combo may insert the string
        // elsewhere. The item data is a borrowed pointer to the list's scheme, which OnDelete
        // reads back.
        const LRESULT at = ::SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)s->m_strName.GetString());
        if (at >= 0) ::SendMessageW(combo, CB_SETITEMDATA, (WPARAM)at, (LPARAM)s);
    }
    if (m_pWorking) ::SetWindowTextW(combo, m_pWorking->m_strName.GetString());
    OnNameEdited();
    return TRUE;
}

zwstr epDlgSaveScheme::NameText() const
{
    return epItemText(m_hWnd, IDC_SAVESCHEME_NAME);
}

void epDlgSaveScheme::OnNameEdited()
{
    HWND combo = ::GetDlgItem(m_hWnd, IDC_SAVESCHEME_NAME);
    const zwstr text = NameText();
    LRESULT match = CB_ERR;
    if (!text.IsEmpty())
    {
        // The search starts at the top and ignores case, so typing "title" finds an entry "Title".
        // Selecting it would replace the typed text, which is why the text and caret are set
        // again.
        match = ::SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text.GetString());
        if (match >= 0 && ::SendMessageW(combo, CB_GETCURSEL, 0, 0) != match)
        {
            // The entry is marked as chosen; the text stays as typed, the caret at its end.
            ::SendMessageW(combo, CB_SETCURSEL, (WPARAM)match, 0);
            ::SetWindowTextW(combo, text.GetString());
            ::SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(text.GetLength(), text.GetLength()));
        }
    }
    EnableDlgItem(IDOK, !text.IsEmpty());
    EnableDlgItem(IDC_SAVESCHEME_DELETE, match >= 0);
}

// The selection is asked for instead of the text, because the edit field does not yet hold the
// picked entry when this notification arrives.
void epDlgSaveScheme::OnNamePicked()
{
    const bool picked = ::SendDlgItemMessageW(m_hWnd, IDC_SAVESCHEME_NAME, CB_GETCURSEL, 0, 0) >= 0;
    EnableDlgItem(IDOK, picked);
    EnableDlgItem(IDC_SAVESCHEME_DELETE, picked);
}

bool epDlgSaveScheme::Ask(WORD question, const zwstr& name)
{
    // The name goes in place of "%s": the text is never used as a format.
    zwstr text(esHelper::LoadAppString(question));
    // The position is found before the name goes in, so a "%s" inside the name stays plain text.
    // With "Save %s?" at is 5: Left keeps "Save " and Mid from 7 gives "?". Without a "%s" the
    // name is added at the end.
    const int at = text.Find(u"%s");
    text = at >= 0 ? text.Left((unsigned)at) + name + text.Mid((unsigned)at + 2, 0xFFFFFFFFu) : text + name;
    return esMsgBox(text.GetString(), MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

// Each refusal returns before anything is altered and leaves the dialog open: a missing list or
// working scheme, an empty name, or a question not answered with OK.
void epDlgSaveScheme::OnOK()
{
    if (!m_pList || !m_pWorking) return;
    const zwstr name = NameText().Trim();
    if (name.IsEmpty()) return;
    if (epLabelScheme* existing = m_pList->Find(name.GetString()))
    {
        // Saving over the scheme whose name the working one already bears, ignoring case, needs no
        // question; any other existing name does.
        if (existing->m_strName.CompareNoCase(m_pWorking->m_strName.GetString()) != 0 && !Ask(kAskReplace, name))
            return;
        m_pList->SetActiveName(name);
        m_pWorking->m_strName = name;
        // The scheme keeps its name as it was written.
        const zwstr kept = existing->m_strName;
        existing->CopyFrom(*m_pWorking);
        existing->m_strName = kept;
    }
    else
    {
        if (!Ask(kAskNew, name)) return;
        m_pList->SetActiveName(name);
        // The working scheme is renamed before the copy is made, because the new entry gets its
        // name only through CopyFrom. Append then takes over ownership of the copy.
        m_pWorking->m_strName = name;
        auto copy = std::make_unique<epLabelScheme>();
        copy->CopyFrom(*m_pWorking);
        m_pList->Append(std::move(copy));
    }
    m_bChanged = TRUE;
    EndDialog(IDOK);
}

void epDlgSaveScheme::OnDelete()
{
    HWND combo = ::GetDlgItem(m_hWnd, IDC_SAVESCHEME_NAME);
    const zwstr text = NameText();
    const LRESULT at = ::SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text.GetString());
    if (at < 0 || !m_pList) return;
    auto* scheme = (epLabelScheme*)::SendMessageW(combo, CB_GETITEMDATA, (WPARAM)at, 0);
    // The pointer from the combo is looked up in the list before it is dereferenced for the
    // question; the order of the two conditions matters.
    if (m_pList->IndexOf(scheme) < 0 || !Ask(kAskDelete, scheme->m_strName)) return;
    // From here on scheme must not be used; the combo entry that still holds the pointer is
    // dropped next, by its position.
    m_pList->Remove(scheme);
    ::SendMessageW(combo, CB_DELETESTRING, (WPARAM)at, 0);
    ::SendMessageW(combo, CB_SETCURSEL, (WPARAM)-1, 0);
    // A deletion also closes the dialog with IDOK, so the caller needs IsChanged and cannot tell a
    // save from a deletion by the result.
    m_bChanged = TRUE;
    EndDialog(IDOK);
}
