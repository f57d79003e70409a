#include <gtest/gtest.h>
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esobject.h"
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/testing/formula_storage.h"
#include "document/import/ndnode.h"
#include "document/para/espara.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/text/esdrawinfo.h"
#include "document/formula/tests/twentyunits.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
// What layout gives a fraction, in this order: ascent, descent, width B, right bearing C, the
// rule's ends (x1, y1, x2, y2), then where the numerator and denominator stand (x, y each).
using Geometry = std::array<int, 12>;

Geometry Measure(const esTmplFrac& f)
{
    ABC abc;
    f.GetABCWidths(&abc);
    return {f.m_nAscent, f.m_nDescent, (int)abc.abcB, abc.abcC,   f.m_nX1,         f.m_nY1,
            f.m_nX2,     f.m_nY2,      f.box(0)->m_nX, f.box(0)->m_nY, f.box(1)->m_nX, f.box(1)->m_nY};
}

const BoxSize kNum{500, 800, 200};
const BoxSize kDen{700, 800, 200};
} // namespace

// Every stacked form on the test sheet (H = 1000: axis 300; full size u 200, gaps 120 above and
// the denominator's leading of 125 below; reduced u 150, gaps 100 over 120 or 150), with a numerator 500 wide over a denominator 700 wide, both
// 1000 high. A fraction in the open (level 0, low kind byte 0) raises its numerator and lowers its
// denominator by u / 4; any other has that shift only when its kind keeps it out of the test.
TEST(FractionLayout, StackedFormsFollowTheirGapsAndSideUnits)
{
    struct Case
    {
        const char* label;
        WORD kind;
        int level;
        DWORD options;
        BoxSize num, den;
        Geometry want;
    };
    const BoxSize empty{0, 800, 200};
    const Case cases[] = {
        // B = 3u + 2u, x1 = u / 4, rule at hn + 120, numerator 50 up.
        {"empty", 0, 0, 0, empty, empty, {1420, 825, 1000, 100, 50, 1120, 950, 1120, 500, -50, 500, 1295}},
        {"plain", 0, 0, 0, kNum, kDen, {1420, 825, 1100, 100, 50, 1120, 1050, 1120, 300, -50, 200, 1295}},
        {"wide gap", 0, 0, 0x8000, kNum, kDen, {1420, 900, 1100, 100, 50, 1120, 1050, 1120, 300, -50, 200, 1370}},
        // No rule keeps the room of one.
        {"no rule", 0x0004, 0, 0, kNum, kDen, {1420, 825, 1100, 100, 50, 1120, 1050, 1120, 300, -50, 200, 1295}},
        {"reduced", 0x0010, 0, 0, kNum, kDen, {1400, 820, 1000, 100, 37, 1100, 963, 1100, 250, -37, 150, 1257}},
        {"reduced wide", 0x0010, 0, 0x8000, kNum, kDen, {1400, 850, 1000, 100, 37, 1100, 963, 1100, 250, -37, 150, 1287}},
        // A level above 0 counts as nested: reduced, unshifted.
        {"level 1", 0, 1, 0, kNum, kDen, {1400, 820, 1000, 100, 37, 1100, 963, 1100, 250, 0, 150, 1220}},
        // Compact: g = 100 (50 without rule), left-aligned, 2g wider at level 0 and g above it.
        {"compact", 0x0020, 0, 0, kNum, kDen, {1400, 800, 900, 100, 100, 1100, 800, 1100, 100, 0, 100, 1200}},
        {"compact level 1", 0x0020, 1, 0, kNum, kDen, {1400, 800, 800, 100, 100, 1100, 700, 1100, 100, 0, 100, 1200}},
        {"compact no rule", 0x0024, 0, 0, kNum, kDen, {1350, 750, 800, 100, 50, 1050, 750, 1050, 50, 0, 50, 1100}},
    };
    for (const Case& c : cases)
    {
        FormulaSheet fs;
        fs.sheet().m_dwFormulaOptions = c.options;
        auto frac = MakeFraction(fs, c.kind, c.num, c.den);
        frac->RecalcLayout(nullptr, &fs.sheet(), c.level, 1.0f);
        EXPECT_FALSE(frac->IsModified()) << c.label;
        EXPECT_EQ(c.want, Measure(*frac)) << c.label;
        ABC abc;
        frac->GetABCWidths(&abc);
        EXPECT_EQ(0, abc.abcA) << c.label;
        EXPECT_EQ(0, frac->m_nExtraMetric) << c.label;
        // The rule is the one decoration, sized for the template font; none without a rule.
        esBezierBox* deco = frac->GetBezierBox();
        if (c.kind & 0x0004)
        {
            EXPECT_EQ(nullptr, deco) << c.label;
            continue;
        }
        ASSERT_NE(nullptr, deco) << c.label;
        ASSERT_EQ(1, deco->GetItemCount()) << c.label;
        const esExtraItem* rule = deco->GetHead();
        ASSERT_EQ(2, rule->GetCount()) << c.label;
        EXPECT_FLOAT_EQ((float)c.want[4], rule->GetPoints()[0].X) << c.label;
        EXPECT_FLOAT_EQ((float)c.want[5], rule->GetPoints()[0].Y) << c.label;
        EXPECT_FLOAT_EQ((float)c.want[6], rule->GetPoints()[1].X) << c.label;
    }
}

