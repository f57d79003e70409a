#pragma once
// The head-and-tail selection (epDlgCutSel): the stretches of text from a head text to a tail
// text, optionally only those that contain (or do not contain) a middle text. The option word,
// the three texts and a recent list of each (at most 50 texts, the oldest dropped first) are
// kept while the program runs (nothing is saved); OK rebuilds the word and rewrites the three
// texts into the form the search uses.
//
// The dialog lives on the caller's stack for one command. The option word is also the word of
// the spider the agent builds from it.
#include <string>
#include <vector>
#include "app/dialogs/controls/epsmallbutton.h"
#include "app/shell/services/epmodaldialog.h"
#include "base/zstring.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_CUTSEL = 2254;
constexpr int IDC_CUTSEL_HEAD = 5013;
constexpr int IDC_CUTSEL_TAIL = 5014;
constexpr int IDC_CUTSEL_MIDDLE = 5030;
constexpr int IDC_CUTSEL_MODE = 5016;
constexpr int IDC_CUTSEL_CONTAINS = 5019;
constexpr int IDC_CUTSEL_CASE = 5046;
constexpr int IDC_CUTSEL_WIDTH = 5047;
constexpr int IDC_CUTSEL_WORD = 5048;
constexpr int IDC_CUTSEL_REGEX = 5049;
constexpr int IDC_CUTSEL_INSELECTION = 5050;
constexpr int IDC_CUTSEL_WITHHEAD = 5088;
constexpr int IDC_CUTSEL_WITHTAIL = 5089;
constexpr int IDC_CUTSEL_CROSS = 5090;
// The clear buttons beside the head, tail and middle fields.
constexpr int IDC_CUTSEL_CLEARHEAD = 5855;
constexpr int IDC_CUTSEL_CLEARTAIL = 5856;
constexpr int IDC_CUTSEL_CLEARMIDDLE = 5857;
// The most texts a recent list keeps; the oldest goes first.
constexpr size_t kCutSelRecentMax = 50;

class epDlgCutSel : public epModalDialog
{
public:
    epDlgCutSel(int hasSelection, CWnd* parent);

    // The kept option word (0x123 at start).
    static DWORD GetOptions();
    // The recent texts of the head (0), tail (1) and middle (2), oldest first.
    static const std::vector<std::u16string>& GetRecent(int field);
    // Forgets the kept word, texts and lists (as at start).
    static void ResetKept();

    // Removes a leading "\n\r\n" (1) or "^" (4) and then a trailing "\n\r\n" (2) or "$" (8);
    // the flags of what was removed.
    static int StripAnchors(zwstr& text);
    // The word of the controls; 0 when they cannot be read.
    DWORD BuildFlags();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // A clear button's field (5013 head, 5014 tail, 5030 middle): emptied, focused, and its
    // kept text forgotten at once.
    void OnButtonClicked(UINT id) override;

    // The texts as the search uses them, after OK.
    zwstr m_strHead;
    zwstr m_strTail;
    zwstr m_strMiddle;
    int m_nMode = 0;
    int m_nExclude = 0;
    int m_bCase = 0;
    int m_bWidth = 0;
    int m_bWord = 0;
    int m_bRegex = 0;
    int m_bWithHead = 0;
    int m_bWithTail = 0;
    int m_bCross = 0;
    // At construction whether there is a real selection; after OK the in-selection check.
    int m_bInSelection;
    // The clear buttons of the head, tail and middle fields.
    epClearButton m_clear[3];

private:
    // The clear button of a field (0 head, 1 tail, 2 middle) in its static's place.
    void PlaceClearButton(int field);
    // The message with the error icon and the field's focus.
    void ShowFieldError(const WCHAR* text, int id);
};
