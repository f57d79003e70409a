// Mark plans: which paragraphs start with a question head, the plan's words, and "exam.bss",
// byte for byte, with every damaged form of it refused without a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <string>
#include <vector>
#include <winsavehook.h>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/testing/userdata_fixture.h"
#include "document/core/ephost.h"
#include "document/exam/marks/esmarkplan.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "testsupport/testsupport.h"

using namespace testsupport;

namespace
{
std::string Narrow(const std::u16string& text)
{
    return U8(text);
}

// The selection word as its three fields make it.
DWORD Selection(const esMarkPlan& plan)
{
    // The type goes into bits 12 to 15, the level into bits 8 to 11 and the target into bits 4 to
    // 7, and the low four bits stay zero: type 3, level 4 and target 2 give 0x3420. Nothing is
    // masked here, so a getter that answered more than four bits would spill into its neighbour
    // and show up in the comparison.
    return (DWORD)(plan.GetSourceParaType() << 12 | plan.GetSourceParaLevel() << 8 | plan.GetTargetExamType() << 4);
}

// A paragraph with its text typed in, and optionally a bullet showing the given text; the
// bullet's style outlives the paragraph that points at it.
class TypedPara
{
public:
    explicit TypedPara(const std::u16string& text, const char16_t* bullet = nullptr, DWORD compos = 0)
    {
        // An empty text is not inserted at all, so the paragraph stays as its constructor made it.
        if (!text.empty()) para.InsertString(text.data(), (int)text.size(), 0, 0);
        if (bullet)
        {
            // The head is built for this very paragraph and this object's style, is given its
            // text, and only then is handed to the paragraph.
            auto* head = new esLineHead(&para, &number, nullptr);
            head->GetBullet()->SetText(zwstr(bullet));
            para.SetLineHead(head);
        }
        para.SetCompos(compos);
    }
    // Members are destroyed in reverse order of declaration, so number has to stay above para.
    // With the two swapped, the style would go first while the paragraph's head still pointed at
    // it.
    esBultStyle number{0};
    esPara para;
};

// The flag word is assigned whole and replaces whatever the constructor set, so a basis is enabled
// only if the caller passes bit 0. The type defaults to 0, the question head.
esHeadBasis Basis(const char16_t* prefix, int numberStyle, const char16_t* suffix, WORD flags, int type = 0)
{
    esHeadBasis basis(type);
    basis.m_strPrefix = zwstr(prefix);
    basis.m_nNumberStyle = numberStyle;
    basis.m_strSuffix = zwstr(suffix);
    basis.m_wFlags = flags;
    return basis;
}
} // namespace

