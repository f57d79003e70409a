#pragma once
// The "Background" page of the paragraph dialog (template 1746): the paragraph's block style
// through group 0x5200: a fill colour, a hatch over it, a rule line, a frame of lines or of a
// repeated character, the margins inside and outside it, and whether it follows the body indent.
// Each change is written at once (state 0) and shown in a preview whose every paragraph takes
// the edited block. The values last chosen for a frame or a pattern are offered again for a
// paragraph without them while the program runs (CommitBlockDefaults on OK); nothing is stored.
//
// The preview is a mini document loaded from "preview\unitc.dt" beside the program.
#include <afxwin.h>

#include <memory>

#include "app/dialogs/controls/epborderlists.h"
#include "app/dialogs/text/epminipreview.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropManager;
class esPropGroup;
class esMiniDoc;

constexpr UINT IDD_PARA_BACKGROUND = 1746;
constexpr int IDC_BACK_FILL = 1460;
constexpr int IDC_BACK_HLINE = 1464;
constexpr int IDC_BACK_HLINE_STYLE = 5720;
constexpr int IDC_BACK_PATTERN = 5374;
constexpr int IDC_BACK_DASH = 1462;
constexpr int IDC_BACK_NONE = 5562;
constexpr int IDC_BACK_LINEAR = 5560;
constexpr int IDC_BACK_LACES = 5561;
constexpr int IDC_BACK_LINE_TYPE = 5196;
constexpr int IDC_BACK_LINE_WIDTH = 5258;
constexpr int IDC_BACK_LINE_TYPE_LABEL = 5329;
constexpr int IDC_BACK_LINE_WIDTH_LABEL = 5330;
constexpr int IDC_BACK_CHAR = 5555;
constexpr int IDC_BACK_CHAR_PICK = 5567;
constexpr int IDC_BACK_CHAR_LABEL = 5331;
constexpr int IDC_BACK_SIZE_LABEL = 5564;
constexpr int IDC_BACK_SIZE = 5556;
constexpr int IDC_BACK_BORDER = 5390;
constexpr int IDC_BACK_SHADOW = 5559;
constexpr int IDC_BACK_ROUND = 5568;
constexpr int IDC_BACK_CROSS_FIRST = 5046;
constexpr int IDC_BACK_CROSS_LAST = 5047;
constexpr int IDC_BACK_AUTO_CLOSE = 5048;
constexpr int IDC_BACK_INSIDE_LR = 5563;
constexpr int IDC_BACK_INSIDE_TB = 5558;
constexpr int IDC_BACK_ABOVE = 5825;
constexpr int IDC_BACK_BELOW = 5826;
constexpr int IDC_BACK_WITH_INDENT = 5570;
constexpr int IDC_BACK_PREVIEW = 5634;

class epTabBackround : public epMiniPreviewPage
{
public:
    explicit epTabBackround(CWnd* parent);
    ~epTabBackround() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // FALSE, with the range told (message 2526), while an edit holds a number out of its range.
    BOOL CheckDDX() override;

    // Shows group 0x5200; the items a paragraph lacks are added, with the remembered defaults
    // (state 0) where there is one. Nothing happens without the group.
    void LoadBlockGroup(esPropManager* manager);
    // OK: the modified frame and pattern values become the defaults of later dialogs.
    void CommitBlockDefaults();
    int GetFrameType() const { return m_nFrame; }
    RECT GetPreviewRect() override;
    // Only while the page has its placeholder.
    void DrawPreview(CDC* dc) override;

    // The remembered defaults back to their start values (the program's start).
    static void ResetDefaults();

    xColorButton m_fill, m_hline, m_dash, m_border;
    epRuleStyleComboBox m_hlineStyle;
    epLineTypeComboBox m_lineType;
    epBrushStyleComboBox m_pattern;
    xNumEdit m_lineWidth, m_size, m_insideLR, m_insideTB, m_above, m_below;

protected:
    afx_msg void OnPickPatternChar();
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    void LoadColours();
    void LoadFrame();
    void LoadChecksAndMargins();
    void UpdateBackgroundControls(int type);
    void RebuildPreviewBlock();
    void UpdatePatternFont();
    void ShowChar(DWORD c);

    esPropGroup* m_pGroup = nullptr;   // borrowed from the dialog's bag
    esPropGroup* m_pLoading = nullptr; // the group while it is being shown
    esPropManager* m_pManager = nullptr; // borrowed
    int m_nFrame = -1;
    LOGFONTW m_charFont{};
    HFONT m_hCharFont = nullptr; // owned
};
