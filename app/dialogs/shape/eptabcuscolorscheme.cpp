// The colour scheme dialog's editor page: twelve colour buttons, the overall adjustment, the
// exchange of dark and bright colours, and the preview.
#include "app/dialogs/shape/epdlgcolorscheme.h"

#include <algorithm>

#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/core/epcolor.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"

namespace
{
// The Apply-to entries: this master page, every master page.
constexpr UINT kIdsApplyPage = 3309;
constexpr UINT kIdsApplyAll = 3320;

// Slider and edit of one row give the same index 0 to 5, which also picks the row's entry in
// m_values: 0 to 2 are hue, gray and light, 3 to 5 red, green and blue. -1 means the id belongs to
// neither column.
int RowOf(UINT id)
{
    for (int i = 0; i < 6; i++)
        if ((int)id == kSchemeSliders[i] || (int)id == kSchemeEdits[i]) return i;
    return -1;
}
} // namespace

// Button clicks are not mapped here; OnCommand picks them out and hands them to OnButtonClicked.
BEGIN_MESSAGE_MAP(epTabCusColorScheme, xDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

epTabCusColorScheme::epTabCusColorScheme(esColorScheme* working)
    : xDialog(IDD_EPTABCUSCOLORSCHEME, nullptr), m_pWorking(working)
{
}

// Moves a by x percent of the room left in that direction, so 100 lands on max and -100 on 0
// whatever a was. With max 255 and a 55, x 50 adds half of the remaining 200 and gives 155, while
// x -20 keeps 80 percent and gives 44.
int epTabCusColorScheme::AdjustValue(int a, int x, int max)
{
    int v = a;
    if (x > 0)
        v = a + (int)zFtoL((double)(max - a) * x / 100.0);
    else if (x < 0)
        v = (int)zFtoL((double)a * (100 + x) / 100.0);
    // Matters only for an x beyond 100 either way or an a outside the range; x -150 would
    // otherwise turn a positive a negative.
    return std::clamp(v, 0, max);
}

// The offsets are percentages in RowOf's order. Hue, gray and light are applied first, and red,
// green and blue then work on that result, so the order of the two stages affects the colour.
void epTabCusColorScheme::AdjustColors(const DWORD* snapshot, const int* offsets, DWORD* out)
{
    // Without a hue, gray or light offset the colours skip the lossy trip through HSL, so that
    // sliders moved back to 0 give the snapshot again.
    const bool hsl = offsets[0] || offsets[1] || offsets[2];
    for (int i = 0; i < 12; i++)
    {
        // Red sits in bits 16 to 23 and blue in the lowest byte. The snapshot's top byte is not
        // read; the result is always written opaque.
        int r = (int)((snapshot[i] >> 16) & 0xFF), g = (int)((snapshot[i] >> 8) & 0xFF), b = (int)(snapshot[i] & 0xFF);
        if (hsl)
        {
            int h = 0, s = 0, l = 0;
            epRGB2HSV(r, g, b, &h, &s, &l);
            // Hue runs round a circle of 240 steps, so 100 percent is half a turn. Hue 200 with
            // offset 50 becomes 260 and wraps to 20; hue 60 with offset -100 becomes -60 and wraps
            // to 180.
            h += (int)zFtoL(120.0 * offsets[0] / 100.0);
            if (h < 0) h += 240;
            if (h > 240) h -= 240;
            s = AdjustValue(s, offsets[1], 240);
            l = AdjustValue(l, offsets[2], 240);
            epHSV2RGB(h, s, l, &r, &g, &b);
            // Full lightness is white whatever the conversion's rounding.
            if (l >= 240) r = g = b = 255;
        }
        r = AdjustValue(r, offsets[3], 255);
        g = AdjustValue(g, offsets[4], 255);
        b = AdjustValue(b, offsets[5], 255);
        out[i] = 0xFF000000u | ((DWORD)r << 16) | ((DWORD)g << 8) | (DWORD)b;
    }
}

void epTabCusColorScheme::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    for (int i = 0; i < 12; i++) DDX_Control(dx, kSchemeButtons[i], m_buttons[i]);
    for (int i = 0; i < 6; i++)
    {
        DDX_Control(dx, kSchemeEdits[i], m_edits[i]);
        DDX_Control(dx, kSchemeSliders[i], m_sliders[i]);
    }
}

