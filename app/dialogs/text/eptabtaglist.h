#pragma once
// The tag list pages of the paragraph tag dialog: an owner-drawn list of one collection's tags
// (a title band naming the tag's paragraph kind over a sample paragraph headed by the tag), with
// buttons to use a tag, delete it and, on the document's page, make it a predefined tag.
#include <afxwin.h>

#include "app/dialogs/controls/epstylepreview.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/style/esstylesheet.h"
#include "ui/controls/xdialog.h"

class epDlgParaTag;
class epHeadList;
struct ESHEADER;

constexpr UINT IDD_TAGLIST_PAGE = 2192;
constexpr int IDC_TAGLIST_LIST = 5114;
constexpr int IDC_TAGLIST_USE = 820;
constexpr int IDC_TAGLIST_DELETE = 830;
constexpr int IDC_TAGLIST_PREDEFINE = 831;

class epHeadListBox : public CListBox
{
    DECLARE_DYNAMIC(epHeadListBox)
public:
    epHeadListBox();
    ~epHeadListBox() override;
    Z_NO_COPY(epHeadListBox);

    void SetList(epHeadList* list) { m_pList = list; }
    epHeadList* GetList() const { return m_pList; }
    // One line per entry not deleted; each line's data is its entry index.
    void Fill();
    // The entry index of a line, -1 for none.
    int GetEntryIndex(int line) const;
    // Called by the page for the list's owner-draw messages.
    void MeasureItem(LPMEASUREITEMSTRUCT item);
    void DrawItem(LPDRAWITEMSTRUCT item);
    // The empty list's text over the whole client area.
    void DrawEmpty(CDC* dc);
    // The title band's text: the paragraph kind, indent level and tag kind.
    static zwstr GetTitle(const ESHEADER& entry);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    epHeadList* m_pList = nullptr;
    // The samples' own sheet: the sample text's font lives here.
    esStyleSheet m_sheet;
    epStylePreview m_preview;
};

class epTabTagList : public xDialog
{
    DECLARE_DYNAMIC(epTabTagList)
public:
    // The list is the dialog's.
    epTabTagList(epDlgParaTag* owner, epHeadList* list, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void UpdateButtons();
    // Lines again from the list, the selection kept where it was.
    void Refill();
    // A line for a new entry of the list.
    void AddLine(int entry);
    epHeadListBox& GetListBox() { return m_box; }
    BOOL IsDocumentPage() const;

    afx_msg void OnUse();
    afx_msg void OnDelete();
    afx_msg void OnSetPredefined();

protected:
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    epDlgParaTag* m_pOwner;
    epHeadList* m_pList;
    epHeadListBox m_box;
};
