// The show options dialog and its three tabs.
#include "app/slideshow/epdlgshowoption.h"

#include <algorithm>

#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xprofile.h"

namespace
{
const DWORD kShowCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
const DWORD kShowRadio = WS_TABSTOP | BS_AUTORADIOBUTTON;
const DWORD kShowNumber = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
const DWORD kShowList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
const DWORD kShowColour = WS_TABSTOP | BS_PUSHBUTTON;

#include "app/slideshow/epdlgshowoption.dlg.h"

void RegisterShowOptionTemplates()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_SHOW_OPTION), &kShowTemplate, sizeof kShowTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_TAB_ST_TOOLBAR), &kToolbarTemplate, sizeof kToolbarTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_TAB_ST_SCRIPT), &kScriptTemplate, sizeof kScriptTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_TAB_PLAY_KEYSET), &kKeyTemplate, sizeof kKeyTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 4);
    (void)registered;
}

const int kShowButtonColours[6] = {5797, 5657, 5658, 5230, 5146, 5147};
// The common buttons' boxes and their bits.
const struct
{
    int id;
    WORD bit;
} kShowCommon[] = {{5053, 0x20}, {5546, 0x40}, {5547, 0x10}, {5050, 0x80}, {5090, 0x2},
               {5091, 0x1},  {5088, 0x8},  {5089, 0x4},  {5051, 0x100}, {5052, 0x200}};
// The key lists in the order of the values' keys (space, back, enter, left, right, up, down,
// page down, page up).
const int kShowKeyLists[epshowoptions::kKeys] = {5013, 5014, 5030, 5033, 5034, 5031, 5032, 5036, 5035};
const WCHAR* const kShowKeyChoices[4] = {u"Previous step", u"Next step", u"Previous page", u"Next page"};
// Boxes of tab 2 and their bits of the options word.
const struct
{
    int id;
    DWORD bit;
} kShowKeyBoxes[] = {{IDC_SHOWOPT_CLICK_RUNS, 1u << 12}, {IDC_SHOWOPT_CLICK_HIT, 1u << 20},
                 {IDC_SHOWOPT_DOUBLE_RUNS, 1u << 21}, {IDC_SHOWOPT_ZOOM, 1u << 22},
                 {IDC_SHOWOPT_RIGHT_ERASES, 1u << 23}};

const DWORD kShowOpaque = 0xFF000000;

void SetShowCheck(CWnd* page, int id, bool on) { page->CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }
bool ShowChecked(CWnd* page, int id) { return page->IsDlgButtonChecked(id) == BST_CHECKED; }

void CheckShowRadio(CWnd* page, int first, int count, int index)
{
    for (int i = 0; i < count; ++i) SetShowCheck(page, first + i, i == index);
}
int ShowRadioIndex(CWnd* page, int first, int count)
{
    for (int i = 0; i < count; ++i)
        if (ShowChecked(page, first + i)) return i;
    return 0;
}
} // namespace

tag_EPPLAYOPTIONS epDlgShowOption::m_playOptions = {0, 0};

// ------------------------------------------------------------------ tab 0

epTabSTToolbar::epTabSTToolbar(epshowoptions::Values* values) : xDialog(IDD_TAB_ST_TOOLBAR, nullptr), m_pValues(values)
{
    RegisterShowOptionTemplates();
}

void epTabSTToolbar::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_ControlEx(dx, IDC_SHOWOPT_TRANSPARENCY, m_transparency);
    for (int i = 0; i < 6; ++i) DDX_Control(dx, kShowButtonColours[i], m_buttons[i]);
}

