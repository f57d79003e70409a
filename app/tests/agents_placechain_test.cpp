// New objects handed to the view agent as one chain: in the mode that replaces the selection the
// chain's objects end selected, exactly they; outside an undo step the whole chain goes and the
// canvas keeps what it had.
#include <gtest/gtest.h>

#include <vector>

#include "app/tests/canvasview.h"
#include "document/shapes/escontainer.h"

namespace
{
// Links shapes through their own sibling links and lets the chain go loose, as a loader hands
// its objects over.
class LooseChain : public esShapeBox
{
public:
    esShapeBase* Take(const std::vector<esShapeBase*>& shapes)
    {
        for (esShapeBase* s : shapes) LinkLast(s);
        esShapeBase* first = m_pFirst;
        m_pFirst = m_pLast = nullptr;
        return first;
    }
};

class ChainPlacing : public viewtest::CanvasView
{
protected:
    ChainPlacing()
    {
        kept = AddSquare(500, 500, 500);
        ShowCanvasAround(POINT{3000, 3000});
    }
    esShapePath* Square(int x) const
    {
        return shapetest::PolylinePath({{x, 2000}, {x + 800, 2000}, {x + 800, 2800}, {x, 2800}, {x, 2000}},
                                       true);
    }
    int Children() const
    {
        int n = 0;
        for (esShapeBase* s = page->canvases.GetFirst()->GetFirstChild(); s; s = s->GetNext()) ++n;
        return n;
    }
    int SelectedCount()
    {
        int n = 0;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext())
            if (Canvas()->IsSelected(s)) ++n;
        return n;
    }
    esShapePath* kept = nullptr;
};
} // namespace

TEST_F(ChainPlacing, AChainOfThreeInTheReplacingModeEndsWithExactlyThoseSelected)
{
    ASSERT_NE(view, nullptr);
    Canvas()->SetSelObj(kept, 3);
    ASSERT_TRUE(Canvas()->IsSelected(kept));
    std::vector<esShapeBase*> three{Square(1000), Square(2500), Square(4000)};
    LooseChain chain;
    esShapeBase* first = chain.Take(three);
    ASSERT_EQ(first, three[0]);
    ASSERT_EQ(first->GetNext()->GetNext(), three[2]);

    ASSERT_NE(agent->OnBeginModify(653), nullptr);
    agent->AddObjectsToCanvas(Canvas(), first, 3, 0);
    agent->OnEndModify(1, 0);
    EXPECT_EQ(Children(), 4);
    for (esShapeBase* s : three)
    {
        EXPECT_EQ(s->GetParent(), Canvas());
        EXPECT_TRUE(Canvas()->IsSelected(s));
    }
    EXPECT_FALSE(Canvas()->IsSelected(kept)) << "the selection before was kept";
    EXPECT_EQ(SelectedCount(), 3);
    agent->UndoRedo(1);
    EXPECT_EQ(Children(), 1) << "one undo takes the three away";
}

TEST_F(ChainPlacing, OutsideAnUndoStepTheWholeChainGoes)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(esObject::GetUndo(), nullptr);
    LooseChain chain;
    // Every object of the chain is deleted (the leak checker of the sanitizer build sees the rest).
    agent->AddObjectsToCanvas(Canvas(), chain.Take({Square(1000), Square(2500), Square(4000)}), 3, 0);
    EXPECT_EQ(Children(), 1);
    EXPECT_EQ(agent->CanUndo(1), 0);
}
