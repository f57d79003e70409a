#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "document/core/esobject.h"
#include "document/core/esrender.h"
#include "document/testing/formula_fixture.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/tables/esintext.h"
#include "document/text/esglyphextent.h"
#include "document/text/esvectorconverter.h"
#include "document/formula/tests/twentyunits.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
// An accent on base with the marks n (0xF020 + n), bottom first, in the template font.
std::unique_ptr<esTmplAcc> Accent(FormulaSheet* fs, WCHAR base, std::initializer_list<int> marks)
{
    auto acc = std::make_unique<esTmplAcc>();
    auto it = marks.begin();
    acc->CreateItem((DWORD)base | ((DWORD)*it << 16), nullptr);
    for (++it; it != marks.end(); ++it) acc->AppendMark((WORD)(0xF020 + *it));
    if (fs) acc->ResetFont(fs->templateFont, nullptr);
    return acc;
}

std::vector<WORD> Marks(const esTmplAcc& acc)
{
    std::vector<WORD> m;
    for (int i = 0; i < acc.GetMarkCount(); i++) m.push_back(acc.GetMark(i));
    return m;
}

// Sets the letter options of the vector revision for one test and puts them back.
struct VectorLetters
{
    explicit VectorLetters(DWORD option) : saved(VECTOR_CONVERTER::dwOption) { VECTOR_CONVERTER::dwOption = option; }
    ~VectorLetters() { VECTOR_CONVERTER::dwOption = saved; }
    DWORD saved;
};

int InkCount(const testsupport::DibSurface& s)
{
    return s.CountNot(0xFFFFFFFF);
}
} // namespace

// Every mark of the symbol face has its EML name; the codes around them have none.
TEST(AccentMarks, NamesOfTheMarks)
{
    const char16_t* names[] = {u"\\rod", u"\\ant", u"\\oar", u"\\dot", u"\\ddt", u"\\ddd",
                               u"\\bar", u"\\hat", u"\\til", u"\\vec", u"\\rvc", u"\\dvc",
                               u"\\hvc", u"\\hrv", u"\\hdv", u"\\arc", u"\\row", u"\\rdt"};
    for (int n = 0; n < 18; n++)
    {
        const WCHAR* name = nullptr;
        ASSERT_EQ(1, esTmplAcc::GetMarkName((WORD)(0xF020 + n), &name)) << n;
        EXPECT_EQ(std::u16string(names[n]), std::u16string(name)) << n;
    }
    for (WORD outside : {0xF01F, 0xF032, 0x0041, 0xFFFF}) EXPECT_EQ(0, esTmplAcc::GetMarkName(outside, nullptr));
}

// The stack: fourteen marks at most, never fewer than one, and the undo records alternate
// between adding and removing while giving the same marks back.
TEST(AccentMarks, StackLimitsAndUndoRecords)
{
    auto acc = Accent(nullptr, u'x', {3});
    for (int n = 1; n < esTmplAcc::kMaxMarks; n++) ASSERT_EQ(1, acc->InsertTopChar(n));
    EXPECT_EQ(0, acc->InsertTopChar(4));
    EXPECT_EQ(esTmplAcc::kMaxMarks, acc->GetMarkCount());
    EXPECT_EQ(esTmplAcc::kMaxMarks, acc->GetStyle());

    auto one = Accent(nullptr, u'x', {6});
    EXPECT_EQ(0, one->RemoveTopChar());
    EXPECT_EQ(std::vector<WORD>{0xF026}, Marks(*one));

    auto two = Accent(nullptr, u'x', {3, 9});
    const std::vector<WORD> before = Marks(*two);
    WORD code = 0xE070;
    int size = 0;
    void* block = two->Undata(code, nullptr, size);
    EXPECT_EQ(0xE071, code);
    ASSERT_EQ(2, size);
    ASSERT_NE(nullptr, block);
    WORD mark = 0;
    std::memcpy(&mark, block, 2);
    EXPECT_EQ(0xF029, mark);
    EXPECT_EQ(std::vector<WORD>{0xF023}, Marks(*two));
    void* again = two->Undata(code, block, size);
    EXPECT_EQ(nullptr, again);
    EXPECT_EQ(0xE070, code);
    EXPECT_EQ(0, size);
    EXPECT_EQ(before, Marks(*two));
    std::free(block);
}

