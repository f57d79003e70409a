// The function box.
#include "app/dialogs/function/epdlgfunbox.h"
#include "platform/user/include/user_dlgtext.h"

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"

namespace fun_box
{
struct Entry
{
    const WCHAR* text;
    int code;
};

// In this order; the list sorts them.
const Entry kEntries[] = {
    {u"sin(a)", 1},       {u"cos(a)", 2},        {u"tan(a)", 3},       {u"tg(a)", 3},        {u"ctan(a)", 4},
    {u"ctg(a)", 4},       {u"sec(a)", 5},        {u"csc(a)", 6},       {u"sinh(a)", 7},      {u"cosh(a)", 8},
    {u"tanh(a)", 9},      {u"tgh(a)", 9},        {u"asin(a)", 10},     {u"arcsin(a)", 10},   {u"acos(a)", 11},
    {u"arccos(a)", 11},   {u"atan(a)", 12},      {u"arctan(a)", 12},   {u"atg(a)", 12},      {u"atan2(a, b)", 13},
    {u"atg2(a, b)", 13},  {u"sqrt(a)", 14},      {u"cbrt(a)", 15},     {u"root(a, n)", 16},  {u"abs(a)", 17},
    {u"exp(a)", 18},      {u"mod(a, b)", 19},    {u"pow(a, n)", 20},   {u"log(a, b)", 21},   {u"ln(a)", 22},
    {u"log10(a)", 23},    {u"lg(a)", 23},        {u"min(a, b)", 24},   {u"max(a, b)", 25},   {u"floor(a)", 26},
    {u"ceil(a)", 27},     {u"sign(a)", 28},      {u"deg(a)", 29},      {u"rad(a)", 30},      {u"hypot(a, b)", 31},
    {u"setp(a)", 32},
};

// Description strings of the codes 1-32.
const WORD kDescriptions[32] = {2944, 2945, 2946, 2947, 2948, 2949, 2960, 2961, 2962, 2963, 2964,
                                2965, 2966, 2967, 2968, 2969, 2980, 2981, 2982, 2983, 2984, 2985,
                                2986, 2987, 2988, 2989, 3000, 3001, 3002, 3003, 3004, 3005};

#include "app/dialogs/function/epdlgfunbox.dlg.h"
} // namespace fun_box

BEGIN_MESSAGE_MAP(epDlgFunBox, xDialog)
ON_WM_PAINT()
ON_CONTROL(LBN_SELCHANGE, IDC_FUNBOX_LIST, OnSelChange)
ON_CONTROL(LBN_DBLCLK, IDC_FUNBOX_LIST, OnDblClk)
END_MESSAGE_MAP()

epDlgFunBox::epDlgFunBox(CWnd* parent) : epModalDialog(IDD_FUNCTIONBOX, parent)
{
    InitModalIndirect(&fun_box::kTemplate, parent);
}

int epDlgFunBox::GetEntryCount()
{
    return (int)(sizeof fun_box::kEntries / sizeof fun_box::kEntries[0]);
}

const WCHAR* epDlgFunBox::GetEntryText(int i)
{
    return i >= 0 && i < GetEntryCount() ? fun_box::kEntries[i].text : nullptr;
}

int epDlgFunBox::GetEntryCode(int i)
{
    return i >= 0 && i < GetEntryCount() ? fun_box::kEntries[i].code : 0;
}

WORD epDlgFunBox::GetDescriptionString(int code)
{
    return code >= 1 && code <= 32 ? fun_box::kDescriptions[code - 1] : 0;
}

zwstr epDlgFunBox::MakeDescription(const WCHAR* text)
{
    zwstr out(u'\n');
    bool firstBreak = true;
    bool visible = false;
    for (const WCHAR* p = text; p && *p; ++p)
    {
        const WCHAR c = *p;
        if (c == '\n')
        {
            out.Append(u"\n");
            if (firstBreak) out.Append(u"\n");
            firstBreak = false;
            visible = false;
        }
        else if (c == ' ')
        {
            if (visible) out.Append(u" ");
        }
        else if (c > ' ')
        {
            const WCHAR one[2] = {c, 0};
            out.Append(one);
            visible = true;
        }
    }
    return out;
}

BOOL epDlgFunBox::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_FUNBOX_LIST, this);
    // The frame only marks the description area, which the dialog paints itself.
    if (CWnd* area = GetDlgItem(IDC_FUNBOX_DESCRIPTION)) area->ShowWindow(SW_HIDE);
    for (int i = 0; i < GetEntryCount(); ++i)
    {
        const int at = m_list.AddString(GetEntryText(i));
        if (at >= 0) m_list.SendMessage(LB_SETITEMDATA, (WPARAM)at, (LPARAM)GetEntryCode(i));
    }
    return TRUE;
}

void epDlgFunBox::OnSelChange()
{
    const int sel = m_list.GetCurSel();
    if (sel < 0) return;
    const int code = (int)m_list.SendMessage(LB_GETITEMDATA, (WPARAM)sel);
    const WORD number = GetDescriptionString(code);
    eString text;
    if (number) text.Load(number);
    m_strDescription = MakeDescription(text.GetString());
    EnableDlgItem(IDOK, TRUE);
    CWnd* area = GetDlgItem(IDC_FUNBOX_DESCRIPTION);
    if (area)
    {
        CRect r;
        area->GetWindowRect(&r);
        ScreenToClient(&r);
        InvalidateRect(&r, FALSE);
    }
}

void epDlgFunBox::OnDblClk()
{
    OnOK();
}

void epDlgFunBox::OnOK()
{
    const int sel = m_list.GetCurSel();
    if (sel < 0) return;
    m_list.GetText(sel, m_strResult);
    EndDialog(IDOK);
}

void epDlgFunBox::OnPaint()
{
    CPaintDC dc(this);
    CWnd* area = GetDlgItem(IDC_FUNBOX_DESCRIPTION);
    if (!area) return;
    CRect r;
    area->GetWindowRect(&r);
    ScreenToClient(&r);
    xMemDC mem(&dc, &r);
    // The buffer draws in its own coordinates: the area's corner is (0, 0) there.
    CRect local(0, 0, r.Width(), r.Height());
    mem.FillSolidRect(&local, ::GetSysColor(COLOR_BTNFACE));
    if (!m_strDescription.IsEmpty())
    {
        CRect inner = local;
        inner.DeflateRect(zPixel(8), zPixel(8));
        if (xVisualManager* vm = xVisualManager::GetInstance())
            vm->DrawString(&mem, m_strDescription.GetString(), &inner, 0, ::GetSysColor(COLOR_BTNTEXT));
    }
    // A 3-D frame whose two edges share the shadow colour.
    HBRUSH shadow = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    ::FrameRect(mem.GetSafeHdc(), &local, shadow);
    ::DeleteObject(shadow);
    mem.EndPaint();
}
