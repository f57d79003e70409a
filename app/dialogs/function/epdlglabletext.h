#pragma once
// The label tool's dialog (template 765, "Text Label"): the label style page and how labels are
// placed one after another. Without a bag, OK sets the program's label state (one per run, not
// saved): the label tool reads it for every label it places, and the texts count up from one
// label to the next. With a bag the dialog edits an existing label: the page writes its items
// and the caller writes the bag back.
#include "app/dialogs/function/epdlglabel.h"
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

class esFont;
class esFontSheet;
class esPropManager;

constexpr UINT IDD_LABLETEXT = 765;
constexpr int IDC_LABLETEXT_CONTINUOUS = 5644;
constexpr int IDC_LABLETEXT_INCREMENT = 5643;
constexpr int IDC_LABLETEXT_SUBINCREMENT = 5645;
constexpr int IDC_LABLETEXT_MODIFYALL = 5878;
constexpr int IDC_LABLETEXT_OPTIONS = 5764;

class epDlgLableText : public epModalDialog, public epLabelPageHost
{
public:
    // Option flags of the label state.
    enum : int
    {
        kContinuously = 1,  // keep placing labels without the dialog
        kIncrement = 2,     // the body counts up after each label
        kIncrementLower = 4 // the subscript counts up after each label
    };

    // The sheet is borrowed (may be null: no label is made then).
    epDlgLableText(esFontSheet* sheet, CWnd* parent);

    // Editing an existing label: the bag (borrowed) holds its properties.
    void SetPropManager(esPropManager* bag) { m_pBag = bag; }
    // Whether OK asked for every label of the same look to take the properties.
    int GetModifyAll() const { return m_bModifyAll; }
    epDlgLabel& GetPage() { return m_page; }

    // One label's settings from the label state: the label font's index in the sheet, the three
    // texts joined, their lengths in bytes 0-2 and the label flags in byte 3, the margin; then
    // the texts the options say count up. 0 without a sheet or any text.
    int GetLabelText(int* fontIndex, zwstr* text, int* layout, WORD* margin);
    static int GetLabelOptions();
    // A typed letter or digit replaces a one-character text of its class (body, then subscript,
    // then superscript); 1 when one took it.
    static int ReplaceLabelChar(WCHAR ch);
    // A label text counted up by one: the last run that reads as a number in one numbering
    // style takes the next number of that style; a text without one stays as it is.
    static zwstr IncrementLabelText(const zwstr& text);

    // The label state.
    static const zwstr& GetLastText();
    static zwstr GetLabelPart(int part);
    static BYTE GetLabelFlags();
    static WORD GetLabelMargin();
    static void SetLabelState(const zwstr& body, const zwstr& upper, const zwstr& lower, int options);
    // The look the page's OK stores: label flags and margin (hundredths x 4), and the font.
    static void SetLabelLook(BYTE flags, WORD margin);
    static esFont& LabelFont();

    void GrowForLabelPage(int pixels) override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()

private:
    epDlgLabel m_page;
    esFontSheet* m_pSheet;
    esPropManager* m_pBag = nullptr;
    int m_bContinuously = 1;
    int m_bIncrement = 1;
    int m_bIncrementLower = 0;
    int m_bModifyAll = 0;
};
