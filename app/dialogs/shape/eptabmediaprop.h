#pragma once
// The object property dialog's "Media" page (template 1992, group 0x0900): how an audio or
// video object plays (autoplay and its delay, loop or a count and auto end, volume or silence,
// playing on across pages) and a video's poster picture. Every change goes into its item at
// once; options that a choice makes meaningless are disabled (a count while looping, a volume
// while silent, a delay without autoplay, a poster path while the poster is cleared).
#include <afxwin.h>

#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropGroup;

constexpr UINT IDD_EPTABMEDIAPROP = 1992;
constexpr int IDC_MEDIA_AUTOPLAY = 5088;
constexpr int IDC_MEDIA_DELAY = 5028;
constexpr int IDC_MEDIA_LOOP = 5046;
constexpr int IDC_MEDIA_COUNT = 5000;
constexpr int IDC_MEDIA_AUTOEND = 5047;
constexpr int IDC_MEDIA_SILENCE = 5049;
constexpr int IDC_MEDIA_VOLUME = 5001;
constexpr int IDC_MEDIA_CROSSPAGE = 5089;
constexpr int IDC_MEDIA_CLEARPOSTER = 5050;
constexpr int IDC_MEDIA_BROWSE = 820;
constexpr int IDC_MEDIA_POSTER = 5327;
// The picture filter of the poster's file dialog.
constexpr UINT IDS_MEDIA_POSTER_FILTER = 2318;

class epTabMediaProp : public xDialog
{
public:
    explicit epTabMediaProp(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Called by the dialog after the page was added. The group is borrowed.
    void LoadGroup(esPropGroup* group);
    // An edit's new number goes into its item.
    BOOL OnChangeNotify(UINT id, long value) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnBrowsePoster();
    void OnClearPoster();

    int m_bAutoPlay = 0, m_bLoop = 0, m_bAutoEnd = 0, m_bSilence = 0, m_bCrossPage = 0, m_bClearPoster = 0;
    xNumEdit m_delay, m_count, m_volume;

private:
    void OnCheckClicked(UINT control);
    void UpdateEnable();
    BOOL Has(WORD item) const;

    esPropGroup* m_pGroup = nullptr; // borrowed
};
