#pragma once
// Template 1836, shared by the two small font dialogs: one over a single format
// (epDlgMiniFont) and one over a mini-mode property group (epDlgMiniFontEx).
#include <afxwin.h>

#include "app/dialogs/controls/epchilditems.h"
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

// What both dialogs share: the template's boxes and colour button, their exchange, the faces'
// measuring and Cancel.
template <class ColorButton> class epMiniFontDialog : public xDialog
{
public:
    Z_NO_COPY(epMiniFontDialog);
    void DoDataExchange(CDataExchange* dx) override
    {
        xDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_MINIFONT_ASIAN, m_asian);
        DDX_Control(dx, IDC_MINIFONT_LATIN, m_latin);
        DDX_Control(dx, IDC_MINIFONT_SIZE, m_size);
        DDX_Control(dx, IDC_MINIFONT_STYLE, m_style);
        DDX_Control(dx, IDC_MINIFONT_COLOR, m_color);
    }

    epFontComboBox m_asian, m_latin;
    epFontSizeBox m_size;
    xComboBox m_style;
    ColorButton m_color;

protected:
    explicit epMiniFontDialog(CWnd* parent) : xDialog(IDD_MINIFONT, parent) { epRegisterMiniFontTemplate(); }

    afx_msg void OnBnClickedCancel() { EndDialog(IDCANCEL); }
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
    {
        if (!epMeasureChildItem(idCtl, item, epChild(IDC_MINIFONT_ASIAN, m_asian),
                                epChild(IDC_MINIFONT_LATIN, m_latin)))
            xDialog::OnMeasureItem(idCtl, item);
    }

    // Showing a value changes nothing.
    BOOL m_bLoading = FALSE;
};
