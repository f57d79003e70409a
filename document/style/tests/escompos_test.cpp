/*
 * Checks how a composition word, a 32-bit value of packed fields, is completed, compared, named
 * and stored. Perfect derives class, genre and exam bit from the nature and, when given a
 * paragraph, from the composition of the one before it. A preceding paragraph's composition must
 * therefore be completed and set first. The tests of grades and feature words mostly build on
 * completed values, while type names come from a host object that has to exist before they can be
 * looked up.
 */
#include <gtest/gtest.h>
#include <string>
#include "base/zstring.h"
#include "document/testing/esobject_fixture.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "document/text/eslinebox.h"
#include "document/style/escompos.h"
#include "document/testing/esrecord_fixture.h"

namespace
{
// Sets the three inputs on a default composition and leaves Perfect to the caller, so tests can
// also use the incomplete state.
ESCOMPOS Compos(int nature, int examhead = 0, int position = 0)
{
    ESCOMPOS c;
    c.set_nature(nature);
    c.set_examhead(examhead);
    c.set_position(position);
    return c;
}
} // namespace

TEST(Compos, PerfectDerivesClassGenreAndExamBit)
{
    // Without a paragraph: the composition alone decides.
    const struct
    {
        int nature, examhead, position;
        int wantPosition, wantGenre, wantExam;
    } rows[] = {
        {0, 0, 5, 0, 0, 0},  {3, 0, 0, 1, 3, 0},  {13, 0, 0, 5, 13, 0}, {14, 0, 0, 6, 14, 0},
        {12, 0, 0, 7, 12, 0}, {15, 0, 0, 7, 15, 0}, {9, 0, 0, 2, 9, 1},   {10, 0, 6, 4, 10, 1},
        {11, 0, 3, 3, 11, 1}, {8, 3, 0, 4, 15, 1},  {8, 1, 0, 2, 15, 1},
    };
    // For natures 9 to 11 the position ends up within 2 to 4: 0 becomes 2, 6 becomes 4 and 3
    // stays. Nature 8 ignores the given position and takes examhead + 1, so examhead 3 yields 4.
    // For nature 0 the given 5 is dropped to 0.
    for (const auto& r : rows)
    {
        ESCOMPOS c = Compos(r.nature, r.examhead, r.position);
        c.Perfect(nullptr);
        EXPECT_EQ(c.position(), r.wantPosition) << "nature " << r.nature;
        EXPECT_EQ(c.genre(), r.wantGenre) << "nature " << r.nature;
        EXPECT_EQ(c.exambit(), r.wantExam) << "nature " << r.nature;
        EXPECT_EQ(c.perfected(), 1);
        EXPECT_TRUE(c.IsRational()) << "nature " << r.nature;
    }
    // A choice paragraph keeps its genre.
    ESCOMPOS choice = Compos(8);
    choice.set_genre(12);
    choice.Perfect(nullptr);
    EXPECT_EQ(choice.genre(), 12);

    // The follower nature survives only on titles.
    ESCOMPOS title = Compos(2);
    title.set_follower(5);
    title.Perfect(nullptr);
    EXPECT_EQ(title.follower(), 5);
    ESCOMPOS body = Compos(0);
    body.set_follower(5);
    body.Perfect(nullptr);
    EXPECT_EQ(body.follower(), 0);
}

