// The outline view: it takes a document at the first check, builds and lays out the tree of its
// headings when drawn, answers presses with jumps and folding, follows the caret and lets go of
// a closing document.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/znocopy.h"
#include "base/zsystem.h"
#include "document/doc/tests/textpage_body.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esoutline.h"
#include "document/doc/esoutlineview.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
// A pane that records what the view asks of it; its answer to one event code can be set.
struct RecordingPane : esOutlineWindowAgant
{
    void Invalidate(const RECT*) override { invalidated++; }
    void OnContentSize() override { sized++; }
    void RedrawNow(const RECT*) override { redrawn++; }
    void GetClientRect(RECT* rect) override { *rect = RECT{0, 0, 400, 300}; }
    void ShowSelection() override { shown++; }
    int OnEvent(const zqEntryMsg& m) override
    {
        codes.push_back(m.code);
        return m.code == refuse ? 0 : 1;
    }
    int invalidated = 0, sized = 0, redrawn = 0, shown = 0;
    int refuse = -1;
    std::vector<int> codes;
};

// A laid-out writing document of paragraphs: a heading level 0-7 each, -1 for body text.
struct OutlinedDoc
{
    // Counted: the view holds a reference of its own while it shows the document.
    esDocument* held = new esDocument(nullptr);
    esDocument& doc = *held;
    esTextPage* page = nullptr;

    ~OutlinedDoc() { held->Release(); }
    Z_NO_COPY(OutlinedDoc);
    explicit OutlinedDoc(std::vector<int> levels)
    {
        held->AddRef();
        page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        esCellEx* cell = Cell();
        cell->RemoveAllItems();
        for (size_t i = 0; i < levels.size(); i++)
        {
            auto* para = new esPara();
            linetest::Fill(*para, u"Heading " + std::u16string(1, (char16_t)(u'A' + i)), 0);
            if (levels[i] >= 0)
            {
                ESCOMPOS compos;
                compos.set_nature(1);
                compos.set_level(levels[i]);
                // Through the sheet: the layout takes a paragraph's kind from its style.
                para->SetCompos(compos, doc.GetStyleSheet(), nullptr);
            }
            cell->Append(para);
        }
        doc.GetStyleSheet()->CheckMakeFont0();
        Settle();
    }
    void Settle()
    {
        page->GetTopTable()->SetModifiedFlags(0);
        doc.AdjustLayoutPages(0);
    }
    esCellEx* Cell() const { return doctest::BodyCell(page); }
    esPara* Para(int i) const { return doctest::BodyPara(page, i); }
    esPageList* List() { return doc.get_ppl(); }
};

// The pane showing the document, drawn once so that the tree is built and laid out.
struct Shown
{
    explicit Shown(std::vector<int> levels) : d(std::move(levels))
    {
        pane.CheckOutlineChange(&d.doc);
        drew = View()->OnDraw([&] { entriesCalls++; });
    }
    esOutlineView* View() { return pane.GetView(); }
    esEntry* Top(int i) { return View()->GetRoot().GetChild(i); }
    // A point on the entry's title, or on its fold button.
    POINT OnTitle(esEntry* e)
    {
        const zRect r = e->GetItemRectInView(View());
        return POINT{r.left + View()->toDpSize(esEntry::m_step + esEntry::m_boder) + 2, (r.top + r.bottom) / 2};
    }
    POINT OnButton(esEntry* e)
    {
        const zRect r = e->GetItemRectInView(View());
        return POINT{r.left + View()->toDpSize(esEntry::m_step / 2), (r.top + r.bottom) / 2};
    }
    void Press(POINT p, int msg = ZQ_LBUTTONDOWN)
    {
        pane.codes.clear();
        pane.OnMouseEvent(msg, p, 0);
    }

    OutlinedDoc d;
    RecordingPane pane;
    int drew = 0;
    int entriesCalls = 0;
};

// The control base with a scale of the test's choosing.
struct ScaledControl : esBaseContrl
{
    explicit ScaledControl(int scale) { m_nScale = scale; }
};
} // namespace

TEST(OutlineControl, ConvertsWithItsBordersAndScaleAndKeepsItsStyleAndColours)
{
    ScaledControl c(150);
    EXPECT_EQ(c.toDpX(0), 3);
    EXPECT_EQ(c.toDpY(0), 3);
    EXPECT_EQ(c.toLpX(3), 0);
    EXPECT_EQ(c.toDpSize(1000), 15);
    EXPECT_EQ(c.toLpSize(15), 1000);
    c.SetBoders(0, 0, 0, 0);
    EXPECT_EQ(c.toDpY(1000), 15);

    EXPECT_EQ(c.ModifyStyle(0x5, 0), 1);
    EXPECT_EQ(c.ModifyStyle(0x1, 0), 0);
    EXPECT_EQ(c.ModifyStyle(0, 0x4), 1);
    EXPECT_EQ(c.CheckStyle(0xF), 0x1u);

    EXPECT_EQ(c.CheckVisualStyle(2), 1);
    EXPECT_EQ(c.CheckVisualStyle(2), 0);
    EXPECT_EQ(c.GetColor(3), 0xFF007F7Fu);
    c.SetColor(3, 0xFF112233u);
    c.SetColor(6, 0xFF445566u);
    EXPECT_EQ(c.GetColor(3), 0xFF112233u);
    EXPECT_EQ(c.GetColor(6), 0u);
    EXPECT_EQ(c.GetColor(0), 0u);
}

