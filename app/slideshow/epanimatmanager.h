#pragma once
// The default animation manager: the style sheet's list of default animations as a tree of
// check boxes grouped by kind, where entries are switched on and off, deleted, modified, cloned,
// moved to a start frame, reset, saved to an animation-list file and made the program's default.
//
// The dialog edits clones: nothing reaches the document's list before OK. Deleted entries stay
// in the array (state kAniDeleted) until then, so that their document items can be removed.
//
// Animation-list file (".aal"), little-endian through the archive: the header string
// "VarnicaAutoAnimatList", DWORD version, WORD expanded-groups mask, WORD list flags, then per
// entry a WORD check state (0 or 1) and the item's stored form, and a WORD 0xFFFF at the end.
#include "app/slideshow/epdlganimatlist.h"
#include "base/znocopy.h"

#include "base/zarray.h"
#include "base/zstring.h"
#include "base/ztypedmap.h"

class esRoleItem;
class esRoleList;
class esStyleSheet;
class zBaseBuffer;

constexpr UINT IDD_ANIMAT_MANAGER = 2196;
constexpr int IDC_ANIMMGR_DELETE = 820;
constexpr int IDC_ANIMMGR_START_FRAME = 821;
constexpr int IDC_ANIMMGR_MODIFY = 822;
constexpr int IDC_ANIMMGR_RESET = 823;
constexpr int IDC_ANIMMGR_SAVE_AS = 824;
constexpr int IDC_ANIMMGR_CLONE = 5143;
constexpr int IDC_ANIMMGR_DISABLE_ALL = 5046;
constexpr int IDC_ANIMMGR_COMMENT = 5001;
constexpr int IDC_ANIMMGR_SET_DEFAULT = 5047;

constexpr WORD kAniDeleted = 0xFFFF;
constexpr DWORD kAnimatListVersion = 0x02000837;
extern const WCHAR kAnimatListHeader[];

// One entry while the manager runs. Owns its edit item until the document's list takes it.
struct epAniItem
{
    epAniItem() = default;
    Z_NO_COPY(epAniItem);
    ~epAniItem();

    WORD code = 0;
    // 0 unticked, 1 ticked, kAniDeleted deleted.
    WORD state = 0;
    // Borrowed: the document's item the entry came from; null for an entry made here.
    esRoleItem* docItem = nullptr;
    esRoleItem* editItem = nullptr;
};

// The reading of an animation-list file into list (items appended; the two words set), through
// the sheet, whose version word reads the file's while the items load and is the current one
// again afterwards, whatever happens. 1 read; 0 not such a file or a version this program cannot
// read (with showMessage the library says so); -1 damaged (the list may hold the items read).
int epReadAnimatList(zBaseBuffer* file, esRoleList* list, esStyleSheet* sheet, int showMessage);

class epAnimatManager : public epDlgAnimatList
{
public:
    // The sheet is borrowed: its role list is what OK changes.
    epAnimatManager(esStyleSheet* sheet, CWnd* parent);
    ~epAnimatManager() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    void OnItemCheckChanged(HTREEITEM item, bool fromUser) override;
    void OnItemDblClick(HTREEITEM item) override { ModifyItem(item); }

    void RebuildTree(WORD mask);
    void ModifyItem(HTREEITEM node);
    void OnDelete();
    void OnClone();
    void OnStartFrame();
    void OnReset();
    void OnSaveAs();
    // Writes the entries not deleted; the outcome is told by message (7223, 7221, 7220).
    void SaveToFile(const WCHAR* path);
    // The open dialog, then ReadFile.
    void LoadFromFile();
    // Reads a list file and merges it; a refusal (3803) or damage (7222) leaves the entries.
    // 1 merged.
    int ReadFile(const WCHAR* path);
    void ClearAll();
    void MergeList(const esRoleList* list);
    void ShowComment(const WCHAR* text);
    void UpdateButtons();
    WORD GetExpandedMask() const;

    // The node text of an entry.
    static zwstr Describe(const esRoleItem* item);

    unsigned GetEntryCount() const { return m_items.GetCount(); }
    epAniItem* GetEntry(unsigned i) const { return i < m_items.GetCount() ? m_items[i] : nullptr; }
    // The entry's node; null when it has none.
    HTREEITEM FindNode(const epAniItem* entry) const;
    epAniItem* EntryOf(HTREEITEM node) const { return node ? m_nodes.Find(node, nullptr) : nullptr; }
    int GroupOf(HTREEITEM node) const { return node ? m_groups.Find(node, -1) : -1; }
    BOOL IsSetDefault() const { return m_bSetDefault; }

private:
    epAniItem* AddEntry(esRoleItem* edit, esRoleItem* doc, WORD state);
    // Takes the item dialog's role, comment and type; the code follows, the state is kept.
    void TakeFromDialog(epAniItem* entry, class epDlgDefRole& dialog, bool keepState);
    void SelectEntry(epAniItem* entry);
    void DeleteAllEntries();
    void SortEntries();

    esStyleSheet* m_pSheet;
    int m_bSetDefault = 0;
    int m_nDisableAll = 0;
    zArray<epAniItem*> m_items;
    zTypedMap<HTREEITEM, int> m_groups;
    zTypedMap<HTREEITEM, epAniItem*> m_nodes;
};
