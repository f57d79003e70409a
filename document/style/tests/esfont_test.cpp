#include <gtest/gtest.h>
#include <vector>
#include "document/core/escolorset.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfont.h"

namespace
{
std::vector<DWORD> Pattern(esFont& f)
{
    const FONT_PATTERN* p = f.GetPatternInfo();
    std::vector<DWORD> out;
    for (int i = 0; i < 3; i++)
    {
        out.push_back(p[i]);
        if (p[i] & 0xF) break;
    }
    return out;
}
} // namespace

TEST(FontFields, DefaultsFlagsAndPixelHeight)
{
    esFont f;
    EXPECT_EQ(f.m_nHeight, 1050);
    EXPECT_EQ(f.m_wFontID, 0xFFFF);
    EXPECT_EQ(f.m_crColor, 0xFF01u);
    EXPECT_EQ(f.GetFontHeight(), 1481);
    f.m_fScale = 0.5f;
    EXPECT_EQ(f.GetFontHeight(), 740);
    f.m_dwFlags = 0x800003;
    EXPECT_EQ(f.Is(0x2), 0x2u);
    EXPECT_EQ(f.Is(0x10), 0u);
    EXPECT_EQ(f.IsLocked(), 1);
    f.m_dwFlags = 0x3;
    EXPECT_EQ(f.IsLocked(), 0);
}

// One pass per effect, values in pixels of the 1481-pixel height, truncated; the list ends at
// the first non-zero kind.
// What the table proves: the chosen face goes to the Asian or Latin face (or both), and the main
// face follows it only when it is then neither of the two.
TEST(FontFields, SettingAFamilyKeepsTheMainFaceOneInUse)
{
    const struct
    {
        WORD main, asian, latin;
        WORD id;
        int latinFlag, asianFlag;
        WORD expectMain, expectAsian, expectLatin;
    } cases[] = {
        {1, 2, 1, 3, 1, 0, 3, 2, 3},       // the main face was the Latin one: it follows
        {1, 2, 1, 3, 0, 1, 1, 3, 1},       // the main face is still the Latin one
        {1, 2, 3, 4, 0, 1, 4, 4, 3},       // a main face neither of them takes the new one
        {1, 0xFFFF, 0xFFFF, 5, 1, 1, 5, 5, 5},
        {1, 2, 3, 1, 1, 0, 1, 2, 1},       // the main face chosen again
        {1, 2, 3, 7, 0, 0, 7, 2, 3},       // nothing set, yet the main face is neither
    };
    for (const auto& c : cases)
    {
        esFont f;
        f.m_wFontID = c.main;
        f.m_wRefFont1 = c.asian;
        f.m_wRefFont2 = c.latin;
        f.SetFontFamily(c.id, c.latinFlag, c.asianFlag);
        EXPECT_EQ(f.m_wFontID, c.expectMain) << c.id << " " << c.latinFlag << c.asianFlag;
        EXPECT_EQ(f.m_wRefFont1, c.expectAsian) << c.id << " " << c.latinFlag << c.asianFlag;
        EXPECT_EQ(f.m_wRefFont2, c.expectLatin) << c.id << " " << c.latinFlag << c.asianFlag;
    }
}

TEST(FontFields, EffectPatternsForEachCombination)
{
    struct Case
    {
        DWORD flags;
        std::vector<DWORD> pattern;
    };
    const Case cases[] = {
        {0, {0x3}},
        {ES_FONT_SHADOW, {0x2C20, 0x3}},
        {ES_FONT_EMBOSS, {0x2C40, 0x3}},
        {ES_FONT_ENGRAVE, {0xFFFFD440, 0x3}},
        {ES_FONT_EMBOSS | ES_FONT_ENGRAVE, {0x2C30, 0x3}},
        // v = 66.6; shadow pass 22.2 - 66.6 = -44.4.
        {ES_FONT_EMBOSS | ES_FONT_SHADOW, {0x4240, 0xFFFFD450, 0x3}},
        {ES_FONT_HOLLOW, {0x1D01}},
        {ES_FONT_HOLLOW | ES_FONT_SHADOW, {0x3B20, 0x1D01}},
        {ES_FONT_HOLLOW | ES_FONT_EMBOSS, {0x4A40, 0x1D02}},
        {ES_FONT_HOLLOW | ES_FONT_ENGRAVE, {0xFFFFB640, 0x1D02}},
        // g = 118.5, then 74.05 - 118.5.
        {ES_FONT_HOLLOW | ES_FONT_EMBOSS | ES_FONT_SHADOW, {0x7620, 0xFFFFD440, 0x1D02}},
        // Engrave alone under a shadow: only the shadow pass.
        {ES_FONT_HOLLOW | ES_FONT_ENGRAVE | ES_FONT_SHADOW, {0x4A20, 0x1D02}},
    };
    for (const Case& c : cases)
    {
        esFont f;
        f.m_dwFlags = c.flags;
        EXPECT_EQ(Pattern(f), c.pattern) << std::hex << c.flags;
    }
    esFont f;
    const FONT_PATTERN* first = f.GetPatternInfo();
    EXPECT_EQ(f.GetPatternInfo(), first) << "kept until the format changes";
    f.m_dwFlags = ES_FONT_SHADOW;
    f.ClearPatternInfo();
    EXPECT_EQ(Pattern(f), (std::vector<DWORD>{0x2C20, 0x3}));
}

