// The paragraph style managers' working copy: loading a sheet's templates into the boxes of
// their position classes, the changed state, the paragraph-style file written and read back
// (and a damaged one refused), the styles taken into a target sheet, and the resets.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "document/para/esparastylemanager.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"

namespace
{
// A template of a word with a style of that left indent and a font of that size.
esParaTmpl* Template(esStyleSheet& sheet, DWORD compos, int spacing, int size, bool selected = true)
{
    auto* style = new esParaStyle();
    style->ResetFromCompos(ESCOMPOS(compos));
    auto* font = sheet.CheckMakeFont0()->Clone();
    font->m_nHeight = size;
    auto* t = new esParaTmpl();
    t->m_wStyle = (WORD)sheet.m_paraSheet.GetIndex(style);
    t->m_wFont = (WORD)sheet.GetIndex(font);
    t->m_nSpacing = (short)spacing;
    t->m_compos = ESCOMPOS(compos);
    if (!selected) t->CandelSelect(1);
    return t;
}

ESCOMPOS Word(int nature, int level, int belong, int genre)
{
    ESCOMPOS c;
    c.set_nature(nature);
    c.set_level(level);
    c.set_position(belong);
    c.set_genre(genre);
    c.set_perfected(1);
    return c;
}

// The source sheet: two body styles, a title, an exam part and a special paragraph of belong 7.
struct Source
{
    Source()
    {
        sheet.CheckMakeFont0();
        sheet.m_paraTmpls.Add(Template(sheet, Word(0, 0, 0, 0).value(), 150, 1050));
        sheet.m_paraTmpls.Add(Template(sheet, Word(1, 1, 1, 2).value(), 200, 1800, false));
        sheet.m_paraTmpls.Add(Template(sheet, Word(0, 0, 0, 0).value(), 120, 1200));
        sheet.m_paraTmpls.Add(Template(sheet, Word(8, 0, 2, 15).value(), 150, 1050));
        sheet.m_paraTmpls.Add(Template(sheet, Word(13, 0, 7, 13).value(), 150, 1050));
    }
    esStyleSheet sheet{nullptr};
};

// What a model stands for, independent of the sheet it refers to.
using Shown = std::tuple<int, DWORD, int, short, int>;
std::vector<Shown> Models(const esParaStyleManager& m)
{
    std::vector<Shown> out;
    m.EnumParaModels(
        [&](esParaModel* model)
        {
            const esFont* font = m.GetStyleSheet()->GetStyleObj(model->m_wFont);
            out.emplace_back(model->GetBelong(), model->GetCompos().value(), model->IsSelected(),
                             model->GetSpacingValue(), font ? font->m_nHeight : -1);
        });
    return out;
}

int BoxCount(const esParaStyleManager& m, int belong)
{
    int n = 0;
    m.GetModelBox(belong)->EnumModels([&](esParaModel*) { return ++n, 0; });
    return n;
}
} // namespace

TEST(ParaStyleManager, LoadingPutsEachTemplateInTheBoxOfItsBelong)
{
    Source src;
    esParaStyleManager m(0);
    m.LoadFrom(&src.sheet, 0);
    const int expected[7] = {2, 1, 1, 0, 0, 0, 0};
    for (int belong = 0; belong < 7; belong++)
        EXPECT_EQ(BoxCount(m, belong), expected[belong]) << belong;
    EXPECT_EQ(m.GetModelBox(7), nullptr);
    EXPECT_EQ(m.GetModelBox(-1), nullptr);
    const std::vector<Shown> shown = Models(m);
    ASSERT_EQ(shown.size(), 4u) << "belong 7 is left out";
    EXPECT_EQ(std::get<3>(shown[0]), 150) << "box order keeps the templates' order";
    EXPECT_EQ(std::get<3>(shown[1]), 120);
    EXPECT_EQ(std::get<4>(shown[2]), 1800) << "the font came along";
    EXPECT_EQ(std::get<2>(shown[2]), 0) << "an unselected template gives an unchecked model";
    // The styles are the private sheet's own copies.
    EXPECT_NE(m.GetStyleSheet(), &src.sheet);
    m.EnumParaModels(
        [&](esParaModel* model)
        {
            EXPECT_LT(model->GetStyleIdx(), m.GetStyleSheet()->m_paraSheet.GetCount());
            EXPECT_LT(model->m_wFont, m.GetStyleSheet()->GetCount());
        });
}

TEST(ParaStyleManager, TheExamLoadTakesOnlyTheExamQuestionTemplates)
{
    Source src;
    esParaStyleManager m(0);
    m.LoadExamFrom(&src.sheet, 0);
    for (int belong = 0; belong < 7; belong++)
        EXPECT_EQ(BoxCount(m, belong), belong == 2 ? 1 : 0) << belong;
    const std::vector<Shown> shown = Models(m);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::get<1>(shown[0]), Word(8, 0, 2, 15).value());
    EXPECT_EQ(std::get<4>(shown[0]), 1050);
    // A full load afterwards starts over.
    m.LoadFrom(&src.sheet, 0);
    EXPECT_EQ(Models(m).size(), 4u);
}

