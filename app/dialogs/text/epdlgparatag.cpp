// The paragraph tag dialog.
#include "app/dialogs/text/epdlgparatag.h"

#include "document/core/esprop.h"
#include "document/style/esbultstyle.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const WORD kTagGroup = 0x5100;
const WORD kItemTag = 0x5125;
const WORD kItemTagFont = 0x5132;
const WORD kItemTagMode = 0x5134;
const WORD kItemTagText = 0x5138;
const WCHAR kFixedTag = 127;

const PLATFORM_DLGITEM kParaTagItems[] = {
    {u"Static", -1, u"&Tag text:", 7, 9, 40, 8, 0, 0},
    {u"Edit", IDC_PARATAG_TEXT, nullptr, 50, 7, 116, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDC_PARATAG_APPLY, u"&Apply the tag to the paragraphs", 7, 26, 160, 12,
     WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"OK", 62, 46, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 116, 46, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kParaTagTemplate = {
    u"Paragraph Tag", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 173, 67, nullptr, 0, kParaTagItems,
    (int)(sizeof kParaTagItems / sizeof kParaTagItems[0])};
PLATFORM_CATALOGUE_DIALOG(kParaTagTemplate);
} // namespace

epDlgParaTag::epDlgParaTag(esPropManager* bag, esTextLine* paragraph, esColorScheme* scheme, CWnd* parent)
    : xDialog(IDD_PARATAG, parent), m_pBag(bag), m_pPara(paragraph), m_pScheme(scheme)
{
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_PARATAG), &kParaTagTemplate, sizeof kParaTagTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
    // Tags that differ show no text.
    esPropGroup* group = bag ? bag->FindGroup(kTagGroup) : nullptr;
    esPropItem* text = group ? group->Find(kItemTagText) : nullptr;
    if (text && text->GetModifyState() == 1 && text->GetStringValue()) m_strText = text->GetStringValue();
    m_strLoaded = m_strText;
}

BOOL epDlgParaTag::OnInitDialog()
{
    xDialog::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void epDlgParaTag::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PARATAG_TEXT, m_strText);
    DDX_Check(dx, IDC_PARATAG_APPLY, m_bApply);
}

void epDlgParaTag::OnOK()
{
    if (!UpdateData(TRUE)) return;
    esStyleSheet* sheet = m_pBag ? m_pBag->GetSheet() : nullptr;
    if (sheet && m_strText != m_strLoaded)
    {
        const zwstr text((LPCWSTR)m_strText);
        esPropGroup* group = m_pBag->GetPropGroup(kTagGroup, nullptr);
        if (group->Find(kItemTagFont))
            group->UpdateItem(kItemTagText, text, 1);
        else if (!text.IsEmpty())
        {
            // A new fixed tag for paragraphs that had none.
            auto* tag = new esBultStyle(kFixedTag);
            tag->m_strPrefix = text;
            const int index = sheet->m_bulletSheet.GetIndex(tag);
            if (index > 0)
            {
                group->UpdateItem(kItemTag, index, 1);
                if (m_pPara) group->UpdateItem(kItemTagMode, 0, 1);
            }
        }
    }
    EndDialog(IDOK);
}
