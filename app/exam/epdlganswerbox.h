#pragma once
// The answer-box dialogs of a choice question: the options, the correct answer and the setting
// word (bits 0-9 the score in tenths of a point, bits 12-13 the question type plus 1). The
// plain form (epDlgAnswerBox) takes the options as typed text and offers single answer,
// multiple answers and true/false; the cell form (epDlgAnswerBoxEx) shows the lettered options
// of its paragraph as cells that a click adds to or takes from the answer.
#include <afxwin.h>

#include <functional>

#include "base/zgeometry.h"
#include "base/ztypedmap.h"
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esChoiBox;
class esQuesStyle;
class esStyleSheet;

constexpr UINT IDD_ANSWERBOX = 1989, IDD_ANSWERBOXEX = 2041;
constexpr int IDC_ANSWER_SINGLE = 5016, IDC_ANSWER_MULTIPLE = 5017, IDC_ANSWER_TRUEFALSE = 5018;
constexpr int IDC_ANSWER_OPTIONS = 5741, IDC_ANSWER_SCORE = 5742, IDC_ANSWER_TEXT = 5743;
constexpr int IDC_ANSWER_TRUE = 820, IDC_ANSWER_FALSE = 821;

// Question types inside the dialogs.
enum : int
{
    kAnswerTypeNone = -1,
    kAnswerTypeSingle = 0,
    kAnswerTypeMultiple = 1,
    kAnswerTypeTrueFalse = 2,
};

// The type a setting word holds (-1 when none).
int epAnswerTypeOf(WORD setting);
// The setting word of a score (tenths) and a type.
WORD epAnswerSetting(int score, int type);
// Checks options and answer for the type as OK does: 1 when they pass, else 0 with the text to
// show. True/false takes the options "TF".
int epCheckAnswerBox(int type, zwstr& options, const zwstr& answer, zwstr& message);

// The answer edit: a lower-case letter the options do not use becomes its capital.
class epEditAnswerBox : public CEdit
{
public:
    // The character the edit takes for a typed one, given the options (case-sensitive).
    static WCHAR MapChar(WCHAR ch, const WCHAR* options);

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};

class epDlgAnswerBox : public epModalDialog
{
public:
    // Null texts leave the fields empty. With lock the options cannot be edited and
    // true/false is not offered.
    epDlgAnswerBox(const WCHAR* options, const WCHAR* answer, WORD setting, int lock, CWnd* parent);

    // After IDOK.
    const CString& GetOptions() const { return m_strOptions; }
    const CString& GetAnswer() const { return m_strAnswer; }
    WORD GetSetting() const { return m_wSetting; }
    int GetType() const { return m_nType; }
    // The type of the last box confirmed with OK (-1 before any), for a box without one.
    static int GetLastType() { return m_nLastType; }
    static void SetLastType(int type) { m_nLastType = type; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnTypeRadio();
    afx_msg void OnTrue() { SetTrueFalse(u"T"); }
    afx_msg void OnFalse() { SetTrueFalse(u"F"); }
    DECLARE_MESSAGE_MAP()

private:
    void SetTrueFalse(const WCHAR* answer);
    void ShowOptions();

    int m_nType = kAnswerTypeNone;
    int m_nLock = 0;
    CString m_strOptions;
    CString m_strAnswer;
    xNumEdit m_scoreEdit;
    WORD m_wSetting = 0;
    epEditAnswerBox m_answerEdit;

    static int m_nLastType;
};

// One option cell of the cell form.
class epSelectorItem
{
public:
    epSelectorItem(WCHAR letter, const zwstr& label) : m_wLetter(letter), m_strLabel(label) {}

    int m_nSelected = 0;
    WCHAR m_wLetter;
    zwstr m_strLabel;
    zRect m_rcCell; // relative to the selector area's corner
};

class epDlgAnswerBoxEx : public epModalDialog
{
public:
    epDlgAnswerBoxEx(esStyleSheet* sheet, const WCHAR* choices, const WCHAR* answer, WORD setting, CWnd* parent);
    ~epDlgAnswerBoxEx() override;

    // After IDOK: the letters of the answer (AC), the choices as given, the setting word.
    const CString& GetAnswer() const { return m_strAnswer; }
    const zwstr& GetChoices() const { return m_strChoices; }
    WORD GetSetting() const { return m_wSetting; }
    int GetType() const { return m_nType; }

    const zTypedPtrList<epSelectorItem>& GetItems() const { return m_items; }
    const zRect& GetSelectorArea() const { return m_rcSelector; }
    // The labels of the selected cells, comma-separated when the style asks.
    zwstr LabelText() const;
    // The letters of the selected cells in list order.
    zwstr LetterText() const;
    // The cell under a client point, or null.
    epSelectorItem* HitTest(CPoint client) const;
    // Flips the cell and follows its count with the type.
    void Toggle(epSelectorItem* item);
    // Lays out the cells in rows of the frame's width, each its label's width plus the height.
    void LayoutCells(const zRect& frame, const std::function<int(const zwstr&)>& measure);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void RebuildAnswer();

    zTypedPtrList<epSelectorItem> m_items; // owned
    esQuesStyle* m_pStyle = nullptr;
    xNumEdit m_scoreEdit;
    WORD m_wSetting = 0;
    zRect m_rcSelector;
    CString m_strAnswer;
    zwstr m_strChoices;
    int m_nType = kAnswerTypeNone;
};

// Opens the box's dialog as the view does for a choice box in the text, and configures the
// box on OK: 1 when the box changed (the document is to be told), else 0.
int epEditChoiceBox(esChoiBox* box, esStyleSheet* sheet, CWnd* parent);
