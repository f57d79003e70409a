// The custom numbering dialog.
#include "app/dialogs/text/epdlgcusnumber.h"
#include "app/dialogs/controls/epchilditems.h"

#include <algorithm>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "app/dialogs/text/epsinglefont.h"
#include "document/core/escolorset.h"
#include "document/core/espagerender.h"
#include "document/layout/eslinehead.h"
#include "document/text/epnumber.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"

namespace
{
// The number formats in the order of their codes, each ended by a tab; the line feed after the
// last tab is no entry.
const WCHAR kNumberFormats[] = u"1,  2,  3  … [半角]\t １, ２, ３ …\t a,  b,  c  … [半角]\t A,  B,  C  … [半角]\t"
                               u" 一, 二, 三 …\t 壹, 贰, 叁 …\t I, II, III … [半角]\t i, ii, iii … [半角]\t"
                               u" Ⅰ, Ⅱ, Ⅲ …\t ⅰ, ⅱ, ⅲ …\t 甲, 乙, 丙 …\t 子, 丑, 寅 …\t 甲子,乙丑,丙寅 …\t"
                               u" ⒈, ⒉, ⒊ …\t ⑴, ⑵, ⑶ …\t ①, ②, ③ …\t ㈠, ㈡, ㈢ …\t\n";

// Bits 2, 4, 5 and 6 of the flags: the multi-level code and the level format.
constexpr DWORD kCusNumberKeptFlags = 0xFF8B;
// Bits 6 and 2 together say which level boxes are ticked: 0x44 the parent alone, 0x40 parent and
// child, 0x04 the child alone, 0 neither. They are one code, not two independent switches: bit 2
// is clear when both boxes are ticked.
constexpr WORD kCusNumberMultiLevel = 0x44;
constexpr DWORD kCusNumberBack = 0xFF02;

#include "app/dialogs/text/epdlgcusnumber.dlg.h"

void RegisterCusNumberTemplate()
{
    epRegisterDialogTemplate(IDD_CUSNUMBER, kCusNumberTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgCusNumber, xDialog)
ON_WM_PAINT()
ON_WM_MEASUREITEM()
ON_BN_CLICKED(IDC_CUSNUMBER_FONT, OnFont)
ON_EN_CHANGE(IDC_CUSNUMBER_PREFIX, OnPrefixChange)
ON_EN_CHANGE(IDC_CUSNUMBER_SUFFIX, OnSuffixChange)
ON_BN_CLICKED(IDC_CUSNUMBER_PARENT, OnLevelCheck)
ON_BN_CLICKED(IDC_CUSNUMBER_CHILD, OnLevelCheck)
ON_CBN_SELCHANGE(IDC_CUSNUMBER_LEVEL_FORMAT, OnLevelFormatChange)
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
END_MESSAGE_MAP()

epDlgCusNumber::epDlgCusNumber(const esBulletObj* source, BOOL hideLevels, CWnd* parent)
    : epModalDialog(IDD_CUSNUMBER, parent), m_bHideLevels(hideLevels)
{
    RegisterCusNumberTemplate();
    if (source) m_bullet.Reset(source);
    m_pPreview = std::make_unique<esBullet>(nullptr, &m_previewStyle);
    // No window exists yet, so only the text is built; GetPreviewText has a value before the
    // dialog is opened.
    RebuildNumberText(FALSE);
}

epDlgCusNumber::~epDlgCusNumber() = default;

const zwstr& epDlgCusNumber::GetPreviewText() const
{
    return m_pPreview->GetString();
}

// Shows the first number of the format, repeated as the level format asks, between prefix and
// suffix. With "1" as that number, prefix "(", suffix ")" and level format 2 the result is
// "(1.1)"; format 0 gives "(1...1.1)", format 3 "(1.1.1)" and format 1 the single "(1)". Without a
// level code the format bits are ignored. Trimming comes last, so blanks at the outer ends of
// prefix and suffix do not shift the centred preview.
zwstr epDlgCusNumber::BuildNumberText(const esBulletObj& bullet)
{
    const zwstr one = epn_get_number_string(1, bullet.m_wCode);
    zwstr s = one;
    if (bullet.m_dwFlags & kCusNumberMultiLevel)
    {
        switch ((bullet.m_dwFlags >> 4) & 3)
        {
        case 0: s = one + u"..." + one + u"." + one; break;
        case 2: s = one + u"." + one; break;
        case 3: s = one + u"." + one + u"." + one; break;
        default: break;
        }
    }
    return (bullet.m_strPrefix + s + bullet.m_strSuffix).Trim();
}

// Has to follow each change of the number code, the flags, the prefix or the suffix, since the
// preview keeps its own text. Invalidating it makes the next DrawPreview lay it out again.
void epDlgCusNumber::RebuildNumberText(BOOL repaint)
{
    m_previewStyle.m_wCode = m_bullet.m_wCode;
    m_pPreview->SetText(BuildNumberText(m_bullet));
    m_pPreview->Invalid(0);
    if (!repaint || !GetSafeHwnd()) return;
    CClientDC dc(this);
    DrawPreview(&dc);
}

void epDlgCusNumber::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CUSNUMBER_TYPE, m_format);
    DDX_Text(dx, IDC_CUSNUMBER_PREFIX, m_strPrefix);
    // The length check belongs to the control exchanged just before it, so each pair has to stay
    // together. A text that is too long makes UpdateData(TRUE) fail.
    DDV_MaxChars(dx, m_strPrefix, kCusNumberTextMax);
    DDX_Text(dx, IDC_CUSNUMBER_SUFFIX, m_strSuffix);
    DDV_MaxChars(dx, m_strSuffix, kCusNumberTextMax);
}

