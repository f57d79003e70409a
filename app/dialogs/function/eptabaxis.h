#pragma once
// The axis style pages of the function-curve dialog: the X and Y axis pages (one class, made
// twice), the axis lines, the grid and the label text. Each page reads the dialog's property bag
// once, when its window is made, and sends every change at once to the dialog through
// OnChangeNotify (item id, value); the pages own no axis data and never read the bag again.
//
// An item missing from the bag leaves its control empty (or unselected); the dialog then
// ignores that control's changes.
#include <afxwin.h>

#include <string>

#include "app/dialogs/controls/eplinecombos.h"
#include "app/dialogs/text/epfontboxes.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xfontcombobox.h"
#include "ui/controls/xnumedit.h"

class esPropGroup;
class esPropItem;
class esPropManager;

constexpr UINT IDD_AXIS_XY = 1882;
constexpr UINT IDD_AXIS_LINES = 1886;
constexpr UINT IDD_AXIS_GRID = 1891;
constexpr UINT IDD_AXIS_TEXT = 1892;

// The X and Y axis page.
constexpr int IDC_AXXY_ARROWDIR = 5013;
constexpr int IDC_AXXY_SCALEPOS = 5014;
constexpr int IDC_AXXY_SCALESTYLE = 5030;
constexpr int IDC_AXXY_MARKER = 5034;
constexpr int IDC_AXXY_GRIDSTYLE = 5033;
constexpr int IDC_AXXY_RADIAN = 5047;
constexpr int IDC_AXXY_SPACE = 5028;
constexpr int IDC_AXXY_MINCOUNT = 5003;
constexpr int IDC_AXXY_ORIGIN = 5005;
constexpr int IDC_AXXY_INCREMENT = 5031;
constexpr int IDC_AXXY_DECIMALS = 5029;
constexpr int IDC_AXXY_MARKORIGIN = 5046;
// The lines page.
constexpr int IDC_AXLN_WIDTH = 5000;
constexpr int IDC_AXLN_STYLE = 5013;
constexpr int IDC_AXLN_COLOUR = 821;
constexpr int IDC_AXLN_CAP = 5030;
constexpr int IDC_AXLN_ARROWSIZE = 5014;
constexpr int IDC_AXLN_LONGWIDTH = 5001;
constexpr int IDC_AXLN_LONGHEIGHT = 5029;
constexpr int IDC_AXLN_LONGCOLOUR = 822;
constexpr int IDC_AXLN_SHORTWIDTH = 5028;
constexpr int IDC_AXLN_SHORTCOLOUR = 823;
// The grid page: maximum, medium and minimum lines, then the background.
constexpr int IDC_AXGR_WIDTHS[3] = {5000, 5001, 5028};
constexpr int IDC_AXGR_STYLES[3] = {5013, 5014, 5030};
constexpr int IDC_AXGR_COLOURS[3] = {821, 822, 823};
constexpr int IDC_AXGR_BACKGROUND = 824;
// The text page.
constexpr int IDC_AXTX_FONT = 5013;
constexpr int IDC_AXTX_STYLE = 5031;
constexpr int IDC_AXTX_SIZE = 5034;
constexpr int IDC_AXTX_COLOUR = 820;
constexpr int IDC_AXTX_UNITSABOVE = 5046;
constexpr int IDC_AXTX_XLABELS = 5047;
constexpr int IDC_AXTX_YLABELS = 5048;
constexpr int IDC_AXTX_ORIGIN = 5049;

// The bag's readers shared by the pages.
namespace axispage
{
// The item when the group holds it.
esPropItem* FindItem(esPropGroup* group, UINT id);
// One value (loaded or set), not the mixed values of several objects.
bool HoldsOneValue(esPropItem* item);
// The value whatever the item's kind: DWORD items give their bits, the others their int.
long ItemValue(esPropItem* item);
// The item's int value when it holds one, else empty; then the item becomes the notify id.
void LoadNumEdit(esPropGroup* group, xNumEdit& edit, UINT id);
void LoadColorButton(esPropGroup* group, xColorButtonEx& button, UINT id);
// Selects the entry of the item's value when it holds one; otherwise the selection stays.
void LoadComboSel(esPropGroup* group, CComboBox& combo, UINT id);
} // namespace axispage

// The X axis (selector 1) or the Y axis (selector 0) page.
class epTabAxis_XY : public xDialog
{
public:
    epTabAxis_XY(int axis, esPropManager* bag, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Keeps the user on the page while the increment does not read.
    BOOL CheckDDX() override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // The page's item for an X item id: the same id on the X page, id + 16 on the Y page (the
    // mark-origin item 3138 becomes 3139).
    UINT Item(UINT xItem) const;
    // Reads the increment's text: 0 read (and sent with send), 1 malformed, 2 zero or too
    // long, 3 a fraction with a zero part, 4 more than four decimals.
    int ParseIncrement(BOOL send);
    void ShowIncrement(DWORD value);
    // The same over a text; value is set only for result 0.
    static int ParseIncrementText(const std::u16string& text, DWORD& value);
    static std::u16string FormatIncrement(DWORD value);

    int GetAxis() const { return m_nAxis; }

    xNumEdit m_space, m_minCount, m_origin, m_decimals;
    CComboBox m_increment;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnCheckClicked(UINT id, UINT item);

    int m_nAxis;
    esPropManager* m_pBag;
    // Set while the page writes the increment's text itself.
    BOOL m_bLoading = FALSE;
};

// Declares in an axis lines, grid or text page the page's side: its controls, its start and
// its controls' changes.
#define EP_TAB_AXIS_PAGE_OVERRIDES                                                                           \
    void DoDataExchange(CDataExchange* dx) override;                                                         \
    BOOL OnInitDialog() override;                                                                            \
    BOOL OnChangeNotify(UINT id, long value) override

// The axis lines, grid and text pages: each reads and writes groups of one property bag.
class epTabAxisPage : public xDialog
{
protected:
    epTabAxisPage(UINT templateId, esPropManager* bag, CWnd* parent);
    // The bag's group of the id; none without a bag.
    esPropGroup* FindGroup(WORD id) const;

private:
    esPropManager* m_pBag;
};

class epTabAxisLines : public epTabAxisPage
{
public:
    epTabAxisLines(esPropManager* bag, CWnd* parent);
    // A change: the pen width goes up × 4 and the arrow size entry + 1; everything else as it is.
    EP_TAB_AXIS_PAGE_OVERRIDES;

    xNumEdit m_width, m_longWidth, m_longHeight, m_shortWidth;
    epPenStyleComboBox m_penStyle;
    epLineCapComboBox m_cap;
    epArrowSizeComboBox m_arrowSize;
    xColorButtonEx m_penColour, m_longColour, m_shortColour;
};

class epTabAxisGrid : public epTabAxisPage
{
public:
    epTabAxisGrid(esPropManager* bag, CWnd* parent);
    EP_TAB_AXIS_PAGE_OVERRIDES;

    xNumEdit m_widths[3];
    epLineStyleComboBox m_styles[3];
    xColorButtonEx m_colours[3];
    xColorButtonEx m_background;
};

class epTabAxisText : public epTabAxisPage
{
public:
    epTabAxisText(esPropManager* bag, CWnd* parent);
    EP_TAB_AXIS_PAGE_OVERRIDES;

    epFontComboBox m_font;
    xFontSizeComboBox m_size;
    CComboBox m_style;
    xColorButtonEx m_colour;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()
};
