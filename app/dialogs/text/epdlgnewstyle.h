#pragma once
// The two small dialogs of the paragraph style managers: epDlgNewStyle asks the genre and level
// of a new style on the page of a position class (belong); epDlgParaStyleReset asks how the
// working styles are reset (0 the original styles, 1 the default ones, 2 from a file, 3 none).
#include <afxwin.h>

#include "app/shell/services/epmodaldialog.h"
#include "base/zstring.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_NEWSTYLE = 2138;
// A level list's entry: the level text (string 7201) with the number in place of its "%d", or
// after it when it has none.
zwstr epLevelEntry(const zwstr& level, int number);
// The type list's row of a genre: 0 body, 1 to 6 the title levels and the genres shown as one.
int epStyleTypeIndex(WORD genre);
constexpr int IDC_NEWSTYLE_TYPE = 5030;
constexpr int IDC_NEWSTYLE_LEVEL_LABEL = 5678;
constexpr int IDC_NEWSTYLE_LEVEL = 5031;
constexpr int IDC_NEWSTYLE_NOTE = 5632;
constexpr int IDC_NEWSTYLE_NOTE2 = 5327;
constexpr UINT IDD_STYLERESET = 2140;
constexpr int IDC_STYLERESET_ORIGINAL = 5016;
constexpr int IDC_STYLERESET_DEFAULT = 5017;
constexpr int IDC_STYLERESET_FILE = 5019;
constexpr int IDC_STYLERESET_NONE = 5020;

class epDlgNewStyle : public epModalDialog
{
public:
    epDlgNewStyle(int belong, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override { EndDialog(IDOK); }

    WORD GetGenre() const { return m_wGenre; }
    WORD GetLevel() const { return m_wLevel; }
    // The genre a belong's page starts with.
    static WORD InitialGenre(int belong);

protected:
    afx_msg void OnTypeChange();
    afx_msg void OnLevelChange();
    afx_msg void OnOkClicked() { EndDialog(IDOK); }
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    DECLARE_MESSAGE_MAP()

private:
    int m_nBelong;
    WORD m_wGenre;
    WORD m_wLevel = 0;
};

class epDlgParaStyleReset : public epModalDialog
{
public:
    explicit epDlgParaStyleReset(CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    int GetChoice() const { return m_nChoice; }

protected:
    afx_msg void OnOkClicked() { OnOK(); }
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    DECLARE_MESSAGE_MAP()

private:
    int m_nChoice = 0;
};
