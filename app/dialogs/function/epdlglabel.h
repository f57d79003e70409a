#pragma once
// The label style page (template 498, a child page): the look of a text label (font, style,
// size, colours, margin, point marker, border, math type), its three texts (body, superscript,
// subscript, optionally drawn as a fraction) and a palette of 18 symbols that go into the text
// with the focus. Saved label schemes are applied from the scheme list and the settings are saved
// as a scheme through the save-scheme dialog.
//
// Inside the label text dialog the page starts compact (the schemes and the three texts) until
// "Expansion" unfolds the settings; elsewhere it is a property page whose texts and palette are
// hidden. With a property group the page writes each changed control into its item at once.
#include <afxwin.h>

#include "app/dialogs/text/epfontboxes.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esFont;
class esPropGroup;
class epLabelScheme;

constexpr UINT IDD_LABELPAGE = 498;
constexpr int IDC_LABEL_SCHEMES_GROUP = 5762;
constexpr int IDC_LABEL_SCHEME = 5013;
constexpr int IDC_LABEL_EXPAND = 820;
constexpr int IDC_LABEL_SETTINGS_GROUP = 5763;
constexpr int IDC_LABEL_FONT = 5209;
constexpr int IDC_LABEL_STYLE = 5015;
constexpr int IDC_LABEL_SIZE = 147;
constexpr int IDC_LABEL_COLOR = 5335;
constexpr int IDC_LABEL_MARGIN = 5029;
constexpr int IDC_LABEL_BACK = 5336;
constexpr int IDC_LABEL_MATHTYPE = 5259;
constexpr int IDC_LABEL_POINT = 5247;
constexpr int IDC_LABEL_BORDER = 5047;
constexpr int IDC_LABEL_PALETTE = 5239;
constexpr int IDC_LABEL_NOTE = 5767;
constexpr int IDC_LABEL_CONTENTS_GROUP = 5764;
constexpr int IDC_LABEL_BODY = 5000;
constexpr int IDC_LABEL_UPPER = 5001;
constexpr int IDC_LABEL_LOWER = 5028;
constexpr int IDC_LABEL_FRACTION = 5248;
// Captions: font, style, colour, background, size; margin; symbols; body, superscript, subscript.
constexpr int IDC_LABEL_FONT_CAPTION = 5327;
constexpr int IDC_LABEL_BACK_CAPTION = 5330;
constexpr int IDC_LABEL_SIZE_CAPTION = 5331;
constexpr int IDC_LABEL_MARGIN_CAPTION = 5564;
constexpr int IDC_LABEL_SYMBOLS_CAPTION = 5765;
constexpr int IDC_LABEL_BODY_CAPTION = 5551;
constexpr int IDC_LABEL_UPPER_CAPTION = 5249;
constexpr int IDC_LABEL_LOWER_CAPTION = 5250;
// The notifications of the framework controls.
constexpr UINT IDN_LABEL_STYLE = 2563;
constexpr UINT IDN_LABEL_COLOR = 2564;
constexpr UINT IDN_LABEL_MARGIN = 2571;
constexpr UINT IDN_LABEL_BACK = 2574;

// The dialog that holds the page compact and grows when it unfolds.
class epLabelPageHost
{
public:
    virtual ~epLabelPageHost() = default;
    virtual void GrowForLabelPage(int pixels) = 0;
};

class epDlgLabel : public xDialog
{
public:
    explicit epDlgLabel(CWnd* parent);
    ~epDlgLabel() override;
    Z_NO_COPY(epDlgLabel);

    // The margin's range in hundredths: four times it must fit the label's 16-bit margin.
    static constexpr int kMaxMargin = 8191;
    static constexpr int kPaletteRows = 2, kPaletteColumns = 9;
    // Messages: an unset choice or check, a missing text for each fraction mode.
    static constexpr WORD kAskSettings = 2415, kNeedBody = 2192, kNeedScripts = 2194, kNeedAll = 2064;

    // After the window exists: the bag's label group (null without a bag).
    void LoadFromGroup(esPropGroup* group);
    // Makes the page compact; the negative offset, or 0 when it is not compact.
    int Compact();
    BOOL CheckDDX() override;
    // The controls into the working scheme; 0 (the user told) when a choice is missing.
    int StoreScheme();
    void GetLabelFont(esFont* font);
    // The texts, flags and margin into the label state of the label text dialog.
    void StoreLabelText();

    BOOL IsCompact() const { return m_nCompact > 0; }
    BOOL IsPropertyMode() const { return m_bPropertyMode; }
    // The palette cell's rectangle in the page's client, and the cell at a client point (-1).
    RECT PaletteCell(int index) const;
    int PaletteHit(POINT client) const;
    // The scheme last chosen (null when none).
    static epLabelScheme* GetCurrentScheme();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnChangeNotify(UINT id, long value) override;

protected:
    afx_msg void OnFontChange();
    afx_msg void OnSizeChange();
    afx_msg void OnCheckClicked(UINT id);
    afx_msg void OnTextChanged(UINT id);
    afx_msg void OnExpandOrSave();
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void FillSchemes();
    void ApplyScheme(bool withChecks = true);
    void MatchScheme();
    void Expand();
    void SaveSchemeByDialog();
    void RefreshTextFont();
    void UpdateCaptions();
    void SetHot(int cell, int state);
    void ChooseSymbol(int cell);
    void InsertSymbol(int cell);
    void WriteItem(WORD id, int value);
    void WriteItem(WORD id, DWORD value);
    void PushChecks();
    void ReadChecks();
    zwstr TextOf(int id) const;
    // The size chosen, or typed; -1 or -2 without one.
    int SizeValue();
    zwstr PaletteFace() const;

    epFontComboBox m_font;
    xCboStrBox m_schemes;
    xCboStrBox m_style;
    xFontSizeComboBox m_size;
    xColorButton m_color;
    xColorButton m_back;
    xNumEdit m_margin;

    HFONT m_hTextFont = nullptr;
    zwstr m_strFace;
    int m_nShowPoint = 1, m_nShowBorder = 0, m_nMathType = 0, m_nFraction = 0;
    int m_nCompact = 0;
    BOOL m_bPropertyMode = FALSE;
    esPropGroup* m_pGroup = nullptr;
    int m_nHot = -1;
    int m_nHotState = 4;
};