// Each row: a basis, a paragraph (text and bullet) and what the paragraph match answers: the
// count of leading characters of the head, 0 when the bullet alone makes it, -1 for none.
TEST(HeadBasisMatch, ParagraphsAnswerTheLengthOfTheirHead)
{
    struct Row
    {
        const char* what;
        esHeadBasis basis;
        std::u16string text;
        const char16_t* bullet;
        int expected;
    };
    // The expected count is in code units of the paragraph's own text. Skipped spaces and object
    // marks count too, so "1 ." gives 3, and a full-width bracket counts as one. Characters shown
    // by the bullet do not count: with bullet "1" and text ". x" the head runs over both but the
    // answer is 1, and bullet "1." completes the head before the text begins, which gives 0. Since
    // 0 is a match, a caller must compare with -1 and not test for zero.
    const Row rows[] = {
        {"bracketed number", Basis(u"(", 1, u")", 1), u"(12)abc", nullptr, 4},
        {"an open head is no head", Basis(u"(", 1, u")", 1), u"(12", nullptr, -1},
        {"prefix folds case", Basis(u"A", 1, u".", 1), u"a1.x", nullptr, 3},
        {"case-sensitive prefix", Basis(u"A", 1, u".", 1 | ES_HB_PREFIX_CASE), u"a1.x", nullptr, -1},
        {"case-sensitive suffix", Basis(u"", 1, u"A", 1 | ES_HB_SUFFIX_CASE), u"1a", nullptr, -1},
        {"suffix folds case", Basis(u"", 1, u"A", 1), u"1a", nullptr, 2},
        {"walk stops after the head", Basis(u"", 1, u".", 1), u"1.2.", nullptr, 2},
        {"longest number wins", Basis(u"", 1, u"", 1), u"12a", nullptr, 2},
        {"dash levels", Basis(u"", 1, u"", 1 | ES_HB_LEVELS_DASH), u"2-3", nullptr, 3},
        {"dash levels refuse a dot", Basis(u"", 1, u"", 1 | ES_HB_LEVELS_DASH), u"2.3", nullptr, -1},
        {"dot levels", Basis(u"", 1, u"", 1 | ES_HB_LEVELS_DOT), u"2.3", nullptr, 3},
        {"dot levels refuse a dash", Basis(u"", 1, u"", 1 | ES_HB_LEVELS_DOT), u"2-3", nullptr, -1},
        {"either separator, dash", Basis(u"", 1, u"", 1 | 0x0300), u"2-3", nullptr, 3},
        {"either separator, dot", Basis(u"", 1, u"", 1 | 0x0300), u"2.3", nullptr, 3},
        {"two levels never match one", Basis(u"", 1, u".", 1 | ES_HB_LEVELS_DOT), u"2 x", nullptr, -1},
        {"two levels then suffix", Basis(u"", 1, u")", 1 | ES_HB_LEVELS_DASH), u"1-12)x", nullptr, 5},
        {"spaces skipped but counted", Basis(u"", 1, u".", 1 | ES_HB_NO_SPACES), u"1 .", nullptr, 3},
        {"spaces taken without the flag", Basis(u"", 1, u".", 1), u"1 .", nullptr, -1},
        {"a tab ends the walk", Basis(u"", 1, u".", 1), u"1\t.", nullptr, -1},
        {"object marks are skipped", Basis(u"", 1, u".", 1), u"\x01" u"1.", nullptr, 3},
        {"bullet completes the head", Basis(u"", 1, u".", 1), u"abc", u"1.", 0},
        {"bullet ignored under flag 1", Basis(u"", 1, u".", 1 | ES_HB_KEEP_BULLET), u"abc", u"1.", -1},
        {"bullet begins, text ends", Basis(u"", 1, u".", 1), u". x", u"1", 1},
        {"a foreign bullet", Basis(u"", 1, u".", 1), u"1.", u"x", -1},
        {"full-width brackets fold", Basis(u"(", 1, u")", 1), u"\uFF0812\uFF09abc", nullptr, 4},
        {"full-width digits and brackets", Basis(u"(", 2, u")", 1), u"\uFF08\uFF11\uFF12\uFF09", nullptr, 4},
        {"prefix tells widths", Basis(u"(", 2, u")", 1 | ES_HB_PREFIX_WIDTH), u"\uFF08\uFF11\uFF12\uFF09", nullptr,
         -1},
        {"suffix tells widths", Basis(u"(", 2, u")", 1 | ES_HB_SUFFIX_WIDTH), u"\uFF08\uFF11\uFF12\uFF09", nullptr,
         -1},
        {"ideographic space folds", Basis(u" ", 1, u"", 1), u"\u30007", nullptr, 2},
        {"full-width capital folds to an ASCII capital", Basis(u"a", 0, u"", 1), u"\uFF21", nullptr, -1},
        {"letters", Basis(u"", 3, u")", 1), u"b)x", nullptr, 2},
        {"digits are no letters", Basis(u"", 3, u")", 1), u"2)x", nullptr, -1},
        {"lead-in text without number", Basis(u"\u7B54\u6848", 0, u"\uFF1A", 1, 1), u"\u7B54\u6848:x", nullptr, 3},
        {"nothing to match", Basis(u"", 0, u"", 1), u"abc", nullptr, -1},
        {"empty paragraph", Basis(u"", 1, u".", 1), u"", nullptr, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A new paragraph for each row keeps the text and bullet of one row out of the next.
        TypedPara p(row.text, row.bullet);
        EXPECT_EQ(row.basis.Check(&p.para), row.expected);
    }
}

TEST(HeadBasisMatch, FlagsNatureAndTargetLevel)
{
    // Types 0 to 3 map to nature 8 plus the type; the two values outside that range, 7 and -1,
    // give 0.
    const int natures[][2] = {{0, 8}, {1, 9}, {2, 10}, {3, 11}, {7, 0}, {-1, 0}};
    for (const auto& n : natures)
        EXPECT_EQ(esHeadBasis(n[0]).GetNature(), n[1]) << n[0];
    esHeadBasis basis(0);
    // A new basis has no number, prefix or suffix, so there is nothing it could match and it is
    // not valid.
    EXPECT_EQ(basis.IsValid(), 0);
    EXPECT_EQ(basis.IsExamStarting(), 1);
    EXPECT_EQ(esHeadBasis(3).IsExamStarting(), 0);
    EXPECT_EQ(basis.QueryRemove(), 0);
    // This query is the reverse of its flag: the bullet is removed unless ES_HB_KEEP_BULLET is
    // set, so a basis without flags answers 1.
    EXPECT_EQ(basis.QueryRemoveBllet(), 1);
    // The first argument chooses between setting and clearing, the second is the mask of bits
    // concerned. Both bits are set here, and the later call with 0 clears one of them and leaves
    // ES_HB_REMOVE alone.
    basis.SetFlags(1, ES_HB_REMOVE | ES_HB_KEEP_BULLET);
    EXPECT_EQ(basis.QueryRemove(), 1);
    EXPECT_EQ(basis.QueryRemoveBllet(), 0);
    basis.SetFlags(0, ES_HB_KEEP_BULLET);
    EXPECT_EQ(basis.m_wFlags, ES_HB_REMOVE);

    // No level is reported as -1, which keeps it apart from level 0, a real level. Bit 0x8000 of
    // the flag word makes the difference.
    EXPECT_EQ(basis.GetTargetLevel(), -1);
    // 11 is 1011 in binary, and its low three bits leave 3. The level is stored in bits 12 to 14
    // as 0x3000, with 0x8000 beside it to say that a level is set.
    basis.SetTargetLevel(11);
    EXPECT_EQ(basis.GetTargetLevel(), 3) << "the level keeps three bits";
    EXPECT_EQ(basis.m_wFlags, ES_HB_REMOVE | 0x8000 | 0x3000);
    // Removing the level clears both the marker bit and the three level bits, so the word returns
    // to exactly what it was before.
    basis.SetTargetLevel(-1);
    EXPECT_EQ(basis.GetTargetLevel(), -1);
    EXPECT_EQ(basis.m_wFlags, ES_HB_REMOVE);

    // UpdateFrom takes everything but the enabled bit.
    esHeadBasis other = Basis(u"(", 4, u")", 0xFFFE, 2);
    // The source has each bit set except bit 0 and the target has only bit 0, so 0xFFFF can come
    // out only if the two are merged. A plain copy would give 0xFFFE.
    esHeadBasis enabled = Basis(u"", 0, u"", ES_HB_ENABLED, 0);
    enabled.UpdateFrom(other);
    EXPECT_EQ(enabled.m_wFlags, 0xFFFF);
    EXPECT_EQ(enabled.m_nType, 2);
    EXPECT_EQ(enabled.m_nNumberStyle, 4);
    EXPECT_EQ(Narrow((const WCHAR*)enabled.m_strPrefix), "(");
    EXPECT_EQ(Narrow((const WCHAR*)enabled.m_strSuffix), ")");
    // The same merge the other way round: the source is enabled and the target is not, and the
    // target must stay disabled.
    other.UpdateFrom(Basis(u"", 0, u"", 0xFFFF));
    EXPECT_EQ(other.m_wFlags, 0xFFFE) << "the target keeps its own enabled bit";
    // One part is enough for validity, a number style or a suffix alone, and the enabled bit plays
    // no role in it.
    EXPECT_EQ(Basis(u"", 1, u"", 0).IsValid(), 1);
    EXPECT_EQ(Basis(u"", 0, u".", 0).IsValid(), 1);
}

TEST(HeadBasisText, DescriptionLines)
{
    struct Row
    {
        esHeadBasis basis;
        int level;
        const char16_t* expected;
    };
    // Each line shows a sample head first, then prefix, number and suffix in braces, with "/" for
    // an empty part. The level flags change only the sample: dash gives "1-1", dot gives "1.1" and
    // 0x0300 gives "1-1/1-1", while the number in braces stays "(1)". Bit 0x0008 adds "[x]", and a
    // target level adds its digit in brackets.
    const Row rows[] = {
        {Basis(u"", 1, u".", 0x0009), -1, u"1.  ...... { / + (1) + . }   [x]"},
        {Basis(u"", 1, u".", 0x0009), 3, u"1.  ...... { / + (1) + . }   [x][3]"},
        {Basis(u"(", 1, u")", 0x0001 | ES_HB_LEVELS_DASH), -1, u"(1-1)  ...... { ( + (1) + ) }   "},
        {Basis(u"", 1, u"", ES_HB_LEVELS_DOT), -1, u"1.1  ...... { / + (1) + / }   "},
        {Basis(u"", 1, u"", 0x0300), 0, u"1-1/1-1  ...... { / + (1) + / }   [0]"},
        {Basis(u"\u7B54", 0, u":", 0), -1, u"\u7B54:  ...... { \u7B54 + / + : }   "},
        {Basis(u"", 3, u")", 0), -1, u"a)  ...... { / + (a) + ) }   "},
        {Basis(u"", 0, u"", 0), -1, u"  ...... { / + / + / }   "},
    };
    for (const Row& row : rows)
    {
        // The rows are const and SetTargetLevel changes the basis, so the level is set on a copy.
        esHeadBasis basis = row.basis;
        // A row with -1 leaves the level unset. The test must let 0 through, because level 0 is
        // printed as "[0]".
        if (row.level >= 0) basis.SetTargetLevel(row.level);
        EXPECT_EQ(Narrow(basis.MakeText()), Narrow(row.expected));
    }
}

TEST(MarkPlanWords, DefaultsLimitsAndSelection)
{
    esMarkPlan plan;
    // The low bits of the default hold 0x0F, which is 15, and adding five gives the limit of 20
    // checked next.
    EXPECT_EQ(plan.GetOption(), 0x0003770Fu);
    EXPECT_EQ(plan.GetBlankBoxLimit(), 20);
    EXPECT_EQ(Selection(plan), 0u);
    // 3 is below the smallest limit and is raised to 5, which is stored as 0.
    plan.SetBlankBoxLimit(3);
    EXPECT_EQ(plan.GetBlankBoxLimit(), 5);
    EXPECT_EQ(plan.GetOption(), 0x00037700u) << "the limit is stored less five, the other bits kept";
    // 80 is above the largest limit and is lowered to 55.
    plan.SetBlankBoxLimit(80);
    EXPECT_EQ(plan.GetBlankBoxLimit(), 55);
    // 33 less five is 28, or 0x1C, which lands in the low bits of the word.
    plan.SetBlankBoxLimit(33);
    EXPECT_EQ(plan.GetOption(), 0x0003771Cu);
    // The two calls clear bit 16 and set bit 19: 0x0003771C becomes 0x0002771C and then
    // 0x000A771C. The limit in the low bits must come through both unchanged.
    plan.SetOption(0, 0x00010000);
    plan.SetOption(1, 0x00080000);
    EXPECT_EQ(plan.GetOption(), 0x000A771Cu);

    // Each argument has a bit above the low four, which would run into the neighbouring field if
    // the setter did not cut it off: 0x13 keeps 3, 0x24 keeps 4 and 0xF2 keeps 2.
    plan.SetSourceParaType(0x13);
    plan.SetSourceParaLevel(0x24);
    plan.SetTargetExamType(0xF2);
    EXPECT_EQ(Selection(plan), 0x3420u) << "each setter keeps the low four bits of its argument";
    EXPECT_EQ(plan.GetSourceParaType(), 3);
    EXPECT_EQ(plan.GetSourceParaLevel(), 4);
    EXPECT_EQ(plan.GetTargetExamType(), 2);
    // Setting zero must clear the old level. A setter that only combined bits would leave 0x3420
    // behind.
    plan.SetSourceParaLevel(0);
    EXPECT_EQ(Selection(plan), 0x3020u);
}

TEST(MarkPlanWords, MaskAndValidity)
{
    esMarkPlan plan;
    EXPECT_EQ(plan.GetMarkMask(), 0u);
    EXPECT_EQ(plan.IsValid(), 0) << "an empty plan marks body paragraphs with nothing";
    // Validity depends on the source type: with type 0 the plan needs an enabled question head to
    // find anything, with type 1 it does not.
    plan.SetSourceParaType(1);
    EXPECT_EQ(plan.IsValid(), 1) << "question paragraphs as source need no head basis";
    plan.SetSourceParaType(0);

    // This basis is complete except for the enabled bit, which is switched on further down to show
    // that nothing else was in the way.
    plan.Add(new esHeadBasis(Basis(u"", 1, u".", 0, 0)));
    plan.Add(new esHeadBasis(Basis(u"A", 0, u"", 1, 1)));
    plan.Add(new esHeadBasis(Basis(u"B", 0, u"", 1, 2)));
    plan.Add(new esHeadBasis(Basis(u"C", 0, u"", 1, 9)));
    // The mask has one bit for each enabled type, at the position of the type number: types 1, 2
    // and 9 give 0x002 + 0x004 + 0x200 = 0x206. The disabled type 0 would add 0x001.
    EXPECT_EQ(plan.GetMarkMask(), 0x206u) << "disabled bases take no part";
    EXPECT_EQ(plan.IsValid(), 0) << "no enabled question head";
    // The index operator gives access to the basis held in the plan itself, so the change shows in
    // the next query.
    plan[0]->SetFlags(1, ES_HB_ENABLED);
    EXPECT_EQ(plan.GetMarkMask(), 0x207u);
    EXPECT_EQ(plan.IsValid(), 1);
}

// The bases are tried in plan order; only enabled ones of the asked types; count holds the
// match, or the last tried basis's answer when none matched.
TEST(MarkPlanQueries, HeaderAndExtraFollowPlanOrder)
{
    esMarkPlan plan;
    // The order of these five matters, since the expectations below name the bases by index and
    // depend on which one is tried first.
    plan.Add(new esHeadBasis(Basis(u"", 1, u".", 0, 0)));              // disabled: would match "1."
    plan.Add(new esHeadBasis(Basis(u"Q", 1, u"", 1, 0)));              // question head "Q1"
    plan.Add(new esHeadBasis(Basis(u"", 1, u".", 1, 3)));              // answer space "1."
    plan.Add(new esHeadBasis(Basis(u"\u7B54", 0, u":", 1, 1)));        // answer
    plan.Add(new esHeadBasis(Basis(u"\u89E3", 0, u":", 1 | 0x10, 2))); // explanation

    TypedPara head(u"1. text");
    // 77 is not an answer any of these bases could give, so it reveals whether the count was
    // written.
    int count = 77;
    // The header query takes types 0 and 3. Index 0 is disabled, index 1 fails for want of a "Q",
    // and index 2 matches "1." with two characters.
    EXPECT_EQ(plan.CheckHeader(&head.para, count), plan[2]);
    EXPECT_EQ(count, 2);
    count = 77;
    // The extra query takes types 1 and 2, and neither fits this text. A caller has to go by the
    // returned pointer, because the count is also written when nothing matches.
    EXPECT_EQ(plan.CheckExtra(&head.para, count), nullptr);
    EXPECT_EQ(count, -1) << "the explanation basis was the last tried";

    TypedPara q(u"Q12 text");
    EXPECT_EQ(plan.CheckHeader(&q.para, count), plan[1]);
    EXPECT_EQ(count, 3);

    TypedPara answer(u"\u7B54:abc");
    // The number is missing from this head, so the count of 2 is the one prefix character and the
    // colon.
    EXPECT_EQ(plan.CheckExtra(&answer.para, count), plan[3]);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(plan.CheckHeader(&answer.para, count), nullptr);
    EXPECT_EQ(count, -1);

    // With no basis of type 1 or 2 in the plan, the extra query has nothing to try and leaves the
    // caller's value standing. Whoever reads the count after a null result may therefore see an
    // old value.
    esMarkPlan headsOnly;
    headsOnly.Add(new esHeadBasis(Basis(u"", 1, u".", 1, 0)));
    count = 77;
    EXPECT_EQ(headsOnly.CheckExtra(&answer.para, count), nullptr);
    EXPECT_EQ(count, 77) << "no basis tried, count untouched";
}

TEST(MarkPlanQueries, SourceParagraphsByNatureClassAndLevel)
{
    // Builds a paragraph's compos word from its nature, level and question class, so the rows do
    // not depend on where the bits lie.
    auto compos = [](int nature, int level, int questionClass) {
        ESCOMPOS c;
        c.set_nature(nature);
        c.set_level(level);
        c.set_examhead(questionClass);
        return c.value();
    };
    struct Row
    {
        int sourceType;
        int sourceLevel;
        DWORD compos;
        int expected;
    };
    // Source type 0 wants nature 0; types 1 and 2 want nature 8 and a question class equal to the
    // type. A source level above zero is an exclusive upper limit: with 3, a paragraph at level 2
    // is taken and one at level 3 is not. A source level of 0 sets no limit, so a body paragraph
    // at level 5 still counts.
    const Row rows[] = {
        {0, 0, compos(0, 0, 0), 1}, {0, 0, compos(0, 5, 0), 1}, {0, 0, compos(8, 0, 0), 0},
        {0, 0, compos(1, 0, 0), 0}, {0, 3, compos(0, 2, 0), 1}, {0, 3, compos(0, 3, 0), 0},
        {2, 0, compos(8, 0, 2), 1}, {2, 0, compos(8, 0, 1), 0}, {2, 0, compos(0, 0, 2), 0},
        {1, 1, compos(8, 0, 1), 1}, {1, 1, compos(8, 1, 1), 0},
    };
    for (const Row& row : rows)
    {
        esMarkPlan plan;
        plan.SetSourceParaType(row.sourceType);
        plan.SetSourceParaLevel(row.sourceLevel);
        TypedPara p(u"text", nullptr, row.compos);
        EXPECT_EQ(plan.IsSourcePara(&p.para), row.expected)
            << row.sourceType << " " << row.sourceLevel << " " << std::hex << row.compos;
    }
}

namespace
{
// A per-user data folder with "prodata" in a temporary place, so that "exam.bss" lands there.
class DataFolder : public estest::UserDataFolder
{
public:
    DataFolder() : UserDataFolder("markplan") {}

    std::string Path() const { return user + "/plumera/prodata/exam.bss"; }
    // Read and Write go to the file directly and not through the plan, so a test can compare the
    // exact bytes or put damaged ones in place.
    std::string Read() const { return dir.Read("user/plumera/prodata/exam.bss"); }
    void Write(const std::string& bytes) const { dir.Write("user/plumera/prodata/exam.bss", bytes); }
};

std::string Dword(DWORD v)
{
    // The lowest byte comes first, taken out by shifts, so the result does not depend on the byte
    // order of the machine: 0x00037719 gives 19 77 03 00.
    return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF), (char)((v >> 16) & 0xFF), (char)(v >> 24)};
}