// The linear forms on the test sheet (Fh = 1000, a quarter of it between the boxes); a reduced
// one measures with the sheet's size ratio 5 (here a half).
TEST(FractionLayout, LinearFormsPlaceTheBoxesSideBySide)
{
    struct Case
    {
        const char* label;
        WORD kind;
        Geometry want;
    };
    const Case cases[] = {
        // Skewed: f = 200, slash through m = 625, yb = 700, h = 500, leaning h / 2.
        {"skewed", 0x0001, {1000, 400, 1450, 0, 875, 200, 375, 1200, 0, 0, 750, 400}},
        // Slash on the baseline: yb = 500, leaning h / 3.
        {"slash", 0x0002, {800, 200, 1450, 0, 791, 0, 459, 1000, 0, 0, 750, 0}},
        // Vertical rule halfway into the gap, down to the larger of the descents.
        {"vertical", 0x0003, {800, 200, 1450, 0, 625, 0, 625, 1000, 0, 0, 750, 0}},
        // Reduced slash: Fh = 500, gap 125, m = 562, yb = 650, h = 250.
        {"reduced slash", 0x0012, {800, 200, 1325, 0, 645, 400, 479, 900, 0, 0, 625, 0}},
    };
    for (const Case& c : cases)
    {
        FormulaSheet fs;
        fs.sheet().m_fRatiosA[5] = 0.5f;
        auto frac = MakeFraction(fs, c.kind, kNum, kDen);
        frac->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        EXPECT_EQ(c.want, Measure(*frac)) << c.label;
        ASSERT_NE(nullptr, frac->GetBezierBox()) << c.label;
        // The reduced rule is drawn for the reduced font.
        EXPECT_EQ(c.kind & 0x10 ? 500 : 1000, frac->GetBezierBox()->GetHead()->GetSize()) << c.label;
    }
}

