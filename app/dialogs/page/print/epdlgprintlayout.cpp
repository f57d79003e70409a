// The print layout dialog.
#include "app/dialogs/page/print/epdlgprintlayout.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/page/print/epdlgpagenumber.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esprintlog.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr WORD kIdsHAlign = 2321;
constexpr WORD kIdsVAlign = 2322;
constexpr WORD kIdsLayoutLeft = 3188;
constexpr WORD kIdsLayoutRight = 3200;
constexpr WORD kIdsLayoutInside = 3202;
constexpr WORD kIdsLayoutOutside = 3203;
constexpr WORD kIdsLayoutGutterLeft = 3204;
constexpr WORD kIdsLayoutGutterTop = 3205;
constexpr WORD kIdsLayoutGutterInside = 3206;

// The print options' bits this dialog edits.
constexpr WORD kLayoutGutterTop = 0x0001;
constexpr WORD kLayoutMirror = 0x0002;
constexpr WORD kLayoutLockAspect = 0x0004;
constexpr WORD kLayoutZoom = 0x0008;
constexpr WORD kLayoutRepeat = 0x1000;

// Lengths are tenths of a millimetre shown as centimetres with two decimals.
constexpr int kLayoutLengthMax = 5000;
constexpr int kLayoutUnitCentimetre = 1;

#include "app/dialogs/page/print/epdlgprintlayout.dlg.h"

// The constructor calls this for each dialog it builds, so the template is registered under its id
// before the dialog can be run.
void RegisterPrintLayoutTemplate()
{
    epRegisterDialogTemplate(IDD_PRINTLAYOUT, kPrintLayoutTemplate);
}
} // namespace

// The number edits have no entries here: their changes arrive through OnChangeNotify, told apart
// by the ids given in OnInitDialog.
BEGIN_MESSAGE_MAP(epDlgPrintLayout, xDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
ON_BN_CLICKED(IDOK, OnOk)
ON_BN_CLICKED(IDC_PRINTLAYOUT_MIRROR, OnMirror)
ON_BN_CLICKED(IDC_PRINTLAYOUT_LOCK, OnLockAspect)
ON_BN_CLICKED(IDC_PRINTLAYOUT_ZOOM, OnAllowZoom)
ON_BN_CLICKED(IDC_PRINTLAYOUT_REPEAT, OnRepeat)
ON_CBN_SELCHANGE(IDC_PRINTLAYOUT_HALIGN, OnHAlign)
ON_CBN_SELCHANGE(IDC_PRINTLAYOUT_VALIGN, OnVAlign)
ON_BN_CLICKED(IDC_PRINTLAYOUT_NUMBERS, OnPageNumbers)
ON_CBN_SELCHANGE(IDC_PRINTLAYOUT_GUTTERPOS, OnGutterPosition)
END_MESSAGE_MAP()

epDlgPrintLayout::epDlgPrintLayout(esPrintLog* log, CWnd* parent)
    : xDialog(IDD_PRINTLAYOUT, parent), callerLog(log), workLog(new esPrintLog)
{
    // From here on edits go to workLog only; callerLog is next touched in OnOk.
    workLog->CopyFrom(log);
    RegisterPrintLayoutTemplate();
}

epDlgPrintLayout::~epDlgPrintLayout()
{
    // Runs after OK and Cancel alike, so a pointer from GetWorkLog is good only as long as the
    // dialog object.
    delete workLog;
}

// Attaches the controls only. No values pass through here: OnInitDialog shows them, and each
// change is stored by its own handler.
void epDlgPrintLayout::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PRINTLAYOUT_ROWS, rowsEdit);
    DDX_Control(dx, IDC_PRINTLAYOUT_COLS, colsEdit);
    DDX_Control(dx, IDC_PRINTLAYOUT_GAPY, spacingYEdit);
    DDX_Control(dx, IDC_PRINTLAYOUT_GAPX, spacingXEdit);
    DDX_Control(dx, IDC_PRINTLAYOUT_TOP, topEdit);
    DDX_Control(dx, IDC_PRINTLAYOUT_BOTTOM, bottomEdit);
    DDX_Control(dx, IDC_PRINTLAYOUT_LEFT, leftEdit);
    DDX_Control(dx, IDC_PRINTLAYOUT_RIGHT, rightEdit);
    DDX_Control(dx, IDC_PRINTLAYOUT_GUTTER, gutterEdit);
    DDX_Control(dx, IDC_PRINTLAYOUT_HALIGN, hAlignCombo);
    DDX_Control(dx, IDC_PRINTLAYOUT_VALIGN, vAlignCombo);
    DDX_Control(dx, IDC_PRINTLAYOUT_GUTTERPOS, gutterSideCombo);
}

