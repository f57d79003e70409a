// Find and replace through the agents: refusals, the caret after a find, and replace all as one
// undo step over a long body that Undo restores byte for byte and Redo repeats.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewcaret.h"
#include "app/shell/epdocument.h"
#include "app/tests/bodyfixture.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esfinder.h"
#include "document/edit/esspider.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "platform/testing/uidriver.h"

namespace
{
// The view agent with its caret updates and project mode under the test's control.
class SearchAgent : public epUIViewAgent
{
public:
    int UpdateCaret(int scroll, int flag) override
    {
        carets.push_back({scroll, flag});
        return epUIViewAgent::UpdateCaret(scroll, flag);
    }
    int IsProjectMode() override { return project; }
    std::vector<std::pair<int, int>> carets;
    int project = 0;
};

// A writing document whose body holds the paragraphs, shown in an editor view whose agent's
// controller edits the body.
class Searching : public ::testing::Test
{
protected:
    // With layout the body is laid out in pages and the view lays its papers out, at the top.
    void Open(const std::vector<std::u16string>& texts, bool layout = false)
    {
        table = bodytest::WriteBody(doc, texts);
        if (layout) doc->AdjustLayoutPages(1);
        view = viewtest::MakeView(0);
        a.Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        if (layout)
        {
            a.SetZoom(100);
            a.LayoutPages();
            session.PumpUntilIdle();
        }
        ui = doc->GetTextUI();
        ui->SetTextUI(table);
        ui->CancelSel(table->GetFirstCell()->GetFirst()->first());
    }
    int Pages() { return doc->get_ppl()->GetGPageCount(); }
    // The caret's bounding box on the view's client.
    RECT CaretOnClient() { return viewtest::CaretOnClient(ui, a); }
    ~Searching() override
    {
        if (ui) ui->SetTextUI(nullptr);
        epViewCaret::Release();
    }
    std::u16string BodyText() const
    {
        std::u16string all;
        for (esTextLine* l = table->GetFirstCell()->GetFirst(); l; l = l->m_pNext) all += linetest::Text(*l) + u"\n";
        return all;
    }
    // The document as it is stored.
    std::string Stored()
    {
        zMemory block;
        {
            zArchive ar(&block, 0);
            EXPECT_EQ(doc->Serialize(ar), 0);
            ar.Close();
        }
        return std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength());
    }
    int Steps() { return doc->get_ppl()->GetUndoObj()->GetCount(); }

    ui::Session session;
    viewtest::HeldDocument held;
    epDocument* doc = held.doc;
    esTopTable* table = nullptr;
    epDocView* view = nullptr;
    esTextUI* ui = nullptr;
    // Destroyed first: it leaves the document's list before the document goes.
    SearchAgent a;
};

// A body long enough to lay out to more than 20 pages: lines of one paragraph each.
std::vector<std::u16string> LongBody()
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < 800; ++i)
        texts.push_back(u"Layout breaks lines at spaces and breaks again " + std::u16string(1, (char16_t)(u'a' + i % 26)));
    return texts;
}

size_t Count(const std::u16string& text, const std::u16string& word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

void Prepare(esSpider& spider, const char16_t* text, int operation, esTextUI* ui)
{
    spider.ResetSearch(zwstr(text));
    spider.m_nOperation = operation;
    spider.m_bForward = operation != 1;
    spider.OnPreSearch(ui);
}
} // namespace

// In project mode, without a controller or with a locked one, the runs answer 0 and change
// nothing.
TEST_F(Searching, RunsAreRefusedInProjectModeOrWithoutAnUnlockedText)
{
    Open({u"one cat", u"two cat"});
    esSpider spider;
    Prepare(spider, u"cat", 2, ui);
    const std::vector<esSearchItem> terms{esSearchItem(u"cat", 3)};
    a.project = 1;
    EXPECT_EQ(a.SearchNormal(&spider), 0);
    EXPECT_EQ(a.SearchMulti(&spider, terms), 0);
    a.project = 0;
    ASSERT_EQ(ui->Lock(), 1);
    EXPECT_EQ(a.SearchNormal(&spider), 0);
    EXPECT_EQ(a.SearchMulti(&spider, terms), 0);
    ui->Unlock();
    EXPECT_EQ(ui->GetSelCount(), 0);
    EXPECT_TRUE(a.carets.empty());
    EXPECT_EQ(a.SearchNormal(&spider), 1);
    EXPECT_EQ(ui->GetSelCount(), 2);
    EXPECT_EQ(a.carets, (std::vector<std::pair<int, int>>{{1, 0}}));
}

// Find next selects the next hit and asks for the caret to be scrolled into view as a step.
TEST_F(Searching, FindNextSelectsTheHitAndScrollsToIt)
{
    Open({u"alpha", u"beta", u"gamma zebra"});
    esSpider spider;
    Prepare(spider, u"zebra", 0, ui);
    EXPECT_EQ(a.SearchNormal(&spider), 1);
    ASSERT_EQ(ui->GetSelCount(), 1);
    EXPECT_EQ(ui->caret().Pos(), 11);
    EXPECT_EQ(a.carets, (std::vector<std::pair<int, int>>{{1, 1}}));
}

