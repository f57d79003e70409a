#pragma once
// The main menu view: not a strip of menu titles but a page over the frame's whole client area,
// shown in place of the documents. A column of large text entries on the left (xLeftMenuPanel,
// with an optional return arrow at its top and the version block at its bottom), a caption bar
// with the title and window buttons across the top of the rest (the view covers the frame's own
// caption), and a content panel below it that the program swaps as the user picks an entry.
// The panel list owns the three children. User-interface thread only.
#include "base/zstring.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xtoolbarpanel.h"

class xCaptionBar;
class xxListPanel;

class xLeftMenuPanel : public xToolbarPanel
{
public:
    xLeftMenuPanel() = default;

    static const WCHAR* ID() { return u"xLeftMenuPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // A return arrow for the command at the head of the entries; FALSE, and nothing added, when
    // the command has no description.
    BOOL AddReturnButton(UINT commandId);
    // Every entry is a text button of the main menu.
    xToolbarButton* add_button(xBtnInfo* info, DWORD style, int minCx, int minCy) override;

    // 240 px wide at least, the entries one under the other below a top margin of 85 px.
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    // The return arrow 22 px in at the top, the entries below it at the full width.
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    // The background, the entries, then the version block when the free height allows it.
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;

    // The build line for a compiler date ("Mmm dd yyyy", a single-digit day with a leading
    // blank) and time ("hh:mm:ss"): "Build: yyyy/mm/dd  hh:mm:ss". A malformed date gives "??".
    static zwstr FormatBuildLine(const char* date, const char* time);
    // The line for this library's own build.
    static zwstr BuildLine();
    // "Varnica(Release) V2.0.8".
    static zwstr ProductLine();
};

class xMenuBar : public xBaseDockPanel
{
public:
    // Hidden, with no margins and no children until it is created.
    xMenuBar();
    ~xMenuBar() override;

    static const WCHAR* ID() { return u"xMenuBar"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The window, then the left menu and the caption bar; FALSE when the window cannot be made.
    BOOL Create(CWnd* parent, DWORD style, UINT id);
    xLeftMenuPanel* GetLeftMenuPanel() const { return m_pLeftMenu; }
    xCaptionBar* GetCaptionBar() const { return m_pCaptionBar; }
    xxListPanel* GetRightPanel() const { return m_pRightPanel; }
    // Deletes the panel set before and shows this one (owned from now on). The panel already set
    // is kept as it is.
    void SetRightPanel(xxListPanel* panel);
    void DeleteRightPanel();
    void SetDocumentTitle(LPCWSTR title);
    // Redraws the caption-high band at the top of the view at once.
    void UpdateCaptionArea();
    // The children placed again and the window redrawn when it is shown.
    void RecalcLayout();
    // Popup menus of the framework draw shadows.
    static BOOL IsMenuShadows() { return TRUE; }

    // The whole space offered.
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;

protected:
    // The fixed children, once.
    void Initialize();
    void AdjustLayoutChildrenPostion();

    xLeftMenuPanel* m_pLeftMenu = nullptr; // in the list, which owns it
    xxListPanel* m_pRightPanel = nullptr;  // in the list, which owns it
    xCaptionBar* m_pCaptionBar = nullptr;  // in the list, which owns it
};