BOOL epDlgPrintLayout::OnInitDialog()
{
    // Must come first: it attaches the member controls through DoDataExchange, and the calls on
    // the edits and combos below need their windows.
    xDialog::OnInitDialog();
    tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    // The picture's place only: the dialog paints it.
    HideDlgItem(IDC_PRINTLAYOUT_PICTURE);
    colsEdit.Format(1, 15, -1, 0, FALSE, -1);
    rowsEdit.Format(1, 15, -1, 0, FALSE, -1);
    for (xNumEdit* edit : {&spacingYEdit, &spacingXEdit, &topEdit, &bottomEdit, &leftEdit, &rightEdit, &gutterEdit})
        edit->Format(0, kLayoutLengthMax, kLayoutUnitCentimetre, 2, TRUE, 10);

    // The horizontal choice sits in bits 2-3 of sheetLayout and the vertical one in bits 4-5. For
    // 0x0024, 0x24 >> 2 is 9 and 9 & 3 gives entry 1; 0x24 >> 4 gives entry 2. SetAlign writes
    // with the same shifts.
    LoadComboboxStrings(IDC_PRINTLAYOUT_HALIGN, kIdsHAlign, (info->sheetLayout >> 2) & 3, 3);
    LoadComboboxStrings(IDC_PRINTLAYOUT_VALIGN, kIdsVAlign, (info->sheetLayout >> 4) & 3, 3);
    // A first filling only; ApplyMirror below empties the list and selects the stored side.
    gutterSideCombo.AddString(eString(kIdsLayoutGutterLeft));
    gutterSideCombo.AddString(eString(kIdsLayoutGutterTop));
    gutterSideCombo.SetCurSel(0);

    int cols = 0, rows = 0;
    workLog->GetColsAndRows(cols, rows);
    // Showing a value notifies nobody yet: the ids are given last.
    rowsEdit.SetValue(rows);
    colsEdit.SetValue(cols);
    spacingYEdit.SetValue(info->gapY);
    spacingXEdit.SetValue(info->gapX);
    topEdit.SetValue(info->marginTop);
    bottomEdit.SetValue(info->marginBottom);
    leftEdit.SetValue(info->marginLeft);
    rightEdit.SetValue(info->marginRight);
    gutterEdit.SetValue(info->gutter);

    // The flags are read before ApplyMirror runs, because it writes mirrorMargins back into the
    // options: called with the initial FALSE, it would clear a stored mirror bit.
    allowZoom = (info->printOptions & kLayoutZoom) != 0;
    lockAspect = (info->printOptions & kLayoutLockAspect) != 0;
    mirrorMargins = (info->printOptions & kLayoutMirror) != 0;
    repeatOnePage = (info->printOptions & kLayoutRepeat) != 0;
    CheckDlgButton(IDC_PRINTLAYOUT_ZOOM, allowZoom ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PRINTLAYOUT_LOCK, lockAspect ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PRINTLAYOUT_MIRROR, mirrorMargins ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PRINTLAYOUT_REPEAT, repeatOnePage ? BST_CHECKED : BST_UNCHECKED);
    ApplyMirror();

    // The ids 1 to 9 follow the order of this list and are the case numbers in OnChangeNotify, so
    // both must change together. Columns come before rows here: colsEdit is 1, rowsEdit is 2,
    // topEdit is 5.
    int id = 1;
    for (xNumEdit* edit : {&colsEdit, &rowsEdit, &spacingYEdit, &spacingXEdit, &topEdit, &bottomEdit, &leftEdit,
                           &rightEdit, &gutterEdit})
        edit->SetID(id++);
    return TRUE;
}

