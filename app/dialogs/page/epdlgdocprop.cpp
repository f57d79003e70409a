// The document properties dialog.
#include "app/dialogs/page/epdlgdocprop.h"

#include "app/dialogs/controls/epitemtext.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/esprop.h"
#include "platform/user/include/user_dlgtext.h"

#include <winresource.h>

namespace
{
// The document's group and its first text item; the texts follow in order.
const WORD kDocPropGroup = 0x3000;
const WORD kDocPropFirstText = 0x3001;
// No text of the document is longer.
const int kDocPropMaxChars = 255;

#define DOCPROP_ROW(n, label)                                                                                          \
    {u"Static", -1, label, 7, 9 + 18 * (n), 52, 10, SS_LEFT, 0},                                                      \
        {u"Edit", IDC_DOCPROP_FIRST + (n), nullptr, 60, 7 + 18 * (n), 170, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0}
#include "app/dialogs/page/epdlgdocprop.dlg.h"
#undef DOCPROP_ROW
#include "app/dialogs/page/epdlgdocprop.dlg.h"

// The dialog by its resource number, as the program's other dialogs are found.
void RegisterDocPropTemplate()
{
    epRegisterDialogTemplate(IDD_DOCPROP, kDocPropTemplate);
}

esPropItem* DocPropText(esPropManager* manager, int n)
{
    esPropGroup* group = manager ? manager->FindGroup(kDocPropGroup) : nullptr;
    return group ? group->Find((WORD)(kDocPropFirstText + n)) : nullptr;
}

} // namespace

epDlgDocProp::epDlgDocProp(esPropManager* manager, CWnd* owner)
    : epModalDialog(IDD_DOCPROP, owner), m_pManager(manager)
{
    RegisterDocPropTemplate();
}

BOOL epDlgDocProp::OnInitDialog()
{
    xDialog::OnInitDialog();
    for (int n = 0; n < kDocPropFields; n++)
    {
        SendDlgItemMessage(IDC_DOCPROP_FIRST + n, EM_LIMITTEXT, kDocPropMaxChars, 0);
        esPropItem* item = DocPropText(m_pManager, n);
        const WCHAR* text = item ? item->GetStringValue() : nullptr;
        ::SetDlgItemTextW(GetSafeHwnd(), IDC_DOCPROP_FIRST + n, text ? text : u"");
    }
    return TRUE;
}

void epDlgDocProp::OnOK()
{
    for (int n = 0; n < kDocPropFields; n++)
    {
        esPropItem* item = DocPropText(m_pManager, n);
        if (!item) continue;
        const zwstr text = epItemText(GetSafeHwnd(), IDC_DOCPROP_FIRST + n);
        const WCHAR* old = item->GetStringValue();
        if (text == (old ? old : u"")) continue;
        item->SetValue(text.GetString());
        item->SetModifyState(0);
    }
    EndDialog(IDOK);
}
