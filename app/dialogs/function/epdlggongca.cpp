// The geometric tolerance dialog: its template, the row controls over the shared creation
// context and the preview frame.
#include "app/dialogs/function/epdlggongca.h"

#include <algorithm>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/function/epsymbolpreview.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/segments/esdiffer.h"
#include "document/segments/esdimseg_tolerance.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

// Edits the rows and frame values of a shared esDifferContext and draws the result as a live
// preview. A notice from an edit or combo box makes ReadControls copy the controls into members;
// the handler then writes the fields it is concerned with to the context and rebuilds the preview.
// In the other direction, LoadRow and LoadFrame copy the context into members and controls, with
// m_bLoading set meanwhile. Commands that add, delete or switch rows change the context first,
// then refresh the button states and the row controls from it.
BOOL epDlgGongCa::m_bGuideLine = TRUE;

namespace
{
#include "app/dialogs/function/epdlggongca.dlg.h"

void RegisterTolTemplate()
{
    epRegisterDialogTemplate(IDD_TOLERANCE, kTolTemplate);
}

const int kConditionCombos[] = {IDC_TOL1_COND, IDC_TOL2_COND, IDC_DATUM1_COND, IDC_DATUM2_COND, IDC_DATUM3_COND};
const int kRowCombos[] = {IDC_TOL1_PREFIX, IDC_TOL1_COND, IDC_TOL2_PREFIX, IDC_TOL2_COND,
                          IDC_DATUM1_COND, IDC_DATUM2_COND, IDC_DATUM3_COND};
const int kRowEdits[] = {IDC_TOL1_VALUE, IDC_TOL2_VALUE, IDC_DATUM1, IDC_DATUM2, IDC_DATUM3};
// Index i in this table and in kDatumCombos is datum i of the row, so both must keep the same
// order.
const int kDatumEdits[] = {IDC_DATUM1, IDC_DATUM2, IDC_DATUM3};
const int kDatumCombos[] = {IDC_DATUM1_COND, IDC_DATUM2_COND, IDC_DATUM3_COND};

esDifferContext& Context()
{
    return esSegTolerance::m_createinfo;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgGongCa, xDialog)
ON_WM_PAINT()
ON_CBN_SELCHANGE(IDC_TOL1_PREFIX, OnRowControl)
ON_CBN_SELCHANGE(IDC_TOL1_COND, OnRowControl)
ON_CBN_SELCHANGE(IDC_TOL2_PREFIX, OnRowControl)
ON_CBN_SELCHANGE(IDC_TOL2_COND, OnRowControl)
ON_CBN_SELCHANGE(IDC_DATUM1_COND, OnRowControl)
ON_CBN_SELCHANGE(IDC_DATUM2_COND, OnRowControl)
ON_CBN_SELCHANGE(IDC_DATUM3_COND, OnRowControl)
ON_EN_CHANGE(IDC_TOL1_VALUE, OnRowControl)
ON_EN_CHANGE(IDC_TOL2_VALUE, OnRowControl)
ON_EN_CHANGE(IDC_DATUM1, OnRowControl)
ON_EN_CHANGE(IDC_DATUM2, OnRowControl)
ON_EN_CHANGE(IDC_DATUM3, OnRowControl)
ON_CBN_SELCHANGE(IDC_TOL_ZONE, OnZone)
ON_EN_CHANGE(IDC_TOL_HEIGHT, OnFrameText)
ON_EN_CHANGE(IDC_TOL_IDENT, OnFrameText)
ON_CONTROL(STN_CLICKED, IDC_TOL_GRID, OnSign)
ON_BN_CLICKED(IDC_TOL_ADD, OnAddRow)
ON_BN_CLICKED(IDC_TOL_DELETE, OnDeleteRow)
ON_BN_CLICKED(IDC_TOL_BACK, OnBack)
ON_BN_CLICKED(IDC_TOL_NEXT, OnNext)
ON_BN_CLICKED(IDC_TOL_RESET, OnReset)
END_MESSAGE_MAP()

epDlgGongCa::epDlgGongCa(CWnd* parent) : epModalDialog(IDD_TOLERANCE, parent)
{
    // The base constructor gets only the ID; the template is registered under it here, before the
    // dialog can be opened.
    RegisterTolTemplate();
}

// Defined here because the header only declares esStyleSheet and esSegTolerance, and unique_ptr
// needs the complete types to delete them. The preview is declared after the sheet and so is
// destroyed before it.
epDlgGongCa::~epDlgGongCa() = default;

void epDlgGongCa::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TOL_GRID, m_grid);
}

