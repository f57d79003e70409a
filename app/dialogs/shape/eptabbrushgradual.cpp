// The fill dialog's gradient page: its template, the stops and the brush.
#include "app/dialogs/shape/eptabbrushgradual.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"
#include "platform/user/include/winsyscolorchange.h"

#include <algorithm>
#include <cmath>

#include "app/dialogs/shape/eptabbrushhach.h"
#include "document/core/esbrushinfo.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"

namespace
{
// A page is complete once its mask holds ES_BI_TYPE and at least one bit of this set; see
// IsComplete.
constexpr DWORD kGradCompleteBits = 0xFFFFE0;
// These flags share the low byte of the brush's style with the path kind, which takes bits 0 to 3,
// so a path kind must stay below 16. LoadStops reads the flags back to know which stored stops
// were added by NormalizeStops.
constexpr DWORD kFlagFirst = 0x40, kFlagLast = 0x80, kFlagBlend = 0x10, kFlagColors = 0x20;
// The wrap modes' captions, and the path kinds' (16, linear first).
constexpr UINT kIdsWrapFirst = 2280, kWrapCount = 4;
constexpr UINT kIdsPathFirst = 2680, kPathCount = 16;

#include "app/dialogs/shape/eptabbrushgradual.dlg.h"

// Runs from the page's constructor, so the template is registered before the page's window is
// created from its id.
void RegisterGradTemplate()
{
    epRegisterDialogTemplate(IDD_EPTABBRUSHGRADUAL, kGradTemplate);
}

// Bubble sort by position carrying the paired value, as the stored order expects.
template <typename T> void SortByPosition(T* stops, int count, int* selected)
{
    // Only a strictly greater position swaps, so stops at the same position keep their order. That
    // matters for a hard edge, where two colours share one position.
    for (int pass = 0; pass + 1 < count; pass++)
        for (int i = 0; i + 1 < count - pass; i++)
            if (stops[i].position > stops[i + 1].position)
            {
                std::swap(stops[i], stops[i + 1]);
                // The selection is an index, so it has to follow its stop through each swap;
                // without this the next edit would hit whichever stop landed in the old slot.
                if (selected && *selected == i)
                    *selected = i + 1;
                else if (selected && *selected == i + 1)
                    *selected = i;
            }
}

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Inserts a stop at x into sorted stops, valued as its neighbours are: the end one's value beyond
// an end, else mix(prev, next, d1, d2) by its distances to them; its index.
template <typename T, typename V, typename Mix>
int InsertByPosition(T* stops, int& count, float x, V T::*value, Mix mix)
{
    // Stops at x itself are passed over, so a new stop goes after its equals: x = 0.5 among 0, 0.5
    // and 1 gives index 2. The array must have room for count + 1 entries, which InsertStop checks
    // first.
    int at = 0;
    while (at < count && stops[at].position <= x) at++;
    V v{}; // an empty list's
    if (count > 0 && at == count)
        v = stops[at - 1].*value;
    else if (count > 0 && at == 0)
        v = stops[0].*value;
    else if (count > 0)
    {
        const T& prev = stops[at - 1];
        const T& next = stops[at];
        const float d1 = x - prev.position, d2 = next.position - x;
        // When x lies on prev, its value is taken as it is and mix is not called, so mix can
        // divide by d1 + d2.
        v = d1 <= 0 ? prev.*value : d2 <= 0 ? next.*value : mix(prev.*value, next.*value, d1, d2);
    }
    // Moves the tail up one slot, working from the back because source and target overlap.
    std::copy_backward(stops + at, stops + count, stops + count + 1);
    stops[at].position = x;
    stops[at].*value = v;
    count++;
    return at;
}

// The stops sorted into out, their values into values (one of out's lists), with an end stop
// added at 0 and at 1 where missing.
template <typename T, typename V>
void NormalizeStops(const T* from, int count, V T::*value, epTabBrushGradual::Normal& out, V* values)
{
    // Sorting works on a copy, so the page's own lists and selection stay as they are. out must
    // come in with a count of 0; its arrays have two slots more than kMaxStops, so both added ends
    // fit even with a full list.
    T stops[epTabBrushGradual::kMaxStops];
    const int n = std::min(count, (int)epTabBrushGradual::kMaxStops);
    std::copy(from, from + n, stops);
    SortByPosition(stops, n, nullptr);
    // An added end repeats the value of the nearest stop, so the fill is flat out to the edge.
    // Stops at 0.25 and 1 become 0, 0.25 and 1 with flag 0x40. An empty list adds nothing and
    // leaves the count at 0.
    if (n > 0 && stops[0].position != 0.0f)
    {
        out.positions[out.count] = 0.0f;
        values[out.count++] = stops[0].*value;
        out.flags |= kFlagFirst;
    }
    for (int i = 0; i < n; i++)
    {
        out.positions[out.count] = stops[i].position;
        values[out.count++] = stops[i].*value;
    }
    if (n > 0 && stops[n - 1].position != 1.0f)
    {
        out.positions[out.count] = 1.0f;
        values[out.count++] = stops[n - 1].*value;
        out.flags |= kFlagLast;
    }
}
} // namespace

