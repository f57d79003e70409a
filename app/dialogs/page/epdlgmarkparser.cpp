// The marked-text dialog.
#include "app/dialogs/page/epdlgmarkparser.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/shell/services/epclipread.h"

namespace
{
const PLATFORM_DLGITEM kMarkItems[] = {
    {u"Edit", IDC_MARK_TEXT, nullptr, 7, 7, 300, 150,
     WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0},
    {u"Button", IDC_MARK_PASTE, u"Past", 7, 164, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Button", IDOK, u"Insert", 203, 164, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 257, 164, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kMarkTemplate = {
    u"Marked Text Interpreter", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 314, 185, nullptr, 0,
    kMarkItems, (int)(sizeof kMarkItems / sizeof kMarkItems[0])};
PLATFORM_CATALOGUE_DIALOG(kMarkTemplate);

// The clipboard's block of the format, read within its size (the clipboard open).
zwstr ClipText(UINT format)
{
    HANDLE handle = ::GetClipboardData(format);
    const void* data = handle ? ::GlobalLock(handle) : nullptr;
    if (!data) return zwstr();
    const SIZE_T size = ::GlobalSize(handle);
    zwstr text = format == CF_UNICODETEXT ? epReadClipUnicode(data, size) : epReadClipAnsi(data, size);
    ::GlobalUnlock(handle);
    return text;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgMarkParser, xDialog)
ON_BN_CLICKED(IDC_MARK_PASTE, OnPaste)
END_MESSAGE_MAP()

epDlgMarkParser::epDlgMarkParser(esFontSheet*, CWnd* parent) : xDialog(IDD_MARK_PARSER, parent)
{
    InitModalIndirect(&kMarkTemplate, parent);
}

BOOL epDlgMarkParser::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    PasteFromClipboard();
    // The caret at the start of the text, in view.
    SendDlgItemMessage(IDC_MARK_TEXT, EM_SETSEL, 0, 0);
    SendDlgItemMessage(IDC_MARK_TEXT, EM_SCROLLCARET, 0, 0);
    return TRUE;
}

int epDlgMarkParser::PasteFromClipboard()
{
    UINT format = 0;
    if (::IsClipboardFormatAvailable(CF_UNICODETEXT))
        format = CF_UNICODETEXT;
    else if (::IsClipboardFormatAvailable(CF_TEXT))
        format = CF_TEXT;
    if (!format || !::OpenClipboard(GetSafeHwnd())) return 0;
    const zwstr text = ClipText(format);
    ::CloseClipboard();
    // ANSI text that converts to nothing is no text.
    if (format == CF_TEXT && text.GetLength() < 1) return 0;
    SetDlgItemText(IDC_MARK_TEXT, text.GetString());
    return 1;
}

void epDlgMarkParser::OnOK()
{
    CString text;
    GetDlgItemText(IDC_MARK_TEXT, text);
    m_strText = zwstr((const WCHAR*)text);
    EndDialog(IDOK);
}
