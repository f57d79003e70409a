/*
 * Checks the mark-up reader stage by stage: the shared command table, the clean-up of source text
 * by CopyFrom, the node tree built by Read, the error report and the helpers of the nodes. A tree
 * is compared as one line of text written by Dump, so an expected value shows the structure, the
 * command ids in hexadecimal and the text together. Parse does the usual sequence of root id,
 * CopyFrom and Read; tests that need a setting on the reader repeat these steps, because the
 * setting has to be made before Read. The command table is static and shared by all readers, so
 * its counts hold across tests.
 */
#include <gtest/gtest.h>
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txhint.h"
#include "document/import/tex/txnode.h"
#include "document/import/tests/txnarrow.h"
#include <memory>
#include <string>
#include <thread>

namespace
{
// Gives the text as CopyFrom leaves it, before any parsing. GetLength counts the closing zero, so
// the string is one shorter: for "a\nb" the length is 4.
std::u16string Prepared(emark kind, const std::u16string& text)
{
    txDocReader r(kind);
    // A refused text gets a visible marker, so it can't be mistaken for one that was cleaned down
    // to nothing.
    if (!r.CopyFrom(text.data(), (int)text.size())) return u"<fail>";
    EXPECT_EQ(r.GetBuffer()[r.GetLength() - 1], 0);
    return std::u16string(r.GetBuffer(), r.GetLength() - 1);
}

using txtest::Narrow;

// A compact picture of a subtree: commands as name#id(children), text in quotes.
std::string Dump(const txNode* n)
{
    if (const txCmdItem* c = tx_cast<txCmdItem>(n))
    {
        char id[8];
        // Ids are written in hexadecimal while the table test lists them in decimal: frac has id
        // 50 there and shows as frac#32 here.
        snprintf(id, sizeof id, "%X", c->GetCmdID());
        std::string s = Narrow(c->GetComand()) + "#" + id;
        if (!c->GetParam().IsEmpty()) s += "[" + Narrow(c->GetParam()) + "]";
        s += "(";
        for (const txNode* k = c->GetFirst(); k; k = k->Next())
            s += (k == c->GetFirst() ? "" : " ") + Dump(k);
        return s + ")";
    }
    if (const txContent* t = tx_cast<txContent>(n)) return "'" + Narrow(t->GetText()) + "'";
    if (const txMark* m = tx_cast<txMark>(n)) return std::string(1, (char)m->GetMark());
    // Count is the length of the marker run, so two stars give h*2 and one underscore gives h_1.
    if (const txHint* h = tx_cast<txHint>(n))
        return "h" + std::string(1, (char)h->GetMarker()) + std::to_string(h->GetCount());
    if (const txBreak* b = tx_cast<txBreak>(n)) return b->IsReturn() ? "RET" : "NL";
    if (const txParam* p = tx_cast<txParam>(n))
        return std::string(p->IsOptional() ? "P[" : "P{") + Narrow(p->GetText()) +
               (p->IsOptional() ? "]" : "}");
    if (tx_cast<txImage>(n)) return "IMG";
    return "?";
}

// Keeps the reader alive beside its tree, so that a test can ask for the error code and position
// after parsing. Members are destroyed in reverse order, the tree before the reader.
struct Parsed
{
    std::unique_ptr<txDocReader> reader;
    std::unique_ptr<txCmdItem> root;
    std::string Children() const
    {
        std::string s = Dump(root.get());
        // The prefix is ten characters long because TXID_ROOT prints as FFFF; the eleventh
        // character taken off is the closing bracket.
        return s.substr(10, s.size() - 11); // drop "root#FFFF(" ... ")"
    }
};

// The results of CopyFrom and Read are not looked at here. A caller that expects success has to
// check GetErrorCode, since a tree comes back after an error as well.
Parsed Parse(emark kind, const std::u16string& text)
{
    Parsed p{std::make_unique<txDocReader>(kind), std::make_unique<txCmdItem>(u"root", TXCMD_INFO())};
    p.root->ResetCmdID(TXID_ROOT);
    p.reader->CopyFrom(text.data(), (int)text.size());
    p.reader->Read(p.root.get(), 0);
    return p;
}

std::u16string Repeat(const std::u16string& s, int n)
{
    std::u16string out;
    for (int i = 0; i < n; i++)
        out += s;
    return out;
}
} // namespace

