#pragma once
// The paragraph style manager: a working copy of a document's paragraph styles (an
// esParaStyleManager), shown as seven pages of style lists, one per position class. The user
// creates, edits, duplicates, deletes, checks and resets styles, and saves them as a
// paragraph-style file. Finish, Apply, Apply to all similar and Update write the working styles
// into the document's sheet and end with a code telling the caller what to do next; Cancel
// discards them.
#include <afxwin.h>

#include <memory>

#include "app/dialogs/controls/epwndprebox.h"
#include "app/shell/services/epmodaldialog.h"
#include "base/znocopy.h"
#include "document/para/esparastylemanager.h"
#include "document/style/escompos.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtab.h"

class esColorScheme;
class esParaModel;
class esStyleSheet;
class epTabParaStyleList;

constexpr UINT IDD_PSMANAGER = 2121;
constexpr int IDC_PSMANAGER_TAB = 5154;
constexpr int IDC_PSMANAGER_SELECT_ALL = 820;
constexpr int IDC_PSMANAGER_CANCEL_ALL = 821;
constexpr int IDC_PSMANAGER_NEW = 822;
constexpr int IDC_PSMANAGER_DELETE = 823;
constexpr int IDC_PSMANAGER_PARAGRAPH = 5777;
constexpr int IDC_PSMANAGER_FONT = 5778;
constexpr int IDC_PSMANAGER_RESET = 5143;
constexpr int IDC_PSMANAGER_SAVE_AS = 5779;
constexpr int IDC_PSMANAGER_SHOW_TAGS = 5047;
constexpr int IDC_PSMANAGER_PREVIEW = 5632;
constexpr int IDC_PSMANAGER_APPLY = 5776;
constexpr int IDC_PSMANAGER_APPLY_ALL = 5144;
constexpr int IDC_PSMANAGER_UPDATE = 33001;
constexpr int IDC_PSMANAGER_DEFAULT = 5046;

// What both style managers edit: a working copy of a sheet's paragraph styles shown in a
// preview, and its Reset.
class epParaStyleManagerDialog : public epModalDialog
{
public:
    Z_NO_COPY(epParaStyleManagerDialog);
    esParaStyleManager& GetManager() { return m_manager; }
    epWndPrebox& GetPreview() { return m_preview; }

protected:
    epParaStyleManagerDialog(UINT id, CWnd* parent);
    // Asks how to reset the working styles and does it, clearing the preview; FALSE when
    // nothing changed.
    BOOL AskAndReset();

    esParaStyleManager m_manager{0};
    epWndPrebox m_preview;
};

class epDlgPsManager : public epParaStyleManagerDialog
{
    DECLARE_DYNAMIC(epDlgPsManager)
public:
    enum : INT_PTR
    {
        RESULT_APPLY = 6,
        RESULT_UPDATE = 7,
    };
    // The sheet is borrowed; current is the kind of the paragraph the user is in.
    epDlgPsManager(esStyleSheet* documentSheet, const ESCOMPOS* current, CWnd* parent);
    ~epDlgPsManager() override;
    Z_NO_COPY(epDlgPsManager);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Escape and the close box end without asking.

    int IsDefault() const { return m_bDefault; }
    int IsModified() const { return m_bModified; }
    int GetApplyValue() const { return m_nApply; }
    const esParaModel* GetResultModel() const { return m_pResult.get(); }
    epTabParaStyleList* GetPage(int index) const;
    epTabParaStyleList* GetActivePage() const;
    int GetActiveIndex() const;

    // A page whose style changed its belong hands it here: it joins its belong's page.
    void AddToPage(esParaModel* model);
    void UpdateButtons();

    // The show-tags state every manager and the style dialog use, kept while the program runs.
    static int GetShowTags() { return s_showTags; }
    static void SetShowTags(int on) { s_showTags = on ? 1 : 0; }
    // Reads a paragraph-style file chosen by the user into the manager; FALSE on cancel or a
    // file that cannot be read (message 7220 then).
    static BOOL ResetStylesFromFile(CWnd* parent, esParaStyleManager& manager);
    // TRUE (after message 2534 with the path) when the file exists and cannot be written.
    static BOOL IsReadOnlyFile(const WCHAR* path);

protected:
    afx_msg void OnFinish();
    afx_msg void OnCancelButton();
    afx_msg void OnApply(UINT id);
    afx_msg void OnUpdate();
    afx_msg void OnNew();
    afx_msg void OnPageCommand(UINT id);
    afx_msg void OnReset();
    afx_msg void OnSaveAs();
    afx_msg void OnShowTags();
    afx_msg LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The working styles into the document's sheet; the selected style's template (null when
    // none is selected).
    const esParaTmpl* Commit();
    void EndWithPlacement(INT_PTR code);

    ESCOMPOS m_current;
    esStyleSheet* m_pDocSheet;
    esColorScheme* m_pScheme = nullptr;
    std::unique_ptr<esParaModel> m_pResult;
    int m_nApply = 0;
    int m_bDefault = 0;
    int m_bModified = 0;
    xTab m_tab;
    epTabParaStyleList* m_pages[esParaStyleManager::kBoxes] = {};

    static int s_showTags;
    static int s_rememberedTags;
    static WINDOWPLACEMENT s_placement;
    static int s_placementLanguage;
};
