#pragma once
// The font face and size combos. xFontComboBox holds font descriptions as item data (owned in
// dialog mode) and selects by name and character set. xFontComboBoxEx and xFontSizeComboBoxEx are
// the face and size fields of the formatting toolbar's font button, toolbar-mode combos that
// report to the button (xToolbarFontButton): a choice from the list and Enter in the field.
// xFontSizeComboBox is the size box of the dialogs.
//
// The face box is filled by the application on idle with the recent fonts on top, then every
// font, each entry holding its esFontItem (borrowed from the library's font list, which
// outlives every combo); each unselected entry shows its name in its own face. The size box
// lists the standard sizes in hundredths of a point (1200 is 12 pt) and reads typed sizes.
//
// Everything runs on the user-interface thread, but for a preview painter made to paint on its
// worker.
#include <atomic>
#include <vector>

#include <afxwin.h>
#include <afxctrls.h>

#include "base/znocopy.h"
#include "base/zstring.h"
#include "base/zthread.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xcombobox.h"

class esFontDesc;
class esFontItem;
class esFontList;
class xToolbarFontButton;

// The face list's previews: every face name drawn in its own face once, on the "font_painter"
// worker, into one sheet of cells (a font's cell by its font id: column id / rows, row
// id % rows); the list then copies a cell per entry instead of making a font per entry.
// State 0 idle, -1 painting, 1 finished (with or without a sheet); it never returns to 0.
//
// The platform's text drawing is not yet safe on two threads at once (faces are shared with
// the window's thread), so the program's painter paints on the thread that starts it; a map
// made with onWorker paints on the worker, for windows that draw no text meanwhile.
class xFontNameMap
{
public:
    explicit xFontNameMap(BOOL onWorker = FALSE);
    virtual ~xFontNameMap();
    Z_NO_COPY(xFontNameMap);

    // Until the sheet is painted only the first non-null list counts; after it, a new one
    // replaces the old (which is never read again).
    void SetFontList(esFontList* list);
    esFontList* GetFontList() const { return m_pFontList; }
    // Starts the painter once, when idle and given a list.
    void Start(int cellWidth, int cellHeight);
    // The sheet's grid for count fonts in cells of that size.
    static void CalcGrid(int count, int cellWidth, int cellHeight, int& columns, int& rows);
    // Waits while the painter runs, at most timeoutMs of the program clock, then counts as
    // finished so that no painting starts later.
    void Close(DWORD timeoutMs = kCloseTimeout);
    // The item's cell copied from the sheet once finished; else drawn directly.
    void DrawFont(esFontItem* item, CDC* dc, const RECT& rect);
    // Draws item's face name in its own face (a substitute's in red, with a stand-in face).
    static void DrawFontName(esFontItem* item, CDC* dc, const RECT& cell, COLORREF colour);

    int GetState() const { return m_nState.load(std::memory_order_acquire); }
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetFontCount() const { return m_nFontCount; }
    // The sheet once finished; null before or when none could be made.
    CBitmap* GetSheet() const { return GetState() == 1 ? m_pSheet : nullptr; }

    static constexpr DWORD kCloseTimeout = 2000;

protected:
    // The worker's body: paints the sheet and leaves state -1 whatever happens.
    virtual void PaintSheet();
    // The sheet of the stored grid, or null when it cannot be made.
    HBITMAP MakeSheet();

    // What the worker draws of one font, copied on the window's thread at the start: the
    // worker never reads the font list, which its owner may change or free meanwhile.
    struct Entry
    {
        int id;
        zwstr face;
        zwstr name;
        BOOL substitute;
        DWORD type;
    };
    static void DrawEntry(const Entry& entry, CDC* dc, const RECT& cell, COLORREF colour);

private:
    static DWORD WorkerProc(void* self);

    std::vector<Entry> m_entries; // written before the worker starts, then only read by it
    BOOL m_bOnWorker;
    zThread m_worker;
    esFontList* m_pFontList = nullptr; // not owned
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    int m_nFontCount = 0;
    std::atomic<int> m_nState{0};
    int m_nColumns = 1;
    int m_nRows = 0;
    CBitmap* m_pSheet = nullptr; // owned; written by the worker before the state becomes 1
};

class xFontComboBox : public xComboBox
{
    DECLARE_DYNAMIC(xFontComboBox)
public:
    xFontComboBox() = default;
    ~xFontComboBox() override;

    // Toolbar mode: 0. Otherwise empties the list and answers 1; the arguments are unused.
    int Setup(int fontTypes, BYTE charset, BYTE pitch);
    // Dialog mode: frees every entry's description, then empties the list.
    void CleanUp();
    // Adds an entry; in dialog mode the combo owns the description from then on.
    int AddFont(esFontDesc* font);
    esFontDesc* GetFont(int index) const;
    esFontDesc* GetSelFont() const;
    // 0 while the combo has the focus; else selects the first entry whose description equals
    // font and answers 1, 0 when none does.
    int SelectFont(esFontDesc* font);
    // 0 while the user types in the field or when the selection already has the name; else
    // selects the first entry of that name (and character set, unless it is 1, the default
    // set) and answers 1; 0 when none matches.
    virtual int SelectFont(const WCHAR* name, BYTE charset);

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // The sort order of two entries (-1 for a missing one, which sorts first): their texts
    // without regard to case.
    virtual int CompareItem(int first, int second) const;

