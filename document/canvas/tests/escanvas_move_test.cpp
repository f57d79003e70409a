// A canvas leaving its list and a list taking one back at a place, as the move record replays it.
#include <gtest/gtest.h>

#include <vector>

#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/testing/esline_fixture.h"

namespace
{
// The list's canvases by their widths, first to last.
std::vector<int> CanvasWidths(const esCanvasList& list)
{
    std::vector<int> out;
    for (esCanvas* c = list.GetFirst(); c; c = c->GetNext())
        out.push_back(c->GetMargins().Width());
    return out;
}
} // namespace

TEST(CanvasMoves, AListTakesACanvasBeforeOrAfterItsReference)
{
    struct Case
    {
        int ref; // index of the reference canvas, -1 for none
        int after;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {1, 0, {100, 9, 200, 300}}, {2, 0, {100, 200, 9, 300}},  {1, 1, {100, 200, 9, 300}},
        {2, 1, {100, 200, 300, 9}}, {-1, 0, {100, 200, 300, 9}}, {-1, 1, {9, 100, 200, 300}},
    };
    for (const Case& c : cases)
    {
        esCanvasList list;
        std::vector<esCanvas*> canvases;
        for (int w : {100, 200, 300})
        {
            canvases.push_back(new esCanvas(w, 10));
            list.Append(canvases.back());
        }
        auto* moved = new esCanvas(9, 10);
        list.Insert(moved, c.ref < 0 ? nullptr : canvases[(size_t)c.ref], c.after);
        EXPECT_EQ(CanvasWidths(list), c.widths) << c.ref << "/" << c.after;
        EXPECT_EQ(moved->GetParent(), &list);
        EXPECT_EQ(list.GetFirst()->GetPrev(), nullptr);
        EXPECT_EQ(list.GetLast()->GetNext(), nullptr);
    }
    // Only canvases join a list.
    esCanvasList list;
    esCanvasList other;
    list.Insert(&other, nullptr, 0);
    EXPECT_EQ(list.GetCount(), 0);
}

// A canvas leaves its list (the page's own layer does not); the move record puts it back before
// the canvas that followed it.
TEST(CanvasMoves, AMovedCanvasReturnsToItsPlaceOnUndo)
{
    linetest::OpenHistory open;
    esCanvasList from, to;
    for (int w : {100, 200, 300})
        from.Append(new esCanvas(w, 10));
    to.Append(new esCanvas(50, 10));
    esCanvas* own = from.GetFirst();
    own->Detach();
    EXPECT_EQ(own->GetParent(), &from) << "the page's own layer stays";

    esCanvas* middle = own->GetNext();
    open.undo.Rec_Add(new esUnMove(middle));
    middle->Detach();
    EXPECT_EQ(middle->GetParent(), nullptr);
    EXPECT_EQ(CanvasWidths(from), (std::vector<int>{100, 300}));
    to.Insert(middle, nullptr, 0);
    open.UndoLast();
    EXPECT_EQ(CanvasWidths(from), (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(CanvasWidths(to), (std::vector<int>{50}));
    open.RedoLast();
    EXPECT_EQ(CanvasWidths(from), (std::vector<int>{100, 300}));
    EXPECT_EQ(CanvasWidths(to), (std::vector<int>{50, 200}))
        << "the redo takes it back where the move record found it";

    // A canvas still linked into a list leaves that list when another takes it.
    esCanvasList third;
    third.Insert(own, nullptr, 0);
    EXPECT_EQ(CanvasWidths(from), (std::vector<int>{300}));
    EXPECT_EQ(CanvasWidths(third), (std::vector<int>{100}));
}
