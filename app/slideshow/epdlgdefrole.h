#pragma once
// The default animation item dialog: the kind and level of object a default animation serves,
// its comment, and the timing, trigger and effect of its role's first film. It edits a clone of
// the role; after OK the caller takes the role (TakeRole) with the type word and the comment.
//
// Type word: the type byte in bits 0-7, the level in bits 8-11 (0 any level, n level n-1), the
// owner kind in bits 12-15 (8 for object kinds, whose bit 15 is set).
#include <afxwin.h>

#include "base/zstring.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esRole;
struct epAniItem;

constexpr UINT IDD_DEF_ROLE = 2198;
constexpr int IDC_DEFROLE_KIND = 5030;
constexpr int IDC_DEFROLE_SUBKIND = 5031;
constexpr int IDC_DEFROLE_LEVEL = 5014;
constexpr int IDC_DEFROLE_COMMENT = 5001;
constexpr int IDC_DEFROLE_EFFECT = 5824;
constexpr int IDC_DEFROLE_CHOOSE = 820;
constexpr int IDC_DEFROLE_OPTION = 5032;
constexpr int IDC_DEFROLE_GRADIENT = 5047;
constexpr int IDC_DEFROLE_SMOOTH_START = 5048;
constexpr int IDC_DEFROLE_SMOOTH_END = 5049;
constexpr int IDC_DEFROLE_BATCH = 5089;
constexpr int IDC_DEFROLE_TRIGGER = 5013;
constexpr int IDC_DEFROLE_PARAM = 5003;
constexpr int IDC_DEFROLE_OUTSIDE = 5046;
constexpr int IDC_DEFROLE_START = 5028;
constexpr int IDC_DEFROLE_DELAY = 5000;
constexpr int IDC_DEFROLE_POS = 5006;
constexpr int IDC_DEFROLE_LENGTH = 5002;
constexpr int IDC_DEFROLE_CONCURRENT = 5088;

// What the dialog edits of a role: the first film and its show.
struct epDefRoleValues
{
    int start = 0, delay = 0, pos = 0, length = 1;
    int triggerKind = 0, triggerParam = 0;
    int runOutside = 0, batch = 0, concurrent = 0;
    int effectId = -1, effectKind = -1, option = -1;
    int gradient = 0, smoothStart = 0, smoothEnd = 0;
    // The show is a custom action, not an effect.
    int isAction = 0;

    // From the role's first film and its show; 0 when the role has no film with a show.
    int Read(const esRole* role);
    // Writes the values back: the first film's words, the show's tag and timing, and the shift
    // of the later films by the change of length and of the start frame.
    void Apply(esRole* role) const;
};

class epDlgDefRole : public xDialog
{
public:
    enum Mode
    {
        kModeNew,
        kModeClone,
        kModeModify,
    };
    // New: the selected object's role (borrowed; the dialog edits an automatic clone of it).
    epDlgDefRole(const esRole* role, CWnd* parent);
    // Clone or modify a manager entry (borrowed).
    epDlgDefRole(const epAniItem* entry, BOOL clone, CWnd* parent);
    ~epDlgDefRole() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    WORD GetRoleType() const { return m_wType; }
    WORD GetFlags() const { return m_wFlags; }
    const zwstr& GetComment() const { return m_strComment; }
    // The caller takes the role; the dialog forgets it.
    esRole* TakeRole();
    esRole* GetRole() const { return m_pRole; }
    int GetMode() const { return m_nMode; }
    int GetKindIndex() const { return m_nKind; }

    void SetKind(int kind, int sub);
    void RefreshEffect();
    void UpdateEnables();

    // Type word to (kind index, sub-kind index); -1 for what it does not name.
    static void DecodeType(WORD type, int& kind, int& sub);
    // Kind index, sub-kind selection (-1 none) and level index (-1 none) to a type word.
    static WORD EncodeType(int kind, int sub, int level);
    // The new mode's type word from the role's automatic type: a feature of level L is stored
    // as level field L + 1.
    static WORD NewModeType(WORD autoable);
    // The string numbers of a kind's sub-kind list (count answered).
    static int SubKindStrings(int kind, const WORD** strings);

private:
    void FillSubKinds(int kind);
    void ChooseEffect();

    int m_nMode;
    WORD m_wType = 0xFFFF;
    WORD m_wFlags = 0;
    int m_nKind = -1;
    int m_nSub = -1;
    int m_nLevel = 0;
    epDefRoleValues m_values;
    esRole* m_pRole = nullptr;
    zwstr m_strComment;
    CString m_strEditComment;
    CComboBox m_kindCombo, m_subCombo, m_levelCombo, m_optionCombo, m_triggerCombo;
    xNumEdit m_paramEdit, m_startEdit, m_delayEdit, m_posEdit, m_lengthEdit;
};
