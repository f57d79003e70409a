#include <gtest/gtest.h>
#include <string>
#include "document/core/essettings.h"
#include "document/formula/estemplates.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esequbox.h"
#include "document/text/esfontexchanger.h"
#include "document/text/esglyphextent.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/fontsheet_fixture.h"
#include "document/testing/esline_fixture.h"

using namespace linetest;

namespace
{
// A font list of the process's own for the test, and a sheet whose format 1 is a free serif
// face at 24 pt.
class MetricsFixture : public fonttest::FontSheetTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FontSheetTest::SetUp());
        serif = list.GetFontID(u"Liberation Serif", nullptr);
        sheet.CheckMakeFont0();
        esFont* f = sheet.GetStyleObj(0)->Clone();
        f->m_wFontID = f->m_wRefFont1 = f->m_wRefFont2 = serif;
        f->m_nHeight = 2400;
        font = (WORD)sheet.GetIndex(f);
    }

    // The indent GetScriptIndent gives for ch in the test format, measured on its own context.
    int LetterIndent(WCHAR ch, int upper)
    {
        LOGFONTW lf{};
        sheet.GetFont(font, 1.0f)->GetLogFontEx(&lf, 0xFFFF);
        HDC dc = CreateCompatibleDC(nullptr);
        const int v = esCharEx::GetScriptIndent(dc, ch, 0, lf, 0, 0, upper);
        DeleteDC(dc);
        return v;
    }
    // A box line "text" followed by obj; obj's position is the text's length.
    esTextLine* LineWith(TestBox& box, const std::u16string& text, esChrObj* obj)
    {
        PlainLine* line = new PlainLine();
        box.Append(line);
        Fill(*line, text, font);
        if (obj) line->AppendChrObj(obj);
        return line;
    }

    WORD serif = 0;
    WORD font = 0;
};

// An object whose layout is current, with a given box.
template <class T> T* Laid(int ascent, int descent, WORD style = 0)
{
    T* obj = new T();
    obj->m_nAscent = ascent;
    obj->m_nDescent = descent;
    obj->SetStyle(style);
    obj->EraseModifyFlags(0);
    return obj;
}
} // namespace

// The measurer reads the ink: a capital stands taller than a small letter, a descender reaches
// below the baseline, and an empty buffer measures nothing.
TEST_F(MetricsFixture, GlyphExtentMeasuresTheInk)
{
    esGlyphExtent m(1, 1);
    int a = -1, d = -1;
    EXPECT_EQ(m.Measure(nullptr, a, d), 0);
    EXPECT_EQ(a, 0);
    esFont* f = sheet.GetFont(font, 1.0f);
    auto measure = [&](WCHAR c, int& ascent, int& descent) {
        m.Reset(f);
        m.Add(c);
        EXPECT_EQ(m.Measure(nullptr, ascent, descent), 1);
    };
    int capA = 0, capD = 0, xA = 0, xD = 0, gA = 0, gD = 0;
    measure(u'A', capA, capD);
    measure(u'x', xA, xD);
    measure(u'g', gA, gD);
    EXPECT_GT(capA, xA);
    EXPECT_GE(xA, f->GetFontHeight() / 3) << "at least a third of the height";
    EXPECT_GT(gD, capD);
    EXPECT_LE(capD, 2);
}

