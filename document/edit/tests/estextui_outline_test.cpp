// Typing relays the paragraph in place; in a page cell the cell's outline then looks at that
// paragraph again, so that a heading's changed text reaches the page list's outline marks.
#include <gtest/gtest.h>

#include <string>

#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esoutline.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"

namespace
{
// A writing page whose body cell holds a heading "Title" and body text "text", laid out in one
// column, the cell's outline made; a controller edits the body.
class TitledBody : public esDocument
{
public:
    TitledBody() : esDocument(nullptr), column(400000), ui(GetStyleSheet())
    {
        auto* page = static_cast<esTextPage*>(InitFirstPage(ES_KIND_WRITING));
        table = page->GetTopTable();
        cell = static_cast<esCellEx*>(table->GetFirstCell());
        cell->RemoveAllItems();
        for (const char16_t* text : {u"Title", u"text"})
        {
            auto* para = new esPara();
            linetest::Fill(*para, text, 0);
            cell->Append(para);
        }
        ESCOMPOS compos;
        compos.set_nature(1);
        compos.set_level(1);
        Para(0)->SetCompos(compos);
        GetStyleSheet()->CheckMakeFont0();
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
        {
            column.Layout(*static_cast<esPara*>(line), GetStyleSheet());
            line->EraseModifyFlags(1);
        }
        cell->EraseModifyFlags(0);
        outline = cell->GetOutline(GetStyleSheet());
        get_ppl()->SetModifiedFlags(0);
        ui.SetTextUI(table);
    }
    ~TitledBody() override { ui.SetTextUI(nullptr); }
    esPara* Para(int i) const
    {
        esTextLine* line = cell->GetFirst();
        while (i-- > 0) line = line->m_pNext;
        return static_cast<esPara*>(line);
    }
    // Types one character at the start of the paragraph as the view does.
    void Type(int para)
    {
        ui.CancelSel(ePos(Para(para), 0, ES_TRIM_NORMAL));
        get_ppl()->SetUpFlags(0xF);
        ui.OnChar(u'z', 1, 0);
        esUpdateRect rect(0, 0);
        ui.FlushTyping(this, &rect);
    }

    layouttest::LineColumn column;
    esTextUI ui;
    esTopTable* table = nullptr;
    esCellEx* cell = nullptr;
    esOutline* outline = nullptr;
};
} // namespace

// A character typed into the heading marks its entry's text changed and takes that change (bit 2)
// off the page list's marks; one typed into body text leaves the mark alone.
TEST(TypingOutline, TypingIntoAHeadingTellsTheCellsOutline)
{
    {
        TitledBody b;
        ASSERT_NE(b.outline, nullptr);
        b.Type(1);
        EXPECT_EQ(linetest::Text(*b.Para(1)), u"ztext");
        EXPECT_EQ(b.get_ppl()->GetUpFlags(2), 2u) << "body text has no entry";
    }
    {
        TitledBody b;
        b.Type(0);
        EXPECT_EQ(linetest::Text(*b.Para(0)), u"zTitle");
        EXPECT_EQ(b.get_ppl()->GetUpFlags(2), 0u) << "the heading's entry reported its text change";
    }
}
