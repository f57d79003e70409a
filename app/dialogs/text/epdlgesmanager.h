#pragma once
// The exam paragraph style manager: the paragraph styles of exam questions (belong 2) of a
// style sheet that belongs to no document (the question export's), in one list over a working
// copy, with their automatic paragraph tags. OK writes the exam styles and tags back into the
// sheet; Cancel leaves it untouched.
#include <afxwin.h>

#include <vector>

#include "app/dialogs/controls/epwndprebox.h"
#include "app/dialogs/text/epdlgpsmanager.h"
#include "app/dialogs/text/epparastylelist.h"
#include "app/shell/services/epmodaldialog.h"
#include "base/znocopy.h"
#include "document/para/esparastylemanager.h"
#include "ui/controls/xdialog.h"

class esColorScheme;
class esParaModel;
class esStyleSheet;

constexpr UINT IDD_ESMANAGER = 2228;
constexpr int IDC_ESMANAGER_LIST = 5114;
constexpr int IDC_ESMANAGER_TAGS = 5835;
constexpr int IDC_ESMANAGER_PARAGRAPH = 5777;
constexpr int IDC_ESMANAGER_FONT = 5778;
constexpr int IDC_ESMANAGER_DELETE = 5542;
constexpr int IDC_ESMANAGER_NEW = 822;
constexpr int IDC_ESMANAGER_PREVIEW = 5632;
constexpr int IDC_ESMANAGER_SHOW_TAGS = 5047;
constexpr int IDC_ESMANAGER_RESET = 5143;

class epDlgEsManager : public epParaStyleManagerDialog, public epParaStyleListOwner
{
    DECLARE_DYNAMIC(epDlgEsManager)
public:
    // Both are borrowed; the sheet changes only on OK.
    epDlgEsManager(esStyleSheet* sheet, esColorScheme* scheme, CWnd* parent);
    ~epDlgEsManager() override;
    Z_NO_COPY(epDlgEsManager);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void RefreshPreview() override;
    void UpdateManagerButtons() override { UpdateButtons(); }
    void UpdateButtons();

    epParaStyleListBox& GetList() { return m_list; }
    esParaModel* GetSelectedModel() const;

    // This dialog's own show-tags state, kept while the program runs.
    static int GetRememberedTags() { return s_rememberedTags; }
    static void SetRememberedTags(int on) { s_rememberedTags = on ? 1 : 0; }

protected:
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    afx_msg void OnNew();
    afx_msg void OnEditSelected();
    afx_msg void OnDuplicateSelected();
    afx_msg void OnDeleteSelected();
    afx_msg void OnParagraph();
    afx_msg void OnFont();
    afx_msg void OnDeleteChecked();
    afx_msg void OnReset();
    afx_msg void OnShowTags();
    afx_msg void OnParagraphTags();
    DECLARE_MESSAGE_MAP()

private:
    esParaModelBox* Box() const { return m_manager.GetModelBox(2); }
    esStyleSheet* WorkingSheet() const { return m_preview.GetStyleSheet(); }
    void AppendAndSelect(esParaModel* model);
    void RebuildAndRefresh();
    // The tag the dialog chose for the feature: removed, or registered and set.
    void ApplyTag(WORD feature, WORD oldTag, esPropManager& bag, const class epDlgParaTag& dialog);

    esStyleSheet* m_pSheet;
    esColorScheme* m_pScheme;
    epParaStyleListBox m_list{2};

    static int s_rememberedTags;
};
