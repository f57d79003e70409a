#pragma once
// The answer-space dialogs of the exam commands: the question properties (the blank space after
// the selected questions, on a property bag), the space appended after the selected questions
// (a range of question levels and a scheme) and the blank-space manager (the program-wide
// schemes: saved, overwritten, deleted, moved).
//
// Heights are hundredths of a line of the question's font and are typed with two decimals:
// the best height 1.00 to 200.00, the minimum 1.00 to 100.00.
#include <windows.h>

#include "base/zstring.h"
#include "document/style/esblanklist.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

class esBaseDoc;
class esPropGroup;
class esPropManager;

constexpr UINT IDD_EXAMPROP = 2145, IDD_BLANKMANAGER = 2265, IDD_APPENDBLANKS = 2269, IDD_TABBLANK = 2267;
constexpr int IDC_EXAMPROP_TAB = 5154;
constexpr int IDC_BLANK_NAME = 5000, IDC_BLANK_BEST = 5028, IDC_BLANK_MIN = 5029;
constexpr int IDC_BLANK_ACROSS = 5048, IDC_BLANK_SHARE = 5049, IDC_BLANK_WITHQUES = 5874;
constexpr int IDC_BLANK_LIST = 5114, IDC_BLANK_SAVE = 5813, IDC_BLANK_RESET = 5408, IDC_BLANK_DELETE = 5487;
constexpr int IDC_BLANK_UP = 5143, IDC_BLANK_DOWN = 5488;
constexpr int IDC_APPEND_RANGE = 5876, IDC_APPEND_SCHEME = 5877;
// The property group of a question's blank space and its items.
constexpr WORD ES_PROP_BLANK = 0x5900, ES_PROP_BLANK_BEST = 0x5901, ES_PROP_BLANK_MIN = 0x5902,
               ES_PROP_BLANK_WITHQUES = 0x5904, ES_PROP_BLANK_SHARE = 0x5905, ES_PROP_BLANK_ACROSS = 0x5906;
constexpr int kBlankBestMax = 20000, kBlankMinMax = 10000, kBlankHeightMin = 100;

// A typed height ("1", "1.5", "200.00") in hundredths: 1 when it is a number of at most two
// decimals within [low, high]; 0 for anything else (value untouched).
int epParseBlankHeight(const WCHAR* text, int low, int high, int& value);
// The height as typed back: "1.00", "125.50".
zwstr epFormatBlankHeight(int value);

// The blank-space page of the question properties ("留白"): the heights and the three flags of
// the selected questions' group 0x5900.
class epTabBlank : public xDialog
{
    DECLARE_DYNAMIC(epTabBlank)
public:
    // The group is borrowed.
    epTabBlank(esPropGroup* group, CWnd* parent);

    BOOL OnInitDialog() override;
    // The controls into the group; 0 (nothing written, the range told, the edit focused) for a
    // height out of range.
    BOOL CheckDDX() override;

private:
    esPropGroup* m_pGroup;
    zwstr m_shown[2];
    int m_shownBoxes[3] = {2, 2, 2};
};

class epDlgExamProp : public epModalDialog
{
public:
    // The bag is borrowed; its group 0x5900 takes the user's changes (state 0 for a changed item).
    epDlgExamProp(esPropManager* manager, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // Null without a question in the selection.
    epTabBlank* GetBlankPage() const { return m_pPage; }

    // The controls' state into the group: an edit left empty or as shown and a box left
    // indeterminate or as shown change nothing. 0 (nothing written) for a height out of range,
    // with the id of its edit in badEdit.
    static int SaveToGroup(esPropGroup* group, const WCHAR* best, const WCHAR* min, const int boxes[3],
                           const zwstr shown[2], const int shownBoxes[3], int& badEdit);

private:
    esPropManager* m_pManager;
    xTab m_tab;
    epTabBlank* m_pPage = nullptr;
};

class epDlgAppendBlanks : public epModalDialog
{
public:
    epDlgAppendBlanks(esBaseDoc* doc, CWnd* parent);

    // After IDOK: the levels' bits (1 << level, levels 1 to 3) and the scheme (0 a new one of
    // heights 1.00, else the program-wide scheme at index - 1).
    int GetRangeMask() const { return m_nRange; }
    int GetSchemeIndex() const { return m_nScheme; }
    // The mask of a range entry: all levels, or level 1, 2 or 3.
    static int RangeMaskOf(int entry);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    esBaseDoc* m_pDoc;
    int m_nRange = 14;
    int m_nScheme = 1;
};

class epDlgBlank : public epModalDialog
{
public:
    // A copy of the list is edited; the opener reads it after IDOK.
    epDlgBlank(esBlankList* list, CWnd* parent);

    esBlankList& GetSchemes() { return m_schemes; }
    const esBlankList& GetSchemes() const { return m_schemes; }
    // The text of a scheme's line: "[Default]" for the unnamed one.
    static zwstr LineText(const esBlankScheme* scheme);
    // Which buttons the selection allows: delete, reset, up, down (bits 0 to 3).
    static int ButtonsFor(int sel, int count);

    // Whether the form holds something to save that differs from the selected scheme (none:
    // a name typed at all). Heights that do not read as heights differ.
    static int IsUnsavedEdit(const esBlankScheme* selected, const zwstr& name, const WCHAR* best, const WCHAR* min,
                             DWORD options);

    BOOL OnInitDialog() override;
    // An edit not saved is offered for saving first; Cancel of that question keeps the dialog.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Fill(const esBlankScheme* select);
    void LoadSelection();
    void Reset();
    // The form shows name and the heights and options of from; the name edit takes the focus.
    void ShowForm(const zwstr& name, const esBlankScheme& from);
    void UpdateButtons();
    DWORD FormOptions();
    // 1 when the scheme was kept in the list.
    int Save();
    void Remove();
    void Move(int up);
    int Selected();
    esBlankScheme* SelectedScheme();

    esBlankList m_schemes;
};
