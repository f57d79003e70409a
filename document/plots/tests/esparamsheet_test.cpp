/*
 * Checks how parameter lists are read, how an axis maps values to output points, how a sheet of
 * coefficient formulas is solved and how needless brackets vanish. An esParams object holds the
 * names and values; formulas are read against it into the boxes of a sheet, and Calculate on the
 * same object evaluates them. The result packs one byte per root, lowest byte first, and GetValue
 * gives the root at that place. Errors travel through static fields of esExpress, so a test that
 * checks them must clear them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/plots/esaxismetric.h"
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"
#include "document/plots/esparamsheet.h"

namespace
{
// Reads one coefficient into the sheet's box of that power.
void SetBox(esParamSheet& sheet, int power, const char16_t* text, esParams& params)
{
    // A fatal assertion in a void helper leaves only the helper, so the calling test runs on after
    // a failed read.
    ASSERT_NE(sheet.GetBox(power)->Read(text, &params, esExpress::EndOfText), nullptr) << power;
}

struct ListCase
{
    const char16_t* list;
    // Passed on as the first constructor argument of esParams; with 9 the names x and y in the
    // rows below are refused, each in its own way.
    int flags;
    int code; // 0: success
    // Null means that the name is not compared, not that it must be empty.
    const char16_t* name;
};
} // namespace

// Every malformed definition stops the list with its own error code, and the offending name
// travels with the codes whose message shows it.
TEST(ParameterLists, ReadOrRefuseWithTheDefinitionsErrorCode)
{
    // Close neighbours show which rule fires: "a" lacks its value and gives 16, while "a=1,"
    // breaks off after the comma and gives 11. In "a,b=1" the comma comes before any value, which
    // gives 22.
    const ListCase cases[] = {
        {u"", 0, 0, nullptr},
        {u"a=2, b=a*3", 0, 0, nullptr},
        {u"1a=2", 0, 17, nullptr},
        {u"a b=1", 0, 26, u"a b"},
        {u"abcdefghijk=1", 0, 18, nullptr},
        {u"pi=3", 0, 19, nullptr},
        {u"e=1", 0, 20, u"e"},
        {u"a=1,a=2", 0, 20, u"a"},
        {u"a", 0, 16, nullptr},
        {u"a=1,", 0, 11, nullptr},
        {u"a,b=1", 0, 22, nullptr},
        {u"a#=1", 0, 24, u"#"},
        {u"=1", 0, 15, nullptr},
        {u"a=x", 9, 23, u"x"},
        {u"a=y", 9, 14, u"y"},
        {u"y=1", 9, 20, u"y"},
        {u"a=1/0", 0, 21, nullptr},
    };
    for (const ListCase& c : cases)
    {
        // New for each row, since a name defined by one row would otherwise count as a duplicate
        // in the next.
        esParams params(c.flags, u"x", nullptr, nullptr, u"y");
        // The error fields are static: without the reset, a code left by the previous row could
        // pass for this row's.
        esExpress::m_nLastError = 0;
        esExpress::m_strLastError = zwstr();
        const int ok = params.ReadParams(c.list);
        // Narrowing character by character is enough for the message because the lists are plain
        // ASCII.
        const std::u16string label(c.list);
        EXPECT_EQ(ok, c.code == 0 ? 1 : 0) << std::string(label.begin(), label.end());
        if (c.code)
        {
            EXPECT_EQ(esExpress::m_nLastError, c.code) << std::string(label.begin(), label.end());
            if (c.name)
            {
                EXPECT_EQ(std::u16string(esExpress::m_strLastError.GetString()), std::u16string(c.name));
            }
        }
    }
}

TEST(ParameterLists, LaterDefinitionsUseEarlierOnes)
{
    esParams params;
    ASSERT_EQ(params.ReadParams(u"a=2, b=a*3"), 1);
    // Query gives the index that GetParamValue takes, here 4 for the first parameter and 5 for the
    // second; 0 means the name is unknown.
    EXPECT_EQ(params.Query(zwstr(u"a")), 4u);
    EXPECT_EQ(params.Query(zwstr(u"b")), 5u);
    EXPECT_DOUBLE_EQ(params.GetParamValue(5), 6.0);
}

TEST(ParameterLists, ATwentyFirstDefinitionIsEvaluatedButNotRegistered)
{
    std::u16string list;
    for (int i = 0; i < 21; ++i)
    {
        if (i) list += u",";
        // Two-letter names qa to qu keep clear of the single letter e, which the table above shows
        // to be taken.
        list += u"q";
        list += (char16_t)('a' + i);
        list += u"=1";
    }
    esParams params;
    // The surplus definition is no error: the call still succeeds, and only the count and the
    // failed lookup of qu reveal it.
    EXPECT_EQ(params.ReadParams(list.c_str()), 1);
    EXPECT_EQ(params.GetParamCount(), 20u);
    EXPECT_EQ(params.Query(zwstr(u"qu")), 0u);
}

TEST(AxisMetric, MapsValuesAndReportsRanges)
{
    esAxisMetric m;
    EXPECT_EQ(m.GetStep(), 1);
    EXPECT_EQ(m.IsPointsMode(), 0);
    m.sx = 40;
    m.ux = 1;
    // Two steps of 40 give 80.
    EXPECT_DOUBLE_EQ(m.GetOutPoint(2, 1, 0).x, 80);
    m.sy = -40;
    m.uy = 2;
    m.y0 = 1;
    // The value 4 over the unit 1 times 40 gives 160. The y argument is already in steps, so uy
    // does not divide it: (1 - 1) * -40 = 0.
    const tag_POINTD p = m.GetOutPoint(1, 0, 4); // x = f(y): y is 1 step, x the value 4
    EXPECT_DOUBLE_EQ(p.x, 160);
    EXPECT_DOUBLE_EQ(p.y, 0);
    // The order is low x, low y, high x, high y. The second pair comes back multiplied by uy = 2,
    // so -2 and 4 become -4 and 8.
    m.SetRange(-3, -2, 5, 4);
    double lo, hi, vlo, vhi;
    EXPECT_EQ(m.GetRange(1, lo, hi, vlo, vhi), 1);
    EXPECT_EQ(lo, -3);
    EXPECT_EQ(hi, 5);
    EXPECT_EQ(vlo, -4);
    EXPECT_EQ(vhi, 8);
    // A range whose low end 5 lies above its high end -3 is reported as empty by the return value
    // 0.
    m.SetRange(5, 0, -3, 1);
    EXPECT_EQ(m.GetRange(1, lo, hi, vlo, vhi), 0);
    // Radius 2 at a right angle is the value y = 2, which is one step of uy = 2, and y0 = 1 takes
    // that step away again.
    const tag_POINTD q = m.GetOutPointPE(2, 3.14159265358979 / 2);
    EXPECT_NEAR(q.x, 0, 1e-9);
    EXPECT_NEAR(q.y, -40 * (1 - 1), 1e-9);
}

TEST(AxisMetric, SetVarScalesByTheAxisUnit)
{
    esAxisMetric m;
    m.ux = 3.14159265358979;
    m.uy = 2;
    esParams params(3, u"x", u"y", nullptr, nullptr);
    // Index 1 sets the first variable, read back at 24, and index 0 the second, read back at 25.
    // With a metric the argument counts axis units: 2 becomes 2 * pi and 2 * 2.
    params.SetVar(1, 2, &m);
    params.SetVar(0, 2, &m);
    EXPECT_DOUBLE_EQ(params.GetVar(24), 2 * 3.14159265358979);
    EXPECT_DOUBLE_EQ(params.GetVar(25), 4);
    // Without a metric the number is stored unscaled.
    params.SetVar(1, 2, nullptr);
    EXPECT_DOUBLE_EQ(params.GetVar(24), 2);
}

// The closed-form solvers: roots in their places with their kinds.
TEST(ParameterSheet, SolvesQuadraticCubicAndBiquadratic)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    {
        esParamSheet sheet;
        SetBox(sheet, 2, u"1", params);
        SetBox(sheet, 0, u"-4", params);
        // Boxes left unfilled count as zero, so this is x^2 - 4 = 0. Byte 0 holds 2 and byte 1
        // holds 3, one kind for each root.
        EXPECT_EQ(sheet.Calculate(&params), 0x0302u);
        EXPECT_DOUBLE_EQ(sheet.GetValue(0), 2);
        EXPECT_DOUBLE_EQ(sheet.GetValue(1), -2);
    }
    {
        esParamSheet sheet;
        SetBox(sheet, 2, u"1", params);
        SetBox(sheet, 0, u"1", params);
        // x^2 + 1 has no real root, and no byte is set.
        EXPECT_EQ(sheet.Calculate(&params), 0u);
    }
    {
        esParamSheet sheet;
        SetBox(sheet, 3, u"1", params);
        SetBox(sheet, 1, u"-1", params);
        EXPECT_EQ(sheet.Calculate(&params), 0x121110u);
        EXPECT_NEAR(sheet.GetValue(0), 1, 1e-9);
        EXPECT_NEAR(sheet.GetValue(1), -1, 1e-9);
        EXPECT_NEAR(sheet.GetValue(2), 0, 1e-9);
    }
    {
        esParamSheet sheet;
        SetBox(sheet, 3, u"1", params);
        // The triple root of x^3 = 0 takes two places, both with the value 0.
        EXPECT_EQ(sheet.Calculate(&params), 0x0F0Eu);
        EXPECT_EQ(sheet.GetValue(0), 0);
        EXPECT_EQ(sheet.GetValue(1), 0);
    }
    {
        esParamSheet sheet;
        SetBox(sheet, 4, u"1", params);
        SetBox(sheet, 2, u"-5", params);
        SetBox(sheet, 0, u"4", params);
        // With t = x^2 this is t^2 - 5t + 4, so t is 1 or 4. The roots come out as -1, -2, 2, 1,
        // an order the checks below depend on.
        EXPECT_EQ(sheet.Calculate(&params), 0x18171615u);
        EXPECT_NEAR(sheet.GetValue(0), -1, 1e-9);
        EXPECT_NEAR(sheet.GetValue(1), -2, 1e-9);
        EXPECT_NEAR(sheet.GetValue(2), 2, 1e-9);
        EXPECT_NEAR(sheet.GetValue(3), 1, 1e-9);
    }
    {
        // A general quartic: (x - 1)(x - 2)(x - 3)(x + 4) = x^4 - 2x^3 - 13x^2 + 38x - 24.
        esParamSheet sheet;
        SetBox(sheet, 4, u"1", params);
        SetBox(sheet, 3, u"-2", params);
        SetBox(sheet, 2, u"-13", params);
        SetBox(sheet, 1, u"38", params);
        SetBox(sheet, 0, u"-24", params);
        const DWORD code = sheet.Calculate(&params);
        ASSERT_NE(code, 0u);
        double found[4];
        int n = 0;
        for (int i = 0; i < 4; ++i)
        {
            // A zero byte marks an unused place. The roots are gathered first and then searched,
            // so the order of the places does not matter here.
            if ((code >> (8 * i)) & 0xFF) found[n++] = sheet.GetValue(i);
        }
        ASSERT_EQ(n, 4);
        for (double want : {1.0, 2.0, 3.0, -4.0})
        {
            bool hit = false;
            for (int i = 0; i < n; ++i)
                hit = hit || std::fabs(found[i] - want) < 1e-6;
            EXPECT_TRUE(hit) << want;
        }
    }
}

TEST(ParameterSheet, CoefficientsFollowTheOtherVariableAndTheCheckBoxMarksRoots)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    esParamSheet sheet;
    SetBox(sheet, 2, u"1", params);
    // The constant term depends on x, so the sheet solves y^2 + x^2 - 4 = 0 for y: at x = 0 that
    // gives 2 and -2, at x = 3 it is y^2 + 5 and has no root.
    SetBox(sheet, 0, u"x^2-4", params);
    params.SetVar(1, 0);
    EXPECT_EQ(sheet.Calculate(&params), 0x0302u);
    EXPECT_DOUBLE_EQ(sheet.GetValue(0), 2);
    params.SetVar(1, 3);
    EXPECT_EQ(sheet.Calculate(&params), 0u);
    esExpress* check = new esExpress;
    ASSERT_NE(check->Read(u"x^2+y^2-4", &params, esExpress::EndOfText), nullptr);
    sheet.SetCheckBox(check);
    params.SetVar(1, 1);
    // At x = 1 the roots are plus and minus the square root of 3, where 1 + 3 - 4 is zero but for
    // rounding; both kinds are replaced by 0xFF.
    EXPECT_EQ(sheet.Calculate(&params), 0xFFFFu);
}

TEST(ParameterSheet, InfoIsRecordedOnlyWhenNoBoxUsesTheVariable)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    esParamSheet sheet;
    SetBox(sheet, 1, u"x", params);
    // The box contains x, so 2 is refused and the info stays 0; 4 is accepted because y occurs
    // nowhere.
    sheet.SetInfo(2);
    EXPECT_EQ(sheet.GetInfo(), 0);
    sheet.SetInfo(4);
    EXPECT_EQ(sheet.GetInfo(), 4);
    EXPECT_EQ(sheet.GetPowC(), 1);
}

TEST(ParameterSheet, SelectGroupPrefersTheLowerDegreeAndOnEqualTheSecond)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    esParamSheet forX, forY, into;
    SetBox(forX, 3, u"1", params);
    forX.SetInfo(2);
    SetBox(forY, 1, u"1", params);
    forY.SetInfo(4);
    EXPECT_EQ(into.SelectGroup(&forX, &forY), 1);
    EXPECT_EQ(into.GetInfo(), 4);
    EXPECT_EQ(into.GetPowC(), 1);
    // The chosen boxes are moved, not copied: the source sheet is left without them.
    EXPECT_EQ(forY.boxes[1], nullptr);

    esParamSheet a, b, c;
    SetBox(a, 2, u"1", params);
    a.SetInfo(2);
    SetBox(b, 2, u"1", params);
    b.SetInfo(4);
    EXPECT_EQ(c.SelectGroup(&a, &b), 1);
    EXPECT_EQ(c.GetInfo(), 4);

    esParamSheet none1, none2, d;
    // With no filled box on either side there is nothing to select, and the call returns 0.
    EXPECT_EQ(d.SelectGroup(&none1, &none2), 0);
}

// A copied sheet owns its own boxes: freeing one leaves the other whole.
TEST(ParameterSheet, CopiesCloneTheBoxes)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    esParamSheet* original = new esParamSheet;
    SetBox(*original, 2, u"1", params);
    SetBox(*original, 0, u"-9", params);
    esParamSheet copy(*original);
    esParamSheet assigned;
    // Assigned to an existing sheet, so that the assignment operator runs and not the copy
    // constructor.
    assigned = *original;
    EXPECT_NE(copy.boxes[2], original->boxes[2]);
    // Deleted before the copies are used, so a box still shared with them would be a dangling
    // pointer.
    delete original;
    EXPECT_EQ(copy.Calculate(&params), 0x0302u);
    EXPECT_DOUBLE_EQ(copy.GetValue(0), 3);
    EXPECT_EQ(assigned.Calculate(&params), 0x0302u);
}

TEST(SimpleBrackets, SingleOperandGroupsDisappearWithoutChangingTheValue)
{
    const char16_t* texts[] = {u"((x))+1", u"-(x)*2", u"-(-x)", u"2*(-(x))", u"sin((x))+(((3)))", u"(x)^2", u"(x+1)*(2)"};
    for (const char16_t* text : texts)
    {
        esParams params(1, u"x", nullptr, nullptr, nullptr);
        esExpress e;
        ASSERT_NE(e.Read(text, &params, esExpress::EndOfText), nullptr);
        // A value other than zero makes a lost sign visible: -(-x) must stay 1.75 and not turn
        // into -1.75.
        params.SetVar(1, 1.75);
        ASSERT_EQ(e.Calculate(&params), 1);
        const double before = e.result;
        e.RemoveSimpleBrecks();
        ASSERT_EQ(e.Calculate(&params), 1);
        EXPECT_DOUBLE_EQ(e.result, before) << std::u16string(text).size();
        for (const esOperand* op = e.head; op; op = op->next)
        {
            if (op->GetKind() == esOperand::KindGroup)
            {
                // Equal head and tail would mean a group of one operand. In (x+1)*(2) the first
                // group may stay, the second must go. Only the top level of the formula is walked.
                EXPECT_NE(op->args[0]->head, op->args[0]->tail);
            }
        }
    }
}