// Null before the window exists or when the parent dialog is of another class, so callers test the
// result.
epDlgColorScheme* epTabCusColorScheme::Owner()
{
    return m_hWnd ? dynamic_cast<epDlgColorScheme*>(GetParentDialog()) : nullptr;
}

BOOL epTabCusColorScheme::OnInitDialog()
{
    // The same -100 to 100 is given to the sliders below and enforced in OnChangeNotify; the three
    // must stay in step.
    for (xNumEdit& edit : m_edits) edit.Format(-100, 100, -1, 0, FALSE, -1);
    xDialog::OnInitDialog();
    for (int i = 0; i < 6; i++)
    {
        m_sliders[i].SetValueRange(-100, 100);
        m_edits[i].SetID(kSchemeEdits[i]);
        m_sliders[i].SetID((UINT)kSchemeSliders[i]);
    }
    // Each text is taken before the next load: the loader hands out one shared buffer.
    const eString page((WORD)kIdsApplyPage), all((WORD)kIdsApplyAll);
    // The order gives GetApplyTo's result its meaning: 0 is this master page, 1 every master page.
    zwstr entries = page + u"\t" + all + u"\t";
    LoadComboboxStrings(IDC_CSCHEME_APPLYTO, entries, 0, 2);
    // The template's texts are kept in their unexchanged order, because UpdateCaptions overwrites
    // the labels and has to choose from the originals each time.
    for (int i = 0; i < 4; i++)
    {
        CString text;
        GetDlgItemTextW(kSchemeCaptions[i], text);
        m_captions[i] = text.GetString();
    }
    for (int i = 0; i < 12; i++)
    {
        m_buttons[i].EnableAutoColorButton(0, nullptr);
        // Button i reports as i + 1, the number of its scheme colour, so OnChangeNotify can pass
        // the id straight to SetSchemeColor.
        m_buttons[i].SetNotifyProtocol((UINT)(i + 1));
    }
    TakeSnapshot();
    SetButtonCheck(IDC_CSCHEME_SWAP, m_pWorking && m_pWorking->IsSwap() ? 1 : 0);
    // A kept state of 2 comes back as plain checked; LookUpCorresponding sets it to 2 again when
    // the document list holds no match.
    SetButtonCheck(IDC_CSCHEME_SYNC, epDlgColorScheme::s_nSyncState ? 1 : 0);
    UpdateCaptions();
    // The control only marks the place: PaintPreview draws on the page itself inside its
    // rectangle.
    HideDlgItem(IDC_CSCHEME_PREVIEW);
    epDlgColorScheme* owner = Owner();
    if (!owner || !owner->GetDocumentList()) HideDlgItem(IDC_CSCHEME_ADDDOC);
    return TRUE;
}

void epTabCusColorScheme::ShowColors()
{
    if (!m_pWorking) return;
    for (int i = 0; i < 12; i++)
        if (m_buttons[i].m_hWnd) m_buttons[i].SetColor(m_pWorking->GetSchemeColor((UINT)(i + 1)));
}

// Makes the working colours the new base and puts all offsets back to 0. It has to follow every
// change that does not come from a slider or its edit; otherwise the next slider move would
// compute from the old base and lose that change.
void epTabCusColorScheme::TakeSnapshot()
{
    if (!m_pWorking) return;
    for (int i = 0; i < 12; i++) m_snapshot[i] = m_pWorking->GetSchemeColor((UINT)(i + 1));
    for (int i = 0; i < 6; i++)
    {
        m_values[i] = 0;
        if (m_edits[i].m_hWnd) m_edits[i].SetValue(0);
        if (m_sliders[i].m_hWnd) m_sliders[i].SetValue(0);
    }
    ShowColors();
}

// Label 0 shows caption 2 and label 1 caption 3 while exchanged, and the other way round. It reads
// the scheme's state, not the check box, so call it after the scheme has changed.
void epTabCusColorScheme::UpdateCaptions()
{
    if (!m_hWnd) return;
    // While exchanged, the dark and bright captions trade places.
    static const int kPartner[4] = {2, 3, 0, 1};
    const BOOL swapped = m_pWorking && m_pWorking->IsSwap();
    for (int i = 0; i < 4; i++) SetDlgItemTextW(kSchemeCaptions[i], m_captions[swapped ? kPartner[i] : i]);
}