TEST(Compos, PerfectWithAParagraphFollowsTheQuestionBeforeIt)
{
    // The box owns and links its paragraphs.
    esLineBox box;
    esPara* question = new esPara;
    esPara* answer = new esPara;
    box.Append(question);
    box.Append(answer);
    // Perfect reaches the question through this back link, so the rest of the test means nothing
    // without it.
    ASSERT_EQ(answer->back(), question);
    EXPECT_EQ(question->back(), nullptr);
    // Examhead 2 gives the question position 3. It has to be completed and stored on the paragraph
    // before the answer is, because the answer takes its class from there.
    ESCOMPOS head = Compos(8, 2);
    head.Perfect(nullptr);
    question->SetCompos(head);

    // Without a paragraph, nature 9 at position 0 would become 2; the 3 expected below can come
    // only from the question.
    ESCOMPOS c = Compos(9);
    c.Perfect(answer);
    EXPECT_EQ(c.position(), 3) << "the question's class";
    EXPECT_EQ(c.genre(), 9);
    EXPECT_TRUE(c.IsExam());

    answer->SetCompos(c);
    // A paragraph that opens with a choice label lists choices.
    answer->AppendChrObj(new esChoice);
    // The paragraph's first object turns the genre to 12, where nature 8 alone would give 15.
    ESCOMPOS choices = Compos(8);
    choices.Perfect(answer);
    EXPECT_EQ(choices.genre(), 12);

    // Outside a question an exam part becomes body text; level, alignments, columns and bullet
    // stay.
    esPara alone;
    ESCOMPOS lost = Compos(10, 0, 3);
    lost.set_level(2);
    lost.set_halign(3);
    lost.set_columns(2);
    lost.set_bullet(4);
    lost.Perfect(&alone);
    // Nature and position are left at their defaults, and the whole word is compared, so a
    // leftover exam field or a missing perfected bit would show.
    ESCOMPOS want;
    want.set_level(2);
    want.set_halign(3);
    want.set_columns(2);
    want.set_bullet(4);
    want.set_perfected(1);
    EXPECT_EQ(lost.value(), want.value());
}

TEST(Compos, MatchingGradesAndComparisons)
{
    ESCOMPOS a = Compos(0), b = Compos(0);
    a.set_bullet(1);
    b.set_bullet(2);
    int asked = 0;
    // Stands in for the costly bullet comparison and counts its calls. Its result is merged into
    // the grade's low bits: 0xE008 with 3 gives 0xE00B.
    auto bullets = [&] {
        asked++;
        return (WORD)3;
    };
    EXPECT_EQ(a.CalcMatchingGrade(b, bullets), 0xE008);
    EXPECT_EQ(asked, 0) << "different bullet types are not compared";
    b.set_bullet(1);
    EXPECT_EQ(a.CalcMatchingGrade(b, bullets), 0xE00B);
    b.set_level(1);
    EXPECT_EQ(a.CalcMatchingGrade(b, bullets), 0) << "levels differ";

    // Both end at position 3, the answer by its own value and the head by examhead 2 + 1. Two exam
    // parts of one class thus still get a grade, 0x9048, though their natures differ.
    ESCOMPOS answer = Compos(9, 0, 3), head = Compos(8, 2, 3);
    answer.Perfect(nullptr);
    head.Perfect(nullptr);
    EXPECT_EQ(answer.CalcMatchingGrade(head, bullets), 0x1000 | 0x8000 | 0x40 | 8);
    EXPECT_EQ(answer.CalcMatchingGrade(answer, bullets), 0xF008 | 3);
    EXPECT_EQ(head.CalcMatchingGrade(Compos(0, 0, 3), bullets), 0) << "a body candidate for an exam part";

    // Here a has bullet 1 and the fresh composition has none, which lowers the result from 2 to 1.
    EXPECT_EQ(a.CheckParaType(Compos(0)), 1);
    EXPECT_EQ(a.CheckParaType(a), 2);
    EXPECT_TRUE(a.CheckBullet(a));
    EXPECT_EQ(a.CheckSimilar(a), 6);
    EXPECT_EQ(a.CheckChange(a), 0);
    EXPECT_EQ(a.CheckChange(Compos(0)), 1);
    // b is still one level below a from the earlier step, which gives 1; a different position
    // gives -1 instead.
    EXPECT_EQ(a.CompareFamily(b), 1);
    EXPECT_EQ(a.CompareFamily(Compos(3, 0, 1)), -1);
    EXPECT_TRUE(a.IsMatches(a));

    ESCOMPOS question = Compos(8);
    question.Perfect(nullptr);
    EXPECT_TRUE(question.SetAsChoice());
    EXPECT_TRUE(question.IsChoiPara());
    EXPECT_FALSE(question.SetAsChoice()) << "already a choice paragraph";
    EXPECT_EQ(head.GetSerialID(), 15 + 8);
}

