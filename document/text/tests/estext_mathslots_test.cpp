// A changed face of a kind of formula character reaches what is written already: the characters
// that drew in the kind's former face and style take the new ones, in the line and inside its
// formulas, while faces chosen by hand, plain text and locked formats stay as they were.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/core/essettings.h"
#include "document/formula/estemplates.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
constexpr int kVariables = 3;
constexpr int kDigits = 7;

// Two installed faces that draw "x", "y" and "2", the first and another; empty when the machine
// has fewer.
std::vector<WORD> TwoFaces(esFontList& list)
{
    std::vector<WORD> found;
    for (int id = 1; id < (int)list.GetFontCount() && found.size() < 2; id++)
    {
        const WORD face = (WORD)id;
        if (list.IsHasChr(face, u'x') && list.IsHasChr(face, u'y') && list.IsHasChr(face, u'2'))
            found.push_back(face);
    }
    return found;
}

struct Setting
{
    Setting()
    {
        faces = TwoFaces(fonts.list);
        if (faces.size() < 2) return;
        const zwstr first = fonts.list.GetFontName(faces[0], 1), second = fonts.list.GetFontName(faces[1], 1);
        secondName = second;
        for (int slot : {kVariables, kDigits})
            sheet.SetSlot(slot, first.GetString(), sheet.GetSlot(slot).m_wStyle);
        for (int i = 0; i < ES_MATH_SLOTS; i++)
            before[i] = sheet.GetSlot(i);
        // The variables' kind takes the second face; the digits' keeps the first.
        sheet.SetSlot(kVariables, second.GetString(), sheet.GetSlot(kVariables).m_wStyle);
    }
    bool ready() const
    {
        return faces.size() == 2 && before[kVariables].m_wFontID == faces[0] &&
               sheet.GetSlot(kVariables).m_wFontID == faces[1];
    }
    // A math format of c as the sheet built it before the change.
    WORD Math(WCHAR c)
    {
        esFont* copy = sheet.GetStyleObj(0)->Clone();
        copy->SetType(ES_FONT_KIND_MATH);
        // Typed as math: letters in the variables' kind.
        const int slot = esFontSheet::GetMathCharType(c, 1);
        copy->m_wFontID = before[slot].m_wFontID;
        // As typed formats are registered: the Latin and Asian faces are the face.
        copy->m_wRefFont1 = copy->m_wRefFont2 = 0xFFFF;
        copy->m_dwFlags = (copy->m_dwFlags & ~(DWORD)3) | (before[slot].m_wStyle & 3);
        return (WORD)sheet.GetIndex(copy);
    }
    WORD Face(WORD index) { return sheet.GetStyleObj(index)->m_wFontID; }

    fonttest::InstalledFonts fonts;
    esStyleSheet sheet{nullptr};
    esMathSlot before[ES_MATH_SLOTS];
    std::vector<WORD> faces;
    zwstr secondName;
};
} // namespace

// Which characters take the variables' new face: the table gives the format each starts in and
// whether it moves.
TEST(MathSlotChange, OnlyCharactersInTheKindsFormerFaceTakeTheNewOne)
{
    Setting s;
    if (!s.ready()) GTEST_SKIP() << "fewer than two installed faces draw x, y and 2";
    esFont* byHand = s.sheet.GetStyleObj(s.Math(u'x'))->Clone();
    byHand->m_wFontID = s.faces[1] == 0 ? 1 : 0;
    const WORD handFace = byHand->m_wFontID;
    const WORD chosen = (WORD)s.sheet.GetIndex(byHand);
    esFont* locked = s.sheet.GetStyleObj(s.Math(u'x'))->Clone();
    locked->m_dwFlags |= ES_FONT_LOCKED;
    const WORD lockedIndex = (WORD)s.sheet.GetIndex(locked);
    esFont* plain = s.sheet.GetStyleObj(0)->Clone();
    plain->m_wFontID = s.faces[0];
    const WORD plainIndex = (WORD)s.sheet.GetIndex(plain);
    struct Case
    {
        const char* what;
        WCHAR c;
        WORD index;
        WORD face;
    } cases[] = {
        {"a variable", u'x', s.Math(u'x'), s.faces[1]},
        {"another variable", u'y', s.Math(u'y'), s.faces[1]},
        {"a digit (its kind unchanged)", u'2', s.Math(u'2'), s.faces[0]},
        {"a variable in a face chosen by hand", u'x', chosen, handFace},
        {"a locked variable", u'x', lockedIndex, s.faces[0]},
        {"plain text", u'x', plainIndex, s.faces[0]},
    };
    for (const Case& c : cases)
    {
        const WORD after = s.sheet.ApplySlotChange(c.c, c.index, s.before);
        EXPECT_EQ(s.Face(after), c.face) << c.what;
        EXPECT_EQ(s.sheet.GetStyleObj(after)->m_dwFlags & 3, s.sheet.GetStyleObj(c.index)->m_dwFlags & 3) << c.what;
    }
    EXPECT_EQ(s.sheet.ApplySlotChange(u'x', s.Math(u'x'), nullptr), s.Math(u'x')) << "no former slots, no change";
}

