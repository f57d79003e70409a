// The new-page dialog.
#include "app/dialogs/page/epdlgnewpage.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "base/zobject.h"
#include "platform/user/include/user_dlgtext.h"

#include <winresource.h>

namespace
{
// The kinds by radio index: writing, tabular, drawing, slide (a writing page in stream form:
// there is no slide code of its own).
const WORD kNewPageKinds[] = {0x2001, 0x2002, 0x2010, 0x2001};
const int kNewPageKindBoxes[] = {IDC_NEWSECTION_FLOWING, IDC_NEWSECTION_SEPARATE, IDC_NEWSECTION_DRAWING,
                                 IDC_NEWSECTION_SLIDE};
const int kNewPagePlaceBoxes[] = {IDC_NEWSECTION_BEFORE, IDC_NEWSECTION_AFTER, IDC_NEWSECTION_CARET};
const int kNewPageStartBoxes[] = {IDC_NEWSECTION_ANY, IDC_NEWSECTION_ODD, IDC_NEWSECTION_EVEN};

#include "app/dialogs/page/epdlgnewpage.dlg.h"

// The dialog by its resource number, as the program's other dialogs are found.
void RegisterNewSectionPageTemplate()
{
    epRegisterDialogTemplate(IDD_NEWSECTIONPAGE, kNewPageTemplate);
}

template <size_t N>
int CheckedOf(CWnd* dialog, const int (&boxes)[N], int fallback)
{
    for (size_t i = 0; i < N; i++)
        if (dialog->IsDlgButtonChecked(boxes[i]) == BST_CHECKED) return (int)i;
    return fallback;
}

template <size_t N>
void CheckOne(CWnd* dialog, const int (&boxes)[N], int index)
{
    for (size_t i = 0; i < N; i++)
        dialog->CheckDlgButton(boxes[i], (int)i == index ? BST_CHECKED : BST_UNCHECKED);
}
} // namespace

epDlgNewPage::epDlgNewPage(CWnd* owner) : epModalDialog(IDD_NEWSECTIONPAGE, owner)
{
    RegisterNewSectionPageTemplate();
}

int epDlgNewPage::SetPageType(WORD typeCode, BOOL caretAvailable)
{
    for (int i = 0; i < 3; i++)
        if (kNewPageKinds[i] == typeCode)
        {
            m_nChoice = i;
            m_bCaret = caretAvailable;
            return 1;
        }
    return 0;
}

WORD epDlgNewPage::GetPageType() const
{
    return kNewPageKinds[m_nChoice >= 0 && m_nChoice < 4 ? m_nChoice : 0];
}

BOOL epDlgNewPage::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The Chinese dialog has no slide choice.
    if (zAppLange::GetLanguage() == enmLG_Chinese)
        if (CWnd* slide = GetDlgItem(IDC_NEWSECTION_SLIDE)) slide->ShowWindow(SW_HIDE);
    if (CWnd* caret = GetDlgItem(IDC_NEWSECTION_CARET)) caret->EnableWindow(m_bCaret);
    m_nPlace = m_bCaret ? 2 : 1;
    CheckOne(this, kNewPageKindBoxes, m_nChoice);
    CheckOne(this, kNewPagePlaceBoxes, m_nPlace);
    CheckOne(this, kNewPageStartBoxes, m_nOption);
    return TRUE;
}

void epDlgNewPage::OnOK()
{
    m_nChoice = CheckedOf(this, kNewPageKindBoxes, m_nChoice);
    m_nPlace = CheckedOf(this, kNewPagePlaceBoxes, m_nPlace);
    m_nOption = CheckedOf(this, kNewPageStartBoxes, m_nOption);
    EndDialog(IDOK);
}
