#pragma once
// The colour scheme dialog: the favourites ("ColorSchemes.Sav"), the schemes of the current
// page's master (when opened for a page) and an editor of the working scheme. A click in a list
// makes that scheme the working one; the editor recolours it as a whole or slot by slot. The
// caller takes the result after IDOK and, for a page, the colour-sheet indexes of the master's
// edited list.
//
// The favourites file is written only when the list changed, and never when it existed but could
// not be read: an empty list must not replace the user's file.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "document/style/escolorscheme.h"
#include "ui/controls/xcolorbutton.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xstripbuttons.h"
#include "ui/controls/xtab.h"

class esMstPage;
class epDlgColorScheme;

constexpr UINT IDD_EPDLGCOLORSCHEME = 1951;
constexpr UINT IDD_EPTABSTDCOLORSCHEME = 1952;
constexpr UINT IDD_EPTABCUSCOLORSCHEME = 1953;
constexpr int IDC_CSCHEME_TAB = 5154;
constexpr int IDC_CSCHEME_AUTOPREVIEW = 5046;
constexpr int IDC_CSCHEME_SETDEFAULT = 5047;
// The list page.
constexpr int IDC_CSCHEME_LIST = 5114;
constexpr int IDC_CSCHEME_LISTPLACE = 5711;
constexpr int IDC_CSCHEME_HINT = 5632;
constexpr int IDC_CSCHEME_DELETE = 820;
constexpr int IDC_CSCHEME_REMOVEALL = 523;
// The editor page.
constexpr int IDC_CSCHEME_SWAP = 5046;
constexpr int IDC_CSCHEME_SYNC = 5872;
constexpr int IDC_CSCHEME_ADDFAV = 5713;
constexpr int IDC_CSCHEME_ADDDOC = 5714;
constexpr int IDC_CSCHEME_APPLYTO = 5013;
constexpr int IDC_CSCHEME_PREVIEW = 5634;
constexpr int kSchemeButtons[12] = {820, 821, 822, 5143, 5144, 823, 824, 825, 5699, 5700, 5701, 5702};
constexpr int kSchemeCaptions[4] = {5327, 5328, 5329, 5330};
constexpr int kSchemeSliders[6] = {5729, 5730, 5731, 5732, 5733, 5734};
constexpr int kSchemeEdits[6] = {5000, 5001, 5028, 5029, 5003, 5005};
// The notification of a replaced working scheme.
constexpr UINT kSchemeReplaced = 15;
// Messages: added, already in the list, delete the selected scheme?
constexpr UINT IDS_CSCHEME_ADDED = 3381;
constexpr UINT IDS_CSCHEME_EXISTS = 3382;
constexpr UINT IDS_CSCHEME_ASKDELETE = 3383;

// The scrolling list of scheme samples, four to a row and three rows to a page.
class epWndColorSchem : public CWnd
{
public:
    epWndColorSchem() : m_list(nullptr) {}
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);

    esColorSheet& GetList() { return m_list; }
    int GetCount() const { return m_list.GetCount(); }
    int GetSelection() const { return m_nSel; }
    void SetSelection(int index);
    void SetWorkingScheme(esColorScheme* scheme) { m_pWorking = scheme; }
    void SetDocumentFlag(BOOL on) { m_bDocument = on; }
    BOOL IsDocumentList() const { return m_bDocument; }
    int GetScrollRow() const { return m_nScrollRow; }
    void ScrollToRow(int row);

    // Cells from the client size; the scroll range in rows.
    void Layout();
    // The cell of scheme i in list coordinates (unscrolled); FALSE out of range.
    BOOL GetCellRect(int index, RECT* rect) const;
    // The cell of scheme i as drawn in client coordinates now.
    BOOL GetDrawnCellRect(int index, RECT* rect) const;
    int HitTest(POINT client) const;
    // A copy of scheme appended unless an equal one is listed; 1 when added. Tells the user.
    int AddScheme(const esColorScheme* scheme);
    // Without an equal listed scheme; -1 when none.
    int FindScheme(const esColorScheme* scheme);
    void DeleteSelected();
    void RemoveAll();
    // One draw of the whole client onto dc.
    void Paint(CDC* dc);
    // The pitch of one row: the cell height and the gap.
    int RowPitch() const { return m_nCellHeight + 5; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int FirstDrawn() const;
    int LastDrawn() const;

    esColorSheet m_list;
    int m_nSel = -1;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    int m_nRows = 0;
    int m_nScrollRow = 0;
    esColorScheme* m_pWorking = nullptr;
    BOOL m_bDocument = FALSE;
};

