#pragma once
// The cell pages of the table-properties dialog: the frame grid page (cell margins, leading and
// background of any table) and, for a data table, the cell page that adds the outer margins
// and the title rows repeated on each page. Each change goes straight into the bag, marked.
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xtransbutton.h"

class esPropGroup;

constexpr UINT IDD_TABCELLPROP = 863;
constexpr UINT IDD_TABFRAMEGRID = 909;
constexpr int IDC_CELLPROP_TITLEROWS = 5296;
constexpr int IDC_CELLPROP_TITLEROWS_LABEL = 5297;
constexpr int IDC_CELLPROP_OUTER_LEFT = 5294;
constexpr int IDC_CELLPROP_OUTER_RIGHT = 5295;
constexpr int IDC_CELLPROP_OUTER_TOP = 5298;
constexpr int IDC_CELLPROP_OUTER_BOTTOM = 5299;
constexpr int IDC_CELLPROP_LEFT = 5288;
constexpr int IDC_CELLPROP_RIGHT = 5289;
constexpr int IDC_CELLPROP_TOP = 5290;
constexpr int IDC_CELLPROP_BOTTOM = 5291;
constexpr int IDC_CELLPROP_LEADING = 5292;
constexpr int IDC_CELLPROP_COLOR = 5336;
constexpr int IDC_CELLPROP_TRANS = 5338;
constexpr int IDC_CELLPROP_RESET = 5293;

class epTabFrameGrid : public xDialog
{
public:
    // The group is borrowed.
    epTabFrameGrid(esPropGroup* group, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // The colour after a new alpha: a scheme colour (below 0x1000000) keeps it in bits 8-15, an
    // ARGB colour in bits 24-31; 0 (no colour) stays 0.
    static DWORD ColourWithAlpha(DWORD colour, int alpha);

protected:
    epTabFrameGrid(UINT templateId, esPropGroup* group, CWnd* parent, int lengths);

    struct Length
    {
        int control;
        WORD item;
    };
    // The cell margins and leading first (both pages), then the outer margins (the cell page).
    static const Length kLengths[9];

    esPropGroup* m_pGroup;
    int m_nLengths;
    xNumEdit m_lengths[9];
    xColorButton m_colour;
    xTransButton m_trans;
};

class epTabCellProp : public epTabFrameGrid
{
public:
    epTabCellProp(esPropGroup* group, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    xNumEdit m_titleRows;
};