BOOL epDlgCusNumber::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_format.Init(IDC_CUSNUMBER_TYPE, CString(kNumberFormats));
    // The list index is the number code itself. With 17 formats, code 16 selects the last one and
    // 17 or more selects none, leaving the bullet's code as it is until the user picks a format.
    m_format.SetCurSel(m_bullet.m_wCode < m_format.GetStringCount() ? (int)m_bullet.m_wCode : -1);
    m_strPrefix = (LPCWSTR)m_bullet.m_strPrefix;
    m_strSuffix = (LPCWSTR)m_bullet.m_strSuffix;
    // The frame is the preview's place only: the dialog paints it.
    HideDlgItem(IDC_CUSNUMBER_PREVIEW);
    InitLevels();
    if (!m_strCaption.IsEmpty()) SetWindowText(m_strCaption);
    UpdateData(FALSE);
    // Set only after the boxes are filled, so that OnPrefixChange and OnSuffixChange don't read
    // them back while the dialog is still writing them.
    m_bReady = TRUE;
    return TRUE;
}

// Undoes the coding of OnLevelCheck. Flags of 0x60 hold code 0x40 and format 2, so both boxes are
// ticked and the third format is selected. Without a level code the format stays -1 and the combo
// starts with no selection.
void epDlgCusNumber::InitLevels()
{
    if (m_bHideLevels)
    {
        for (UINT id : {IDC_CUSNUMBER_FORMAT_LABEL, IDC_CUSNUMBER_LEVEL_FORMAT, IDC_CUSNUMBER_LEVEL_LABEL,
                        IDC_CUSNUMBER_PARENT, IDC_CUSNUMBER_CHILD})
            HideDlgItem(id);
        return;
    }
    const WORD code = (WORD)(m_bullet.m_dwFlags & kCusNumberMultiLevel);
    int format = -1;
    if (code)
    {
        SetButtonCheck(IDC_CUSNUMBER_PARENT, (code & 0x40) ? 1 : 0);
        SetButtonCheck(IDC_CUSNUMBER_CHILD, (code == 0x40 || code == 0x04) ? 1 : 0);
        format = (int)((m_bullet.m_dwFlags >> 4) & 3);
    }
    LoadComboboxStrings(IDC_CUSNUMBER_LEVEL_FORMAT, IDS_CUSNUMBER_LEVEL_FORMATS, format, 1000);
    EnableLevelFormat();
}