// A fraction inside another template or a line of several lines takes the nesting bit (and the
// reduced size, box style 5 and no shift) only where the sheet's option for that place is set;
// a kind with a non-zero low byte never takes part.
TEST(FractionLayout, NestingFollowsTheSheetsOptionForEachPlace)
{
    struct Case
    {
        const char* label;
        WORD outerType; // 0 / 1: no template, a box of two lines / of one line
        WORD innerKind;
        DWORD options;
        bool nested;
        bool shifted;
    };
    const Case cases[] = {
        {"fraction, option on", 17, 0, 0x0800, true, false},
        {"fraction, option off", 17, 0, 0, false, false},
        {"fraction, other option", 17, 0, 0x2000, false, false},
        {"root, option on", 18, 0, 0x2000, true, false},
        {"root, fraction option", 18, 0, 0x0800, false, false},
        {"linked line, option on", 0, 0, 0x1000, true, false},
        {"linked line, option off", 0, 0, 0, false, false},
        {"single line, option on", 1, 0, 0x1000, false, true},
        {"low kind byte", 17, 0x0004, 0x0800, false, true},
    };
    for (const Case& c : cases)
    {
        FormulaSheet fs;
        fs.sheet().m_dwFormulaOptions = c.options;
        std::unique_ptr<esTextItem> outer;
        std::unique_ptr<esEquBox> standalone;
        esEquBox* holder = nullptr;
        if (c.outerType == 17)
            outer = MakeFraction(fs, 0, kNum, kDen);
        else if (c.outerType == 18)
        {
            outer = std::make_unique<esTmplRoot>();
            outer->AddChild(2, 0);
        }
        if (outer)
            holder = outer->box(0);
        else
        {
            standalone = std::make_unique<esEquBox>();
            standalone->AddLines(c.outerType == 0 ? 2 : 1);
            holder = standalone.get();
        }
        auto owned = MakeFraction(fs, c.innerKind, kNum, kDen);
        esTmplFrac* inner = owned.release();
        holder->GetFirst()->AppendChrObj(inner);
        ASSERT_EQ(holder->GetFirst(), inner->GetParent()) << c.label;

        inner->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        EXPECT_EQ(c.nested, (inner->GetStyle() & 0x0100) != 0) << c.label;
        const WORD wantStyle = c.nested ? 5 : (c.innerKind & 0xF0 ? 0x8015 : 16);
        EXPECT_EQ(wantStyle, inner->box(0)->GetFlags()) << c.label;
        EXPECT_EQ(wantStyle, inner->box(1)->GetFlags()) << c.label;
        EXPECT_EQ(c.shifted ? -50 : 0, inner->box(0)->m_nY) << c.label;
    }
}

// The style words the kind gives the boxes, and their reset when layout changes the kind.
TEST(FractionLayout, BoxStyleWordsFollowTheKind)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        WORD style;
    } cases[] = {{0, 16}, {0x0001, 16}, {0x0004, 16}, {0x0010, 0x8015}, {0x0020, 20}, {0x0024, 20}, {0x0040, 0x8015}};
    for (const auto& c : cases)
    {
        esTmplFrac frac;
        frac.CreateItem(c.kind, &fs.sheet());
        ASSERT_EQ(2, frac.GetBoxCount());
        EXPECT_EQ(c.kind, frac.GetStyle());
        EXPECT_EQ(c.style, frac.box(0)->GetFlags()) << c.kind;
        EXPECT_EQ(c.style, frac.box(1)->GetFlags()) << c.kind;
        EXPECT_EQ(1u, frac.box(1)->GetLineCount());
    }
    // Laid out at level 1 the plain fraction turns nested; back at level 0 it is plain again.
    auto frac = MakeFraction(fs, 0, kNum, kDen);
    frac->RecalcLayout(nullptr, &fs.sheet(), 1, 1.0f);
    EXPECT_EQ(0x0100, frac->GetStyle());
    EXPECT_EQ(5, frac->box(0)->GetFlags());
    frac->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(0, frac->GetStyle());
    EXPECT_EQ(0, frac->box(1)->GetFlags());
}