TEST(MarkupTable, EmptyNameAnswersZeroWithoutFillingTheMap)
{
    // The count is taken before the lookups, so the test holds whether or not an earlier test has
    // already loaded the table.
    const unsigned before = txDocReader::GetCommandCount();
    EXPECT_EQ(txDocReader::GetCmdInfo(u""), 0u);
    EXPECT_EQ(txDocReader::GetCmdInfo(nullptr), 0u);
    EXPECT_EQ(txDocReader::GetCommandCount(), before);
}

TEST(MarkupTable, DescriptionsOfKnownNames)
{
    // A description packs the kind into the low seven bits, the parameter flag into the bit above
    // and the id into the upper sixteen. So alpha, kind 1 and id 945, is 0x03B10001, and begin,
    // kind 0 with the flag and id 1, is 0x00010080.
    struct Case
    {
        const char16_t* name;
        int kind, flag, id;
    } cases[] = {
        {u"alpha", 1, 0, 945},
        {u"frac", 2, 0, 50},
        {u"begin", 0, 1, 1},
        {u"end", 0, 1, 2},
        {u"cite", 0, 1, 17},
        {u"title", 0, 0, 5},
        {u"Gamma", 1, 0, 915},
        {u"varGamma", 1, 0, 915},
        {u"iath", 1, 0, 305},
        {u"mnplus", 1, 0, 8723},
        {u"triangleqright", 1, 0, 8885},
        {u"not\\asymp", 1, 0, 8808},
        {u"not=", 1, 0, 8800},
        {u"surd", 1, 0, 36},
        {u"sp^", 2, 0, 54},
        {u"int", 5, 0, 125},
        {u"lim", 4, 0, 200},
        {u"xrightarrow", 6, 0, 61},
        {u"substack", 7, 0, 150},
        {u"mathbb", 8, 0, 354},
        {u"text", 9, 0, 802},
        {u"qquad", 15, 0, 801},
        {u"nolimits", 16, 0, 901},
        {u"textasciitilde", 1, 0, 126},
        {u"sphericalangle", 1, 0, 8738},
    };
    for (const Case& c : cases)
    {
        const TXCMD_INFO info(txDocReader::GetCmdInfo(c.name));
        EXPECT_EQ(info.GetKind(), c.kind) << Narrow(c.name);
        EXPECT_EQ(info.HasParamFlag(), c.flag) << Narrow(c.name);
        EXPECT_EQ(info.GetID(), c.id) << Narrow(c.name);
        // Bits 8 to 15 lie between the flag and the id and must stay clear.
        EXPECT_EQ(info.dw & 0xFF00, 0u) << Narrow(c.name);
    }
    // Names match exactly, with case and blanks counted. The bare "not" is unknown although "not="
    // is an entry, and matrix environments are no entries because they are reached through begin.
    for (const char16_t* unknown : {u"Alpha", u"ALPHA", u"not", u"frac ", u"matrix", u"pmatrix"})
        EXPECT_EQ(txDocReader::GetCmdInfo(unknown), 0u) << Narrow(unknown);
}

// Loading twice must not add entries. Adding or removing a command changes the total here and in
// the thread test below; a symbol changes the second count too.
TEST(MarkupTable, HoldsEveryNameAndSymbolOnce)
{
    txDocReader::LoadCommands();
    txDocReader::LoadCommands();
    EXPECT_EQ(txDocReader::GetCommandCount(), 610u);
    int symbols = 0;
    // The mask drops the parameter flag and the id, leaving the kind; 1 is a symbol.
    txDocReader::m_mapCmdSheet.Enum([&](const zwstr&, const DWORD& info) { symbols += (info & 0x7F) == 1; });
    EXPECT_EQ(symbols, 472);
}