// The level format has an effect only together with a level code, so the combo and its label
// follow the code.
void epDlgCusNumber::EnableLevelFormat()
{
    const BOOL on = (m_bullet.m_dwFlags & kCusNumberMultiLevel) ? TRUE : FALSE;
    EnableDlgItem(IDC_CUSNUMBER_LEVEL_FORMAT, on);
    EnableDlgItem(IDC_CUSNUMBER_FORMAT_LABEL, on);
}

// Replaces the level code and level format and keeps the other flags, the upper 16 bits included.
// Flags 0x00010065 with code 0x44 become 0x00010045: the old 0x64 is cleared, bit 0 stays and the
// new code is added. The code passed in may use bits 2, 4, 5 and 6 only.
void epDlgCusNumber::SetFlagsCode(WORD code)
{
    m_bullet.m_dwFlags = (m_bullet.m_dwFlags & ~(DWORD)0xFFFF) | ((m_bullet.m_dwFlags & kCusNumberKeptFlags) | code);
}

// Builds the flags from the two boxes and the format combo. Both boxes ticked with the third
// format give 0x40 + 2 * 16 = 0x60. With neither ticked the code is 0, which clears the level
// format bits as well.
void epDlgCusNumber::OnLevelCheck()
{
    const BOOL parent = GetButtonCheck(IDC_CUSNUMBER_PARENT, TRUE) == 1;
    const BOOL child = GetButtonCheck(IDC_CUSNUMBER_CHILD, TRUE) == 1;
    WORD code = parent ? (child ? 0x40 : 0x44) : (child ? 0x04 : 0);
    if (code)
    {
        int selection = GetDlgItem(IDC_CUSNUMBER_LEVEL_FORMAT)
                            ? (int)SendDlgItemMessage(IDC_CUSNUMBER_LEVEL_FORMAT, CB_GETCURSEL, 0, 0)
                            : 0;
        // The combo has no selection when the bullet came without levels; the first format is then
        // chosen, so that the combo and the flags agree.
        if (selection < 0)
        {
            selection = 0;
            SendDlgItemMessage(IDC_CUSNUMBER_LEVEL_FORMAT, CB_SETCURSEL, 0, 0);
        }
        code = (WORD)(code | (selection & 3) * 16);
    }
    SetFlagsCode(code);
    RebuildNumberText(TRUE);
    EnableLevelFormat();
}

void epDlgCusNumber::OnLevelFormatChange()
{
    const int selection = GetDlgItem(IDC_CUSNUMBER_LEVEL_FORMAT)
                              ? (int)SendDlgItemMessage(IDC_CUSNUMBER_LEVEL_FORMAT, CB_GETCURSEL, 0, 0)
                              : -1;
    // Nothing is selected or the combo does not exist, so the flags stay as they are.
    if (selection < 0) return;
    WORD code = (WORD)(m_bullet.m_dwFlags & kCusNumberMultiLevel);
    if (!code)
    {
        // A format means nothing without a level code, so both boxes are ticked to go with it.
        SetButtonCheck(IDC_CUSNUMBER_PARENT, 1);
        SetButtonCheck(IDC_CUSNUMBER_CHILD, 1);
        code = 0x40;
    }
    SetFlagsCode((WORD)(code | (selection & 3) * 16));
    RebuildNumberText(TRUE);
    EnableLevelFormat();
}

// The value is the chosen list index, which equals the number code. A negative one means no
// choice, and the same format again causes no redraw.
BOOL epDlgCusNumber::OnChangeNotify(UINT id, long value)
{
    if (id != IDC_CUSNUMBER_TYPE || value < 0) return 0;
    if ((WCHAR)value != m_bullet.m_wCode)
    {
        m_bullet.m_wCode = (WCHAR)value;
        RebuildNumberText(TRUE);
    }
    return 0;
}

void epDlgCusNumber::OnPrefixChange()
{
    // UpdateData reads both text boxes and fails if either is too long; the bullet and the preview
    // then keep the last accepted text.
    if (!m_bReady || !UpdateData(TRUE)) return;
    m_bullet.m_strPrefix = zwstr((LPCWSTR)m_strPrefix);
    RebuildNumberText(TRUE);
}

void epDlgCusNumber::OnSuffixChange()
{
    if (!m_bReady || !UpdateData(TRUE)) return;
    m_bullet.m_strSuffix = zwstr((LPCWSTR)m_strSuffix);
    RebuildNumberText(TRUE);
}

