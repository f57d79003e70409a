// The program's document beyond opening and saving: the name a new document proposes from its
// own text, and the commands of the document's message map.
#include "app/tests/docfixture.h"

#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/text/tests/esline_fixture.h"

#include <afxres.h>

using doctest::DocFixture;

namespace
{
class DocCommands : public DocFixture
{
protected:
    // A new document whose page text is these paragraphs, one cell.
    epDoc* WithParagraphs(std::initializer_list<std::u16string> texts)
    {
        epDoc* doc = NewDocument();
        if (!doc) return nullptr;
        auto* page = static_cast<esTextPage*>(doc->GetDocument()->get_ppl()->GetFirstPage());
        auto* table = new esTopTable();
        table->SetGrid(1, 1);
        esCell* cell = table->GetFirstCell();
        cell->RemoveAllItems();
        for (const std::u16string& t : texts)
        {
            auto* para = new esPara();
            linetest::Fill(*para, t, 0);
            cell->Append(para);
            paras.push_back(para);
        }
        page->SetTopTable(table);
        doc->GetDocument()->GetStyleSheet()->CheckMakeFont0();
        return doc;
    }

    // The file name the save dialog proposes for the document.
    std::u16string Proposed(epDoc* doc)
    {
        std::u16string proposed;
        session.AnswerFileDialog([&](HWND dialog) {
            proposed = doctest::DialogFileName(dialog);
            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_FALSE(doc->DoSave(nullptr));
        return proposed.substr(proposed.find_last_of(u"/\\") + 1);
    }

    std::vector<esPara*> paras;
};
} // namespace

TEST_F(DocCommands, ANewDocumentIsNamedAfterItsSelectionElseItsFirstParagraph)
{
    const std::u16string longer(60, u'x');
    // The paragraphs, the selection in the first one ([from, to), none when equal), the document's
    // own title, and the proposed name.
    const struct
    {
        std::initializer_list<std::u16string> texts;
        int from, to;
        const char16_t* ownTitle;
        std::u16string expected;
    } cases[] = {
        {{u"Quadratic equations", u"Exercises"}, 0, 0, u"", u"Quadratic equations.qrd"},
        {{longer}, 0, 0, u"", std::u16string(50, u'x') + u".qrd"},                        // cut to 50
        {{u"Quadratic equations"}, 9, 20, u"Algebra", u"equations.qrd"},                  // the selection first
        {{u"Lines  and  angles"}, 5, 12, u"", u"and.qrd"},                                // without the spaces
        {{u"Quadratic equations"}, 0, 0, u"Algebra", u"Algebra.qrd"},                     // the title before the text
        {{u""}, 0, 0, u"", u"Lesson 4.qrd"},                                              // the window's title
    };
    for (const auto& c : cases)
    {
        paras.clear();
        epDoc* doc = WithParagraphs(c.texts);
        ASSERT_NE(doc, nullptr);
        doc->SetTitle(u"Lesson 4");
        if (*c.ownTitle) doc->GetDocument()->SetTitle(c.ownTitle);
        esTextUI* ui = doc->GetDocument()->GetTextUI();
        if (c.from != c.to)
        {
            auto* table = static_cast<esTextPage*>(doc->GetDocument()->get_ppl()->GetFirstPage())->GetTopTable();
            ui->SetTextUI(table);
            ui->GetSelector()->Select(paras[0], c.from, c.to);
        }
        EXPECT_EQ(Proposed(doc), c.expected) << testsupport::U8(c.expected);
        ui->SetTextUI(nullptr);
    }
}
