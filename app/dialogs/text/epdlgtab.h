#pragma once
// The "Tabs" dialog over the bag the caller loaded (the tab-stop family of the selected
// paragraphs). The list control is the working copy of the stops; OK writes the whole list and
// the default tab back into the bag only when they changed, and ends with 32967 when nothing
// did. Cancel changes nothing.
//
// A stop is one word: the position in layout units (bits 0-23), the leader (24-27) and the
// kind (28-31); a vertical bar carries no leader.
#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

#include "base/zstring.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropManager;

constexpr UINT IDD_TABSTOPS = 977;
constexpr int IDC_TABS_DEFAULT = 5452;
constexpr int IDC_TABS_POSITION = 5451;
constexpr int IDC_TABS_LIST = 828;
constexpr int IDC_TABS_LEFT = 5444;
constexpr int IDC_TABS_CENTER = 5445;
constexpr int IDC_TABS_RIGHT = 5446;
constexpr int IDC_TABS_VERTICAL = 5447;
constexpr int IDC_TABS_DECIMAL = 5448;
constexpr int IDC_TABS_EQUAL = 5449;
constexpr int IDC_TABS_LEADER_NONE = 5450;
constexpr int IDC_TABS_LEADER_DOTS = 5023;
constexpr int IDC_TABS_LEADER_DASHES = 5024;
constexpr int IDC_TABS_LEADER_LINE = 5025;
constexpr int IDC_TABS_LEADER_SPACED = 5026;
constexpr int IDC_TABS_SET = 5453;
constexpr int IDC_TABS_CLEAR = 830;
constexpr int IDC_TABS_CLEAR_ALL = 5143;
constexpr int IDC_TABS_OK = 5063;
constexpr int IDC_TABS_CANCEL = 5064;
// The answer of OK when nothing was changed.
constexpr int kTabsUnchanged = 32967;

class epDlgTab : public xDialog
{
public:
    enum : DWORD
    {
        ChangedStops = 1,
        ChangedDefault = 2,
    };
    static constexpr int kMaxStops = 127;
    static constexpr int kKindVertical = 3;

    // The bag is borrowed: it must outlive the dialog.
    epDlgTab(esPropManager* bag, CWnd* parent);
    esPropManager* GetPropManager() const { return m_pBag; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    // Enter in the position edit sets the stop; elsewhere it moves on (no default button: Enter
    // never ends the dialog), and Escape does nothing.
    BOOL OnReturnKey(CWnd* focus) override;

    // A stop's label: the position (tenths of a millimetre) in hundreds with at most two
    // decimals and no trailing zero, a blank and the unit string.
    static zwstr TabLabel(int tenths);
    // The word of a stop: a vertical bar drops the leader.
    static DWORD MakeStop(int kind, int leader, DWORD position);

    // The stop words in list order.
    std::vector<DWORD> GetStops() const;
    DWORD GetChanges() const { return m_dwChanges; }

    xNumEdit m_default;
    xNumEdit m_position;
    CTreeCtrl m_list;
    int m_nKind = 0;
    int m_nLeader = 0;

protected:
    afx_msg void OnSetTabStop();
    afx_msg void OnClearTab();
    afx_msg void OnClearAllTabs();
    afx_msg void OnKindRadio(UINT id);
    afx_msg void OnLeaderRadio(UINT id);
    afx_msg void OnTabSelChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnBnClickedOk();
    afx_msg void OnBnClickedCancel();
    DECLARE_MESSAGE_MAP()

private:
    void LoadTabGroup();
    void UpdateTabButtons();
    void UpdateLeaderEnable();
    HTREEITEM AddStop(const zwstr& label, DWORD word);
    // The list ordered by position again, the item holding `keep` selected.
    void SortStops(DWORD keep);
    HTREEITEM FindNear(DWORD position) const;
    void MakeImages();

    esPropManager* m_pBag; // borrowed
    CImageList m_images;
    BOOL m_bHasDefault = FALSE;
    BOOL m_bDiffered = FALSE;
    BOOL m_bClearing = FALSE;
    DWORD m_dwChanges = 0;
};