TEST(ParaStyleManager, IsModifiedMeasuresAgainstTheSavedState)
{
    Source src;
    esParaStyleManager m(0);
    m.LoadFrom(&src.sheet, 0);
    m.SaveState();
    EXPECT_EQ(m.IsModified(), 0);
    auto* first = static_cast<esParaModel*>(m.GetModelBox(0)->GetFirst());
    first->SetSel(0);
    EXPECT_EQ(m.IsModified(), 1);
    first->SetSel(1);
    EXPECT_EQ(m.IsModified(), 0) << "the same models again";
    m.GetModelBox(3)->Append(new esParaModel(*first));
    EXPECT_EQ(m.IsModified(), 1) << "a model added";
    m.Clear();
    EXPECT_EQ(m.IsModified(), 1);
    EXPECT_TRUE(Models(m).empty());
}

// Saved as a file and reset from it, a manager holds the same styles; the file starts with the
// magic text and the current version.
TEST(ParaStyleManager, SaveAsThenResetFromTheFileGivesTheSameStyles)
{
    testsupport::TempDir dir;
    // The built-in kinds' templates, whose words are as a read makes them, one unchecked.
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    sheet.LoadAsDefaultParaTemples();
    ASSERT_GT(sheet.m_paraTmpls.GetCount(), 3u);
    sheet.m_paraTmpls.GetHead()->Next()->m_pTmpl->CandelSelect(1);
    esParaStyleManager m(0);
    m.LoadFrom(&sheet, 0);
    ASSERT_EQ(m.SaveToFile(dir.Path("styles.ssf")), 1);
    const std::string bytes = dir.Read("styles.ssf");
    std::string head("\xFF\xFE\xFF\x0E", 4);
    for (char c : std::string("VarniParaSyles"))
        head += std::string(1, c) + '\0';
    head += std::string("\x37\x08\x00\x02", 4);
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head);

    esParaStyleManager back(0);
    ASSERT_EQ(back.ResetFromFile(dir.Path("styles.ssf"), 0), 1);
    EXPECT_EQ(Models(back), Models(m));
    EXPECT_EQ(std::get<2>(Models(back)[1]), 0) << "the check mark came back";
}

// A file that cannot be read leaves the models as they were.
TEST(ParaStyleManager, ADamagedFileLeavesTheStylesUnchanged)
{
    testsupport::TempDir dir;
    Source src;
    esParaStyleManager m(0);
    m.LoadFrom(&src.sheet, 0);
    ASSERT_EQ(m.SaveToFile(dir.Path("good.ssf")), 1);
    const std::string good = dir.Read("good.ssf");
    const std::vector<std::string> damaged = {
        "",
        good.substr(0, 10),
        good.substr(0, good.size() / 2),
        std::string("\xFF\xFE\xFF\x0E", 4) + std::string(28, 'x') + good.substr(32),
        good.substr(0, 32) + std::string("\xFF\xFF\xFF\x7F", 4) + good.substr(36),
    };
    const std::vector<Shown> before = Models(m);
    for (size_t i = 0; i < damaged.size(); i++)
    {
        {
            std::ofstream out(dir.Native("bad.ssf"), std::ios::binary);
            out << damaged[i];
        }
        EXPECT_EQ(m.ResetFromFile(dir.Path("bad.ssf"), 0), 0) << i;
        EXPECT_EQ(Models(m), before) << i;
    }
    EXPECT_EQ(m.ResetFromFile(dir.Path("missing.ssf"), 0), 0);
    EXPECT_EQ(Models(m), before);
}

// Converted into a target sheet, the models' indexes name equal styles and fonts there.
TEST(ParaStyleManager, ConvertToTakesTheStylesIntoTheTarget)
{
    Source src;
    esParaStyleManager m(0);
    m.LoadFrom(&src.sheet, 0);
    std::vector<int> sizes;
    m.EnumParaModels([&](esParaModel* model)
                     { sizes.push_back(m.GetStyleSheet()->GetStyleObj(model->m_wFont)->m_nHeight); });
    esStyleSheet target(nullptr);
    target.CheckMakeFont0();
    m.ConvertTo(&target);
    size_t i = 0;
    m.EnumParaModels(
        [&](esParaModel* model)
        {
            ASSERT_LT(model->m_wFont, target.GetCount());
            EXPECT_EQ(target.GetStyleObj(model->m_wFont)->m_nHeight, sizes[i++]);
            EXPECT_LT(model->GetStyleIdx(), target.m_paraSheet.GetCount());
        });
}

// The built-in reset gives one model per default kind; clearing empties every box; a word of
// a belong above 6 has no matching model, one of a filled box has.
TEST(ParaStyleManager, ResetsAndMatching)
{
    esParaStyleManager m(0);
    int defaults = 0;
    m.GetStyleSheet()->EnumDefaultParaModels([&](const esParaModel*) { defaults++; });
    m.Reset(0, 0);
    EXPECT_EQ((int)Models(m).size(), defaults);
    EXPECT_GT(defaults, 0);
    EXPECT_EQ(m.GetMatchingModel(Word(13, 0, 7, 13)), nullptr);
    const esParaModel* body = m.GetMatchingModel(Word(0, 0, 0, 0));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetCompos().position(), 0);
    m.Clear();
    EXPECT_TRUE(Models(m).empty());
}