// Always starts from the snapshot and the full offsets, never from the colours last written, so
// that successive slider moves do not add up. No new snapshot is taken here for the same reason.
void epTabCusColorScheme::ApplyAdjustment()
{
    if (!m_pWorking) return;
    DWORD colours[12];
    AdjustColors(m_snapshot, m_values, colours);
    for (int i = 0; i < 12; i++) m_pWorking->SetSchemeColor((UINT)(i + 1), colours[i]);
    ShowColors();
}

void epTabCusColorScheme::RedrawPreview()
{
    RECT rect{};
    if (m_hWnd && GetItemRect(IDC_CSCHEME_PREVIEW, &rect)) InvalidateRect(&rect, FALSE);
}

// Takes three kinds of ids: the whole scheme was replaced, one of the twelve colours was picked,
// or a slider or edit moved. Other ids return without reaching AfterChange.
BOOL epTabCusColorScheme::OnChangeNotify(UINT id, long value)
{
    if (id == kSchemeReplaced)
    {
        SetButtonCheck(IDC_CSCHEME_SWAP, m_pWorking && m_pWorking->IsSwap() ? 1 : 0);
        TakeSnapshot();
        UpdateCaptions();
        RedrawPreview();
    }
    else if (id >= 1 && id <= 12)
    {
        // The new snapshot makes slider adjustments made so far part of the base, and the sliders
        // return to 0.
        if (m_pWorking) m_pWorking->SetSchemeColor(id, esColorSet::GetColor((DWORD)value));
        TakeSnapshot();
        RedrawPreview();
    }
    else if (const int row = RowOf(id); row >= 0)
    {
        m_values[row] = std::clamp((int)value, -100, 100);
        // Only the partner of the control that moved is set, so a user's typing or dragging is not
        // disturbed.
        if ((int)id == kSchemeSliders[row])
            m_edits[row].SetValue(m_values[row]);
        else
            m_sliders[row].SetValue(m_values[row]);
        ApplyAdjustment();
        RedrawPreview();
    }
    else
        return TRUE;
    AfterChange(id);
    return TRUE;
}

// While synchronising, the working scheme is copied over its match in the document list, so the
// two stay equal. Otherwise the match is searched again, because the edited colours may now equal
// another entry or none. After a replacement the old match belongs to the previous scheme and must
// not be overwritten, hence the exclusion of kSchemeReplaced.
void epTabCusColorScheme::AfterChange(UINT id)
{
    if (m_pCorresponding && id != kSchemeReplaced && GetButtonCheck(IDC_CSCHEME_SYNC, FALSE) == 1)
        m_pWorking->CopyTo(m_pCorresponding);
    else
        LookUpCorresponding(id == kSchemeReplaced);
    if (epDlgColorScheme* owner = Owner())
    {
        if (owner->GetDocumentList() && owner->GetDocumentList()->m_hWnd)
            owner->GetDocumentList()->GetListWnd().Invalidate(FALSE);
        owner->OnWorkingChanged();
    }
}

// The sync box uses 1 for on, 0 for off and 2 for wanted but without a match. Losing the match
// turns 1 into 2 and finding one turns 2 back into 1; a 0 stays 0 unless syncOnWhenFound is set.
void epTabCusColorScheme::LookUpCorresponding(BOOL syncOnWhenFound)
{
    m_pCorresponding = nullptr;
    epDlgColorScheme* owner = Owner();
    epTabStdColorScheme* list = owner ? owner->GetDocumentList() : nullptr;
    if (list && list->m_hWnd)
    {
        const int found = list->SelectWorking();
        // Borrowed from the list, which keeps the entry.
        if (found >= 0) m_pCorresponding = list->GetListWnd().GetList()[found];
    }
    if (!list || !m_hWnd) return;
    const int sync = GetButtonCheck(IDC_CSCHEME_SYNC, FALSE);
    EnableDlgItem(IDC_CSCHEME_ADDDOC, m_pCorresponding == nullptr);
    EnableDlgItem(IDC_CSCHEME_SYNC, m_pCorresponding != nullptr);
    if (m_pCorresponding && (sync == 2 || syncOnWhenFound)) SetButtonCheck(IDC_CSCHEME_SYNC, 1);
    if (!m_pCorresponding && sync == 1) SetButtonCheck(IDC_CSCHEME_SYNC, 2);
}

