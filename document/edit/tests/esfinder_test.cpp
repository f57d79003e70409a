#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>
#include "document/edit/esfinder.h"
#include "document/text/esmatch.h"
#include "document/edit/esspider.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/testing/esline_fixture.h"
#include "testsupport/testsupport.h"

using namespace linetest;

namespace
{
using Ranges = std::vector<std::pair<int, int>>;

const DWORD kRegex = ES_FIND_REGEX;
const DWORD kExact = ES_FIND_MATCHCASE | ES_FIND_MATCHWIDTH;

DWORD Selector(int k)
{
    return (DWORD)k << ES_FIND_SUBMATCH_SHIFT;
}

// The whole-occurrence range of every match on the result stack, oldest first.
Ranges Found(esFinder& finder)
{
    Ranges r;
    zPtrStack<esMatch>& results = finder.GetResult();
    for (unsigned i = 0; i < results.GetCount(); i++)
        r.emplace_back(results.GetAt(i)->Get_(0)->start, results.GetAt(i)->Get_(0)->end);
    return r;
}

Ranges TextFind(const std::u16string& pattern, const std::u16string& text, DWORD options)
{
    esTxtFinder finder(zwstr(pattern.c_str()), options);
    finder.Search(zwstr(text.c_str()));
    return Found(finder);
}

Ranges RegexFind(const std::u16string& pattern, const std::u16string& text, DWORD options = kRegex | kExact)
{
    esRegFinder finder(zwstr(pattern.c_str()), options | kRegex);
    EXPECT_TRUE(finder.IsValid()) << testsupport::U8(pattern);
    finder.Search(zwstr(text.data(), (int)text.size()));
    return Found(finder);
}

// An object in text: placeholder 4 for type 130 (bookmark), 5 for 129 (canvas anchor), 6 for 80
// (table anchor), 8 for the rest; searched as search when that is set.
class TextObj : public esCharEx
{
public:
    explicit TextObj(WORD type, WCHAR search = 0) : m_search(search) { m_wType = type; }
    WCHAR GetSearchChar(WCHAR ch) const override { return m_search ? m_search : ch; }
    esChrObj* Clone(esText*, esFontExchanger*) override { return new TextObj(m_wType, m_search); }

private:
    WCHAR m_search;
};

// A row head that has a header tag and/or a bullet; the finders only ask whether it has them,
// so the two pointers stand for objects that are never touched.
class MarkedHead : public esLineHead
{
public:
    MarkedHead(bool tag, bool bullet)
    {
        static char marker;
        if (tag) m_pParaTag = reinterpret_cast<esTag*>(&marker);
        if (bullet) m_pBullet = reinterpret_cast<esBullet*>(&marker);
    }
    // The markers are no objects: the head must not delete them.
    ~MarkedHead() override
    {
        m_pParaTag = nullptr;
        m_pBullet = nullptr;
    }
};

// A finder that only prepares: its buffer, positions and boundary bits, read back.
class Preparer : public esFinder
{
public:
    explicit Preparer(DWORD options) : esFinder(options) {}
    int OnSearch() override { return 0; }
    int CheckMatch() override { return 0; }

    std::u16string Buffer() const
    {
        std::u16string s;
        for (unsigned i = 0; i < m_buffer.GetCount(); i++) s += m_buffer[i];
        return s;
    }
    std::vector<int> Positions() const
    {
        std::vector<int> v;
        for (unsigned i = 0; i < m_positions.GetCount(); i++) v.push_back(m_positions[i]);
        return v;
    }
    DWORD Boundary() const { return m_dwBoundary; }
    int WholeWord(int s, int n) const { return IsWholeWord(s, n); }
};

// A paragraph of the text, with a head when asked.
std::unique_ptr<esPara> Para(const std::u16string& text, bool tag = false, bool bullet = false)
{
    auto para = std::make_unique<esPara>();
    Fill(*para, text);
    if (tag || bullet) para->SetLineHead(new MarkedHead(tag, bullet));
    return para;
}
} // namespace

// ------------------------------------------------ folding

TEST(Folding, CombCharFoldsCaseAndWidthByTheOptions)
{
    struct Case
    {
        WCHAR ch;
        DWORD options;
        WCHAR folded;
    };
    // Full-width capital A under each option set, the ideographic space, the full-width range's
    // ends and ASCII; codes below 'A' never change.
    const Case cases[] = {
        {0xFF21, 0, u'a'},      {0xFF21, 0x1, u'A'},    {0xFF21, 0x2, 0xFF41},  {0xFF21, 0x3, 0xFF21},
        {0xFF41, 0, u'a'},      {0xFF3A, 0x2, 0xFF5A},  {0xFF3B, 0x2, 0xFF3B},  {0xFF01, 0, u'!'},
        {0xFF5E, 0, u'~'},      {0xFF5F, 0, 0xFF5F},    {0xFF00, 0, 0xFF00},    {0x3000, 0, u' '},
        {0x3000, 0x1, u' '},    {0x3000, 0x2, 0x3000},  {u'A', 0, u'a'},        {u'Z', 0x2, u'z'},
        {u'A', 0x1, u'A'},      {u'[', 0, u'['},        {u'@', 0, u'@'},        {u'9', 0, u'9'},
        {u'a', 0, u'a'},        {0x4E2D, 0, 0x4E2D},
    };
    for (const Case& c : cases)
        EXPECT_EQ(esFinder::CombChar(c.ch, c.options), c.folded) << std::hex << (int)c.ch << " " << c.options;

    struct Text
    {
        WORD options;
        const char16_t* folded;
    };
    const Text texts[] = {{0, u"abc xy!"}, {0x1, u"ABC xY!"}, {0x2, u"ａｂｃ\u3000xy！"}, {0x3, u"ＡＢＣ\u3000xY！"}};
    for (const Text& t : texts)
    {
        zwstr s(u"ＡＢＣ\u3000xY！");
        esFinder::MakeSearchString(s, t.options);
        EXPECT_EQ(std::u16string(s.GetString()), t.folded) << t.options;
    }
}

