#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/text/estextselector.h"
#include "document/formula/estemplates.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/testing/esline_fixture.h"

using namespace linetest;

namespace
{
// Plain text (kind bit) of the same colour.
const DWORD kMatchColour = 0x100008;

struct StyleSelFixture
{
    StyleSelFixture()
    {
        sheet.CheckMakeFont0();
        esFont* r = sheet.GetStyleObj(0)->Clone();
        r->m_crColor = r->m_crBase = 0xFFFF0000;
        red = (WORD)sheet.GetIndex(r);
    }
    // Runs of text: upper-case letters in red, the rest plain.
    void Put(esTextLine& line, const std::u16string& text)
    {
        for (WCHAR c : text)
        {
            if (c == u'\t')
                line.InsertString(&c, 1, red, -1);
            else if (c == u'~')
                line.AppendTab(0, nullptr);
            else if (c == u'\n')
                line.AppendLineBreak();
            else
                line.InsertString(&c, 1, c >= u'A' && c <= u'Z' ? red : 0, -1);
        }
    }
    // Each collected range as "line:start-end".
    std::vector<std::string> Runs(const esTextSelector& sel, const std::vector<esTextLine*>& lines)
    {
        std::vector<std::string> out;
        for (int i = 0; i < sel.GetCount(); i++)
        {
            const eRange& r = sel.GetAt(i);
            auto name = [&](esTextLine* l) {
                for (size_t k = 0; k < lines.size(); k++)
                    if (lines[k] == l) return std::to_string(k);
                return std::string("?");
            };
            out.push_back(name(r.GetLine1()) + ":" + std::to_string(r.pos1().Pos()) + "-" + name(r.GetLine2()) + ":" +
                          std::to_string(r.pos2().Pos()));
        }
        return out;
    }

    esStyleSheet sheet{nullptr};
    WORD red = 0;
};
} // namespace

// Runs of the matching format are collected per line or across line ends; an unmatched tab and
// a line break end a run (a break only unless breaks may be crossed); matched tabs and other
// marks do not.
TEST(StyleSelection, RunsOfTheMatchingFormat)
{
    StyleSelFixture f;
    const esFont* pattern = f.sheet.GetFont(f.red, 1.0f);
    TestBox box;
    PlainLine* a = new PlainLine();
    PlainLine* b = new PlainLine();
    box.Append(a);
    box.Append(b);
    f.Put(*a, u"ABcdEF");
    f.Put(*b, u"GH\tI~J\nK");
    const std::vector<esTextLine*> lines{a, b};
    struct Case
    {
        DWORD flags;
        int closeAtLineEnd;
        std::vector<std::string> runs;
    } cases[] = {
        {kMatchColour, 1, {"0:0-0:2", "0:4-0:6", "1:0-1:4", "1:5-1:6", "1:7-1:8"}},
        {kMatchColour, 0, {"0:0-0:2", "0:4-1:4", "1:5-1:6", "1:7-1:8"}},
        {kMatchColour | esTextSelector::TS_ACROSS_BREAKS, 1, {"0:0-0:2", "0:4-0:6", "1:0-1:4", "1:5-1:8"}},
    };
    for (const Case& c : cases)
    {
        esTextSelector sel(&f.sheet, pattern, c.flags, -1, -1, -1);
        ASSERT_EQ(sel.IsMatching(), 1);
        eRange(&box).SelTextByStyle(&sel, c.closeAtLineEnd);
        EXPECT_EQ(f.Runs(sel, lines), c.runs) << c.flags << " " << c.closeAtLineEnd;
    }

    // Part of one line: only the range's characters.
    esTextSelector part(&f.sheet, pattern, kMatchColour, -1, -1, -1);
    eRange(a, 1, 5).SelTextByStyle(&part, 1);
    EXPECT_EQ(f.Runs(part, lines), (std::vector<std::string>{"0:1-0:2", "0:4-0:5"}));
}

// A formula of another format ends a run and is searched inside; paragraphs that fail the
// level criterion give nothing.
TEST(StyleSelection, FormulasAreSearchedAndParagraphsFiltered)
{
    StyleSelFixture f;
    const esFont* pattern = f.sheet.GetFont(f.red, 1.0f);
    TestBox box;
    PlainLine* a = new PlainLine();
    box.Append(a);
    f.Put(*a, u"AB");
    esTmplScript* script = new esTmplScript();
    script->AddChild(1, 0);
    f.Put(*script->box(0)->GetFirst(), u"xYZ");
    a->AppendChrObj(script);
    f.Put(*a, u"C");
    esTextSelector sel(&f.sheet, pattern, kMatchColour, -1, -1, -1);
    eRange(&box).SelTextByStyle(&sel, 1);
    const std::vector<esTextLine*> lines{a, script->box(0)->GetFirst()};
    EXPECT_EQ(f.Runs(sel, lines), (std::vector<std::string>{"0:0-0:2", "1:1-1:3", "0:3-0:4"}));

    TestBox paras(ES_BOX_CELL);
    esPara* p = new esPara();
    paras.Append(p);
    f.Put(*p, u"AB");
    const int level = p->GetCompos().level();
    esTextSelector other(&f.sheet, pattern, kMatchColour, level + 1, -1, -1);
    eRange(&paras).SelTextByStyle(&other, 1);
    EXPECT_EQ(other.GetCount(), 0);
    esTextSelector same(&f.sheet, pattern, kMatchColour, level, -1, -1);
    eRange(&paras).SelTextByStyle(&same, 1);
    EXPECT_EQ(same.GetCount(), 1);
}