BEGIN_MESSAGE_MAP(epTabBrushGradual, epBrushPage)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
ON_BN_CLICKED(IDC_GRAD_COLORS, OnModeClicked)
ON_BN_CLICKED(IDC_GRAD_COMPOSE, OnModeClicked)
ON_BN_CLICKED(IDC_GRAD_REVERSE, OnReverse)
ON_BN_CLICKED(IDC_GRAD_DELETE, OnDelete)
ON_CBN_SELCHANGE(IDC_GRAD_WRAP, OnSelchangeWrap)
ON_CBN_SELCHANGE(IDC_GRAD_PATH, OnSelchangePath)
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
END_MESSAGE_MAP()

LRESULT epTabBrushGradual::OnSysColorChange(WPARAM, LPARAM)
{
    // The cached backgrounds show the old colours: take them again at the next paint.
    m_pBarBack.reset();
    m_pDirectionBack.reset();
    Invalidate(TRUE);
    return 0;
}

// The default stops set here remain when the brush is not a gradient or its stops are not usable;
// otherwise LoadFromBrush replaces them.
epTabBrushGradual::epTabBrushGradual(esBrushInfo* brush, CWnd* parent)
    : epBrushPage(IDD_EPTABBRUSHGRADUAL, parent), m_pBrush(brush)
{
    RegisterGradTemplate();
    m_colors[0] = {0xFF01, 0.0f};
    m_colors[1] = {0xFF02, 1.0f};
    m_nColorCount = 2;
    m_blends[0] = {0.0f, 0.0f};
    m_blends[1] = {1.0f, 1.0f};
    m_nBlendCount = 2;
    LoadFromBrush();
}

void epTabBrushGradual::DoDataExchange(CDataExchange* dx)
{
    // Ties the members to their windows. Until then their m_hWnd is null, which RepeatValue,
    // ShowTargetColor and OnChangeNotify test before they use a control.
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GRAD_COLOR, m_color);
    DDX_Control(dx, IDC_GRAD_LIGHT, m_light);
    DDX_Control(dx, IDC_GRAD_TRANS, m_trans);
    DDX_Control(dx, IDC_GRAD_REPEAT_H, m_repeatH);
    DDX_Control(dx, IDC_GRAD_REPEAT_V, m_repeatV);
    DDX_Control(dx, IDC_GRAD_POSITION, m_position);
}

void epTabBrushGradual::LoadFromBrush()
{
    esBrushInfo* b = m_pBrush;
    if (!b || b->m_byType != ES_BRUSH_GRADIENT) return;
    const DWORD style = b->m_dwStyle;
    // The style packs kind, wrap and repeats: 0x02010310 means path kind 0, blend flag 0x10, wrap
    // 3, vertical repeat 1 and horizontal repeat 2. A part the brush does not mark usable becomes
    // -1 for kind and wrap, which shows no choice in the list, or 0 for a repeat, which leaves its
    // edit empty.
    m_nPathKind = b->IsUsable(ES_BI_SHAPE) ? (int)(style & 0xF) : -1;
    m_nWrap = b->IsUsable(ES_BI_STYLE_BYTE1) ? (int)((style >> 8) & 0xFF) : -1;
    m_nRepeatV = b->IsUsable(ES_BI_STYLE_BYTE2) ? (int)((style >> 16) & 0xFF) : 0;
    m_nRepeatH = b->IsUsable(ES_BI_STYLE_BYTE3) ? (int)((style >> 24) & 0xFF) : 0;
    // The angle belongs to the linear kind and the centre to the others; with an undecided kind
    // (-1) both are loaded.
    if (m_nPathKind <= 0 && b->IsUsable(ES_BI_ANGLE)) m_nAngle = b->m_nAngle;
    if (m_nPathKind != 0)
    {
        if (b->IsUsable(ES_BI_FOCUS_X)) m_fCentreX = b->m_fFocusX;
        if (b->IsUsable(ES_BI_FOCUS_Y)) m_fCentreY = b->m_fFocusY;
    }
    if (b->IsUsable(ES_BI_STOPS)) LoadStops();
    // Adds no change bit of its own, but lets Mark set ES_BI_TYPE because the brush is already a
    // gradient.
    Mark(0);
}

