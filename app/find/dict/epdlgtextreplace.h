#pragma once
// The format-text dictionary editor: keywords mapped to replacement texts with their own font
// kind, face, style and function-template layout. It works on a copy of the dictionary; the
// manager keeps the copy only when the editor ends with IDOK, which it does only after a change.
#include <afxwin.h>

#include <memory>

#include "app/dialogs/text/epfontboxes.h"
#include "app/find/dict/epdictentriesdialog.h"
#include "app/find/dict/epkeywordeditbox.h"
#include "document/exam/esphrase.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xdialog.h"

class esDict;
class esFontManager;
class esStyleSheet;

constexpr UINT IDD_DICT_TEXT_REPLACE = 1900;
constexpr int IDC_TEXTREP_KEY = 5000;
constexpr int IDC_TEXTREP_TEXT = 5001;
constexpr int IDC_TEXTREP_SYMBOL = 820;
constexpr int IDC_TEXTREP_ADD = 821;
constexpr int IDC_TEXTREP_DELETE = 822;
constexpr int IDC_TEXTREP_LIST = 5114;
constexpr int IDC_TEXTREP_FONTTYPE = 5665;
constexpr int IDC_TEXTREP_FACE = 5013;
constexpr int IDC_TEXTREP_STYLE = 5274;
constexpr int IDC_TEXTREP_OVER = 5048;
constexpr int IDC_TEXTREP_UNDER = 5049;
constexpr int IDC_TEXTREP_SUPER = 5050;
constexpr int IDC_TEXTREP_SUB = 5051;
constexpr int IDC_TEXTREP_BOX = 5088;
constexpr int IDC_TEXTREP_ZOOM = 5028;
constexpr int IDC_TEXTREP_PREVIEW = 5186;
constexpr int IDC_TEXTREP_OK = 127;

class epDlgTextReplace : public epDictEntriesDialog
{
public:
    epDlgTextReplace(esDict* copy, esFontManager* fonts, CWnd* parent);
    ~epDlgTextReplace() override;

    const esPhrase& Phrase() const { return m_phrase; }

    // The template flags of the ticked boxes: their bits plus how many are ticked.
    static WORD TemplateFlags(BOOL over, BOOL under, BOOL super, BOOL sub, BOOL box);
    // The phrase into the dictionary: a simple word as a key-only entry, else its record (the
    // face of a named font entered in the font table). The entry's index, or -1.
    static int StoreEntry(esDict* dict, esFontManager* fonts, const esPhrase& phrase);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    BOOL OnReturnKey(CWnd* focus) override;

    // The current phrase laid out as it will be inserted, centred in the preview's rectangle of
    // the dialog's client area.
    void DrawPreview(CDC* dc);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Change(int code);
    void TemplateClicked(int id);
    void LoadRow(int row);
    // FALSE, with the message shown and the focus at the fault, for an entry that cannot be added.
    BOOL Validate();
    void AddEntry();
    void DeleteSelected(BOOL ask);
    void RenameSelected();
    void InsertEscape();
    void UpdateButtons();
    void RepaintPreview();

    esFontManager* m_pFonts;
    epKeywordEditBox m_wndKey;
    epFontComboBox m_wndFace;
    xCboStrBox m_wndFontType;
    xCboStrBox m_wndStyle;
    esPhrase m_phrase;
    std::unique_ptr<esStyleSheet> m_pSheet;
    // Change notifications count only once the dialog is open and no entry is being loaded.
    BOOL m_bLoaded = FALSE;
};
