#pragma once
// The template tab of the new-document dialog: the categories (folders of "Templates" under the
// data folder), the templates of the chosen category ("*.tpl" files), a miniature of the chosen
// template's first page and its description. A name the file functions would refuse, or one
// holding "..", is not listed, so a built path never leaves the templates folder. A template is
// read into a preview document of its own; one that cannot be read shows no preview and leaves
// OK disabled.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "app/dialogs/page/eptreelistctrl.h"
#include "base/zstring.h"
#include "ui/controls/xdialog.h"

class epDlgDocType;
class esDocument;

constexpr UINT IDD_DOCTMPLATE = 1965;
constexpr int IDC_DOCTMPLATE_CATEGORIES = 828;
constexpr int IDC_DOCTMPLATE_TEMPLATES = 829;
constexpr int IDC_DOCTMPLATE_PREVIEW = 5466;
constexpr int IDC_DOCTMPLATE_DESCRIPTION = 5467;

class epTabDocTmplate : public xDialog
{
public:
    epTabDocTmplate(epDlgDocType* owner, CWnd* parent);
    ~epTabDocTmplate() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The templates folder ("Templates" under the data folder, made when missing); empty when
    // there is none.
    static zwstr TemplatesFolder();
    // The names a folder lists, sorted: its sub-folders without a "." (folders), or its "*.tpl"
    // files without the extension; names the file functions refuse, or holding "..", are left
    // out.
    static std::vector<zwstr> ListFolder(const zwstr& folder, bool folders);
    // Reads a template into a new preview document (the library's own: it has no views); null
    // when it cannot be read.
    static std::unique_ptr<esDocument> ReadTemplate(const zwstr& path);

    void ListTemplates();
    void LoadPreview();
    // The chosen template's path while its file exists; empty otherwise.
    zwstr GetSelectedPath() const;
    esDocument* GetPreview() const { return m_pPreview.get(); }

    CTreeCtrl m_categories;
    epTreeListCtrl m_templates;
    CImageList m_images; // both trees' icons

protected:
    afx_msg void OnCategoryChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnTemplateChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void DrawTemplatePage(CDC* dc, const RECT& box);

    epDlgDocType* m_pOwner; // borrowed
    zwstr m_strFolder;
    zwstr m_strSelected;
    std::unique_ptr<esDocument> m_pPreview;
};
