#pragma once
// The small font dialog over one character format (template 1836): the Asian and Latin faces,
// the style, the colour and, when asked, the size. It edits a clone of the caller's format
// directly; the caller takes the clone (TakeFont) or copies it (CopyFontTo) after IDOK, so
// Cancel leaves the caller's format as it was.
#include <afxwin.h>

#include "app/dialogs/controls/epfontsizebox.h"
#include "app/dialogs/text/epfontboxes.h"
#include "app/dialogs/text/epminifonttemplate.h"
#include "base/znocopy.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xcombobox.h"
#include "ui/controls/xdialog.h"

class esFont;

// The colour button's notification code.
constexpr UINT EP_MINIFONT_COLOR_NOTIFY = 5211;

class epDlgMiniFont : public epMiniFontDialog<xColorButtonEx>
{
public:
    // The format is only read (a null one edits a default format). lockFaces disables the face
    // choice, showSize shows the size box, noColourChoice offers "no colour".
    epDlgMiniFont(esFont* font, BOOL lockFaces, BOOL showSize, BOOL noColourChoice, CWnd* parent);
    ~epDlgMiniFont() override;
    Z_NO_COPY(epDlgMiniFont);

    BOOL OnInitDialog() override;
    // The colour button's choice: the applied and the requested colour.
    BOOL OnChangeNotify(UINT id, long value) override;

    // Hands the edited clone over; the dialog holds no format after.
    esFont* TakeFont();
    // Copies the edited clone into font; nothing once the clone was taken.
    void CopyFontTo(esFont* font) const;
    const esFont* GetWorkFont() const { return m_pWork; }

protected:
    EP_MINI_FONT_BOX_OVERRIDES;
    afx_msg void OnAsianSame();
    afx_msg void OnLatinSame();
    afx_msg void OnBnClickedOk();
    DECLARE_MESSAGE_MAP()

private:
    void LoadFromFont();
    void SelectFace(epFontComboBox& combo, WORD id);

    esFont* m_pWork; // owned until taken
    BOOL m_bLockFaces;
    BOOL m_bShowSize;
    BOOL m_bNoColourChoice;
};