// The archive's string: FF, FFFE, a one-byte length, the UTF-16LE code units.
std::string Str(const std::u16string& text)
{
    // The explicit length makes the string exactly the three marker bytes.
    std::string out("\xFF\xFE\xFF", 3);
    // One byte holds the length, and FF in this place introduces a longer form, so this helper is
    // only good for texts shorter than 255 units.
    out += (char)text.size();
    for (char16_t c : text)
        out += std::string{(char)(c & 0xFF), (char)(c >> 8)};
    return out;
}

std::string Record(int type, int style, WORD flags, const std::u16string& prefix, const std::u16string& suffix)
{
    // Type and style take four bytes each, the flags two, and each string at least four. The
    // smallest record is therefore 18 bytes, the figure used for the bound in the cut test.
    return Dword((DWORD)type) + Dword((DWORD)style) + std::string{(char)(flags & 0xFF), (char)(flags >> 8)} +
           Str(prefix) + Str(suffix);
}

void FillSample(esMarkPlan& plan)
{
    // The first record takes 20 bytes and the second 22, so the saved sample is 12 + 42 + 8 = 62
    // bytes long. The cut test relies on there being exactly two records.
    plan.Add(new esHeadBasis(Basis(u"", 1, u".", 0x0009, 0)));
    plan.Add(new esHeadBasis(Basis(u"\u7B54", 0, u"\uFF1A", 0x8001 | 0x2000, 1)));
    plan.SetSourceParaType(1);
    plan.SetTargetExamType(2);
}
} // namespace

