// The layout marks of the tables that lay their cells out themselves (the page table, the frame
// of a header): what such a table has laid out is clean afterwards, so that a later change in a
// paragraph climbs through the cell to the table and to the document, and the next layout takes
// the new text, nested text (notes, tables in the text) included.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <memory>
#include <string>
#include <vector>
#include "base/znocopy.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esframetable.h"
#include "document/tables/esintext.h"
#include "document/tables/esnotebox.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
// A new writing document as the program opens it: one text page, laid out.
struct NewDocument
{
    NewDocument() : doc(nullptr)
    {
        page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        doc.GetStyleSheet()->CheckMakeFont0();
        doc.AdjustLayoutPages(1);
    }
    ~NewDocument()
    {
        if (ui) ui->SetTextUI(nullptr);
    }
    Z_NO_COPY(NewDocument);

    esTopTable* Table() const { return page->GetTopTable(); }
    esCell* Cell() const { return Table()->GetFirstCell(); }
    esPara* Para() const { return static_cast<esPara*>(Cell()->GetFirst()); }
    // The document's controller on owner, the caret at the start of its first paragraph.
    void Edit(esObject* owner, esPara* para)
    {
        ui = doc.GetTextUI();
        ASSERT_EQ(ui->SetTextUI(owner), 1);
        ui->CancelSel(ePos(para, 0, ES_TRIM_NORMAL));
    }
    // Each character as the view hands it over: buffered, then flushed as one undo step.
    void Type(const std::u16string& keys)
    {
        for (char16_t c : keys)
        {
            ui->OnChar(c, 1, 0);
            esUpdateRect rect(doc.get_ppl()->GetActiveGPage(), 0);
            ui->FlushTyping(&doc, &rect);
        }
    }
    // Dark pixels of paper 0 as the document exports it.
    int DarkPixels()
    {
        Gdiplus::Bitmap* b = doc.get_ppl()->CreateBitmap(0, 96, 0);
        if (!b) return -1;
        int n = 0;
        for (UINT y = 0; y < b->GetHeight(); y++)
            for (UINT x = 0; x < b->GetWidth(); x++)
            {
                Gdiplus::Color c;
                b->GetPixel((INT)x, (INT)y, &c);
                if (testsupport::Channel(c.GetValue(), 8) < 128) n++;
            }
        delete b;
        return n;
    }

    // A two-cell table anchored at the end of para, each cell one paragraph of the text.
    esDataTable* AnchorTable(esPara* para, const std::u16string& text)
    {
        tables.push_back(std::make_unique<esDataTable>());
        esDataTable* table = tables.back().get();
        table->SetGrid(2, 1);
        for (int c = 0; c < 2; c++)
            table->SetColWidth(c, 5000);
        table->ResetColPos(0);
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            auto* p = new esPara();
            linetest::Fill(*p, text, 0);
            cell->Append(p);
        }
        auto* anchor = new esTableAnchor();
        anchor->SetTable(table);
        para->AppendChrObj(anchor);
        return table;
    }

    // The anchors leave the tables to their maker; they go after the document, whose paragraphs
    // name them, with their cells' columns whole until their own rows go.
    std::vector<std::unique_ptr<esDataTable>> tables;
    esDocument doc;
    // Borrowed: the page list owns the page.
    esTextPage* page;
    // Borrowed: the document owns its controller.
    esTextUI* ui = nullptr;
};

// The index behind the paragraph's last laid-out row; -1 without rows.
int LaidOutEnd(esPara* para)
{
    int end = -1;
    for (esBaseParaRow* r = para->GetFirstRow(); r; r = r->m_pNextRow)
        if (r->isKindOf(esParaRow::ID())) end = static_cast<esParaRow*>(r)->m_nEnd;
    return end;
}
} // namespace

TEST(TableMarks, AfterALayoutThePageTablesCellsAndParagraphsAreClean)
{
    NewDocument d;
    auto* second = new esPara();
    linetest::Fill(*second, u"second", 0);
    d.Cell()->Append(second);
    d.Table()->SetModifiedFlags(0);
    d.doc.AdjustLayoutPages(1);
    EXPECT_FALSE(d.Table()->IsModified());
    EXPECT_FALSE(d.Cell()->IsModified()) << "the table laid the cell out";
    for (esTextLine* l = d.Cell()->GetFirst(); l; l = l->m_pNext)
        EXPECT_FALSE(l->IsModified());
}

TEST(TableMarks, AChangedParagraphMarksItsCellTableAndDocumentAndIsLaidOutAgain)
{
    NewDocument d;
    esPara* para = d.Para();
    linetest::Fill(*para, u"one", 0);
    d.Table()->SetModifiedFlags(0);
    d.doc.AdjustLayoutPages(1);
    ASSERT_EQ(LaidOutEnd(para), 3);

    // As typing changes a paragraph: the text, then the paragraph's mark.
    linetest::Fill(*para, u" two", 0);
    para->SetModifiedFlags(0);
    EXPECT_TRUE(d.Cell()->IsModified());
    EXPECT_TRUE(d.Table()->IsModified());
    EXPECT_TRUE(d.doc.IsModified()) << "the document lays itself out again";
    d.doc.AdjustLayoutPages(1);
    EXPECT_EQ(LaidOutEnd(para), 7) << "the new text is laid out";
    EXPECT_FALSE(d.Cell()->IsModified());

    // And so every later change.
    linetest::Fill(*para, u"!", 0);
    para->SetModifiedFlags(0);
    EXPECT_TRUE(d.Table()->IsModified());
    d.doc.AdjustLayoutPages(1);
    EXPECT_EQ(LaidOutEnd(para), 8);
}

