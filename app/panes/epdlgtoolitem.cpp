// The symbol name dialog.
#include "app/panes/epdlgtoolitem.h"
#include "app/shell/services/epdialogtemplate.h"

#include "app/panes/epsbgrap.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"

// Edits the name of one symbol beside a preview of it. SetSymbol copies the name into the dialog,
// and typing changes only that copy and the state of the OK button. OnAccept alone writes the name
// back to the symbol, and its result code tells the caller whether there is anything to act on.
IMPLEMENT_DYNAMIC(epDlgToolItem, xDialog)

BEGIN_MESSAGE_MAP(epDlgToolItem, xDialog)
ON_EN_CHANGE(IDC_TOOLITEM_NAME, OnNameChange)
ON_BN_CLICKED(IDC_TOOLITEM_OK, OnAccept)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace
{
#include "app/panes/epdlgtoolitem.dlg.h"

// Also counts the no-break space and the ideographic space, so a name made only of those is
// treated as empty.
bool IsWhite(WCHAR c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x00A0 || c == 0x3000;
}

// For " ab " first stops at 1 and last at 3, so Mid(1, 2) gives "ab". Text of nothing but white
// space ends with first equal to last and gives an empty string.
zwstr Trimmed(const zwstr& text)
{
    int first = 0, last = text.GetLength();
    while (first < last && IsWhite(text[first])) ++first;
    while (last > first && IsWhite(text[last - 1])) --last;
    return text.Mid((unsigned)first, (unsigned)(last - first));
}
} // namespace

epDlgToolItem::epDlgToolItem(CWnd* parent) : xDialog(IDD_TOOLITEM, parent)
{
    epRegisterDialogTemplate(IDD_TOOLITEM, kToolItemTemplate);
}

void epDlgToolItem::SetSymbol(epSbGrap* symbol, int paste, esStyleSheet* styleSheet)
{
    box = symbol;
    isNew = paste;
    sheet = styleSheet;
    name = symbol ? symbol->name : zwstr();
}

// The copy back to name runs in both directions; when loading the controls it just restores the
// same text.
void epDlgToolItem::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    CString text((const WCHAR*)name);
    DDX_Text(dx, IDC_TOOLITEM_NAME, text);
    name = (LPCWSTR)text;
}

BOOL epDlgToolItem::OnInitDialog()
{
    xDialog::OnInitDialog();
    // Cancel and Escape close the dialog.
    blockEndDialog = FALSE;
    UpdateData(FALSE);
    EnableDlgItem(IDC_TOOLITEM_OK, !name.IsEmpty());
    return TRUE;
}

void epDlgToolItem::EnableAccept()
{
    EnableDlgItem(IDC_TOOLITEM_OK, !Trimmed(name).IsEmpty());
}

void epDlgToolItem::OnNameChange()
{
    // A failed read empties the name, which disables OK. The trimmed name is not written back to
    // the control, so spaces being typed stay there.
    if (!UpdateData(TRUE)) name.Empty();
    name = Trimmed(name);
    EnableAccept();
}

void epDlgToolItem::OnAccept()
{
    if (!UpdateData(TRUE)) return;
    const zwstr trimmed = Trimmed(name);
    // The OK button is disabled for an empty name; Enter must not bypass that.
    if (trimmed.IsEmpty()) return;
    const bool changed = box && trimmed.Compare(box->name) != 0;
    if (changed) box->name = trimmed;
    // An unchanged name in edit mode ends as IDCANCEL: "Tree " typed over "Tree" trims to the same
    // name and changes nothing.
    EndDialog(changed || isNew == 1 ? IDOK : IDCANCEL);
}

void epDlgToolItem::OnPaint()
{
    CPaintDC paint(this);
    RECT frame;
    if (!GetItemRect(IDC_TOOLITEM_PREVIEW, &frame)) return;
    xMemDC mem(&paint, &frame);
    if (!mem.m_hDC) return;
    mem.FillAndDrawBoder(FALSE);
    RECT inner = mem.GetBmpRect();
    inner.left += 10;
    inner.top += 10;
    inner.right -= 10;
    inner.bottom -= 10;
    if (box && inner.right > inner.left && inner.bottom > inner.top)
    {
        eg_gui::GDC gdc(mem.GetSafeHdc());
        box->OnDraw(&gdc, &inner, sheet, box->IsGraphic(), 0);
    }
    RECT edge = mem.GetBmpRect();
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    mem.Draw3dRect(&edge, shadow, shadow);
    mem.EndPaint(SRCCOPY);
}
