#pragma once
// The paragraph filter (epDlgParaSelector): the user picks a paragraph category and type, an
// indent level and an item type, optionally a text the paragraphs must contain; the agent then
// selects every matching run of paragraphs (esTextUI::SelParaByGenre). The category lists and
// their mapping to the paragraph attributes (epFillParaTypeList, epMapParaGenre) serve the text
// style filter too.
//
// The dialog lives on the caller's stack for one command; the spider it builds for the contains
// text is its own and lives as long as it does. The reference paragraph is borrowed.
#include "app/shell/services/epmodaldialog.h"
#include "base/zstring.h"
#include "document/edit/esspider.h"
#include "ui/controls/xdialog.h"

class esPara;

constexpr UINT IDD_PARASELECTOR = 2252;
constexpr int IDC_PARASEL_CATEGORY = 5013;
constexpr int IDC_PARASEL_TYPE = 5014;
constexpr int IDC_PARASEL_LEVEL = 5030;
constexpr int IDC_PARASEL_ITEM = 5031;
constexpr int IDC_PARASEL_REGEX = 5048;
constexpr int IDC_PARASEL_TEXT = 5000;
constexpr int IDC_PARASEL_SUBORDINATES = 5047;
constexpr int IDC_PARASEL_INSELECTION = 5046;

// Empties the combo, adds "所有" and the type list of the category and selects its default
// position when select is set; the default position.
int epFillParaTypeList(CWnd* combo, int category, int select);
// (category position, type position) to (genre, type code); -1 means any.
void epMapParaGenre(int category, int type, int& genre, int& code);
// Adds the category list to the combo, after "所有" (any category) withAny.
void epFillParaCategoryList(CWnd* combo, int withAny);
// Adds "所有" and the texts fmt gives for the indent levels 0 to 7.
void epFillLevelList(CWnd* combo, const WCHAR* fmt);

class epDlgParaSelector : public epModalDialog
{
public:
    // The dialog starts from para's attributes when one is given (and then cannot filter inside
    // a selection).
    epDlgParaSelector(esPara* para, CWnd* parent);

    // The category from the position class of a paragraph when the dialog starts from none;
    // type, level and item go back to any.
    void SetCategory(int genre);
    // The category position of a genre, -1 for none.
    static int FindListIndex(int genre);
    // The type position of a type code within the category position, -1 for none.
    static int FindListIndex(int category, int genre, int code);

    // After OK: genre, type, level and item type (-1 any).
    void GetGenre(int& genre, int& type, int& level, int& item) const;
    // After OK: the two checks; the spider for the contains text, null without one.
    esSpider* GetPatternSpider(int& inSelection, int& withSubordinates);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int m_nCategory = 0;
    int m_nType = 0;
    int m_nLevel = 0;
    int m_nItem = 0;
    int m_bRegex = 0;
    int m_bSubordinates = 0;
    int m_bInSelection = 0;
    CString m_strText;

protected:
    afx_msg void OnCategoryChanged();
    DECLARE_MESSAGE_MAP()

private:
    esSpider m_spider;
    esPara* m_pPara;
};
