#pragma once
// The exam style dialog's pages. Each control writes straight into the preview's exam style
// and lays the preview out again by the flags of what it changed; the dialog copies the style
// back on OK.
#include <afxwin.h>

#include <span>

#include "app/dialogs/controls/epwndlable.h"
#include "app/exam/epdlgexam.h"
#include "document/exam/esexampages.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xnumedit.h"

constexpr UINT IDD_EXAMGENERAL = 2073;
constexpr UINT IDD_EXAMCHOICE = 2074;
constexpr UINT IDD_EXAMBLANK = 2075;

// The general page.
constexpr int IDC_EXAMGEN_DISTANCE = 5003;
constexpr int IDC_EXAMGEN_FONT = 826;
constexpr int IDC_EXAMGEN_COMPRESS = 5047;
constexpr int IDC_EXAMGEN_UNDERLINE_COLOR = 5146;
constexpr int IDC_EXAMGEN_THICKER = 5046;
constexpr int IDC_EXAMGEN_LEVEL1 = 5048;
constexpr int IDC_EXAMGEN_LEVEL2 = 5049;
constexpr int IDC_EXAMGEN_LEVEL3 = 5088;
constexpr int IDC_EXAMGEN_LEVEL_NOTE = 5328;
constexpr int IDC_EXAMGEN_HIDE_ON_EXPORT = 5089;

// The choice-box page.
constexpr int IDC_EXAMCHO_COLUMNS = 5013;
constexpr int IDC_EXAMCHO_RIGHT_SPACE = 5002;
constexpr int IDC_EXAMCHO_OPTION_DISTANCE = 5000;
constexpr int IDC_EXAMCHO_EXTRA_SPACE = 5004;
constexpr int IDC_EXAMCHO_BOX_WIDTH = 5001;
constexpr int IDC_EXAMCHO_LABEL_PREVIEW = 5756;
constexpr int IDC_EXAMCHO_TRUE_PREVIEW = 5757;
constexpr int IDC_EXAMCHO_FALSE_PREVIEW = 5758;
constexpr int IDC_EXAMCHO_TRUE_COLOR = 822;
constexpr int IDC_EXAMCHO_FALSE_COLOR = 820;
constexpr int IDC_EXAMCHO_LABEL_COLOR = 824;
constexpr int IDC_EXAMCHO_OPTION_COLOR = 826;
constexpr int IDC_EXAMCHO_NUMBERING = 825;
constexpr int IDC_EXAMCHO_TRUE_MARK = 821;
constexpr int IDC_EXAMCHO_FALSE_MARK = 823;
constexpr int IDC_EXAMCHO_LARGE_MARKS = 5048;
constexpr int IDC_EXAMCHO_UNDERLINE = 5047;
constexpr int IDC_EXAMCHO_TRIANGLE = 5046;

// The blank-box page.
constexpr int IDC_EXAMBLK_DEFAULT_WIDTH = 5000;
constexpr int IDC_EXAMBLK_MIN_MARGIN = 5001;
constexpr int IDC_EXAMBLK_ALIGN_WIDTH = 5028;
constexpr int IDC_EXAMBLK_MIN_WIDTH = 5029;
constexpr int IDC_EXAMBLK_FONT = 824;
constexpr int IDC_EXAMBLK_OWN_HEIGHT = 5050;
constexpr int IDC_EXAMBLK_UNIFORM_HEIGHT = 5049;
constexpr int IDC_EXAMBLK_HIDE_PLAYING = 5048;
constexpr int IDC_EXAMBLK_UNDERLINE = 5047;
constexpr int IDC_EXAMBLK_TRIANGLE = 5046;

// Both box pages' bracket combo boxes.
constexpr int IDC_EXAMPAGE_LEFT_BRACKET = 5030;
constexpr int IDC_EXAMPAGE_RIGHT_BRACKET = 5032;

class epFrmExamGeneral : public epTabExam
{
public:
    epFrmExamGeneral(BOOL hasDocument, CWnd* parent);

    EP_TAB_EXAM_OVERRIDES;
    // The settings only OK writes: the navigation levels, or without a document the export box.
    void SaveOnOk();

    xNumEdit m_distance;
    xColorButtonEx m_underline;

protected:
    afx_msg void OnFont();
    afx_msg void OnCompress();
    afx_msg void OnThicker();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bHasDocument;
};

// A check box of a box page and the style's box it turns on or off.
struct epExamBoxRow
{
    int id;
    esExamPages::eBox box;
};

// A numeric edit of a box page over one byte of the style: its control, the edit's unit and
// step, and the notification it sends.
template <class Page> struct epExamEditRow
{
    xNumEdit Page::*edit;
    int id;
    esExamPages::eByte field;
    int unit;
    int step;
    UINT notify;
};