BOOL epTabSTToolbar::OnInitDialog()
{
    m_transparency.Format(0, 100, -1, 0, 0, 1);
    xDialog::OnInitDialog();
    m_transparency.SetID(IDC_SHOWOPT_TRANSPARENCY);
    const epshowoptions::Values& v = *m_pValues;
    const tag_EPPLAYOPTIONS& play = epDlgShowOption::m_playOptions;
    m_resolutions = epshowoptions::ResolutionEntries(esHelper::LoadAppString(3245));
    for (size_t i = 0; i < m_resolutions.size(); ++i)
        SendDlgItemMessage(IDC_SHOWOPT_RESOLUTION, CB_ADDSTRING, 0, (LPARAM)m_resolutions[i].first.GetString());
    const int at = epshowoptions::ResolutionEntryFor(m_resolutions, (WORD)(play.dwOptions1 >> 16),
                                                     (WORD)(play.dwOptions1 & 0xFFFF));
    SendDlgItemMessage(IDC_SHOWOPT_RESOLUTION, CB_SETCURSEL, (WPARAM)at, 0);
    m_transparency.SetValue(epshowoptions::TransparencyFromOpacity(v.opacity));
    SetShowCheck(this, IDC_SHOWOPT_RESET_RES, (play.dwOptions2 & 1) != 0);
    SetShowCheck(this, IDC_SHOWOPT_TASKBAR, (v.playOption & 0x10) != 0);
    CheckShowRadio(this, IDC_SHOWOPT_DOCKING, 4, (int)(v.playOption & 3));
    CheckShowRadio(this, IDC_SHOWOPT_POSITION, 4, (int)((v.playOption >> 2) & 3));
    for (int i = 0; i < 6; ++i) m_buttons[i].InitColor(kShowOpaque | v.crBtn[i]);
    LoadComboboxStrings(IDC_SHOWOPT_BORDER, 8001, v.border, 16);
    LoadComboboxStrings(IDC_SHOWOPT_SHRINK, 8002, v.behave, 16);
    SetShowCheck(this, IDC_SHOWOPT_SHADOW, v.shadow != 0);
    SetShowCheck(this, IDC_SHOWOPT_CRYSTAL, v.crystal != 0);
    for (const auto& c : kShowCommon) SetShowCheck(this, c.id, (v.commonBtns & c.bit) != 0);
    return TRUE;
}

BOOL epTabSTToolbar::Collect(epshowoptions::Values& out, tag_EPPLAYOPTIONS& play)
{
    int transparency = 0;
    if (!UpdateData(TRUE) || !m_transparency.UpdateData(TRUE) || !m_transparency.GetNumValue(transparency)) return FALSE;
    const int at = (int)SendDlgItemMessage(IDC_SHOWOPT_RESOLUTION, CB_GETCURSEL, 0, 0);
    if (at >= 0 && at < (int)m_resolutions.size())
    {
        const DWORD size = m_resolutions[(size_t)at].second;
        play.dwOptions1 = size;
        play.dwOptions2 = (play.dwOptions2 & ~1u) | (ShowChecked(this, IDC_SHOWOPT_RESET_RES) ? 1u : 0u);
    }
    out.opacity = epshowoptions::OpacityFromTransparency(transparency);
    out.playOption &= ~0x1Fu;
    if (ShowChecked(this, IDC_SHOWOPT_TASKBAR)) out.playOption |= 0x10;
    out.playOption |= (DWORD)ShowRadioIndex(this, IDC_SHOWOPT_DOCKING, 4);
    out.playOption |= (DWORD)ShowRadioIndex(this, IDC_SHOWOPT_POSITION, 4) << 2;
    out.shadow = ShowChecked(this, IDC_SHOWOPT_SHADOW) ? 1 : 0;
    out.crystal = ShowChecked(this, IDC_SHOWOPT_CRYSTAL) ? 1 : 0;
    const int border = (int)SendDlgItemMessage(IDC_SHOWOPT_BORDER, CB_GETCURSEL, 0, 0);
    const int shrink = (int)SendDlgItemMessage(IDC_SHOWOPT_SHRINK, CB_GETCURSEL, 0, 0);
    if (border >= 0) out.border = border;
    if (shrink >= 0) out.behave = shrink;
    out.commonBtns = 0;
    for (const auto& c : kShowCommon)
        if (ShowChecked(this, c.id)) out.commonBtns |= c.bit;
    for (int i = 0; i < 6; ++i) out.crBtn[i] = m_buttons[i].GetColor() & 0xFFFFFF;
    return TRUE;
}

