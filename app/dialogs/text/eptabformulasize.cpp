// The formula size page of the text style dialog.
#include "app/dialogs/text/eptabformulasize.h"
#include "app/dialogs/text/epsheetdefault.h"

#include <gdiplus.h>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xzfile.h"

namespace
{
// Passed to esMsgBox as the id of the question asked before the factory values replace the edits.
constexpr WORD kFsIdsFactoryQuestion = 2003;
constexpr WORD kFsIdsResetQuestion = 2004;

// Per edit, in the order they are checked: the control, the range, the table (0 first-level,
// 1 second-level) and word, the factory value, the mask bit and the picture it shows.
const struct
{
    // Field order of each row. The array index is also the index into m_edits, so the position of
    // a row ties the control, the storage word and the factory value together. Both levels of a
    // part carry the same mask bit, and so do the two last rows. Picture 0 means that the focus
    // shows an empty box.
    int control, min, max, table, word, factory;
    DWORD mask;
    int picture;
} kFsEdits[EP_FS_EDITS] = {
    {5649, 150, 300, 0, 0, 200, 0x10000, 1},   {5653, 150, 300, 1, 0, 180, 0x10000, 10},
    {5650, 100, 200, 0, 1, 130, 0x20000, 2},   {5654, 100, 200, 1, 1, 120, 0x20000, 20},
    {5651, 40, 80, 0, 2, 60, 0x40000, 3},      {5655, 40, 80, 1, 2, 75, 0x40000, 30},
    {5652, 40, 80, 0, 3, 60, 0x80000, 4},      {5007, 40, 80, 1, 3, 75, 0x80000, 40},
    {5008, 40, 80, 0, 4, 60, 0x100000, 5},     {5009, 40, 80, 1, 4, 75, 0x100000, 50},
    {5010, 40, 100, 0, 5, 80, 0x200000, 6},    {5011, 40, 100, 1, 5, 80, 0x200000, 60},
    {5012, 100, 500, 0, 7, 200, 0x400000, 7},  {5014, 0, 200, 0, 8, 100, 0x800000, 0},
    {5016, 0, 200, 0, 9, 50, 0x800000, 0},
};

// Picks the storage of an edit: index 3 is the row {5654, ..., 1, 1, ...}, so it gives
// m_wRatiosB[1]. The result is a reference, and Apply writes the sheet through it.
WORD& Word(esFontSheet* sheet, int index)
{
    return kFsEdits[index].table ? sheet->m_wRatiosB[kFsEdits[index].word] : sheet->m_wRatiosA[kFsEdits[index].word];
}
// The overload for reading, used where the sheet is const, as in ShowValues.
WORD Word(const esFontSheet* sheet, int index)
{
    return kFsEdits[index].table ? sheet->m_wRatiosB[kFsEdits[index].word] : sheet->m_wRatiosA[kFsEdits[index].word];
}

// One line of the template: a label and two edits at x 150 and 212. A negative second id makes the
// second edit disabled, for a line with a single value.
#define EP_FS_ROW(caption, first, second, y)                                                                             \
    {u"Static", -1, caption, 14, (y) + 2, 130, 10, SS_LEFT, 0}, {WC_EDITW, first, u"", 150, (y), 50, 12, kEpEditStyle, 0},    \
        {WC_EDITW, second, u"", 212, (y), 50, 12, kEpEditStyle | ((second) < 0 ? WS_DISABLED : 0), 0}

#include "app/dialogs/text/eptabformulasize.dlg.h"
#undef EP_FS_ROW
#include "app/dialogs/text/eptabformulasize.dlg.h"
} // namespace

BEGIN_MESSAGE_MAP(epTabFormulaSize, xDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_FS_FACTORY, OnFactory)
ON_BN_CLICKED(IDC_FS_RESET, OnResetToDefault)
END_MESSAGE_MAP()

epTabFormulaSize::epTabFormulaSize(esFontSheet* sheet, CWnd* parent) : xDialog(IDD_FORMULA_SIZE, parent), m_pSheet(sheet)
{
    epRegisterDialogTemplateOnce<kFsTemplate>(IDD_FORMULA_SIZE);
}

// Defined here because the header only forward-declares Gdiplus::Bitmap, and the unique_ptr needs
// the complete type to delete it.
epTabFormulaSize::~epTabFormulaSize() = default;

int epTabFormulaSize::EditControl(int index) { return kFsEdits[index].control; }
int epTabFormulaSize::PictureOf(int index) { return kFsEdits[index].picture; }

BOOL epTabFormulaSize::OnInitDialog()
{
    xDialog::OnInitDialog();
    for (int i = 0; i < EP_FS_EDITS; i++)
    {
        // Each edit must be attached to its control before its range and value can be set, so
        // ShowValues comes after this loop.
        m_edits[i].SubclassDlgItem(kFsEdits[i].control, this);
        m_edits[i].Format(kFsEdits[i].min, kFsEdits[i].max, 2, 0, FALSE, -1);
    }
    // The picture box is painted by the page.
    if (CWnd* box = GetDlgItem(IDC_FS_PICTURE)) box->ShowWindow(SW_HIDE);
    if (m_pSheet) ShowValues(m_pSheet);
    // Kept for Apply, which looks at the check box only when this is set.
    m_bCanSetDefault = epOfferSetDefault(this, m_pSheet, IDC_FS_SET_DEFAULT);
    return TRUE;
}

