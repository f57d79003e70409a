#pragma once
// Two small dialogs of the default animation manager: the start frame that the first films of
// the entries move to (all entries, or only the ticked ones), and the choice of what the list is
// reset to (the program's default list, a list file, or nothing).
#include <afxwin.h>

#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

constexpr UINT IDD_START_FRAME = 2200;
constexpr int IDC_STARTFRAME_FRAME = 5000;
constexpr int IDC_STARTFRAME_ALL = 5016;
constexpr int IDC_STARTFRAME_CHECKED = 5017;

constexpr UINT IDD_RESET_ANILIST = 455;
constexpr int IDC_RESETANI_DEFAULT = 5017;
constexpr int IDC_RESETANI_FILE = 5019;
constexpr int IDC_RESETANI_CLEAR = 5020;

class epDlgStartFrame : public xDialog
{
public:
    // frame: the entries' common start, -1 when they differ (the edit starts empty).
    epDlgStartFrame(int frame, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    void DoDataExchange(CDataExchange* dx) override;

    int GetFrame() const { return m_nFrame; }
    BOOL IsAll() const { return m_nRange == 0; }

private:
    int m_nFrame;
    int m_nRange = 0;
    xNumEdit m_frameEdit;
};

class epDlgResetAnilist : public xDialog
{
public:
    enum Choice
    {
        kReloadDefault,
        kFromFile,
        kClearAll,
    };
    explicit epDlgResetAnilist(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    void DoDataExchange(CDataExchange* dx) override;

    int GetChoice() const { return m_nChoice; }

private:
    int m_nChoice = kReloadDefault;
};