// The horizontal arrows become vector arrows and the object stays; other marks are kept.
TEST(AccentMarks, CorrectionTurnsHorizontalArrowsIntoVectors)
{
    auto acc = Accent(nullptr, u'v', {12, 13, 14, 3});
    acc->EraseModifyFlags(0);
    EXPECT_EQ(nullptr, acc->Correction(nullptr, 0));
    EXPECT_EQ((std::vector<WORD>{0xF029, 0xF02A, 0xF02B, 0xF023}), Marks(*acc));
    EXPECT_TRUE(acc->IsModified());
}

// EML: one command per named mark, the last carrying the base; without a named mark the base
// is plain text.
TEST(AccentText, Eml)
{
    const struct
    {
        std::vector<int> marks;
        std::vector<std::u16string> commands;
    } cases[] = {
        {{3}, {u"\\dot"}},
        {{9, 3}, {u"\\vec", u"\\dot"}},
        {{6, 40}, {u"\\bar"}},
        {{40}, {}},
    };
    for (const auto& c : cases)
    {
        auto acc = Accent(nullptr, u'x', {c.marks[0]});
        for (size_t i = 1; i < c.marks.size(); i++) acc->AppendMark((WORD)(0xF020 + c.marks[i]));
        ndSheet sheet(0);
        ndLine* line = sheet.new_line(0);
        {
            ndBuff buff(&sheet, line);
            EXPECT_EQ(nullptr, acc->MakeEml(&buff, 0));
        }
        std::vector<std::u16string> commands;
        const ndCmd* last = nullptr;
        std::u16string text;
        for (const ndItem* item = line->GetNodes().first(); item; item = item->next())
        {
            if (const auto* cmd = dynamic_cast<const ndCmd*>(item))
            {
                commands.push_back(cmd->GetName());
                last = cmd;
            }
            else if (const auto* t = dynamic_cast<const ndTxt*>(item))
                text += t->GetText();
        }
        EXPECT_EQ(c.commands, commands);
        if (c.commands.empty())
        {
            EXPECT_EQ(u"x", text);
            continue;
        }
        EXPECT_EQ(u"", text);
        int params = 0;
        for (const auto* cmd = dynamic_cast<const ndCmd*>(line->GetNodes().first()); cmd;
             cmd = dynamic_cast<const ndCmd*>(cmd->next()))
            params += cmd->GetPrmCount();
        EXPECT_EQ(1, params) << "only the last command carries the base";
        ASSERT_NE(nullptr, last->GetFirstPrm());
        EXPECT_EQ(u"*chr", last->GetFirstPrm()->GetName());
        EXPECT_NE(std::u16string::npos, last->GetFirstPrm()->GetValue().find(u'x'));
    }
}

