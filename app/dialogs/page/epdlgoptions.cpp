// The options dialog and its pages.
#include "app/dialogs/page/epdlgoptions.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <utility>

#include "document/core/essettings.h"
#include "ui/controls/xprofile.h"
#include "ui/frame/xmdiframewnd.h"

namespace
{
constexpr WORD kIdsViewTab = 2050;
constexpr WORD kIdsInputTab = 2131;
constexpr WORD kIdsShortcutTab = 2130;
constexpr WORD kIdsNetworkTab = 2468;
constexpr WORD kIdsDelays = 2120;
constexpr int kDelayStep = 50;
constexpr int kMathSpace = 5048;
constexpr int kSmartSpace = 5051;

const epOptionBit kViewBits[] = {{5479, 0x01000000}, {5478, 0x02000000}, {5482, 0x04000000}, {5480, 0x08000000},
                                 {5481, 0x10000000}, {5483, 0x20000000}, {5831, 0x80000000}, {5047, 0x100},
                                 {5046, 0x200},      {5050, 0x400},      {5049, 0x800}};
const epOptionBit kInputBits[] = {{5049, 16}, {5046, 32}, {5047, 64}, {5048, 128}, {5089, 1024}, {5051, 2048}, {5052, 4096}};

#include "app/dialogs/page/epdlgoptions.dlg.h"
#define OPT_COUNT(items) (int)(sizeof items / sizeof items[0])
#include "app/dialogs/page/epdlgoptions.dlg.h"
#undef OPT_COUNT
#include "app/dialogs/page/epdlgoptions.dlg.h"

void RegisterOptionsTemplates()
{
    epRegisterDialogTemplates({{IDD_OPTIONS, kOptionsTemplate},
                               {IDD_OPTIONS_VIEW, kViewTemplate},
                               {IDD_OPTIONS_INPUT, kInputTemplate},
                               {IDD_OPTIONS_SHORTCUT, kShortcutTemplate},
                               {IDD_OPTIONS_NETWORK, kNetworkTemplate}});
}

void SetBit(DWORD& word, DWORD mask, BOOL on)
{
    word = on ? (word | mask) : (word & ~mask);
}
} // namespace

// ---------------------------------------------------------------- pages of check boxes

epTabOptionBits::epTabOptionBits(UINT templateId, DWORD* word, const epOptionBit* bits, int count)
    : xDialog(templateId, nullptr), m_pWord(word), m_pBits(bits), m_nCount(count)
{
    RegisterOptionsTemplates();
}