TEST(OutlineView, TheFirstCheckTakesTheDocumentAndTheDrawBuildsTheTreeByRank)
{
    OutlinedDoc d({1, 2, 2, 1, 3});
    RecordingPane pane;
    EXPECT_EQ(pane.CheckOutlineChange(&d.doc), 1);
    EXPECT_EQ(pane.invalidated, 1);
    EXPECT_EQ(pane.GetCurDocument(), &d.doc);
    int calls = 0;
    EXPECT_EQ(pane.GetView()->OnDraw([&] { calls++; }), 1);
    EXPECT_EQ(calls, 1);
    esMainEntry& root = pane.GetView()->GetRoot();
    ASSERT_EQ(root.GetCount(), 2);
    EXPECT_EQ(root.GetChild(0)->GetCount(), 2);
    EXPECT_EQ(root.GetChild(1)->GetCount(), 1);
    EXPECT_NE(root.GetChild(0)->GetTitleLine(), nullptr);
    EXPECT_EQ(pane.sized, 1);
    EXPECT_GT(pane.GetView()->GetSize().cy, 0);
    // Nothing changed since: no rebuild waits.
    EXPECT_EQ(pane.CheckOutlineChange(&d.doc), 0);
    EXPECT_EQ(pane.invalidated, 1);
}

TEST(OutlineView, ADocumentWithoutHeadingsDrawsNothing)
{
    Shown s({-1, -1});
    EXPECT_EQ(s.drew, 0);
    EXPECT_EQ(s.entriesCalls, 0);
}

TEST(OutlineView, APressOnATitleJumpsToItsHeadingAndSelectsIt)
{
    Shown s({1, 2, 1});
    esEntry* second = s.Top(1);
    s.Press(s.OnTitle(second));
    EXPECT_EQ(s.pane.codes, (std::vector<int>{1, 5, 6}));
    EXPECT_EQ(s.View()->GetSelectedEntry(), second);
    EXPECT_EQ(s.pane.redrawn, 1);
    zRect r;
    EXPECT_EQ(s.View()->GetSelEntryRect(r), 1);
    EXPECT_EQ(r, second->GetItemRectInView(s.View()));

    // Pressed again, the selected entry without children only reports the press.
    s.Press(s.OnTitle(second));
    EXPECT_EQ(s.pane.codes, (std::vector<int>{1}));

    // The left of the row (hit code 1) jumps as the title does; the pane can cancel at 1 or 5.
    esEntry* first = s.Top(0);
    s.pane.refuse = 5;
    s.Press(POINT{first->GetItemRectInView(s.View()).left - 1, s.OnTitle(first).y});
    EXPECT_EQ(s.pane.codes, (std::vector<int>{1, 5}));
    EXPECT_EQ(s.View()->GetSelectedEntry(), second);
}