// The format list gets the first chance to measure its rows; items it does not handle go to the
// base class.
void epDlgCusNumber::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (!epMeasureChildItem(id, item, epAttachedChild(IDC_CUSNUMBER_TYPE, m_format)))
        xDialog::OnMeasureItem(id, item);
}

void epDlgCusNumber::OnFont()
{
    if (!epEditSingleFont(&m_bullet.m_font, nullptr, this)) return;
    // The text is unchanged, but its size depends on the font, so the preview has to be laid out
    // again. This is also why a cancelled font choice can return early.
    m_pPreview->Invalid(0);
    CClientDC dc(this);
    DrawPreview(&dc);
}

void epDlgCusNumber::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc);
}

// Draws into a memory bitmap and copies it to the window in one step, so that redrawing on each
// keystroke does not flicker. The place comes from the hidden frame control; a missing or empty
// frame draws nothing.
void epDlgCusNumber::DrawPreview(CDC* dc)
{
    RECT rect{};
    if (!dc || !GetItemRect(IDC_CUSNUMBER_PREVIEW, &rect) || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    xMemDC buffer(dc, &rect);
    if (!buffer.GetSafeHdc()) return;
    buffer.FillBack((COLORREF)esColorSet::GetGdiColor(kCusNumberBack));
    buffer.DrawBoder();
    RECT area = buffer.GetBmpRect();
    HDC hdc = buffer.GetSafeHdc();
    eg_gui::GDC gdc(hdc);
    // Laid out only after something invalidated it, with the bullet's current font; plain repaints
    // reuse the layout.
    if (!m_pPreview->IsValid()) m_pPreview->Rebuild(&gdc, nullptr, &m_bullet.m_font);
    // The mapping set below must not reach the final copy, which works in pixels. It turns an area
    // of 200 by 40 pixels into 10000 by 2000 model units, the units the bullet is placed in.
    const int saved = ::SaveDC(hdc);
    // One pixel is 50 model units.
    ::SetMapMode(hdc, MM_ANISOTROPIC);
    ::SetWindowExtEx(hdc, 50000, 50000, nullptr);
    ::SetViewportExtEx(hdc, 1000, 1000, nullptr);
    ::SetWindowOrgEx(hdc, 0, 0, nullptr);
    ::SetViewportOrgEx(hdc, 0, 0, nullptr);
    ::DPtoLP(hdc, reinterpret_cast<POINT*>(&area), 2);
    {
        // The inner block ends the renderer's life before the device context it draws on is
        // restored and detached.
        esPageRender render(&gdc, nullptr);
        if (eg_graphics::egGraphics* g = render.GetGraphics(1))
        {
            g->BeginDraw();
            DrawCentredBullet(&render, area);
            g->EndDraw();
        }
    }
    ::RestoreDC(hdc, saved);
    gdc.Detach();
    buffer.EndPaint(SRCCOPY);
}

// Takes the area in model units and draws from the baseline, not from the top. In an area 2000
// high, an ascent of 600 and a descent of 200 leave 1200 over, so y is 600 + 600 = 1200 and the
// text fills 600 to 1400. Across, a width of 1000 in 10000 starts at 4500.
void epDlgCusNumber::DrawCentredBullet(esRender* render, const RECT& rect)
{
    int ascent = 0, descent = 0;
    m_pPreview->GetAscDsc(ascent, descent, nullptr);
    const int x = rect.left + ((rect.right - rect.left) - m_pPreview->GetWidth()) / 2;
    const int y = rect.top + ((rect.bottom - rect.top) - ascent - descent) / 2 + ascent;
    // A separate font takes the substituted colours, so an automatic colour stays automatic in the
    // bullet the dialog edits.
    esFont font;
    font.CopyFrom(m_bullet.m_font);
    // An automatic colour draws in the text colour of the scheme.
    if (font.m_crBase == 0)
        font.m_crColor = font.m_crBase = 0xFF01;
    else if (font.m_crColor == 0)
        font.m_crColor = font.m_crBase;
    m_pPreview->Draw(render, &font, x, y);
}
