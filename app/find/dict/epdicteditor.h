#pragma once
// The text-block dictionary editor: the entries of a copy of a text-block dictionary in the
// keyword list, edited in the entry dialog, deleted with a question (at once with Ctrl and a
// double-click). The manager keeps
// the copy only when the editor ends with IDOK, which it does only after a change.
#include <afxwin.h>

#include <memory>

#include "app/find/dict/epdictentriesdialog.h"
#include "ui/controls/xdialog.h"

class esDict;
class esFontManager;
class esMiniDoc;

constexpr UINT IDD_DICT_EDITOR = 1896;
constexpr int IDC_DICT_EDITOR_LIST = 5114;
constexpr int IDC_DICT_EDITOR_ADD = 820;
constexpr int IDC_DICT_EDITOR_EDIT = 5486;
constexpr int IDC_DICT_EDITOR_DELETE = 830;
constexpr int IDC_DICT_EDITOR_PREVIEW = 5466;

class epDictEditor : public epDictEntriesDialog
{
public:
    epDictEditor(esDict* copy, esFontManager* fonts, CWnd* parent);
    ~epDictEditor() override;

    // The row whose text block the preview shows (-1: none), and whether it read as content.
    int GetPreviewRow() const { return m_nPreviewRow; }
    BOOL HasPreview() const { return m_pPreview != nullptr; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The selected row's text block into the preview; with force even when it is the row shown.
    void ShowPreview(BOOL force);
    // Removes the selected entry; the same row index stays selected while one is left there.
    void DeleteSelected(BOOL ask);
    // The selected entry's keyword, description and flags in the entry dialog.
    void EditSelected();
    void UpdateButtons();

    std::unique_ptr<esMiniDoc> m_pPreview;
    int m_nPreviewRow = -1;
};