// Fills the edits only. Factory, reset and the first display change nothing in the sheet; that
// waits for Apply.
void epTabFormulaSize::ShowValues(const esFontSheet* sheet)
{
    for (int i = 0; i < EP_FS_EDITS; i++) m_edits[i].SetValue(Word(sheet, i));
}

BOOL epTabFormulaSize::CheckDDX()
{
    // In the order of the rows; the first bad value is told and keeps the focus.
    for (xNumEdit& edit : m_edits)
    {
        // An emptied edit passes; Apply leaves its value as it was.
        if (edit.GetWindowTextLength() == 0)
        {
            // Marks the edit empty, which Apply asks for through IsEmpty before it reads a value.
            edit.SetEmpty();
            continue;
        }
        if (!edit.UpdateData(TRUE)) return FALSE;
    }
    return TRUE;
}

BOOL epTabFormulaSize::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Every edit of the table swaps the picture when it gets the focus: 5653 shows picture 10,
    // while 5014 has picture 0 and clears the box. The message still goes on to the base class
    // afterwards.
    if (HIWORD(wParam) == EN_SETFOCUS)
        for (const auto& e : kFsEdits)
            if (e.control == (int)LOWORD(wParam))
            {
                ShowPicture(e.picture);
                break;
            }
    return xDialog::OnCommand(wParam, lParam);
}

void epTabFormulaSize::ShowPicture(int n)
{
    // The old picture goes first, so a missing or unreadable file leaves a blank white box and not
    // the picture of another part.
    m_pPicture.reset();
    m_nPicture = n;
    if (n > 0)
    {
        zwstr path;
        // For n = 10 this gives Images\Fromula10.gif below the application path.
        path.Format(u"%sImages\\Fromula%d.gif", epGetAppPath().GetString(), n);
        if (xzFileExist(path.GetString(), 0))
        {
            std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromFile(path.GetString()));
            if (picture && picture->GetLastStatus() == Gdiplus::Ok && picture->GetWidth() > 0) m_pPicture = std::move(picture);
        }
    }
    // Draws at once on a client DC; later repaints come through OnPaint with the same DrawPicture.
    CClientDC dc(this);
    DrawPicture(&dc);
}

void epTabFormulaSize::DrawPicture(CDC* dc)
{
    RECT r{};
    if (!GetItemRect(IDC_FS_PICTURE, &r)) return;
    // One pixel is left free on each side, and the white fill wipes out the previous picture.
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    dc->FillSolidRect(&r, RGB(255, 255, 255));
    if (!m_pPicture) return;
    Gdiplus::Graphics g(dc->GetSafeHdc());
    g.SetPageUnit(Gdiplus::UnitPixel);
    const int w = (int)m_pPicture->GetWidth(), h = (int)m_pPicture->GetHeight();
    // A picture larger than the box gets a start left of or above it, and the clip cuts off what
    // would spill onto the page.
    g.SetClip(Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    // Centred: a box from 10 to 210 and a picture 100 wide give x = (10 + 210 - 100) / 2 = 60.
    // Passing w and h keeps the pixel size; without them GDI+ would scale by the resolution stored
    // in the image.
    g.DrawImage(m_pPicture.get(), (r.left + r.right - w) / 2, (r.top + r.bottom - h) / 2, w, h);
}

void epTabFormulaSize::OnPaint()
{
    CPaintDC dc(this);
    DrawPicture(&dc);
}

void epTabFormulaSize::OnFactory()
{
    if (esMsgBox(kFsIdsFactoryQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    for (int i = 0; i < EP_FS_EDITS; i++) m_edits[i].SetValue(kFsEdits[i].factory);
}

void epTabFormulaSize::OnResetToDefault()
{
    if (esMsgBox(kFsIdsResetQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    // Without a global style sheet the edits stay as they are.
    if (const esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet()) ShowValues(global);
}

// The result speaks only of the default sheet: FALSE also follows a normal store into m_pSheet. A
// caller learns what changed from mask.
BOOL epTabFormulaSize::Apply(DWORD* mask)
{
    if (!m_pSheet || !GetSafeHwnd() || !CheckDDX()) return FALSE;
    DWORD bits = 0;
    for (int i = 0; i < EP_FS_EDITS; i++)
    {
        // An emptied edit keeps the value it held.
        if (m_edits[i].IsEmpty()) continue;
        const WORD value = (WORD)m_edits[i].GetValue();
        // Only a real change sets its bit. Changing 200 to 210 at the first level and 180 to 190
        // at the second sets 0x10000 once for both.
        if (Word((const esFontSheet*)m_pSheet, i) == value) continue;
        Word(m_pSheet, i) = value;
        bits |= kFsEdits[i].mask;
    }
    // Runs after all words are stored, so the sizes are worked out from the complete set.
    m_pSheet->UpdateObjectSizes();
    if (mask) *mask |= bits;
    if (!m_bCanSetDefault || GetButtonCheck(IDC_FS_SET_DEFAULT, TRUE) != 1) return FALSE;
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    if (!global) return FALSE;
    // Whole tables are copied, including words that have no edit here, such as word 6 of
    // m_wRatiosA.
    for (int i = 0; i < ES_RATIOS_A; i++) global->m_wRatiosA[i] = m_pSheet->m_wRatiosA[i];
    for (int i = 0; i < ES_RATIOS_B; i++) global->m_wRatiosB[i] = m_pSheet->m_wRatiosB[i];
    global->UpdateObjectSizes();
    return TRUE;
}