TEST(ColourScheme, SlotsResolutionAndTheActiveScheme)
{
    esColorScheme scheme;
    scheme.SetSchemeColor(1, 0xFF102030);
    scheme.SetSchemeColor(13, 0xFF445566);
    scheme.SetSchemeColor(0, 0xFF445566);
    EXPECT_EQ(scheme.GetSchemeColor(0), 0u);
    EXPECT_EQ(scheme.GetSchemeColor(1), 0xFF102030u);
    EXPECT_EQ(scheme.GetSchemeColor(13), 0xFF000000u);
    EXPECT_EQ(scheme.GetColor(0xFF01), 0xFF102030u);
    EXPECT_EQ(scheme.GetColor(0x80FF01), 0xFF102030u) << "bit 23 with no percentage";
    EXPECT_EQ(scheme.GetColor(0x12345678), 0x12345678u);
    EXPECT_EQ(scheme.GetColor(0xFF0E), 0u);

    DWORD saved[12];
    int swap = esColorSet::GetColors(saved);
    DWORD colors[12] = {0xFF000000, 0xFFFFFFFF, 0xFF123456};
    esColorSet::SetColors(colors, 12, 1);
    esColorScheme* active = esColorScheme::GetActiveColorScheme();
    EXPECT_EQ(active->GetSchemeColor(3), 0xFF123456u);
    EXPECT_EQ(active->IsSwap(), 1);
    EXPECT_EQ(active->GetColor(0x8003), esColorSet::GetColor(0x8003));
    esColorSet::SetColors(saved, 12, swap);
    EXPECT_EQ(esColorScheme::GetActiveColorScheme(), active);
    EXPECT_EQ(active->IsSwap(), swap);
}

// The requested style (what the font dialog sets) counts as well as the applied one; a math
// format's italic is its applied bit alone.
TEST(FontMetrics, LogicalFontWeightAndSlantFromEitherStyleWord)
{
    struct Case { DWORD flags; LONG weight; BYTE italic; } cases[] = {
        {0, FW_NORMAL, 0},
        {ES_FONT_BOLD, FW_BOLD, 0},
        {ES_FONT_TYPE_BOLD, FW_BOLD, 0},
        {ES_FONT_TYPE_ITALIC, FW_NORMAL, 1},
        {ES_FONT_ITALIC | ES_FONT_TYPE_BOLD, FW_BOLD, 1},
        {ES_FONT_KIND_MATH | ES_FONT_TYPE_ITALIC, FW_NORMAL, 0},
        {ES_FONT_KIND_MATH | ES_FONT_ITALIC | ES_FONT_TYPE_BOLD, FW_BOLD, 1},
    };
    for (const Case& c : cases)
    {
        esFont f;
        f.m_nHeight = 1050;
        f.m_dwFlags = c.flags;
        LOGFONTW lf;
        f.GetLogFontEx(&lf, 0xFFFF);
        EXPECT_EQ(c.weight, lf.lfWeight) << std::hex << c.flags;
        EXPECT_EQ(c.italic, lf.lfItalic) << std::hex << c.flags;
    }
}