// The kind's new style replaces the one it gave; a digit never turns italic.
TEST(MathSlotChange, TheKindsNewStyleReplacesTheOneItGave)
{
    Setting s;
    if (!s.ready()) GTEST_SKIP() << "fewer than two installed faces draw x, y and 2";
    const WORD x = s.Math(u'x');
    ASSERT_EQ(s.sheet.GetStyleObj(x)->m_dwFlags & 3, (DWORD)ES_FONT_ITALIC) << "variables start italic";
    s.sheet.SetSlot(kVariables, s.secondName.GetString(), 0);
    const WORD upright = s.sheet.ApplySlotChange(u'x', x, s.before);
    EXPECT_EQ(s.Face(upright), s.faces[1]);
    EXPECT_EQ(s.sheet.GetStyleObj(upright)->m_dwFlags & 3, 0u);
    s.sheet.SetSlot(kDigits, s.secondName.GetString(), ES_FONT_ITALIC);
    const WORD digit = s.sheet.ApplySlotChange(u'2', s.Math(u'2'), s.before);
    EXPECT_EQ(s.Face(digit), s.faces[1]);
    EXPECT_EQ(s.sheet.GetStyleObj(digit)->m_dwFlags & ES_FONT_ITALIC, 0u);
}

// A line and the lines inside its formulas: the variables move, the digit stays, and the line is
// marked for layout again; a second pass finds nothing left.
TEST(MathSlotChange, ALineAndItsFormulasTakeTheNewFace)
{
    Setting s;
    if (!s.ready()) GTEST_SKIP() << "fewer than two installed faces draw x, y and 2";
    esTextLine line;
    line.InsertString(u"x", 1, s.Math(u'x'), -1);
    line.InsertString(u"2", 1, s.Math(u'2'), -1);
    auto* script = new esTmplScript();
    script->AddChild(1, 0);
    script->box(0)->GetFirst()->InsertString(u"y", 1, s.Math(u'y'), -1);
    line.AppendChrObj(script);
    line.EraseModifyFlags(0);
    script->EraseModifyFlags(0);
    EXPECT_EQ(line.ApplyMathSlots(&s.sheet, s.before), 2);
    EXPECT_EQ(s.Face(line.GetFontAt(0)), s.faces[1]) << "the line's variable";
    EXPECT_EQ(s.sheet.GetStyleObj(line.GetFontAt(0))->GetFontID(u'x'), s.faces[1]) << "the face that draws it";
    EXPECT_EQ(s.sheet.GetStyleObj(line.GetFontAt(1))->GetFontID(u'2'), s.faces[0]) << "the face that draws the digit";
    EXPECT_EQ(s.Face(line.GetFontAt(1)), s.faces[0]) << "the digit";
    EXPECT_EQ(s.Face(script->box(0)->GetFirst()->GetFontAt(0)), s.faces[1]) << "the variable inside the formula";
    EXPECT_TRUE(line.IsModified());
    EXPECT_TRUE(script->IsModified()) << "the formula is laid out again";
    EXPECT_EQ(line.ApplyMathSlots(&s.sheet, s.before), 0);
}
