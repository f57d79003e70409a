#pragma once
// Three small panels of the frame side:
// - xBeginingPanel, the start panel: a page over the frame's whole client area with a caption
//   bar across the top (it covers the frame's own), a list panel in a left column two sevenths
//   wide and a list panel on the right.
// - xLogPanel, the logo panel: the program's logo, then an optional short text, always at the
//   left of the space it is given.
// - xTitlePanel, the title panel: one line of document title, centred on its parent when it fits.
// The panel lists own these panels and their children. User-interface thread only.
#include "ui/frame/xpanellist.h"

class xCaptionBar;

class xBeginingPanel : public xBaseDockPanel
{
public:
    // Margins of 1 (the layout sets them to 0), no children.
    xBeginingPanel();
    ~xBeginingPanel() override;

    static const WCHAR* ID() { return u"xBeginingPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The window, then the caption bar with its title and window buttons; FALSE when the
    // window cannot be made.
    BOOL Create(CWnd* parent, DWORD style, UINT id);
    // Each is appended to the list, which owns it (a panel set before stays in the list).
    void SetLeftPanel(xPanelList* panel);
    void SetRightPanel(xPanelList* panel);
    xCaptionBar* GetCaptionBar() const { return m_pCaptionBar; }
    xPanelList* GetLeftPanel() const { return m_pLeftPanel; }
    xPanelList* GetRightPanel() const { return m_pRightPanel; }
    // Redraws the caption bar and the caption-high band at the top of the left panel at once.
    void UpdateCaptionArea();

    zSize CalcSize(int cx, int cy, DWORD flags) override;
    // The whole rect; the left column, the caption across the rest, then the right panel.
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;

protected:
    xCaptionBar* m_pCaptionBar = nullptr;
    // List panels of forms (borrowed: the list owns them).
    xPanelList* m_pLeftPanel = nullptr;
    xPanelList* m_pRightPanel = nullptr;
};

class xLogPanel : public xBaseControlPanel
{
public:
    xLogPanel() = default;
    // text may be null.
    explicit xLogPanel(LPCWSTR text);

    static const WCHAR* ID() { return u"xLogPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The logo width (metric 17) and 24 px high, widened by the text at four thirds of its
    // tab-text size, plus the margins and 10 px.
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    // At the left whatever the flags ask.
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;

protected:
    CString m_strText;
};

class xTitlePanel : public xBaseControlPanel
{
public:
    xTitlePanel() = default;

    static const WCHAR* ID() { return u"xTitlePanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Nothing for the same title; otherwise stored and its place repainted.
    void SetTitle(LPCWSTR title);
    const WCHAR* GetTitle() const { return m_strTitle; }
    // The title's extent at 13 px.
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    // The whole rect, the text 20 px in from either side; rect is returned unchanged.
    zRect RecalcLayout(zRect rect, DWORD flags) override;
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    // Where the title of width w goes inside text for a parent spanning parentLeft..parentRight:
    // centred on the parent's centre when there is room on both sides, else against the nearer
    // edge; the whole text rectangle when it does not fit.
    static zRect PlaceTitle(zRect text, int parentLeft, int parentRight, int w);
    zRect GetTextRect() const { return m_rcText; }

protected:
    zRect m_rcText;
    CString m_strTitle;
};
