#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/import/ndnode.h"

namespace
{
std::u16string Lines(const std::vector<std::u16string>& lines, bool finalFeed)
{
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        out += lines[i];
        if (i + 1 < lines.size() || finalFeed) out += u'\n';
    }
    return out;
}

ndLine* TextLine(ndSheet& sheet, const WCHAR* text)
{
    ndLine* line = sheet.new_line(0);
    line->AddNode(sheet.new_txt(text, (int)std::u16string(text).size()));
    return line;
}

// The document of a title, two writing sections (the second holding a one-cell table) and a
// formula with a following tag, as the document writer builds it.
ndEnv* BuildDocument(ndSheet& sheet)
{
    ndEnv* doc = sheet.new_env(u"document");
    doc->SetFlags(0x2C);
    doc->AddPrm(&sheet, u"title", u"T", 1);
    doc->AddPrm(&sheet, u"author", u"A", 1);
    doc->AddPrm(&sheet, u"topic", u"M", 1);
    ndVrb* declare = sheet.new_verb(u"#declare", u"p");
    declare->AddPrm(&sheet, u"format", u"etfV100", 1);
    declare->AddPrm(&sheet, u"hint", u"Contain paragraphs", 1);
    doc->AddNode(declare);

    ndEnv* first = sheet.new_env(u"section");
    first->SetFlags(0x103);
    first->AddPrm(&sheet, u"*type", u"writing", 0);
    first->AddPrm(&sheet, u"ID", 1, 0);
    first->AddPrm(&sheet, u"title", u"S", 1);
    doc->AddNode(first);
    for (int i = 0; i < 2; ++i)
    {
        ndNode* p = sheet.new_nod(u"p");
        p->SetFlags(0x40);
        p->AddPrm(&sheet, u"*type", u"inp", 0);
        p->AddIdx(&sheet, u"sty", (WORD)1);
        p->AddIdx(&sheet, u"ft", (WORD)0);
        ndLine* line = sheet.new_line(1);
        p->AddNode(line);
        if (i == 0)
        {
            ndBuff buff(&sheet, line);
            buff.AddText(u"Area ", 5);
            ndNode* frac = buff.NewNode(u"\\frac");
            frac->AddNode(TextLine(sheet, u"1"));
            frac->AddNode(TextLine(sheet, u"2"));
            buff.AddText(u" of ", 4);
            buff.NewTag(u"\\prime");
            buff.AddText(u"x\\", 2);
        }
        else
        {
            ndBuff buff(&sheet, line);
            buff.AddChar(u'\\');
        }
        first->AddNode(p);
    }

    ndEnv* second = sheet.new_env(u"section");
    second->SetFlags(0x103);
    second->AddPrm(&sheet, u"*type", u"writing", 0);
    second->AddPrm(&sheet, u"ID", 2, 0);
    doc->AddNode(second);
    ndEnv* table = sheet.new_env(u"table");
    table->SetFlags(0x12);
    table->AddPrm(&sheet, u"cols", 2, 0);
    second->AddNode(table);
    ndNode* cell = sheet.new_nod(u"cell");
    cell->SetFlags(0x80);
    cell->AddPrmEx(&sheet, u"rc", 0, 0, 0);
    table->AddNode(cell);
    ndNode* p = sheet.new_nod(u"p");
    p->SetFlags(0x40);
    p->AddPrm(&sheet, u"*type", u"inp", 0);
    p->AddNode(TextLine(sheet, u"a\\"));
    cell->AddNode(p);
    return doc;
}
} // namespace

