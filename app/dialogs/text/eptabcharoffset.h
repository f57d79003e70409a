#pragma once
// The "Character spacing" page of the font dialog (template 851): character width, letter
// spacing, vertical position and side margins of the font group 0x5000. Each change is written
// into its item at once, marked modified, and the dialog's preview follows.
//
// Spacing and position are shown as a kind (none, more, less) and an amount; the item holds the
// signed amount. The page remembers the last amount typed, so switching the kind back and forth
// keeps it.
#include <afxwin.h>

#include "ui/controls/xcombobox.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropGroup;

constexpr UINT IDD_FONT_CHAROFFSET = 851;
constexpr int IDC_CHAROFF_WIDTH_PRESET = 5037;
constexpr int IDC_CHAROFF_WIDTH = 911;
constexpr int IDC_CHAROFF_SPACING_KIND = 5283;
constexpr int IDC_CHAROFF_SPACING = 5000;
constexpr int IDC_CHAROFF_POSITION_KIND = 5284;
constexpr int IDC_CHAROFF_POSITION = 5001;
constexpr int IDC_CHAROFF_MARGINS = 910;
constexpr int IDC_FONT_PREVIEW = 5634;

class epTabCharOffset : public xDialog
{
public:
    explicit epTabCharOffset(CWnd* parent);

    // Shows the single-valued items; the group is borrowed from the dialog's bag.
    void LoadFromGroup(esPropGroup* group);
    // The width of a preset entry; the custom entry (10) gives the last typed width.
    int WidthFromPreset(int index) const;
    // The preset entry of a width; 10 for a width the list does not hold.
    static int PresetFromWidth(int width);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    BOOL CheckDDX() override;

    int GetLastWidth() const { return m_nLastWidth; }
    int GetLastSpacing() const { return m_nLastSpacing; }
    int GetLastPosition() const { return m_nLastPosition; }

    xComboBox m_widthPreset, m_spacingKind, m_positionKind;
    xNumEdit m_width, m_spacing, m_position, m_margins;

protected:
    afx_msg void OnSelchangeWidth();
    afx_msg void OnSelchangeSpacingKind();
    afx_msg void OnSelchangePositionKind();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void OnKindChanged(CComboBox& kind, xNumEdit& edit, int last, WORD item);
    void LoadKind(WORD kindItem, WORD amountItem, CComboBox& kind, xNumEdit& edit, int& last);
    void WriteItem(WORD id, int value);
    void UpdatePreview();

    esPropGroup* m_pGroup = nullptr; // borrowed from the dialog's bag
    int m_nLastWidth = 100;
    int m_nLastSpacing = 0;
    int m_nLastPosition = 0;
};

// Draws the font dialog's preview for a page: into static 5634, or the fixed area when the page
// has none. With update the sample font follows the group first.
void epDrawFontPagePreview(xDialog* page, CDC* dc, BOOL update);