// A script takes the height of the letter or object beside it; objects that report no size
// are passed over, a stale one on the left stops the scan, a drawing stops it with nothing.
TEST_F(MetricsFixture, ScriptsTakeTheirNeighboursHeight)
{
    TestBox box;
    esTmplScript* script = new esTmplScript();
    LineWith(box, u"A", script);
    script->SetAsLastAscAndDesc(0, nullptr, &sheet, 0, 1.0f);
    esGlyphExtent m(1, 1);
    m.Reset(sheet.GetFont(font, 1.0f));
    m.Add(u'A');
    int a = 0, d = 0;
    m.Measure(nullptr, a, d);
    EXPECT_EQ(script->m_nAscent, a);
    EXPECT_EQ(script->m_nDescent, d);

    struct Case
    {
        const char* what;
        esCharEx* neighbour;
        int ascent;
        int descent;
    } cases[] = {
        {"a laid-out object gives its own size", Laid<esTmplBrace>(500, 100), 500, 100},
        {"a superscript is passed over", Laid<esTmplSuper>(900, 900), a, d},
        {"a drawing stops with nothing", Laid<esEmbedder>(900, 900), 0, 0},
        {"a script without its size bit is passed over", Laid<esTmplScript>(900, 900), a, d},
        {"a script with it gives its size", Laid<esTmplScript>(300, 30, 0x10), 300, 30},
        {"a stale neighbour stops the scan", new esTmplBrace(), 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestBox b;
        esTmplScript* s = new esTmplScript();
        esTextLine* line = LineWith(b, u"A", c.neighbour);
        line->AppendChrObj(s);
        s->m_nAscent = s->m_nDescent = -1;
        s->SetAsLastAscAndDesc(0, nullptr, &sheet, 0, 1.0f);
        EXPECT_EQ(s->m_nAscent, c.ascent);
        EXPECT_EQ(s->m_nDescent, c.descent);
    }

    // Forward, a script looks right; at a box's start a limits-style big operator gives its
    // own size, any other owner nothing.
    TestBox right;
    esTmplScript* first = new esTmplScript();
    esTextLine* line = LineWith(right, u"", first);
    Fill(*line, u"A", font);
    first->SetAsLastAscAndDesc(1, nullptr, &sheet, 0, 1.0f);
    EXPECT_EQ(first->m_nAscent, a);
    first->SetAsLastAscAndDesc(0, nullptr, &sheet, 0, 1.0f);
    EXPECT_EQ(first->m_nAscent, 0);

    esTmplGiant giant;
    giant.AddChild(1, 0);
    giant.SetStyle(0x81);
    giant.m_nAscent = 700;
    giant.m_nDescent = 300;
    giant.m_nExtraMetric = 120;
    esTmplScript* inLimits = new esTmplScript();
    giant.box(0)->GetFirst()->AppendChrObj(inLimits);
    inLimits->SetAsLastAscAndDesc(0, nullptr, &sheet, 0, 1.0f);
    EXPECT_EQ(inLimits->m_nAscent, 700);
    EXPECT_EQ(inLimits->m_nDescent, 300);
    EXPECT_EQ(inLimits->CalcScriptIndent(nullptr, 0, 0, nullptr, &sheet, 1.0f), -120);
    EXPECT_EQ(inLimits->CalcScriptIndent(nullptr, 0, 1, nullptr, &sheet, 1.0f), 0) << "upper scripts stay";
    giant.SetStyle(0x01);
    inLimits->SetAsLastAscAndDesc(0, nullptr, &sheet, 0, 1.0f);
    EXPECT_EQ(inLimits->m_nAscent, 0);
    EXPECT_EQ(inLimits->CalcScriptIndent(nullptr, 0, 0, nullptr, &sheet, 1.0f), 0);
}

// The indent comes from the nearest letter (tabs passed over, other controls ending with 0) or
// from the object beside the script.
TEST_F(MetricsFixture, ScriptIndentsFollowTheLetterOrObjectBeside)
{
    ASSERT_LT(LetterIndent(u'T', 0), 0);
    struct Case
    {
        std::u16string before;
        int upper;
        int expected;
    } cases[] = {
        {u"xT", 0, LetterIndent(u'T', 0)},
        {u"T\t\t", 0, LetterIndent(u'T', 0)},
        {u"V", 0, LetterIndent(u'V', 0)},
        {u"A", 1, LetterIndent(u'A', 1)},
        {u"T\n", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.before.begin(), c.before.end()));
        TestBox box;
        esTmplScript* s = new esTmplScript();
        esTextLine* line = new PlainLine();
        box.Append(line);
        for (WCHAR ch : c.before)
        {
            if (ch == u'\n')
                line->AppendLineBreak();
            else if (ch == u'\t')
                line->AppendTab(0, nullptr);
            else
                Fill(*line, std::u16string(1, ch), font);
        }
        line->AppendChrObj(s);
        EXPECT_EQ(s->CalcScriptIndent(nullptr, 0, c.upper, nullptr, &sheet, 1.0f), c.expected);
        EXPECT_EQ(s->CalcScriptIndent(nullptr, 1, c.upper, nullptr, &sheet, 1.0f), 0) << "nothing after it";
        EXPECT_EQ(s->CalcScriptIndent(line, 0, c.upper, nullptr, &sheet, 1.0f), 0) << "the text ends with the script";
    }

    // A given text is scanned from its end.
    PlainLine text;
    Fill(text, u"aW", font);
    esTmplScript probe;
    EXPECT_EQ(probe.CalcScriptIndent(&text, 0, 0, nullptr, &sheet, 1.0f), LetterIndent(u'W', 0));
    PlainLine empty;
    EXPECT_EQ(probe.CalcScriptIndent(&empty, 0, 0, nullptr, &sheet, 1.0f), 0);

    // Objects answer for themselves: a brace pulls an upper script in by a tenth or a
    // twentieth of its height, a script of the other kind by its width up to a quarter height.
    const int h = sheet.GetFontHeight(font, 1.0f);
    struct ObjCase
    {
        const char* what;
        esCharEx* obj;
        int upper;
        int expected;
    } objs[] = {
        {"brace kind 1", Laid<esTmplBrace>(0, 0, 1), 1, -h / 10},
        {"brace kind 2", Laid<esTmplBrace>(0, 0, 2), 1, -h / 20},
        {"brace, lower script", Laid<esTmplBrace>(0, 0, 1), 0, 0},
        {"lower-only script, upper asked", Laid<esTmplScript>(0, 0, 0x80), 1, -50},
        {"upper-only script, upper asked", Laid<esTmplScript>(0, 0, 0x40), 1, 0},
        {"low superscript, upper asked", Laid<esTmplSuper>(0, 0, 0x200), 1, -50},
    };
    for (const ObjCase& c : objs)
    {
        SCOPED_TRACE(c.what);
        c.obj->m_abc.abcB = 50;
        c.obj->ResetFont(font, nullptr);
        TestBox box;
        esTmplScript* s = new esTmplScript();
        esTextLine* line = LineWith(box, u"", c.obj);
        line->AppendChrObj(s);
        EXPECT_EQ(s->CalcScriptIndent(nullptr, 0, c.upper, nullptr, &sheet, 1.0f), c.expected);
    }
}