// The whole syntax at once: parameter lines, blank lines that never double, numbered and
// closing separators, brace blocks, inline children in braces, the back-quote between a
// command word and a letter, star nodes and indented bodies.
TEST(EmlWriter, ADocumentTreeWritesItsExactEmlText)
{
    ndSheet sheet(0);
    ndWriter w;
    BuildDocument(sheet)->WriteAsEML(w, 0);
    const std::u16string dashes(31, u'-');
    const std::u16string expected = Lines(
        {u"begin document", u" <", u"\ttitle = \"T\",", u"\tauthor = \"A\",", u"\ttopic = \"M\"", u">", u"",
         u"#declare p <format=\"etfV100\", hint=\"Contain paragraphs\">", u"", dashes + u"[ 1 ]" + dashes,
         u"begin section <writing, ID=1, title=\"S\">", u"p <inp, sty=#1, ft=#0>", u"{",
         u"\tArea \\frac{1}{2} of \\prime`x\\", u"}", u"p <inp, sty=#1, ft=#0>", u"{", u"\t\\", u"}", u"end section",
         u"", dashes + u"[ 2 ]" + dashes, u"begin section <writing, ID=2>", u"begin table <cols=2>",
         u"\tcell* <rc(0,0)>", u"\tp <inp>", u"\t{", u"\t\ta\\", u"\t}", u"end table", u"", u"end section",
         dashes + u"[End]" + dashes, u"", u"end document"},
        true);
    EXPECT_EQ(std::u16string(w.GetData()), expected);
}

TEST(EmlWriter, TheSameTreeInAnXmlSheetWritesTheXmlForm)
{
    ndSheet sheet(1);
    ndWriter w;
    BuildDocument(sheet)->WriteAsXML(w, 0);
    const std::u16string expected = Lines(
        {u"<document title=\"T\" author=\"A\" topic=\"M\">",
         u"\t<#declare element=\"p\" format=\"etfV100\" hint=\"Contain paragraphs\"/>",
         u"\t<section type=\"writing\" ID=\"1\" title=\"S\">", u"\t\t<p type=\"inp\" sty=\"#1\" ft=\"#0\">",
         u"\t\t\tArea \\frac{1}{2} of \\prime`x\\", u"\t\t</p>", u"\t\t<p type=\"inp\" sty=\"#1\" ft=\"#0\">",
         u"\t\t\t\\", u"\t\t</p>", u"\t</section>", u"\t<section type=\"writing\" ID=\"2\">", u"\t\t<table cols=\"2\">",
         u"\t\t\t<cell rc=\"0,0\">", u"\t\t\t\t<p type=\"inp\">", u"\t\t\t\t\ta\\", u"\t\t\t\t</p>", u"\t\t\t</cell>",
         u"\t\t</table>", u"\t</section>", u"</document>"},
        false);
    EXPECT_EQ(std::u16string(w.GetData()), expected);
}

