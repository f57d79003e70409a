#pragma once
// The page-play dialog: the page's own frame rate, where the show goes after the page and how
// it moves on. The caller gives the page's settings and the document's pages, and after OK
// writes the built settings and skip code into the page (the switch mode into every page with
// the apply-to-all box).
#include <afxwin.h>

#include <vector>

#include "app/slideshow/eppageswitch.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

constexpr UINT IDD_SLIDE_PAGE_OPTION = 1949;
constexpr int IDC_PAGEPLAY_CUSTOM = 5048;
constexpr int IDC_PAGEPLAY_FPS = 5000;
constexpr int IDC_PAGEPLAY_FPS_LABEL = 5678;
constexpr int IDC_PAGEPLAY_NEXT_FIRST = 5016; // to 5020
constexpr int IDC_PAGEPLAY_PAGES = 5013;
constexpr int IDC_PAGEPLAY_SWITCH_FIRST = 5021; // to 5023
constexpr int IDC_PAGEPLAY_SET_DEFAULT = 5046;
constexpr int IDC_PAGEPLAY_APPLY_ALL = 5809;

class epDlgSlidePageOption : public xDialog
{
public:
    struct Page
    {
        CString name;
        int id;
    };
    // info and skipCode: the current page's; fps: its keeper's effective rate; pages in order.
    epDlgSlidePageOption(const tag_SLIDEINFO& info, WORD skipCode, int fps, std::vector<Page> pages, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    void DoDataExchange(CDataExchange* dx) override;

    // After OK.
    tag_SLIDEINFO GetSlideInfo() const { return eppageswitch::BuildPagePlay(m_info, m_choice); }
    WORD GetSkipCode() const { return m_wSkipCode; }
    BOOL IsApplyAll() const { return m_bApplyAll; }

protected:
    afx_msg void OnCustom();
    afx_msg void OnNextChoice(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateStates();

    tag_SLIDEINFO m_info;
    WORD m_wSkipCode;
    std::vector<Page> m_pages;
    eppageswitch::PagePlayChoice m_choice;
    int m_nCustom = 0;
    int m_nPageEntry = -1;
    int m_nSetDefault = 0;
    BOOL m_bApplyAll = FALSE;
    xNumEdit m_fpsEdit;
};