BOOL epTabOptionBits::OnInitDialog()
{
    xDialog::OnInitDialog();
    for (int i = 0; i < m_nCount; ++i)
        CheckDlgButton(m_pBits[i].control, (*m_pWord & m_pBits[i].mask) ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL epTabOptionBits::Check()
{
    if (!xDialog::CheckDDX()) return FALSE;
    m_dwChecked = 0;
    for (int i = 0; i < m_nCount; ++i)
        if (IsDlgButtonChecked(m_pBits[i].control) == BST_CHECKED) m_dwChecked |= m_pBits[i].mask;
    return TRUE;
}

void epTabOptionBits::Apply()
{
    for (int i = 0; i < m_nCount; ++i) SetBit(*m_pWord, m_pBits[i].mask, (m_dwChecked & m_pBits[i].mask) != 0);
}

epTabView::epTabView()
    : epTabOptionBits(IDD_OPTIONS_VIEW, &esSetting::m_Options.Options2, kViewBits, (int)(sizeof kViewBits / sizeof kViewBits[0]))
{
}

BEGIN_MESSAGE_MAP(epTabInputMode, epTabOptionBits)
ON_BN_CLICKED(kMathSpace, OnMathSpace)
END_MESSAGE_MAP()

epTabInputMode::epTabInputMode(std::function<void()> updateKeyHook)
    : epTabOptionBits(IDD_OPTIONS_INPUT, &esSetting::m_Options.Options1, kInputBits,
                      (int)(sizeof kInputBits / sizeof kInputBits[0])),
      m_updateKeyHook(std::move(updateKeyHook))
{
}

BOOL epTabInputMode::OnInitDialog()
{
    epTabOptionBits::OnInitDialog();
    m_bKeyHook = xProfile().GetInt(u"Settings", u"KeyHook", 0) == 1;
    CheckDlgButton(IDC_OPTIONS_KEYHOOK, m_bKeyHook ? BST_CHECKED : BST_UNCHECKED);
    OnMathSpace();
    return TRUE;
}

void epTabInputMode::OnMathSpace()
{
    EnableDlgItem(kSmartSpace, IsDlgButtonChecked(kMathSpace) == BST_CHECKED);
}

BOOL epTabInputMode::Check()
{
    if (!epTabOptionBits::Check()) return FALSE;
    m_bKeyHook = IsDlgButtonChecked(IDC_OPTIONS_KEYHOOK) == BST_CHECKED;
    return TRUE;
}

void epTabInputMode::Apply()
{
    epTabOptionBits::Apply();
    xProfile().WriteInt(u"Settings", u"KeyHook", m_bKeyHook ? 1 : 0);
    if (m_updateKeyHook) m_updateKeyHook();
}

// ---------------------------------------------------------------- the frame's hover options

epTabShortcut::epTabShortcut() : xDialog(IDD_OPTIONS_SHORTCUT, nullptr)
{
    RegisterOptionsTemplates();
}

BOOL epTabShortcut::OnInitDialog()
{
    xDialog::OnInitDialog();
    const DWORD masks[3] = {1, 4, 2};
    for (int i = 0; i < 3; ++i)
    {
        m_bHover[i] = (xMDIFrameWnd::m_dwUIOption & masks[i]) != 0;
        CheckDlgButton(5046 + i, m_bHover[i] ? BST_CHECKED : BST_UNCHECKED);
    }
    m_nTabIndex = (int)(xMDIFrameWnd::m_dwTabDelay / kDelayStep);
    m_nButtonIndex = (int)(xMDIFrameWnd::m_dwButtonDelay / kDelayStep);
    for (int id : {IDC_OPTIONS_TABDELAY, IDC_OPTIONS_BUTTONDELAY})
    {
        LoadComboboxStrings((UINT)id, kIdsDelays, -1, 1000);
        // Without the string the delays are still offered, one item each 50 ms up to a second.
        if (SendDlgItemMessage(id, CB_GETCOUNT, 0, 0) > 0) continue;
        for (int ms = 0; ms <= 1000; ms += kDelayStep)
        {
            zwstr text;
            text.Format(u"%d ms", ms);
            SendDlgItemMessage(id, CB_ADDSTRING, 0, (LPARAM)text.GetString());
        }
    }
    SendDlgItemMessage(IDC_OPTIONS_TABDELAY, CB_SETCURSEL, (WPARAM)m_nTabIndex, 0);
    SendDlgItemMessage(IDC_OPTIONS_BUTTONDELAY, CB_SETCURSEL, (WPARAM)m_nButtonIndex, 0);
    return TRUE;
}

BOOL epTabShortcut::Check()
{
    if (!xMDIFrameWnd::GetMainFrame(this) || !xDialog::CheckDDX()) return FALSE;
    for (int i = 0; i < 3; ++i) m_bHover[i] = IsDlgButtonChecked(5046 + i) == BST_CHECKED;
    m_nTabIndex = (int)SendDlgItemMessage(IDC_OPTIONS_TABDELAY, CB_GETCURSEL, 0, 0);
    m_nButtonIndex = (int)SendDlgItemMessage(IDC_OPTIONS_BUTTONDELAY, CB_GETCURSEL, 0, 0);
    return TRUE;
}

void epTabShortcut::Apply()
{
    DWORD option = xMDIFrameWnd::m_dwUIOption & ~(DWORD)7;
    if (m_bHover[0]) option |= 1;
    if (m_bHover[1]) option |= 4;
    if (m_bHover[2]) option |= 2;
    xMDIFrameWnd::m_dwUIOption = option;
    if (m_nButtonIndex >= 0) xMDIFrameWnd::m_dwButtonDelay = (DWORD)(m_nButtonIndex * kDelayStep);
    if (m_nTabIndex >= 0) xMDIFrameWnd::m_dwTabDelay = (DWORD)(m_nTabIndex * kDelayStep);
    if (xMDIFrameWnd* frame = xMDIFrameWnd::GetMainFrame(this)) frame->SaveState();
}

// ---------------------------------------------------------------- the classroom transport

epTabNetwork::epTabNetwork() : xDialog(IDD_OPTIONS_NETWORK, nullptr)
{
    RegisterOptionsTemplates();
}

BOOL epTabNetwork::OnInitDialog()
{
    xDialog::OnInitDialog();
    for (int i = 0; i < 4; ++i)
    {
        CheckDlgButton(IDC_OPTIONS_TRANSPORT + i, i == m_nTransport ? BST_CHECKED : BST_UNCHECKED);
        EnableDlgItem(IDC_OPTIONS_TRANSPORT + i, m_bTransportEnabled);
    }
    return TRUE;
}

// ---------------------------------------------------------------- the dialog

epDlgOptions::epDlgOptions(CWnd* parent, const zwstr& edition, std::function<void()> updateKeyHook)
    : epModalDialog(IDD_OPTIONS, parent), m_edition(edition), m_updateKeyHook(std::move(updateKeyHook))
{
    RegisterOptionsTemplates();
}

epDlgOptions::~epDlgOptions() = default;

void epDlgOptions::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OPTIONS_TAB, m_tab);
}