    // The type mark of a TrueType or device face with its top-left at (x, y); FALSE for a
    // substitute or another type, which show none.
    static BOOL DrawTypeIcon(const esFontDesc* font, HDC dc, int x, int y);
    static constexpr DWORD kDeviceFont = 0x2;
    static constexpr DWORD kTrueTypeFont = 0x4;
    static constexpr int kTypeIconWidth = 16;
    static constexpr int kTypeIconHeight = 14;

protected:
    void Init();
    void PreSubclassWindow() override;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class xFontComboBoxEx : public xFontComboBox
{
    DECLARE_DYNAMIC(xFontComboBoxEx)
public:
    explicit xFontComboBoxEx(xToolbarFontButton* owner = nullptr);

    // 0 when the stamp is the one last filled from; otherwise keeps it and answers 1.
    int CheckModifier(int stamp);
    int GetRecentFontCount() const { return m_nRecentFontCount; }
    void SetRecentFontCount(int count) { m_nRecentFontCount = count; }
    // Deletes the recent entries from the top of the list.
    void RemoveRecentItems();
    xToolbarFontButton* GetOwnerToolbarButton() const { return m_pOwner; }
    void SetOwnerToolbarButton(xToolbarFontButton* owner) { m_pOwner = owner; }
    int GetButtonHeight() const { return m_nButtonHeight; }

    // The face name of the selected entry's font; null without a selection or a font.
    const WCHAR* GetSelFontName() const;
    esFontItem* GetItemFont(int index) const;
    using xFontComboBox::SelectFont;
    // Shows name in the field with no entry selected, unless the user is typing in it.
    virtual int SelectFont(const WCHAR* name);

    // The field is as tall as the visual style's control, the entries zPixel(26).
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    // A selected entry its full name in the interface font; any other its face name in its own
    // face, a line under the last recent one.
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void OnDrawdownListBox() override;
    // Enter: the typed name is completed from the list (dropping it down when it is only a
    // prefix), and a whole name is the owner's input.
    void OnKeyReturn() override;

    // The preview painter's font list: only the first non-null one counts.
    static void SetFontList(esFontList* list);
    static esFontList* GetFontList();
    // Waits for the preview painter (at most its time-out); the program's exit path calls it.
    static void OnExitApp();
    static void DrawFontName(esFontItem* item, CDC* dc, const RECT& cell, COLORREF colour)
    {
        xFontNameMap::DrawFontName(item, dc, cell, colour);
    }

    static xFontNameMap m_font_map;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg void OnCbnSelchange();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    int m_nModifier = -1;
    int m_nButtonHeight;
    int m_nRecentFontCount = 0;
    xToolbarFontButton* m_pOwner;
};

// The size box of the dialogs: the program's size table (named sizes, then numbers), each
// entry's data its size in hundredths of a point.
class xFontSizeComboBox : public xTextComboBox
{
    DECLARE_DYNAMIC(xFontSizeComboBox)
public:
    xFontSizeComboBox() = default;

    void SetupList();
    // The selected entry's size; -1 without a selection.
    int GetFontSizeFromSel() const;
    // The first table entry of a size; -1 for any other.
    static int GetSelIndex(int size);
    // The size typed in the field (see GetFontSize).
    int GetFontSizeFromText(BOOL showMessage);
    // -2 for an empty text; a named size's size; -1 for a text that is no number (message
    // 1004) or a size outside 5 to 200 points (message 1003), the messages only with
    // showMessage; else hundredths of a point, two digits after the point taken.
    static int GetFontSize(const WCHAR* text, BOOL showMessage);
    // Selects the size's entry, or shows its name; nothing while the user types in the field
    // or when the field already reads that size.
    void SetFontSize(int size);
    int GetLastFreeSize() const { return m_nLastFreeSize; }

    void MeasureItem(LPMEASUREITEMSTRUCT item) override;

    static constexpr int kMinSize = 500;
    static constexpr int kMaxSize = 20000;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()

private:
    int m_nLastFreeSize = 1200;
};

class xFontSizeComboBoxEx : public xFontSizeComboBox
{
    DECLARE_DYNAMIC(xFontSizeComboBoxEx)
public:
    explicit xFontSizeComboBoxEx(xToolbarFontButton* owner = nullptr);

    xToolbarFontButton* GetOwnerToolbarButton() const { return m_pOwner; }
    void SetOwnerToolbarButton(xToolbarFontButton* owner) { m_pOwner = owner; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void OnKeyReturn() override;

protected:
    afx_msg void OnCbnSelchange();
    DECLARE_MESSAGE_MAP()

private:
    xToolbarFontButton* m_pOwner;
};
