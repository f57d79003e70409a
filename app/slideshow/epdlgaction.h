#pragma once
// The animation settings dialog: one page per property group the selected objects' animation
// loaded into the bag (effect, motion, arrangement, interaction). The caller saves the bag into
// the objects after OK.
#include <afxwin.h>

#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

class esDocument;
class esPropManager;

constexpr UINT IDD_ACTION = 1937;
constexpr int IDC_ACTION_TAB = 125;

class epDlgAction : public xDialog
{
public:
    // All borrowed: the window it was opened for (the chooser is reached through its frames),
    // the document and the bag.
    epDlgAction(CWnd* context, esDocument* doc, esPropManager* bag, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    void DoDataExchange(CDataExchange* dx) override;

    xTab& GetTab() { return m_tab; }
    CWnd* GetInteraction() const { return m_pInteraction; }

private:
    CWnd* m_pContext;
    esDocument* m_pDoc;
    esPropManager* m_pBag;
    xTab m_tab;
    CWnd* m_pInteraction = nullptr; // owned by the tab
};