TEST(MarkPlanFile, SavedPlanHasItsExactBytesAndReadsBack)
{
    DataFolder data;
    esMarkPlan plan;
    FillSample(plan);
    // 30 is stored as 25, or 0x19, which gives the 0x00037719 expected in the file.
    plan.SetBlankBoxLimit(30);
    plan.Save();
    // The order is tag, options, record count, the records, the selection word and a reserved
    // zero. Source type 1 and target 2 make the selection 0x1020.
    const std::string expected = std::string("\x19\x11\x21\x20", 4) + Dword(0x00037719) + Dword(2) +
                                 Record(0, 1, 0x0009, u"", u".") + Record(1, 0, 0xA001, u"\u7B54", u"\uFF1A") +
                                 Dword(0x1020) + Dword(0);
    const std::string bytes = data.Read();
    EXPECT_EQ(bytes, expected);

    esMarkPlan read;
    ASSERT_EQ(read.Load(0), 1);
    // This has to be an ASSERT, because the lines below index both bases and would reach past the
    // end of a shorter plan.
    ASSERT_EQ(read.GetCount(), 2u);
    EXPECT_EQ(read.GetOption(), 0x00037719u);
    EXPECT_EQ(Selection(read), 0x1020u);
    EXPECT_EQ(read[1]->m_nType, 1);
    EXPECT_EQ(read[1]->m_wFlags, 0xA001);
    EXPECT_EQ(read[1]->GetTargetLevel(), 2);
    EXPECT_EQ(Narrow((const WCHAR*)read[1]->m_strPrefix), Narrow(u"\u7B54"));
    EXPECT_EQ(Narrow((const WCHAR*)read[0]->m_strSuffix), ".");
    EXPECT_EQ(read[0]->m_nNumberStyle, 1);

    // A default plan's file opens with the tag and the default options.
    esMarkPlan empty;
    // The second save goes to the same path and must leave none of the longer first file behind:
    // only 20 bytes remain.
    empty.Save();
    EXPECT_EQ(data.Read(), std::string("\x19\x11\x21\x20\x0F\x77\x03\x00", 8) + Dword(0) + Dword(0) + Dword(0));
}

