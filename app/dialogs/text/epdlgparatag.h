#pragma once
// The paragraph tag dialog: the tag page, and with a bag the document's tags and the predefined
// tags as list pages. OK takes the tag page's result; ApplyResult (after OK) writes what the
// list pages marked into the sheets and answers the update-all choice.
#include <memory>

#include "app/shell/services/epmodaldialog.h"
#include "base/znocopy.h"
#include "document/style/esbultstyle.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

class epHeadList;
class epTabParaTag;
class epTabTagList;
class esColorScheme;
class esPara;
class esPropManager;

constexpr UINT IDD_PARATAG = 2190;
constexpr int IDC_PARATAG_TAB = 5154;
constexpr int IDC_PARATAG_DELETE = 830;

class epDlgParaTag : public epModalDialog
{
public:
    // Everything is borrowed; the paragraph is null when several (or none) are selected.
    epDlgParaTag(esPropManager* bag, esPara* paragraph, esColorScheme* scheme, CWnd* parent);
    ~epDlgParaTag() override;
    Z_NO_COPY(epDlgParaTag);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // After IDOK: the lists into the sheets; the update-all choice (0 without bag).
    int ApplyResult();
    void GetTagStyle(esBultStyle* style) const;
    // Nonzero when the tag page changed anything or Delete was used.
    BOOL GetChanged() const { return m_bChanged; }
    esPropManager* GetPropManager() const { return m_pBag; }

    // For the list pages.
    void UseHeader(epHeadList* list, int entry);
    void MarkPredefined();
    void SetPredefined(int entry);

    epTabParaTag* GetTagPage() const { return m_pTagPage; }
    epTabTagList* GetDocumentPage() const { return m_pDocPage; }
    epTabTagList* GetPredefinedPage() const { return m_pPredefPage; }
    epHeadList* GetDocumentList() const { return m_pDocList.get(); }
    epHeadList* GetPredefinedList() const { return m_pPredefList.get(); }
    xTab& GetTab() { return m_tab; }

protected:
    afx_msg void OnDelete();
    afx_msg LRESULT OnTabChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateDeleteButton();
    void TakePageResult();

    esPropManager* m_pBag;
    esPara* m_pPara;
    esColorScheme* m_pScheme;
    xTab m_tab;
    // Owned by the tab once added.
    epTabParaTag* m_pTagPage = nullptr;
    epTabTagList* m_pDocPage = nullptr;
    epTabTagList* m_pPredefPage = nullptr;
    std::unique_ptr<epHeadList> m_pDocList;
    std::unique_ptr<epHeadList> m_pPredefList;
    esBultStyle m_chosen;
    esBultStyle m_candidate;
    int m_nResult = 0;
    BOOL m_bChanged = FALSE;
};