// A list page: the favourites (no sheet) or the master page's schemes.
class epTabStdColorScheme : public xDialog
{
public:
    epTabStdColorScheme(esColorSheet* sheet, esMstPage* page, esColorScheme* working);

    BOOL OnInitDialog() override;
    BOOL OnChangeNotify(UINT id, long value) override;
    void OnButtonClicked(UINT id) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateButtons();
    epWndColorSchem& GetListWnd() { return m_wnd; }
    // The favourites file existed but could not be read.
    BOOL IsUnreadable() const { return m_bUnreadable; }
    // The list changed since it was loaded.
    BOOL IsChanged() { return m_wnd.GetList().GetChanges() != m_nLoadedChanges; }
    // Selects the first listed scheme equal to the working one; its index or -1.
    int SelectWorking();

    // Favourites into list: "ColorSchemes.Sav"; a missing file or one of a newer version gives
    // the standard schemes (0), one that cannot be read an empty list (-1); 1 when read.
    static int LoadFavourites(esColorSheet& list);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void LoadList();

    epWndColorSchem m_wnd;
    esColorSheet* m_pSheet;
    esMstPage* m_pPage;
    esColorScheme* m_pWorking;
    BOOL m_bUnreadable = FALSE;
    unsigned m_nLoadedChanges = 0;
};

// The editor of the working scheme.
class epTabCusColorScheme : public xDialog
{
public:
    explicit epTabCusColorScheme(esColorScheme* working);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    void OnButtonClicked(UINT id) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTabActive() override;
    BOOL CheckDDX() override;
    int GetApplyTo();
    esColorScheme* GetCorresponding() const { return m_pCorresponding; }
    // The six offsets now applied: hue, gray, light, red, green, blue.
    const int* GetOffsets() const { return m_values; }

    void TakeSnapshot();
    void UpdateCaptions();
    // With a document list: its first scheme equal to the working one, selected there.
    void LookUpCorresponding(BOOL syncOnWhenFound);
    void PaintPreview(CDC* dc);

    // adjust(a, x, max) of the overall adjustment: towards max for x > 0, towards 0 below.
    static int AdjustValue(int a, int x, int max);
    // The twelve snapshot colours shifted by the six offsets (-100 to 100).
    static void AdjustColors(const DWORD* snapshot, const int* offsets, DWORD* out);

    xColorButtonEx m_buttons[12];
    xNumEdit m_edits[6];
    xSliderButton m_sliders[6];

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ShowColors();
    void ApplyAdjustment();
    void AfterChange(UINT id);
    void RedrawPreview();
    epDlgColorScheme* Owner();

    esColorScheme* m_pWorking;
    esColorScheme* m_pCorresponding = nullptr;
    DWORD m_snapshot[12] = {};
    int m_values[6] = {};
    zwstr m_captions[4];
    int m_nApplyTo = 0;
};

class epDlgColorScheme : public epModalDialog
{
public:
    epDlgColorScheme(esColorSheet* sheet, esMstPage* page, CWnd* parent);

    void SetColorScheme(const esColorScheme* scheme);
    esColorScheme* GetColorScheme() { return &m_result; }
    esColorScheme* GetWorkingScheme() { return &m_working; }
    const WORD* GetSchemeIndexes(WORD& count) const
    {
        count = (WORD)m_indexes.size();
        return m_indexes.empty() ? nullptr : m_indexes.data();
    }
    int GetApplyTo() const { return m_nApplyTo; }
    esMstPage* GetPage() const { return m_pPage; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnButtonClicked(UINT id) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    // The editor changed the working scheme: the preview follows.
    void OnWorkingChanged();

    epTabStdColorScheme* GetFavourites() const { return m_pFavourites; }
    epTabStdColorScheme* GetDocumentList() const { return m_pDocument; }
    epTabCusColorScheme* GetEditor() const { return m_pEditor; }
    // The other list of a list page (null without a document list).
    epTabStdColorScheme* OtherList(const epTabStdColorScheme* page) const;

    xTab m_tab;

    // Process-wide: the auto-preview flag and the sync check box.
    static BOOL s_bAutoPreview;
    static int s_nSyncState;

private:
    void InvalidateActiveView();

    esColorScheme m_result;
    esColorScheme m_working;
    esColorScheme m_initial;
    esColorSheet* m_pSheet;
    esMstPage* m_pPage;
    epTabStdColorScheme* m_pFavourites = nullptr; // owned by the tab control
    epTabStdColorScheme* m_pDocument = nullptr;   // owned by the tab control
    epTabCusColorScheme* m_pEditor = nullptr;     // owned by the tab control
    int m_nApplyTo = 0;
    std::vector<WORD> m_indexes;
};