TEST(FontMetrics, LogicalFontMatrixAndUnderlineOffsets)
{
    esFont f;
    f.m_nHeight = 1050;
    f.m_fScale = 2.0f;
    f.m_dwFlags = ES_FONT_BOLD | ES_FONT_UNDERLINE;
    LOGFONTW lf;
    f.GetLogFontEx(&lf, 0xFFFF);
    EXPECT_EQ(-(LONG)(2100 * 1.41111111), lf.lfHeight);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_EQ(0, lf.lfItalic);
    EXPECT_EQ(0, lf.lfUnderline);
    EXPECT_EQ(4, lf.lfPitchAndFamily);

    EXPECT_EQ(nullptr, f.GetMatrix());
    f.m_wWidth = 100;
    EXPECT_EQ(nullptr, f.GetMatrix());
    f.m_wWidth = 80;
    const Gdiplus::Matrix* m = f.GetMatrix();
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(m, f.GetMatrix()) << "kept by the format";
    float e[6];
    m->GetElements(e);
    EXPECT_FLOAT_EQ(0.8f, e[0]);
    EXPECT_FLOAT_EQ(1.0f, e[3]);
    f.m_wWidth = 120;
    f.GetMatrix()->GetElements(e);
    EXPECT_FLOAT_EQ(1.2f, e[0]);

    // The underline's drop; its thickness by underline type (P = 1481 at 10.5 pt).
    EXPECT_EQ(f.GetFontHeight() / 20, f.GetUnderOffY(0));
    const struct
    {
        DWORD type;
        int height;
    } types[] = {{0, 74 * 2}, {1, 222 * 2}, {12, 74 * 2}, {13, 118 * 2}, {14, 118 * 2}, {15, 177 * 2}};
    for (const auto& t : types)
    {
        f.m_dwFlags = ES_FONT_UNDERLINE | (t.type << 8);
        EXPECT_EQ(t.height, f.GetUnderLineHeight()) << t.type;
    }
    f.m_dwFlags = 0;
    EXPECT_EQ(0, f.GetUnderLineHeight());
    // Emphasis dots sit half a height down, less half a dot unless embossed or shadowed.
    f.m_dwFlags = ES_FONT_SHADOW;
    EXPECT_EQ(f.GetFontHeight() >> 1, f.GetUnderOffY(1));
    f.m_dwFlags = 0;
    EXPECT_EQ((f.GetFontHeight() >> 1) - f.GetZZH_Width() / 2, f.GetUnderOffY(1));
}

// The size steps: the table below 10400, whole points above it, half points otherwise, always
// within 500 and 20000.
TEST(FontSizes, EachStepMovesToTheNextSize)
{
    const struct
    {
        int height;
        DWORD step;
        int expected;
    } cases[] = {
        {10450, 0x10000000, 11400}, {19900, 0x10000000, 20000}, {20000, 0x10000000, 20000},
        {1050, 0x10000000, 1100},   {10400, 0x10000000, 11400}, {12000, 0x20000000, 11000},
        {12345, 0x20000000, 12000}, {1050, 0x20000000, 1000},   {500, 0x20000000, 500},
        {400, 0x20000000, 500},     {1075, 0x40000000, 950},    {520, 0x40000000, 500},
        {1075, 0x8000000, 1150},    {19990, 0x8000000, 20000},
    };
    for (const auto& c : cases)
    {
        esFont f;
        f.m_nHeight = c.height;
        f.IncOrDescFontSize(c.step);
        EXPECT_EQ(f.m_nHeight, c.expected) << c.height << " step " << std::hex << c.step;
    }
}

// Applying a format takes exactly the selected parts; strike kinds exclude each other; an
// extra-font format keeps its code; a size bit changes only the height.
TEST(FontApply, WritePropTakesTheSelectedParts)
{
    esFont source;
    source.m_dwFlags = ES_FONT_DSTRIKE | ES_FONT_SHADOW | ES_FONT_TYPE_BOLD | 0x1300;
    source.m_nHeight = 2000;
    source.m_crColor = 0xFF00FF00;
    source.m_crBack = 0xFF0000FF;
    source.m_wWidth = 80;
    source.m_wEdge = 9;
    source.m_nShift = 100;

    esFont f;
    f.m_dwFlags = ES_FONT_STRIKE;
    f.WriteProp(u'a', &source, 0x80 | 0x10 | 0x400 | 0x8 | 0x4, 0);
    EXPECT_EQ(f.m_dwFlags, (DWORD)(ES_FONT_DSTRIKE | ES_FONT_SHADOW | ES_FONT_BOLD));
    EXPECT_EQ(f.m_nHeight, 2000);
    EXPECT_EQ(f.m_crColor, 0xFF00FF00u);
    EXPECT_EQ(f.m_crBack, 0u) << "not selected";

    esFont underline;
    underline.WriteProp(u'a', &source, 0x4000 | 0x20 | 0x400000 | 0x100 | 0x800000, 0);
    EXPECT_EQ(underline.m_dwFlags, 0x1300u);
    EXPECT_EQ(underline.m_crBack, 0xFF0000FFu);
    EXPECT_EQ(underline.m_nShift, 100);
    EXPECT_EQ(underline.m_wWidth, 80);
    EXPECT_EQ(underline.m_wEdge, 9);

    esFont extra;
    extra.m_dwFlags = ES_FONT_EXTRA;
    extra.m_wEdge = 3;
    extra.WriteProp(u'a', &source, 0x100 | 0x800000, 0);
    EXPECT_EQ(extra.m_wEdge, 3);
    EXPECT_EQ(extra.m_wWidth, 0);

    esFont sized;
    sized.WriteProp(u'a', nullptr, 0x10000000 | 0x10, 0);
    EXPECT_EQ(sized.m_nHeight, 1100);

    // The base group: colour follows the base colour unless the shield keeps the kind's colour.
    source.m_crBase = 0xFF123456;
    esFont math;
    math.SetType(ES_FONT_KIND_MATH);
    math.WriteProp(u'x', &source, 0x100000, 0x8);
    EXPECT_EQ(math.m_crBase, 0xFF123456u);
    EXPECT_EQ(math.m_crColor, ES_FONT_AUTO_COLOR) << "shielded";
    math.WriteProp(u'x', &source, 0x100000, 0);
    EXPECT_EQ(math.m_crColor, 0xFF123456u);
    // A character that is no math character leaves math text when asked.
    math.WriteProp(u'中', &source, 0x1000000 | 0x20, 0);
    EXPECT_EQ(math.GetType(), (DWORD)ES_FONT_KIND_PLAIN);
}

