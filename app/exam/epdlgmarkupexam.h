#pragma once
// The question mark-up dialog: the process-wide mark plan that turns typed paragraphs into
// questions, as a check tree of its bases under the four kinds (question start, answer,
// explanation, blank space), with the recognition scope, the target class and level and the
// bracket and underline conversions. Save writes the plan file and ends with IDOK; Save and
// execute ends with IDYES for the caller to run the plan over the selection.
#include <afxcmn.h>

#include "app/exam/epchecktreectrl.h"
#include "base/zstring.h"
#include "ui/controls/xnumedit.h"

class esHeadBasis;
class esMarkPlan;

constexpr UINT IDD_MARKUPEXAM = 2143;
constexpr int IDC_MARKUP_TARGET = 5013, IDC_MARKUP_SOURCE = 5014, IDC_MARKUP_LEVEL = 5030, IDC_MARKUP_LIMIT = 5000,
              IDC_MARKUP_LIMITNOTE = 5678, IDC_MARKUP_NEW = 820, IDC_MARKUP_EDIT = 821, IDC_MARKUP_DELETE = 822,
              IDC_MARKUP_RUN = 3;
constexpr int kMarkupOptions = 11;

// The process-wide plan.
esMarkPlan& epGetMarkPlan();

class epDlgMarkupExam : public epDlgForTree
{
public:
    // The option boxes and their bits of the plan's option word, in the same order.
    static const int kOptionIds[kMarkupOptions];
    static const DWORD kOptionBits[kMarkupOptions];

    // belongs: bit n for each paragraph class the selection touches.
    epDlgMarkupExam(WORD belongs, CWnd* parent);

    // Scope 0 with class 0, scopes 1 to 3 with classes 2 to 4; class 1 plays no part.
    static WORD ScopeMask(WORD belongs) { return (WORD)(((belongs >> 1) & 0xE) | (belongs & 1)); }
    WORD GetScopeMask() const { return m_wScopes; }
    // The default question head (a number in style 1 and a full stop, its text removed) when
    // the plan has no enabled one; 1 when added.
    static int EnsureQuestionHead(esMarkPlan& plan);
    // Which categories were expanded when the plan was last saved (bit n kind n).
    static int GetExpansion() { return m_nExpansion; }
    static void SetExpansion(int bits) { m_nExpansion = bits; }

    epCheckTreeCtrl& GetTree() { return m_tree; }
    HTREEITEM GetCategory(int kind) const { return kind >= 0 && kind < 4 ? m_hCategory[kind] : nullptr; }
    HTREEITEM GetRoot() const { return m_hRoot; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Edits the basis of a leaf under a category.
    void OnEditItem(HTREEITEM item) override;

protected:
    afx_msg void OnNewBasis();
    afx_msg void OnEditBasis();
    afx_msg void OnDeleteBasis();
    afx_msg void OnSaveAndRun();
    afx_msg void UpdateControls();
    afx_msg void OnTreeChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void LoadPlanTree();
    HTREEITEM AddBasisItem(esHeadBasis* basis, int kind);
    void UpdateButtons();
    int SavePlan();
    int CategoryOf(HTREEITEM item) const;

    WORD m_wScopes;
    int m_options[kMarkupOptions] = {};
    xNumEdit m_limitEdit;
    HTREEITEM m_hRoot = nullptr;
    HTREEITEM m_hCategory[4] = {};
    CImageList m_images;
    epCheckTreeCtrl m_tree;
    int m_nTarget = 0;
    int m_nSource = 0;
    int m_nLevel = 0;

    static int m_nExpansion;
};