void epTabBrushGradual::LoadStops()
{
    const esBrushInfo* b = m_pBrush;
    const DWORD style = b->m_dwStyle;
    const int stored = std::clamp(b->m_nStopCount, 0, ES_BRUSH_MAX_STOPS);
    // Leaves out the end stops that were added on saving, so they do not pile up as real stops
    // with each load and save. Four stored stops with both flags give count 2, read from index 1.
    int count = stored - ((style & kFlagLast) ? 1 : 0) - ((style & kFlagFirst) ? 1 : 0);
    const int from = (style & kFlagFirst) ? 1 : 0;
    count = std::clamp(count, 0, kMaxStops);
    if (style & kFlagBlend)
    {
        m_nMode = 1;
        m_nBlendCount = count;
        for (int i = 0; i < count; i++)
            m_blends[i] = {b->m_fPositions[from + i], Clamp01(b->m_fFactors[from + i])};
        // In blend mode the two end colours always sit in the first two colour slots, whatever the
        // flags say about the factors.
        m_colors[0] = {b->m_crStops[0], 0.0f};
        m_colors[1] = {b->m_crStops[1], 1.0f};
        m_nColorCount = 2;
        // -1 selects the start colour, -2 the end colour, and 0 or more a blend stop.
        m_nSelBlend = -1;
        return;
    }
    m_nMode = 0;
    // A damaged store with fewer than two colours keeps the initial pair.
    if (count < 2) return;
    m_nColorCount = count;
    for (int i = 0; i < count; i++) m_colors[i] = {b->m_crStops[from + i], Clamp01(b->m_fPositions[from + i])};
    m_nSelColor = 0;
}

BOOL epTabBrushGradual::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_repeatH.Format(1, 99, -1, 0, 0, -1);
    m_repeatV.Format(1, 99, -1, 0, 0, -1);
    m_position.Format(0, 10000, 2, 2, 0, -1);
    for (int id : {IDC_GRAD_BAR, IDC_GRAD_DIRECTION, IDC_GRAD_PRESETS})
        if (CWnd* placeholder = GetDlgItem(id)) placeholder->ShowWindow(SW_HIDE);
    // The direction control is square, its side even.
    RECT dir{};
    GetItemRect(IDC_GRAD_DIRECTION, &dir);
    // Clearing the lowest bit rounds down to an even number: 61 becomes 60.
    const int side = (dir.right - dir.left) & ~1;
    if (CWnd* control = GetDlgItem(IDC_GRAD_DIRECTION)) control->MoveWindow(dir.left, dir.top, side, side, FALSE);

    // The captions go in by value, because the item index is used directly as the wrap mode, and
    // below as the path kind.
    for (UINT i = 0; i < kWrapCount; i++)
        SendDlgItemMessage(IDC_GRAD_WRAP, CB_ADDSTRING, 0, (LPARAM)eString((WORD)(kIdsWrapFirst + i)).GetString());
    for (UINT i = 0; i < kPathCount; i++)
        SendDlgItemMessage(IDC_GRAD_PATH, CB_ADDSTRING, 0, (LPARAM)eString((WORD)(kIdsPathFirst + i)).GetString());
    SendDlgItemMessage(IDC_GRAD_WRAP, CB_SETCURSEL, (WPARAM)m_nWrap, 0);
    SendDlgItemMessage(IDC_GRAD_PATH, CB_SETCURSEL, (WPARAM)m_nPathKind, 0);
    if (m_nRepeatH) m_repeatH.SetValue(m_nRepeatH);
    if (m_nRepeatV) m_repeatV.SetValue(m_nRepeatV);
    CheckRadioButton(IDC_GRAD_COLORS, IDC_GRAD_COMPOSE, m_nMode ? IDC_GRAD_COMPOSE : IDC_GRAD_COLORS);

    m_color.InitColor(m_colors[0].colour);
    m_color.SetNotifyProtocol(IDN_GRAD_COLOR);
    m_light.SetID(IDC_GRAD_LIGHT);
    m_trans.SetID(IDC_GRAD_TRANS);
    m_repeatH.SetID(IDC_GRAD_REPEAT_H);
    m_repeatV.SetID(IDC_GRAD_REPEAT_V);
    m_position.SetID(IDC_GRAD_POSITION);
    // Has to come after the controls are bound and formatted, as it enables them and fills in the
    // selected stop's colour and position.
    UpdateStopControls();
    Repaint();
    return TRUE;
}

