#pragma once
// What the picture and texture pages of the fill dialog share: the brush they edit, their change
// mask, the image attribute they show (colouring colour, dark and light, brightness and
// contrast, each an edit paired with a slider) and the page protocol towards the fill dialog.
// A page writes into the brush only when the dialog asks on OK (EPM_BRUSHPAGEAPPLY), with one
// exception: a dark or light colouring recorded under the other colour set is turned round for
// the set in use and written into the brush as soon as it is shown.
#include <afxwin.h>

#include "app/dialogs/shape/epbrushpage.h"
#include "document/core/esimageattrib.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xstripbuttons.h"

class esBrushInfo;

// Controls both pages hold.
constexpr int IDC_EPIMG_AREA = 5678;
constexpr int IDC_EPIMG_COLOR = 822;
constexpr int IDC_EPIMG_DARK = 5046;
constexpr int IDC_EPIMG_LIGHT = 5047;
constexpr int IDC_EPIMG_BRIGHT = 5028;
constexpr int IDC_EPIMG_BRIGHT_SLIDER = 823;
constexpr int IDC_EPIMG_BRIGHT_LABEL = 5467;
constexpr int IDC_EPIMG_CONTRAST = 5001;
constexpr int IDC_EPIMG_CONTRAST_SLIDER = 821;
constexpr int IDC_EPIMG_CONTRAST_LABEL = 5468;
constexpr int IDC_EPIMG_RESET = 5143;
// Report ids: the edits report under the attribute part's mask bit, the sliders one above.
constexpr UINT IDN_EPIMG_DARK = 1;
constexpr UINT IDN_EPIMG_LIGHT = 2;
constexpr UINT IDN_EPIMG_COLOR = 0x80000;
constexpr UINT IDN_EPIMG_CONTRAST = 0x200000;
constexpr UINT IDN_EPIMG_CONTRAST_SLIDER = 0x200001;
constexpr UINT IDN_EPIMG_BRIGHT = 0x400000;
constexpr UINT IDN_EPIMG_BRIGHT_SLIDER = 0x400001;
// The no-colour entry of the colouring button.
constexpr UINT IDS_EPIMG_NO_COLOUR = 2448;

class epTabBrushImage : public epBrushPage
{
public:
    // The brush is borrowed: it must outlive the page. kind is the brush kind the page makes.
    epTabBrushImage(UINT templateId, esBrushInfo* brush, BYTE kind, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;

    // The mask has a value (0x1) and a feature bit of 0xFFFFE0.
    BOOL IsComplete() const override;
    DWORD GetMask() const { return m_dwMask; }
    const ES_IMAGE_ATTRIB& GetAttrib() const { return m_attrib; }

    xColorButtonEx m_color;
    xNumEdit m_bright;
    xNumEdit m_contrast;
    xSliderButton m_brightSlider;
    xSliderButton m_contrastSlider;

protected:
    // The attribute parts the brush holds, each part not usable taken from fallback.
    void TakeAttrib(const ES_IMAGE_ATTRIB& fallback);
    // Formats the edits and sliders, the colouring button and the report ids.
    void InitAttribControls();
    // Turns a colouring recorded under the other colour set round (into the brush too, mask
    // 0x500000), then shows colour, checks, edits and sliders.
    void ShowAttrib();
    // Dark, light, colour, contrast and brightness; colourMask is the mask a colour change adds.
    // FALSE for other ids.
    BOOL OnAttribNotify(UINT id, long value, DWORD colourMask);
    // A contrast or brightness percent from its edit (fromEdit) or its slider: stored through set,
    // shown in the other control, its part marked; TRUE.
    BOOL SetLevel(void (*set)(ES_IMAGE_ATTRIB&, int), DWORD part, BOOL fromEdit, long value, xNumEdit& edit,
                  xSliderButton& slider);
    // Dark and light, brightness and contrast need a colour or an image; the colour button,
    // edits and sliders an image (bitmap) only.
    void EnableAttribControls(BOOL haveImage);
    // The attribute parts of the mask copied into the brush, each marked changed.
    void ApplyAttrib();
    // Reset Image's attribute: neutral parts, colouring bits for the colour set in use.
    void ResetAttrib();
    // Tells the fill dialog that the page changed.
    void NotifyDialog();
    // The fill dialog's preview follows what the page shows.
    void RedrawDialogPreview();
    // A check box clicked: its new state reported as id 1 or 2.
    afx_msg void OnDarkClicked();
    afx_msg void OnLightClicked();
    DECLARE_MESSAGE_MAP()

    esBrushInfo* m_pBrush; // borrowed
    BYTE m_byKind;
    DWORD m_dwMask = 0;
    ES_IMAGE_ATTRIB m_attrib;
};
