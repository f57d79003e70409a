#pragma once
// The item template's colour editor: the distinct colours of the template's shapes, shifted
// together or one by one in hue, saturation and lightness or in red, green and blue, replaced by
// a picked colour, made fixed where they follow the colour scheme, or restored; the recoloured
// copy shows live and is the caller's after OK.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "base/znocopy.h"
#include "document/dimensions/esedgegraph.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xstripbuttons.h"

class esEdgeStyle;
class esStyleSheet;
class esColorScheme;

constexpr UINT IDD_EDGECOLOURS = 2209;
constexpr int IDC_EDGECOL_PREVIEW = 5606;
constexpr int IDC_EDGECOL_FIX_AUTO = 820;
constexpr int IDC_EDGECOL_LIST = 5114;
constexpr int IDC_EDGECOL_ALL = 5046;
constexpr int IDC_EDGECOL_EDIT = 822;
constexpr int IDC_EDGECOL_RESET = 821;
// The six rows: slider and edit of hue, saturation, lightness, red, green and blue.
constexpr int kEdgeColSliders[6] = {5729, 5730, 5731, 5732, 5733, 5734};
constexpr int kEdgeColEdits[6] = {5000, 5001, 5028, 5029, 5003, 5005};

// One distinct colour: the reference shifts start from, the one written into the shapes, and
// that one resolved through the scheme.
class epEdgeColorItem
{
public:
    void Set(DWORD reference, const esColorScheme* scheme);
    // Shifts of -100..100 from the base: hue, saturation, lightness, red, green, blue.
    void Adjust(int h, int s, int v, int r, int g, int b, const esColorScheme* scheme);
    void Commit() { base = current; }
    // A scheme reference rather than a plain colour.
    BOOL IsAuto() const { return current != resolved; }
    // A reference resolved through the scheme (the colour set without one).
    static DWORD Resolve(DWORD reference, const esColorScheme* scheme);

    DWORD base = 0;
    DWORD current = 0;
    DWORD resolved = 0;
};

class epColorList : public CListBox
{
public:
    explicit epColorList(const std::vector<epEdgeColorItem>& items) : m_items(items) {}
    static int RowHeight();
    // Called by the dialog for the list's owner-draw messages.
    void MeasureItem(LPMEASUREITEMSTRUCT item);
    void DrawItem(LPDRAWITEMSTRUCT item);

private:
    const std::vector<epEdgeColorItem>& m_items;
};

class epEdgeColorEditor : public xDialog
{
public:
    // Works on a copy of the template; the sheet and scheme are borrowed.
    epEdgeColorEditor(const esEdgeStyle* style, esStyleSheet* sheet, esColorScheme* scheme, CWnd* parent);
    ~epEdgeColorEditor() override;
    Z_NO_COPY(epEdgeColorEditor);

    // Fills the colour lists; FALSE when the template uses no colour.
    BOOL CollectColors();
    // The recoloured copy, the caller's from now on.
    esEdgeStyle* TakeEdgeStyle() { return m_pStyle.release(); }
    const std::vector<epEdgeColorItem>& GetItems() const { return m_items; }
    const std::vector<ESCOLORITEM>& GetUses() const { return m_uses; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void ApplyAdjustment();
    void ApplyColors();
    void CommitAndResetSliders();
    void ResetAll();
    void RemoveAutoColors();

protected:
    afx_msg void OnPaint();
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateButtons();
    void EditColor();
    void DrawPreview(CDC* dc);

    std::unique_ptr<esEdgeStyle> m_pStyle;
    esStyleSheet* m_pSheet;
    esColorScheme* m_pScheme;
    std::vector<ESCOLORITEM> m_uses;
    std::vector<epEdgeColorItem> m_items;
    std::vector<DWORD> m_original;
    BOOL m_bAuto = FALSE;
    int m_values[6] = {};
    xNumEdit m_edits[6];
    xSliderButton m_sliders[6];
    epColorList m_list{m_items};
};