// Find next from the top of a 20-page body: the view scrolls down until the hit far below is
// inside it, and a second find next to a hit already in view does not scroll.
TEST_F(Searching, FindNextScrollsAHitFarBelowIntoTheView)
{
    std::vector<std::u16string> texts = LongBody();
    texts[450] = u"a walrus far below";
    texts[451] = u"another walrus";
    Open(texts, true);
    ASSERT_GE(Pages(), 20);
    const HWND hwnd = view->GetSafeHwnd();
    RECT client;
    ::GetClientRect(hwnd, &client);
    ASSERT_EQ(::GetScrollPos(hwnd, SB_VERT), 0);

    esSpider spider;
    Prepare(spider, u"walrus", 0, ui);
    EXPECT_EQ(a.SearchNormal(&spider), 1);
    ASSERT_EQ(ui->GetSelCount(), 1);
    EXPECT_NE(ui->caret().Owner(), table->GetFirstCell()->GetFirst()) << "not the first line";
    EXPECT_GT(ui->GetCaretGPage(), 5) << "the hit lies pages below";
    EXPECT_EQ(a.GetActiveGPage(), ui->GetCaretGPage()) << "its page became the active one";
    const int pos = ::GetScrollPos(hwnd, SB_VERT);
    EXPECT_GT(pos, 0) << "the view scrolled down";
    RECT caret = CaretOnClient();
    EXPECT_GE(caret.top, client.top);
    EXPECT_LE(caret.bottom, client.bottom);

    Prepare(spider, u"walrus", 0, ui);
    EXPECT_EQ(a.SearchNormal(&spider), 1);
    EXPECT_EQ(::GetScrollPos(hwnd, SB_VERT), pos) << "the next hit is in view already";
    caret = CaretOnClient();
    EXPECT_GE(caret.top, client.top);
    EXPECT_LE(caret.bottom, client.bottom);
}

// Several terms select all their hits; a term whose pattern does not compile is skipped and
// counted, and the terms after it still run.
TEST_F(Searching, AMultiTermRunSelectsTheHitsOfEveryValidTerm)
{
    Open({u"cat dog", u"emu cat"});
    esSpider spider;
    Prepare(spider, u"x", 2, ui);
    const std::vector<esSearchItem> terms{esSearchItem(u"cat", 3), esSearchItem(u"(", 3 | ES_FIND_REGEX),
                                          esSearchItem(u"emu", 3)};
    EXPECT_EQ(a.SearchMulti(&spider, terms), 1);
    EXPECT_EQ(ui->GetSelCount(), 3);
    EXPECT_EQ(spider.m_nRefused, 1);

    // A second run counts afresh; two refused terms of three leave the valid one's hits.
    const std::vector<esSearchItem> bad{esSearchItem(u"[", 3 | ES_FIND_REGEX), esSearchItem(u"dog", 3),
                                        esSearchItem(u"a{2,1}", 3 | ES_FIND_REGEX)};
    EXPECT_EQ(a.SearchMulti(&spider, bad), 1);
    EXPECT_EQ(spider.m_nRefused, 2);
    EXPECT_EQ(ui->GetSelCount(), 1);
}

// Replace all of a word over a long body changes every occurrence in one undo step; Undo
// restores the stored document byte for byte and Redo repeats the change; a run that replaces
// nothing adds no step.
TEST_F(Searching, ReplaceAllIsOneUndoStepThatUndoAndRedoRepeatExactly)
{
    Open(LongBody(), true);
    ASSERT_GE(Pages(), 20) << "the body lays out to 20 pages";
    const std::string before = Stored();
    const int steps = Steps();
    ASSERT_EQ(Count(BodyText(), u"breaks"), 1600u);

    esSpider spider;
    Prepare(spider, u"breaks", 4, ui);
    spider.ResetReplace(zwstr(u"splits"));
    EXPECT_EQ(a.SearchNormal(&spider), 1);
    EXPECT_EQ(spider.m_nReplaced, 1600);
    EXPECT_EQ(Count(BodyText(), u"breaks"), 0u);
    EXPECT_EQ(Count(BodyText(), u"splits"), 1600u);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->get_ppl()->GetUndoObj()->GetCurActiveRec()->GetCommand(), 505);
    const std::string after = Stored();
    EXPECT_NE(after, before);

    a.UndoRedo(1);
    EXPECT_EQ(Count(BodyText(), u"breaks"), 1600u);
    EXPECT_TRUE(Stored() == before) << "undo restores the stored form";
    a.UndoRedo(0);
    EXPECT_EQ(Count(BodyText(), u"splits"), 1600u);
    EXPECT_TRUE(Stored() == after) << "redo repeats it";

    esSpider none;
    Prepare(none, u"walrus", 4, ui);
    none.ResetReplace(zwstr(u"seal"));
    const int now = Steps();
    const int modified = doc->IsModified();
    EXPECT_EQ(a.SearchNormal(&none), 1);
    EXPECT_EQ(none.m_nReplaced, 0);
    EXPECT_EQ(Steps(), now);
    EXPECT_EQ(doc->IsModified(), modified);
}