int epTabBrushGradual::RepeatValue(const xNumEdit& edit, int stored) const
{
    // Once the edit has a window its content is what counts, and the stored number is not updated
    // when the user types. An empty edit counts as 0.
    if (!edit.m_hWnd) return stored;
    return edit.IsEmpty() ? 0 : (int)edit.GetValue();
}

void epTabBrushGradual::Mark(DWORD bits)
{
    // Bits only accumulate; undoing an edit does not clear its bit.
    m_dwMask |= bits;
    const BOOL kind19 = m_pBrush && m_pBrush->m_byType == ES_BRUSH_GRADIENT;
    const BOOL repeats = RepeatValue(m_repeatH, m_nRepeatH) > 0 && RepeatValue(m_repeatV, m_nRepeatV) > 0;
    // For a brush of another kind the type bit waits until kind, wrap and both repeats are
    // decided. With an empty repeat edit it stays unset unless SetPathKind has set it.
    if (kind19 || (m_nPathKind >= 0 && m_nWrap >= 0 && repeats)) m_dwMask |= ES_BI_TYPE;
    // While the page is being constructed there is no window, so the owner is not notified.
    if (!m_hWnd) return;
    if (xDialog* owner = GetParentDialog()) owner->SendMessage(EPM_BRUSHPAGECHANGED, 0, 0);
}

BOOL epTabBrushGradual::IsComplete() const
{
    return (m_dwMask & ES_BI_TYPE) && (m_dwMask & kGradCompleteBits);
}

// The pointer leads into m_colors, so it must not be used after a sort, insertion or removal. In
// blend mode -1 gives the first colour and anything else the last.
DWORD* epTabBrushGradual::TargetColor()
{
    if (m_nMode == 1) return m_nSelBlend == -1 ? &m_colors[0].colour : &m_colors[m_nColorCount - 1].colour;
    if (m_nSelColor < 0 || m_nSelColor >= m_nColorCount) return nullptr;
    return &m_colors[m_nSelColor].colour;
}

void epTabBrushGradual::ShowTargetColor(DWORD colour)
{
    if (m_light.m_hWnd) m_light.SetColor(colour);
    if (m_trans.m_hWnd) m_trans.SetColor(colour, TRUE);
}

BOOL epTabBrushGradual::OnChangeNotify(UINT id, long value)
{
    // Fetched before the switch, yet safe from re-sorting: the position case may move the stops,
    // but it returns without using the pointer.
    DWORD* target = TargetColor();
    switch (id)
    {
    case IDC_GRAD_POSITION:
        SetSelectedPosition((int)value);
        return TRUE;
    case IDN_GRAD_COLOR:
        SetTargetColor((DWORD)value);
        return TRUE;
    case IDC_GRAD_LIGHT:
        if (target)
        {
            // The lightness button supplies the colour and the transparency button the alpha, so
            // changing the lightness keeps the transparency. The result then goes back to the
            // transparency button, whose next notification replaces the whole colour.
            const UINT alpha = m_trans.m_hWnd ? (UINT)m_trans.GetTrsValue() : esColorSet::GetAlpha(*target);
            *target = esColorSet::MakeEpColorForAlpha((DWORD)value, alpha);
            if (m_trans.m_hWnd) m_trans.SetColor(*target, TRUE);
        }
        Mark(ES_BI_STOPS);
        break;
    case IDC_GRAD_TRANS:
        if (target) *target = (DWORD)value;
        Mark(ES_BI_STOPS);
        break;
    case IDC_GRAD_REPEAT_H:
        // The number itself is not stored here; ApplyToBrush reads it from the edit through
        // RepeatValue.
        Mark(ES_BI_STYLE_BYTE3);
        break;
    case IDC_GRAD_REPEAT_V:
        Mark(ES_BI_STYLE_BYTE2);
        break;
    default:
        break;
    }
    Repaint();
    return TRUE;
}

void epTabBrushGradual::SetTargetColor(DWORD colour)
{
    if (DWORD* target = TargetColor()) *target = colour;
    ShowTargetColor(colour);
    Mark(ES_BI_STOPS);
    Repaint();
}

