#pragma once
// The dimension style manager (928) and its new-style dialog (937). The manager shows the
// application's styles, one root each (the active one with its own icon) with a child per
// per-kind variant, previews the selection, and creates (New), edits (Modify, the dimension style
// dialog), deletes and activates styles. Changes go straight into the manager, which is saved
// when the dialog closes, by OK or by the close box (there is no Cancel).
#include <afxwin.h>
#include <afxcmn.h>

#include "app/dialogs/function/epdimprview.h"
#include "base/zstring.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xdialog.h"

#include <vector>

class esDimManager;
class esDimItem;
class esDimBaseItem;

constexpr UINT IDD_BZ_MANAGER = 928;
constexpr UINT IDD_BZ_NEWSTYLE = 937;
constexpr int IDC_BZ_TREE = 828;
constexpr int IDC_BZ_MANAGER_PREVIEW = 5634;
constexpr int IDC_BZ_DESCRIPTION = 5427;
constexpr int IDC_BZ_NEW = 5408;
constexpr int IDC_BZ_MODIFY = 5407;
constexpr int IDC_BZ_DELETE = 830;
constexpr int IDC_BZ_SET_ACTIVE = 5409;
constexpr int IDC_BZ_OK = 5204;
constexpr int IDC_BZ_NEW_NAME = 5119;
constexpr int IDC_BZ_NEW_BASE = 5425;
constexpr int IDC_BZ_NEW_USE = 5424;
constexpr int IDC_BZ_NEW_DESCRIPTION = 5426;

// The tree's pictures: the active style, another style, a per-kind variant.
enum : int
{
    kBzImageActive = 0,
    kBzImageStyle = 1,
    kBzImageVariant = 2,
};

namespace bzkinds
{
// Index of a kind's name in the kind names (0 the general entry), and back.
int IndexOfKind(int kind);
int KindOfIndex(int index);
// The tab-ended names of string 2417.
std::vector<zwstr> Names();
// The name the new style dialog proposes for base name b while `taken` names are in use:
// "T b", then "T(1)  b", "T(2)  b" ... with T string 2418.
zwstr ProposeName(const zwstr& base, const std::vector<zwstr>& taken);
} // namespace bzkinds

class epDlgBzManager : public xDialog
{
public:
    // The manager is borrowed.
    epDlgBzManager(esDimManager* manager, CWnd* parent);

    // The style or variant a tree item stands for; null for none.
    esDimBaseItem* EntryOf(HTREEITEM item) const;
    esDimItem* StyleOf(HTREEITEM item) const;
    // The preview's documents come from folder rather than the program's "preview\" (tests).
    void SetPreviewFolder(const WCHAR* folder) { m_strPreviewFolder = folder ? folder : u""; }
    epDimPrview& GetPreview() { return m_preview; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnNew();
    afx_msg void OnModify();
    afx_msg void OnDelete();
    afx_msg void OnSetActive();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg void OnSelChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnTreeClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    // Preview, description and buttons after the selection.
    void ShowSelection();
    void DrawPreview(CDC* dc);
    HTREEITEM RootOf(HTREEITEM item) const;
    HTREEITEM FindRoot(const esDimItem* style) const;
    void MakeImages();

    esDimManager* m_pManager; // borrowed
    CTreeCtrl m_tree;
    CImageList m_images;
    std::vector<zwstr> m_kindNames;
    epDimPrview m_preview;
    zwstr m_strPreviewFolder;
};

class epDlgNewBzStyle : public xDialog
{
public:
    explicit epDlgNewBzStyle(CWnd* parent);
    // Both borrowed: what OK creates goes into the manager and the manager dialog's tree.
    void SetManager(esDimManager* manager, CTreeCtrl* tree);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;

protected:
    afx_msg void OnCreate();
    afx_msg void OnCancelButton();
    DECLARE_MESSAGE_MAP()

    // The proposal for the chosen base and use; a variant has no name or description of its own.
    void ProposeName();
    // 1 when the style or variant was made and shown in the tree.
    int Create();
    esDimItem* ChosenBase() const;
    void Refuse(UINT message);

    esDimManager* m_pManager = nullptr; // borrowed
    CTreeCtrl* m_pTree = nullptr;       // borrowed
    xCboStrBox m_base;
    xCboStrBox m_use;
    std::vector<zwstr> m_kindNames;
};