TEST(Folding, APatternWrittenInFoldedFormFindsEveryWidthAndCase)
{
    zwstr pattern(u"ａｂｃ");
    esFinder::MakeSearchString(pattern, 0);
    EXPECT_EQ(TextFind(pattern.GetString(), u"xABC", 0), (Ranges{{1, 4}}));
    EXPECT_EQ(TextFind(u"a", u"Ａ", 0), (Ranges{{0, 1}}));
    // Case kept: the full-width capital is the half-width capital, not the small letter.
    EXPECT_EQ(TextFind(u"A", u"Ａa", 0x1), (Ranges{{0, 1}}));
    EXPECT_EQ(TextFind(u"a", u"Ａ", 0x1), Ranges{});
    // The pattern is compared as given: an unfolded pattern finds nothing in folded text.
    EXPECT_EQ(TextFind(u"A", u"A", 0), Ranges{});
}

// ------------------------------------------------ the literal finder

TEST(TextFinder, OccurrencesNeverOverlapAndWholeWordsFollowTheWordClasses)
{
    struct Case
    {
        const char16_t* pattern;
        const char16_t* text;
        DWORD options;
        Ranges found;
    };
    const Case cases[] = {
        {u"aa", u"aaaa", 0, {{0, 2}, {2, 4}}},
        {u"aa", u"aaa", 0, {{0, 2}}},
        {u"ab", u"xabyab", 0, {{1, 3}, {4, 6}}},
        {u"abc", u"ab", 0, {}},
        {u"", u"ab", 0, {}},
        {u"a", u"", 0, {}},
        // '_' is a letter; a digit and a letter are different classes; the range's own ends
        // always bound a word.
        {u"ab", u"ab_c", ES_FIND_WHOLEWORD, {}},
        {u"12", u"12ab", ES_FIND_WHOLEWORD, {{0, 2}}},
        {u"ab", u"ab", ES_FIND_WHOLEWORD, {{0, 2}}},
        {u"ab", u"xab ab", ES_FIND_WHOLEWORD, {{4, 6}}},
        {u"ab", u"abab ab", ES_FIND_WHOLEWORD, {{5, 7}}},
        // Ideographs of one block never bound each other; other blocks and punctuation do.
        {u"中", u"中文", ES_FIND_WHOLEWORD, {}},
        {u"中", u"中ab", ES_FIND_WHOLEWORD, {{0, 1}}},
        {u"中", u"ab 中。", ES_FIND_WHOLEWORD, {{3, 4}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFind(c.pattern, c.text, c.options), c.found)
            << testsupport::U8(c.pattern) << " in " << testsupport::U8(c.text);
}

TEST(TextFinder, MatchesCarryTheLinesPositionsAndIsMatchComparesTheWholeStretch)
{
    auto para = Para(u"Hello hello");
    esTxtFinder finder(zwstr(u"hello"), 0);
    EXPECT_EQ(finder.Search(para.get(), -1, para->length() + 1), 2);
    EXPECT_EQ(finder.InPara(), 1);
    EXPECT_EQ(Found(finder), (Ranges{{0, 5}, {6, 11}}));
    const esMatch* first = finder.GetResult().GetAt(0);
    EXPECT_EQ(first->Get_(0)->line, para.get());
    EXPECT_EQ(first->Get_(0)->flag, 1);
    EXPECT_EQ(first->GetCount(), 1u);
    EXPECT_EQ(first->Get_(1), nullptr);

    // A stretch inside the line, and an empty one.
    EXPECT_EQ(finder.Search(para.get(), 3, 11), 1);
    EXPECT_EQ(Found(finder), (Ranges{{6, 11}}));
    EXPECT_EQ(finder.Search(para.get(), 5, 5), 0);
    EXPECT_EQ(finder.Search(nullptr, 0, 4), 0);
    EXPECT_EQ(finder.InPara(), 0);

    EXPECT_EQ(finder.IsMatch(para.get(), 6, 11), 1);
    EXPECT_EQ(finder.IsMatch(para.get(), 0, 5), 1);
    EXPECT_EQ(finder.IsMatch(para.get(), 0, 6), 0);
    EXPECT_EQ(finder.IsMatch(zwstr(u"HELLO")), 1);
    EXPECT_EQ(finder.IsMatch(static_cast<const WCHAR*>(nullptr)), 0);
    EXPECT_EQ(finder.Search(u"hello, HELLO"), 2);
    zwstr info;
    EXPECT_EQ(finder.GetReplaceInfo(zwstr(u"x"), info), 0);
}

TEST(TextFinder, ObjectsAreFoundByTheirSearchCharacterAndAnchorsAreInvisible)
{
    // a <object searched as 'x'> b <canvas anchor> c <table anchor> d <bookmark> e
    PlainLine line;
    Fill(line, u"abcde");
    line.AddChrObj(new TextObj(130), 4, nullptr);
    line.AddChrObj(new TextObj(80), 3, nullptr);
    line.AddChrObj(new TextObj(129), 2, nullptr);
    line.AddChrObj(new TextObj(0, u'x'), 1, nullptr);
    ASSERT_EQ(line.length(), 9);
    ASSERT_EQ(line.GetAt(1), ES_CHR_OBJECT);

    const std::pair<const char16_t*, Ranges> cases[] = {
        // The anchors leave no trace: a match ends where the next character begins.
        {u"axb", {{0, 4}}},
        {u"bcd", {{2, 7}}},
        {u"d\u000Be", {{6, 9}}},
        {u"de", {}},
    };
    for (const auto& c : cases)
    {
        esTxtFinder finder(zwstr(c.first), 0);
        finder.Search(&line, 0, line.length());
        EXPECT_EQ(Found(finder), c.second) << testsupport::U8(c.first);
    }
}

// Plain text is read where it lies: an edit in the middle leaves the text's gap inside the
// stretch, and both folding options, stretch ends and whole words see the same characters.
TEST(TextFinder, EditedTextIsFoundAtItsPositionsWhereverTheEditLeftItsGap)
{
    struct Case
    {
        const char16_t* pattern;
        DWORD options;
        int from;
        int to;
        Ranges found;
    };
    // The line reads "ab Driver driverX<tab>driver" after the edits below.
    const Case cases[] = {
        {u"driver", ES_FIND_MATCHCASE | ES_FIND_MATCHWIDTH, -1, 25, {{10, 16}, {18, 24}}},
        {u"driver", 0, -1, 25, {{3, 9}, {10, 16}, {18, 24}}},
        {u"driver", ES_FIND_MATCHCASE | ES_FIND_MATCHWIDTH | ES_FIND_WHOLEWORD, 0, 24, {{18, 24}}},
        // A stretch that ends inside the word bounds it as a word.
        {u"driver", ES_FIND_MATCHCASE | ES_FIND_MATCHWIDTH | ES_FIND_WHOLEWORD, 11, 16, {}},
        {u"river", ES_FIND_MATCHCASE | ES_FIND_MATCHWIDTH | ES_FIND_WHOLEWORD, 11, 16, {{11, 16}}},
        {u"X d", ES_FIND_MATCHCASE | ES_FIND_MATCHWIDTH, 0, 24, {}},
        {u"X\td", ES_FIND_MATCHCASE | ES_FIND_MATCHWIDTH, 0, 24, {{16, 19}}},
    };
    for (const Case& c : cases)
    {
        auto para = Para(u"ab Driver driverdriver");
        para->InsertString(u"X", 1, 0, 16);
        para->InsertString(u"\t", 1, 0, 17);
        ASSERT_EQ(para->length(), 24);
        esTxtFinder finder(zwstr(c.pattern), c.options);
        finder.Search(para.get(), c.from, c.to);
        EXPECT_EQ(Found(finder), c.found) << testsupport::U8(c.pattern) << " " << c.from << "-" << c.to;
        EXPECT_EQ(para->GetAt(16), u'X');
        EXPECT_EQ(para->GetAt(18), u'd');
    }
}

// A line's stretch, searched where it lies or in its folded copy, finds what the same text
// finds through the folding of CombChar, for the codes at the edges of every folded range and
// under every case and width option.
TEST(TextFinder, ALinesFoldedStretchFindsWhatCombCharsFoldingFinds)
{
    const WCHAR codes[] = {u'@', u'A', u'Z', u'[', u'`', u'a', u'z', 0x2FFF, 0x3000, 0x3001, 0xFF00, 0xFF01,
                           0xFF20, 0xFF21, 0xFF3A, 0xFF3B, 0xFF41, 0xFF5E, 0xFF5F, 0xFFFF};
    for (DWORD options : {0ul, (unsigned long)ES_FIND_MATCHCASE, (unsigned long)ES_FIND_MATCHWIDTH, (unsigned long)kExact})
        for (WCHAR c : codes)
            for (WCHAR p : codes)
            {
                const std::u16string text = {u'x', c, u'\t', c, u'y'};
                const WCHAR folded = esFinder::CombChar(p, options);
                const std::u16string pattern(1, folded);
                auto para = Para(text);
                esTxtFinder finder(zwstr(pattern.c_str()), options);
                finder.Search(para.get(), -1, para->length() + 1);
                EXPECT_EQ(Found(finder), TextFind(pattern, text, options)) << options << " " << (int)c << " " << (int)p;
            }
}

// The literal finder reads plain stretches where they lie and compares many places at once; it
// finds exactly what a comparison at every place of the general preparation finds (marks left
// out, objects as their search character, codes folded): words of one to eighteen codes, runs of
// one code that overlap ("aa" in "aaa"), matches at the stretch's ends, stretches with objects,
// anchors and bookmarks, on paragraphs and plain lines, under every folding and word option.
TEST(TextFinder, TheLiteralSearchFindsWhatAPlaceByPlaceComparisonFinds)
{
    std::mt19937 random(147);
    const std::u16string alphabet = u"aaaAbB \t\n_1.\u4E2D\uFF41\uFF21\u3000";
    const DWORD optionSets[] = {0, ES_FIND_MATCHCASE, ES_FIND_MATCHWIDTH, kExact};
    int compared = 0, found = 0;
    for (int round = 0; round < 200; round++)
    {
        std::u16string text;
        const int length = (int)(random() % 41);
        for (int i = 0; i < length; i++) text += alphabet[random() % alphabet.size()];
        std::unique_ptr<esTextLine> line;
        if (round % 2) line = Para(text);
        else
        {
            line = std::make_unique<PlainLine>();
            Fill(*line, text);
        }
        // Every third line holds objects: one searched as 'a', an anchor, a bookmark.
        if (round % 3 == 0 && length > 0)
        {
            line->AddChrObj(new TextObj(0, u'a'), (int)(random() % (unsigned)line->length()), nullptr);
            line->AddChrObj(new TextObj(129), (int)(random() % (unsigned)line->length()), nullptr);
            line->AddChrObj(new TextObj(130), (int)(random() % (unsigned)line->length()), nullptr);
        }
        const int n = line->length();
        std::vector<std::u16string> patterns = {u"a", u"aa", u"aaa", u"ab", u"a a", u"aaaaaaaaa"};
        for (int k = 0; k < 4 && n > 0; k++)
        {
            // Pieces of the line itself, so that most are found somewhere.
            const int from = (int)(random() % (unsigned)n);
            const int size = 1 + (int)(random() % 18u);
            patterns.push_back(Text(*line).substr((size_t)from, (size_t)size));
        }
        const int stretches[][2] = {{-1, n + 1}, {0, n}, {1, n - 1}, {(int)(random() % 8u), n - (int)(random() % 8u)}};
        for (const auto& stretch : stretches)
            for (DWORD folding : optionSets)
                for (const DWORD whole : {0ul, (unsigned long)ES_FIND_WHOLEWORD})
                    for (std::u16string p : patterns)
                    {
                        const DWORD options = folding | whole;
                        zwstr pattern(p.c_str());
                        esFinder::MakeSearchString(pattern, (WORD)options);
                        if (pattern.IsEmpty()) continue;
                        const std::u16string folded(pattern.GetString(), (size_t)pattern.GetLength());
                        Preparer general(options);
                        general.Search(line.get(), stretch[0], stretch[1]);
                        const std::u16string buffer = general.Buffer();
                        const std::vector<int> at = general.Positions();
                        Ranges expected;
                        for (size_t i = 0; i + folded.size() <= buffer.size();)
                        {
                            if (buffer.compare(i, folded.size(), folded) == 0 &&
                                (!whole || general.WholeWord((int)i, (int)folded.size())))
                            {
                                expected.emplace_back(at[i], at[i + folded.size()]);
                                i += folded.size();
                            }
                            else
                                i++;
                        }
                        esTxtFinder finder(pattern, options);
                        finder.Search(line.get(), stretch[0], stretch[1]);
                        EXPECT_EQ(Found(finder), expected) << testsupport::U8(folded) << " in " << testsupport::U8(Text(*line))
                                                           << " [" << stretch[0] << "," << stretch[1] << ") options " << options;
                        ++compared;
                        found += (int)expected.size();
                    }
    }
    // The table is no table of misses.
    EXPECT_GT(found, compared / 2);
}

// ------------------------------------------------ the search buffer

TEST(SearchBuffer, ExpressionsSeeMarksAtTheLinesStartsAndEnds)
{
    const std::u16string CR = u"\r", LF = u"\n", VT = u"\v", FF = u"\f";
    struct Case
    {
        const char* what;
        std::unique_ptr<esTextLine> line;
        int from;
        int to;
        DWORD options;
        std::u16string buffer;
        std::vector<int> positions;
        DWORD boundary;
    };
    auto plain = [](const std::u16string& text) {
        auto line = std::make_unique<PlainLine>();
        Fill(*line, text);
        return line;
    };
    Case cases[] = {
        {"paragraph", Para(u"ab"), -1, 3, kRegex, CR + LF + u"ab" + LF + CR, {0, 0, 0, 1, 2, 2, 3}, 0},
        {"paragraph from 0", Para(u"ab"), 0, 3, kRegex, CR + LF + u"ab" + LF + CR, {0, 0, 0, 1, 2, 2, 3}, 0},
        {"bullet", Para(u"ab", false, true), -1, 3, kRegex, CR + LF + VT + u"ab" + LF + CR, {-1, -1, -1, 0, 1, 2, 2, 3}, 0},
        {"tag", Para(u"ab", true, false), -1, 3, kRegex, VT + CR + LF + u"ab" + LF + CR, {0, 0, 0, 0, 1, 2, 2, 3}, 0},
        {"tag and bullet", Para(u"a", true, true), -1, 2, kRegex, VT + CR + LF + VT + u"a" + LF + CR, {-1, -1, -1, -1, 0, 1, 1, 2}, 0},
        {"paragraph to its length", Para(u"ab"), -1, 2, kRegex, CR + LF + u"ab", {0, 0, 0, 1, 2}, 2},
        {"inside", Para(u"abc"), 1, 2, kRegex, u"b", {1, 2}, 3},
        {"other line", plain(u"ab"), 0, 2, kRegex, FF + LF + u"ab" + LF, {0, 0, 0, 1, 2, 2}, 0},
        {"other line beyond", plain(u"ab"), -5, 9, kRegex, FF + LF + u"ab" + LF, {0, 0, 0, 1, 2, 2}, 0},
        {"other line from 1", plain(u"ab"), 1, 2, kRegex, u"b" + LF, {1, 2, 2}, 1},
        {"no expression", Para(u"aB"), -1, 3, 0, u"ab", {0, 1, 2}, 0},
        {"tab and line break", plain(u"a\tb\nc"), 0, 5, 0, u"a\tb\nc", {0, 1, 2, 3, 4, 5}, 0},
        {"empty stretch", Para(u"ab"), 2, 2, kRegex, u"", {}, 0},
    };
    for (Case& c : cases)
    {
        Preparer finder(c.options);
        finder.Search(c.line.get(), c.from, c.to);
        EXPECT_EQ(finder.Buffer(), c.buffer) << c.what;
        EXPECT_EQ(finder.Positions(), c.positions) << c.what;
        EXPECT_EQ(finder.Boundary(), c.boundary) << c.what;
    }

    // Bookmarks read as VT; anchors and notes are left out.
    auto line = plain(u"abcd");
    line->AddChrObj(new TextObj(192), 3, nullptr);
    line->AddChrObj(new TextObj(129), 2, nullptr);
    line->AddChrObj(new TextObj(130), 1, nullptr);
    Preparer finder(kRegex);
    finder.Search(line.get(), 0, line->length());
    EXPECT_EQ(finder.Buffer(), FF + LF + u"a" + VT + u"bcd" + LF);
    EXPECT_EQ(finder.Positions(), (std::vector<int>{0, 0, 0, 1, 2, 4, 6, 7, 7}));
}

TEST(SearchBuffer, WholeWordTestsSeeTheNeighboursInsideTheBuffer)
{
    Preparer finder(0);
    finder.Search(zwstr(u"ab_c 12ab"));
    const int cases[][3] = {
        // s, n, whole word
        {0, 2, 0}, {0, 4, 1}, {5, 2, 1}, {7, 2, 1}, {6, 2, 0}, {4, 1, 1}, {9, 0, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(finder.WholeWord(c[0], c[1]), c[2]) << c[0] << "," << c[1];
}

// ------------------------------------------------ the expression finder

TEST(RegexFinder, TheMarksAnswerTheEscapesOfLineStartsAndEnds)
{
    auto para = Para(u"abc");
    PlainLine cell;
    Fill(cell, u"abc");
    struct Case
    {
        const char16_t* pattern;
        esTextLine* line;
        int from;
        int to;
        DWORD options;
        Ranges found;
    };
    const Case cases[] = {
        // The paragraph-end escape reads LF CR: behind the end mark of a paragraph searched to
        // its end, nowhere in a cell line.
        {u"\\n\\r", para.get(), -1, 4, 0, {{3, 4}}},
        {u"\\n\\r", para.get(), 0, 3, 0, {}},
        {u"\\n\\r", &cell, 0, 3, 0, {}},
        {u"c\\n\\r", para.get(), -1, 4, 0, {{2, 4}}},
        // A paragraph start CR LF and another line's start FF LF cover no text: reported only
        // with selector 4.
        {u"\\r\\na", para.get(), -1, 4, 0, {{0, 1}}},
        {u"\\r\\n", para.get(), -1, 4, Selector(4), {{0, 0}}},
        {u"\\r\\n", para.get(), -1, 4, 0, {}},
        {u"\\f\\na", &cell, 0, 3, 0, {{0, 1}}},
        {u"\\f\\na", para.get(), -1, 4, 0, {}},
        // Anchors hold at the ends of the line only, never where the stretch is cut.
        {u"^\\r\\nab", para.get(), -1, 4, 0, {{0, 2}}},
        {u"^b", para.get(), 1, 4, 0, {}},
        {u"^b", para.get(), 1, 2, 0, {}},
        {u"b$", para.get(), 0, 2, 0, {}},
        {u"b", para.get(), 1, 2, 0, {{1, 2}}},
        {u"\\r$", para.get(), -1, 4, 0, {{3, 4}}},
        {u"\\n$", &cell, 0, 3, 0, {}},
        {u"\\n$", &cell, 0, 3, Selector(4), {{3, 3}}},
        // An empty occurrence behind the end mark starts beyond the text and is dropped.
        {u"$", para.get(), -1, 4, Selector(4), {}},
        {u"$", &cell, 0, 3, Selector(4), {{3, 3}}},
    };
    for (const Case& c : cases)
    {
        esRegFinder finder(zwstr(c.pattern), kRegex | c.options);
        ASSERT_TRUE(finder.IsValid()) << testsupport::U8(c.pattern);
        finder.Search(c.line, c.from, c.to);
        EXPECT_EQ(Found(finder), c.found) << testsupport::U8(c.pattern) << " [" << c.from << "," << c.to << ")";
    }
}

TEST(RegexFinder, PatternsHaveEcmaScriptMeanings)
{
    struct Case
    {
        const char16_t* pattern;
        std::u16string text;
        Ranges found;
    };
    const Case cases[] = {
        {u"a.c", u"abc a\nc a\rc a\vc a\fc", {{0, 3}, {12, 15}, {16, 19}}},
        {u"\\d+", u"12３4", {{0, 2}, {3, 4}}},
        {u"\\w+", u"ab_1 é", {{0, 4}}},
        {u"\\W", u"a é", {{1, 2}, {2, 3}}},
        {u"\\s", u"a\vb\u00A0c\u3000d\u0085e", {{1, 2}, {3, 4}, {5, 6}}},
        {u"\\v", u"\n\v\f", {{1, 2}}},
        {u"\\bab\\b", u"ab éab ab_", {{0, 2}, {4, 6}}},
        {u"a\\B", u"ab a", {{0, 1}}},
        {u"[\\d-z]+", u"1-z a", {{0, 3}}},
        {u"[a-c]+", u"abcd", {{0, 3}}},
        {u"[^a-c\\s]", u"ab d", {{3, 4}}},
        {u"[\\b]", u"a\bb", {{1, 2}}},
        {u"[[]", u"a[b", {{1, 2}}},
        {u"[^]", u"\n", {{0, 1}}},
        {u"a[]", u"a", {}},
        {u"a{", u"a{", {{0, 2}}},
        {u"a{2}", u"aaa", {{0, 2}}},
        {u"a{1,2}?", u"aa", {{0, 1}, {1, 2}}},
        {u"\\x41\\u0042", u"AB", {{0, 2}}},
        {u"\\cJ", u"\n", {{0, 1}}},
        {u"\\0", std::u16string(u"a\0b", 3), {{1, 2}}},
        {u"\\.\\*", u"a.*", {{1, 3}}},
        {u"(a)\\1", u"aaa", {{0, 2}}},
        {u"(?<n>a)\\k<n>", u"aa", {{0, 2}}},
        {u"(?=b)", u"ab", {}},
        {u"a(?!b)", u"ab ac", {{3, 4}}},
        {u"(?<=a)b", u"abab", {{1, 2}, {3, 4}}},
        {u"^a|b$", u"aab", {{0, 1}, {2, 3}}},
        {u"x*", u"ab", {}},
        {u"", u"ab", {}},
        {u"#a b", u"#a b", {{0, 4}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegexFind(c.pattern, c.text), c.found) << testsupport::U8(c.pattern);
}

TEST(RegexFinder, WhatEcmaScriptRefusesFailsTheSearch)
{
    const char16_t* invalid[] = {
        u"(",  u"[a",  u"a**", u"a++", u"a?+", u"a{2}{3}", u"*a", u"|*", u"(?i)a", u"(?>a)", u"(?#x)",
        u"\\", u"\\c1", u"\\x4", u"\\u12", u"\\01", u"[z-a]", u"(a)\\2", u"(a)\\10", u"(?<n>a)\\k<m>", u"^*",
    };
    for (const char16_t* p : invalid)
    {
        esRegFinder finder(zwstr(p), kRegex);
        EXPECT_FALSE(finder.IsValid()) << testsupport::U8(p);
        EXPECT_EQ(finder.Search(zwstr(u"a(aa[*|\\")), 0) << testsupport::U8(p);
        EXPECT_EQ(finder.IsMatch(zwstr(u"a")), 0);
        EXPECT_FALSE(finder.IsAborted());
    }
}

TEST(RegexFinder, TheSelectorChoosesTheWholeOccurrenceItsGroupsOrOneGroup)
{
    const char16_t* pattern = u"(a)(x)?(b)";
    {
        esRegFinder finder(zwstr(pattern), kRegex);
        ASSERT_EQ(finder.Search(zwstr(u"zab ab")), 2);
        const esMatch* m = finder.GetResult().GetAt(0);
        ASSERT_EQ(m->GetCount(), 4u);
        const MATCHINFO expected[] = {{nullptr, 1, 3, 1}, {nullptr, 1, 2, 1}, {nullptr, 6, 6, 0}, {nullptr, 2, 3, 1}};
        for (unsigned i = 0; i < 4; i++)
        {
            EXPECT_EQ(m->Get_(i)->start, expected[i].start) << i;
            EXPECT_EQ(m->Get_(i)->end, expected[i].end) << i;
            EXPECT_EQ(m->Get_(i)->flag, expected[i].flag) << i;
        }
    }
    const std::pair<int, Ranges> selectors[] = {
        {1, {{1, 2}, {4, 5}}}, {2, {}}, {3, {{2, 3}, {5, 6}}}, {5, {}}, {4, {{1, 3}, {4, 6}}},
    };
    for (const auto& s : selectors)
        EXPECT_EQ(RegexFind(pattern, u"zab ab", Selector(s.first)), s.second) << s.first;

    // Empty occurrences count only with selector 4; one place gives one of them.
    EXPECT_EQ(RegexFind(u"x*", u"ab", Selector(4)), (Ranges{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(RegexFind(u"a*", u"baa", Selector(4)), (Ranges{{0, 0}, {1, 3}}));
    EXPECT_EQ(RegexFind(u"a|", u"ba", Selector(4)), (Ranges{{0, 0}, {1, 2}}));
}

TEST(RegexFinder, WholeWordsAndFoldingApplyToExpressions)
{
    EXPECT_EQ(RegexFind(u"a\\w", u"ab_c ab ac", ES_FIND_WHOLEWORD), (Ranges{{5, 7}, {8, 10}}));
    EXPECT_EQ(RegexFind(u"\\d+", u"12ab 34", ES_FIND_WHOLEWORD), (Ranges{{0, 2}, {5, 7}}));
    // The buffer is folded; the expression is written folded.
    EXPECT_EQ(RegexFind(u"ab+", u"ＡBb", 0), (Ranges{{0, 3}}));
    EXPECT_EQ(RegexFind(u"ab+", u"ＡBb", ES_FIND_MATCHCASE), Ranges{});

    esRegFinder finder(zwstr(u"a+b"), kRegex);
    EXPECT_EQ(finder.IsMatch(zwstr(u"AAB")), 1);
    EXPECT_EQ(finder.IsMatch(zwstr(u"aabx")), 0);
    EXPECT_EQ(finder.IsMatch(zwstr(u"")), 0);
    auto para = Para(u"ab");
    // Checking the whole stretch sees the marks too.
    EXPECT_EQ(finder.IsMatch(para.get(), 0, 2), 0);
    EXPECT_EQ(finder.IsMatch(para.get(), 0, 3), 0);
    esRegFinder marks(zwstr(u"\\r\\nab\\n\\r"), kRegex);
    EXPECT_EQ(marks.IsMatch(para.get(), -1, 3), 1);
}

TEST(RegexFinder, AHundredThousandCharacterParagraphIsSearchedWithoutACrash)
{
    std::u16string text(100000, u'a');
    text[50000] = u'b';
    auto para = Para(text);
    const int end = para->length() + 1;

    // Ordinary expressions find what they should at this length.
    const std::pair<const char16_t*, Ranges> found[] = {
        {u"b", {{50000, 50001}}},
        {u"\\n\\r", {{100000, 100001}}},
        {u"(?:a|b)+\\n", {{0, 100000}}},
    };
    for (const auto& f : found)
    {
        esRegFinder finder(zwstr(f.first), kRegex);
        finder.Search(para.get(), -1, end);
        EXPECT_EQ(Found(finder), f.second) << testsupport::U8(f.first);
        EXPECT_FALSE(finder.IsAborted()) << testsupport::U8(f.first);
    }

    // An expression that backtracks without end runs into the engine's limits: the search
    // ends with what it found before, and the operator hears of it once per finder.
    testsupport::DiagnosticCapture diagnostics;
    esRegFinder finder(zwstr(u"b|(a|aa)*c"), kRegex);
    finder.Search(para.get(), 50000, end);
    EXPECT_TRUE(finder.IsAborted());
    EXPECT_EQ(Found(finder), (Ranges{{50000, 50001}}));
    finder.Search(para.get(), 50001, end);
    EXPECT_EQ(Found(finder), Ranges{});
    const std::string lines = diagnostics.Take();
    EXPECT_NE(lines.find("search: "), std::string::npos) << lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
}

// ------------------------------------------------ matches

TEST(Matches, CopiesOwnTheirRangesAndQuotesConvertCaseAndCloneObjects)
{
    PlainLine line;
    Fill(line, u"ab cD");
    line.AddChrObj(new TextObj(129), 4, nullptr);
    line.AddChrObj(new TextObj(0), 1, nullptr);
    // a <object> b ' ' c <canvas anchor> D
    ASSERT_EQ(line.length(), 7);

    esMatch match(&line, 0, 7);
    match.Add(MATCHINFO{&line, 3, 5, 1});
    esMatch copy(match);
    match.Clear();
    ASSERT_EQ(copy.GetCount(), 2u);
    EXPECT_EQ(copy.Get_(1)->start, 3);
    esMatch assigned(4);
    assigned = copy;
    EXPECT_EQ(assigned.Get_(0)->end, 7);

    struct Case
    {
        int index;
        WORD state;
        int skipAnchors;
        const char16_t* text;
        WORD after;
    };
    const Case cases[] = {
        {0, 0, 0, u"a#b c#D", 0},
        {0, 0, 1, u"a#b cD", 0},
        {0, ES_CASE_UPPER, 1, u"A#B CD", ES_CASE_UPPER},
        {0, ES_CASE_LOWER | ES_CASE_FIRST_UPPER, 1, u"A#b cd", ES_CASE_LOWER},
        // An object spends the first-letter bits as well.
        {0, ES_CASE_FIRST_UPPER, 0, u"A#b c#D", 0},
        {1, ES_CASE_FIRST_UPPER, 0, u" C", 0},
        {2, ES_CASE_UPPER, 0, u"", ES_CASE_UPPER},
        {-1, ES_CASE_UPPER, 0, u"", ES_CASE_UPPER},
    };
    for (const Case& c : cases)
    {
        QuoteMaker maker;
        WORD state = c.state;
        copy.AppendQuoteTo(nullptr, &maker, c.index, state, c.skipAnchors);
        EXPECT_EQ(maker.text, c.text) << c.index << " " << c.state;
        EXPECT_EQ(state, c.after) << c.index << " " << c.state;
    }
}

// ------------------------------------------------ search texts and terms

TEST(SearchText, TheCheckFoldsTranslatesTheLineEscapesAndRefusesBadExpressions)
{
    struct Case
    {
        const char16_t* text;
        DWORD options;
        int result;
        const char16_t* after;
    };
    const Case cases[] = {
        {u"\\r", kRegex, 1, u"\\n\\r"},
        {u"\\p", kRegex, 1, u"\\r\\n"},
        {u"\\f", kRegex, 1, u"\\f\\n"},
        {u"\\\\r", kRegex, 1, u"\\\\r"},
        {u"Ａ\\D（b）", kRegex, 1, u"a\\D(b)"},
        {u"AB", kRegex | ES_FIND_MATCHCASE, 1, u"AB"},
        {u"（a", kRegex, 0, u"（a"},
        {u"a**", kRegex, 0, u"a**"},
        // Without the expression option escapes are not translated, yet the check compiles.
        {u"\\R", 0, 1, u"\\r"},
        {u"a(B", 0, 0, u"a(B"},
        {u"", kRegex, 1, u""},
    };
    for (const Case& c : cases)
    {
        zwstr text(c.text);
        EXPECT_EQ(esSpider::CheckSearchText(text, c.options), c.result) << testsupport::U8(c.text);
        EXPECT_EQ(std::u16string(text.GetString()), c.after) << testsupport::U8(c.text);
    }

    esSearchItem term(u"Ａ\\p", kRegex);
    EXPECT_EQ(term.GetOption(), kRegex);
    EXPECT_EQ(std::u16string(term.GetSearchString().GetString()), u"a\\r\\n");
    esSearchItem bad(u"(Ａ", kRegex);
    EXPECT_EQ(std::u16string(bad.GetSearchString().GetString()), u"(Ａ");
    esSearchItem copy(term);
    term = bad;
    EXPECT_EQ(std::u16string(copy.GetSearchString().GetString()), u"a\\r\\n");
    EXPECT_EQ(std::u16string(term.GetSearchString().GetString()), u"(Ａ");
}

// The stop check is asked inside a match: a pattern that backtracks without end over one short
// line ends as soon as the check answers stop, long before the engine's own limit, and a stop
// asked for is not reported as a limit.
TEST(RegexFinder, AStopCheckEndsABacktrackingMatchAtOnce)
{
    std::u16string text(30, u'a');
    text += u'b';
    // (the check's answer from its call on, calls expected at most)
    const std::pair<int, int> cases[] = {{1, 1}, {4, 4}, {50, 50}};
    for (const auto& [stopFrom, most] : cases)
    {
        SCOPED_TRACE(stopFrom);
        testsupport::DiagnosticCapture diagnostics;
        esRegFinder finder(zwstr(u"(a+)+$"), kRegex);
        int calls = 0;
        std::chrono::steady_clock::time_point asked{};
        finder.SetStopCheck(
            [&]
            {
                if (++calls < stopFrom) return 0;
                asked = std::chrono::steady_clock::now();
                return 1;
            });
        EXPECT_EQ(finder.Search(zwstr(text.c_str())), 0);
        const auto ended = std::chrono::steady_clock::now();
        EXPECT_EQ(calls, most);
        EXPECT_TRUE(finder.IsAborted());
        EXPECT_LT(ended - asked, std::chrono::milliseconds(100));
        EXPECT_EQ(diagnostics.Take(), "");
    }
    // A check that never stops is asked again and again while the engine works.
    esRegFinder patient(zwstr(u"(a+)+$"), kRegex);
    int asked = 0;
    patient.SetStopCheck([&] { return ++asked, 0; });
    std::u16string shorter(18, u'a');
    shorter += u'b';
    EXPECT_EQ(patient.Search(zwstr(shorter.c_str())), 0);
    EXPECT_GT(asked, 2);
    EXPECT_FALSE(patient.IsAborted());
}