// A layout pass does nothing for a laid-out fraction whose kind stays; an edit in a box (which
// marks the fraction through its parents) brings the layout back.
TEST(FractionLayout, OnlyAMarkedFractionIsLaidOutAgain)
{
    FormulaSheet fs;
    auto frac = MakeFraction(fs, 0, kNum, kDen);
    frac->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    frac->box(1)->m_nX = 12345;
    frac->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(12345, frac->box(1)->m_nX);
    frac->box(1)->GetFirst()->SetModifiedFlags(0);
    EXPECT_TRUE(frac->IsModified());
    // An edited line is measured again through its font; the test gives it its size back, as it
    // gives every line here, so that only the fraction's own layout is under test.
    static_cast<eqtest::MeasuredLine*>(frac->box(1)->GetFirst())->Measure({kDen.width}, kDen.ascent, kDen.descent);
    EXPECT_TRUE(frac->IsModified());
    frac->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(200, frac->box(1)->m_nX);
    EXPECT_EQ(1, frac->CheckDynamicChange());
    EXPECT_TRUE(frac->IsModified());
}

// Without a font for its index the fraction lays out as the 100-unit font its rule assumes;
// without a sheet or without boxes it lays out without touching either.
TEST(FractionLayout, MissingFontSheetOrBoxesNeverFail)
{
    FormulaSheet fs;
    auto frac = MakeFraction(fs, 0, kNum, kDen);
    frac->ResetFont(500, nullptr);
    frac->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    // H = 100: u 20, gap 12 above, axis 30; below, the denominator's own leading of 125.
    EXPECT_EQ((Geometry{1042, 1095, 740, 10, 5, 1012, 735, 1012, 120, -5, 20, 1142}), Measure(*frac));
    ASSERT_NE(nullptr, frac->GetBezierBox());
    EXPECT_EQ(100, frac->GetBezierBox()->GetHead()->GetSize());

    frac->SetModifiedFlags(0);
    frac->RecalcLayout(nullptr, nullptr, 0, 1.0f);
    EXPECT_EQ(100, frac->GetBezierBox()->GetHead()->GetSize());

    esTmplFrac bare;
    bare.RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(0, bare.Height());
    EXPECT_EQ(0, bare.Width());
}

// The shared script shifts, all in integers with every float part of h truncated (at h = 333:
// 0.05 h = 16, 0.15 h = 49, 0.25 h = 83, 0.3 h = 99, 0.35 h = 116).
TEST(ScriptShifts, SubAndSuperscriptTables)
{
    const struct
    {
        int h, baseDescent, scriptAscent, want;
    } subs[] = {
        {1000, 200, 300, 150}, // the floor 0.15 h
        {1000, 300, 300, 250}, // the base's descent less 0.05 h
        {1000, 100, 800, 550}, // a tall script: its ascent less 0.25 h
        {333, 0, 0, 49},
        {333, 100, 200, 117},
    };
    for (const auto& c : subs)
        EXPECT_EQ(c.want, CalcSubscriptShift(c.h, c.baseDescent, c.scriptAscent)) << c.h << " " << c.baseDescent;

    const struct
    {
        int h, baseAscent, offset, scriptDescent, want;
    } supers[] = {
        {1000, 800, 0, 200, 500}, // a deep script: 0.3 h plus its descent
        {1000, 800, 10, 100, 460}, // the base's ascent less 0.35 h, plus the offset
        {1000, 200, 0, 0, 350},    // the floor 0.35 h
        {333, 400, 5, 300, 404},
        {333, 0, 0, 0, 116},
    };
    for (const auto& c : supers)
        EXPECT_EQ(c.want, CalcSuperscriptShift(c.h, c.baseAscent, c.offset, c.scriptDescent)) << c.h << " " << c.baseAscent;
}

