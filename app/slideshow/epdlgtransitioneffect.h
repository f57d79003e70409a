#pragma once
// The page-transition dialog: the page's first and second transition (a tab each, a list of the
// transitions), their speed and an optional delay, with a preview that plays every pick on an
// image of the page. The caller gives the page's settings and a way to draw the page; after OK
// it writes the built settings into the page (or every page with "All Pages").
#include <afxwin.h>

#include <functional>

#include "app/slideshow/eppageswitch.h"
#include "base/zgeometry.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xtab.h"

constexpr UINT IDD_TRANSITION_EFFECT = 1924;
constexpr UINT IDD_TAB_SWITCHING = 1987;
constexpr int IDC_TRANSITION_PREVIEW = 5678;
constexpr int IDC_TRANSITION_TAB = 5154;
constexpr int IDC_TRANSITION_SPEED = 5013;
constexpr int IDC_TRANSITION_SOUND = 5014;
constexpr int IDC_TRANSITION_DELAY_ON = 5047;
constexpr int IDC_TRANSITION_DELAY = 5000;
constexpr int IDC_TRANSITION_ALL_PAGES = 5048;
constexpr int IDC_SWITCHING_LIST = 5114;

class epDlgTransitionEffect;

// One tab: the list of the transitions; a pick goes to the owning dialog.
class epTabSwitching : public xDialog
{
public:
    epTabSwitching(epDlgTransitionEffect* owner, int entry);
    BOOL OnInitDialog() override;
    int GetEntry() const { return m_nEntry; }

protected:
    afx_msg void OnSelChange();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    epDlgTransitionEffect* m_pOwner; // borrowed
    int m_nEntry;
};

class epDlgTransitionEffect : public xDialog
{
public:
    // Draws the page into a new bitmap (the caller owns it) that fits the size, keeping the
    // page's proportions; null when it cannot.
    using PageImageFn = std::function<CBitmap*(CDC* dc, SIZE fit)>;
    // info: the page's settings, null when it has none (then the defaults are built on).
    epDlgTransitionEffect(const tag_SLIDEINFO* info, PageImageFn pageImage, CWnd* parent);
    ~epDlgTransitionEffect() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    void DoDataExchange(CDataExchange* dx) override;

    // A tab's pick: the first or second transition by the current tab; the preview plays it.
    void OnEffectPicked(int entry);
    // After OK.
    tag_SLIDEINFO GetSlideInfo() const;
    BOOL IsAllPages() const { return m_nAllPages != 0; }
    const eppageswitch::TransitionChoice& GetChoice() const { return m_choice; }
    // The effect the last preview played (0 before any), for tests and the status of a user.
    int GetPreviewedEffect() const { return m_nPreviewed; }
    int GetPreviewCount() const { return m_nPreviews; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnSpeedChange();
    afx_msg void OnDelayOn();
    DECLARE_MESSAGE_MAP()

private:
    void BuildImages();
    void PlayPreview();
    int CurrentEntry() const;

    tag_SLIDEINFO m_info;
    BOOL m_bHasInfo;
    PageImageFn m_pageImage;
    eppageswitch::TransitionChoice m_choice;
    int m_nDelayOn = 0;
    int m_nAllPages = 0;
    BOOL m_bInitialised = FALSE;
    BOOL m_bPreviewStarted = FALSE;
    CBitmap* m_pPlaceholder = nullptr; // owned
    CBitmap* m_pPage = nullptr;        // owned
    zRect m_rcPreview;
    zRect m_rcImage; // the images' place, centred in the preview
    xNumEdit m_delayEdit;
    xTab m_tab;
    int m_nPreviewed = 0;
    int m_nPreviews = 0;
};
