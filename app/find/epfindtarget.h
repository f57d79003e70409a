#pragma once
// What the find panel asks of the view it searches. The document view, which stands above the
// panel, implements it; the panel finds it as the active view of its child frame.
#include <afxwin.h>

#include <vector>

class esSearchItem;
class esSpider;
class esTextUI;

class epFindTarget
{
public:
    // The view's window: its commands, update handlers and place on the screen.
    virtual CView* GetFindView() = 0;
    // The text the view edits (of any kind), or null.
    virtual esTextUI* GetFindText() = 0;
    // The agent's runs over the spider: one term, or the terms one after another into one
    // selection; 0 when nothing ran.
    virtual int RunSearch(esSpider* spider) = 0;
    virtual int RunSearchMulti(esSpider* spider, const std::vector<esSearchItem>& items) = 0;

protected:
    ~epFindTarget() = default;
};