TEST(MarkupTable, ReadersStartingTogetherSeeTheWholeTable)
{
    // Each thread writes its own element, and both are joined before the array is read, so the
    // results need no lock.
    DWORD seen[2] = {};
    std::thread a([&] { seen[0] = txDocReader::GetCmdInfo(u"sphericalangle"); });
    std::thread b([&] { seen[1] = txDocReader::GetCmdInfo(u"alpha"); });
    a.join();
    b.join();
    EXPECT_EQ(seen[0] >> 16, 8738u);
    EXPECT_EQ(seen[1] >> 16, 945u);
    EXPECT_EQ(txDocReader::GetCommandCount(), 610u);
}

// A refusal shows only in the return value: the error code stays 0 and the reader holds no text.
// The length is checked for zero and for a negative value, and the kind by a cast number outside
// those used elsewhere here.
TEST(MarkupPrepare, CopyFromRefusesNoTextAndUnknownKinds)
{
    txDocReader r(emark_latex);
    EXPECT_EQ(r.CopyFrom(u"x", 0), 0);
    EXPECT_EQ(r.GetErrorCode(), 0);
    EXPECT_EQ(r.CopyFrom(u"x", -3), 0);
    EXPECT_EQ(r.GetLength(), 0);
    txDocReader odd((emark)7);
    EXPECT_EQ(odd.CopyFrom(u"abc", 3), 0);
    EXPECT_EQ(odd.GetLength(), 0);
    EXPECT_EQ(odd.GetNextChar(), 0);
}

