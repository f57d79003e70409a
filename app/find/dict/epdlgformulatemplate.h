#pragma once
// The formula-template dictionary editor: keywords mapped to a template picked in a two-level
// glyph panel (a grid of the ten groups and the grid of the chosen group's templates). It works
// on a copy of the dictionary; the manager keeps the copy only when the editor ends with IDOK,
// which it does only after a change.
#include <afxwin.h>

#include "app/dialogs/function/epwndbuttons.h"
#include "app/find/dict/epdictentriesdialog.h"
#include "app/find/dict/epkeywordeditbox.h"
#include "app/find/dict/eptemplateglyphs.h"
#include "ui/controls/xdialog.h"

class esDict;
class esFontManager;

constexpr UINT IDD_DICT_FORMULA = 1901;
constexpr int IDC_FORMULA_KEY = 5000;
constexpr int IDC_FORMULA_PREVIEW = 5468;
constexpr int IDC_FORMULA_ADD = 821;
constexpr int IDC_FORMULA_DELETE = 822;
constexpr int IDC_FORMULA_LIST = 820;
constexpr int IDC_FORMULA_GROUPS = 5466;
constexpr int IDC_FORMULA_TEMPLATES = 5467;
constexpr int IDC_FORMULA_CAPTION = 5469;
constexpr int IDC_FORMULA_OK = 127;

class epDlgFormulaTemplate : public epDictEntriesDialog
{
public:
    epDlgFormulaTemplate(esDict* copy, esFontManager* fonts, CWnd* parent);

    // The columns of a group's template grid (0 outside 0..9).
    static int GroupColumns(int group);
    // The payload of a template: the group in the high byte, the template in the low one.
    static WORD Identifier(int group, int index) { return (WORD)((group << 8) | (index & 0xFF)); }

    epWndButtons& Groups() { return m_wndGroups; }
    epWndButtons& Templates() { return m_wndTemplates; }
    int CurrentGroup() const { return m_nGroup; }
    int CurrentTemplate() const { return m_nTemplate; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnReturnKey(CWnd* focus) override;

    // Shows group and template: the group's grid, caption and the template's preview.
    void SelectGroup(int group, int index);
    // The current template's glyph centred in the preview's rectangle of the client area.
    void DrawPreview(CDC* dc);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void OnGroupClicked();
    void OnTemplateClicked();
    void OnKeywordChange();
    void OnListSelect();
    void OnListDoubleClick();
    void OnAdd();
    void OnDelete();
    BOOL CheckNewKey(const CString& key);
    void UpdateButtons();
    void FocusKeyword();
    void RepaintPreview();

    epKeywordEditBox m_wndKey;
    epWndButtons m_wndGroups;
    epWndButtons m_wndTemplates;
    int m_remembered[kTemplateGroups] = {};
    int m_nGroup = -1;
    int m_nTemplate = -1;
};
