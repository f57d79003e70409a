#pragma once
// The hidden-paragraph manager: the style sheet's hidden record (33 bytes: one byte of outline
// levels for each of 32 paragraph positions, then the global answers, explanations and blank
// spaces bits) shown as a check tree of what is hidden, by class and kind; what the user
// unticks is shown again. After IDOK the record holds what stays hidden, ready for
// esStyleSheet::RemoveHiddens.
#include <windows.h>

#include <vector>

#include "app/exam/epchecktreectrl.h"
#include "base/zstring.h"

constexpr UINT IDD_HIDEMANAGER = 2271;
constexpr int kHideRecordSize = 33;

class epDlgHideManager : public epDlgForTree
{
public:
    // The record is borrowed and written on OK only.
    epDlgHideManager(BYTE* record, CWnd* parent);

    // The listed entries of a record in ascending order: class in bits 24-31, kind 16-23,
    // position 8-15, the level mask 0-7. Kinds the global bits cover are left out.
    static std::vector<DWORD> BuildEntries(const BYTE* record);
    // A leaf's item data: byte index and bit.
    static DWORD LeafData(int byteIndex, int bit) { return 0x01000000u | ((DWORD)byteIndex << 8) | (DWORD)bit; }
    static zwstr ClassName(int cls);
    static zwstr KindName(int cls, int kind);
    static zwstr LevelText(int cls, int kind, int level);
    // The record from the ticked leaves' item data.
    static void RecordFromLeaves(BYTE* record, const std::vector<DWORD>& ticked);

    epCheckTreeCtrl& GetTree() { return m_tree; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    HTREEITEM AddItem(const zwstr& text, HTREEITEM parent, DWORD data);

    BYTE* m_pRecord;
    CImageList m_images;
    epCheckTreeCtrl m_tree;
};
