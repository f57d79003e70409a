#pragma once
// A page list pane over a document's papers, for the tests and the benchmark: one thumbnail per
// paper, stacked top to bottom at the width the pane leaves, rendered by the document's own page
// drawing. It counts what the base asks of it, so that tests can see when it lays out.
#include <afxwin.h>

#include <atomic>
#include <vector>

#include "app/panes/epwndpagelist.h"

class esDocument;
namespace Gdiplus
{
class Bitmap;
}

namespace panetest
{
class PaperPane : public epWndPageList
{
public:
    struct Item
    {
        RECT rc; // scroll coordinates
        int paper;
    };

    int GetActiveIndex() override { return m_nActivePage; }
    int HitTest(POINT client) override;
    void ClearItems() override;
    int DrawItems(CDC* dc, RECT* paint) override;
    void OnItemClick(int index) override { clicked.push_back(index); }
    BOOL RenderCell(epPgMap* cell) override;
    int LayoutItems(esBaseDoc* doc) override;
    BOOL GetItemRect(int index, RECT* rect) override;
    WORD CheckChanges() override { return changes; }

    // The view a test pane follows instead of the frame's active view, unless it follows the
    // frame as the program's panes do.
    ActiveViewState ReadActiveView() override { return followFrame ? epWndPageList::ReadActiveView() : view; }
    using epWndPageList::WaitOnClock;

    // Renders paper into a w x h picture on a memory context of the calling thread; the
    // context (with its bitmap selected) belongs to the caller. False when nothing was drawn.
    static bool RenderPaper(esBaseDoc* doc, int paper, int w, int h, CDC& dc, CBitmap& bitmap);
    // Draws paper over the whole picture, starting from opaque white. False when nothing was drawn.
    static bool DrawPaper(esBaseDoc* doc, int paper, Gdiplus::Bitmap& picture);

    ActiveViewState view;
    bool followFrame = false;
    WORD changes = 0;
    int layouts = 0;
    std::atomic<int> renders{0};
    std::vector<int> clicked;
    // The layout width when the pane has no window.
    int width = 200;
    int height = 300;
    std::vector<Item> items; // written under the cache lock
};

// Paints the pane (no window needed) into a w x h buffer of its own, as its window's paint does:
// missing pictures are queued and the painter, when set, is woken.
void PaintOffScreen(PaperPane& pane, int w, int h);

// A new document (one reference, the caller's) of count one-slice text pages, each with a text
// frame saying its number, laid out.
esDocument* NewPagesDocument(int count);
} // namespace panetest