// Embedded answers follow the exam display switches and the paragraph's own visibility.
TEST(ExamAnswers, EmbeddedAnswersFollowTheDisplaySwitches)
{
    esStyleSheet sheet(nullptr);
    esPara para;
    Fill(para, u"ab");
    esBlankBox* blank = new esBlankBox();
    para.AppendChrObj(blank);
    esBlankBox loose;
    EXPECT_EQ(blank->IsAnswerVisiable(&sheet), 1);
    EXPECT_EQ(loose.IsAnswerVisiable(&sheet), 1);
    EXPECT_EQ(blank->IsAnswerVisiable(nullptr), 1);

    EXPECT_EQ(sheet.HideEmbdedAnswer(1), 0);
    EXPECT_EQ(sheet.IsHideEmbdedAnswer(), 1);
    EXPECT_EQ(blank->IsAnswerVisiable(&sheet), 0);
    EXPECT_EQ(loose.IsAnswerVisiable(&sheet), 0);
    EXPECT_EQ(sheet.HideEmbdedAnswer(0), 1);

    DWORD& a = sheet.GetExamStyle()->m_dwLayout[2];
    DWORD& b = sheet.GetExamStyle()->m_dwLayout[3];
    const DWORD savedA = a, savedB = b;
    struct Case
    {
        DWORD a, b;
        int nature;
        int state;
    } cases[] = {
        {0x80000, 0, 9, 2}, {0x20000, 0, 9, 1}, {0xA0000, 0, 9, 2}, {0x40000, 0, 10, 2},
        {0x100000, 0, 10, 1}, {0, 0x8, 11, 2},  {0, 0x10, 11, 1},   {0x80000, 0, 10, 0},
        {0, 0, 9, 0},       {0xFFFFFFFF, 0xFF, 4, 0},
    };
    for (const Case& c : cases)
    {
        a = (savedA & ~0x801E0000u) | (c.a & 0x801E0000u);
        b = (savedB & ~0x18u) | (c.b & 0x18u);
        EXPECT_EQ(sheet.GetVisualState(c.nature), c.state) << c.a << " " << c.b << " " << c.nature;
    }
    a = (savedA & ~0x801E0000u) | 0x20000;
    b = savedB;
    EXPECT_EQ(blank->IsAnswerVisiable(&sheet), 0) << "shielded answers are not shown";
    EXPECT_EQ(loose.IsAnswerVisiable(&sheet), 0);
    a = savedA & ~0x801E0000u;
    EXPECT_EQ(blank->IsAnswerVisiable(&sheet), 1);
    sheet.GetHiddens()[esStyleSheet::GetHiddenIndex(para.GetCompos())] = 1;
    EXPECT_EQ(blank->IsAnswerVisiable(&sheet), 0) << "a hidden paragraph hides its answers";
}
