#pragma once
// The save-scheme dialog of the label style page (template 768, "Save Solution"): the working
// scheme saved under a name typed or picked, over an existing scheme or as a new one, or a named
// scheme deleted. The page asks afterwards whether the list changed, and writes the file then.
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

class epLabelScheme;
class epLabelSchemeList;

constexpr UINT IDD_SAVESCHEME = 768;
constexpr int IDC_SAVESCHEME_NAME = 5013;
constexpr int IDC_SAVESCHEME_DELETE = 830;

class epDlgSaveScheme : public epModalDialog
{
public:
    // Both borrowed.
    epDlgSaveScheme(epLabelSchemeList* list, epLabelScheme* working, CWnd* parent);

    BOOL IsChanged() const { return m_bChanged; }
    // The question strings: a new scheme, replacing another one, deleting one.
    static constexpr WORD kAskNew = 2196, kAskReplace = 2200, kAskDelete = 2201;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnNameEdited();
    afx_msg void OnNamePicked();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    zwstr NameText() const;
    // The question of the string with the name in place of its "%s"; true on OK.
    static bool Ask(WORD question, const zwstr& name);

    epLabelSchemeList* m_pList;
    epLabelScheme* m_pWorking;
    BOOL m_bChanged = FALSE;
};
