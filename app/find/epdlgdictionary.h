#pragma once
// Adding the selected text or objects as an entry of the user's phrase dictionaries. The dialog
// reads the set from the data folder and writes it back after the entry is added, with the
// completion's hold on the main file paused meanwhile; a set that reads as damaged is never
// written back, so that the user's file is not replaced by less.
#include <afxwin.h>
#include <windows.h>

#include <memory>

#include "app/shell/services/epmodaldialog.h"
#include "base/zstring.h"
#include "ui/controls/xdialog.h"

class esDictManager;
class esMiniDoc;

// The templates and their controls.
constexpr UINT IDD_ADDTEXTTODICT = 1902;
constexpr int IDC_ADDDICT_KEY = 5000;
constexpr int IDC_ADDDICT_TEXT = 5001;
constexpr int IDC_ADDDICT_DICT = 5002;
// The frame the dialog draws the selection's preview in.
constexpr int IDC_ADDDICT_PREVIEW = 5466;
constexpr int IDC_ADDDICT_RESET_FONT = 5046;
constexpr int IDC_ADDDICT_RESET_STYLES = 5047;
constexpr int IDC_ADDDICT_DEFAULT = 5048;
// The paste flags of a text block: the paste may reset the font size, the text styles.
constexpr WORD ES_DICT_PASTE_RESET_FONT = 1;
constexpr WORD ES_DICT_PASTE_RESET_STYLES = 2;
// The longest description an entry takes.
constexpr int ES_DICT_DESCRIPTION_UNITS = 30;

// The entry kind of the program's own content, and the most of a name it carries; the type of
// the dictionary made for it (text paragraphs).
constexpr BYTE ES_DICT_KIND_CONTENT = 3;
constexpr BYTE ES_DICT_TYPE_TEXT = 3;
constexpr int ES_DICT_CONTENT_NAME_UNITS = 60;
// The largest selection a text block takes (60 KB).
constexpr size_t ES_DICT_MAX_CONTENT_BYTES = 61440;

class epDlgAddTextToDict : public epModalDialog
{
public:
    // data: a global memory block of the selection (borrowed; the caller frees it). text: what
    // the entry is called in the manager, the selected string when there is one.
    epDlgAddTextToDict(HGLOBAL data, const zwstr& text, CWnd* parent);
    ~epDlgAddTextToDict() override;

    // The name given when the user's set has no dictionary yet.
    static const WCHAR* DefaultDictName();
    // The content entry's data: BYTE n, the name in n bytes (terminated), WORD paste flags, the
    // content.
    static std::vector<BYTE> ContentRecord(const zwstr& name, WORD flags, const BYTE* content, size_t size);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Whether the selection could be read for the preview.
    BOOL HasPreview() const { return m_pPreview != nullptr; }

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The selection as a mini document, or none when it does not read as text content.
    void BuildPreview();

    HGLOBAL m_hData;
    std::unique_ptr<esMiniDoc> m_pPreview;
    zwstr m_strText;
    std::unique_ptr<esDictManager> m_set;
};
