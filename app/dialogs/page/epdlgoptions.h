#pragma once
// The options dialog (990): tabbed pages over the library's option words (esSetting::m_Options),
// the profile's "Settings"/"KeyHook" and the frame's hover options. The view page edits the view
// marks and smoothing bits of the second word, the input-mode page the input bits of the first
// word and the key filter switch, the shortcut page the frame's hover switches and delays, and
// in the "Strivant" edition a network page shows the classroom transport. OK checks every page
// first and applies them only when all pass, then writes "Options1" and "Options2"; the caller
// keeps copies and puts them back when the dialog is not confirmed.
#include <afxwin.h>

#include <functional>

#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

constexpr UINT IDD_OPTIONS = 990;
constexpr UINT IDD_OPTIONS_VIEW = 987;
constexpr UINT IDD_OPTIONS_INPUT = 1837;
constexpr UINT IDD_OPTIONS_SHORTCUT = 2049;
constexpr UINT IDD_OPTIONS_NETWORK = 1935;
constexpr int IDC_OPTIONS_TAB = 5154;
constexpr int IDC_OPTIONS_KEYHOOK = 5088;
constexpr int IDC_OPTIONS_TABDELAY = 5013;
constexpr int IDC_OPTIONS_BUTTONDELAY = 5014;
constexpr int IDC_OPTIONS_TRANSPORT = 5016; // 5016 to 5019

// One check box and the bit of a word it stands for.
struct epOptionBit
{
    int control;
    DWORD mask;
};

// A page of check boxes over bits of one word.
class epTabOptionBits : public xDialog
{
public:
    epTabOptionBits(UINT templateId, DWORD* word, const epOptionBit* bits, int count);
    BOOL OnInitDialog() override;
    // Reads the boxes; FALSE when the exchange fails.
    virtual BOOL Check();
    // Writes the boxes' bits into the word.
    virtual void Apply();

protected:
    DWORD m_dwChecked = 0;
    DWORD* m_pWord; // borrowed
    const epOptionBit* m_pBits;
    int m_nCount;
};

class epTabView : public epTabOptionBits
{
public:
    epTabView();
};

class epTabInputMode : public epTabOptionBits
{
public:
    // The key filter is installed or removed after "KeyHook" is written.
    explicit epTabInputMode(std::function<void()> updateKeyHook);
    BOOL OnInitDialog() override;
    BOOL Check() override;
    void Apply() override;
    BOOL m_bKeyHook = FALSE;

protected:
    afx_msg void OnMathSpace();
    DECLARE_MESSAGE_MAP()

private:
    std::function<void()> m_updateKeyHook;
};

class epTabShortcut : public xDialog
{
public:
    epTabShortcut();
    BOOL OnInitDialog() override;
    // FALSE without a main frame.
    BOOL Check();
    void Apply();
    BOOL m_bHover[3] = {};
    int m_nTabIndex = 0;
    int m_nButtonIndex = 0;
};

class epTabNetwork : public xDialog
{
public:
    epTabNetwork();
    BOOL OnInitDialog() override;
    int m_nTransport = 1;
    BOOL m_bTransportEnabled = FALSE;
};

class epDlgOptions : public epModalDialog
{
public:
    // The edition's name (the network page is shown for "Strivant"); the key-filter update runs
    // after the input page wrote "KeyHook".
    epDlgOptions(CWnd* parent, const zwstr& edition = zwstr(), std::function<void()> updateKeyHook = {});
    ~epDlgOptions() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int m_nTransport = -1;
    BOOL m_bTransportEnabled = FALSE;
    xTab m_tab;
    epTabView* m_pView = nullptr;          // owned by the tab control
    epTabInputMode* m_pInput = nullptr;    // owned by the tab control
    epTabNetwork* m_pNetwork = nullptr;    // owned by the tab control; null unless shown
    epTabShortcut* m_pShortcut = nullptr;  // owned by the tab control

private:
    zwstr m_edition;
    std::function<void()> m_updateKeyHook;
};
