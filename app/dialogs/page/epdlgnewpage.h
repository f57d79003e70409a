#pragma once
// The new-page dialog: the kind of the new section's page (flowing text, separate pages or a
// drawing page), its
// place beside the current page and the page number it starts on. Offered only for a current
// page of one of those kinds.
#include "ui/controls/xdialog.h"

constexpr UINT IDD_NEWSECTIONPAGE = 3150;
constexpr int IDC_NEWSECTION_FLOWING = 5021;
constexpr int IDC_NEWSECTION_SEPARATE = 5022;
constexpr int IDC_NEWSECTION_DRAWING = 5023;
constexpr int IDC_NEWSECTION_BEFORE = 5024;
constexpr int IDC_NEWSECTION_AFTER = 5025;
constexpr int IDC_NEWSECTION_ANY = 5026;
constexpr int IDC_NEWSECTION_ODD = 5027;
constexpr int IDC_NEWSECTION_EVEN = 5028;

class epDlgNewPage : public xDialog
{
public:
    explicit epDlgNewPage(CWnd* owner);

    // The current page's kind preselects the same kind; 0 for any other kind, which the
    // dialog does not offer. hasText tells whether the text is being edited; the split at the
    // caret it would allow is not offered, since the editor has no section break to make it.
    int Init(WORD currentType, int hasText);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

    // After IDOK: the page kind code, the place (0 before, 1 after the current page) and the
    // section type (0 any page, 1 an odd, 2 an even page number).
    WORD GetPageType() const;
    int GetPlace() const { return m_nPlace; }
    int GetOption() const { return m_nOption; }
    // The chosen kind as 0, 1, 2.
    int GetChoice() const { return m_nChoice; }

private:
    int m_nChoice = 0;
    int m_nPlace = 1;
    int m_nOption = 0;
};
