// The answer checker: options and answers in character and comma form, every refusal with its
// text, the sticky first error, the appending second answer and the answer comparison.
#include <gtest/gtest.h>

#include <string>

#include "document/tables/esanswerchecker.h"

namespace
{
const char16_t kTooFew[] = u"Error: there must be at least two options!";
const char16_t kOptionsEmpty[] = u"Error: the options cannot be empty!";
const char16_t kAnswerEmpty[] = u"Error: the answer cannot be empty!";
const char16_t kOptionsInvalid[] = u"Error: the options contain an invalid character!";
const char16_t kAnswerInvalid[] = u"Error: the answer contains an invalid character!";
const char16_t kOptionsBlank[] = u"Error: the options contain a blank item!";
const char16_t kAnswerBlank[] = u"Error: the answer contains a blank item!";
const char16_t kOptionsRepeated[] = u"Error: the options contain a repeated item!";
const char16_t kAnswerRepeated[] = u"Error: the answer contains a repeated item!";
// Which of the two unknown-item texts is expected depends on the form of the options: this one for
// comma options, as with "plum", the next one for character options, as with "E".
const char16_t kNotGivenItem[] = u"Error: the answer must be made of the items given in the options!";
const char16_t kNotGivenOption[] = u"Error: the answer must be made of the given options!";

// Returns the text as a string object so that the comparisons below go by content, not by pointer.
// It is empty while no error is recorded.
std::u16string Error(const esAnswerChecker& c)
{
    return c.GetlastErrorInfomation().GetString();
}
} // namespace

// Character options are kept as they stand, while each comma item gets a comma on both sides: "a
// b,c" becomes ",a b,,c,". Refused options leave the normal form empty.
TEST(AnswerChecker, OptionsAreNormalisedOrRefused)
{
    struct Case
    {
        const char16_t* options;
        const char16_t* normal;
        // An empty text means the options are accepted.
        const char16_t* error;
    } cases[] = {
        {u"ABCD", u"ABCD", u""},
        {u"TF", u"TF", u""},
        {u"apple,pear,fig", u",apple,,pear,,fig,", u""},
        {u"a b,c", u",a b,,c,", u""},
        {u"A", u"", kTooFew},
        // Without a comma every character is an item.
        {u"apple", u"", kOptionsRepeated},
        {u"", u"", kOptionsEmpty},
        {u"ABCA", u"", kOptionsRepeated},
        {u"A,B,A", u"", kOptionsRepeated},
        {u"A,,B", u"", kOptionsBlank},
        {u",A,B", u"", kOptionsBlank},
        {u"A,B,", u"", kOptionsBlank},
        {u"AB?", u"", kOptionsInvalid},
        {u"A\tB", u"", kOptionsInvalid},
        {u"A-B", u"", kOptionsInvalid},
        {u"A\x7F" u"B", u"", kOptionsInvalid},
        {u"甲乙丙", u"甲乙丙", u""},
    };
    // Iterating by reference matters: the case number in the failure message is the distance of c
    // from the start of the array.
    for (const auto& c : cases)
    {
        zwstr options(c.options);
        // Each case needs a checker of its own, because a recorded error would carry over into the
        // next one.
        esAnswerChecker checker(options);
        EXPECT_EQ(Error(checker), c.error) << "case " << (&c - cases);
        // The first character of the expected text is 0 just when no error is expected, so the
        // flag is checked against the same column as the text.
        EXPECT_EQ(checker.IsHasError() ? 1 : 0, *c.error ? 1 : 0);
        EXPECT_EQ(std::u16string(checker.GetOptions().GetString()), c.normal);
    }
}

// The normal answer keeps the order in which the items were given: "fig,apple" becomes
// ",fig,,apple,", not the order of the options.
TEST(AnswerChecker, AnswersCountTheirItems)
{
    struct Case
    {
        const char16_t* options;
        const char16_t* answer;
        // What SetAnswer returns: items, not characters, so "pear" counts 1 with comma options.
        // Every refusal gives 0.
        int count;
        const char16_t* normal;
        const char16_t* error;
    } cases[] = {
        {u"ABCD", u"CA", 2, u"CA", u""},
        {u"ABCD", u"B", 1, u"B", u""},
        {u"TF", u"T", 1, u"T", u""},
        {u"TF", u"TF", 2, u"TF", u""},
        {u"ABCD", u"E", 0, u"", kNotGivenOption},
        {u"ABCD", u"a", 0, u"", kNotGivenOption},
        {u"ABCD", u"AA", 0, u"", kAnswerRepeated},
        {u"ABCD", u"", 0, u"", kAnswerEmpty},
        {u"ABCD", u"A!", 0, u"", kAnswerInvalid},
        // A comma in the answer of character options is an ordinary character.
        {u"ABCD", u"A,C", 0, u"", kNotGivenOption},
        {u"apple,pear,fig", u"pear", 1, u",pear,", u""},
        {u"apple,pear,fig", u"fig,apple", 2, u",fig,,apple,", u""},
        {u"apple,pear,fig", u"plum", 0, u"", kNotGivenItem},
        {u"apple,pear,fig", u"pear,,fig", 0, u"", kAnswerBlank},
        {u"apple,pear,fig", u"pear,pear", 0, u"", kAnswerRepeated},
        // Nothing is trimmed: " pear" is not an item.
        {u"apple,pear,fig", u" pear", 0, u"", kNotGivenItem},
    };
    for (const auto& c : cases)
    {
        zwstr options(c.options), answer(c.answer);
        esAnswerChecker checker(options);
        // An error in the options would come first and hide the answer's own error, so the test
        // stops here if there is one.
        ASSERT_FALSE(checker.IsHasError());
        EXPECT_EQ(checker.SetAnswer(answer), c.count) << "case " << (&c - cases);
        EXPECT_EQ(Error(checker), c.error);
        EXPECT_EQ(std::u16string(checker.GetNormalAnswer().GetString()), c.normal);
    }
}

