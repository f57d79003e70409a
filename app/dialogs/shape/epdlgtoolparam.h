#pragma once
// The small dialogs some shape tools ask before they arm: a count for the kind (sides,
// teeth, turns...), the function curve's type and value, and a label's text. Each keeps what
// OK brought back; a cancel keeps the values it started with.
#include "base/zstring.h"
#include "ui/controls/xdialog.h"

class esPropManager;
class esStyleSheet;

constexpr UINT IDD_TOOLPARAMETER = 2741;
constexpr UINT IDD_TOOLCURVE = 2742;
constexpr UINT IDD_LABLETEXT = 2743;
constexpr int IDC_TOOLPARAM_COUNT = 5000;
// Three radio buttons, one per curve type.
constexpr int IDC_TOOLCURVE_TYPE = 5003;
constexpr int IDC_TOOLCURVE_VALUE = 5001;
constexpr int IDC_TOOLCURVE_EXTRA = 5002;
constexpr int IDC_LABLETEXT_TEXT = 5000;
constexpr int IDC_LABLETEXT_CONTINUOUS = 5644;
constexpr int IDC_LABLETEXT_INCREMENT = 5643;
constexpr int IDC_LABLETEXT_SUBINCREMENT = 5645;
constexpr int IDC_LABLETEXT_MODIFYALL = 5878;

class epDlgParameter : public xDialog
{
public:
    explicit epDlgParameter(CWnd* parent);

    // The count the kind starts with and the range it takes.
    void SetKind(int kind);
    int GetKind() const { return m_nKind; }
    int GetCount() const { return m_nCount; }
    static int DefaultCount(int kind);

    BOOL OnInitDialog() override;
    // A count outside 1-999 keeps the dialog open.
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    int m_nKind = 0;
    int m_nCount = 1;
};

class epDlgCurve : public xDialog
{
public:
    explicit epDlgCurve(CWnd* parent);

    // 0 polynomial, 1 trigonometric, 2 any other formula.
    int GetCurveType() const { return m_nType; }
    int GetResult() const { return m_nResult; }
    int GetExtraOption() const { return m_bExtra; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    int m_nType = 0;
    int m_nResult = 2;
    int m_bExtra = 0;
};

// The label tool's dialog: the label's text and how labels are placed one after another. What OK
// brings back is the program's label state (one per run, not saved): the label tool reads it for
// every label it places, and the texts count up from one label to the next.
class epDlgLableText : public xDialog
{
public:
    // Option flags of the label state.
    enum : int
    {
        kContinuously = 1,  // keep placing labels without the dialog
        kIncrement = 2,     // the main text counts up after each label
        kIncrementLower = 4 // the lower text counts up after each label
    };

    // The sheet is borrowed (may be null).
    epDlgLableText(esStyleSheet* sheet, CWnd* parent);

    const zwstr& GetText() const { return m_strText; }
    // The main text the label tool places next, one for the program.
    static const zwstr& GetLastText();

    // One label's settings from the label state: the font's index in the sheet (format 0), the
    // three parts joined, their lengths in bytes 0-2 and the label flags in byte 3, the margin;
    // then the texts the options say count up. 0 without a sheet or a text.
    int GetLabelText(int* fontIndex, zwstr* text, int* layout, WORD* margin);
    static int GetLabelOptions();
    // The state a label is placed from (the three parts, the options); the dialog's OK sets it.
    static void SetLabelState(const zwstr& main, const zwstr& upper, const zwstr& lower, int options);
    // A label text counted up by one: the last run that reads as a number in one numbering
    // style takes the next number of that style; a text without one stays as it is.
    static zwstr IncrementLabelText(const zwstr& text);

    // Editing an existing label: the bag (borrowed) holds its properties; OK writes the main
    // text changed into it and leaves the label state alone.
    void SetPropManager(esPropManager* bag) { m_pBag = bag; }
    // Whether OK asked for every label of the same look to take the properties.
    int GetModifyAll() const { return m_bModifyAll; }

    BOOL OnInitDialog() override;
    // An empty text keeps the dialog open.
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    esStyleSheet* m_pSheet;
    esPropManager* m_pBag = nullptr;
    zwstr m_strText;
    int m_bModifyAll = 0;
};
