#pragma once
// The marked-text dialog: text taken from the clipboard (Unicode before ANSI), shown in an edit
// where the user may change it, and handed to the caller on "Insert" as plain text to type at
// the caret. Mark-up readers are not part of this build: the text is always taken as plain text,
// and there is no interpreted document to hand over.
#include <afxwin.h>

#include "base/zstring.h"
#include "ui/controls/xdialog.h"

class esFontSheet;

constexpr UINT IDD_MARK_PARSER = 2167;
constexpr int IDC_MARK_TEXT = 5000;
constexpr int IDC_MARK_PASTE = 820;

class epDlgMarkParser : public xDialog
{
public:
    // The font sheet is the target document's, for an interpreted preview's fonts; plain text
    // needs none.
    epDlgMarkParser(esFontSheet* fonts, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

    // The result is the edit's text.
    int IsPlainText() const { return 1; }
    // The text taken on "Insert".
    const zwstr& GetText() const { return m_strText; }
    // The interpreted document as the program's clip data; the caller frees it with GlobalFree.
    // Null: nothing but plain text is produced.
    HGLOBAL GetContentData() const { return nullptr; }

    // The clipboard's text into the edit: 1 when there was text to take.
    int PasteFromClipboard();

protected:
    // "Past": the clipboard's text again.
    afx_msg void OnPaste() { PasteFromClipboard(); }
    DECLARE_MESSAGE_MAP()

private:
    zwstr m_strText;
};