// The shield decides per kind whether formatting may change face and colour.
TEST(FontApply, CheckModifierReadsTheKindsShieldBits)
{
    const struct
    {
        DWORD kind;
        DWORD options;
        int face;
        int colour;
    } cases[] = {
        {ES_FONT_KIND_PLAIN, 0, 1, 1},    {ES_FONT_KIND_PLAIN, 0x3, 0, 0},   {ES_FONT_KIND_MATH, 0x4, 0, 1},
        {ES_FONT_KIND_MATH, 0x8, 1, 0},   {ES_FONT_KIND_CUSTOM1, 0x10, 0, 1}, {ES_FONT_KIND_CUSTOM2, 0x80, 1, 0},
        {ES_FONT_KIND_DIMENSION, 0xFF, 1, 1},
    };
    for (const auto& c : cases)
    {
        int face = -1, colour = -1;
        DWORD answer = esFont::CheckModifier(7, c.kind, c.options, face, colour);
        EXPECT_EQ(face, c.face) << std::hex << c.kind << " " << c.options;
        EXPECT_EQ(colour, c.colour) << std::hex << c.kind << " " << c.options;
        EXPECT_EQ(answer, c.face ? 7u : c.kind);
    }
}

// Derived copies: the kind constructor drops bold and italic, InheritClone also the kind and
// takes the base colour.
TEST(FontFields, KindCopiesAndInheritedClones)
{
    esFont f;
    f.m_dwFlags = ES_FONT_BOLD | ES_FONT_ITALIC | ES_FONT_SHADOW | ES_FONT_KIND_CUSTOM1 | ES_FONT_LOCKED;
    f.m_crColor = 0xFF111111;
    f.m_crBase = 0xFF222222;
    esFont kind(&f, ES_FONT_KIND_MATH);
    EXPECT_EQ(kind.m_dwFlags, (DWORD)(ES_FONT_SHADOW | ES_FONT_KIND_MATH | ES_FONT_LOCKED));
    EXPECT_EQ(kind.m_wIndex, 0xFFFF);
    esFont* clone = f.InheritClone(ES_FONT_KIND_CUSTOM2);
    EXPECT_EQ(clone->m_dwFlags, (DWORD)(ES_FONT_SHADOW | ES_FONT_KIND_CUSTOM2));
    EXPECT_EQ(clone->m_crColor, 0xFF222222u);
    delete clone;
}

// The dialogs' bag: the short form stops after the colours and height, level 7 adds strike,
// underline and kind; formats that differ mark the item.
TEST(FontProps, ReadFontPropAddsTheItemsOfItsLevel)
{
    esFont f;
    f.m_dwFlags = ES_FONT_UNDERLINE | 0x200 | ES_FONT_KIND_MATH;
    f.m_nShift = -20;
    const auto ids = [](esPropGroup* g) {
        std::vector<WORD> out;
        g->EnumItemInfo([&out](WORD id, int) {
            out.push_back(id);
            return 0;
        });
        return out;
    };
    esPropGroup low(20480), shortForm(20480), level3(20480), full(20480);
    f.ReadFontProp(&low, 2, 0);
    EXPECT_TRUE(ids(&low).empty());
    f.ReadFontProp(&shortForm, 7, 1);
    EXPECT_EQ(ids(&shortForm).size(), 9u);
    f.ReadFontProp(&level3, 3, 0);
    EXPECT_EQ(ids(&level3).size(), 9u + 11u);
    f.ReadFontProp(&full, 7, 0);
    EXPECT_EQ(ids(&full).size(), 9u + 11u + 5u);
    EXPECT_EQ(full.Find(20496)->GetDWordValue(), 3u) << "underline type 2, plus 1";
    EXPECT_EQ(full.Find(20501)->GetDWordValue(), 1u);
    EXPECT_EQ(full.Find(20518)->GetDWordValue(), 2u) << "negative shift";
    esFont other;
    other.ReadFontProp(&full, 7, 0);
    EXPECT_EQ(full.Find(20482)->GetModifyState(), 1) << "equal heights";
    EXPECT_EQ(full.Find(20501)->GetModifyState(), 2) << "kinds differ";
}