void epTabCusColorScheme::OnButtonClicked(UINT id)
{
    epDlgColorScheme* owner = Owner();
    if (id == IDC_CSCHEME_SWAP && m_pWorking)
    {
        // The exchange runs only when the box and the scheme disagree, so a scheme already in the
        // wanted state is not exchanged back.
        if ((GetButtonCheck(IDC_CSCHEME_SWAP, FALSE) != 0) != (m_pWorking->IsSwap() != 0))
        {
            m_pWorking->ExchangeDepth();
            TakeSnapshot();
            RedrawPreview();
        }
        UpdateCaptions();
        AfterChange(id);
    }
    else if (id == IDC_CSCHEME_SYNC)
    {
        // State 2 is reserved for LookUpCorresponding; a click that lands on it becomes off.
        if (GetButtonCheck(IDC_CSCHEME_SYNC, FALSE) == 2) SetButtonCheck(IDC_CSCHEME_SYNC, 0);
    }
    else if (id == IDC_CSCHEME_ADDFAV && owner && owner->GetFavourites())
    {
        owner->GetFavourites()->GetListWnd().AddScheme(m_pWorking);
        owner->GetFavourites()->UpdateButtons();
    }
    else if (id == IDC_CSCHEME_ADDDOC && owner && owner->GetDocumentList())
    {
        owner->GetDocumentList()->GetListWnd().AddScheme(m_pWorking);
        owner->GetDocumentList()->UpdateButtons();
        // Lets the scheme just added be found as the match, which disables the add button and
        // enables the sync box.
        LookUpCorresponding(FALSE);
    }
}

BOOL epTabCusColorScheme::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED || id == IDOK || id == IDCANCEL) return xDialog::OnCommand(wParam, lParam);
    if (id != IDC_CSCHEME_SWAP && id != IDC_CSCHEME_SYNC && id != IDC_CSCHEME_ADDFAV && id != IDC_CSCHEME_ADDDOC)
        return xDialog::OnCommand(wParam, lParam);
    OnButtonClicked(id);
    return TRUE;
}

void epTabCusColorScheme::OnTabActive()
{
    xDialog::OnTabActive();
    LookUpCorresponding(FALSE);
}

// Stores both choices while the controls exist, so that they can still be read after the window is
// gone. No selection (-1) counts as entry 0.
BOOL epTabCusColorScheme::CheckDDX()
{
    epDlgColorScheme::s_nSyncState = GetButtonCheck(IDC_CSCHEME_SYNC, TRUE);
    m_nApplyTo = 0;
    if (GetDlgItem(IDC_CSCHEME_APPLYTO))
        m_nApplyTo = std::max(0, (int)SendDlgItemMessage(IDC_CSCHEME_APPLYTO, CB_GETCURSEL, 0, 0));
    return xDialog::CheckDDX();
}

int epTabCusColorScheme::GetApplyTo()
{
    if (m_hWnd && GetDlgItem(IDC_CSCHEME_APPLYTO))
        m_nApplyTo = std::max(0, (int)SendDlgItemMessage(IDC_CSCHEME_APPLYTO, CB_GETCURSEL, 0, 0));
    return m_nApplyTo;
}

// Draws into a memory DC in coordinates starting at 0, 0 and finishes with EndPaint. The inner
// block ends the GDC before the frame is drawn on the same DC.
void epTabCusColorScheme::PaintPreview(CDC* dc)
{
    RECT rect{};
    if (!m_pWorking || !GetItemRect(IDC_CSCHEME_PREVIEW, &rect)) return;
    xMemDC mem(dc, &rect);
    RECT local{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    mem.FillSolidRect(&local, m_pWorking->GetBackroundColor(0, 255));
    {
        eg_gui::GDC gdc(mem.GetSafeHdc());
        epPaintSchemeSample(&gdc, &local, m_pWorking, 540, 1, 0);
    }
    mem.Draw3dRect(&local, RGB(0, 0, 0), RGB(0, 0, 0));
    mem.EndPaint();
}

void epTabCusColorScheme::OnPaint()
{
    CPaintDC dc(this);
    PaintPreview(&dc);
}
