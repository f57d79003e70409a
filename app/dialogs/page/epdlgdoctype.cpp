// The new-document dialog.
#include "app/dialogs/page/epdlgdoctype.h"

#include "document/core/eshelper.h"
#include "document/doc/esprintlog.h"
#include "ui/controls/xprofile.h"

namespace
{
// The page types' names and their fallbacks while the string tables have no text for them.
constexpr WORD kIdsPageTypes[3] = {3107, 3108, 3109};
const WCHAR* const kPageTypeFallbacks[3] = {u"Text document", u"Paged document", u"Drawing page"};
// The size edits take tenths of a millimetre, within what the dialog accepts.
constexpr int kDocTypeMaxSize = 10000;

const PLATFORM_DLGITEM kDocTypeItems[] = {
    {u"Static", -1, u"&Type:", 7, 7, 120, 10, 0, 0},
    {u"ListBox", IDC_DOCTYPE_TYPES, nullptr, 7, 19, 150, 60, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0},
    {u"Static", -1, u"&Width", 167, 19, 40, 10, 0, 0},
    {u"Edit", IDC_DOCTYPE_WIDTH, nullptr, 210, 17, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER, 0},
    {u"Static", -1, u"&Height", 167, 37, 40, 10, 0, 0},
    {u"Edit", IDC_DOCTYPE_HEIGHT, nullptr, 210, 35, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER, 0},
    {u"Button", IDC_DOCTYPE_DEFAULT, u"Set as &default", 167, 57, 93, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_DOCTYPE_OK, u"&OK", 156, 88, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDC_DOCTYPE_CANCEL, u"&Cancel", 210, 88, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kDocTypeTemplate = {
    u"New Document", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 267, 109, nullptr, 0, kDocTypeItems,
    (int)(sizeof kDocTypeItems / sizeof kDocTypeItems[0])};

// A size edit's value: -1 when it holds no number within 1 to the maximum.
int DocTypeReadSize(CWnd* dialog, int id)
{
    CString text;
    dialog->GetDlgItemText(id, text);
    if (text.IsEmpty() || text.GetLength() > 5) return -1;
    int value = 0;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const WCHAR c = text[i];
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value >= 1 && value <= kDocTypeMaxSize ? value : -1;
}
} // namespace

epDlgDocType::epDlgDocType(CWnd* parent) : xDialog(IDD_DOCTYPE, parent)
{
    InitModalIndirect(&kDocTypeTemplate, parent);
}

int epDlgDocType::StoredPageType()
{
    const int type = (int)xProfile().GetInt(u"Settings", u"DefaultPage", 2);
    return type == 1 || type == 2 ? type : 0;
}

BOOL epDlgDocType::OnInitDialog()
{
    xDialog::OnInitDialog();
    xProfile profile;
    m_nWidth = (int)profile.GetInt(u"Settings", u"DefaultPageWidth", 2100);
    m_nHeight = (int)profile.GetInt(u"Settings", u"DefaultPageHeight", 2970);
    if (CWnd* list = GetDlgItem(IDC_DOCTYPE_TYPES))
    {
        for (int i = 0; i < 3; ++i)
        {
            const WCHAR* name = esHelper::LoadAppString(kIdsPageTypes[i]);
            const int item = (int)list->SendMessage(LB_ADDSTRING, 0, (LPARAM)(name && *name ? name : kPageTypeFallbacks[i]));
            list->SendMessage(LB_SETITEMDATA, item, i);
        }
        list->SendMessage(LB_SETCURSEL, StoredPageType(), 0);
    }
    CString number;
    number.Format(u"%d", m_nWidth);
    SetDlgItemText(IDC_DOCTYPE_WIDTH, number);
    number.Format(u"%d", m_nHeight);
    SetDlgItemText(IDC_DOCTYPE_HEIGHT, number);
    // Enter and Escape end the dialog as its buttons do.
    blockEndDialog = FALSE;
    return TRUE;
}

BOOL epDlgDocType::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case IDC_DOCTYPE_OK:
    case IDOK:
        OnOkClicked();
        return TRUE;
    case IDC_DOCTYPE_CANCEL:
        EndDialog(IDCANCEL);
        return TRUE;
    case IDC_DOCTYPE_TYPES:
        // A double click on a type presses OK.
        if (HIWORD(wParam) == LBN_DBLCLK) OnOkClicked();
        return TRUE;
    default:
        return xDialog::OnCommand(wParam, lParam);
    }
}

void epDlgDocType::OnOkClicked()
{
    const int width = DocTypeReadSize(this, IDC_DOCTYPE_WIDTH);
    const int height = DocTypeReadSize(this, IDC_DOCTYPE_HEIGHT);
    if (width < 0 || height < 0)
    {
        SetFocusTo(width < 0 ? IDC_DOCTYPE_WIDTH : IDC_DOCTYPE_HEIGHT);
        return;
    }
    int type = 0;
    if (CWnd* list = GetDlgItem(IDC_DOCTYPE_TYPES))
    {
        const int item = (int)list->SendMessage(LB_GETCURSEL, 0, 0);
        if (item >= 0) type = (int)list->SendMessage(LB_GETITEMDATA, item, 0);
    }
    m_nSelection = type;
    m_nWidth = width;
    m_nHeight = height;
    // The paper's code: A4 keeps 9, any other size is the printer's user-defined paper.
    m_nPaperCode = width == 2100 && height == 2970 ? 9 : 256;
    if (IsDlgButtonChecked(IDC_DOCTYPE_DEFAULT))
    {
        xProfile profile;
        profile.WriteInt(u"Settings", u"DefaultPage", type);
        profile.WriteInt(u"Settings", u"DefaultPageWidth", width);
        profile.WriteInt(u"Settings", u"DefaultPageHeight", height);
    }
    EndDialog(IDOK);
}

void epDlgDocType::FillPrintInfo(esPrintLog* log) const
{
    if (!log) return;
    tag_EPPRINTINFO* info = log->GetPrintInfo();
    info->paperSize = m_nPaperCode;
    info->paperWidth = (short)m_nWidth;
    info->paperHeight = (short)m_nHeight;
}