TEST(MarkPlanFile, OlderTagHasNoSelectionWordAndOptionsOnlyKeepTheSelection)
{
    DataFolder data;
    // After its single record this file simply ends, with neither selection nor reserved word, and
    // still loads completely. The selection keeps its initial zero.
    data.Write(Dword(0x20211104) + Dword(0x00012345) + Dword(1) + Record(0, 1, 1, u"(", u")"));
    esMarkPlan old;
    ASSERT_EQ(old.Load(0), 1);
    EXPECT_EQ(old.GetCount(), 1u);
    EXPECT_EQ(old.GetOption(), 0x00012345u);
    EXPECT_EQ(Selection(old), 0u);

    esMarkPlan saved;
    FillSample(saved);
    saved.Save();
    esMarkPlan optionsOnly;
    // The plan is given a basis, a level and cleared options first, so each expectation below can
    // tell what the load replaced from what it left alone.
    optionsOnly.Add(new esHeadBasis(0));
    optionsOnly.SetSourceParaLevel(5);
    optionsOnly.SetOption(0, 0xFFFFFFFF);
    // With argument 1 only the options are taken from the file. The file holds 0x1020 as its
    // selection, yet the plan keeps its own 0x500.
    ASSERT_EQ(optionsOnly.Load(1), 1);
    EXPECT_EQ(optionsOnly.GetCount(), 0u) << "the bases are dropped";
    EXPECT_EQ(Selection(optionsOnly), 0x500u) << "the selection word is not read";
    EXPECT_EQ(optionsOnly.GetOption(), 0x0003770Fu);

    // An unknown tag is refused before the options are taken, so the 7 does not reach the plan.
    // The basis added beforehand is gone all the same.
    data.Write(Dword(0x20211120) + Dword(7) + Dword(0));
    esMarkPlan unknown;
    unknown.Add(new esHeadBasis(0));
    EXPECT_EQ(unknown.Load(0), 0);
    EXPECT_EQ(unknown.GetCount(), 0u);
    EXPECT_EQ(unknown.GetOption(), 0x0003770Fu);
}