TEST(TableMarks, CharactersTypedOnANewPageAreLaidOutDrawnAndTakeTheCaret)
{
    NewDocument d;
    d.Edit(d.Table(), d.Para());
    const int blank = d.DarkPixels();
    d.Type(u"WWW");
    EXPECT_EQ(linetest::Text(*d.Para()), u"WWW");
    EXPECT_EQ(LaidOutEnd(d.Para()), 3);
    EXPECT_FALSE(d.ui->IsModified()) << "the caret is placed on the new layout";
    POINT pts[4];
    EXPECT_GT(d.ui->GetPointsOfCaret(pts), 0);
    const int typed = d.DarkPixels();
    EXPECT_GT(typed, blank) << "the typed characters are drawn";

    // A new paragraph, and text in it.
    d.Type(u"\rWW");
    auto* next = static_cast<esPara*>(d.Para()->m_pNext);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(linetest::Text(*next), u"WW");
    EXPECT_EQ(LaidOutEnd(next), 2);
    EXPECT_FALSE(d.ui->IsModified());
    EXPECT_GT(d.DarkPixels(), typed);
}

TEST(TableMarks, CharactersTypedInAHeaderAreLaidOut)
{
    NewDocument d;
    esFrameTable* header = d.page->CreateHF(1, d.doc.GetStyleSheet(), 0);
    ASSERT_NE(header, nullptr);
    // The page lays its new header out.
    d.page->SetModifiedFlags(0);
    d.doc.AdjustLayoutPages(1);
    ASSERT_FALSE(header->IsModified());
    EXPECT_FALSE(header->GetCell()->IsModified()) << "the frame laid its cell out";
    auto* para = static_cast<esPara*>(header->GetCell()->GetFirst());
    d.Edit(header, para);
    const int blank = d.DarkPixels();
    d.Type(u"WWW");
    // As the view goes on before it shows the caret.
    d.ui->RecalcLayoutBoxs();
    EXPECT_EQ(linetest::Text(*para), u"WWW");
    EXPECT_EQ(LaidOutEnd(para), 3);
    EXPECT_FALSE(header->IsModified());
    EXPECT_FALSE(d.ui->IsModified()) << "the caret is placed on the new layout";
    EXPECT_GT(d.DarkPixels(), blank) << "the typed characters are drawn";
}

// Text nested in what a table lays out (a note of the body, a table in the body's text or in a
// header's) is laid out again after a change, however often: the change reaches the table that
// lays it out and the document, and a table in the text takes its place in the new layout.
TEST(TableMarks, AChangeInNestedTextIsLaidOutAgainAfterEveryLayout)
{
    NewDocument d;
    esPara* body = d.Para();
    linetest::Fill(*body, u"text", 0);
    auto* note = new esTmplNote();
    body->AddChrObj(note, body->length(), nullptr);
    linetest::Build(*note->GetNoteBox(), {u"note"}, true);
    auto* holder = new esPara();
    d.Cell()->Append(holder);
    esDataTable* inBody = d.AnchorTable(holder, u"cell");
    esFrameTable* header = d.page->CreateHF(1, d.doc.GetStyleSheet(), 0);
    ASSERT_NE(header, nullptr);
    esDataTable* inHeader = d.AnchorTable(static_cast<esPara*>(header->GetCell()->GetFirst()), u"head");
    d.Table()->SetModifiedFlags(0);
    d.doc.AdjustLayoutPages(1);
    ASSERT_FALSE(d.Table()->IsModified());
    ASSERT_FALSE(header->IsModified());

    const struct
    {
        const char* what;
        esPara* para;
        // The table that lays the paragraph out.
        esObject* owner;
    } cases[] = {
        {"the note's text", static_cast<esPara*>(note->GetNoteBox()->GetFirst()), d.Table()},
        {"a cell of a table in the body", static_cast<esPara*>(inBody->GetFirstCell()->GetFirst()),
         d.Table()},
        {"a cell of a table in the header", static_cast<esPara*>(inHeader->GetFirstCell()->GetFirst()),
         header},
    };
    for (int round = 0; round < 2; round++)
        for (const auto& c : cases)
        {
            linetest::Fill(*c.para, u" more", 0);
            c.para->SetModifiedFlags(0);
            EXPECT_TRUE(c.owner->IsModified()) << c.what << ", round " << round;
            EXPECT_TRUE(d.doc.IsModified()) << c.what << ", round " << round;
            d.doc.AdjustLayoutPages(1);
            EXPECT_EQ(LaidOutEnd(c.para), c.para->length()) << c.what << ", round " << round;
            EXPECT_FALSE(c.owner->IsModified()) << c.what << ", round " << round;
        }

    // The body's table stands in a column of the page's cell, not in one of an earlier layout.
    ASSERT_TRUE(inBody->HasRows());
    bool listed = false;
    for (esColumn* c = d.Cell()->GetFirstColumn(); c; c = c->m_pNext)
        if (c == inBody->m_pFirstRow->m_pColumn) listed = true;
    EXPECT_TRUE(listed);
}