TEST(MarkupPrepare, BlanksLineEndsAndCommentsByKind)
{
    // A LaTeX comment goes together with the blank before it, but its line end stays, so a line
    // holding only a comment becomes an empty line. In Markdown two trailing blanks, or two tabs,
    // become a paragraph break, while a single one is kept. emark_AI drops blank lines at the
    // start yet keeps the indentation of the first line with text. Carriage returns vanish in
    // every case that has one.
    struct Case
    {
        emark kind;
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {emark_latex, u"a % note\nb", u"a\nb"},
        {emark_latex, u"50\\% off", u"50\\% off"},
        {emark_latex, u"%all\n%\nx", u"\n\nx"},
        {emark_latex, u"  a  b  \n\n  c \r\n\t", u"a  b\n\nc\n"},
        {emark_AI, u"100% sure", u"100% sure"},
        {emark_markdown, u"a  \nb", u"a\n\nb"},
        {emark_markdown, u"a \nb", u"a \nb"},
        {emark_markdown, u"\ta\tb\t\t\nc  ", u"a b\n\nc"},
        {emark_markdown, u"50% off", u"50% off"},
        {emark_AI, u"\n\n  a  \nb\n", u"  a\nb\n"},
        {emark_AI, u"a\n\n\nb  ", u"a\n\n\nb"},
        {emark_AI, u"a\n  ", u"a\n"},
        {emark_AI, u"x\t\ry", u"xy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Prepared(c.kind, c.in), std::u16string(c.out)) << c.kind << " " << Narrow(c.in);
}

TEST(MarkupErrors, DescriptionNamesThePlace)
{
    const std::u16string text = u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The excerpt starts five characters before the position, or at the start of the text if that
    // is nearer, and holds at most twenty. Position 40 starts at index 35, the 'z'; position 60
    // starts at 55 and finds only seven characters left. The message's number is the distance from
    // the excerpt's start to the position.
    struct Case
    {
        int pos;
        const char16_t* excerpt;
        int back;
    } cases[] = {{2, u"0123456789abcdefghij", 2},
                 {40, u"zABCDEFGHIJKLMNOPQRS", 5},
                 {60, u"TUVWXYZ", 5},
                 {0, u"0123456789abcdefghij", 0}};
    for (const Case& c : cases)
    {
        txDocReader r(emark_latex);
        ASSERT_EQ(r.CopyFrom(text.data(), (int)text.size()), 1);
        EXPECT_TRUE(r.GetErrorDescription().IsEmpty());
        r.SetPos(c.pos);
        r.SetErrorCode(1);
        zwstr expected(u"... \"");
        expected << c.excerpt << u"\" ... \n\n";
        zwstr message;
        message.Format(u"前方约第 %d 字符处存在看看似不合法的内容.", c.back);
        expected << message;
        // The first comparison gives a readable ASCII message on failure; the second compares the
        // characters themselves.
        EXPECT_STREQ(Narrow(r.GetErrorDescription()).c_str(), Narrow(expected).c_str()) << c.pos;
        EXPECT_EQ(std::u16string(r.GetErrorDescription().GetString()), std::u16string(expected.GetString()));
        // Taking in a new text clears the old error, so one reader can be used again.
        r.CopyFrom(u"a", 1);
        EXPECT_EQ(r.GetErrorCode(), 0);
        EXPECT_TRUE(r.GetErrorDescription().IsEmpty());
    }
}

// The whole message is one literal here instead of being put together with Format as in the test
// above, so this also pins how the parts are joined.
TEST(MarkupErrors, MessageKeepsItsExactCharacters)
{
    txDocReader r(emark_latex);
    r.CopyFrom(u"ab", 2);
    r.SetPos(1);
    r.SetErrorCode(1);
    const std::u16string d = r.GetErrorDescription().GetString();
    EXPECT_EQ(d, u"... \"ab\" ... \n\n前方约第 1 字符处存在看看似不合法的内容.");
}

TEST(MarkupParse, LatexTrees)
{
    // Neighbouring text is merged, so braces that only group vanish: x{y} gives 'xy'. After a
    // command such as \sin the braces stay as a box. Blanks are dropped in formulas but kept
    // inside \text. A \left and \right pair becomes one node whose parameter holds both
    // delimiters, with a full stop for an empty side. An unknown command has id 0 and keeps its
    // arguments as raw parameters.
    struct Case
    {
        const char16_t* in;
        const char* tree;
    } cases[] = {
        {u"$x$", "math$#F102('x')"},
        {u"\\(x\\)", "(math)#F104('x')"},
        {u"$$x$$", "math$$#F103('x')"},
        {u"\\[x\\]", "[math]#F101('x')"},
        {u"$x^{$$y$$}$", "math$#F102('x' sp^#36({box}#F001(math$$#F103('y'))))"},
        {u"$\\frac{a}{b}$", "math$#F102(frac#32({box}#F001('a') {box}#F001('b')))"},
        {u"$\\frac 1 2$", "math$#F102(frac#32() '12')"},
        {u"$\\sqrt[3]{x}$", "math$#F102(sqrt#35([box]#F001('3') {box}#F001('x')))"},
        {u"$x^2$", "math$#F102('x' sp^#36('2'))"},
        {u"$a_i b$", "math$#F102('a' sb_#37('i') 'b')"},
        {u"$\\left( x \\right]$", "math$#F102(left#8C[(]]('x'))"},
        {u"$\\left\\{ x \\right.$", "math$#F102(left#8C[{.]('x'))"},
        {u"$\\left\\langle x \\right\\|$", "math$#F102(left#8C[U+27E8U+2016]('x'))"},
        {u"$a\\not=b$", "math$#F102('aU+2260b')"},
        {u"$a\\not =b$", "math$#F102('a' not#0() '=b')"},
        {u"$\\not\\equiv$", "math$#F102('U+2262')"},
        {u"$\\alpha+\\beta$", "math$#F102('U+03B1+U+03B2')"},
        {u"$f''$", "math$#F102('f' h'2)"},
        {u"$a&b$", "math$#F102('a' & 'b')"},
        {u"$\\text{a b}$", "math$#F102(text#322({box}#F001('a b')))"},
        {u"$\\foo{a b}[c]x$", "math$#F102(foo#0(P{ab} P[c]) 'x')"},
        {u"a\\\\b", "'a' NL 'b'"},
        {u"a\\newline b\\par c", "'a' NL 'b' RET 'c'"},
        {u"50\\%", "'50%'"},
        {u"a~[note] b", "'a  b'"},
        {u"[x]y", "'y'"},
        {u"a~b", "'a b'"},
        {u"\\section{Hi}", "section#C({box}#F001('Hi'))"},
        {u"\\documentclass[a4]{article}", "documentclass#3(P[a4] P{article})"},
        {u"\\begin{equation}x^2\\end{equation}", "begin#1[equation]('x' sp^#36('2'))"},
        {u"\\begin{array}{cc}a\\end{array}", "begin#1[array,cc]('a')"},
        {u"$\\sum_{i}x$", "math$#F102(sum#78() sb_#37({box}#F001('i')) 'x')"},
        {u"$\u2211x$", "math$#F102(sum#78() 'x')"},
        {u"$\\sin{x}$", "math$#F102(sin#C9() {box}#F001('x'))"},
        {u"$\\sum\\limits_{i}^{n}{x}$",
         "math$#F102(sum#78() limits#384() sb_#37({box}#F001('i')) sp^#36({box}#F001('n')) {box}#F001('x'))"},
        {u"$x{y}$", "math$#F102('xy')"},
        {u"\\xrightarrow[a]{b}", "xrightarrow#3D([box]#F001('a') {box}#F001('b'))"},
    };
    for (const Case& c : cases)
    {
        Parsed p = Parse(emark_latex, c.in);
        EXPECT_EQ(p.reader->GetErrorCode(), 0) << Narrow(c.in);
        EXPECT_EQ(p.Children(), c.tree) << Narrow(c.in);
    }
}

TEST(MarkupParse, MatrixCellsRowsAndColumns)
{
    // The id of a cell tells what ended it: F004 a column mark, F005 a row break, F006 the end of
    // the matrix. A row break just before \end adds no row, but a column mark there does leave an
    // empty last cell. With rows of different length the widest one gives the columns, so "a&b&c"
    // over "d" is 3 by 2.
    struct Case
    {
        const char16_t* in;
        const char* ids;
        int columns, rows;
    } cases[] = {
        {u"$\\begin{pmatrix}a&b\\\\c&d\\end{pmatrix}$", "F004 F005 F004 F006", 2, 2},
        {u"$\\begin{pmatrix}a&b\\\\c&d\\\\\\end{pmatrix}$", "F004 F005 F004 F006", 2, 2},
        {u"$\\begin{bmatrix}a\\\\b\\\\c\\end{bmatrix}$", "F005 F005 F006", 1, 3},
        {u"$\\begin{matrix}a&\\end{matrix}$", "F004 F006", 2, 1},
        {u"$\\begin{vmatrix}a&b&c\\\\d\\end{vmatrix}$", "F004 F004 F005 F006", 3, 2},
    };
    for (const Case& c : cases)
    {
        Parsed p = Parse(emark_latex, c.in);
        ASSERT_EQ(p.reader->GetErrorCode(), 0) << Narrow(c.in);
        const txCmdItem* span = tx_cast<txCmdItem>(p.root->GetFirst());
        // Checked before use, because the next line reads through this pointer and a failed
        // tx_cast would leave it null.
        ASSERT_TRUE(span);
        const txCmdItem* m = tx_cast<txCmdItem>(span->GetFirst());
        ASSERT_TRUE(m);
        EXPECT_EQ(m->GetCmdID(), TXID_MATRIX);
        EXPECT_EQ(m->GetType(), 2);
        EXPECT_EQ(m->GetComand(), m->GetParam().GetString());
        // Columns are in the second parameter and rows in the first.
        EXPECT_EQ(m->GetParam2(), c.columns) << Narrow(c.in);
        EXPECT_EQ(m->GetParam1(), c.rows) << Narrow(c.in);
        std::string ids;
        for (const txNode* e = m->GetFirst(); e; e = e->Next())
        {
            char buf[8];
            snprintf(buf, sizeof buf, "%X", tx_cast<txCmdItem>(e)->GetCmdID());
            ids += (ids.empty() ? "" : " ") + std::string(buf);
        }
        EXPECT_EQ(ids, c.ids) << Narrow(c.in);
    }
}

TEST(MarkupParse, UnreadableTextSetsTheError)
{
    // Among the cases are a script with nothing after it, spans and groups left open, an \end
    // without its \begin, names that differ between the two, an array without its column list and
    // a closing square bracket on its own.
    for (const char16_t* in : {u"$x^$", u"$x^", u"$x_ \n$", u"$x", u"\\(x", u"\\(x\\end{a}\\)",
                               u"$\\left x\\right)$", u"$\\left(x$", u"\\begin x", u"\\begin{ab",
                               u"\\begin{array}x\\end{array}", u"$\\begin{pmatrix}a&b$", u"a]b",
                               u"$\\text x$", u"$\\#\\?$", u"\\begin{a}x\\end{b}", u"\\documentclass{x"})
    {
        Parsed p = Parse(emark_latex, in);
        EXPECT_EQ(p.reader->GetErrorCode(), 1) << Narrow(in);
        EXPECT_FALSE(p.reader->GetErrorDescription().IsEmpty()) << Narrow(in);
    }
}

// Parsing is recursive in effect, so the depth is limited, and ten thousand open constructs must
// end in an ordinary error.
TEST(MarkupParse, DeepNestingStopsWithAnErrorWhereItHappens)
{
    for (const std::u16string& open :
         {std::u16string(u"x^{"), std::u16string(u"\\sqrt{"), std::u16string(u"\\left(")})
    {
        // Nothing is closed, so the text would be an error at its end anyway. The position below
        // is what shows that reading stopped at the limit: for "x^{" it is 1 + 200 * 3 = 601, out
        // of more than thirty thousand characters.
        const std::u16string text = u"$" + Repeat(open, 10000) + u"x";
        Parsed p = Parse(emark_latex, text);
        EXPECT_EQ(p.reader->GetErrorCode(), 1) << Narrow(open.c_str());
        // The place named is just past the construct that went too deep.
        EXPECT_EQ(p.reader->GetPos(), 1 + 200 * (int)open.size()) << Narrow(open.c_str());
    }
    // Two hundred open constructs are still read.
    Parsed ok = Parse(emark_latex, u"$" + Repeat(u"{x^", 199) + u"x" + Repeat(u"}", 199) + u"$");
    EXPECT_EQ(ok.reader->GetErrorCode(), 0);
}

TEST(MarkupParse, MarkdownTrees)
{
    // Outside formulas a script sign or a command name is plain text in Markdown, and a bar
    // becomes U+F8F0, while an escaped bar or one inside a formula stays a bar. Emphasis markers
    // become hints, which are paired only later, in ReadDoc. Backquotes protect the stars between
    // them, and an opening one without a partner stays as text. Indentation after a line end is
    // kept by emark_AI and dropped by Markdown.
    struct Case
    {
        emark kind;
        const char16_t* in;
        const char* tree;
    } cases[] = {
        {emark_markdown, u"**w**", "h*2 'w' h*2"},
        {emark_markdown, u"\\*w\\*", "'*w*'"},
        {emark_markdown, u"a_b_", "'a' h_1 'b' h_1"},
        {emark_markdown, u"|a|b|", "'U+F8F0aU+F8F0bU+F8F0'"},
        {emark_markdown, u"$a|b$", "math$#F102('a|b')"},
        {emark_markdown, u"a\\|b & c", "'a|b  c'"},
        {emark_markdown, u"`x*y` z", "'x*y z'"},
        {emark_markdown, u"``a`b``", "'a`b'"},
        {emark_markdown, u"`open", "'`open'"},
        {emark_markdown, u"```\ncode\n```\nx", "RET 'code' RET RET 'x'"},
        {emark_AI, u"```\ncode\n```\nx", "'code' RET 'x'"},
        {emark_markdown, u"```py\ncode\n```", "'```py' RET 'code' RET '```'"},
        {emark_markdown, u"Hi!", "'Hi!'"},
        {emark_markdown, u"![alt](http://example.invalid/a.png) x", "'[alt] x'"},
        {emark_markdown, u"![](u)", "'![](u)'"},
        {emark_markdown, u"\\(x^2\\)", "(math)#F104('x' sp^#36('2'))"},
        {emark_markdown, u"x^2", "'x^2'"},
        {emark_AI, u"a\n  b", "'a' RET '  b'"},
        {emark_markdown, u"a\n  b", "'a' RET 'b'"},
        {emark_markdown, u"\\alpha", "'\\alpha'"},
    };
    for (const Case& c : cases)
    {
        Parsed p = Parse(c.kind, c.in);
        EXPECT_EQ(p.reader->GetErrorCode(), 0) << Narrow(c.in);
        EXPECT_EQ(p.Children(), c.tree) << Narrow(c.in);
    }
}

TEST(MarkupParse, PictureLinksFetchNothingByDefault)
{
    // Off by default: not even a public-looking address is tried.
    txDocReader r(emark_markdown);
    // This reader only shows the default; Parse makes its own readers and leaves the setting
    // alone.
    EXPECT_EQ(r.GetPictureDownloads(), 0);
    for (const char16_t* in : {u"![a](https://93.184.215.14/x.png)", u"![a](http://127.0.0.1:1/x.png)"})
    {
        Parsed p = Parse(emark_markdown, in);
        EXPECT_EQ(p.Children(), "'[a]'") << Narrow(in);
    }
    // Switched on, only web addresses qualify.
    struct Case
    {
        // The scheme may be in either case, but it must be exactly http or https and something
        // must follow the slashes. The check looks only at the address and needs no reader.
        const char16_t* url;
        int ok;
    } cases[] = {{u"http://a", 1},  {u"HTTPS://a/b.png", 1}, {u"https://", 0}, {u"file:///etc/passwd", 0},
                 {u"ftp://a/b", 0}, {u"javascript:x", 0},    {u"//a/b", 0},    {u"httpx://a", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(txDocReader::IsFetchableAddress(c.url), c.ok) << Narrow(c.url);
}

TEST(MarkupParse, RefusedPicturesWithDownloadsOnStillShowTheirText)
{
    // A loopback and a file address are refused before any connection.
    for (const char16_t* in : {u"![b](file:///tmp/x.png)", u"![b](http://127.0.0.1:9/x.png)"})
    {
        // Parse can't be used here, as it would have read the text before downloads could be
        // switched on.
        Parsed p{std::make_unique<txDocReader>(emark_markdown),
                 std::make_unique<txCmdItem>(u"root", TXCMD_INFO())};
        p.root->ResetCmdID(TXID_ROOT);
        p.reader->SetPictureDownloads(1);
        const std::u16string t = in;
        p.reader->CopyFrom(t.data(), (int)t.size());
        p.reader->Read(p.root.get(), 0);
        // The result has the same form as with downloads off: the alternative text in square
        // brackets.
        EXPECT_EQ(p.Children(), "'[b]'") << Narrow(in);
    }
}

TEST(MarkupParse, FormulaServiceLinksReadTheirQueryAsMathematics)
{
    Parsed p{std::make_unique<txDocReader>(emark_markdown),
             std::make_unique<txCmdItem>(u"root", TXCMD_INFO())};
    p.root->ResetCmdID(TXID_ROOT);
    // Has to come before Read, where links are compared with this address. What follows the
    // question mark is then read as a formula, giving the same node as $x^2$, and the alternative
    // text is dropped.
    p.reader->SetFormulaService(u"https://formula.example/svg");
    const std::u16string t = u"![f](https://formula.example/svg?x^2) y";
    p.reader->CopyFrom(t.data(), (int)t.size());
    p.reader->Read(p.root.get(), 0);
    EXPECT_EQ(p.reader->GetErrorCode(), 0);
    EXPECT_EQ(p.Children(), "math$#F102('x' sp^#36('2')) ' y'");
}

TEST(MarkupNodes, CommandHelpers)
{
    Parsed p = Parse(emark_latex, u"$\\frac{{{a}}}{b c}\\begin{equation*}x\\end{equation*}$");
    ASSERT_EQ(p.reader->GetErrorCode(), 0);
    const txCmdItem* span = tx_cast<txCmdItem>(p.root->GetFirst());
    const txCmdItem* frac = tx_cast<txCmdItem>(span->GetFirst());
    ASSERT_TRUE(frac);
    EXPECT_EQ(frac->GetBoxCount(), 2);
    const txCmdItem* first = tx_cast<txCmdItem>(frac->GetFirst());
    // The answer is the character itself, found here despite the extra braces, and 0 when the box
    // holds more than one, as the second box does.
    EXPECT_EQ(first->IsOneChar(), u'a');
    zwstr s;
    EXPECT_EQ(first->GetSingletonString(s), 1);
    EXPECT_EQ(std::u16string(s.GetString()), u"a");
    // The box's only content is text, so there is no single command to return.
    EXPECT_EQ(first->GetSingletonCmd(), nullptr);
    const txCmdItem* second = tx_cast<txCmdItem>(frac->GetLast());
    EXPECT_EQ(second->IsOneChar(), 0);
    const txCmdItem* env = tx_cast<txCmdItem>(frac->Next());
    ASSERT_TRUE(env);
    // The answer tells how the name matched: '*' when a star follows it, '.' when it is the whole
    // name and 0 when it is merely the beginning of a longer one.
    EXPECT_EQ(env->Is(u"equation"), u'*');
    EXPECT_EQ(env->Is(u"equation*"), u'.');
    EXPECT_EQ(env->Is(u"equ"), 0);
    int seen = 0;
    // A callback that returns false ends the walk and makes EnumChild answer 0. The span has two
    // children, so a count of one shows that the second was not visited.
    EXPECT_EQ(span->EnumChild([&](txNode*) { return ++seen < 1; }, 1), 0);
    EXPECT_EQ(seen, 1);
    // A command reports the class name of its base, yet isOf, which asks for the exact class,
    // still tells the two apart.
    EXPECT_STREQ(Narrow(frac->className()).c_str(), "txNode");
    EXPECT_TRUE(frac->isKindOf(txNode::ID()));
    EXPECT_FALSE(frac->isOf(txNode::ID()));
    // Only run to see that the whole tree can be walked; its output is not compared.
    p.root->dump_all(u"");
}

TEST(MarkupNodes, BracketDepthAndParameterFolding)
{
    txCmdItem c(u"begin", TXCMD_INFO(1, 0x80));
    // DecBrackets answers 1 when it closed an open bracket and 0 when none was open. The failed
    // call leaves no debt: one IncBrackets after it is enough for the next to succeed.
    EXPECT_EQ(c.DecBrackets(), 0);
    c.IncBrackets();
    EXPECT_EQ(c.DecBrackets(), 1);
    EXPECT_EQ(c.DecBrackets(), 0);
    c.AppenParam(u"array", 0);
    c.AppenParam(u"cc", 0);
    // Joins the parameter children into one string with commas and removes them from the child
    // list, which is why the child count below is 0.
    c.TransferParams();
    EXPECT_EQ(std::u16string(c.GetParam().GetString()), u"array,cc");
    EXPECT_EQ(c.GetChildCount(), 0u);
    // A comma as the answer means the name matched and further parameters follow it.
    EXPECT_EQ(c.Is(u"array"), u',');
    EXPECT_EQ(c.CheckReturn(TXID_END, u"array"), 0); // not open
    c.SetFlags(TXN_OPEN);
    EXPECT_EQ(c.CheckReturn(TXID_END, u""), 0);
    // CheckReturn is more than a question: answering 1 also closes the item, as IsOpen shows next.
    // An item that isn't open, or an empty name, gives 0.
    EXPECT_EQ(c.CheckReturn(TXID_END, u"arr"), 1);
    EXPECT_EQ(c.IsOpen(), 0);
}