// Every cut of a saved file before its reserved last word is refused; the reserved word is
// never read, so the file without it still loads. The bases read before a cut stay.
TEST(MarkPlanFile, EveryCutIsRefusedWithoutACrash)
{
    DataFolder data;
    esMarkPlan plan;
    FillSample(plan);
    plan.Save();
    const std::string whole = data.Read();
    // Guards the subtraction below, which would wrap around to a huge unsigned value for a very
    // short file.
    ASSERT_GT(whole.size(), 16u);
    ASSERT_GT(12 + 2 * 18, 12 + Record(0, 1, 0x0009, u"", u".").size()) << "the first record is whole by then";
    // The last eight bytes are the selection word and the reserved word, so the records end at 62
    // - 8 = 54.
    const size_t recordsEnd = whole.size() - 8;
    // Below this the count of two records is more than the bytes left can hold.
    const size_t bounded = 12 + 2 * 18;
    // The loop stops one byte short of the whole file, since the complete form is covered by the
    // round trip above.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        data.Write(whole.substr(0, cut));
        esMarkPlan read;
        // 7 differs from the 1 in the file, which shows below that a refused load leaves the
        // selection alone.
        read.SetSourceParaType(7);
        // The selection word has to be there in full, so of the 62 bytes at least 58 are needed.
        const int expected = cut >= whole.size() - 4 ? 1 : 0;
        EXPECT_EQ(read.Load(0), expected) << cut;
        // Up to 47 bytes the count of two is refused before a record is read, as two need at least
        // 36 bytes after the first 12. From 48 to 53 the first record is read and the second is
        // cut. From 54 on both are in, even where the missing selection word still makes the load
        // fail.
        const unsigned records = cut < bounded ? 0u : cut < recordsEnd ? 1u : 2u;
        EXPECT_EQ(read.GetCount(), records) << cut;
        EXPECT_EQ(read.GetSourceParaType(), expected ? 1 : 7) << cut;
        esMarkPlan options;
        // Reading the options alone needs just the tag and the options word, eight bytes in all,
        // whatever happens to the rest.
        EXPECT_EQ(options.Load(1), cut >= 8 ? 1 : 0) << cut;
    }
}

