// The new-page dialog.
#include "app/dialogs/page/epdlgnewpage.h"

#include "platform/user/include/user_dlgtext.h"

#include <winresource.h>

namespace
{
// The three kinds in the order of their choices: flowing text, separate pages, drawing.
const WORD kNewPageKinds[] = {0x2001, 0x2002, 0x2010};
const int kNewPageKindBoxes[] = {IDC_NEWSECTION_FLOWING, IDC_NEWSECTION_SEPARATE, IDC_NEWSECTION_DRAWING};
const int kNewPagePlaceBoxes[] = {IDC_NEWSECTION_BEFORE, IDC_NEWSECTION_AFTER};
const int kNewPageStartBoxes[] = {IDC_NEWSECTION_ANY, IDC_NEWSECTION_ODD, IDC_NEWSECTION_EVEN};

const PLATFORM_DLGITEM kNewPageItems[] = {
    {u"Button", -1, u"페이지 종류", 7, 4, 96, 60, BS_GROUPBOX, 0},
    {u"Button", IDC_NEWSECTION_FLOWING, u"흐르는 텍스트 페이지", 14, 16, 84, 12, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_NEWSECTION_SEPARATE, u"독립 페이지", 14, 30, 84, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_NEWSECTION_DRAWING, u"그리기 페이지", 14, 44, 84, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", -1, u"위치", 110, 4, 126, 60, BS_GROUPBOX, 0},
    {u"Button", IDC_NEWSECTION_BEFORE, u"현재 페이지 앞", 117, 16, 114, 12, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_NEWSECTION_AFTER, u"현재 페이지 뒤", 117, 30, 114, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", -1, u"시작 페이지", 7, 70, 229, 28, BS_GROUPBOX, 0},
    {u"Button", IDC_NEWSECTION_ANY, u"다음 페이지", 14, 82, 64, 12, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_NEWSECTION_ODD, u"홀수 페이지", 82, 82, 64, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_NEWSECTION_EVEN, u"짝수 페이지", 150, 82, 64, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDOK, u"확인", 132, 106, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 186, 106, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kNewPageTemplate = {
    u"새 페이지", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 244, 128, nullptr, 0, kNewPageItems,
    (int)(sizeof kNewPageItems / sizeof kNewPageItems[0])};
PLATFORM_CATALOGUE_DIALOG(kNewPageTemplate);

// The dialog by its resource number, as the program's other dialogs are found.
void RegisterNewSectionPageTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_NEWSECTIONPAGE), &kNewPageTemplate, sizeof kNewPageTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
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

epDlgNewPage::epDlgNewPage(CWnd* owner) : xDialog(IDD_NEWSECTIONPAGE, owner)
{
    RegisterNewSectionPageTemplate();
}

int epDlgNewPage::Init(WORD currentType, int /*hasText*/)
{
    for (int i = 0; i < 3; i++)
        if (kNewPageKinds[i] == currentType)
        {
            m_nChoice = i;
            return 1;
        }
    return 0;
}

WORD epDlgNewPage::GetPageType() const
{
    return kNewPageKinds[m_nChoice >= 0 && m_nChoice < 3 ? m_nChoice : 0];
}

BOOL epDlgNewPage::OnInitDialog()
{
    xDialog::OnInitDialog();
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
