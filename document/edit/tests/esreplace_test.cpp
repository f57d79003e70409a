#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/edit/esfinder.h"
#include "document/text/esmatch.h"
#include "document/edit/essearchsel.h"
#include "document/edit/esspider.h"
#include "document/edit/estextsel.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"
#include "document/text/erange.h"
#include "document/text/estextmaker.h"

using seltest::Paras;

namespace
{
std::unique_ptr<esSpider> Spider(const std::u16string& pattern, DWORD options = 3)
{
    auto spider = std::make_unique<esSpider>();
    spider->m_dwOptions = options;
    spider->ResetReplace(zwstr(pattern.c_str()));
    return spider;
}

std::u16string Codes(esTextLine* line)
{
    return line ? linetest::Text(*line) : u"";
}
} // namespace

// The maker starts lines open at both ends; a break with a mark gives 0x4C; quoting a whole
// paragraph closes both ends of its line.
TEST(TextMaker, LinesCarryTheirOpenEndsToTheInsertion)
{
    esTextMaker maker(new esPara());
    maker.AppendChr(u'a', 3);
    maker.Break(1, 0);
    EXPECT_EQ(maker.GetActiveLine()->m_wState, 0x4C);
    maker.AppendChr(u'b', 3);
    maker.Break(0, 1);
    std::vector<std::pair<std::u16string, WORD>> got;
    maker.TakeLines([&](esTextLine* line, WORD bits) {
        got.push_back({linetest::Text(*line), bits});
        delete line;
    });
    EXPECT_EQ(got, (std::vector<std::pair<std::u16string, WORD>>{{u"a", 0x13}, {u"b", 0x23}}));
    EXPECT_EQ(maker.GetActiveLine(), nullptr);

    Paras p({u"whole"});
    esTextMaker quoted(new esPara());
    int from = -1, to = 6;
    quoted.OnPreQuote(p.line(0), &from, &to);
    EXPECT_EQ(std::make_pair(from, to), std::make_pair(0, 5));
    for (int i = from; i < to; ++i) quoted.AppendChr(p.line(0)->GetAt(i), 7);
    quoted.Break(0, 1);
    std::vector<WORD> bits;
    quoted.TakeLines([&](esTextLine* line, WORD b) {
        EXPECT_EQ(linetest::Text(*line), u"whole");
        bits.push_back(b);
        delete line;
    });
    EXPECT_EQ(bits, std::vector<WORD>{0x30});
}

// A replacement pattern is valid when every backslash starts a known escape.
TEST(SpiderReplace, CheckReplaceTextKnowsTheEscapes)
{
    const std::pair<const char16_t*, int> cases[] = {
        {u"", 1}, {u"plain", 1}, {u"\\1\\U\\L\\E\\u\\l\\n\\r\\t\\\\", 1}, {u"a\\", 0}, {u"\\x", 0}, {u"\\\\x", 1},
    };
    for (auto [text, ok] : cases)
        EXPECT_EQ(esSpider::CheckReplaceText(zwstr(text)), ok) << std::string(text, text + std::char_traits<char16_t>::length(text)).size();
}

// Literal patterns keep tabs and drop other control codes; expression patterns read escapes and
// hand group references to the caller with the case state.
TEST(SpiderReplace, MakeReplaceWritesLiteralsAndEscapes)
{
    {
        esTextMaker maker(new esPara());
        Spider(u"a\tb\x01" u"c")->MakeReplace(&maker, nullptr, nullptr, 5, nullptr);
        std::unique_ptr<esTextLine> line(maker.TakeLine());
        EXPECT_EQ(Codes(line.get()), u"a\tbc");
        EXPECT_EQ(line->GetFontAt(0), 5);
        EXPECT_EQ(line->GetFontAt(1), 0);
    }
    esTextMaker maker(new esPara());
    std::vector<std::pair<int, WORD>> quotes;
    Spider(u"x\\t\\n\\\\\\U\\2\\E\\u\\1\\ry", ES_FIND_REGEX)->MakeReplace(&maker, nullptr, nullptr, 5, [&](int group, WORD& caseState) {
        quotes.push_back({group, caseState});
    });
    EXPECT_EQ(quotes, (std::vector<std::pair<int, WORD>>{{2, ES_CASE_UPPER}, {1, ES_CASE_FIRST_UPPER}}));
    std::unique_ptr<esTextLine> first(maker.TakeLine());
    EXPECT_EQ(Codes(first.get()), u"x\t\n\\");
    ASSERT_NE(first->m_pNext, nullptr);
    EXPECT_EQ(Codes(first->m_pNext), u"y");
    delete first->m_pNext;
}

