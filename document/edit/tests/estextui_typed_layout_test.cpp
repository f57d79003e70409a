// A paragraph typed into a new document through the controller, laid out by the document's own
// page layout after every step: shown, its rows and characters stand exactly where a full
// relayout of the same text puts them once shown, whatever the paragraph's alignment.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/esparow.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/rowpicture_fixture.h"

using layouttest::Describe;
using layouttest::RowPicture;

namespace
{
// A row's place, its flags but the lead mark (a quick relayout takes the composer's flags, and the
// lead mark is the column item's, read only while a full layout places fresh rows), and the
// characters' x and width.
RowPicture PictureOf(const esPara& para)
{
    return layouttest::PictureOf(para, ~(DWORD)esBaseParaRow::ES_ROW_LEAD, false);
}
} // namespace

TEST(TypedLayout, ATypedParagraphStandsWhereAFullRelayoutPutsIt)
{
    // Latin prose; Chinese opening with a bracket that a row start may compress, with closing
    // marks; a tab and spaces at the start.
    const std::u16string texts[] = {
        u"The quick brown fox jumps over the lazy dog, and then it runs back again across the field. "
        u"\u4E2D\u6587\u7684\u53E5\u5B50\u4E5F\u8981\u5BF9\u9F50\u3002 Pack my box with five dozen liquor "
        u"jugs; "
        u"sphinx of black quartz, judge my vow. How vexingly quick daft zebras jump!",
        u"\uFF08\u4E2D\u6587\uFF09\u300C\u8FD9\u662F\u4E00\u4E2A\u5F88\u957F\u7684\u53E5\u5B50\u300D\uFF0C"
        u"\u5B83\u8981\u5206\u6210\u597D\u51E0\u884C\u3002\u201C\u5F15\u53F7\u201D\u4E5F\u5728\u91CC\u9762"
        u"\uFF0C"
        u"\u7136\u540E\u8FD8\u6709\u66F4\u591A\u7684\u5B57\uFF1A\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03"
        u"\u516B"
        u"\u4E5D\u5341\u3001\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341\u3002\uFF08\u5B8C"
        u"\uFF09"
        u"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D"
        u"\u300C\u518D\u6765\u4E00\u6BB5\u300D\uFF0C\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D"
        u"\u5341"
        u"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D"
        u"\u3002",
        u"\t  Indented by a tab and two spaces, this sentence goes on long enough to need a few rows of the "
        u"page, "
        u"so that its first row, its middle rows and its last row are all compared one by one; and then it "
        u"goes on for a while longer, with more words than any one row can hold at the size of this page.",
    };
    // -1 the default style (justified), 1 justified, 4 distributed, 2 centred.
    for (const std::u16string& text : texts)
    {
        for (int align : {-1, 1, 4, 2})
        {
            for (WORD kind : {(WORD)ES_KIND_WRITING, (WORD)ES_KIND_TABULAR})
            {
                SCOPED_TRACE(testing::Message() << "text " << (&text - texts) << " alignment " << align
                                                << " kind " << std::hex << kind);
                esDocument doc(nullptr);
                esTextPage* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(kind));
                ASSERT_NE(page, nullptr);
                doc.GetStyleSheet()->CheckMakeFont0();
                esTopTable* table = page->GetTopTable();
                esPara* para = dynamic_cast<esPara*>(table->GetFirstCell()->GetFirst());
                ASSERT_NE(para, nullptr);
                if (align >= 0)
                {
                    esParaStyle* style = new esParaStyle();
                    style->SetHorzAlign(align);
                    para->ResetParaSIdx((WORD)doc.GetStyleSheet()->m_paraSheet.GetIndex(style), nullptr);
                }
                doc.AdjustLayoutPages(0);
                esTextUI ui(doc.GetStyleSheet());
                ui.SetTextUI(table);
                ui.CancelSel(ePos(para, 0, ES_TRIM_NORMAL));
                // A word at a time, each a step of its own laid out as the view has it laid out.
                size_t at = 0;
                while (at < text.size())
                {
                    size_t end = text.find(u' ', at);
                    end = end == std::u16string::npos ? text.size() : end + 1;
                    for (size_t i = at; i < end; i++)
                        ui.OnChar(text[i], 1, 0);
                    esUpdateRect rect(0, 0);
                    ui.FlushTyping(&doc, &rect);
                    doc.AdjustLayoutPages(1);
                    at = end;
                }
                ui.SetTextUI(nullptr);
                ASSERT_EQ(para->length(), (int)text.size());
                layouttest::ShowFirstPaper(doc);
                const RowPicture typed = PictureOf(*para);
                ASSERT_GE(typed.rows.size(), 3u) << "the text must make several rows";
                para->set_modify_flag();
                table->SetModifiedFlags(0);
                doc.get_ppl()->RecalcLayoutPages();
                layouttest::ShowFirstPaper(doc);
                const RowPicture whole = PictureOf(*para);
                EXPECT_TRUE(typed == whole) << "typed " << Describe(typed) << "\nwhole " << Describe(whole);
            }
        }
    }
}
