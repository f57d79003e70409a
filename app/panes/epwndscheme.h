#pragma once
// The master library grid: the master files of the data folder's "Masters" folder as a grid of
// thumbnails with their names, or, for the selected master, its format pages or its colour
// schemes. The grid owns the library: one style sheet shared by every listed master (each file
// is read into it) and the list of entries in display order.
//
// Master files are outside input: a file that is missing, read-only, foreign, too new or damaged
// is left out of the list without a message, never a crash (the reader is esMstPage's). The
// listing is the folder's "*.mst" files, matched without regard to case; since the file system's
// order is arbitrary here, entries of one page ratio are ordered by file name (without case).
//
// Everything runs on the user-interface thread.
#include <afxwin.h>
#include <memory>
#include <vector>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/controls/xscrollwnd.h"

class esBaseDoc;
class esColorScheme;
class esFmtPage;
class esMasterItem;
class esMstPage;
class esStyleSheet;
class epWndTopPanel;

class epWndScheme : public xScrollWnd
{
    DECLARE_DYNAMIC(epWndScheme)
public:
    static constexpr UINT kApplyCommand = 34913;
    static constexpr UINT kRenameCommand = 34914;
    static constexpr UINT kDeleteCommand = 34912;
    // What the view modes show.
    enum Mode : WORD
    {
        MODE_FILES = 0,
        MODE_FORMATS = 1,
        MODE_SCHEMES = 2,
    };

    // One cell of the grid.
    struct Item
    {
        esMstPage* master = nullptr;     // the shared sheet's
        esFmtPage* fmtPage = nullptr;    // the format page drawn, or null
        esColorScheme* scheme = nullptr; // the scheme drawn with, or null
        esMasterItem* file = nullptr;    // the list entry (path and master)
        RECT cell{0, 0, 0, 0};           // grid coordinates
        RECT thumb{0, 0, 0, 0};
        zwstr name; // mode 0 only: the file name without folder and extension
    };

    epWndScheme();
    ~epWndScheme() override;
    Z_NO_COPY(epWndScheme);

    // ------------------------------------------------ the library
    // The folder read; empty (the default) means the data folder's "Masters", made when missing.
    void SetFolder(const zwstr& folder) { m_strFolder = folder; }
    zwstr GetFolder() const;
    // Forgets every entry, the selection and the shared sheet, then reads the folder's files.
    void LoadMasterFiles();
    // The entries in display order, loading the library on first use.
    const std::vector<esMasterItem*>& GetMasterList();
    // Reads one file into the shared sheet and lists its master; 0 when the file is left out.
    int LoadMasterFile(const WCHAR* path);
    // As LoadMasterFile for a file the folder search found writable just now.
    int LoadFoundMasterFile(const WCHAR* path);
    // Places the entry (taking it) in display order: falling page height / width, then by file
    // name without case; an entry without page size is deleted.
    void InsertMasterItem(esMasterItem* entry);
    void ClearMasterList();
    esStyleSheet* GetSheet() const { return m_pSheet.get(); }

    // ------------------------------------------------ the grid
    void SetTopPanel(epWndTopPanel* panel) { m_pTopPanel = panel; }
    // Only while the window is visible.
    void Refresh();
    void RebuildItems();
    // Cells for the client region's width.
    void LayoutGrid();
    // Cells for a client region width pixels wide.
    void LayoutGridForWidth(int width);
    void UpdateScrollSizes();
    void SetMode(int mode);
    int GetMode() const { return m_wMode; }
    void SetSelection(int index);
    int GetSelection() const { return m_nSelected; }
    const Item* GetSelectedMaster() const { return m_pSelectedMaster.get(); }
    void EnsureSelectedVisible();
    // Client point; -1 for none.
    int HitTestItem(POINT client);
    const Item* GetHoverItem() const;
    void SetHover(int index) { m_nHover = index; }
    int GetItemCount() const { return (int)m_items.size(); }
    const Item& GetItem(int i) const { return m_items[(size_t)i]; }
    zSize GetExtent() const { return m_extent; }
    int GetColumnCount() const { return m_nColumns; }
    int GetCellWidth() const { return m_nCellWidth; }
    int GetBoxWidth() const { return m_nBoxWidth; }
    // Mode 0, the library read again, the entry of path (without case) selected and shown.
    void ShowMasterFile(const WCHAR* path);

    // ------------------------------------------------ operations on an item
    // A movable global block with the transfer record for the item; the caller frees it. Null
    // without a master.
    HGLOBAL BuildTransferRecord(const Item& item);
    // Applies the hover item to the active document view's document; whether it was applied.
    int ApplyHoverItem();
    // Applies the item to doc (refused for homework and embedded documents); 1 when applied.
    int ApplyItem(const Item& item, esBaseDoc* doc);
    // Renames the hover item's file to newName + ".mst"; the rename result (0 done, 1 no source,
    // 2 the target exists, 3 refused), after the message a failure shows.
    DWORD RenameHoverItem(const zwstr& newName);
    // The rename command: asks for the new name, then RenameHoverItem.
    void OnRename();
    // The delete command on the hover item (asks first); whether something was deleted.
    int OnDelete();

    // xScrollWnd's paint of the client area given.
    void OnDraw(CDC* dc, zRect area) override;
    // Paints the thumbnail of item into dc (device coordinates already mapped to the grid).
    void DrawThumbnail(CDC* dc, const Item& item);

protected:
    // The document the apply command reaches: the active document view's, null without one.
    virtual esBaseDoc* ActiveDocument();
    // The dialog asking for a new name; 0 for Cancel.
    virtual int AskNewName(const zwstr& current, const std::vector<zwstr>& others, zwstr& result);
    // A rename failure's message box (the same text in every interface language).
    virtual void ShowError(const WCHAR* text);
    // The message box of a question (OK and Cancel); IDOK or IDCANCEL.
    virtual int AskQuestion(const zwstr& text);
    void DropCachedBitmap();

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMouseMove(UINT flags, CPoint p);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT flags, CPoint p);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint p);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint p);
    afx_msg void OnRButtonUp(UINT flags, CPoint p);
    afx_msg void OnApply();
    afx_msg void OnRenameCommand();
    afx_msg void OnDeleteCommand();
    afx_msg void OnUpdateCommand(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    void DrawHover();
    void FreeItems();
    int ShowsNames() const;

    epWndTopPanel* m_pTopPanel = nullptr;
    std::unique_ptr<esStyleSheet> m_pSheet;
    std::vector<esMasterItem*> m_entries; // owned, display order
    int m_nHover = -1;
    int m_nSelected = -1;
    int m_nNameHeight;
    int m_nLastHoverDrawn = -1;
    zSize m_extent{0, 0};
    WORD m_wMode = MODE_FILES;
    std::vector<Item> m_items;
    std::unique_ptr<Item> m_pSelectedMaster;
    std::unique_ptr<CBitmap> m_pCachedBitmap;
    zRect m_rcCached;
    int m_nColumns = 0;
    int m_nCellWidth = 0;
    int m_nBoxWidth = 0;
    zwstr m_strFolder;
};