// Replacing within one line: the selected stretch gives way to the replacement and the new item
// spans it; a search result quotes its own groups under the pattern's case escapes; one undo
// gives the old text back.
TEST(SpiderReplace, OneLineReplacesTheStretchOrTheMatch)
{
    linetest::OpenHistory open;
    Paras p({u"hello world"});
    esSelLine item(eRange(p.at(0, 6), p.at(0, 11)));
    std::unique_ptr<esSelLine> made(item.Replace(nullptr, Spider(u"there").get()));
    EXPECT_EQ(linetest::LineTexts(&p.box), std::vector<std::u16string>{u"hello there"});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSite1().Pos(), 6);
    EXPECT_EQ(made->GetSite2().Pos(), 11);
    open.UndoLast();
    EXPECT_EQ(linetest::LineTexts(&p.box), std::vector<std::u16string>{u"hello world"});

    Paras q({u"abcde fg"});
    esMatch match(q.line(0), 0, 5);
    match.Add(MATCHINFO{q.line(0), 1, 3, 1});
    esSelSearch found(&match);
    found.Update();
    std::unique_ptr<esSelLine> replaced(found.Replace(nullptr, Spider(u"<\\U\\1\\E>", ES_FIND_REGEX).get()));
    EXPECT_EQ(linetest::LineTexts(&q.box), std::vector<std::u16string>{u"<BC> fg"});
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetSite2().Pos(), 4);
}

// A paragraph break in the replacement splits the line: the front keeps the text before, the
// tail the text after, and the new item runs from one into the other.
TEST(SpiderReplace, ABreakInTheReplacementSplitsTheParagraph)
{
    // Paragraphs split with the sheet of the open history, as inside a command.
    esStyleSheet sheet(nullptr);
    zArray<esObject*> ids(64);
    ids.Add(nullptr);
    esUndo undo;
    undo.Initialize(&sheet, &ids, nullptr);
    undo.Open();
    undo.BeginUndoSet(1);
    Paras p({u"abcdef"});
    esSelLine item(eRange(p.at(0, 2), p.at(0, 4)));
    std::unique_ptr<esSelLine> made(item.Replace(&sheet, Spider(u"1\\r2", ES_FIND_REGEX | 3).get()));
    EXPECT_EQ(linetest::LineTexts(&p.box), (std::vector<std::u16string>{u"ab1", u"2ef"}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSite1().Owner(), p.line(0));
    EXPECT_EQ(made->GetSite2().Owner(), p.line(1));
    EXPECT_EQ(made->GetSite2().Pos(), 1);
    made.reset();
    undo.Close();
}

// Across lines the box replaces: the ends join around the replacement.
TEST(SpiderReplace, AcrossLinesTheBoxJoinsTheEndsAroundTheReplacement)
{
    Paras p({u"abc", u"def"});
    esSelLine item(eRange(p.at(0, 1), p.at(1, 2)));
    std::unique_ptr<esSelLine> made(item.Replace(nullptr, Spider(u"X").get()));
    EXPECT_EQ(linetest::LineTexts(&p.box), std::vector<std::u16string>{u"aXf"});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSite1().Pos(), 1);
    EXPECT_EQ(made->GetSite2().Pos(), 2);
}

// A match on another line changes nothing; a line in no box loses the match and gets nothing.
TEST(SpiderReplace, AMatchElsewhereOrALineWithoutBoxInsertsNothing)
{
    Paras p({u"abc", u"def"});
    const esMatch other(p.line(1), 0, 1);
    EXPECT_EQ(p.line(0)->Replace(Spider(u"Z").get(), &other, 0, nullptr), nullptr);
    EXPECT_EQ(linetest::LineTexts(&p.box), (std::vector<std::u16string>{u"abc", u"def"}));

    esPara loose;
    linetest::Fill(loose, u"xyz");
    const esMatch match(&loose, 1, 2);
    EXPECT_EQ(loose.Replace(Spider(u"Z").get(), &match, 0, nullptr), nullptr);
    EXPECT_EQ(linetest::Text(loose), u"xz");
}
