#pragma once
// The "Indents and Spacing" page of the paragraph dialog (template 841). It edits the paragraph
// group 0x5100 of the dialog's property bag: indents, the special first-line or hanging indent,
// spacing, line spacing, minimum leading and the two alignments. Every change is written into
// its item at once with state 0; items the user leaves alone keep their loaded state, so that
// saving the bag leaves them untouched.
//
// Lengths are shown either absolute (tenths of a millimetre) or relative to the font height
// (hundredths); the unit toggles beside the edits choose which, and the item's sign or flag bit
// records it.
//
// The preview is a mini document loaded from "preview\unita.dt" beside the program; its second
// paragraph takes every shown or changed item, the others frame it. Without the file the
// preview stays empty and the page works as ever.
#include <afxwin.h>

#include <memory>

#include "app/dialogs/text/epminipreview.h"
#include "app/dialogs/text/epswitchbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropManager;
class esPropGroup;
class esPropItem;
class esMiniDoc;

constexpr UINT IDD_PARA_INDENT = 841;
constexpr int IDC_INDENT_LEFT = 5000;
constexpr int IDC_INDENT_RIGHT = 910;
constexpr int IDC_INDENT_SPECIAL = 5014;
constexpr int IDC_INDENT_BY = 913;
constexpr int IDC_INDENT_BEFORE = 915;
constexpr int IDC_INDENT_AFTER = 914;
constexpr int IDC_INDENT_GROUP = 5001;
constexpr int IDC_INDENT_LINESPACING = 5016;
constexpr int IDC_INDENT_LINEVALUE = 842;
constexpr int IDC_INDENT_MINLEADING = 5015;
constexpr int IDC_INDENT_LEADVALUE = 840;
constexpr int IDC_INDENT_ALIGN = 5013;
constexpr int IDC_INDENT_CHARALIGN = 5282;
constexpr int IDC_INDENT_PREVIEW = 5634;
constexpr int IDC_INDENT_SW_LEFT = 5679;
constexpr int IDC_INDENT_SW_RIGHT = 5680;
constexpr int IDC_INDENT_SW_BY = 5681;
constexpr int IDC_INDENT_SW_BEFORE = 5683;
constexpr int IDC_INDENT_SW_AFTER = 5687;
constexpr int IDC_INDENT_SW_GROUP = 5689;

class epTabIndent : public epMiniPreviewPage
{
public:
    // mode as the paragraph dialog's: 15 is a question head (two alignments only); above 0 the
    // character alignment is not offered.
    epTabIndent(int mode, CWnd* parent);
    ~epTabIndent() override;

    // Shows the single-valued items of group 0x5100; nothing happens without the group.
    void LoadParaGroupToIndentTab(esPropManager* manager);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    // FALSE, with the range told, while an edit holds a number out of its range.
    BOOL CheckDDX() override;

    // The group spacing item holds the paragraph's own field: positive a share of the font
    // height in hundredths, negative a length in layout units (40 to a tenth of a millimetre).
    // The page shows it as the other spacings; these convert between the two.
    static int GroupSpacingFromDisplay(int value, BOOL relative);
    static int GroupSpacingToDisplay(int field, BOOL& relative);

    // The item applied to the preview's second paragraph (nothing without one).
    void PushItemToPreview(esPropItem* item);
    // The rectangle of control 5634 in page coordinates.
    RECT GetPreviewRect() override;

    xNumEdit m_left, m_right, m_by, m_before, m_after, m_group, m_lineValue, m_leadValue;
    epSwitchButton m_swLeft, m_swRight, m_swBy, m_swBefore, m_swAfter, m_swGroup;
    CComboBox m_special, m_lineSpacing, m_minLeading, m_align, m_charAlign;

protected:
    afx_msg void OnSelchangeAlign();
    afx_msg void OnSelchangeCharAlign();
    afx_msg void OnSelchangeSpecial();
    afx_msg void OnSelchangeLineSpacing();
    afx_msg void OnSelchangeMinLeading();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateSpecialEnable();
    DWORD SpecialValue(int kind) const;
    void WriteInt(WORD id, int value);
    void WriteDWord(WORD id, DWORD value);
    // The written item into the preview, then the preview redrawn.
    void ShowWritten(esPropItem* item);
    void EnableControl(UINT id, BOOL enable);
    // One of the two spacing lists (minimum leading, line spacing): its item, controls and the
    // members that keep its choice and its fixed and multiple values.
    struct Spacing
    {
        WORD id;
        CComboBox* list;
        xNumEdit* edit;
        int fixedIndex;
        const int* presets;
        int* index;
        int* fixed;
        int* multiple;
    };
    Spacing SpacingOf(WORD id);
    // Selects the fixed or multiple entry (or a preset) of a spacing list.
    void ChooseSpacing(int index, int fixedIndex, xNumEdit& edit, int& fixed, int& multiple, WORD item,
                       const int* presets);
    // The list's new choice, when it is one, chosen.
    void OnSpacingList(const Spacing& s);
    // A typed spacing kept as the list's fixed or multiple value and written (a fixed one
    // negative, in the item's scale).
    void WriteSpacing(const Spacing& s, int value);

    int m_nMode;
    esPropGroup* m_pGroup = nullptr; // borrowed from the dialog's bag
    int m_nSpecial = -1;
    int m_nAlign = -1;
    int m_nLineSpacing = -1;
    int m_nMinLeading = -1;
    // The remembered fixed (hundredths of a millimetre) and multiple (hundredths) values; when
    // the paragraphs differ they start at the load defaults.
    int m_nLineFixed = 800;
    int m_nLineMultiple = 150;
    int m_nLeadFixed = 200;
    int m_nLeadMultiple = 25;
};