void epTabBrushGradual::SetSelectedPosition(int value)
{
    // The edit counts in ten-thousandths: 2500 is 0.25. Values outside the range end up at 0 or 1.
    const float p = Clamp01((float)value / 10000.0f);
    if (m_nMode == 1 && m_nSelBlend >= 0 && m_nSelBlend < m_nBlendCount)
    {
        m_blends[m_nSelBlend].position = p;
        SortBlends();
    }
    else if (m_nMode == 0 && m_nSelColor >= 0 && m_nSelColor < m_nColorCount)
    {
        m_colors[m_nSelColor].position = p;
        SortColors();
    }
    Mark(ES_BI_STOPS);
    Repaint();
}

void epTabBrushGradual::SortColors()
{
    SortByPosition(m_colors, m_nColorCount, &m_nSelColor);
}

void epTabBrushGradual::SortBlends()
{
    SortByPosition(m_blends, m_nBlendCount, &m_nSelBlend);
}

void epTabBrushGradual::SetMode(int mode)
{
    // Both lists are kept when the mode changes. Blend mode uses only the first and last colour
    // stops, and any between them reappear on returning to colour mode.
    m_nMode = mode ? 1 : 0;
    if (m_hWnd) CheckRadioButton(IDC_GRAD_COLORS, IDC_GRAD_COMPOSE, m_nMode ? IDC_GRAD_COMPOSE : IDC_GRAD_COLORS);
    UpdateStopControls();
    Mark(ES_BI_STOPS);
    Repaint();
}

void epTabBrushGradual::OnModeClicked()
{
    SetMode(IsDlgButtonChecked(IDC_GRAD_COMPOSE) == BST_CHECKED ? 1 : 0);
}

void epTabBrushGradual::SetWrap(int wrap)
{
    m_nWrap = wrap;
    // CB_SETCURSEL sends no CBN_SELCHANGE, so this does not call OnSelchangeWrap again.
    if (m_hWnd) SendDlgItemMessage(IDC_GRAD_WRAP, CB_SETCURSEL, (WPARAM)wrap, 0);
    Mark(ES_BI_STYLE_BYTE1);
    Repaint();
}

void epTabBrushGradual::SetPathKind(int kind)
{
    m_nPathKind = kind;
    if (m_hWnd) SendDlgItemMessage(IDC_GRAD_PATH, CB_SETCURSEL, (WPARAM)kind, 0);
    // Choosing a kind sets the type bit outright, even while the repeats are still empty.
    Mark(ES_BI_SHAPE | ES_BI_TYPE);
    Repaint();
}

void epTabBrushGradual::OnSelchangeWrap()
{
    SetWrap((int)SendDlgItemMessage(IDC_GRAD_WRAP, CB_GETCURSEL, 0, 0));
}

void epTabBrushGradual::OnSelchangePath()
{
    SetPathKind((int)SendDlgItemMessage(IDC_GRAD_PATH, CB_GETCURSEL, 0, 0));
}

void epTabBrushGradual::SelectColorStop(int index)
{
    m_nSelColor = index;
    UpdateStopControls();
    Repaint();
}

void epTabBrushGradual::SelectBlendStop(int index)
{
    m_nSelBlend = index;
    UpdateStopControls();
    Repaint();
}

// Brings the controls in line with the mode and selection; call it after either changes. An index
// outside the colour list disables all five controls.
void epTabBrushGradual::UpdateStopControls()
{
    if (!m_hWnd) return;
    BOOL colours = FALSE, position = FALSE, remove = FALSE;
    DWORD shown = 0;
    int value = 0;
    if (m_nMode == 1)
    {
        colours = m_nSelBlend < 0;
        if (colours) shown = m_nSelBlend == -1 ? m_colors[0].colour : m_colors[m_nColorCount - 1].colour;
        position = m_nSelBlend >= 0 && m_nSelBlend < m_nBlendCount;
        // Rounded, not cut, so a position entered as 2900 and held as an inexact float is shown as
        // 2900 again. The end colours have no position of their own and show 0 or 10000 in the
        // disabled edit.
        value = position ? (int)std::lround(m_blends[m_nSelBlend].position * 10000.0f) : (m_nSelBlend == -2 ? 10000 : 0);
        remove = m_nSelBlend >= 0;
    }
    else if (m_nSelColor >= 0 && m_nSelColor < m_nColorCount)
    {
        colours = position = TRUE;
        shown = m_colors[m_nSelColor].colour;
        value = (int)std::lround(m_colors[m_nSelColor].position * 10000.0f);
        // A colour gradient needs two stops, so deleting is offered from three on. Blend stops may
        // all go, since NormalBlends handles an empty list.
        remove = m_nColorCount >= 3;
    }
    EnableDlgItem(IDC_GRAD_COLOR, colours);
    EnableDlgItem(IDC_GRAD_LIGHT, colours);
    EnableDlgItem(IDC_GRAD_TRANS, colours);
    EnableDlgItem(IDC_GRAD_POSITION, position);
    EnableDlgItem(IDC_GRAD_DELETE, remove);
    if (colours)
    {
        m_color.InitColor(shown);
        ShowTargetColor(shown);
    }
    m_position.SetValue(value);
}