TEST(Compos, AnimationMasksAndGenres)
{
    // Feature word and the bit it stands for (64: the empty mask).
    const struct
    {
        WORD feature;
        int bit;
    } rows[] = {
        {0x3009, 17}, {0x8007, 64}, {0x8006, 31}, {0x8010, 29}, {0x8030, 30}, {0x8080, 32}, {0x80FF, 33},
        {0x0003, 3},  {0x000D, 8},  {0x000E, 9},  {0x2008, 11}, {0x400C, 25}, {0x000F, 24}, {0x700F, 31},
        {0x00FF, 64}, {0x0045, 64},
    };
    // Shifting a 64-bit value by 64 is undefined in C++, so the marker 64 is tested before the
    // shift and stands for a zero mask.
    for (const auto& r : rows)
        EXPECT_EQ(ESCOMPOS::get_ani_mask(r.feature), r.bit >= 64 ? 0 : uint64_t(1) << r.bit) << std::hex << r.feature;

    // Genres 15 and 12 both go back to nature 8, so the conversion loses the difference between a
    // question and its choices.
    EXPECT_EQ(ESCOMPOS::genre_to_nature(15), 8);
    EXPECT_EQ(ESCOMPOS::genre_to_nature(12), 8);
    EXPECT_EQ(ESCOMPOS::genre_to_nature(9), 9);

    ESCOMPOS c = Compos(9, 0, 3);
    c.set_level(2);
    c.Perfect(nullptr);
    // Position 3, level 2 and genre 9 are packed as 3 << 12 | 2 << 8 | 9 = 0x3209.
    EXPECT_EQ(c.feature(), 0x3209);
    EXPECT_TRUE(c.IsContents());
    EXPECT_FALSE(c.IsHeading());
    EXPECT_TRUE(c.IsDependentType());
}

TEST(Compos, StoredAsFourLittleEndianBytes)
{
    ESCOMPOS c(0x12345678);
    const std::string bytes = estest::StoredBytes([&](zArchive& ar) { c.Write(ar); });
    EXPECT_EQ(estest::Hex(bytes), "78 56 34 12");
    ESCOMPOS back;
    estest::ReadBytes(bytes, [&](zArchive& ar) { back.Read(ar); });
    EXPECT_TRUE(back == c);
    // One byte short of the DWORD, the read raises an int, and callers that catch by type depend
    // on that.
    EXPECT_THROW(estest::ReadBytes(bytes.substr(0, 3), [&](zArchive& ar) { back.Read(ar); }), int);
}

TEST(Compos, TypeNamesComeTrimmedFromTheHost)
{
    // The lookups without a host have to run before the host below is created.
    zwstr kept = u"kept";
    // No host registered: no names, out untouched.
    EXPECT_FALSE(ESCOMPOS::GetParaTypeName(0x0001, kept));
    EXPECT_FALSE(ESCOMPOS::GetParaTypeName(0x8007, kept));
    EXPECT_EQ(std::u16string(kept.GetString()), u"kept");

    estest::Host host;
    // The strings are keyed by resource number. The spaces around the first one show that trimming
    // happens in GetParaTypeName, not in the host.
    host.strings = {{2489, u"  Answer "}, {7211, u"Question head"}, {2545, u"Object"}};
    zwstr name;
    ASSERT_TRUE(ESCOMPOS::GetParaTypeName(0x3009, name));
    EXPECT_EQ(std::u16string(name.GetString()), u"Answer");
    ASSERT_TRUE(ESCOMPOS::GetParaTypeName(0x200F, name));
    EXPECT_EQ(std::u16string(name.GetString()), u"Question head");
    ASSERT_TRUE(ESCOMPOS::GetParaTypeName(0x8010, name));
    EXPECT_EQ(std::u16string(name.GetString()), u"Object");
    EXPECT_FALSE(ESCOMPOS::GetParaTypeName(0x8011, name)) << "an object kind without a name";
    EXPECT_FALSE(ESCOMPOS::GetParaTypeName(0x0000, name)) << "a string the host does not have";
}