TEST(MarkPlanFile, CountsAndLengthsBeyondTheDataAreRefused)
{
    DataFolder data;
    const std::string head = Dword(esMarkPlan::kFileTag) + Dword(0x3770F);
    const std::string one = Record(0, 1, 1, u"", u".");
    struct Row
    {
        const char* what;
        // Rows with zero bytes inside give the length explicitly, because a plain literal would
        // end at the first zero.
        std::string bytes;
        int loaded;
        unsigned count;
    };
    // The count is checked against the bytes left at 18 per record: a count of 2 needs 36, but
    // only 28 follow, so not even the good first record is read. The rows with a bad string hold
    // enough bytes to pass that check, so the refusal comes from the string itself. Where a good
    // record stands before it, that basis stays in the plan, hence the count of 1.
    const Row rows[] = {
        {"huge count", head + Dword(0x7FFFFFFF) + one + Dword(0), 0, 0},
        {"negative count", head + Dword(0xFFFFFFFF) + one, 0, 0},
        {"count one above the records", head + Dword(2) + one + Dword(0) + Dword(0), 0, 0},
        {"string past the end", head + Dword(2) + one + Dword(0) + Dword(1) + std::string("\x01\x00", 2) +
                                     std::string("\xFF\xFE\xFF\xF0", 4) + std::string(20, 'x'),
         0, 1},
        {"string without marker", head + Dword(1) + Dword(0) + Dword(1) + std::string("\x01\x00", 2) +
                                       std::string("\x05hello", 6) + Str(u"") + Dword(0),
         0, 0},
        {"long length form past the end", head + Dword(1) + Dword(0) + Dword(1) + std::string("\x01\x00", 2) +
                                               std::string("\xFF\xFE\xFF\xFF\xFF\xFE\xFF\xFF\x7F", 9) +
                                               std::string(9, '\0'),
         0, 0},
        {"no records", head + Dword(0) + Dword(0x1000) + Dword(0), 1, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        data.Write(row.bytes);
        esMarkPlan plan;
        EXPECT_EQ(plan.Load(0), row.loaded);
        EXPECT_EQ(plan.GetCount(), row.count);
    }
}

TEST(MarkPlanFile, WithoutFolderOrFileNothingLoadsOrIsWritten)
{
    {
        // The folder lives only in this block and is gone before the second half sets its own
        // environment.
        DataFolder data;
        esMarkPlan plan;
        plan.Add(new esHeadBasis(0));
        EXPECT_EQ(plan.Load(0), 0) << "no file yet";
        EXPECT_EQ(plan.GetCount(), 0u) << "the plan is emptied even so";
    }
    TempDir dir("markplan-none");
    // Both variables point to folders inside the temporary one that are not created here, so
    // neither offers a place for the plan file.
    ScopedEnv home("XDG_DATA_HOME", dir.Native("missing").c_str());
    ScopedEnv common("XDG_DATA_DIRS", dir.Native("missing2").c_str());
    epResetDataPathForTest();
    zwstr base;
    // The checks run only where no data path is found. If the platform still finds one, they are
    // skipped, which also keeps Save from writing into a folder that is not the test's own.
    if (epGetDataPath(base) == 0)
    {
        esMarkPlan plan;
        EXPECT_EQ(plan.Load(0), 0);
        // Save reports nothing, so the load after it is what shows that no file came into being.
        plan.Save();
        EXPECT_EQ(plan.Load(0), 0);
    }
    epResetDataPathForTest();
}

namespace
{
// The hook is a plain function pointer and cannot carry state, so what it reads has to go into a
// global.
std::string g_seenAtRename;
void ReadTargetAtRename(const std::string&, const std::string& target)
{
    FILE* f = std::fopen(target.c_str(), "rb");
    // Cleared before the check for a missing file, so that bytes from an earlier call cannot pass
    // for the target's contents.
    g_seenAtRename.clear();
    if (!f) return;
    char buffer[4096];
    size_t n;
    // The count is given to append because the plan file contains zero bytes.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        g_seenAtRename.append(buffer, n);
    std::fclose(f);
}
} // namespace

// The plan file is replaced whole: until the new file is renamed over it, the old one is still
// there unchanged, so a crash in the middle of a save loses nothing.
TEST(MarkPlanFile, SavingReplacesTheFileWholeNeverInPlace)
{
    DataFolder data;
    esMarkPlan first;
    FillSample(first);
    first.Save();
    const std::string old = data.Read();

    esMarkPlan second;
    second.Add(new esHeadBasis(Basis(u"Q", 1, u"", 1, 0)));
    // The hook is set after the first save and taken away right after the second. No ASSERT stands
    // in between, as leaving early would keep it installed for later tests.
    PlatformSetSaveRenameHookForTest(&ReadTargetAtRename);
    second.Save();
    PlatformSetSaveRenameHookForTest(nullptr);
    // Had the save written into the target itself, the hook would have seen new or partial bytes
    // here. Had it not run at all, the string would be empty.
    EXPECT_EQ(g_seenAtRename, old);
    // Together with the check above this shows that the change happens in the rename and at no
    // earlier moment.
    EXPECT_NE(data.Read(), old);
    esMarkPlan read;
    ASSERT_EQ(read.Load(0), 1);
    EXPECT_EQ(read.GetCount(), 1u);
}
