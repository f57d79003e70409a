#pragma once
// The default animation loading settings of the selected paragraph boxes: one tree node per
// kind of enabled default animation, ticked when the boxes allow that kind, partly ticked when
// they differ, and two boxes that allow or deny every kind at once. OK gives the allow and deny
// masks (bit k one kind); a kind left partly ticked is in neither, so the boxes keep their own.
#include "app/slideshow/epdlganimatlist.h"

#include "base/ztypedmap.h"

class esStyleSheet;

constexpr UINT IDD_ANIMAT_SETTING = 2207;
constexpr int IDC_ANIMSET_ALLOW_ALL = 5046;
constexpr int IDC_ANIMSET_DENY_ALL = 5047;

// One kind of the tree while it is filled.
struct EP_ITEM_CODES
{
    WORD code;
    WORD type;
    DWORD mask;
};

class epDlgAnimatSetting : public epDlgAnimatList
{
public:
    // The sheet is borrowed.
    epDlgAnimatSetting(esStyleSheet* sheet, DWORD allow, DWORD deny, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnItemCheckChanged(HTREEITEM item, bool fromUser) override;

    DWORD GetAllowMask() const { return m_dwAllow; }
    DWORD GetDenyMask() const { return m_dwDeny; }
    // The kind node of a mask; null when the tree has none.
    HTREEITEM FindKind(DWORD mask) const;
    unsigned GetKindCount() const { return m_masks.GetCount(); }

private:
    void OnAllowAll();
    void OnDenyAll();

    esStyleSheet* m_pSheet;
    DWORD m_dwAllow;
    DWORD m_dwDeny;
    zTypedMap<HTREEITEM, unsigned long> m_masks;
};
