// The unit toggle of the paragraph pages.
#include "app/dialogs/text/epswitchbutton.h"

#include "base/zsystem.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

IMPLEMENT_DYNAMIC(epSwitchButton, epSmallButton)

namespace
{
// Unit kinds of the edit: the length unit and the font-height unit.
constexpr int kUnitLength = 0;
constexpr int kUnitFontHeight = 3;
} // namespace

void epSwitchButton::FormatEdit()
{
    if (!m_pEdit) return;
    // The limits are in stored units: 250000 tenths are 25000.0 length units, and 100000
    // hundredths are 1000.00 font heights.
    if (m_bAbsolute)
        m_pEdit->Format(0, kAbsoluteMax, kUnitLength, 1, 0, -1);
    else
        m_pEdit->Format(0, kRelativeMax, kUnitFontHeight, 2, 0, -1);
}

void epSwitchButton::Bind(xNumEdit* edit, int absoluteValue, int relativeValue, BOOL absolute)
{
    m_pEdit = edit;
    m_nAbsolute = absoluteValue;
    m_nRelative = relativeValue;
    m_bAbsolute = absolute ? 1 : 0;
    FormatEdit();
}

void epSwitchButton::SetAbsoluteValue(int value)
{
    // Storing a value also selects its mode. The other mode's number stays remembered for the next
    // toggle, and unlike ApplyMode this path does not call the dialog's OnChangeNotify.
    m_nAbsolute = value;
    m_bAbsolute = 1;
    ShowInEdit(value);
}

void epSwitchButton::SetRelativeValue(int value)
{
    m_nRelative = value;
    m_bAbsolute = 0;
    ShowInEdit(value);
}

void epSwitchButton::ShowInEdit(int value)
{
    if (!m_pEdit) return;
    // The format comes before the value, because the same number reads differently in each mode:
    // 150 is 15.0 as a length and 1.50 as a share of the font height.
    FormatEdit();
    m_pEdit->SetValue(value);
}

void epSwitchButton::ApplyMode()
{
    if (!m_pEdit) return;
    FormatEdit();
    // The value comes from the button's memory and not from the edit. A number typed by the user
    // survives a toggle and back if the page has stored it with SetValue.
    const int value = GetValue();
    m_pEdit->SetValue(value);
    // The page writes the item at once, in the new mode.
    if (auto* dialog = DYNAMIC_DOWNCAST(xDialog, GetParent())) dialog->OnChangeNotify(m_pEdit->GetID(), value);
}

void epSwitchButton::OnClick()
{
    // This is tested before Toggle, so a click without a live edit window leaves the mode
    // unchanged.
    if (!m_pEdit || !m_pEdit->m_hWnd || !::IsWindow(m_pEdit->m_hWnd)) return;
    Toggle();
    ApplyMode();
    Invalidate();
}

void epSwitchButton::DrawGlyph(CDC* dc, RECT* face, int state)
{
    HDC hdc = dc->GetSafeHdc();
    HPEN pen = ::CreatePen(PS_SOLID, zPixel(1), ::GetSysColor(state == StateDisabled ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
    // The old pen is kept to be selected back at the end, since a pen must not be deleted while a
    // device context holds it.
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    const int d = zPixel(2);
    RECT r = *face;
    if (m_bAbsolute)
    {
        // A double arrow: a length.
        const int inset = zPixel(3);
        r = {r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
        const int cy = (r.top + r.bottom) / 2;
        ::MoveToEx(hdc, r.left, cy, nullptr);
        ::LineTo(hdc, r.right, cy);
        HBRUSH brush = ::CreateSolidBrush(::GetSysColor(state == StateDisabled ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
        HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
        const POINT left[3] = {{r.left, cy}, {r.left + d, cy - d}, {r.left + d, cy + d}};
        // LineTo leaves out its end point, so the shaft's last pixel is r.right - 1 and the
        // arrow's tip is put there.
        const POINT right[3] = {{r.right - 1, cy}, {r.right - 1 - d, cy - d}, {r.right - 1 - d, cy + d}};
        ::Polygon(hdc, left, 3);
        ::Polygon(hdc, right, 3);
        ::SelectObject(hdc, oldBrush);
        ::DeleteObject(brush);
    }
    else
    {
        // An I-beam: a share of the text height.
        const int inset = zPixel(4) - 1;
        r = {r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
        // With d = 2 the two serifs cover cx - 1 to cx + 1, three pixels centred on the stem.
        const int cx = (r.left + r.right) / 2;
        ::MoveToEx(hdc, cx, r.top, nullptr);
        ::LineTo(hdc, cx, r.bottom);
        ::MoveToEx(hdc, cx - d + 1, r.top, nullptr);
        ::LineTo(hdc, cx + d, r.top);
        ::MoveToEx(hdc, cx - d + 1, r.bottom - 1, nullptr);
        ::LineTo(hdc, cx + d, r.bottom - 1);
    }
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
}
