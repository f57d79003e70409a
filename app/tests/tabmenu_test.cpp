// The document tab's menu: the file's entries only for a saved document, "close the others"
// only beside another document window, and the document commands always.
#include "app/tests/docfixture.h"

#include "ui/frame/xbtninfo.h"
#include "ui/frame/xchildwnd.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

#include <algorithm>
#include <memory>
#include <vector>

using doctest::DocFixture;

namespace
{
std::vector<UINT> Ids(xToolbarPanel* menu)
{
    std::vector<UINT> ids;
    for (xToolbarButton* b = menu->GetFirstButton(); b; b = b->GetNext())
        if (xBtnInfo* info = b->GetButtonInfo()) ids.push_back(info->m_nID);
    return ids;
}

bool Has(const std::vector<UINT>& ids, UINT id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

xChildWnd* ChildOf(epDoc* doc)
{
    POSITION p = doc->GetFirstViewPosition();
    CView* view = p ? doc->GetNextView(p) : nullptr;
    return view ? dynamic_cast<xChildWnd*>(view->GetParentFrame()) : nullptr;
}

class TabMenu : public DocFixture
{
};
} // namespace

TEST_F(TabMenu, TheEntriesFollowTheDocumentsFileAndItsNeighbours)
{
    epDoc* unsaved = NewProgramDocument();
    ASSERT_NE(unsaved, nullptr);
    xChildWnd* child = ChildOf(unsaved);
    ASSERT_NE(child, nullptr);
    std::unique_ptr<xPopupMenuPanel> alone(frame->BuildTabMenu(child));
    ASSERT_NE(alone, nullptr);
    std::vector<UINT> ids = Ids(alone.get());
    EXPECT_FALSE(Has(ids, 34970));
    EXPECT_FALSE(Has(ids, 34969));
    EXPECT_FALSE(Has(ids, 34971)) << "a single window";
    for (UINT id : {5323u, 683u, 682u, 681u, 34901u, 34839u, 34837u, 553u, 752u, 1701u, 1705u, 1709u, 34930u})
        EXPECT_TRUE(Has(ids, id)) << id;
    EXPECT_FALSE(Has(ids, 34678)) << "no ink on the pages";

    epDoc* saved = NewProgramDocument();
    ASSERT_TRUE(saved && saved->OnSaveDocument(Path("Kept.qrd").c_str()));
    std::unique_ptr<xPopupMenuPanel> both(frame->BuildTabMenu(ChildOf(saved)));
    ASSERT_NE(both, nullptr);
    ids = Ids(both.get());
    EXPECT_TRUE(Has(ids, 34970));
    EXPECT_TRUE(Has(ids, 34969));
    EXPECT_TRUE(Has(ids, 34971)) << "beside another document window";
    EXPECT_EQ(frame->BuildTabMenu(nullptr), nullptr);
}
