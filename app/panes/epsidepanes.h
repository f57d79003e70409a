#pragma once
// The side panes whose own content comes later: the outline, master page, colour page, resource
// and tool box panes (the colour scheme pane is epSchemeViewBar, in its own header). Each is a docked pane with its caption (set by the frame's
// build) and an empty client, so that both side bars and their strips are whole. What the frame
// and the document view already ask of them is here: the page panes take the frame's painter and
// forget a closing document, the resource pane knows its tool box and holds the resource tree.
#include <map>

#include "app/panes/epschemepanel.h"
#include "base/zstring.h"
#include "ui/controls/xdockingcontrolbar.h"

class esBaseDoc;
class epResTreeCtrl;
class epResourceWnd;
class zThread;

// A placeholder side pane: windowless, its client painted in the bar's colour.
class epSidePane : public xDockingControlBar
{
public:
    static const WCHAR* ID() { return u"epSidePane"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Nothing to create: the pane has no window of its own yet.
    BOOL OnCreateControls(BOOL visible) override;
    // A document the frame closes: the pane lets go of it.
    virtual void OnDocumentClosed(esBaseDoc* doc);
    esBaseDoc* GetDocument() const { return m_pDocument; }

protected:
    esBaseDoc* m_pDocument = nullptr; // borrowed
};

class epWndOutlineBar : public epSidePane
{
public:
    static const WCHAR* ID() { return u"epWndOutlineBar"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};

// The master and colour page panes (eppagebars.h) share the frame's "PagePainter" thread with the page pane;
// with no pages of their own yet, none wait to be drawn.
class epPagePaneBase : public epSidePane
{
public:
    void SetPainter(zThread* painter) { m_pPainter = painter; }
    zThread* GetPainter() const { return m_pPainter; }
    BOOL HasPagesWaiting() const { return FALSE; }

private:
    zThread* m_pPainter = nullptr; // borrowed
};

class epToolBoxPanel : public epSidePane
{
public:
    static const WCHAR* ID() { return u"epToolBoxPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};

class epResourcePanel : public epSidePane
{
public:
    static const WCHAR* ID() { return u"epResourcePanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    epResourcePanel();
    ~epResourcePanel() override;

    // The resource window (the tree over its whole client), child of the bar's site.
    BOOL OnCreateControls(BOOL visible) override;
    void SetToolBox(epToolBoxPanel* toolBox) { m_pToolBox = toolBox; }
    epToolBoxPanel* GetToolBox() const { return m_pToolBox; }
    epResourceWnd* GetResourceWnd() const { return m_pWnd; }
    // The tree, or null before the window exists.
    epResTreeCtrl* GetTree() const;

private:
    epToolBoxPanel* m_pToolBox = nullptr; // borrowed: a sibling member of the frame
    epResourceWnd* m_pWnd = nullptr;      // owned
};