// The plain text puts each box in its own parentheses; the calculator text one pair around
// both, a box that is more than one operand keeping its own; EML writes the tag and the boxes.
TEST(FractionText, PlainCalculatorAndEmlForms)
{
    FormulaSheet fs;
    auto frac = MakeFraction(fs, 0, kNum, kDen);
    EXPECT_EQ(u"(1)/(2)", eqtest::PlainText(*frac));

    zwstr calc;
    ASSERT_EQ(1, frac->GetArithmeticType(calc));
    EXPECT_EQ(std::u16string(u"(1/2)"), std::u16string(calc.GetString(), calc.GetLength()));

    frac->box(0)->GetFirst()->InsertString(u"+3", 2, 7, -1);
    zwstr sum;
    ASSERT_EQ(1, frac->GetArithmeticType(sum));
    EXPECT_EQ(std::u16string(u"((1+3)/2)"), std::u16string(sum.GetString(), sum.GetLength()));

    // A box of two lines has no arithmetic form.
    frac->box(1)->AddLines(1);
    zwstr none;
    EXPECT_EQ(0, frac->GetArithmeticType(none));

    esTmplFrac bare;
    EXPECT_EQ(0, bare.GetArithmeticType(none));
    EXPECT_EQ(u"()/()", eqtest::PlainText(bare));

    auto eml = MakeFraction(fs, 0, kNum, kDen);
    ndSheet sheet(0);
    ndNode* node = emltest::EmlNode(*eml, sheet);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(u"\\frac", node->GetName());
    std::vector<std::u16string> boxes;
    ASSERT_NO_FATAL_FAILURE(emltest::LineTexts(*node, boxes));
    EXPECT_EQ((std::vector<std::u16string>{u"1", u"2"}), boxes);

    // A fraction in the numerator writes its own group inside the numerator's line.
    eml->box(0)->GetFirst()->AppendChrObj(MakeFraction(fs, 0, kNum, kDen).release());
    ndLine* outer = sheet.new_line(0);
    {
        ndBuff buff(&sheet, outer);
        node = eml->MakeEml(&buff, 0);
    }
    ASSERT_NE(nullptr, node);
    const ndLine* numerator = dynamic_cast<const ndLine*>(node->GetChildren().first());
    ASSERT_NE(nullptr, numerator);
    const ndItem* first = numerator->GetNodes().first();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(u"1", dynamic_cast<const ndTxt*>(first)->GetText());
    const ndNode* inner = dynamic_cast<const ndNode*>(first->next());
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(u"\\frac", inner->GetName());
}

// A copy takes the boxes, not the layout: it is marked, without decoration, until laid out.
TEST(FractionCreation, CopiesAreLaidOutAfresh)
{
    FormulaSheet fs;
    auto source = MakeFraction(fs, 0x0002, kNum, kDen);
    auto target = MakeFraction(fs, 0, kDen, kNum);
    source->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    target->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    target->CopyFrom(source.get(), nullptr);
    EXPECT_TRUE(target->IsModified());
    EXPECT_EQ(nullptr, target->GetBezierBox());
    EXPECT_EQ(0x0002, target->GetStyle());
    EXPECT_TRUE(target->IsEqual(source.get(), nullptr));
    EXPECT_EQ(u"(1)/(2)", eqtest::PlainText(*target));
}

// The stored form is the item's: type code, font, kind, a box count of two and the boxes. On
// loading the old compact kind is mended, the nesting bit dropped, and damage of any kind
// raises the memory exception and leaves no boxes behind.
TEST(FractionStorage, StoredFormRoundTripsMendsAndRefusesDamage)
{
    FormulaSheet fs;
    auto frac = MakeFraction(fs, 0x0001, kNum, kDen);
    const std::vector<BYTE> bytes = estest::StoreBytes(*frac);
    const WORD font = fs.templateFont;
    const std::vector<BYTE> prefix{0x11, 0x00, (BYTE)(font & 0xFF), (BYTE)(font >> 8), 0x01, 0x00, 0x02};
    ASSERT_GT(bytes.size(), prefix.size());
    EXPECT_EQ(prefix, std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)prefix.size()));

    esTmplFrac loaded;
    ASSERT_TRUE(Load(bytes, loaded));
    EXPECT_EQ(0x0001, loaded.GetStyle());
    EXPECT_EQ(u"(1)/(2)", eqtest::PlainText(loaded));
    EXPECT_TRUE(loaded.IsEqual(frac.get(), nullptr));
    EXPECT_EQ(&loaded, loaded.box(1)->GetParent());

    const struct
    {
        WORD stored;
        WORD loaded;
        WORD style;
    } mends[] = {{0x0030, 0x0024, 20}, {0x0100, 0x0000, 16}, {0x0101, 0x0001, 16}, {0x0024, 0x0024, 20}};
    for (const auto& m : mends)
    {
        auto source = MakeFraction(fs, 0, kNum, kDen);
        source->SetStyle(m.stored);
        source->SetChildSize();
        esTmplFrac mended;
        ASSERT_TRUE(Load(estest::StoreBytes(*source), mended)) << m.stored;
        EXPECT_EQ(m.loaded, mended.GetStyle()) << m.stored;
        EXPECT_EQ(m.style, mended.box(0)->GetFlags()) << m.stored;
    }

    // Every truncation raises.
    ExpectEveryCutRefused<esTmplFrac>(bytes);
    // So does any box count but two, even when the boxes are all there.
    const std::vector<BYTE> threeBytes = StoredWithBoxes(0x11, 0, 3);
    for (BYTE count : {0, 1, 3})
    {
        std::vector<BYTE> damagedBytes = count == 3 ? threeBytes : bytes;
        damagedBytes[6] = count;
        EXPECT_TRUE(LoadRefused<esTmplFrac>(damagedBytes)) << (int)count;
    }
}

