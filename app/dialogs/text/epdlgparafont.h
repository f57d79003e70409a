#pragma once
// The small font dialog of the paragraph-style and bullet dialogs (template 2262): faces, size,
// style, colour and four effects of the font group 0x5000 of the caller's bag, with the font
// dialogs' live sample. Each change is written into its item at once (state 0); the caller reads
// the bag back on IDOK (ApplyToFont, or its own writing).
//
// In fixed-size mode (a bullet's or a tag's font, whose size follows its paragraph) the size box
// is disabled and the sample is drawn as large as a 26.25-point font whatever the size.
#include <afxwin.h>

#include "app/dialogs/controls/epfontsizebox.h"
#include "app/dialogs/text/epdlgfontbase.h"
#include "app/dialogs/text/epfontboxes.h"
#include "app/dialogs/text/epfontboxevents.h"
#include "ui/controls/xcolorbutton.h"

constexpr UINT IDD_PARA_FONT = 2262;
constexpr int IDC_PARAFONT_ASIAN = 119;
constexpr int IDC_PARAFONT_ASIAN_SAME = 5864;
constexpr int IDC_PARAFONT_LATIN = 120;
constexpr int IDC_PARAFONT_LATIN_SAME = 5865;
constexpr int IDC_PARAFONT_SIZE = 5275;
constexpr int IDC_PARAFONT_STYLE = 5274;
constexpr int IDC_PARAFONT_COLOR = 5333;
constexpr int IDC_PARAFONT_SHADOW = 5278;
constexpr int IDC_PARAFONT_OUTLINE = 5279;
constexpr int IDC_PARAFONT_EMBOSS = 5280;
constexpr int IDC_PARAFONT_ENGRAVE = 5281;
constexpr int IDC_PARAFONT_PREVIEW = 5634;
// The colour button's notification.
constexpr UINT EP_NOTIFY_PARAFONT_COLOR = 5211;

class epDlgParaFont : public epDlgFontBase
{
public:
    epDlgParaFont(BOOL fixedSize, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    BOOL IsFixedSize() const { return m_bFixedSize; }
    // The size the sample is scaled to in fixed-size mode: 2625000 / size, 1000 otherwise.
    static int FixedSizeScale(int size) { return size > 0 ? 2625000 / size : 1000; }

    epFontComboBox m_asian, m_latin;
    epFontSizeBox m_size;
    xComboBox m_style;
    xColorButton m_color;

protected:
    EP_FONT_BOX_HANDLERS;
    afx_msg void OnEffect(UINT id);
    afx_msg void OnBnClickedOk();
    afx_msg void OnBnClickedCancel();
    afx_msg void OnPaint();
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    void LoadFromGroup();
    void WriteItem(WORD id, int value);
    void MarkItem(WORD id, int state);
    void UpdatePreview();
    RECT PreviewRect();

    BOOL m_bFixedSize;
    BOOL m_bLoading = FALSE;
    epFontBoxEvents m_boxes{m_asian, m_latin, m_style, m_size,
                            [this](WORD id, int value) { WriteItem(id, value); },
                            [this](WORD id, int state) { MarkItem(id, state); }};
};