BOOL epDlgOptions::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_pView = new epTabView;
    if (!m_tab.AddPage(m_pView, IDD_OPTIONS_VIEW, kIdsViewTab)) m_pView = nullptr;
    m_pInput = new epTabInputMode(m_updateKeyHook);
    if (!m_tab.AddPage(m_pInput, IDD_OPTIONS_INPUT, kIdsInputTab)) m_pInput = nullptr;
    m_pShortcut = new epTabShortcut;
    if (!m_tab.AddPage(m_pShortcut, IDD_OPTIONS_SHORTCUT, kIdsShortcutTab)) m_pShortcut = nullptr;
    if (m_edition == zwstr(u"Strivant"))
    {
        m_pNetwork = new epTabNetwork;
        m_pNetwork->m_nTransport = m_nTransport;
        m_pNetwork->m_bTransportEnabled = m_bTransportEnabled;
        if (!m_tab.AddPage(m_pNetwork, IDD_OPTIONS_NETWORK, kIdsNetworkTab)) m_pNetwork = nullptr;
    }
    return TRUE;
}

void epDlgOptions::OnOK()
{
    // Every page is checked before any is applied: a refused page leaves nothing changed.
    if (m_pView && !m_pView->Check()) return;
    if (m_pInput && !m_pInput->Check()) return;
    if (m_pShortcut && !m_pShortcut->Check()) return;
    if (m_pNetwork && m_pNetwork->m_nTransport >= 0)
    {
        for (int i = 0; i < 4; ++i)
            if (m_pNetwork->IsDlgButtonChecked(IDC_OPTIONS_TRANSPORT + i) == BST_CHECKED) m_pNetwork->m_nTransport = i;
    }
    if (m_pView) m_pView->Apply();
    if (m_pInput) m_pInput->Apply();
    if (m_pShortcut) m_pShortcut->Apply();
    if (m_pNetwork) m_nTransport = m_pNetwork->m_nTransport;
    xProfile profile;
    profile.WriteInt(u"Options", u"Options1", (int)esSetting::m_Options.Options1);
    profile.WriteInt(u"Options", u"Options2", (int)esSetting::m_Options.Options2);
    EndDialog(IDOK);
}