// ---------------------------------------------------------------- controls

int epDlgGongCa::Combo(int id) const
{
    // CB_GETCURSEL gives -1 when nothing is selected; that reads as entry 0, the blank one
    // FillCombos puts first.
    const int sel = (int)::SendDlgItemMessageW(m_hWnd, id, CB_GETCURSEL, 0, 0);
    return sel < 0 ? 0 : sel;
}

void epDlgGongCa::SetCombo(int id, int index)
{
    ::SendDlgItemMessageW(m_hWnd, id, CB_SETCURSEL, (WPARAM)std::max(index, 0), 0);
}

zwstr epDlgGongCa::Text(int id) const
{
    // The 255 passed below includes the terminating null, so longer text is cut to 254 characters.
    WCHAR buffer[256] = {};
    ::GetDlgItemTextW(m_hWnd, id, buffer, 255);
    return zwstr(buffer);
}

void epDlgGongCa::SetText(int id, const zwstr& text)
{
    ::SetDlgItemTextW(m_hWnd, id, text.GetString());
}

void epDlgGongCa::FillCombos()
{
    auto fill = [this](int id, std::initializer_list<const WCHAR*> items) {
        ::SendDlgItemMessageW(m_hWnd, id, CB_RESETCONTENT, 0, 0);
        for (const WCHAR* item : items) ::SendDlgItemMessageW(m_hWnd, id, CB_ADDSTRING, 0, (LPARAM)item);
    };
    fill(IDC_TOL1_PREFIX, {u"", u"\u03C6"});
    fill(IDC_TOL2_PREFIX, {u"", u"\u03C6"});
    // The position of an entry is the value stored in the row: (M), (L) and (S) are 1, 2 and 3.
    // Reordering them would change what existing rows mean.
    for (int id : kConditionCombos) fill(id, {u"", u"(M)", u"(L)", u"(S)"});
    fill(IDC_TOL_ZONE, {u"", u"(P)"});
}

void epDlgGongCa::LoadRow()
{
    const esDiffer* row = Context().GetActiveGc();
    esDiffer empty;
    const esDiffer& r = row ? *row : empty;
    m_strTol1 = r.m_strTol1, m_strTol2 = r.m_strTol2;
    m_nPrefix1 = r.m_nDia1, m_nPrefix2 = r.m_nDia2, m_nCond1 = r.m_nMod1, m_nCond2 = r.m_nMod2;
    for (int i = 0; i < 3; i++) m_strDatum[i] = r.m_strDatum[i], m_nDatumCond[i] = r.m_nDatumMod[i];
    m_nSign = r.m_nType;
    // Setting an edit's text sends EN_CHANGE at once. Without the flag, OnRowControl would run
    // halfway through, read controls that still show the previous row and store that mixture in
    // the new one.
    m_bLoading = true;
    SetCombo(IDC_TOL1_PREFIX, m_nPrefix1);
    SetText(IDC_TOL1_VALUE, m_strTol1);
    SetCombo(IDC_TOL1_COND, m_nCond1);
    SetCombo(IDC_TOL2_PREFIX, m_nPrefix2);
    SetText(IDC_TOL2_VALUE, m_strTol2);
    SetCombo(IDC_TOL2_COND, m_nCond2);
    for (int i = 0; i < 3; i++)
    {
        SetText(kDatumEdits[i], m_strDatum[i]);
        SetCombo(kDatumCombos[i], m_nDatumCond[i]);
    }
    m_bLoading = false;
    // Code 0 (no sign) is the grid's last cell.
    m_grid.SetCurSel(m_nSign >= 1 && m_nSign < kSigns ? m_nSign - 1 : kNoSign);
}