BOOL epTabBrushGradual::InsertStop(float x)
{
    if (x < 0.0f || x > 1.0f) return FALSE;
    if (m_nMode == 1)
    {
        if (m_nBlendCount >= kMaxStops) return FALSE;
        // Each value is weighted by the distance to the other stop, so the nearer one counts more:
        // 0.2 at 0 and 0.8 at 1 give (0.2 * 0.75 + 0.8 * 0.25) / 1 = 0.35 at x = 0.25.
        auto blend = [](float a, float b, float d1, float d2) { return (a * d2 + b * d1) / (d1 + d2); };
        m_nSelBlend = InsertByPosition(m_blends, m_nBlendCount, x, &BlendStop::factor, blend);
        m_blends[m_nSelBlend].factor = Clamp01(m_blends[m_nSelBlend].factor);
        return TRUE;
    }
    if (m_nColorCount >= kMaxStops) return FALSE;
    // d1 / (d1 + d2) is the share of the way from the previous stop to the next, 0 at the previous
    // one.
    auto mix = [](DWORD a, DWORD b, float d1, float d2) { return InterpolateEpColor(a, b, d1 / (d1 + d2)); };
    m_nSelColor = InsertByPosition(m_colors, m_nColorCount, x, &ColorStop::colour, mix);
    return TRUE;
}

DWORD epTabBrushGradual::MixArgb(DWORD a, DWORD b, float t)
{
    DWORD out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const float ca = (float)((a >> shift) & 0xFF), cb = (float)((b >> shift) & 0xFF);
        // Alpha is mixed like the other three channels. 0x00 and 0xFF at t = 0.5 give 127.5, cut
        // to 127.
        out |= ((DWORD)(ca * (1.0f - t) + cb * t) & 0xFF) << shift;
    }
    return out;
}

DWORD epTabBrushGradual::InterpolateEpColor(DWORD a, DWORD b, float t)
{
    if (a == b) return a;
    // The result can stay a scheme reference only if both colours are non-zero, have nothing in
    // the top byte and share the low byte. 0x99FF01 and 0x3CFF01 qualify; 0xFF01 and 0xFF02 do not
    // and become a plain ARGB mix.
    const bool plain = a == 0 || b == 0 || a > 0xFFFFFF || b > 0xFFFFFF || (a & 0xFF) != (b & 0xFF);
    const DWORD ra = esColorSet::GetColor(a), rb = esColorSet::GetColor(b);
    if (plain) return MixArgb(ra, rb, t);
    int h = 0, s = 0, la = 0, lb = 0;
    esColorSet::RGBtoHSV((ra >> 16) & 0xFF, (ra >> 8) & 0xFF, ra & 0xFF, &h, &s, &la);
    esColorSet::RGBtoHSV((rb >> 16) & 0xFF, (rb >> 8) & 0xFF, rb & 0xFF, &h, &s, &lb);
    // Within one scheme entry only the third HSV component and the alpha are mixed; hue and
    // saturation from both conversions are dropped, and a supplies the entry. Components 40 and 80
    // at t = 0.25 give 50.
    const int light = (int)((float)la * (1.0f - t) + (float)lb * t);
    const float aa = (float)esColorSet::GetAlpha(a), ab = (float)esColorSet::GetAlpha(b);
    const UINT alpha = (UINT)(aa * (1.0f - t) + ab * t);
    return esColorSet::MakeEpColorForAlpha(esColorSet::MakeEpColorForLight(a, light), alpha);
}

