#pragma once
// The modal "Paragraph" dialog (template 843). The caller fills a property bag from the
// selected paragraphs; the dialog's pages write their changes into the bag as the user works,
// the ApplyTo list restricts the change to one kind of paragraph, and OK validates the active
// page and records the chosen kind as the bag's apply type. The caller writes the bag back
// (SaveProp(bag, 2)) only on IDOK; what the pages wrote before a Cancel stays unsaved.
//
// Keys: Enter in an edit moves on and Escape does nothing, so nothing typed is lost; Cancel and
// the close box end the dialog with IDCANCEL.
#include <afxwin.h>

#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

class esPropManager;
class epTabAsianLayout;
class epTabBackround;
class epTabParaBreaks;

constexpr UINT IDD_PARAGRAPH = 843;
constexpr int IDC_PARA_OK = 32980;
constexpr int IDC_PARA_CANCEL = 5273;
constexpr int IDC_PARA_TAB = 5185;
constexpr int IDC_PARA_APPLYTO_LABEL = 5678;
constexpr int IDC_PARA_APPLYTO = 5804;

class epDlgPara : public xDialog
{
public:
    // mode < 0: the document's body text; 0: any other text; > 0 (255, or 0 to 15 from a
    // paragraph style's composition): the paragraph-style dialogs, without ApplyTo.
    epDlgPara(int mode, CWnd* parent);

    // Borrowed: the bag must outlive the dialog. Set before DoModal.
    void SetPropManager(esPropManager* manager) { m_pManager = manager; }
    // The bag the pages write into.
    esPropManager* GetPropManager() const { return m_pManager; }
    int GetMode() const { return m_nMode; }

    // The ApplyTo caption of a counted type; FALSE for a type that is not listed.
    static BOOL GetApplyToText(DWORD type, zwstr& text);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    xTab m_tab;
    CComboBox m_applyTo;
    epTabAsianLayout* GetAsianPage() const { return m_pAsian; }
    epTabParaBreaks* GetBreaksPage() const { return m_pBreaks; }
    epTabBackround* GetBackgroundPage() const { return m_pBackground; }

protected:
    afx_msg void OnBnClickedOk();
    afx_msg void OnBnClickedCancel();
    afx_msg void OnSelchangeApplyTo();
    DECLARE_MESSAGE_MAP()

private:
    void FillApplyTo();
    void AddApplyToEntry(DWORD type);

    int m_nMode;
    esPropManager* m_pManager = nullptr; // borrowed
    // Owned by the tab control; null when not added.
    epTabBackround* m_pBackground = nullptr;
    epTabAsianLayout* m_pAsian = nullptr;
    epTabParaBreaks* m_pBreaks = nullptr;
};
