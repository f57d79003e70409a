#pragma once
// The bullet and numbering presets dialog: two pages of one class (bullets, numbering), each a
// grid of seven editable presets and a no-bullet cell with the list's options (hanging indent,
// space after the bullet, its alignment and, for numbering, automatic or continued numbering
// with a start number). It reads and writes group 0x5100 of the caller's bag; the presets are the
// program-wide galleries, stored whenever a page of that kind ends with OK.
#include <afxwin.h>

#include "document/style/esbultstyle.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xtab.h"

class esBulletsManager;
class esPropGroup;
class esPropManager;
class esStyleSheet;

constexpr UINT IDD_USYMBOL = 984;
constexpr UINT IDD_USYMBOL_PAGE = 985;
constexpr int IDC_USYMBOL_TAB = 5154;
constexpr int IDC_USYMBOL_GRID = 5634;
constexpr int IDC_USYMBOL_RESET = 3;
constexpr int IDC_USYMBOL_CUSTOMIZE = 5457;
constexpr int IDC_USYMBOL_HANGING = 5013;
constexpr int IDC_USYMBOL_HANGING_BY = 5459;
constexpr int IDC_USYMBOL_LEADING = 5664;
constexpr int IDC_USYMBOL_ALIGN = 5456;
constexpr int IDC_USYMBOL_NUMBER_GROUP = 5327;
constexpr int IDC_USYMBOL_MODE_LABEL = 5313;
constexpr int IDC_USYMBOL_AUTOMATIC = 5016;
constexpr int IDC_USYMBOL_CONTINUE = 5017;
constexpr int IDC_USYMBOL_START_LABEL = 5632;
constexpr int IDC_USYMBOL_START = 5734;
// OK of a page that had nothing to save.
constexpr INT_PTR IDUNCHANGED = 32967;

// Change bits of a page.
enum : DWORD
{
    EP_USYM_ALIGN = 0x100,
    EP_USYM_LEADING = 0x200,
    EP_USYM_HANGING = 0x800,
    EP_USYM_BULLET = 0x1000,
    EP_USYM_CONTINUE = 0x2000,
    EP_USYM_START = 0x4000,
};

class epTabUSymbol : public xDialog
{
public:
    // Borrowed: the sheet and the group outlive the page.
    epTabUSymbol(esStyleSheet* sheet, esPropGroup* group, int startNumberAllowed);

    BOOL OnInitDialog() override;
    BOOL OnChangeNotify(UINT id, long value) override;
    BOOL CheckDDX() override;
    // kind 1 bullets, 2 numbering; TRUE when the selection has a head of that kind.
    BOOL LoadBulletPage(int kind, esBulletsManager* presets);
    // 1 saved, 0 nothing to save, -1 invalid input.
    int SaveBulletPage();

    int GetKind() const { return m_nKind; }
    // -1 none matched, 0 no bullet, 1 to 7 a preset.
    int GetSelectedCell() const { return m_nCell; }
    int GetHangingIndex() const { return m_nHanging; }
    DWORD GetChanges() const { return m_dwChanges; }
    // The cell under a point of the page's client area, -1 outside the grid.
    int CellAt(POINT point) const;
    // The cell's rectangle in the page's client area.
    RECT CellRect(int cell) const;
    // The rectangle that marks the selected cell.
    static RECT MarkRect(const RECT& cell);
    // The preset cell (index + 1) equal to probe for the page's kind; 0 for no head; -1 none.
    static int FindPresetCell(const esBulletObj& probe, const esBulletObj* presets, int kind);
    // The stored hanging indent of a list index with its amounts; bit 30 added when kept.
    static DWORD HangingValue(int index, int relative, int absolute, BOOL bit30);
    // The label a preset shows on sample line i (0 to 2).
    static zwstr SampleLabel(const esBulletObj& preset, int kind, int line, int start);
    // Draws a preset into a cell.
    static void DrawBulletSample(HDC hdc, esBulletObj& preset, int align, int kind, const RECT& cell, int start);

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnCustomizePreset();
    afx_msg void OnResetPresets();
    afx_msg void OnNumberModeRadio();
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    esBulletObj* Presets() const;
    void LoadSelection(int kind);
    void LoadHanging();
    void LoadOptions();
    void UpdateHangingEdit();
    void UpdateBulletButtons();
    void DrawBulletGrid(HDC hdc);
    void WriteOptions(esPropGroup* group);

    esStyleSheet* m_pSheet;
    esPropGroup* m_pGroup;
    esBulletsManager* m_pPresets = nullptr;
    int m_nStartAllowed;
    int m_nKind = 1;
    int m_nCell = -1;
    int m_nHanging = -1;
    int m_nRelative = 150;
    int m_nAbsolute = 80;
    int m_nAlign = 1;
    int m_nLeading = 0;
    int m_nStart = 0;
    int m_nContinue = 0;
    BOOL m_bBit30 = FALSE;
    DWORD m_dwChanges = 0;
    BOOL m_bReady = FALSE;

    xNumEdit m_hangingBy;
    xNumEdit m_leading;
    xNumEdit m_start;
    xCboStrBox m_hangingList;
    xCboStrBox m_alignList;
};

class epDlgUSymbol : public xDialog
{
public:
    // Borrowed; numbering is the numbering page's start-number switch (0: no start number).
    epDlgUSymbol(esPropManager* manager, esBulletsManager* presets, int numbering, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Null before OnInitDialog and after the window is gone.
    epTabUSymbol* GetPage(int kind) const { return kind == 1 ? m_pBullets : m_pNumbers; }

protected:
    afx_msg void OnUSymbolOk();
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    esPropManager* m_pManager;
    esBulletsManager* m_pPresets;
    int m_nNumbering;
    xTab m_tab;
    epTabUSymbol* m_pBullets = nullptr;
    epTabUSymbol* m_pNumbers = nullptr;
};