// Message 270 with the fraction bits marks a laid-out fraction of a plain kind modified; other
// bits or a kind of its own leave it as it is.
TEST(FractionMessages, FormulaStyleChangeMarksPlainFractions)
{
    const struct
    {
        WORD kind;
        UINT_PTR flags;
        bool marked;
    } cases[] = {{0, 0x10000000, true}, {0, 0x20000000, true}, {0x0100, 0x30000000, true},
                 {0, 0x00000001, false}, {0x0001, 0x30000000, false}, {0x0010, 0x10000000, false}};
    for (const auto& c : cases)
    {
        FormulaSheet fs;
        auto frac = MakeFraction(fs, c.kind, kNum, kDen);
        frac->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        frac->SetStyle(c.kind);
        ASSERT_FALSE(frac->IsModified());
        frac->SendEpMessage(&fs.sheet(), 270, c.flags, 0);
        EXPECT_EQ(c.marked, frac->IsModified() != 0) << c.kind << " " << c.flags;
    }
}

// The importer's box becomes the two boxes only when it holds exactly two lines.
TEST(FractionCreation, ImportedBoxOfTwoLinesOnly)
{
    FormulaSheet fs;
    for (int lines : {1, 2, 3})
    {
        esEquBox source;
        source.AddLines(lines);
        esTmplFrac frac;
        const int accepted = frac.CreateForMSEQ(&source, &fs.sheet(), 0xFFFF);
        EXPECT_EQ(lines == 2 ? 1 : 0, accepted) << lines;
        EXPECT_EQ(lines == 2 ? 2 : 0, frac.GetBoxCount()) << lines;
        EXPECT_EQ(lines == 2 ? 0u : (UINT)lines, source.GetLineCount()) << lines;
        if (lines != 2) continue;
        EXPECT_EQ(0, frac.GetStyle());
        EXPECT_EQ(16, frac.box(1)->GetFlags());
        EXPECT_EQ(frac.box(1), frac.box(1)->GetFirst()->GetParent());
    }
    EXPECT_EQ(0, esTmplFrac().CreateForMSEQ(nullptr, &fs.sheet(), 0));
}

