#pragma once
// The paragraph style dialog: one model paragraph's kind (type, genre, level, next type), its
// bullet, its fonts, colour, style and effects, and its alignment, level and first-line or
// hanging indent through a small toolbar. Every change is applied at once to a working copy of
// the model: the style or font is cloned, changed and registered in the sheet, so equal styles
// share one index. After IDOK the caller copies the working model.
#include <afxwin.h>

#include "app/dialogs/controls/epfontsizebox.h"
#include "app/dialogs/controls/epminitoolbar.h"
#include "app/dialogs/controls/epwndprebox.h"
#include "app/dialogs/text/epfontboxes.h"
#include "app/shell/services/epmodaldialog.h"
#include "document/para/esparamodel.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"

class esColorScheme;
class esStyleSheet;
class epDlgParaStyle;

constexpr UINT IDD_PARASTYLE = 2125;
constexpr int IDC_PS_TYPE = 5013;
constexpr int IDC_PS_LEVEL = 5031;
constexpr int IDC_PS_GENRE = 5030;
constexpr int IDC_PS_BULLET = 5033;
constexpr int IDC_PS_NEXT = 5034;
constexpr int IDC_PS_EDIT_BULLET = 5143;
constexpr int IDC_PS_ASIAN = 5866;
constexpr int IDC_PS_ASIAN_SAME = 5864;
constexpr int IDC_PS_LATIN = 5867;
constexpr int IDC_PS_LATIN_SAME = 5865;
constexpr int IDC_PS_SIZE = 5275;
constexpr int IDC_PS_COLOR = 5750;
constexpr int IDC_PS_STYLE = 5274;
constexpr int IDC_PS_EMBOSS = 5280;
constexpr int IDC_PS_IMPRINT = 5281;
constexpr int IDC_PS_OUTLINE = 5279;
constexpr int IDC_PS_SHADOW = 5278;
constexpr int IDC_PS_TOOLBAR = 5678;
constexpr int IDC_PS_PARAGRAPH = 822;
constexpr int IDC_PS_PREVIEW = 5632;

// The toolbar's commands.
enum : int
{
    EP_PS_ALIGN_FIRST = 1859, // to 1863
    EP_PS_RAISE = 1864,
    EP_PS_LOWER = 1865,
    EP_PS_FIRSTLINE = 1866,
    EP_PS_HANGING = 1867,
    EP_PS_SPARE1 = 1868,
    EP_PS_SPARE2 = 1869,
};

class epParaStyleToolbar : public epMiniToolbar
{
    DECLARE_DYNAMIC(epParaStyleToolbar)
public:
    epParaStyleToolbar() = default;
    void Setup(epDlgParaStyle* dialog);
    void DrawToolbar(CDC* dc) override;
    void UpdateButton(CCmdUI* cmdUI) override;
    BOOL OnButtonClick(int index) override;
    // Enabled and checked for a command, by the dialog's working model.
    void StateOf(int command, BOOL& enabled, BOOL& checked) const;

private:
    epDlgParaStyle* m_pDialog = nullptr;
};

class epDlgParaStyle : public epModalDialog
{
    DECLARE_DYNAMIC(epDlgParaStyle)
public:
    // The sheet and scheme are borrowed; model (may be null) is copied.
    epDlgParaStyle(esStyleSheet* sheet, const esParaLine* model, esColorScheme* scheme, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnChangeNotify(UINT item, long value) override;
    void OnOK() override;

    const esParaModel& GetWorkingModel() const { return m_model; }
    esParaModel& GetWorkingModel() { return m_model; }
    esStyleSheet* GetStyleSheet() const { return m_pSheet; }
    epParaStyleToolbar& GetToolbar() { return m_toolbar; }
    epWndPrebox& GetPreview() { return m_preview; }
    // The working model's paragraph style and font in the sheet (null when missing).
    const esParaStyle* GetStyle() const;
    const esFont* GetFont() const;
    // The combo index of a genre in its belong's paragraph list.
    static int GenreToComboIndex(int genre);

protected:
    afx_msg void OnTypeChange();
    afx_msg void OnGenreChange();
    afx_msg void OnLevelChange();
    afx_msg void OnNextChange();
    afx_msg void OnBulletChange();
    afx_msg void OnEditBulletClicked();
    afx_msg void OnParagraph();
    afx_msg void OnStyleChange();
    afx_msg void OnAsianChange();
    afx_msg void OnLatinChange();
    afx_msg void OnAsianSame();
    afx_msg void OnLatinSame();
    afx_msg void OnSizeChange();
    afx_msg void OnSizeEdit();
    afx_msg void OnEffect(UINT id);
    afx_msg void OnOkClicked() { OnOK(); }
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    void FillTypeCombos();
    void SyncCombos();
    void UpdateControls();
    void LoadFontControls();
    void ShowPreview();
    // The word given to the working model, its style rebuilt; with autoHead the style takes
    // its kind's automatic heading.
    void ApplyWord(const ESCOMPOS& word, int bulletRule, BOOL autoHead);
    // The bullets dialog over bullet index; its result's index, 0xFFFF when cancelled.
    WORD EditBullet(WORD index);
    void TakeBullet(WORD bullet);
    void ChangeIndent(UINT item);
    void ChangeFont(UINT item, long value, esFont* font, esParaStyle* style);

    esStyleSheet* m_pSheet;
    esParaModel m_model;
    esColorScheme* m_pScheme;
    BOOL m_bFixedType = FALSE;
    WORD m_wBullet = 0;
    epWndPrebox m_preview;
    epParaStyleToolbar m_toolbar;
    epFontComboBox m_asian;
    epFontComboBox m_latin;
    epFontSizeBox m_size;
    xColorButton m_color;
};
