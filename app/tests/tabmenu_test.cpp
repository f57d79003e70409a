// The document tab's menu: the file's entries only for a saved document, "close the others"
// only beside another document window, and the document commands always; the blank menu's
// items and the blank schemes after them.
#include "app/tests/docfixture.h"

#include "document/style/esblanklist.h"
#include "document/style/esstylesheet.h"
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

TEST_F(TabMenu, TheBlankMenuListsTheBlankSchemesByName)
{
    esBlankList* blanks = esStyleSheet::GetBlanks();
    ASSERT_NE(blanks, nullptr);
    esBlankList kept;
    kept.CopyFrom(blanks);
    const std::vector<UINT> fixed = {1707, 1708, 1709, 2051, 1696, 2050};
    auto fixedPart = [&](const std::vector<UINT>& ids) {
        std::vector<UINT> out;
        for (UINT id : ids)
            if (id < 1711 || id > 1730) out.push_back(id);
        return out;
    };
    auto present = [&](std::vector<UINT> ids) {
        ids.erase(std::remove_if(ids.begin(), ids.end(), [](UINT id) { return !xBtnInfoList::Find(id); }), ids.end());
        return ids;
    };

    // No schemes: the fixed items only, with nothing after the last separator's item.
    blanks->Clear();
    xPopupMenuPanel empty(nullptr, FALSE);
    empty.AddButton(34930, 0); // whatever the menu held before goes
    EXPECT_TRUE(frame->OnInitPopupPanel(1853, &empty));
    EXPECT_EQ(Ids(&empty), present(fixed));

    // Three schemes, the first unnamed: their ids from 1711, the names as their texts.
    for (const char16_t* name : {u"", u"Short", u"Long"})
    {
        esBlankScheme scheme;
        scheme.m_strName = name;
        ASSERT_NE(blanks->Add(&scheme, [](esBlankScheme*) { return 1; }), nullptr);
    }
    xPopupMenuPanel menu(nullptr, FALSE);
    EXPECT_TRUE(frame->OnInitPopupPanel(1853, &menu));
    const std::vector<UINT> ids = Ids(&menu);
    EXPECT_EQ(fixedPart(ids), present(fixed));
    std::vector<std::u16string> texts;
    for (xToolbarButton* b = menu.GetFirstButton(); b; b = b->GetNext())
        if (xBtnInfo* info = b->GetButtonInfo(); info && info->m_nID >= 1711 && info->m_nID <= 1730)
            texts.push_back(info->m_tip.GetString());
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"[默认]", u"Short", u"Long"}));
    EXPECT_EQ(std::vector<UINT>(ids.end() - 3, ids.end()), (std::vector<UINT>{1711, 1712, 1713}));

    // Any other pop-up is left as it is.
    xPopupMenuPanel other(nullptr, FALSE);
    other.AddButton(34930, 0);
    EXPECT_TRUE(frame->OnInitPopupPanel(4242, &other));
    EXPECT_EQ(Ids(&other), present({34930}));
    blanks->CopyFrom(&kept);
}