// Vector letters: made with one arrow in the sheet's math font, recognised only as a lone
// vector arrow over a letter the revision accepts.
TEST(AccentVectors, MadeAndRecognised)
{
    FormulaSheet fs;
    VectorLetters letters(0x10);
    esTmplAcc v;
    v.CreateVector(u'a', &fs.sheet(), fs.templateFont, 0);
    EXPECT_EQ(u'a', v.GetBaseChar());
    EXPECT_EQ(std::vector<WORD>{0xF029}, Marks(v));
    EXPECT_EQ(1, v.GetStyle());
    EXPECT_EQ(ES_FONT_KIND_MATH, fs.sheet().GetFont(v.GetFont(), 1.0f)->GetType());
    EXPECT_EQ(u'a', v.GetVectorChar(&fs.sheet(), 0));

    esTmplAcc stacked;
    stacked.CreateVector(u'a', &fs.sheet(), fs.templateFont, 0);
    stacked.AppendMark(0xF023);
    EXPECT_EQ(0, stacked.GetVectorChar(&fs.sheet(), 0));

    esTmplAcc dotted;
    dotted.CreateVector(u'a', &fs.sheet(), fs.templateFont, 0);
    dotted.Correction(nullptr, 0);
    EXPECT_EQ(u'a', dotted.GetVectorChar(&fs.sheet(), 0));
    auto dot = Accent(&fs, u'a', {3});
    EXPECT_EQ(0, dot->GetVectorChar(&fs.sheet(), 0));
    // The horizontal vector arrow counts as well.
    esTmplAcc horizontal;
    horizontal.CreateVector(u'a', &fs.sheet(), fs.templateFont, 0);
    WORD code = 0xE070;
    int size = 0;
    horizontal.AppendMark(0xF02C);
    std::free(horizontal.Undata(code, nullptr, size));
    EXPECT_EQ(u'a', horizontal.GetVectorChar(&fs.sheet(), 0));

    VECTOR_CONVERTER::dwOption = 0;
    EXPECT_EQ(0, v.GetVectorChar(&fs.sheet(), 0));
    EXPECT_EQ(0, VECTOR_CONVERTER::IsVectorChar(u'0'));
    VECTOR_CONVERTER::dwOption = 0x100;
    EXPECT_EQ(1, VECTOR_CONVERTER::IsVectorChar(u'0'));
    EXPECT_EQ(0, VECTOR_CONVERTER::IsVectorChar(u'+'));
}

// The base character answers for the object's class and simple character; a change of the text
// styles marks it for layout.
TEST(AccentText, CharacterClassAndMessages)
{
    auto acc = Accent(nullptr, u'x', {3});
    acc->ResetFont(4, nullptr);
    int font = -1;
    EXPECT_EQ(u'x', acc->GetSympleChar(font));
    EXPECT_EQ(4, font);
    EXPECT_EQ((int)esText::GetChrType_ForText(u'x'), acc->GetObjType(0));
    auto control = Accent(nullptr, 9, {3});
    EXPECT_EQ(0, control->GetSympleChar(font));

    acc->EraseModifyFlags(0);
    esMessage other(nullptr, 270, 0x1, 0);
    acc->OnMessage(&other, 0);
    EXPECT_FALSE(acc->IsModified());
    esMessage styles(nullptr, 270, 0x10000000, 0);
    acc->OnMessage(&styles, 0);
    EXPECT_TRUE(acc->IsModified());
}

// Layout on the test sheet (ascent 800, descent 200, H = 1000, the base 500 wide): the first mark
// rises to the body's ink, each further one at least a tenth and a twentieth of H higher.
TEST(AccentLayout, MarksStackOverTheBody)
{
    FormulaSheet fs;
    int ia = 0, id = 0;
    {
        esGlyphExtent m(1, 1);
        m.Reset(fs.sheet().GetFont(fs.templateFont, 1.0f));
        m.Add(u'x');
        m.Measure(nullptr, ia, id);
    }
    auto one = Accent(&fs, u'x', {6});
    one->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_FALSE(one->IsModified());
    const int first = std::max(ia, std::min(720, 100 + ia));
    EXPECT_EQ(first, one->GetMarkRise(0));
    EXPECT_EQ(200, one->m_nDescent);
    // Ascent = the first rise + the mark's room + the body's ascent above the first rise - step.
    EXPECT_GE(one->m_nAscent, 800 + 100);
    ABC abc{};
    one->GetABCWidths(&abc);
    EXPECT_EQ(500, (int)abc.abcB);
    EXPECT_EQ(abc.abcA, abc.abcC);
    EXPECT_GE(abc.abcA, 0);

    auto three = Accent(&fs, u'x', {6, 3, 9});
    three->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(first, three->GetMarkRise(0));
    for (int i = 1; i < 3; i++) EXPECT_GE(three->GetMarkRise(i) - three->GetMarkRise(i - 1), 150) << i;
    EXPECT_GE(three->m_nAscent, three->GetMarkRise(2) + 100 + 800 - first);
    EXPECT_GT(three->m_nAscent, one->m_nAscent + 2 * 150 - 1);
    // Each mark is centred over the body.
    for (int i = 0; i < 3; i++) EXPECT_LE(three->GetMarkOffset(i), 250) << i;

    // Below the top level the body takes only its ink and a tenth of H.
    auto nested = Accent(&fs, u'x', {6});
    nested->RecalcLayout(nullptr, &fs.sheet(), 1, 1.0f);
    EXPECT_EQ(std::min(200, 100 + id), nested->m_nDescent);
    EXPECT_EQ(std::max(ia, std::min(std::min(800, 100 + ia) * 9 / 10, 100 + ia)), nested->GetMarkRise(0));

    // Nothing happens while the object is not marked.
    const int ascent = one->m_nAscent;
    one->m_nAscent = 1;
    one->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(1, one->m_nAscent);
    one->m_nAscent = ascent;

    // Copies carry positions for every mark.
    esTmplAcc copy;
    copy.CopyFrom(three.get(), nullptr);
    copy.RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    for (int i = 0; i < 3; i++) EXPECT_EQ(three->GetMarkRise(i), copy.GetMarkRise(i)) << i;
}

