#pragma once
// The item template dialog: finishes a template made from drawn shapes (mode 1: named and stored
// on OK) or chooses and edits a stored one (mode 0: the caller takes the result). It shows the
// guide editor, the design scale, margins, the item and body fonts and colours and the options.
#include <afxwin.h>

#include <memory>

#include "app/dialogs/controls/epwndprebox.h"
#include "app/dialogs/text/epedgecombobox.h"
#include "app/dialogs/text/epwndedgestyle.h"
#include "base/znocopy.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esEdgeStyle;
class esStyleSheet;
class esColorScheme;

constexpr UINT IDD_EDGESTYLE = 2180;
constexpr int IDC_EDGE_LIST_LABEL = 5632;
constexpr int IDC_EDGE_LIST = 5013;
constexpr int IDC_EDGE_DELETE = 5721;
constexpr int IDC_EDGE_EDITOR = 5000;
// The guide editor made in the place of the static above.
constexpr int IDC_EDGE_GUIDES = 5999;
constexpr int IDC_EDGE_SAVE = 5813;
constexpr int IDC_EDGE_COLOURS = 820;
constexpr int IDC_EDGE_COPY = 821;
constexpr int IDC_EDGE_SCALE = 147;
constexpr int IDC_EDGE_BASELINE = 5049;
constexpr int IDC_EDGE_LMARGIN = 5868;
constexpr int IDC_EDGE_RMARGIN = 5869;
constexpr int IDC_EDGE_WIDTH = 5001;
constexpr int IDC_EDGE_ITEM_FONT = 5823;
constexpr int IDC_EDGE_ITEM_COLOUR = 5797;
constexpr int IDC_EDGE_ITEM_OWN = 5820;
constexpr int IDC_EDGE_ITEM_WIDEN = 5048;
constexpr int IDC_EDGE_HIDE_TEXTS = 5047;
constexpr int IDC_EDGE_ALIGN = 5268;
constexpr int IDC_EDGE_BODY_FONT = 5822;
constexpr int IDC_EDGE_BODY_COLOUR = 5657;
constexpr int IDC_EDGE_BODY_OWN = 5821;
constexpr int IDC_EDGE_BODY_WIDEN = 5046;
constexpr int IDC_EDGE_FULL_WIDTH = 5050;
constexpr int IDC_EDGE_PREVIEW = 5810;
// The messages of a selection that makes no template (results 1 to 4).
constexpr WORD IDS_EDGE_MAKE_FAILED = 9520;

class epDlgEdgeStyle : public xDialog
{
    DECLARE_DYNAMIC(epDlgEdgeStyle)
public:
    // mode 1 finishes a new template, 0 chooses and edits a stored one.
    epDlgEdgeStyle(int mode, CWnd* parent);
    ~epDlgEdgeStyle() override;
    Z_NO_COPY(epDlgEdgeStyle);

    // Takes the template over (null allowed); fonts and scheme are borrowed.
    void SetData(esEdgeStyle* style, esStyleSheet* fonts, esColorScheme* scheme);
    void SetBulletSample(const esBulletObj* bullet);
    // The edited template, the caller's from now on; null when none.
    esEdgeStyle* TakeEdgeStyle() { return m_pStyle.release(); }
    esEdgeStyle* GetEdgeStyle() const { return m_pStyle.get(); }
    epWndEdgeStyle& GetEditor() { return m_editor; }
    epEdgeComboBox& GetList() { return m_list; }
    epWndPreboxEx& GetPreview() { return m_preview; }
    const esFont& GetItemFont() const { return m_itemFont; }
    const esFont& GetBodyFont() const { return m_bodyFont; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The guide editor's calls while an edge is dragged and after a drag that changed something.
    void OnEditorMargin(int x, BOOL left);
    void OnEditorChanged();

    // Takes the edits into the template; FALSE when an edit does not validate.
    BOOL CommitEdits();
    // Names and stores the template; FALSE when nothing was stored.
    BOOL SaveAsTemplate(BOOL refresh);

protected:
    afx_msg void OnOkClicked();
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    void LoadStyleToControls();
    void FormatMargins();
    void ShowMargins();
    void UpdateControlStates();
    void UpdatePreview();
    void OnListSelChange();
    void OnListEditChange();
    void OnDeleteTemplate();
    void OnCopyGraphic();
    void OnEditColours();
    void OnOption(UINT id);
    void EditFont(esFont& font, xColorButtonEx& button);
    void ReplaceStyle(esEdgeStyle* style);

    int m_nMode;
    esStyleSheet* m_pFonts = nullptr;
    esColorScheme* m_pScheme = nullptr;
    std::unique_ptr<esEdgeStyle> m_pStyle;
    esBulletObj m_sample;
    esFont m_itemFont;
    esFont m_bodyFont;
    epEdgeComboBox m_list;
    CComboBox m_align;
    xNumEdit m_scale;
    xNumEdit m_width;
    xNumEdit m_lmargin;
    xNumEdit m_rmargin;
    xColorButtonEx m_itemColour;
    xColorButtonEx m_bodyColour;
    epWndEdgeStyle m_editor;
    epWndPreboxEx m_preview;
    BOOL m_bReady = FALSE;
};

// The canvas's command that makes an item template of the selected shapes: the template is made
// and the dialog opened in mode 1, or the refusal shown. Answers the result code (0 success).
class esCanvas;
UINT epMakeItemTemplate(esCanvas* canvas, esStyleSheet* sheet, esColorScheme* scheme, CWnd* parent);