// A drawn fraction's rule covers its pixels: 40 units thick (1000 / 25) at the rule's height,
// from x1 to x2 after the template's position; a fraction still marked draws nothing. Loaded
// into the scene, the rule is one pen 50 wide (1000 / 20) and one two-point path.
TEST(FractionDrawing, RuleLandsAtItsPixelsAndInTheScene)
{
    FormulaSheet fs;
    auto frac = MakeFraction(fs, 0, kNum, kDen);
    testsupport::DibSurface surface{200, 200};
    eg_gui::GDC dc{surface.dc()};
    formulatest::WhiteAtTwentyUnitsAPixel(surface, dc);
    {
        esRender render(&dc, &fs.sheet());
        frac->Draw(&render, nullptr, 400, 200, 0, 1.0f);
    }
    EXPECT_EQ(0, surface.CountNot(0xFFFFFFFF));

    frac->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    {
        esRender render(&dc, &fs.sheet());
        frac->Draw(&render, nullptr, 400, 200, 0, 1.0f);
    }
    surface.SavePng(testsupport::OutputDir() + "/fraction_rule.png");
    // The rule: x from 450 to 1450, y 1320 (pixels 22.5 to 72.5 at row 66), two pixels thick.
    const int row = (200 + 1120) / 20;
    for (int x : {25, 47, 70}) EXPECT_NE(0xFFFFFFFFu, surface.Pixel(x, row)) << x;
    for (int x : {15, 80}) EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(x, row)) << x;
    EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(47, row - 4));
    EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(47, row + 4));

    // The template loads as a subject of its own under the given one, holding its rule.
    elfPage page(nullptr);
    elfSubject* root = page.AddPage(nullptr, 0);
    frac->Load(&page, root, 400, 200, 0, 1.0f);
    ASSERT_EQ(1, root->GetChildCount());
    const elfSubject& subject = *root->GetChild(0);
    EXPECT_EQ(frac.get(), subject.GetObject());
    ASSERT_EQ(2, subject.GetCount());
    const elfPen* pen = dynamic_cast<const elfPen*>(subject.GetAt(0));
    ASSERT_NE(nullptr, pen);
    EXPECT_FLOAT_EQ(50.0f, pen->GetWidth());
    const elfPathGeometry* path = dynamic_cast<const elfPathGeometry*>(subject.GetAt(1));
    ASSERT_NE(nullptr, path);
    ASSERT_EQ(1u, path->GetFigures().size());
    const auto& points = path->GetFigures()[0].points;
    ASSERT_EQ(2u, points.size());
    EXPECT_EQ(450, points[0].x);
    EXPECT_EQ(1320, points[0].y);
    EXPECT_EQ(1450, points[1].x);
}

// While a formula is edited, its outermost template is underlined in gray unless the caret's
// line stands directly in one of that template's own boxes.
TEST(FractionDrawing, TheEditedFormulaIsUnderlined)
{
    FormulaSheet fs;
    for (bool innerActive : {true, false})
    {
        esPara para;
        esTmplFrac* outer = MakeFraction(fs, 0, kNum, kDen).release();
        para.AppendChrObj(outer);
        esTmplFrac* inner = MakeFraction(fs, 0, kNum, kDen).release();
        outer->box(0)->GetFirst()->AppendChrObj(inner);
        outer->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);

        testsupport::DibSurface surface{200, 200};
        eg_gui::GDC dc{surface.dc()};
        formulatest::WhiteAtTwentyUnitsAPixel(surface, dc);
        {
            esRender render(&dc, &fs.sheet());
            render.SetActiveEqu(innerActive ? inner->box(1)->GetFirst() : outer->box(1)->GetFirst());
            ASSERT_EQ(outer, render.GetEquAnchor());
            esDrawInfo info(&render);
            outer->Draw(&render, &info, 400, 200, 0, 1.0f);
        }
        // The underline runs one pixel thick along the bottom of the template (which falls on a
        // pixel boundary here), from x 400 over the template's width, as its numerator (holding
        // the inner fraction) measures it.
        const int bottom = (200 + outer->Height()) / 20;
        const int end = (400 + outer->Width()) / 20;
        ASSERT_GT(end, 72);
        int gray = 0;
        for (int y = bottom - 1; y <= bottom; y++)
            for (int x : {25, 47, 70}) gray += testsupport::NearColor(0xFFAAAAAA, surface.Pixel(x, y), 8);
        EXPECT_EQ(innerActive ? 3 : 0, gray);
        EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(end + 2, bottom - 1));
    }
}
