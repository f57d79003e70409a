/*
 * Checks edits of a formula line's text that must keep embedded objects in step with their
 * placeholder characters. Fill builds a line in which each "#" becomes a Watched object, read back
 * as \b, and a shared counter records each destruction. The tests then compare the text, the
 * surviving pointers with their Pos(), and the counter. The counter is declared before the lines
 * because their destruction still writes to it.
 */
#include <gtest/gtest.h>
#include <string>
#include "document/testing/formula_fixture.h"

using namespace formulatest;

namespace
{
// A template that reports its destruction.
struct Watched : esTmplBrace
{
    explicit Watched(int* gone) : m_gone(gone) {}
    ~Watched() override { ++*m_gone; }
    int* m_gone;
};

// Appends the text, each "#" a watched object.
void Fill(esEQLine& line, const std::u16string& text, int* gone)
{
    for (char16_t c : text)
    {
        if (c == u'#')
            line.AppendChrObj(new Watched(gone));
        else
            line.InsertString(&c, 1, 0, -1);
    }
}
} // namespace

TEST(TextEdits, ResetStringReplacesAndDropsTheObjectsItReplaces)
{
    FormulaSheet fs;
    int gone = 0;
    {
        esEQLine line;
        Fill(line, u"ab#c", &gone);
        // The answer is the change in length: 0 characters put in minus 4 taken out.
        EXPECT_EQ(-4, line.ResetString(0, line.length(), nullptr, 0, &fs.sheet()));
        EXPECT_EQ(0, line.length());
        EXPECT_EQ(1, gone);
    }
    gone = 0;
    {
        esEQLine line;
        Fill(line, u"a#b#c", &gone);
        esChrObj* last = line.GetChrObj(3);
        // The first object is replaced and destroyed; the one behind moves with its character.
        EXPECT_EQ(1, line.ResetString(1, 2, u"XY", 2, &fs.sheet()));
        EXPECT_EQ(u"aXYb\bc", eqtest::Text(line));
        EXPECT_EQ(1, gone);
        EXPECT_EQ(last, line.GetChrObj(4));
        EXPECT_EQ(4, last->Pos());
        // Same length: copied over.
        EXPECT_EQ(0, line.ResetString(0, 2, u"PQ", 2, nullptr));
        EXPECT_EQ(u"PQYb\bc", eqtest::Text(line));
        // Positions outside the text are held to it.
        EXPECT_EQ(1, line.ResetString(99, 120, u"!", 1, nullptr));
        // Both 99 and 120 become 6, the length, so nothing is removed and "!" is appended.
        EXPECT_EQ(u"PQYb\bc!", eqtest::Text(line));
    }
    // The second object stayed in the line and went with it at the end of the scope.
    EXPECT_EQ(2, gone);
}

TEST(TextEdits, RemoveChrObjRenumbersTheOthers)
{
    int gone = 0;
    esEQLine line;
    Fill(line, u"#a#b#", &gone);
    esChrObj* second = line.GetChrObj(2);
    esChrObj* third = line.GetChrObj(4);
    // Position 7 lies past the five characters, so nothing is removed.
    line.RemoveChrObj(7);
    EXPECT_EQ(u"\ba\bb\b", eqtest::Text(line));
    EXPECT_EQ(0, gone);
    line.RemoveChrObj(0);
    EXPECT_EQ(1, gone);
    EXPECT_EQ(u"a\bb\b", eqtest::Text(line));
    EXPECT_EQ(second, line.GetChrObj(1));
    EXPECT_EQ(third, line.GetChrObj(3));
    EXPECT_EQ(1, second->Pos());
    EXPECT_EQ(3, third->Pos());
}

TEST(TextEdits, RemoveInvalidCharsKeepsTextAndInlineObjects)
{
    int gone = 0;
    esEQLine line;
    Fill(line, u"a b", &gone);
    // The answer is the length left, not the number of characters removed.
    EXPECT_EQ(2, line.RemoveInvalidChars());
    EXPECT_EQ(u"ab", eqtest::Text(line));
    esEQLine mixed;
    Fill(mixed, u"\tx #\ny", &gone);
    esChrObj* kept = mixed.GetChrObj(3);
    EXPECT_EQ(3, mixed.RemoveInvalidChars());
    EXPECT_EQ(u"x\by", eqtest::Text(mixed));
    EXPECT_EQ(kept, mixed.GetChrObj(1));
    EXPECT_EQ(1, kept->Pos());
    EXPECT_EQ(0, gone);
    EXPECT_EQ(0, mixed.GetSafePos(-5));
    // The length itself is a valid position, the one after the last character.
    EXPECT_EQ(3, mixed.GetSafePos(40));
    EXPECT_EQ(2, mixed.GetSafePos(2));
}