namespace
{
// A bag holding f's items with the listed ones changed by the dialog.
struct EditedBag
{
    explicit EditedBag(const esFont& f) { f.LoadFontProp(&manager, 0); }
    void Set(WORD id, DWORD value) { group()->UpdateItem(id, value, 1); }
    void Set(WORD id, int value) { group()->UpdateItem(id, value, 1); }
    esPropGroup* group() { return manager.GetPropGroup(20480, nullptr); }
    esPropManager manager;
};
} // namespace

// The short dialogs take back only what they changed: faces, bold and italic, colours, height.
TEST(FontProps, MinimodeTakesBackOnlyTheModifiedShortItems)
{
    esFont f;
    f.m_wFontID = f.m_wRefFont1 = f.m_wRefFont2 = 4;
    f.m_dwFlags = ES_FONT_ITALIC | ES_FONT_UNDERLINE;
    f.m_nShift = 15;
    EditedBag bag(f);
    bag.Set(20498, (DWORD)7);
    bag.Set(20487, (DWORD)1);
    bag.Set(20500, (DWORD)2);
    bag.Set(20482, 1400);
    bag.Set(20515, 99);
    f.WriteFontPropForMinimode(bag.group());
    EXPECT_EQ(f.m_wFontID, 7);
    EXPECT_EQ(f.m_wRefFont1, 7);
    EXPECT_EQ(f.m_wRefFont2, 4) << "the Latin face was not changed";
    EXPECT_EQ(f.m_dwFlags, (DWORD)(ES_FONT_BOLD | ES_FONT_TYPE_ITALIC | ES_FONT_UNDERLINE));
    EXPECT_EQ(f.m_nHeight, 1400);
    EXPECT_EQ(f.m_nShift, 15) << "no short item";
    EXPECT_EQ(f.m_crColor, ES_FONT_AUTO_COLOR);
}

// A drop cap keeps the changed face, styles, colours, effects and shift, at the default text
// height, and loses width, spacing, edge and every character-level flag.
TEST(FontProps, DropCapFormatsComeFromTheBagAtTheDefaultHeight)
{
    const LONG savedHeight = esSetting::m_defFont.lfHeight;
    esSetting::m_defFont.lfHeight = -1050;
    esFont f;
    f.m_wFontID = 4;
    f.m_nHeight = 3000;
    f.m_wWidth = 80;
    f.m_nSpacing = 20;
    f.m_wEdge = 2;
    f.m_dwFlags = ES_FONT_UNDERLINE | ES_FONT_STRIKE | ES_FONT_KIND_MATH | ES_FONT_EMPHASIS;
    esFont untouched;
    untouched.CopyFrom(f);
    untouched.WriteDropcapFontProp(nullptr);
    EXPECT_EQ(untouched.m_nHeight, 3000) << "no bag, nothing changes";

    EditedBag bag(f);
    bag.Set(20481, (DWORD)9);
    bag.Set(20487, (DWORD)3);
    bag.Set(20483, (DWORD)0xFF112233);
    bag.Set(20484, (DWORD)0xFF445566);
    bag.Set(20492, (DWORD)1);
    bag.Set(20515, -40);
    f.WriteDropcapFontProp(&bag.manager);
    EXPECT_EQ(f.m_wFontID, 9);
    EXPECT_EQ(f.m_nHeight, 1050);
    EXPECT_EQ(f.m_dwFlags, (DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC | ES_FONT_SHADOW)) << "emphasis dots are character-level";
    EXPECT_EQ(f.m_crColor, 0xFF112233u);
    EXPECT_EQ(f.m_crBack, 0xFF445566u);
    EXPECT_EQ(f.m_nShift, -40);
    EXPECT_EQ(f.m_wWidth + f.m_nSpacing + f.m_wEdge, 0);
    esSetting::m_defFont.lfHeight = savedHeight;
}
