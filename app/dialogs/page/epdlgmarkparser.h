#pragma once
// The marked-text dialog: text taken from the clipboard (Unicode before ANSI) and told what it
// is: plain text, typed at the caret on "Insert", or LaTeX, Markdown or a chatbot's answer, read
// by the mark-up reader into a preview document whose content the caller pastes.
#include <afxwin.h>

#include "base/zstring.h"
#include "document/doc/esminidoc.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

class esFontSheet;

constexpr UINT IDD_MARK_PARSER = 2167;
constexpr int IDC_MARK_TEXT = 5000;
constexpr int IDC_MARK_PASTE = 820;
constexpr int IDC_MARK_GROUP = 5015;
constexpr int IDC_MARK_TYPE_TEXT = 5016;
constexpr int IDC_MARK_TYPE_LATEX = 5017;
constexpr int IDC_MARK_TYPE_MARKDOWN = 5018;
constexpr int IDC_MARK_TYPE_CHATBOT = 5019;

class epDlgMarkParser : public epModalDialog
{
public:
    // The font sheet is the target document's: the preview's fonts are brought in line with it.
    epDlgMarkParser(esFontSheet* fonts, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // 0 "Text", 1 "LaTeX", 2 "Markdown", 3 "Chatbot".
    int GetMarkType() const { return m_nMarkType; }
    // The reader's mode for a mark-up type (LaTeX 0, chatbot 1, Markdown 2); -1 for Text.
    static int ReaderModeOf(int markType);
    int IsPlainText() const { return m_nMarkType == 0 ? 1 : 0; }
    // The text taken on "Insert" in Text mode.
    const zwstr& GetText() const { return m_strText; }
    // The preview's content as the program's clip data; the caller frees it with GlobalFree.
    // Null when it cannot be made.
    HGLOBAL GetContentData();
    esMiniDoc* GetPreview() { return &m_preview; }
    int GetScrollPos() const { return m_nScrollPos; }
    int GetScrollRange() const { return m_nScrollRange; }

    // The clipboard's text into the edit, then read when a mark-up type is chosen: 1 when there
    // was text to take.
    int PasteFromClipboard();
    // Reads the edit's text into the preview by the mark type; a reader error shows its text
    // and returns to Text.
    void Interpret();

    // The mark type of the last "Insert" while the program runs; each dialog starts with it.
    static int m_nLastMarkType;

protected:
    afx_msg void OnPaste();
    afx_msg void OnMarkType(UINT id);
    afx_msg void OnTextChange() { m_bTextPresent = TRUE; }
    afx_msg void OnPaint();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    DECLARE_MESSAGE_MAP()

private:
    // The edit's rectangle in client coordinates, where the preview stands.
    RECT GetPreviewRect();
    void DrawPreview(CDC* dc);
    void ShowMarkType();

    int m_nMarkType;
    int m_nScrollPos = 0;
    int m_nScrollRange = 0;
    BOOL m_bTextPresent = FALSE;
    zwstr m_strText;
    CFont m_editFont;
    esMiniDoc m_preview{0xFF02};
};