void epTabBrushGradual::Reverse()
{
    // Mirroring the positions turns ascending order into descending, and reversing the array
    // restores it. Both lists are turned whatever the mode, so they still match after a mode
    // change.
    for (int i = 0; i < m_nColorCount; i++) m_colors[i].position = 1.0f - m_colors[i].position;
    std::reverse(m_colors, m_colors + m_nColorCount);
    if (m_nSelColor >= 0 && m_nSelColor < m_nColorCount) m_nSelColor = m_nColorCount - 1 - m_nSelColor;
    // The factor is mirrored too because the end colours have just changed places: a stop at 0.25
    // with factor 0.1 becomes one at 0.75 with factor 0.9, which is the same colour seen from the
    // other side.
    for (int i = 0; i < m_nBlendCount; i++) m_blends[i] = {1.0f - m_blends[i].position, 1.0f - m_blends[i].factor};
    std::reverse(m_blends, m_blends + m_nBlendCount);
    if (m_nSelBlend >= 0 && m_nSelBlend < m_nBlendCount)
        m_nSelBlend = m_nBlendCount - 1 - m_nSelBlend;
    else if (m_nSelBlend == -1 || m_nSelBlend == -2)
        m_nSelBlend = m_nSelBlend == -1 ? -2 : -1;
    Mark(ES_BI_STOPS);
    UpdateStopControls();
    Repaint();
}

void epTabBrushGradual::OnReverse()
{
    Reverse();
}

void epTabBrushGradual::DeleteStop()
{
    if (m_nMode == 1 && m_nSelBlend >= 0 && m_nSelBlend < m_nBlendCount)
    {
        std::copy(m_blends + m_nSelBlend + 1, m_blends + m_nBlendCount, m_blends + m_nSelBlend);
        m_nBlendCount--;
        // Deleting the last stop selects the one before it. Deleting the only blend stop leaves
        // -1, which is the start colour's selection.
        if (m_nSelBlend >= m_nBlendCount) m_nSelBlend = m_nBlendCount - 1;
    }
    else if (m_nMode == 0 && m_nSelColor >= 0 && m_nSelColor < m_nColorCount && m_nColorCount > 2)
    {
        std::copy(m_colors + m_nSelColor + 1, m_colors + m_nColorCount, m_colors + m_nSelColor);
        m_nColorCount--;
        if (m_nSelColor >= m_nColorCount) m_nSelColor = m_nColorCount - 1;
    }
    else
        return;
    Mark(ES_BI_STOPS);
    UpdateStopControls();
    Repaint();
}

void epTabBrushGradual::OnDelete()
{
    DeleteStop();
}

BOOL epTabBrushGradual::DetachDragged()
{
    if (m_bDetached) return TRUE;
    // Colour mode keeps at least two stops on the bar; blend mode may give up its last one.
    if (m_nMode == 1 ? m_nBlendCount < 1 : m_nColorCount <= 2) return FALSE;
    // Only the count drops, so the entry taken off is the last in the list, and its data stays in
    // the slot just past the end. Inserting a stop before AttachDragged would overwrite it.
    if (m_nMode == 1)
        m_nBlendCount--;
    else
        m_nColorCount--;
    m_bDetached = TRUE;
    return TRUE;
}

void epTabBrushGradual::AttachDragged()
{
    // Does nothing unless a stop is off, so the count cannot grow twice. The mode must be the one
    // DetachDragged ran in, or the wrong list would grow.
    if (!m_bDetached) return;
    if (m_nMode == 1)
        m_nBlendCount++;
    else
        m_nColorCount++;
    m_bDetached = FALSE;
}

void epTabBrushGradual::ApplyPreset(int index)
{
    if (index < 0 || index >= kPresets) return;
    // Each preset is one scheme entry in two variants: index 3 gives base 0xFF04 and the stops
    // 0x99FF04 and 0x3CFF04.
    const DWORD base = 0xFF01 + (DWORD)index;
    // In blend mode only the end colours change and the factors stay. Colour mode falls back to
    // two stops, dropping any in between.
    const int last = m_nMode == 1 ? m_nColorCount - 1 : 1;
    if (m_nMode == 0)
    {
        m_nColorCount = 2;
        m_nSelColor = 0;
    }
    m_colors[0] = {base | 0x990000, 0.0f};
    m_colors[last] = {base | 0x3C0000, 1.0f};
    if (m_nPathKind < 0)
    {
        m_nPathKind = 0;
        if (m_hWnd) SendDlgItemMessage(IDC_GRAD_PATH, CB_SETCURSEL, 0, 0);
    }
    UpdateStopControls();
    Mark(ES_BI_STOPS);
    Repaint();
}