// Values the sheet formats, and how each parameter class writes itself in both forms.
TEST(EmlWriter, ParameterValuesAndForms)
{
    EXPECT_EQ(ndSheet::string(5, 5), u"5%");
    EXPECT_EQ(ndSheet::string(2.5f, 0), u"2.500000");
    EXPECT_EQ(ndSheet::string(3, 1), u"3mm");
    EXPECT_EQ(ndSheet::string(-7, 4), u"-7pt");
    EXPECT_EQ(ndSheet::string(1, 9), u"1");

    struct Case
    {
        int xml;
        void (*add)(ndSheet*, ndCmd*);
        const char16_t* eml;
        const char16_t* xmlText;
    };
    const Case cases[] = {
        {0, [](ndSheet* s, ndCmd* c) { c->AddPrmEx(s, u"rc", 1, 2, 0); }, u"x <rc(1,2)>", u"<x rc=\"(1,2)\"/>"},
        {1, [](ndSheet* s, ndCmd* c) { c->AddPrmEx(s, u"rc", 1, 2, 0); }, u"x <rc1,2>", u"<x rc=\"1,2\"/>"},
        {0, [](ndSheet* s, ndCmd* c) { c->AddPrmEx(s, u"m", 1, 2, 3, 4, 1); }, u"x <m(1,2,3,4)mm>",
         u"<x m=\"(1,2,3,4)mm\"/>"},
        {0, [](ndSheet* s, ndCmd* c) { c->AddIdx(s, u"sty", (WORD)7); }, u"x <sty=#7>", u"<x sty=\"#7\"/>"},
        {0, [](ndSheet* s, ndCmd* c) { c->AddPrm(s, u"*type", u"writing", 0); }, u"x <writing>",
         u"<x type=\"writing\"/>"},
        {0, [](ndSheet* s, ndCmd* c) { c->AddPrm(s, u"k", u'q'); }, u"x <k=q>", u"<x k=\"q\"/>"},
        {0, [](ndSheet* s, ndCmd* c) { c->AddPrm(s, u"w", 1.5f, 2); }, u"x <w=1.500000cm>",
         u"<x w=\"1.500000cm\"/>"},
        // An empty default value writes nothing, its separator still stands.
        {0,
         [](ndSheet* s, ndCmd* c) {
             c->AddPrm(s, u"*a", u"", 0);
             c->AddPrm(s, u"b", u"1", 0);
         },
         u"x <, b=1>", u"<x a=\"\" b=\"1\"/>"},
    };
    for (const Case& c : cases)
    {
        ndSheet sheet(c.xml);
        ndCmd* cmd = sheet.new_cmd(u"x");
        c.add(&sheet, cmd);
        ndWriter eml;
        cmd->WriteAsEML(eml, 0);
        EXPECT_EQ(std::u16string(eml.GetData()), std::u16string(c.eml) + u"\n");
        ndWriter xml;
        cmd->WriteAsXML(xml, 0);
        EXPECT_EQ(std::u16string(xml.GetData()), c.xmlText);
    }
}

TEST(EmlWriter, LineLayoutEdges)
{
    // Tabs at the very start, and no blank line before anything was counted.
    {
        ndWriter w;
        w.NewLine(2, 1);
        EXPECT_EQ(std::u16string(w.GetData()), u"\t\t");
        EXPECT_EQ(w.GetLastWrittenChar(), u'\t');
        EXPECT_EQ(w.GetCharCountInLine(), 0);
    }
    // A node whose only child is an empty line writes " {}"; an empty line alone writes "`".
    {
        ndSheet sheet(0);
        ndNode* node = sheet.new_nod(u"p");
        node->SetFlags(0x40);
        node->AddNode(sheet.new_line(1));
        ndWriter w;
        node->WriteAsEML(w, 0);
        sheet.new_line(0)->WriteAsEML(w, 0);
        EXPECT_EQ(std::u16string(w.GetData()), u"p {}\n`\n");
    }
    // Two nodes asking for blank lines on both sides leave one blank line between them.
    {
        ndSheet sheet(0);
        ndWriter w;
        for (int i = 0; i < 2; ++i)
        {
            ndTag* tag = sheet.new_tag(u"t");
            tag->SetFlags(0x3);
            tag->WriteAsEML(w, 0);
        }
        EXPECT_EQ(std::u16string(w.GetData()), u"t\n\nt\n\n");
    }
    // The back-quote only between a command word and a letter; never after a parameter list.
    {
        ndSheet sheet(0);
        ndLine* line = sheet.new_line(0);
        ndBuff buff(&sheet, line);
        buff.NewTag(u"\\prime");
        buff.AddText(u"2", 1);
        buff.FlushText(0);
        buff.NewCmd(u"\\c")->AddPrm(&sheet, u"k", u"v", 0);
        buff.AddText(u"x", 1);
        buff.FlushText(0);
        ndWriter w;
        line->WriteAsEML(w, 0);
        EXPECT_EQ(std::u16string(w.GetData()), u"\\prime2\\c<k=v>x\n");
    }
    // A node without brace block at level 3 writes its children from the left margin.
    {
        ndSheet sheet(0);
        ndNode* node = sheet.new_nod(u"n");
        node->AddNode(TextLine(sheet, u"a"));
        ndWriter w;
        node->WriteAsEML(w, 3);
        EXPECT_EQ(std::u16string(w.GetData()), u"\t\t\tn{\na\n}\n");
    }
}
