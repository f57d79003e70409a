#pragma once
// The basis dialog: one rule of the mark plan, how the first words of a paragraph that starts
// a question, an answer, an explanation or a blank space look (a prefix, a numbering style, a
// suffix, how they are compared) and what a match does (the text deleted, the paragraph's
// level set). The caller reads the working copy after IDOK.
#include <afxwin.h>

#include "base/zstring.h"
#include "document/exam/marks/esmarkplan.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_BASIS = 2144;
constexpr int IDC_BASIS_PREFIX = 5000, IDC_BASIS_SUFFIX = 5001, IDC_BASIS_NUMBER = 5013, IDC_BASIS_LEVEL = 5014;
constexpr int IDC_BASIS_PREFIX_CASE = 5046, IDC_BASIS_PREFIX_WIDTH = 5047, IDC_BASIS_SUFFIX_CASE = 5048,
              IDC_BASIS_SUFFIX_WIDTH = 5049, IDC_BASIS_REMOVE = 5050, IDC_BASIS_ADJUST = 5051,
              IDC_BASIS_KEEP_BULLET = 5088, IDC_BASIS_NO_SPACES = 5089, IDC_BASIS_LEVELS_DASH = 5090,
              IDC_BASIS_LEVELS_DOT = 5091;
constexpr int IDC_BASIS_BEGINS = 5762, IDC_BASIS_OTHERS = 5766, IDC_BASIS_MATCHED = 5764, IDC_BASIS_NOTE = 5678;

class epDlgBasis : public epModalDialog
{
public:
    // What the form holds; the option states in the order of kOptionFlags.
    struct Form
    {
        zwstr prefix;
        zwstr suffix;
        int number = 0;
        int options[9] = {};
        int adjust = 0;
        int level = -1;
    };
    // The flags the option boxes set: prefix case and width, suffix case and width, bullets,
    // spaces, delete the text, the two multi-level forms.
    static const WORD kOptionFlags[9];
    static const int kOptionIds[9];

    // The basis is copied.
    epDlgBasis(const esHeadBasis* basis, CWnd* parent);

    const esHeadBasis& GetBasis() const { return m_basis; }
    esHeadBasis& GetBasis() { return m_basis; }

    // The form shown for a basis.
    static Form FormOf(const esHeadBasis& basis);
    // The form into the basis as OK does: 0 with the message when spaces are ignored and
    // nothing but spaces was typed (the basis untouched).
    static int ApplyForm(const Form& form, esHeadBasis& basis, zwstr& message);
    // The numbering entries of the combo, "none" first, tab-ended.
    static zwstr NumberingList();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void UpdateLevelCombo();
    DECLARE_MESSAGE_MAP()

private:
    esHeadBasis m_basis;
    CString m_strPrefix;
    CString m_strSuffix;
    int m_nNumber = 0;
    int m_nLevel = -1;
    int m_options[9] = {};
    int m_nAdjust = 0;
};