// ------------------------------------------------------------------ tab 1

BEGIN_MESSAGE_MAP(epTabSTScript, xDialog)
ON_BN_CLICKED(IDC_SHOWOPT_PEN_ROTATE, OnRotatePens)
ON_BN_CLICKED(IDC_SHOWOPT_LTR_ROTATE, OnRotateHighlighters)
END_MESSAGE_MAP()

namespace
{
const int kShowScriptEdits[5] = {IDC_SHOWOPT_PEN_SIZE, IDC_SHOWOPT_SOFTNESS, IDC_SHOWOPT_JOINUP, IDC_SHOWOPT_LTR_SIZE,
                             IDC_SHOWOPT_LINE_WIDTH};
const int kShowScriptRanges[5][2] = {{5, 400}, {0, 100}, {0, 100}, {10, 2000}, {5, 400}};
} // namespace

epTabSTScript::epTabSTScript(epshowoptions::Values* values) : xDialog(IDD_TAB_ST_SCRIPT, nullptr), m_pValues(values)
{
    RegisterShowOptionTemplates();
}

void epTabSTScript::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    for (int i = 0; i < 5; ++i) DDX_ControlEx(dx, kShowScriptEdits[i], m_edits[i]);
    DDX_Control(dx, IDC_SHOWOPT_POINT_COLOR, m_cursor);
    DDX_Control(dx, IDC_SHOWOPT_RIPPLE_COLOR, m_ripple);
    DDX_Control(dx, IDC_SHOWOPT_LINE_COLOR, m_line);
    DDX_Control(dx, IDC_SHOWOPT_PEN_DEFAULT, m_penDefault);
    DDX_Control(dx, IDC_SHOWOPT_LTR_DEFAULT, m_ltrDefault);
    for (int i = 0; i < 7; ++i)
    {
        DDX_Control(dx, IDC_SHOWOPT_PEN_PRESET + i, m_pens[i]);
        DDX_Control(dx, IDC_SHOWOPT_LTR_PRESET + i, m_ltrs[i]);
    }
}

BOOL epTabSTScript::OnInitDialog()
{
    for (int i = 0; i < 5; ++i) m_edits[i].Format(kShowScriptRanges[i][0], kShowScriptRanges[i][1], -1, 0, 0, 1);
    xDialog::OnInitDialog();
    const epshowoptions::Values& v = *m_pValues;
    for (int i = 0; i < 5; ++i) m_edits[i].SetID(kShowScriptEdits[i]);
    for (int i = 0; i < 7; ++i)
    {
        m_pens[i].InitColor(kShowOpaque | v.crPen[i]);
        m_ltrs[i].InitColor(kShowOpaque | v.crLtr[i]);
    }
    m_penDefault.InitColor(kShowOpaque | v.crPen[7]);
    m_ltrDefault.InitColor(kShowOpaque | v.crLtr[7]);
    const int values[5] = {v.penWidth / 4, v.penHardness, v.penJoinup, v.hpenWidth / 4, v.lineWidth / 4};
    for (int i = 0; i < 5; ++i) m_edits[i].SetValue(values[i]);
    m_line.InitColor(v.crLine);
    m_cursor.EnableNoneButton(1, PlatformDialogText(u"None"));
    m_ripple.EnableNoneButton(1, PlatformDialogText(u"None"));
    m_cursor.InitColor(v.crCursor);
    m_ripple.InitColor(v.crRipple);
    SetShowCheck(this, IDC_SHOWOPT_PAINTED, (v.playOption & (1u << 26)) == 0);
    SetShowCheck(this, IDC_SHOWOPT_STYLUS, (v.playOption & (1u << 13)) != 0);
    SetShowCheck(this, IDC_SHOWOPT_BY_SCREEN, (v.playOption & (1u << 14)) == 0);
    SetShowCheck(this, IDC_SHOWOPT_PEN_RIPPLES, (v.ripple & 1) != 0);
    SetShowCheck(this, IDC_SHOWOPT_LTR_RIPPLES, (v.ripple & 2) != 0);
    CheckShowRadio(this, IDC_SHOWOPT_NOTES, 3, (int)((v.playOption >> 24) & 3));
    return TRUE;
}

