// Paragraph formats a user gives in the program's editor, judged outside it: the plain-text
// export writes each numbered paragraph with its number, which pandoc reads as a list (CommonMark,
// where a list may follow a paragraph line); the
// saved file keeps the alignment, the bullets and the levels.
#include "app/tests/docfixture.h"

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

namespace
{
class ParaExport : public doctest::DocFixture
{
protected:
    // A program document with the lines typed into its editor, one paragraph each.
    epDocView* Typed(const std::vector<std::u16string>& lines)
    {
        epDocView* editor = NewFocusedEditor();
        if (!editor) return nullptr;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            if (i) session.Key(VK_RETURN);
            session.Type(lines[i]);
        }
        session.Advance(1000);
        session.PumpUntilIdle();
        return editor;
    }
    // Typed(), then the view's text agent, the document and its paragraphs, one a line, kept here.
    void TypeLines(const std::vector<std::u16string>& lines)
    {
        view = Typed(lines);
        ASSERT_NE(view, nullptr);
        ui = view->GetAgent()->GetTUI(ES_TUI_ANY);
        ASSERT_NE(ui, nullptr);
        doc = dynamic_cast<epDoc*>(view->GetDocument());
        ASSERT_NE(doc, nullptr);
        paras = Paragraphs(doc->GetDocument());
        ASSERT_EQ(paras.size(), lines.size());
    }
    static std::vector<esPara*> Paragraphs(esDocument* doc)
    {
        std::vector<esPara*> out;
        if (doc) doc->EnumParagraphs([&](esPara* para) { return out.push_back(para), 0; }, 0);
        return out;
    }
    // Selects from the start of paragraph a to the end of paragraph b.
    static void Select(esTextUI* ui, esPara* a, esPara* b)
    {
        ui->GetSelector()->Select(ePos(a, 0, ES_TRIM_NORMAL), ePos(b, b->length(), ES_TRIM_NORMAL), 0);
        ui->UpdateSelInfo(1, 1);
    }
    // What the command prints, or "" when it could not run.
    static std::string Output(const std::string& command)
    {
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r"))
        {
            char buffer[512];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    }

    epDocView* view = nullptr;
    esTextUI* ui = nullptr;
    epDoc* doc = nullptr;
    std::vector<esPara*> paras;
};
} // namespace

TEST_F(ParaExport, NumberedParagraphsExportWithTheirNumbersAsAListPandocReads)
{
    ASSERT_NO_FATAL_FAILURE(TypeLines({u"Shopping", u"Milk", u"Bread"}));
    Select(ui, paras[1], paras[2]);
    view->SendMessage(WM_COMMAND, 34926, 0);
    session.PumpUntilIdle();
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    ASSERT_EQ(paras[1]->QueryBulletType(sheet), ES_BULLET_NUMBER);
    ASSERT_EQ(paras[2]->QueryBulletType(sheet), ES_BULLET_NUMBER);
    EXPECT_EQ(paras[0]->QueryBulletType(sheet), 0);

    dialogs.answer = IDYES;
    ASSERT_TRUE(doc->ExportPlainText(Path("list.txt").c_str()));
    const std::string text = dir.Read("list.txt");
    EXPECT_EQ(text, "Shopping\r\n1. Milk\r\n2. Bread\r\n");
    const std::string shown = Output("pandoc -f commonmark -t plain --wrap=none '" + testsupport::U8(Path("list.txt")) + "'");
    ASSERT_FALSE(shown.empty()) << "pandoc read nothing";
    EXPECT_TRUE(std::regex_search(shown, std::regex("(^|\n)1\\.\\s+Milk\n2\\.\\s+Bread"))) << shown;
}

TEST_F(ParaExport, AlignmentBulletsAndLevelsSurviveTheSavedFile)
{
    ASSERT_NO_FATAL_FAILURE(TypeLines({u"Title", u"Point", u"Detail"}));
    const auto caret = [&](esPara* p) {
        ui->CancelSel(ePos(p, 1, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 0);
    };
    caret(paras[0]);
    view->SendMessage(WM_COMMAND, 32818, 0);
    caret(paras[1]);
    view->SendMessage(WM_COMMAND, 34925, 0);
    caret(paras[2]);
    view->SendMessage(WM_COMMAND, 5075, 0);
    view->SendMessage(WM_COMMAND, 34926, 0);
    session.PumpUntilIdle();
    ASSERT_TRUE(doc->OnSaveDocument(Path("formats.qrd").c_str()));

    epDoc* again = OpenFile("formats.qrd");
    ASSERT_NE(again, nullptr);
    std::vector<esPara*> read = Paragraphs(again->GetDocument());
    ASSERT_EQ(read.size(), 3u);
    esStyleSheet* sheet = again->GetDocument()->GetStyleSheet();
    EXPECT_EQ(read[0]->GetStyle(sheet)->GetHorzAlign(), 2);
    EXPECT_EQ(read[1]->GetStyle(sheet)->GetHorzAlign(), 1);
    EXPECT_EQ(read[1]->QueryBulletType(sheet), ES_BULLET_SYMBOL);
    EXPECT_EQ(read[2]->QueryBulletType(sheet), ES_BULLET_NUMBER);
    EXPECT_EQ(read[2]->GetLevel(), 2);
    EXPECT_EQ(read[0]->GetLevel(), 0);
}
