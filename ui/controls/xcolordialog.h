#pragma once
// The framework's colour dialog, as far as the toolbar's colour and brush pickers use it: it
// shows a start colour and gives back the colour the user confirmed. The colour is one 32-bit
// word in the caller's form (an opaque colour with its alpha byte, or a scheme colour code);
// the dialog edits it as eight hexadecimal digits and leaves its meaning to the caller. With
// transparency offered the alpha byte may be edited; without, it is kept as it came.
#include "ui/controls/xdialog.h"

constexpr UINT IDD_XCOLORDIALOG = 0x7F20;
constexpr int IDC_XCOLOR_VALUE = 0x7F21;

class xColorDialog : public xDialog
{
public:
    // mode is the caller's kind of picker; the dialog shows the same for every kind.
    xColorDialog(CWnd* parent, DWORD colour, BOOL transparency, int mode);

    BOOL OnInitDialog() override;
    // A text that is not one to eight hexadecimal digits keeps the dialog open.
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

    // The start colour until the dialog is confirmed.
    DWORD GetSelColor() const { return m_colour; }
    // One to eight hexadecimal digits and nothing else, as the colour fields take them: FALSE
    // (out unchanged) for any other text.
    static BOOL ParseColourText(const CString& text, DWORD& out);

private:
    DWORD m_colour;
    BOOL m_bTransparency;
};