// Stores one edit's new value in the working copy. An id outside 1 to 9 changes nothing, redraws
// nothing and returns FALSE.
BOOL epDlgPrintLayout::OnChangeNotify(UINT id, long value)
{
    tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    switch (id)
    {
    // Columns take bits 11-15 of sheetLayout and rows bits 6-10. Each field is cleared before it
    // is set, which leaves the other and the alignment bits alone. Three columns and two rows give
    // 3 << 11 = 0x1800 and 2 << 6 = 0x80, together 0x1880.
    case 1: info->sheetLayout = (WORD)((info->sheetLayout & ~(0x1F << 11)) | ((value & 0x1F) << 11)); break;
    case 2: info->sheetLayout = (WORD)((info->sheetLayout & ~(0x1F << 6)) | ((value & 0x1F) << 6)); break;
    // Gaps are kept as WORD, margins and gutter as short; the limit of 5000 given to the edits
    // fits both.
    case 3: info->gapY = (WORD)value; break;
    case 4: info->gapX = (WORD)value; break;
    case 5: info->marginTop = (short)value; break;
    case 6: info->marginBottom = (short)value; break;
    case 7: info->marginLeft = (short)value; break;
    case 8: info->marginRight = (short)value; break;
    case 9: info->gutter = (short)value; break;
    default: return FALSE;
    }
    RedrawPicture();
    return TRUE;
}

// Works from mirrorMargins, so the caller sets that first. Brings the mirror bit, the gutter list
// and the two labels into line with it.
void epDlgPrintLayout::ApplyMirror()
{
    tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    gutterSideCombo.ResetContent();
    if (mirrorMargins)
    {
        info->printOptions |= kLayoutMirror;
        gutterSideCombo.AddString(eString(kIdsLayoutGutterInside));
        gutterSideCombo.SetCurSel(0);
        // The gutter-top bit is left as it was, so switching mirroring off again brings the
        // earlier side back.
        gutterSideCombo.EnableWindow(FALSE);
        SetDlgItemText(IDC_PRINTLAYOUT_LABEL_LEFT, eString(kIdsLayoutInside));
        SetDlgItemText(IDC_PRINTLAYOUT_LABEL_RIGHT, eString(kIdsLayoutOutside));
    }
    else
    {
        info->printOptions &= (WORD)~kLayoutMirror;
        gutterSideCombo.AddString(eString(kIdsLayoutGutterLeft));
        gutterSideCombo.AddString(eString(kIdsLayoutGutterTop));
        // The bit's value serves as the list index: 0 is left, 1 is top. This holds only while the
        // flag is the lowest bit and the entries are added in this order.
        gutterSideCombo.SetCurSel(info->printOptions & kLayoutGutterTop);
        gutterSideCombo.EnableWindow(TRUE);
        SetDlgItemText(IDC_PRINTLAYOUT_LABEL_LEFT, eString(kIdsLayoutLeft));
        SetDlgItemText(IDC_PRINTLAYOUT_LABEL_RIGHT, eString(kIdsLayoutRight));
    }
    RedrawPicture();
}

// Changes the given bit and keeps the others: clearing 0x0008 in 0x0009 leaves 0x0001.
void epDlgPrintLayout::SetOption(WORD bit, BOOL on)
{
    tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    info->printOptions = on ? (WORD)(info->printOptions | bit) : (WORD)(info->printOptions & ~bit);
    RedrawPicture();
}

BOOL epDlgPrintLayout::TakeOption(int box, WORD bit)
{
    const BOOL on = IsDlgButtonChecked(box) == BST_CHECKED;
    SetOption(bit, on);
    return on;
}

