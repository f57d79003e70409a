#pragma once
// Template 1836, shared by the two small font dialogs: one over a single format
// (epDlgMiniFont) and one over a mini-mode property group (epDlgMiniFontEx).
#include <afxwin.h>

#include "app/dialogs/controls/epfontsizebox.h"
#include "app/dialogs/text/epfontboxes.h"
#include "base/znocopy.h"
#include "ui/controls/xcombobox.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_MINIFONT = 1836;
constexpr int IDC_MINIFONT_ASIAN = 119;
constexpr int IDC_MINIFONT_ASIAN_SAME = 820;
constexpr int IDC_MINIFONT_LATIN = 120;
constexpr int IDC_MINIFONT_LATIN_SAME = 821;
constexpr int IDC_MINIFONT_STYLE = 5274;
constexpr int IDC_MINIFONT_COLOR = 5333;
constexpr int IDC_MINIFONT_SIZE = 5275;
constexpr int IDC_MINIFONT_SIZE_LABEL = 5678;
// The style combo's entries: regular, bold, italic, bold italic.
constexpr UINT IDS_MINIFONT_STYLES = 2246;

// Registers the template once; later calls do nothing.
void epRegisterMiniFontTemplate();

// What both dialogs share: the template's boxes, their messages, the faces' measuring and Cancel.
class epMiniFontBase : public xDialog
{
public:
    Z_NO_COPY(epMiniFontBase);

    epFontComboBox m_asian, m_latin;
    epFontSizeBox m_size;
    xComboBox m_style;

protected:
    explicit epMiniFontBase(CWnd* parent);

    // A box's new choice, each dialog writing it where it keeps the font.
    virtual void OnSelchangeAsian() = 0;
    virtual void OnSelchangeLatin() = 0;
    virtual void OnSelchangeStyle() = 0;
    virtual void OnSelchangeSize() = 0;
    virtual void OnEditchangeSize() = 0;
    afx_msg void OnBnClickedCancel();
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

    // Showing a value changes nothing.
    BOOL m_bLoading = FALSE;
};

// The base's box handlers as each dialog declares them.
#define EP_MINI_FONT_BOX_OVERRIDES                                                                           \
    void OnSelchangeAsian() override;                                                                        \
    void OnSelchangeLatin() override;                                                                        \
    void OnSelchangeStyle() override;                                                                        \
    void OnSelchangeSize() override;                                                                         \
    void OnEditchangeSize() override

// The base with the colour button of the dialog's kind.
template <class ColorButton> class epMiniFontDialog : public epMiniFontBase
{
public:
    void DoDataExchange(CDataExchange* dx) override
    {
        xDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_MINIFONT_ASIAN, m_asian);
        DDX_Control(dx, IDC_MINIFONT_LATIN, m_latin);
        DDX_Control(dx, IDC_MINIFONT_SIZE, m_size);
        DDX_Control(dx, IDC_MINIFONT_STYLE, m_style);
        DDX_Control(dx, IDC_MINIFONT_COLOR, m_color);
    }

    ColorButton m_color;

protected:
    using epMiniFontBase::epMiniFontBase;
};
