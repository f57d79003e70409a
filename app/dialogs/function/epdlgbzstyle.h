#pragma once
// The dimension style dialog (924): lines and arrows (925), text (926) and, for the general and
// linear kinds (0 to 2), fit (927), each page with the live preview of sample dimensions in its
// top right corner. It edits the group 0x0700 of a bag its caller filled and writes back after
// OK: the drawing agent's selected dimensions, or a style entry of the dimension style manager.
// Every control reports its value into its item at once and the preview follows.
#include <afxwin.h>

#include "app/dialogs/controls/eplinecombos.h"
#include "app/dialogs/function/epdimprview.h"
#include "app/dialogs/text/epfontboxes.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xtab.h"

class esPropGroup;
class esPropItem;
class esPropManager;

constexpr UINT IDD_BZ_STYLE = 924;
constexpr UINT IDD_BZ_POINTER = 925;
constexpr UINT IDD_BZ_TEXT = 926;
constexpr UINT IDD_BZ_AUTO = 927;
constexpr int IDC_BZ_TAB = 5154;
constexpr int IDC_BZ_STYLE_OK = 5063;
constexpr int IDC_BZ_STYLE_CANCEL = 5064;
constexpr int IDC_BZ_PREVIEW = 5634;

// Lines and arrows.
constexpr int IDC_BZ_ARROW1 = 5394;
constexpr int IDC_BZ_ARROW2 = 5395;
constexpr int IDC_BZ_ARROW_LEADER = 5034;
constexpr int IDC_BZ_ARROW_SIZE = 5396;
constexpr int IDC_BZ_LINE_COLOR = 5389;
constexpr int IDC_BZ_LINE_WIDTH = 5397;
constexpr int IDC_BZ_BASE_SPACING = 5391;
constexpr int IDC_BZ_EXT_COLOR = 5390;
constexpr int IDC_BZ_EXT_WIDTH = 5398;
constexpr int IDC_BZ_EXT_BEYOND = 5392;
constexpr int IDC_BZ_EXT_OFFSET = 5393;
constexpr int IDC_BZ_LINE_STYLE = 5399;
constexpr int IDC_BZ_HIDE_DIM1 = 5403;
constexpr int IDC_BZ_HIDE_DIM2 = 5404;
constexpr int IDC_BZ_HIDE_EXT1 = 5405;
constexpr int IDC_BZ_HIDE_EXT2 = 5406;
// Text.
constexpr int IDC_BZ_FONT1 = 119;
constexpr int IDC_BZ_FONT2 = 120;
constexpr int IDC_BZ_WIDTH1 = 5412;
constexpr int IDC_BZ_WIDTH2 = 5413;
constexpr int IDC_BZ_STYLE1 = 5274;
constexpr int IDC_BZ_STYLE2 = 5276;
constexpr int IDC_BZ_SIZE = 5275;
constexpr int IDC_BZ_TEXT_COLOR = 5337;
constexpr int IDC_BZ_BACK_COLOR = 5336;
constexpr int IDC_BZ_VERTICAL = 5381;
constexpr int IDC_BZ_HORIZONTAL = 5380;
constexpr int IDC_BZ_BORDER = 5383;
// Radio groups (alignment on the text page, fit on the fit page) start at this id.
constexpr int IDC_BZ_RADIO0 = 5016;
// Fit.
constexpr int IDC_BZ_BESIDE = 5385;
constexpr int IDC_BZ_OVER = 5386;
constexpr int IDC_BZ_SUPPRESS = 5387;
constexpr int IDC_BZ_NO_LEADER = 5388;

class epDlgBzStyle;

// Declares in a page with its own controls the page's side: its start, its controls, its load
// from the group and its controls' changes.
#define EP_TAB_BZ_PAGE_OVERRIDES                                                                             \
    BOOL OnInitDialog() override;                                                                            \
    void DoDataExchange(CDataExchange* dx) override;                                                         \
    void LoadFromGroup(esPropGroup* group) override;                                                         \
    BOOL OnChangeNotify(UINT id, long value) override

// What the three pages share: the group they edit, the check boxes that may show mixed
// values, the preview drawn into frame 5634 and the item writes.
class epTabBzPage : public xDialog
{
public:
    epTabBzPage(UINT templateId, CWnd* parent);
    BOOL OnInitDialog() override;

