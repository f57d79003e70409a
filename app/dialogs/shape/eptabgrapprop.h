#pragma once
// The object property dialog's graphic page (template 760, group 0x0500): the fill with its
// transparency and brightness, the pen's colour, transparency, style, width and caps, and the
// arrows at both ends. Each control shows its item only while the selected objects agree and is
// disabled when the objects report no such item; every change is written into its item at once.
// The two "Save as Default" boxes make OK store the pen and the arrows as the defaults of new
// lines, in the profile and in the library's settings.
#include <afxwin.h>

#include "app/dialogs/page/epbrushbutton.h"
#include "app/dialogs/controls/eplinecombos.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xtransbutton.h"

class esPropGroup;

constexpr UINT IDD_EPTABGRAPPROP = 760;
constexpr int IDC_GRAP_BRUSH = 5340;
constexpr int IDC_GRAP_FILLTRANS = 5341;
constexpr int IDC_GRAP_BRIGHT = 5259;
constexpr int IDC_GRAP_PENCOLOR = 5342;
constexpr int IDC_GRAP_PENTRANS = 1028;
constexpr int IDC_GRAP_PENSTYLE = 116;
constexpr int IDC_GRAP_WIDTH = 5258;
constexpr int IDC_GRAP_STARTCAP = 5629;
constexpr int IDC_GRAP_ENDCAP = 5630;
constexpr int IDC_GRAP_PENDEFAULT = 5870;
constexpr int IDC_GRAP_STARTARROW = 5243;
constexpr int IDC_GRAP_ENDARROW = 5244;
constexpr int IDC_GRAP_STARTSIZE = 5245;
constexpr int IDC_GRAP_ENDSIZE = 5018;
constexpr int IDC_GRAP_ARROWDEFAULT = 5871;
constexpr int IDC_GRAP_STARTARROW_LABEL = 5081;
constexpr int IDC_GRAP_ENDARROW_LABEL = 5304;
constexpr int IDC_GRAP_STARTSIZE_LABEL = 5303;
constexpr int IDC_GRAP_ENDSIZE_LABEL = 5305;

// What SaveDefaults stored.
enum : WORD
{
    EP_DEF_PEN_COLOR = 0x01,
    EP_DEF_PEN_ALPHA = 0x02,
    EP_DEF_PEN_WIDTH = 0x04,
    EP_DEF_PEN_STYLE = 0x08,
    EP_DEF_START_ARROW = 0x10,
    EP_DEF_START_SIZE = 0x20,
    EP_DEF_END_ARROW = 0x40,
    EP_DEF_END_SIZE = 0x80,
};

class epTabGrapProp : public xDialog
{
public:
    explicit epTabGrapProp(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Called by the dialog right after the page was added. The group is borrowed: it must
    // outlive the page.
    void LoadGroup(esPropGroup* group);
    BOOL OnChangeNotify(UINT id, long value) override;
    // Run by the dialog's OK: the pen and arrow defaults the checked boxes ask for; the flags
    // of what was stored.
    WORD SaveDefaults();

    int GetStartCap() const { return m_nStartCap; }
    int GetEndCap() const { return m_nEndCap; }
    esPropGroup* GetGroup() const { return m_pGroup; }

protected:
    afx_msg void OnSelchangeStartCap();
    afx_msg void OnSelchangeEndCap();
    DECLARE_MESSAGE_MAP()

private:
    epBrushButton m_brush;
    xTransButton m_fillTrans;
    xTransButton m_penTrans;
    xColorButton m_penColor;
    xNumEdit m_bright;
    xNumEdit m_width;
    epPenStyleComboBox m_penStyle;
    epLineCapComboBox m_startArrow;
    epLineCapComboBox m_endArrow;
    epArrowSizeComboBox m_startSize;
    epArrowSizeComboBox m_endSize;
    int m_nStartCap = -1;
    int m_nEndCap = -1;
    esPropGroup* m_pGroup = nullptr; // borrowed
};