void epDlgGongCa::LoadFrame()
{
    const esDifferContext& c = Context();
    m_strHeight = c.m_strOther, m_strIdent = c.m_strIdent, m_nZone = c.m_bProjected ? 1 : 0;
    m_nActive = c.GetActiveIndex();
    m_bLoading = true;
    SetText(IDC_TOL_HEIGHT, m_strHeight);
    SetText(IDC_TOL_IDENT, m_strIdent);
    SetCombo(IDC_TOL_ZONE, m_nZone);
    m_bLoading = false;
}

void epDlgGongCa::ReadControls()
{
    m_nPrefix1 = Combo(IDC_TOL1_PREFIX), m_nCond1 = Combo(IDC_TOL1_COND);
    m_nPrefix2 = Combo(IDC_TOL2_PREFIX), m_nCond2 = Combo(IDC_TOL2_COND);
    m_strTol1 = Text(IDC_TOL1_VALUE), m_strTol2 = Text(IDC_TOL2_VALUE);
    for (int i = 0; i < 3; i++) m_strDatum[i] = Text(kDatumEdits[i]), m_nDatumCond[i] = Combo(kDatumCombos[i]);
    m_strHeight = Text(IDC_TOL_HEIGHT), m_strIdent = Text(IDC_TOL_IDENT), m_nZone = Combo(IDC_TOL_ZONE);
}

// The sign is left out, since ReadControls does not read the grid; OnSign writes it to the row
// itself.
void epDlgGongCa::StoreRow()
{
    esDiffer* row = Context().GetActiveGc();
    if (!row) return;
    row->m_nDia1 = m_nPrefix1, row->m_nMod1 = m_nCond1, row->m_strTol1 = m_strTol1;
    row->m_nDia2 = m_nPrefix2, row->m_nMod2 = m_nCond2, row->m_strTol2 = m_strTol2;
    for (int i = 0; i < 3; i++) row->m_strDatum[i] = m_strDatum[i], row->m_nDatumMod[i] = m_nDatumCond[i];
}

void epDlgGongCa::UpdateEnabling()
{
    const esDifferContext& c = Context();
    m_nActive = c.GetActiveIndex();
    // n is the row number shown to the user, 0 when the index is -1. On the second of three rows n
    // is 2: Back, Next and Delete are enabled and Add is not. With no rows and index -1, only Add
    // is left.
    const int n = m_nActive + 1, rows = c.GetCount();
    WCHAR number[16];
    ::wsprintfW(number, u"%d", n);
    ::SetDlgItemTextW(m_hWnd, IDC_TOL_ROWNUM, number);
    auto enable = [this](int id, bool on) { ::EnableWindow(::GetDlgItem(m_hWnd, id), on ? TRUE : FALSE); };
    enable(IDC_TOL_BACK, n >= 2);
    enable(IDC_TOL_NEXT, n < rows);
    enable(IDC_TOL_ADD, rows <= 2);
    enable(IDC_TOL_DELETE, rows > 0);
    enable(IDC_TOL_GRID, n > 0);
    for (int id : kRowCombos) enable(id, n > 0);
    for (int id : kRowEdits) enable(id, n > 0);
}

// ---------------------------------------------------------------- preview

void epDlgGongCa::BuildPreview()
{
    // The old frame is destroyed on each rebuild, so a pointer taken from GetPreview does not
    // outlive the next edit.
    m_pPreview.reset();
    if (!m_pSheet) return;
    m_pPreview = std::make_unique<esSegTolerance>(zPoint(0, 0), 0);
    m_pPreview->CreateBzStyle(15, m_pSheet.get());
    m_pPreview->InitTextObj(m_pSheet.get(), zwstr(), zwstr(), zwstr(), 0);
    m_pPreview->InitText(m_pSheet.get());
}

void epDlgGongCa::RepaintPreview()
{
    BuildPreview();
    if (m_hWnd) ::InvalidateRect(m_hWnd, &m_rcPreview, FALSE);
}

void epDlgGongCa::PaintPreview(CDC* dc)
{
    // The frame keeps a readable size in a small area; it starts 15 pixels from the left.
    epSymbolPreview::Paint(dc, m_rcPreview, m_pPreview.get(), m_pSheet.get(), 60, 15, &m_nScale, &m_ptOrigin);
}