TEST(OutlineView, TheFoldButtonUnfoldsOnlyWhenThePaneAgreesAndTheTreeGrows)
{
    Shown s({1, 2, 2});
    esEntry* top = s.Top(0);
    ASSERT_EQ(top->IsExpanded(), 0);
    const int height = s.View()->GetSize().cy;
    const int sized = s.pane.sized;

    s.pane.refuse = 2;
    s.Press(s.OnButton(top));
    EXPECT_EQ(s.pane.codes, (std::vector<int>{1, 2}));
    EXPECT_EQ(top->IsExpanded(), 0);

    s.pane.refuse = -1;
    s.Press(s.OnButton(top));
    EXPECT_EQ(s.pane.codes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(top->IsExpanded(), 1);
    EXPECT_GT(s.View()->GetSize().cy, height);
    EXPECT_EQ(s.pane.sized, sized + 1);
    EXPECT_EQ(s.View()->GetSelectedEntry(), nullptr) << "folding selects nothing";

    // A child row is reached now; the button folds again.
    s.Press(s.OnTitle(top->GetChild(1)));
    EXPECT_EQ(s.View()->GetSelectedEntry(), top->GetChild(1));
    s.Press(s.OnButton(top));
    EXPECT_EQ(s.pane.codes, (std::vector<int>{1, 4}));
    EXPECT_EQ(top->IsExpanded(), 0);
}

TEST(OutlineView, PressesBelowTheRowsOrOfOtherButtonsSendNothing)
{
    Shown s({1, 1});
    s.Press(POINT{20, s.View()->GetSize().cy + 1});
    EXPECT_TRUE(s.pane.codes.empty());
    s.Press(s.OnTitle(s.Top(0)), 1);
    EXPECT_TRUE(s.pane.codes.empty());
    s.Press(s.OnTitle(s.Top(0)), ZQ_LBUTTONDBLCLK);
    EXPECT_EQ(s.pane.codes, (std::vector<int>{1, 5, 6}));
}

TEST(OutlineView, ClosingTheShownDocumentEmptiesThePane)
{
    Shown s({1, 2});
    s.Press(s.OnTitle(s.Top(0)));
    ASSERT_NE(s.View()->GetSelectedEntry(), nullptr);
    EXPECT_EQ(s.pane.CheckOutlineChange(nullptr), 1);
    EXPECT_EQ(s.pane.GetCurDocument(), nullptr);
    EXPECT_EQ(s.View()->GetSelectedEntry(), nullptr);
    int calls = 0;
    EXPECT_EQ(s.View()->OnDraw([&] { calls++; }), 0);
    EXPECT_EQ(calls, 0);
    // No document: presses are ignored (a rebuild stays pending).
    s.Press(POINT{30, 5});
    EXPECT_TRUE(s.pane.codes.empty());
}

TEST(OutlineView, ATypedHeadingRebuildsTheTreeAndKeepsTheSelectedHeading)
{
    Shown s({1, 2, 1});
    esPara* heading = s.d.Para(2);
    s.Press(s.OnTitle(s.Top(1)));
    ASSERT_EQ(s.View()->GetSelectedEntry()->GetPara(), heading);

    // A heading inserted before it: the entries after the insertion are made anew.
    auto* inserted = new esPara();
    linetest::Fill(*inserted, u"Inserted", 0);
    ESCOMPOS compos;
    compos.set_nature(1);
    compos.set_level(1);
    inserted->SetCompos(compos, s.d.doc.GetStyleSheet(), nullptr);
    s.d.Cell()->Insert(inserted, s.d.Para(0), 0);
    s.d.Settle();
    EXPECT_EQ(s.pane.CheckOutlineChange(&s.d.doc), 1);
    EXPECT_EQ(s.View()->OnDraw(std::function<void()>()), 1);
    EXPECT_EQ(s.View()->GetRoot().GetCount(), 3);
    ASSERT_NE(s.View()->GetSelectedEntry(), nullptr);
    EXPECT_EQ(s.View()->GetSelectedEntry()->GetPara(), heading);
}

TEST(OutlineView, TheSelectionFollowsTheCaretToTheHeadingBeforeIt)
{
    Shown s({1, -1, 1, -1});
    // The caret in the body text under the second heading.
    ASSERT_EQ(s.d.doc.SetActiveTitle(s.d.Para(3)), 1);
    s.d.List()->RemoveUpFlags(8);
    EXPECT_EQ(s.pane.CheckOutlineChange(&s.d.doc), 0);
    ASSERT_NE(s.View()->GetSelectedEntry(), nullptr);
    EXPECT_EQ(s.View()->GetSelectedEntry()->GetPara(), s.d.Para(2));
    EXPECT_EQ(s.pane.shown, 1);
    EXPECT_EQ(s.d.List()->GetUpFlags(8), 8u);
    // The same place again: no new selection to show.
    s.d.List()->RemoveUpFlags(8);
    s.pane.CheckOutlineChange(&s.d.doc);
    EXPECT_EQ(s.pane.shown, 1);
}

TEST(OutlineView, DrawsTheTitlesAndFillsTheSelectedRow)
{
    Shown s({1, 1});
    s.Press(s.OnTitle(s.Top(1)));
    testsupport::DibSurface surface(400, 300);
    surface.Fill(0xFFFFFFFF);
    {
        eg_gui::GDC dc(surface.dc());
        s.pane.Draw(&dc);
    }
    const zRect first = s.Top(0)->GetItemRectInView(s.View());
    const zRect second = s.Top(1)->GetItemRectInView(s.View());
    int ink = 0, fill = 0;
    for (int y = first.top; y < first.bottom; y++)
        for (int x = first.left; x < 400; x++)
            if ((surface.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ink++;
    for (int x = 0; x < 400; x++)
        if ((surface.Pixel(x, second.top + 1) & 0xFFFFFF) == 0x007F7F) fill++;
    EXPECT_GT(ink, 10) << "the first title is drawn";
    EXPECT_GT(fill, 300) << "the selected row is filled across the pane";
}