void epTabBrushGradual::PickHandle(int k)
{
    if (k < 0 || k > 7 || m_nPathKind < 0) return;
    // Both tables are indexed by handle, clockwise from the top left: handle 1, top middle, is 90
    // degrees or the centre (0.5, 0). The linear kind uses the angle, the others the centre as a
    // fraction of the area.
    static const int kAngles[8] = {45, 90, 135, 180, 225, 270, 315, 0};
    static const float kCentres[8][2] = {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0.5f}};
    if (m_nPathKind == 0)
    {
        if (m_nAngle == kAngles[k]) return;
        m_nAngle = kAngles[k];
        Mark(ES_BI_ANGLE);
    }
    else
    {
        // Exact comparison works because 0, 0.5 and 1 are exact as floats. Picking the current
        // handle again marks no change.
        if (m_fCentreX == kCentres[k][0] && m_fCentreY == kCentres[k][1]) return;
        m_fCentreX = kCentres[k][0];
        m_fCentreY = kCentres[k][1];
        Mark(ES_BI_FOCUS_X | ES_BI_FOCUS_Y);
    }
    Repaint();
}

epTabBrushGradual::Normal epTabBrushGradual::NormalColors() const
{
    Normal out;
    NormalizeStops(m_colors, m_nColorCount, &ColorStop::colour, out, out.colours);
    return out;
}

epTabBrushGradual::Normal epTabBrushGradual::NormalBlends() const
{
    Normal out;
    // Without blend stops the result is a plain ramp from factor 0 to 1. With both flags set,
    // LoadStops subtracts the two stops again and gets back an empty list.
    if (std::min(m_nBlendCount, (int)kMaxStops) <= 0)
    {
        out.count = 2;
        out.positions[1] = out.values[1] = 1.0f;
        out.flags = kFlagFirst | kFlagLast;
        return out;
    }
    NormalizeStops(m_blends, m_nBlendCount, &BlendStop::factor, out, out.values);
    return out;
}

int epTabBrushGradual::ApplyToBrush()
{
    // An incomplete page returns 0 and leaves the brush untouched.
    if (!IsComplete() || !m_pBrush) return 0;
    esBrushInfo* b = m_pBrush;
    // An existing gradient is told which features changed; a brush of another kind is first
    // cleared and turned into a gradient. Either way all fields are then written below.
    if (b->m_byType == ES_BRUSH_GRADIENT)
        b->OnChange(m_dwMask);
    else
    {
        b->Clear();
        b->m_byType = ES_BRUSH_GRADIENT;
        b->NormalMasks(0);
    }
    Normal normal;
    DWORD modeFlag;
    if (m_nMode == 1)
    {
        normal = NormalBlends();
        b->m_crStops[0] = m_colors[0].colour;
        // The last colour stop is the end colour, as in TargetColor, even if the colour list holds
        // more than two.
        b->m_crStops[1] = m_colors[m_nColorCount - 1].colour;
        for (int i = 0; i < normal.count; i++)
        {
            b->m_fPositions[i] = normal.positions[i];
            b->m_fFactors[i] = normal.values[i];
        }
        modeFlag = kFlagBlend;
    }
    else
    {
        normal = NormalColors();
        for (int i = 0; i < normal.count; i++)
        {
            b->m_fPositions[i] = normal.positions[i];
            b->m_crStops[i] = normal.colours[i];
        }
        modeFlag = kFlagColors;
    }
    b->m_nStopCount = normal.count;
    b->m_nAngle = m_nAngle;
    b->m_fFocusX = m_fCentreX;
    b->m_fFocusY = m_fCentreY;
    // An undecided kind becomes linear here; a -1 combined into the style below would set every
    // bit.
    if (m_nPathKind < 0) m_nPathKind = 0;
    const int h = RepeatValue(m_repeatH, m_nRepeatH), v = RepeatValue(m_repeatV, m_nRepeatV);
    // Repeats that are empty or 0 are written as 1. An empty horizontal repeat, vertical 2, wrap
    // 3, linear kind and colour stops without added ends give 0x01020320.
    b->m_dwStyle = ((DWORD)(h > 0 ? h : 1) << 24) | ((DWORD)(v > 0 ? v : 1) << 16) |
                   ((DWORD)(m_nWrap < 0 ? 0 : m_nWrap) << 8) | (DWORD)m_nPathKind | modeFlag | normal.flags;
    return 1;
}
