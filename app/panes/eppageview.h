#pragma once
// What the page panes ask of the active document view, which stands above them (the document
// view implements it), and what the frame's page painter asks of a pane.
#include <afxwin.h>

class esDocument;
class esPageList;
class esPara;

class epPageView
{
public:
    // The view's window, repainted after a page change.
    virtual CView* GetPageViewWindow() = 0;
    // The agent's document and page list; null without one.
    virtual esDocument* GetPageViewDocument() = 0;
    virtual esPageList* GetPageViewList() = 0;
    // The agent brings the active page into view (keepTop as ScrollPageIntoView takes it).
    virtual void ScrollActivePageIntoView(int keepTop) = 0;
    // The agent shows the physical page, inserts a section of the type, fits the page.
    virtual void ShowPaperPageFromPane(int physicalPage) = 0;
    // The agent brings the paragraph's start into view.
    virtual void ShowParagraphFromPane(esPara* para) = 0;
    virtual void InsertSectionFromPane(WORD type) = 0;
    virtual void ZoomToFitFromPane() = 0;
    // The show from the page (topMost as StartShow takes it); the show's answer.
    virtual int StartShowFromPane(int topMost, int start) = 0;

protected:
    ~epPageView() = default;
};

// What the page painter asks of the page pane that set itself as its parameter.
class epPagePainterPane
{
public:
    virtual ~epPagePainterPane() = default;
    // Whether pages wait to be drawn.
    virtual BOOL HasPagesWaiting() = 0;
    // One drawing pass under the document's reader lock; the pane invalidates itself.
    virtual void PaintPagesPass() = 0;
};