// Drawn, each mark adds ink over the body; loaded into the scene, the body stands where the
// editor draws it and each mark follows in the symbol face.
TEST(AccentDrawing, InkAndScene)
{
    FormulaSheet fs;
    auto draw = [&](esTmplAcc& acc, testsupport::DibSurface& surface) {
        eg_gui::GDC dc{surface.dc()};
        formulatest::WhiteAtTwentyUnitsAPixel(surface, dc);
        esRender render(&dc, &fs.sheet());
        acc.Draw(&render, nullptr, 1000, 1000, 0, 1.0f);
    };
    auto one = Accent(&fs, u'x', {6});
    one->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    auto two = Accent(&fs, u'x', {6, 3});
    two->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    testsupport::DibSurface a{200, 200}, b{200, 200};
    draw(*one, a);
    draw(*two, b);
    EXPECT_GT(InkCount(a), 0);
    EXPECT_GT(InkCount(b), InkCount(a));

    elfPage page(nullptr);
    page.SetStyleSheet(&fs.sheet());
    elfSubject* root = page.AddPage(nullptr, 0);
    two->Load(&page, root, 1000, 1000, 0, 1.0f);
    ASSERT_EQ(1, root->GetChildCount());
    const elfSubject& subject = *root->GetChild(0);
    EXPECT_EQ(two.get(), subject.GetObject());
    std::vector<char> kinds;
    std::vector<const elfFixedText*> texts;
    for (int i = 0; i < subject.GetCount(); i++)
    {
        if (dynamic_cast<const elfFont*>(subject.GetAt(i))) kinds.push_back('F');
        if (const auto* t = dynamic_cast<const elfFixedText*>(subject.GetAt(i)))
        {
            kinds.push_back('T');
            texts.push_back(t);
        }
    }
    EXPECT_EQ((std::vector<char>{'F', 'T', 'F', 'T', 'T'}), kinds);
    ASSERT_EQ(3u, texts.size());
    ABC abc{};
    two->GetABCWidths(&abc);
    EXPECT_EQ(std::vector<WORD>{u'x'}, texts[0]->GetChars());
    EXPECT_FLOAT_EQ((float)(1000 + abc.abcA), texts[0]->GetOrigins()[0]);
    EXPECT_FLOAT_EQ((float)(1000 + two->m_nAscent), texts[0]->GetOrigins()[1]);
    for (int i = 0; i < 2; i++)
    {
        EXPECT_EQ(std::vector<WORD>{two->GetMark(i)}, texts[(size_t)i + 1]->GetChars());
        EXPECT_FLOAT_EQ((float)(1000 + abc.abcA + two->GetMarkOffset(i)), texts[(size_t)i + 1]->GetOrigins()[0]);
        EXPECT_FLOAT_EQ((float)(1000 + two->m_nAscent - two->GetMarkRise(i)), texts[(size_t)i + 1]->GetOrigins()[1]);
    }
}
