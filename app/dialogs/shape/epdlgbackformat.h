#pragma once
// The page background dialog (template 1955, "Background"): the background of the pages being
// edited (document pages, a format page or the background page, by the page list's editing
// mode) as a solid colour, a spotlight, a picture or texture with its brightness, contrast and
// position, or any fill of the fill dialog through the colour button; with its transparency, a
// preview with a sample of the colour scheme, the brush styles window and, for document and
// format pages, whether the background page's pattern is hidden.
//
// The brush is edited in place and borrowed, like the fallback (what the preview shows while the
// page has no fill of its own) and the scheme: all three must outlive the dialog.
#include <afxwin.h>

#include "app/dialogs/page/epbrushbutton.h"
#include "app/dialogs/shape/epwndbrushstyles.h"
#include "document/core/esimageattrib.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xstripbuttons.h"

class esBrushInfo;
class esColorScheme;

constexpr UINT IDD_EPDLGBACKFORMAT = 1955;
constexpr int IDC_BACK_PREVIEW = 5466;
constexpr int IDC_BACK_BRIGHT = 5028;
constexpr int IDC_BACK_BRIGHT_SLIDER = 822;
constexpr int IDC_BACK_BRIGHT_LABEL = 5467;
constexpr int IDC_BACK_CONTRAST = 5001;
constexpr int IDC_BACK_CONTRAST_SLIDER = 821;
constexpr int IDC_BACK_CONTRAST_LABEL = 5468;
constexpr int IDC_BACK_TRANS = 5000;
constexpr int IDC_BACK_TRANS_SLIDER = 823;
constexpr int IDC_BACK_TRANS_LABEL = 5469;
constexpr int IDC_BACK_BRUSH = 820;
constexpr int IDC_BACK_RESET = 5143;
constexpr int IDC_BACK_POSITION = 5013;
constexpr int IDC_BACK_POSITION_LABEL = 5331;
constexpr int IDC_BACK_STYLES_PLACE = 5114;
constexpr int IDC_BACK_HIDE = 5046;
constexpr UINT IDN_BACK_BRUSH = 1281;
constexpr UINT IDS_BACK_POSITIONS = 2152;
constexpr UINT IDS_BACK_NO_FILL = 2447;
// The caption's addition by page mode: document pages, a format page, the background page.
constexpr UINT IDS_BACK_DOCUMENT_PAGES = 3162;
constexpr UINT IDS_BACK_FORMAT_PAGE = 3163;
constexpr UINT IDS_BACK_BACKGROUND_PAGE = 3164;

class epDlgBackFormat : public epModalDialog
{
public:
    epDlgBackFormat(esBrushInfo* brush, esBrushInfo* fallback, esColorScheme* scheme, int pageMode, int hideState,
                    CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    void OnOK() override;

    // The hide state: 0 or 1, -1 when the check box was not offered (the background page).
    int GetHidePattern() const { return m_nHide; }
    const ES_IMAGE_ATTRIB& GetAttrib() const { return m_attrib; }
    epWndBrushStyles* GetStylesWindow() { return &m_styles; }
    RECT GetPreviewRect();
    // The preview: the scheme's background colour, the fill (or the fallback), the scheme sample.
    void PaintPreview(CDC* dc, const RECT& rect);
    void OnResetImage();

    xNumEdit m_bright;
    xNumEdit m_contrast;
    xNumEdit m_trans;
    xSliderButton m_brightSlider;
    xSliderButton m_contrastSlider;
    xSliderButton m_transSlider;
    epBrushButtonEx m_brushButton;

protected:
    afx_msg void OnPaint();
    afx_msg void OnSelchangePosition();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsImageBrush() const;
    // A variant of the styles window (kind * 256 + variant); 0 when refused.
    BOOL OnVariant(long value);
    // The fill button changed the brush: the attribute parts merged for a picture.
    void OnBrushChanged();
    void WriteAttrib();
    void ShowValues();
    void EnableControls();
    void RedrawPreview();
    void MoveSliders();

    esBrushInfo* m_pBrush;    // borrowed
    esBrushInfo* m_pFallback; // borrowed
    esColorScheme* m_pScheme; // borrowed
    int m_nPageMode;
    int m_nHide;
    ES_IMAGE_ATTRIB m_attrib;
    epWndBrushStyles m_styles;
};
