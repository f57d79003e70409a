#pragma once
// Stored item templates: the owner-drawn list that shows the templates the user saved under a
// name (the edge list of the global sheet, written to "Style202.dat"), the naming dialog, and the
// routine that names and stores a template.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "app/dialogs/controls/epstylepreview.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/controls/xcombobox.h"
#include "ui/controls/xdialog.h"

class esEdgeStyle;
class esStyleSheet;

constexpr UINT IDD_GETSTYLENAME = 2188;
constexpr int IDC_GETSTYLENAME_LABEL = 5632;
constexpr int IDC_GETSTYLENAME_COMBO = 5013;
// A name is at most this many characters.
constexpr int kEdgeNameMax = 99;
// The message of a name that is no file name.
constexpr WORD IDS_BAD_FILE_NAME = 3817;

// One stored template as the list shows it: its name and a copy in the list's own sheet.
struct xEDGE_ITEM
{
    zwstr name;
    std::unique_ptr<esEdgeStyle> style;
    // The entry's sample paragraph style in the list's sheet: a label framed by the template.
    WORD paraStyle = 0;
};

class epEdgeComboBox : public xComboBox
{
    DECLARE_DYNAMIC(epEdgeComboBox)
public:
    // Loads the stored templates, sorted by name without regard to case.
    epEdgeComboBox();
    ~epEdgeComboBox() override;
    Z_NO_COPY(epEdgeComboBox);

    // Every entry, then the first whose template equals style (of sheet) is selected, or none.
    void FillList(const esEdgeStyle* style, const esStyleSheet* sheet);
    BOOL SelectStyle(const esEdgeStyle* style, const esStyleSheet* sheet);
    // Selects the entry and tells the parent as a user's choice does.
    void SelectItem(int index);
    // A new copy of the entry's template in sheet's indexes, the caller's; null past the end.
    esEdgeStyle* GetEdgeStyle(int index, esStyleSheet* sheet) const;
    // Deletes the stored template of the entry and writes the file; FALSE when none is stored.
    BOOL DeleteTemplate(int index);
    // The stored template of that name (new or replaced) is shown and selected.
    void RefreshTemplate(const WCHAR* name);
    // The entry of exactly that name, or -1.
    int FindName(const WCHAR* name) const;
    int GetEntryCount() const { return (int)m_items.size(); }
    const zwstr& GetEntryName(int index) const { return m_items[(size_t)index]->name; }
    const esStyleSheet* GetOwnSheet() const { return m_pSheet.get(); }
    WORD GetEntryParaStyle(int index) const { return m_items[(size_t)index]->paraStyle; }
    // The font index of the row samples in the list's sheet.
    WORD GetSampleFont() const { return m_wSampleFont; }

    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The height of a list row at the screen's resolution.
    static int RowHeight();
    // The combo's edit text.
    zwstr GetText() const;

protected:
    afx_msg void OnEditUpdate();
    DECLARE_MESSAGE_MAP()

private:
    void Load();
    void Sort();
    void OnEnter();
    void NotifyParent();
    // The font of the row samples: font 0 in the interface's face.
    void MakeSampleFont();
    // The entry's sample paragraph style, its template indexed in the list's sheet.
    WORD MakeParaStyle(const esEdgeStyle* style);

    std::unique_ptr<esStyleSheet> m_pSheet;
    std::vector<std::unique_ptr<xEDGE_ITEM>> m_items;
    // Draws each row's sample; over the list's sheet.
    epStylePreview m_painter;
    WORD m_wSampleFont = 0;
};

class epDlgGetStyleName : public xDialog
{
public:
    // Borrowed: the font list and the template outlive the dialog.
    epDlgGetStyleName(esStyleSheet* fonts, const esEdgeStyle* style, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void SetName(const zwstr& name) { m_strName = name; }
    const zwstr& GetName() const { return m_strName; }
    epEdgeComboBox& GetCombo() { return m_combo; }

protected:
    afx_msg void OnOkClicked();
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    zwstr m_strName;
    esStyleSheet* m_pFonts;
    const esEdgeStyle* m_pStyle;
    epEdgeComboBox m_combo;
};

// Asks a name (name is the preset, and the accepted name after) and stores a copy of the
// template under it in the global sheet, writing its file; FALSE when nothing was stored.
BOOL epSaveEdgeTemplate(esStyleSheet* fonts, const esEdgeStyle* style, zwstr& name, CWnd* parent);