    // Fills the controls from the group (borrowed; it must outlive the page). Until then the
    // page ignores its controls.
    virtual void LoadFromGroup(esPropGroup* group) = 0;
    esPropGroup* GetGroup() const { return m_pGroup; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

    epDlgBzStyle* GetStyleDialog();
    // The preview again after a change, with the shared text setting of id (0: none).
    void RefreshPreview(UINT id, int value);
    // Sets the item and marks it changed; nothing without it. A check reporting 2 only keeps
    // the objects' mixed values.
    esPropItem* Report(WORD id, long value, BOOL isCheck);
    // The check box of a flag item: its value, 2 for mixed (the box then offers three states),
    // disabled without the item.
    void LoadCheck(UINT control, WORD id);
    // The three-state cycle of a check that may show mixed values: mixed only when the objects
    // differed.
    int ReadCheck(UINT control);
    // A radio group of count buttons from first: the item's value, disabled without it.
    void LoadRadios(UINT first, int count, WORD id);
    void LoadList(CComboBox& combo, WORD id);
    void LoadEdit(xNumEdit& edit, WORD id);

    esPropGroup* m_pGroup = nullptr; // borrowed
};

// Lines and arrows.
class epTabBzPointer : public epTabBzPage
{
public:
    explicit epTabBzPointer(CWnd* parent);
    EP_TAB_BZ_PAGE_OVERRIDES;

protected:
    afx_msg void OnHideClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    xColorButton m_lineColor;
    xColorButton m_extColor;
    epPenWidthComboBox m_lineWidth;
    epPenWidthComboBox m_extWidth;
    epPenStyleComboBox m_lineStyle;
    xNumEdit m_baseSpacing;
    xNumEdit m_extBeyond;
    xNumEdit m_extOffset;
    epLineCapComboBox m_arrow1;
    epLineCapComboBox m_arrow2;
    epLineCapComboBox m_arrowLeader;
    epArrowSizeComboBox m_arrowSize;
};

// Text.
class epTabBzText : public epTabBzPage
{
public:
    explicit epTabBzText(CWnd* parent);
    EP_TAB_BZ_PAGE_OVERRIDES;
    // A size written to 0x708 and the preview; nothing for a negative (unreadable) size or one
    // the item already holds.
    void TakeSize(int size);

protected:
    afx_msg void OnFont1();
    afx_msg void OnFont2();
    afx_msg void OnSizeSelected();
    afx_msg void OnSizeTyped();
    afx_msg void OnAlignClicked(UINT id);
    afx_msg void OnBorderClicked();
    DECLARE_MESSAGE_MAP()

private:
    void ReportFont(epFontComboBox& combo, WORD id);

    epFontComboBox m_font1;
    epFontComboBox m_font2;
    xFontSizeComboBox m_size;
    xNumEdit m_width1;
    xNumEdit m_width2;
    xCboStrBox m_style1;
    xCboStrBox m_style2;
    xCboStrBox m_vertical;
    xCboStrBox m_horizontal;
    xColorButton m_textColor;
    xColorButton m_backColor;
};

// Fit.
class epTabBzAuto : public epTabBzPage
{
public:
    explicit epTabBzAuto(CWnd* parent);
    void LoadFromGroup(esPropGroup* group) override;

protected:
    afx_msg void OnFitClicked(UINT id);
    afx_msg void OnPlaceClicked(UINT id);
    afx_msg void OnSuppressClicked();
    afx_msg void OnLeaderClicked();
    DECLARE_MESSAGE_MAP()
};

class epDlgBzStyle : public xDialog
{
public:
    explicit epDlgBzStyle(CWnd* parent);

    // Borrowed; handed in before the dialog runs.
    void SetPropManager(esPropManager* bag) { m_pBag = bag; }
    // The preview's documents come from folder (a complete prefix) rather than the program's
    // "preview\" (tests).
    void SetPreviewFolder(const WCHAR* folder) { m_strPreviewFolder = folder ? folder : u""; }

    // The bag again into the preview, the shared text setting of id (0: none), then the
    // preview into the stored rectangle of dc.
    void UpdatePreview(CDC* dc, UINT id, int value);
    epDimPrview& GetPreview() { return m_preview; }
    xTab& GetTab() { return m_tab; }
    epTabBzText* GetTextPage() const { return m_pText; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    afx_msg void OnOk();
    afx_msg void OnCancelButton();
    DECLARE_MESSAGE_MAP()

private:
    template <class Page> Page* AddFilled(Page* page, UINT resource, UINT title, esPropGroup* group);

    epDimPrview m_preview;
    xTab m_tab;
    esPropManager* m_pBag = nullptr; // borrowed
    epTabBzText* m_pText = nullptr;  // owned by the tab
    zwstr m_strPreviewFolder;
};
