// The Auto Snap dialog.
#include "app/dialogs/page/epdlgsnappoint.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
struct SnapBox
{
    int control;
    DWORD mask;
};
const SnapBox kGeneral[] = {{IDC_SNAP_AUTO, 0x01000000}, {IDC_SNAP_INTERSECTION, 0x02000000}, {5054, 0x04000000}};
const SnapBox kObject[] = {{5046, 0x2}, {5047, 0x40}, {5052, 0x100}, {5048, 0x8}, {5053, 0x10}, {5622, 0x200}, {5055, 0x800}};
const SnapBox kCrossing[] = {{5049, 0x10000},  {5050, 0x20000},  {5051, 0x40000},           {5088, 0x100000},
                             {5089, 0x200000}, {5090, 0x400000}, {IDC_SNAP_CURVE_SELF, 0x800000}};

constexpr DWORD kSnapCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
const PLATFORM_DLGITEM kSnapItems[] = {
    {u"Button", -1, u"General", 6, 4, 238, 30, BS_GROUPBOX, 0},
    {u"Button", IDC_SNAP_AUTO, u"&Auto Snap", 14, 16, 70, 10, kSnapCheck, 0},
    {u"Button", IDC_SNAP_INTERSECTION, u"Intersection Sna&p", 88, 16, 80, 10, kSnapCheck, 0},
    {u"Button", 5054, u"&Show nearest point", 170, 16, 72, 10, kSnapCheck, 0},
    {u"Button", -1, u"Object", 6, 38, 116, 108, BS_GROUPBOX, 0},
    {u"Button", 5046, u"En&dpoints", 14, 50, 100, 10, kSnapCheck, 0},
    {u"Button", 5047, u"Center o&f a circle", 14, 63, 100, 10, kSnapCheck, 0},
    {u"Button", 5052, u"&Quadrant point", 14, 76, 100, 10, kSnapCheck, 0},
    {u"Button", 5048, u"&Midpoint", 14, 89, 100, 10, kSnapCheck, 0},
    {u"Button", 5053, u"Cen&ter of an arc", 14, 102, 100, 10, kSnapCheck, 0},
    {u"Button", 5622, u"Point &on line", 14, 115, 100, 10, kSnapCheck, 0},
    {u"Button", 5055, u"&Grid", 14, 128, 100, 10, kSnapCheck, 0},
    {u"Button", -1, u"Intersection", 128, 38, 116, 108, BS_GROUPBOX, 0},
    {u"Button", 5049, u"&Line - Line", 136, 50, 100, 10, kSnapCheck, 0},
    {u"Button", 5050, u"L&ine - Arc", 136, 63, 100, 10, kSnapCheck, 0},
    {u"Button", 5051, u"Li&ne - Curve", 136, 76, 100, 10, kSnapCheck, 0},
    {u"Button", 5088, u"&Arc - Arc", 136, 89, 100, 10, kSnapCheck, 0},
    {u"Button", 5089, u"A&rc - Curve", 136, 102, 100, 10, kSnapCheck, 0},
    {u"Button", 5090, u"Cur&ve - Curve", 136, 115, 100, 10, kSnapCheck, 0},
    {u"Button", IDC_SNAP_CURVE_SELF, u"C&urve self", 136, 128, 100, 10, kSnapCheck, 0},
    {u"Static", -1, u"Note: Press [Shift] can close all snap temporarily.", 6, 150, 238, 10, SS_LEFT, 0},
    {u"Static", -1, u"Note: Arc contains Circle, Ellipse, Circle arc and Ellipse arc.", 6, 162, 238, 10, SS_LEFT, 0},
    {u"Button", IDOK, u"OK", 138, 178, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 194, 178, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kSnapTemplate = {u"Auto Snap", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                                            250, 198, u"MS Shell Dlg", 8, kSnapItems,
                                            (int)(sizeof kSnapItems / sizeof kSnapItems[0])};
PLATFORM_CATALOGUE_DIALOG(kSnapTemplate);

void RegisterSnapTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_SNAPPOINT), &kSnapTemplate, sizeof kSnapTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

template <size_t N>
void ForBoxes(const SnapBox (&boxes)[N], const auto& fn)
{
    for (const SnapBox& box : boxes) fn(box);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgSnapPoint, xDialog)
ON_BN_CLICKED(IDC_SNAP_AUTO, OnAutoSnap)
ON_BN_CLICKED(IDC_SNAP_INTERSECTION, OnIntersectionSnap)
END_MESSAGE_MAP()

epDlgSnapPoint::epDlgSnapPoint(CWnd* parent) : xDialog(IDD_SNAPPOINT, parent)
{
    RegisterSnapTemplate();
}

void epDlgSnapPoint::SetSnapOption(DWORD word)
{
    m_dwSnapOption = word;
}

DWORD epDlgSnapPoint::BuildWord(DWORD checked)
{
    DWORD word = 0;
    const auto take = [&](const SnapBox& box) { word |= checked & box.mask; };
    ForBoxes(kGeneral, take);
    ForBoxes(kObject, take);
    ForBoxes(kCrossing, take);
    if (word & 0x000F0000) word |= 0x1000;
    if (word & 0x00300000) word |= 0x4000;
    if (word & 0x00C00000) word |= 0x2000;
    return word;
}

BOOL epDlgSnapPoint::OnInitDialog()
{
    xDialog::OnInitDialog();
    const auto show = [&](const SnapBox& box)
    { CheckDlgButton(box.control, (m_dwSnapOption & box.mask) ? BST_CHECKED : BST_UNCHECKED); };
    ForBoxes(kGeneral, show);
    ForBoxes(kObject, show);
    ForBoxes(kCrossing, show);
    EnableGroups();
    return TRUE;
}

void epDlgSnapPoint::Rebuild()
{
    UpdateData(TRUE);
    DWORD checked = 0;
    const auto read = [&](const SnapBox& box)
    {
        if (IsDlgButtonChecked(box.control) == BST_CHECKED) checked |= box.mask;
    };
    ForBoxes(kGeneral, read);
    ForBoxes(kObject, read);
    ForBoxes(kCrossing, read);
    m_dwSnapOption = BuildWord(checked);
}

void epDlgSnapPoint::EnableGroups()
{
    ForBoxes(kObject, [&](const SnapBox& box) { EnableDlgItem(box.control, (m_dwSnapOption & 0x01000000) != 0); });
    ForBoxes(kCrossing, [&](const SnapBox& box) { EnableDlgItem(box.control, (m_dwSnapOption & 0x02000000) != 0); });
}

void epDlgSnapPoint::OnAutoSnap()
{
    Rebuild();
    EnableGroups();
}

void epDlgSnapPoint::OnIntersectionSnap()
{
    Rebuild();
    EnableGroups();
}

void epDlgSnapPoint::OnOK()
{
    Rebuild();
    EndDialog(IDOK);
}
