// The text style-sheet dialog.
#include "app/dialogs/text/epdlgtextformat.h"

#include "document/style/esfontsheet.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kTextFormatItems[] = {
    {u"Static", -1, u"Text styles of the document", 7, 9, 160, 10, 0, 0},
    {u"Button", IDOK, u"OK", 62, 28, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 116, 28, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kTextFormatTemplate = {
    u"Text Style", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 173, 49, nullptr, 0, kTextFormatItems,
    (int)(sizeof kTextFormatItems / sizeof kTextFormatItems[0])};
PLATFORM_CATALOGUE_DIALOG(kTextFormatTemplate);
} // namespace

epDlgTextFormat::epDlgTextFormat(esFontSheet* sheet, CWnd* parent)
    : xDialog(IDD_TEXT_FORMAT, parent), m_pSheet(sheet ? std::make_unique<esFontSheet>(sheet) : nullptr)
{
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_TEXT_FORMAT), &kTextFormatTemplate, sizeof kTextFormatTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}

epDlgTextFormat::~epDlgTextFormat() = default;

void epDlgTextFormat::OnOK()
{
    // The pages that edit the copy report their bits; without them nothing is marked changed.
    m_dwMask = 0;
    EndDialog(IDOK);
}
