// The text column dialog.
#include "app/dialogs/page/epdlgcolumn.h"

#include <vector>

#include "document/layout/escolumninfo.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr int kMaxColumns = 10;
// A gap of a tenth of a column between columns: the widths scale to the cell.
constexpr DWORD kColumnUnit = 1000;
constexpr DWORD kGapUnit = 100;

const PLATFORM_DLGITEM kColumnItems[] = {
    {u"Static", -1, u"&Columns (1 to 10)", 7, 9, 80, 10, 0, 0},
    {u"Edit", IDC_COLUMN_COUNT, nullptr, 90, 7, 40, 13, WS_TABSTOP | WS_BORDER | ES_NUMBER, 0},
    {u"Button", IDOK, u"OK", 26, 28, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 80, 28, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kColumnTemplate = {
    u"Text Columns", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 137, 49, nullptr, 0, kColumnItems,
    (int)(sizeof kColumnItems / sizeof kColumnItems[0])};
PLATFORM_CATALOGUE_DIALOG(kColumnTemplate);
} // namespace

epDlgColumn::epDlgColumn(const esColumnInfo* current, int width, int tableMode, CWnd* parent)
    : xDialog(IDD_COLUMN, parent), m_nWidth(width), m_bTableMode(tableMode)
{
    const int count = current ? current->GetWidthsAndOffsets(nullptr, nullptr) : 0;
    m_nCount = count > 1 ? count : 1;
    // Registered by its number, so that a test or a hook finds it by the template it came from.
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_COLUMN), &kColumnTemplate, sizeof kColumnTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}

epDlgColumn::~epDlgColumn()
{
    delete m_pResult;
}

void epDlgColumn::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_COLUMN_COUNT, m_nCount);
    DDV_MinMaxInt(dx, m_nCount, 1, kMaxColumns);
}

void epDlgColumn::OnOK()
{
    if (!UpdateData(TRUE)) return;
    delete m_pResult;
    m_pResult = nullptr;
    if (m_nCount > 1)
    {
        const std::vector<DWORD> widths((size_t)m_nCount, kColumnUnit);
        const std::vector<DWORD> gaps((size_t)m_nCount - 1, kGapUnit);
        m_pResult = new esColumnInfo();
        m_pResult->SetColumnInfo(widths.data(), gaps.data(), (BYTE)m_nCount, 0);
    }
    EndDialog(IDOK);
}

esColumnInfo* epDlgColumn::TakeColumnInfo()
{
    esColumnInfo* info = m_pResult;
    m_pResult = nullptr;
    return info;
}