void epTabSTScript::Rotate(xColorButton* presets, xColorButton& fallback)
{
    DWORD row[8];
    for (int i = 0; i < 7; ++i) row[i] = presets[i].GetColor();
    row[7] = fallback.GetColor();
    epshowoptions::RotateColours(row);
    for (int i = 0; i < 7; ++i) presets[i].InitColor(row[i]);
    fallback.InitColor(row[7]);
}

void epTabSTScript::OnRotatePens() { Rotate(m_pens, m_penDefault); }

void epTabSTScript::OnRotateHighlighters() { Rotate(m_ltrs, m_ltrDefault); }

BOOL epTabSTScript::Collect(epshowoptions::Values& out)
{
    if (!UpdateData(TRUE)) return FALSE;
    int n[5] = {};
    for (int i = 0; i < 5; ++i)
        if (!m_edits[i].UpdateData(TRUE) || !m_edits[i].GetNumValue(n[i])) return FALSE;
    out.penWidth = n[0] * 4;
    out.penHardness = n[1];
    out.penJoinup = n[2];
    out.hpenWidth = n[3] * 4;
    out.lineWidth = n[4] * 4;
    out.crLine = kShowOpaque | m_line.GetColor();
    out.ripple = (WORD)((out.ripple & ~3u) | (ShowChecked(this, IDC_SHOWOPT_PEN_RIPPLES) ? 1u : 0u) |
                        (ShowChecked(this, IDC_SHOWOPT_LTR_RIPPLES) ? 2u : 0u));
    out.playOption &= 0xF8FF9FFFu;
    out.playOption |= (DWORD)ShowRadioIndex(this, IDC_SHOWOPT_NOTES, 3) << 24;
    if (ShowChecked(this, IDC_SHOWOPT_STYLUS)) out.playOption |= 1u << 13;
    if (!ShowChecked(this, IDC_SHOWOPT_BY_SCREEN)) out.playOption |= 1u << 14;
    if (!ShowChecked(this, IDC_SHOWOPT_PAINTED)) out.playOption |= 1u << 26;
    out.crCursor = m_cursor.GetColor();
    out.crRipple = m_ripple.GetColor();
    for (int i = 0; i < 7; ++i)
    {
        out.crPen[i] = kShowOpaque | m_pens[i].GetColor();
        out.crLtr[i] = kShowOpaque | m_ltrs[i].GetColor();
    }
    out.crPen[7] = kShowOpaque | m_penDefault.GetColor();
    out.crLtr[7] = kShowOpaque | m_ltrDefault.GetColor();
    return TRUE;
}

// ------------------------------------------------------------------ tab 2

BEGIN_MESSAGE_MAP(epTabPlayKeyset, xDialog)
ON_BN_CLICKED(IDC_SHOWOPT_LONG_SWITCH, OnStateChange)
ON_BN_CLICKED(IDC_SHOWOPT_LONG_PERFORM, OnStateChange)
ON_BN_CLICKED(IDC_SHOWOPT_CLICK_RUNS, OnStateChange)
END_MESSAGE_MAP()

epTabPlayKeyset::epTabPlayKeyset(epshowoptions::Values* values)
    : xDialog(IDD_TAB_PLAY_KEYSET, nullptr), m_pValues(values)
{
    RegisterShowOptionTemplates();
}

BOOL epTabPlayKeyset::OnInitDialog()
{
    const epshowoptions::Values& v = *m_pValues;
    xDialog::OnInitDialog();
    for (int k = 0; k < epshowoptions::kKeys; ++k)
    {
        for (const WCHAR* choice : kShowKeyChoices)
            SendDlgItemMessage(kShowKeyLists[k], CB_ADDSTRING, 0, (LPARAM)PlatformDialogText(choice));
        SendDlgItemMessage(kShowKeyLists[k], CB_SETCURSEL, (WPARAM)(v.keys[k] < 4 ? v.keys[k] : 0), 0);
    }
    CheckShowRadio(this, IDC_SHOWOPT_LONG_SWITCH, 2, (v.playOption >> 15) & 1);
    CheckShowRadio(this, IDC_SHOWOPT_LONG_COMMAND, 3, (int)std::min(2u, (v.playOption >> 16) & 3));
    CheckShowRadio(this, IDC_SHOWOPT_LONG_WRITING, 4, (int)((v.playOption >> 18) & 3));
    for (const auto& b : kShowKeyBoxes) SetShowCheck(this, b.id, (v.playOption & b.bit) != 0);
    UpdateStates();
    return TRUE;
}