TEST(AnswerChecker, TheFirstErrorStays)
{
    // The answer "A" is itself among the options, so the zeros below come from the options' error
    // alone.
    zwstr options(u"A"), answer(u"A"), given(u"A");
    esAnswerChecker checker(options);
    EXPECT_EQ(Error(checker), kTooFew);
    EXPECT_EQ(checker.SetAnswer(answer), 0);
    EXPECT_EQ(checker.CheckAnswer(given), 0);
    EXPECT_EQ(Error(checker), kTooFew) << "later calls leave the first text";

    zwstr good(u"ABCD"), bad(u"X"), fine(u"A");
    // Here the options are valid and the first error comes from an answer, which blocks later
    // answers just the same.
    esAnswerChecker second(good);
    EXPECT_EQ(second.SetAnswer(bad), 0);
    EXPECT_EQ(second.SetAnswer(fine), 0) << "a valid answer after an error is not looked at";
    EXPECT_EQ(Error(second), kNotGivenOption);
}

TEST(AnswerChecker, ASecondAnswerAppends)
{
    zwstr options(u"ABCD"), first(u"A"), second(u"C"), again(u"A");
    esAnswerChecker checker(options);
    EXPECT_EQ(checker.SetAnswer(first), 1);
    // The count covers this call's items only: 1, although two are now held.
    EXPECT_EQ(checker.SetAnswer(second), 1);
    EXPECT_EQ(std::u16string(checker.GetNormalAnswer().GetString()), u"AC");
    // Repeats are looked for in the whole collected answer: "A" came with the first call, so it is
    // refused after "AC".
    EXPECT_EQ(checker.SetAnswer(again), 0);
    EXPECT_EQ(Error(checker), kAnswerRepeated);
}

// Order is free but the number of characters counts: "CA" matches "AC", "AAC" does not. With comma
// options the given text must already carry the doubled commas: ",fig,,pear," has the 11
// characters of ",pear,,fig,", while "pear,fig" has 8 and fails.
TEST(AnswerChecker, GivenAnswersCompareByCharacters)
{
    struct Case
    {
        const char16_t* options;
        const char16_t* answer;
        const char16_t* given;
        BOOL right;
    } cases[] = {
        {u"ABCD", u"AC", u"CA", 1},
        {u"ABCD", u"AC", u"AC", 1},
        {u"ABCD", u"AC", u"A", 0},
        {u"ABCD", u"AC", u"ACD", 0},
        {u"ABCD", u"AC", u"AAC", 0},
        {u"apple,pear,fig", u"pear,fig", u",fig,,pear,", 1},
        {u"apple,pear,fig", u"pear,fig", u"pear,fig", 0},
    };
    for (const auto& c : cases)
    {
        zwstr options(c.options), answer(c.answer), given(c.given);
        esAnswerChecker checker(options);
        // Without a stored answer CheckAnswer also returns 0, and the cases that expect 0 would
        // pass for the wrong reason.
        ASSERT_GT(checker.SetAnswer(answer), 0);
        EXPECT_EQ(checker.CheckAnswer(given), c.right) << "case " << (&c - cases);
        EXPECT_FALSE(checker.IsHasError()) << "a wrong answer records no error";
    }
    zwstr options(u"ABCD"), given(u"A");
    esAnswerChecker none(options);
    // The result is the same 0 as for a wrong answer; only the error text tells the two apart.
    EXPECT_EQ(none.CheckAnswer(given), 0);
    EXPECT_EQ(Error(none), u"Error: there is no standard answer; correctness cannot be judged!");
}

TEST(AnswerChecker, CopiesKeepAllThreeTexts)
{
    zwstr options(u"ABC"), answer(u"B");
    esAnswerChecker checker(options);
    checker.SetAnswer(answer);
    esAnswerChecker copy(checker);
    EXPECT_EQ(std::u16string(copy.GetOptions().GetString()), u"ABC");
    EXPECT_EQ(std::u16string(copy.GetNormalAnswer().GetString()), u"B");
    zwstr one(u"A");
    esAnswerChecker failed(one);
    // Assigning over a copy that already holds texts must replace them all: the failed checker
    // stored no options, so "ABC" has to be gone afterwards.
    copy = failed;
    EXPECT_TRUE(copy.IsHasError());
    EXPECT_EQ(copy.GetOptions().GetLength(), 0);
}
