#pragma once
// The "Font" page of the font dialog (template 849): faces for Asian and Latin characters,
// size, style, text and highlight colours, underline and effects of the font group 0x5000.
// Each change is written into its item at once and marked modified; the dialog's preview
// follows. A value is shown only where every selected character has the same one; the effect
// boxes show the third state where they differ.
#include <afxwin.h>

#include "app/dialogs/text/epfontboxes.h"
#include "app/dialogs/text/epfontboxevents.h"
#include "app/dialogs/text/epulinestylecombobox.h"
#include "app/dialogs/controls/epfontsizebox.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"

class esPropGroup;

constexpr UINT IDD_FONT_PAGE = 849;
constexpr int IDC_FONT_ASIAN = 119;
constexpr int IDC_FONT_LATIN = 120;
constexpr int IDC_FONT_ASIAN_LABEL = 5661;
constexpr int IDC_FONT_LATIN_LABEL = 5662;
constexpr int IDC_FONT_ASIAN_SAME = 5864;
constexpr int IDC_FONT_LATIN_SAME = 5865;
constexpr int IDC_FONT_SIZE = 5275;
constexpr int IDC_FONT_STYLE = 5274;
constexpr int IDC_FONT_TEXT_COLOR = 5333;
constexpr int IDC_FONT_UNDER_COLOR = 5334;
constexpr int IDC_FONT_HIGHLIGHT = 5335;
constexpr int IDC_FONT_UNDERLINE = 5031;
constexpr int IDC_FONT_STRIKE = 5276;
constexpr int IDC_FONT_DSTRIKE = 5277;
constexpr int IDC_FONT_SHADOW = 5278;
constexpr int IDC_FONT_OUTLINE = 5279;
constexpr int IDC_FONT_EMBOSS = 5280;
constexpr int IDC_FONT_ENGRAVE = 5281;
constexpr int IDC_FONT_EMPHASIS = 5282;

// Notification ids of the colour buttons.
constexpr UINT EP_NOTIFY_TEXT_COLOR = 5211;
constexpr UINT EP_NOTIFY_UNDER_COLOR = 5212;
constexpr UINT EP_NOTIFY_HIGHLIGHT = 5213;

class epTabFont : public xDialog
{
public:
    explicit epTabFont(CWnd* parent);

    // Shows the single-valued items; the group is borrowed from the dialog's bag.
    void LoadFromGroup(esPropGroup* group);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    // A typed face must be listed, a typed style must be one of the list and a typed size must
    // be a size; otherwise the message is shown and the box takes the focus.
    BOOL CheckDDX() override;

    epFontComboBox m_asian, m_latin;
    epFontSizeBox m_size;
    xComboBox m_style;
    xColorButton m_textColor, m_underColor, m_highlight;
    epUlineStyleComboBox m_underline;

protected:
    EP_FONT_BOX_HANDLERS;
    afx_msg void OnSelchangeUnderline();
    afx_msg void OnStrike();
    afx_msg void OnDoubleStrike();
    afx_msg void OnEffect(UINT id);
    afx_msg void OnPaint();
    // The owner-drawn boxes measure their own items.
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    // Sets the item's value, marks it modified and refreshes the preview; nothing for a missing
    // item or before the page was loaded.
    void WriteItem(WORD id, int value);
    // Marks the item modified (state 0) or unchanged (state 1) without a new value.
    void MarkItem(WORD id, int state);
    // The box's check after a click: the third state is never left behind by a click.
    int ClickedCheck(int id);
    // A strikethrough box clicked: its item takes the check, the other box and item are cleared.
    void ClickStrike(int id, int other, WORD item, WORD otherItem);
    void UpdatePreview();

    esPropGroup* m_pGroup = nullptr; // borrowed from the dialog's bag
    epFontBoxEvents m_boxes{m_asian, m_latin, m_style, m_size,
                            [this](WORD id, int value) { WriteItem(id, value); },
                            [this](WORD id, int state) { MarkItem(id, state); }};
};
