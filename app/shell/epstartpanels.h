#pragma once
// The two columns of the start page, which also fill the backstage menu view's right side: the
// recent documents grouped by age, and the new-document buttons followed by the template
// folders with a picture of each template's first page. Both are rebuilt whole at every fill.
// User-interface thread only (the template pictures come from the template list's worker).
#include "base/zstring.h"
#include "ui/controls/xform.h"
#include "ui/controls/xformbuttons.h"

namespace Gdiplus
{
class Bitmap;
}

// The button ids of the two panels.
constexpr UINT EP_START_NEW_FLOW = 101;
constexpr UINT EP_START_NEW_DRAWING = 102;
constexpr UINT EP_START_NEW_PAGED = 103;
constexpr UINT EP_START_NEW_MORE = 104;
constexpr UINT EP_START_TEMPLATE = 105;
constexpr UINT EP_START_RECENT_FILE = 106;
constexpr UINT EP_START_CLEAR_RECENT = 107;
constexpr UINT EP_START_OPEN_OTHER = 108;

class xxRecentFilePanel : public xxForm
{
public:
    // startPage: 1 on the full start page, 0 in the menu view.
    explicit xxRecentFilePanel(int startPage) : m_nStartPage(startPage) {}

    ZOBJECT_IDENTITY_DECL(xxRecentFilePanel);

    // 106 opens the recent document, 107 clears the list, 108 runs Open.
    void OnCommand(xxButton* button, UINT commandId) override;
    int IsStartPage() const { return m_nStartPage; }

private:
    int m_nStartPage;
};

class xxNewFilePanel : public xxForm
{
public:
    explicit xxNewFilePanel(int startPage);
    ~xxNewFilePanel() override;

    ZOBJECT_IDENTITY_DECL(xxNewFilePanel);

    // 101 to 103 a new document of a kind, 104 the New command, 105 a document from a template.
    void OnCommand(xxButton* button, UINT commandId) override;
    int IsStartPage() const { return m_nStartPage; }

private:
    int m_nStartPage;
};

// One template file's button: its first page's picture once the template list made it.
class xxDoctemplateButton : public xxDocumentButton
{
public:
    xxDoctemplateButton(UINT id, const WCHAR* path);

    ZOBJECT_IDENTITY_DECL(xxDoctemplateButton);

    // Registers the path with the list when first measured, and takes the picture once made.
    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    const zwstr& GetPath() const { return m_strPath; }
    const zwstr& GetText() const { return m_strTitle; }
    Gdiplus::Bitmap* GetPreview() const { return m_pPreview; }

protected:
    void OnBtnClick(xxForm* form) override;

private:
    // Asks the list for the entry and its picture.
    void Refresh();

    int m_nIndex = -1;
    Gdiplus::Bitmap* m_pPreview = nullptr; // the list's
    zwstr m_strPath;
};

// Empty the panel and fill it anew.
void FillRecentFilePanel(xxRecentFilePanel* panel);
int FillNewFilePanel(xxNewFilePanel* panel);
// The groups of one template folder (its caption and its buttons, closed unless expanded)
// appended to list; a folder without files adds nothing. 1.
int AddTemplateFolder(xxNewFilePanel* panel, xPanelList* list, const zwstr& templates, const zwstr& name,
                      BOOL expanded, int startPage);
