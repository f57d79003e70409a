#pragma once
// The paragraph style list of the style managers: one owner-drawn row per model of a model box
// (a header strip with a check box, the style's label and, on the selected row, three action
// links; below it the style's painted sample), and the manager's tab page that holds one list
// with the page's operations on the selected and the checked styles.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "app/dialogs/controls/epstylepreview.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/style/escompos.h"
#include "ui/controls/xdialog.h"

class esPara;
class esParaRow;

class epParaStyleListBox;
class epWndPrebox;
class esColorScheme;
class esParaModel;
class esParaModelBox;
class esPropGroup;
class esStyleSheet;

constexpr UINT IDD_PARASTYLE_PAGE = 2123;
constexpr int IDC_PARASTYLE_LIST = 5114;
// The commands the links post to the page.
constexpr UINT IDC_PARASTYLE_EDIT = 33026;
constexpr UINT IDC_PARASTYLE_DUPLICATE = 33030;
constexpr UINT IDC_PARASTYLE_DELETE = 5721;
// The row's sample text.
extern const WCHAR kParaSampleText[];

// One row: the label and the painted sample of a model the box owns.
class epParaSampleText
{
public:
    epParaSampleText(esStyleSheet* sheet, esParaModel* model);
    ~epParaSampleText();
    Z_NO_COPY(epParaSampleText);

    // The label and sample again from the model; the sample is laid out at its next paint.
    void Update(esStyleSheet* sheet);
    esParaModel* GetModel() const { return m_pModel; }
    const zwstr& GetLabel() const { return m_strLabel; }
    BOOL IsLaidOut() const { return m_bLaidOut; }
    void DrawSample(CDC* dc, esStyleSheet* sheet, const RECT& area);
    // The label of a model: its kind's name, the level, and the font's names and size.
    static zwstr BuildLabel(const esParaModel* model, esStyleSheet* sheet);

private:
    zwstr m_strLabel;
    esParaModel* m_pModel;
    BOOL m_bLaidOut = FALSE;
    esStyleSheet* m_pSheet;
    // The sample paragraph and its one row over the whole text; the row goes first.
    std::unique_ptr<esPara> m_para;
    std::unique_ptr<esParaRow> m_row;
    void LayoutSample(esStyleSheet* sheet, const RECT& area);
};

// The window above a list that answers its rows' actions: a manager's page or the exam style
// manager. The links post the row commands to it.
class epParaStyleListOwner
{
public:
    virtual ~epParaStyleListOwner() = default;
    virtual void RefreshPreview() = 0;
    // The buttons for checked styles after a check changed.
    virtual void UpdateManagerButtons() = 0;
    // The first owner above the window; null when none.
    static CWnd* Find(CWnd* from);
};

// The operations both owners run on a list's styles.
namespace epParaStyleOps
{
std::vector<esParaModel*> CheckedModels(const epParaStyleListBox& list);
// The paragraph dialog over the checked styles; TRUE after OK.
BOOL EditParagraphOf(esStyleSheet* sheet, const std::vector<esParaModel*>& models, CWnd* parent);
// Each model's font joins the bag (LoadFontProp's mode), so that a font dialog shows where they
// differ; the bag's font group, null when it holds nothing.
esPropGroup* JoinFontsOf(esStyleSheet* sheet, const std::vector<esParaModel*>& models, esPropManager& bag,
                         int mode);
// Each model's font cloned with the font dialog's group written in and registered in the sheet.
void WriteFontOf(esStyleSheet* sheet, const std::vector<esParaModel*>& models, esPropGroup* group);
// Asks (message 9503) and removes the box's checked models; TRUE when removed.
BOOL DeleteCheckedOf(esParaModelBox* box);
// Asks and deletes the selected row's model; TRUE when deleted.
BOOL DeleteSelectedRow(epParaStyleListBox& list);
// Every row's style takes its kind's automatic tag (none when showTags is 0).
void RefreshAutoHeadsOf(epParaStyleListBox& list, esStyleSheet* sheet, int showTags);
} // namespace epParaStyleOps

class epParaStyleListBox : public CListBox
{
    DECLARE_DYNAMIC(epParaStyleListBox)
public:
    // Mode 1 gives rows 70 pixels high, any other 50.
    explicit epParaStyleListBox(int mode);
    ~epParaStyleListBox() override;

    void SetSource(esStyleSheet* sheet, esParaModelBox* box);
    void Rebuild();
    BOOL SelectModel(const esParaModel* model);
    // (row << 8) | part: 255 outside the strip, 0 the check box, 1 the label, 2 to 4 the links;
    // -1 over no row.
    int HitTest(POINT point) const;
    // state -1 always flips; TRUE when the mark changed.
    BOOL ToggleCheck(int index, int state);
    void PostAction(int index, int part);
    // The row's entry; null when none.
    epParaSampleText* GetEntry(int index) const;
    // The model of the selected row; null when no row is selected.
    esParaModel* GetSelectedModel() const;
    // Removes a row and its entry (the model stays the caller's).
    void DeleteRow(int index);
    int GetRowHeight() const;
    esStyleSheet* GetStyleSheet() const { return m_pSheet; }
    esParaModelBox* GetModelBox() const { return m_pBox; }

    // Called by the page for the list's owner-draw messages.
    void MeasureItem(LPMEASUREITEMSTRUCT item);
    void DrawItem(LPDRAWITEMSTRUCT item);

    // The link texts' widths and the strip's height, measured once for every list.
    static void InitActionLabels();
    static int StripHeight();
    // x orders before y by level, nature, exam head and follower, then bullet type.
    static BOOL IsBefore(const ESCOMPOS& x, const ESCOMPOS& y);

protected:
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnSelChange();
    afx_msg void OnDblClk();
    DECLARE_MESSAGE_MAP()

private:
    int HitTestPart(const RECT& row, POINT point) const;
    void DrawCheckBox(HDC hdc, const RECT& square, BOOL checked) const;
    RECT LinkRect(const RECT& strip, int part) const;
    void ClearEntries();

    int m_nMode;
    esStyleSheet* m_pSheet = nullptr;
    esParaModelBox* m_pBox = nullptr;
    std::vector<std::unique_ptr<epParaSampleText>> m_entries;
    int m_nPressed = -1;
};

class epTabParaStyleList : public xDialog, public epParaStyleListOwner
{
    DECLARE_DYNAMIC(epTabParaStyleList)
public:
    epTabParaStyleList(int page, esColorScheme* scheme, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Takes the sheet from the preview box and shows the box.
    void Attach(epWndPrebox* preview, esParaModelBox* box);
    void Reload(BOOL refresh);
    // The box takes the model over.
    void AppendModel(esParaModel* model);
    int GetCount() const;
    int GetCheckedCount() const;
    esParaModel* GetSelectedModel() const;
    void SelectBestMatch(const ESCOMPOS& word);
    void RefreshPreview() override;
    void CheckAll(BOOL state);
    void RefreshAutoHeads(BOOL refresh, int showTags);
    void EditParagraphOfChecked();
    void EditFontOfChecked();
    // The manager's buttons after the checks changed.
    void UpdateManagerButtons() override;
    void DeleteChecked();
    epParaStyleListBox& GetList() { return m_list; }
    int GetPage() const { return m_nPage; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    afx_msg void EditSelected();
    afx_msg void DuplicateSelected();
    afx_msg void DeleteSelected();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceList();

    int m_nPage;
    esColorScheme* m_pScheme;
    epParaStyleListBox m_list;
    epWndPrebox* m_pPreview = nullptr;
    esStyleSheet* m_pSheet = nullptr;
    esParaModelBox* m_pBox = nullptr;
};