void epDlgGongCa::OnPaint()
{
    CPaintDC paint(this);
    PaintPreview(&paint);
}

// ---------------------------------------------------------------- set-up and commands

BOOL epDlgGongCa::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The frame is drawn with the preview: the static only marks the place.
    if (GetItemRect(IDC_TOL_PREVIEW, &m_rcPreview)) HideDlgItem(IDC_TOL_PREVIEW);
    m_grid.SetImages(kSigns, 5, IDB_TOLERANCE_SIGNS, 20, 20, kSigns);
    // The combo boxes need their entries before LoadRow and LoadFrame can select one, as
    // CB_SETCURSEL fails on an index past the end. Likewise the sheet must exist before
    // BuildPreview, which builds nothing without it.
    FillCombos();
    LoadRow();
    LoadFrame();
    m_pSheet = std::make_unique<esStyleSheet>(nullptr);
    m_pSheet->CheckMakeFont0();
    ::CheckDlgButton(m_hWnd, IDC_TOL_GUIDE, m_bGuideLine ? BST_CHECKED : BST_UNCHECKED);
    UpdateEnabling();
    BuildPreview();
    return TRUE;
}

void epDlgGongCa::OnRowControl()
{
    if (m_bLoading) return;
    ReadControls();
    StoreRow();
    RepaintPreview();
}

void epDlgGongCa::OnZone()
{
    if (m_bLoading) return;
    ReadControls();
    Context().m_bProjected = m_nZone;
    RepaintPreview();
}

void epDlgGongCa::OnFrameText()
{
    if (m_bLoading) return;
    ReadControls();
    Context().m_strOther = m_strHeight;
    Context().m_strIdent = m_strIdent;
    RepaintPreview();
}

void epDlgGongCa::OnSign()
{
    const int cell = m_grid.GetCurSel();
    // The reverse of the mapping in LoadRow: cells 0-13 are signs 1-14, so cell 4 stores 5, and
    // cell 14 stores 0.
    m_nSign = cell == kNoSign ? 0 : cell + 1;
    if (esDiffer* row = Context().GetActiveGc()) row->m_nType = m_nSign;
    RepaintPreview();
}

void epDlgGongCa::OnAddRow()
{
    // Adding is allowed at 0, 1 or 2 rows, which keeps the frame to three; UpdateEnabling disables
    // the button by the same limit.
    if (Context().GetCount() > 2) return;
    Context().CreateNew();
    LoadRow();
    UpdateEnabling();
    RepaintPreview();
}

// Reloads the row only. The height, identifier and zone controls are left alone, so a command that
// changes those values must refresh them itself, as OnReset does through LoadFrame.
void epDlgGongCa::AfterRowMove()
{
    UpdateEnabling();
    LoadRow();
    RepaintPreview();
}

void epDlgGongCa::OnDeleteRow()
{
    if (Context().GetCount() == 0) return;
    Context().Delete();
    AfterRowMove();
}

void epDlgGongCa::OnBack()
{
    // There is no range test here; UpdateEnabling disables Back on the first row and Next on the
    // last.
    Context().Back();
    AfterRowMove();
}

void epDlgGongCa::OnNext()
{
    Context().Next();
    // The frame's own controls start empty again; the context keeps its values until edited.
    m_bLoading = true;
    SetText(IDC_TOL_HEIGHT, zwstr());
    SetText(IDC_TOL_IDENT, zwstr());
    SetCombo(IDC_TOL_ZONE, 0);
    m_bLoading = false;
    AfterRowMove();
}

void epDlgGongCa::OnReset()
{
    Context().Clear();
    // The frame's values went with the rows: the controls show what is left.
    LoadFrame();
    AfterRowMove();
}

void epDlgGongCa::OnOK()
{
    ReadControls();
    m_bGuideLine = ::IsDlgButtonChecked(m_hWnd, IDC_TOL_GUIDE) == BST_CHECKED;
    // The rows are already in the context, so the code carries just the guide line choice: 0x8901
    // with it, 0x8900 without.
    m_wCode = (WORD)(kCode | (m_bGuideLine ? kGuideBit : 0));
    EndDialog(IDOK);
}
