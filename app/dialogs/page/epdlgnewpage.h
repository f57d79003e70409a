#pragma once
// The new-page dialog (template 1917, "Document Page"): the kind of the new section's page
// (writing, tabular, drawing, or a slide, which is a writing page), where it goes beside the
// current page and on which page number it starts. Offered only for a current section of one of
// those kinds.
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_NEWSECTIONPAGE = 1917;
constexpr int IDC_NEWSECTION_FLOWING = 5016;
constexpr int IDC_NEWSECTION_SEPARATE = 5017;
constexpr int IDC_NEWSECTION_DRAWING = 5018;
constexpr int IDC_NEWSECTION_SLIDE = 5025;
constexpr int IDC_NEWSECTION_BEFORE = 5022;
constexpr int IDC_NEWSECTION_AFTER = 5023;
constexpr int IDC_NEWSECTION_CARET = 5024;
constexpr int IDC_NEWSECTION_ANY = 5019;
constexpr int IDC_NEWSECTION_ODD = 5020;
constexpr int IDC_NEWSECTION_EVEN = 5021;

class epDlgNewPage : public epModalDialog
{
public:
    explicit epDlgNewPage(CWnd* owner);

    // The current section's kind preselects the same kind: 1. Any other kind (an OLE page, for
    // one) changes nothing and answers 0, and the dialog is not offered. caretAvailable tells
    // whether the text is being edited, which allows the place at the caret.
    int SetPageType(WORD typeCode, BOOL caretAvailable);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // After IDOK: the page kind code (a slide is a writing page), the place (0 before, 1 after
    // the current page, 2 at the caret) and the start (0 the next page, 1 an odd, 2 an even
    // page number).
    WORD GetPageType() const;
    int GetPlace() const { return m_nPlace; }
    int GetOption() const { return m_nOption; }
    // The chosen kind as its radio index 0 to 3.
    int GetChoice() const { return m_nChoice; }

private:
    BOOL m_bCaret = FALSE;
    int m_nChoice = 0;
    int m_nPlace = 1;
    int m_nOption = 0;
};
