#pragma once
// The new-page tab of the new-document dialog: the kind of the first page, the paper (from the
// shared paper list, or one of two slide sizes), and whether the choice becomes the default.
#include <afxwin.h>

#include <vector>

#include "app/dialogs/page/eptreelistctrl.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class epDlgDocType;

constexpr UINT IDD_NEWPAGE = 1964;
constexpr int IDC_NEWPAGE_TYPES = 828;
constexpr int IDC_NEWPAGE_DESCRIPTION = 5466;
constexpr int IDC_NEWPAGE_PAPERS = 5358;
constexpr int IDC_NEWPAGE_WIDTH = 5349;
constexpr int IDC_NEWPAGE_HEIGHT = 5350;
constexpr int IDC_NEWPAGE_SLIDE169 = 5047;
constexpr int IDC_NEWPAGE_SLIDE43 = 5048;
constexpr int IDC_NEWPAGE_DEFAULT = 5046;

class epTabNewPage : public xDialog
{
public:
    epTabNewPage(epDlgDocType* owner, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // The selected type's data (0, 1 or 2; 0 with none selected); -1 when an edit refuses its
    // text.
    int GetPageType();
    // The paper code of the list's selection; 9 without a paper list or selection.
    WORD GetPaperCode() const;
    // "Settings": "DefaultPage", "DefaultPageWidth", "DefaultPageHeight", when "Set as default"
    // is ticked and the page type is valid.
    void SaveDefaults();

    void SelectPaperEntry();
    void SyncSlideBoxes();

    int m_nWidth = 2100;
    int m_nHeight = 2970;
    std::vector<WORD> m_codes;
    zwstr m_strDescription;
    xNumEdit m_width, m_height;
    CComboBox m_papers;
    epTreeListCtrl m_types;
    CImageList m_images; // the type tree's icons

protected:
    afx_msg void OnTypeChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnPaperSelchange();
    afx_msg void OnSlide169();
    afx_msg void OnSlide43();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ChooseSlide(UINT box, int width, int height);
    void ShowSize();

    epDlgDocType* m_pOwner; // borrowed
};