void epTabPlayKeyset::UpdateStates()
{
    const BOOL perform = ShowChecked(this, IDC_SHOWOPT_LONG_PERFORM);
    for (int id = IDC_SHOWOPT_LONG_COMMAND; id <= IDC_SHOWOPT_LONG_WRITING + 3; ++id) EnableDlgItem(id, perform);
    const BOOL click = ShowChecked(this, IDC_SHOWOPT_CLICK_RUNS);
    EnableDlgItem(IDC_SHOWOPT_CLICK_HIT, !click);
    EnableDlgItem(IDC_SHOWOPT_DOUBLE_RUNS, !click);
}

void epTabPlayKeyset::OnStateChange() { UpdateStates(); }

BOOL epTabPlayKeyset::Collect(epshowoptions::Values& out)
{
    if (!UpdateData(TRUE)) return FALSE;
    for (int k = 0; k < epshowoptions::kKeys; ++k)
    {
        const int at = (int)SendDlgItemMessage(kShowKeyLists[k], CB_GETCURSEL, 0, 0);
        if (at >= 0) out.keys[k] = (WORD)at;
    }
    out.playOption &= 0xFF006FFFu;
    if (ShowChecked(this, IDC_SHOWOPT_LONG_PERFORM)) out.playOption |= 1u << 15;
    out.playOption |= (DWORD)ShowRadioIndex(this, IDC_SHOWOPT_LONG_COMMAND, 3) << 16;
    out.playOption |= (DWORD)ShowRadioIndex(this, IDC_SHOWOPT_LONG_WRITING, 4) << 18;
    for (const auto& b : kShowKeyBoxes)
        if (ShowChecked(this, b.id)) out.playOption |= b.bit;
    return TRUE;
}

// ------------------------------------------------------------------ the dialog

epDlgShowOption::epDlgShowOption(CWnd* parent)
    : xDialog(IDD_SHOW_OPTION, parent), m_values(epshowoptions::Values::FromSettings())
{
    RegisterShowOptionTemplates();
}

void epDlgShowOption::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SHOWOPT_TAB, m_tab);
}

BOOL epDlgShowOption::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    if (!m_tab.GetSafeHwnd()) return TRUE;
    m_pToolbar = new epTabSTToolbar(&m_values);
    if (!m_tab.AddPage(m_pToolbar, IDD_TAB_ST_TOOLBAR, 3831u)) m_pToolbar = nullptr;
    m_pScript = new epTabSTScript(&m_values);
    if (!m_tab.AddPage(m_pScript, IDD_TAB_ST_SCRIPT, 3832u)) m_pScript = nullptr;
    m_pKeys = new epTabPlayKeyset(&m_values);
    if (!m_tab.AddPage(m_pKeys, IDD_TAB_PLAY_KEYSET, 3835u)) m_pKeys = nullptr;
    return TRUE;
}

// Every tab validates into a copy first (in the order pens, toolbar, keys); only when all have,
// the settings change and are written, the keys first.
void epDlgShowOption::OnOK()
{
    epshowoptions::Values values = m_values;
    tag_EPPLAYOPTIONS play = m_playOptions;
    if (m_pScript && !m_pScript->Collect(values)) return;
    if (m_pToolbar && !m_pToolbar->Collect(values, play)) return;
    if (m_pKeys && !m_pKeys->Collect(values)) return;
    m_values = values;
    m_playOptions = play;
    values.ToSettings();
    xProfile profile;
    values.Write(profile);
    EndDialog(IDOK);
}