void epDlgPrintLayout::RedrawPicture()
{
    RECT r;
    // Without a window there is nothing to redraw. Invalidating only marks the area, so several
    // quick changes can end in a single OnPaint.
    if (m_hWnd && GetItemRect(IDC_PRINTLAYOUT_PICTURE, &r)) InvalidateRect(&r, FALSE);
}

void epDlgPrintLayout::OnPaint()
{
    // Constructed before the early return on purpose: it validates the update region, and without
    // that WM_PAINT would keep coming.
    CPaintDC dc(this);
    RECT r;
    if (!GetItemRect(IDC_PRINTLAYOUT_PICTURE, &r)) return;
    eg_gui::GDC gdc(dc.m_hDC);
    // Draws from the working copy, so the picture shows changes that OK has not yet handed over.
    workLog->Draw(&gdc, &r, xVisualControl::GetButtonHeight(0), 1);
}

void epDlgPrintLayout::OnMirror()
{
    // TakeOption would not be enough here, since the list and labels change too; ApplyMirror
    // writes the bit itself.
    mirrorMargins = IsDlgButtonChecked(IDC_PRINTLAYOUT_MIRROR) == BST_CHECKED;
    ApplyMirror();
}

void epDlgPrintLayout::OnLockAspect()
{
    lockAspect = TakeOption(IDC_PRINTLAYOUT_LOCK, kLayoutLockAspect);
}

void epDlgPrintLayout::OnAllowZoom()
{
    allowZoom = TakeOption(IDC_PRINTLAYOUT_ZOOM, kLayoutZoom);
}

void epDlgPrintLayout::OnRepeat()
{
    repeatOnePage = TakeOption(IDC_PRINTLAYOUT_REPEAT, kLayoutRepeat);
}

void epDlgPrintLayout::OnHAlign()
{
    SetAlign(hAlignCombo, 2);
}

void epDlgPrintLayout::OnVAlign()
{
    SetAlign(vAlignCombo, 4);
}

void epDlgPrintLayout::SetAlign(CComboBox& combo, int shift)
{
    const int sel = combo.GetCurSel();
    // With no selection GetCurSel gives -1, which the mask below would turn into 3 and store as a
    // choice.
    if (sel < 0) return;
    tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    // Entry 2 at shift 4 clears 0x30 and sets 0x20, so 0x1880 becomes 0x18A0 with columns and rows
    // unchanged.
    info->sheetLayout = (WORD)((info->sheetLayout & ~(3 << shift)) | ((sel & 3) << shift));
    RedrawPicture();
}

void epDlgPrintLayout::OnGutterPosition()
{
    const int sel = gutterSideCombo.GetCurSel();
    // The single mirrored entry is no side of its own.
    if (sel < 0 || mirrorMargins) return;
    // Entry 1 is the top side, the second one ApplyMirror adds when margins are not mirrored.
    SetOption(kLayoutGutterTop, (sel & 1) != 0);
}

void epDlgPrintLayout::OnPageNumbers()
{
    esBaseDoc* doc = workLog->GetDocument();
    // No document or no properties means no dialog. Past the check below doc cannot be null,
    // because the properties came from it.
    esPropManager* bag = doc ? doc->GetPageNumberProp(1) : nullptr;
    if (!bag) return;
    epDlgPageNumber dialog(bag, epDlgPageNumber::kPrintMode, this);
    if (RunModalDialog(&dialog) == IDOK) doc->SetPrintPageNumberProp(bag);
    // The properties belong to this method and go after either answer, but only once the document
    // has been given them.
    delete bag;
}

void epDlgPrintLayout::OnOk()
{
    // Nothing is read from the controls here, as each change is already in workLog.
    callerLog->CopyFrom(workLog);
    EndDialog(IDOK);
}

void epDlgPrintLayout::OnCancelClicked()
{
    // callerLog has not been written to, so there is nothing to undo in it.
    EndDialog(IDCANCEL);
}
