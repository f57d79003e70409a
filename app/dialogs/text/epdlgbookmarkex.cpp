// The dialog of one bookmark: rename or delete it.
#include "app/dialogs/text/epdlgbookmarkex.h"

#include "app/dialogs/text/epdlgbookmark.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/estmplmark.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/text/epdlgbookmarkex.dlg.h"

// Runs the window for a single bookmark, which reports a rename or a deletion through its result
// and the entered name. The mark's present name is looked up through the document's page list and
// put into the edit box. Each edit re-evaluates the two buttons, and the handlers repeat those
// checks before they store the name and close. Name validity is shared with the bookmark list
// dialog through epDlgBookMark::CheckBookmarkName.
void RegisterBookmarkExTemplate()
{
    epRegisterDialogTemplateOnce<kBookmarkExTemplate>(IDD_BOOKMARKEX);
}

// A missing name equals nothing, so Delete stays disabled when the mark has no name to compare
// with.
bool Same(const WCHAR* a, const WCHAR* b)
{
    return a && b && zwstr(a) == zwstr(b);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgBookMarkEx, xDialog)
ON_EN_CHANGE(IDC_BOOKMARKEX_NAME, OnNameChanged)
ON_BN_CLICKED(IDC_BOOKMARKEX_DELETE, OnDeleteMark)
ON_BN_CLICKED(IDOK, OnOK)
END_MESSAGE_MAP()

epDlgBookMarkEx::epDlgBookMarkEx(esDocument* doc, esTmplBookMark* mark, CWnd* parent)
    : epModalDialog(IDD_BOOKMARKEX, parent), m_pDoc(doc), m_pMark(mark)
{
    RegisterBookmarkExTemplate();
}

const WCHAR* epDlgBookMarkEx::GetMarkName() const
{
    esPageList* list = m_pDoc && m_pMark ? m_pDoc->get_ppl() : nullptr;
    return list ? list->GetBookMarks()->GetName(m_pMark->GetNameIndex()) : nullptr;
}

BOOL epDlgBookMarkEx::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    const WCHAR* name = GetMarkName();
    // With no name the box is left unfilled. OnOK and OnDeleteMark look the name up again and do
    // nothing while it is null.
    if (!name) return FALSE;
    SetDlgItemText(IDC_BOOKMARKEX_NAME, name);
    UpdateBookmarkExButtons();
    return TRUE;
}

zwstr epDlgBookMarkEx::NameText()
{
    CString text;
    GetDlgItemText(IDC_BOOKMARKEX_NAME, text);
    return zwstr((const WCHAR*)text);
}

void epDlgBookMarkEx::Enable(int id, BOOL enable)
{
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

// Delete needs the box to hold the mark's own name. OK needs a name that is free or belongs to
// this mark: for a mark "A", typing "B" disables OK if another mark has that name, and an unused
// "C" enables it.
void epDlgBookMarkEx::UpdateBookmarkExButtons()
{
    const zwstr name = NameText();
    const bool valid = epDlgBookMark::CheckBookmarkName(name) == 0;
    esPageList* list = m_pDoc ? m_pDoc->get_ppl() : nullptr;
    esTmplBookMark* named = valid && list ? list->GetBookMark((const WCHAR*)name) : nullptr;
    Enable(IDC_BOOKMARKEX_DELETE, valid && Same(name, GetMarkName()));
    Enable(IDOK, valid && (!named || named == m_pMark));
}

void epDlgBookMarkEx::OnNameChanged()
{
    UpdateBookmarkExButtons();
}

void epDlgBookMarkEx::OnOK()
{
    const zwstr name = NameText();
    esPageList* list = m_pDoc ? m_pDoc->get_ppl() : nullptr;
    if (epDlgBookMark::CheckBookmarkName(name) != 0 || !GetMarkName() || !list) return;
    esTmplBookMark* named = list->GetBookMark((const WCHAR*)name);
    // The same bookmark is nothing to rename; another one's name keeps the dialog open.
    if (named == m_pMark)
    {
        // Ending as cancelled means that IDOK stands for a real change of name.
        EndDialog(IDCANCEL);
        return;
    }
    if (named) return;
    m_strName = name;
    EndDialog(IDOK);
}

void epDlgBookMarkEx::OnDeleteMark()
{
    const zwstr name = NameText();
    if (epDlgBookMark::CheckBookmarkName(name) != 0 || !Same(name, GetMarkName())) return;
    m_strName = name;
    // A result of its own lets the caller tell deletion from renaming; the name handed back is the
    // mark's current one.
    EndDialog(EP_BOOKMARKEX_DELETE);
}