// What the choice-box and the blank-box page share: the answer box's two bracket combo boxes,
// over one pair of the style's brackets, and the check boxes that each turn a box of the style
// on or off (the page's table; its message map sends their clicks to OnBoxClicked).
class epTabExamBoxPage : public epTabExam
{
public:
    xCboStrBox m_left, m_right;

protected:
    // leftText: the index of the pair's left bracket in the style's texts (the right one follows).
    epTabExamBoxPage(UINT templateId, esExamPages::eBrackets pair, int leftText, std::span<const epExamBoxRow> boxes,
                     CWnd* parent);
    // Subclasses the bracket combo boxes and fills their lists.
    void InitBrackets();
    // The brackets' texts and the boxes' checks as the style holds them.
    void LoadBracketsAndBoxes(const esQuesStyle& style);
    // A bracket list's choice handled; FALSE for another notification.
    BOOL OnBracketNotify(UINT id, long value);
    // Subclasses each row's edit and formats it over its byte's range.
    template <class Page, size_t N> void InitEdits(const epExamEditRow<Page> (&rows)[N])
    {
        for (const epExamEditRow<Page>& row : rows)
        {
            xNumEdit& edit = static_cast<Page&>(*this).*row.edit;
            edit.SubclassDlgItem(row.id, this);
            const esExamPages::ByteField& f = esExamPages::GetByteField(row.field);
            edit.Format(f.minimum, f.maximum, row.unit, 1, FALSE, row.step);
            edit.SetID((int)row.notify);
        }
    }
    // Each row's edit shows its byte as the style holds it.
    template <class Page, size_t N>
    void LoadEdits(const esQuesStyle& style, const epExamEditRow<Page> (&rows)[N])
    {
        for (const epExamEditRow<Page>& row : rows)
            (static_cast<Page&>(*this).*row.edit).SetValue(esExamPages::GetByte(style, row.field));
    }
    // A row's edit notified: its byte set and the preview laid out again; FALSE for another id.
    template <class Page, size_t N>
    BOOL OnEditNotify(esQuesStyle& style, UINT id, long value, const epExamEditRow<Page> (&rows)[N])
    {
        for (const epExamEditRow<Page>& row : rows)
            if (id == row.notify)
            {
                Refresh(esExamPages::SetByte(style, row.field, value));
                return TRUE;
            }
        return FALSE;
    }
    // A box of the style was just set by its check box; the preview is laid out after it.
    virtual void OnBoxSet(esExamPages::eBox) {}
    afx_msg void OnLeftEdited();
    afx_msg void OnRightEdited();
    afx_msg void OnBoxClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    esExamPages::eBrackets m_pair;
    int m_leftText;
    std::span<const epExamBoxRow> m_boxes;
};

class epFrmChoiceBox : public epTabExamBoxPage
{
public:
    explicit epFrmChoiceBox(CWnd* parent);

    EP_TAB_EXAM_OVERRIDES;
    // The option labels and the two marks shown in their fonts.
    void UpdateLabelPreviews();

    xNumEdit m_rightSpace, m_optionDistance, m_extraSpace, m_boxWidth;
    epWndLable m_labelPreview, m_truePreview, m_falsePreview;
    xColorButtonEx m_trueColor, m_falseColor, m_labelColor, m_optionColor;

protected:
    afx_msg void OnColumns();
    afx_msg void OnNumbering();
    afx_msg void OnTrueMark();
    afx_msg void OnFalseMark();
    // Large marks show in the label previews.
    void OnBoxSet(esExamPages::eBox box) override;
    DECLARE_MESSAGE_MAP()

private:
    // A copy of the font at index in colour, registered; FALSE when there is no such font.
    BOOL RecolourFont(WORD& index, DWORD colour);
    void PickMark(int trueMark);
};

class epFrmBlankBox : public epTabExamBoxPage
{
public:
    explicit epFrmBlankBox(CWnd* parent);

    EP_TAB_EXAM_OVERRIDES;

    xNumEdit m_defaultWidth, m_minMargin, m_alignWidth, m_minWidth;

protected:
    afx_msg void OnFont();
    DECLARE_MESSAGE_MAP()
};

// The notification ids of the pages' edits, combo boxes and colour buttons.
namespace epExamNotify
{
constexpr UINT kDistance = 2819, kUnderlineColour = 2821;
constexpr UINT kRightSpace = 2563, kOptionDistance = 2565, kExtraSpace = 2566, kBoxWidth = 2567;
constexpr UINT kLeftBracket = 2568, kRightBracket = 2569;
constexpr UINT kDefaultWidth = 2570, kAlignWidth = 2571, kMinMargin = 2572, kMinWidth = 2573;
constexpr UINT kTrueColour = 2822, kFalseColour = 2823, kLabelColour = 2824, kOptionColour = 2825;
} // namespace epExamNotify
