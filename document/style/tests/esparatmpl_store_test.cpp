/*
 * Checks how paragraph templates are stored, read back, matched and corrected. Helpers build the
 * bytes of a template list by hand for a chosen version; ReadStream passes them to a sheet, and
 * WriteStream marks the styles in use before writing, so that a test can compare bytes, templates
 * or both. A read may convert the composition word, maps style indexes to the reader's lists and,
 * in old versions, moves automatic numbers into the heading table. Several tests put a template
 * into the sheet first, since its fate shows whether a read replaced, extended or refused the
 * list.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/style/tests/sheetstream.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"
#include "document/testing/compos_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
using compostest::Compos;

const DWORD kCurrent = esStyleSheet::kCurrentVersion;

std::string Word(WORD w)
{
    return std::string{(char)(w & 0xFF), (char)(w >> 8)};
}

std::string DWord(DWORD d)
{
    return Word((WORD)(d & 0xFFFF)) + Word((WORD)(d >> 16));
}

// A stream starts with its section flags written twice. Both copies get the same value here.
std::string Flags(DWORD flags)
{
    return DWord(flags) + DWord(flags);
}

// The members stand in their stored order. The margin is stored from 0x02000432 on, so a template
// takes 12 bytes before that version and 14 from there.
struct Fields
{
    WORD style, font;
    short leading, spacing, margin;
    DWORD compos;
};

// One template as a sheet of the version stores it.
std::string TmplBytes(const Fields& f, DWORD version)
{
    std::string out = Word(f.style) + Word(f.font) + Word((WORD)f.leading) + Word((WORD)f.spacing);
    if (version >= 0x02000432) out += Word((WORD)f.margin);
    return out + DWord(f.compos);
}

// A list of templates as a sheet of the version stores it: the old form has a word after the
// count and one before each template.
std::string ListBytes(const std::vector<Fields>& list, DWORD version)
{
    // The reader must skip 0x7777 and 0x5555; missing one would shift the fields behind it by two
    // bytes. An empty old list is just its count. Two old templates take 2 + 2 + 2 * (2 + 12) = 32
    // bytes.
    const bool old = version < 0x0200012F;
    std::string out = Word((WORD)list.size());
    if (old && !list.empty()) out += Word(0x7777);
    for (const Fields& f : list)
        out += (old ? Word(0x5555) : std::string()) + TmplBytes(f, version);
    return out;
}

using styletest::ReadStream;

// The stream with the styles its templates, automatic heads and exam style name marked.
std::string WriteStream(esStyleSheet& sheet, DWORD allow)
{
    return styletest::WriteStream(sheet, allow, [&] { sheet.CollectDocStyles(0xF0000000); });
}

// This looks at the first of the two flag words, low byte first. A stream shorter than four bytes
// gives 0.
DWORD StoredFlags(const std::string& stream)
{
    DWORD f = 0;
    for (int i = 3; i >= 0 && stream.size() >= 4; i--) f = (f << 8) | (BYTE)stream[i];
    return f;
}

esParaTmpl* Tmpl(const ESCOMPOS& c, WORD flags = 1)
{
    auto* t = new esParaTmpl();
    t->m_compos = c;
    t->m_wFlags = flags;
    return t;
}

// The pointers are borrowed from the list, in its order, and are good only while the sheet lives
// and keeps these templates.
std::vector<const esParaTmpl*> Templates(const esStyleSheet& sheet)
{
    std::vector<const esParaTmpl*> out;
    for (const esParaTmplItem* item = sheet.m_paraTmpls.GetHead(); item; item = item->Next())
        out.push_back(item->m_pTmpl);
    return out;
}
} // namespace

TEST(ParaTmplStore, ADefaultTemplateIsWrittenWithItsSelectionInBitSeven)
{
    esParaTmpl tmpl;
    // In stored order: style 0, font 0, leading 0x32 = 50, spacing 0x96 = 150, margin 0, then the
    // composition word. Its bit 7 is filled in from the selection flag during writing, so a
    // selected template with an empty word stores 80 00 00 00.
    EXPECT_EQ(estest::Hex(estest::RecordBytes(tmpl)), "00 00 00 00 32 00 96 00 00 00 80 00 00 00");
    EXPECT_EQ(tmpl.m_compos.value(), 0u) << "writing leaves the template's own word";

    tmpl.CandelSelect(1);
    // Here bit 7 is set in the word itself but the selection is gone, so 0x12345680 goes out as 00
    // 56 34 12. The margin of -3 is FD FF.
    tmpl.m_compos = ESCOMPOS(0x12345680);
    tmpl.m_nMargin = -3;
    EXPECT_EQ(estest::Hex(estest::RecordBytes(tmpl)), "00 00 00 00 32 00 96 00 FD FF 00 56 34 12")
        << "an unselected template clears bit 7";

    esStyleSheet sheet(nullptr);
    sheet.m_paraTmpls.Add(new esParaTmpl());
    sheet.m_paraTmpls.Add(new esParaTmpl());
    EXPECT_EQ(estest::Hex(estest::StoredBytes([&](zArchive& ar) { sheet.m_paraTmpls.Serialize(ar, &sheet); })),
              "02 00 00 00 00 00 32 00 96 00 00 00 80 00 00 00 00 00 00 00 32 00 96 00 00 00 80 00 00 00");
}

TEST(ParaTmplStore, WithoutASheetATemplateReadsAsStored)
{
    esParaTmpl tmpl;
    tmpl.m_wFlags = 2;
    const Fields f{7, 9, -40, 120, 15, 0x00050012};
    // With no sheet the record is taken in the current layout, margin included. Bit 7 is clear in
    // the stored word, yet the flags keep the 2 set above.
    EXPECT_EQ(estest::ReadRecord(tmpl, TmplBytes(f, kCurrent)), 0);
    EXPECT_EQ(tmpl.m_wStyle, 7);
    EXPECT_EQ(tmpl.m_wFont, 9);
    EXPECT_EQ(tmpl.m_nLeading, -40);
    EXPECT_EQ(tmpl.m_nSpacing, 120);
    EXPECT_EQ(tmpl.m_nMargin, 15);
    EXPECT_EQ(tmpl.m_compos.value(), 0x00050012u) << "no normalising, no perfected bit";
    EXPECT_EQ(tmpl.m_wFlags, 2) << "the flags stay";
}

// Each threshold version's form is read into the same templates, which write back in the
// current form; the oldest form appends to the sheet's list, the newer ones replace it.
TEST(ParaTmplStore, AStoredListRoundTripsPerThresholdVersion)
{
    // Compositions in the current arrangement, so that normalising keeps them.
    const DWORD title = Compos(2, 2, 1, 1).value() | 0x80 | (3u << 18);
    const DWORD answer = Compos(9, 9, 0, 2).value() | (1u << 27);
    const std::vector<Fields> list = {{0, 0, -40, 120, 15, title}, {0, 0, 50, 150, -7, answer}};
    // The versions sit on both sides of two thresholds. From 0x02000432 on a margin is stored.
    // From 0x0200012F on the extra words are gone and the list replaces the reader's; below that
    // its templates are added behind those already there.
    const struct
    {
        DWORD version;
        bool margins;
        bool appends;
    } rows[] = {
        {kCurrent, true, false},    {0x02000432, true, false}, {0x02000431, false, false},
        {0x0200012F, false, false}, {0x0200012E, false, true}, {0x0109082C, false, true},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        sheet.m_paraTmpls.Add(Tmpl(Compos(0, 0, 0)));
        EXPECT_EQ(ReadStream(sheet, r.version, Flags(0x20000000) + ListBytes(list, r.version)), 0) << std::hex << r.version;
        std::vector<const esParaTmpl*> read = Templates(sheet);
        ASSERT_EQ(read.size(), r.appends ? 3u : 2u) << std::hex << r.version;
        // The reader's own template stays in front when the list is extended. Dropping it from
        // this copy lines the others up with the expected list.
        if (r.appends) read.erase(read.begin());
        for (size_t i = 0; i < list.size(); i++)
        {
            EXPECT_EQ(read[i]->m_nLeading, list[i].leading) << r.version;
            EXPECT_EQ(read[i]->m_nSpacing, list[i].spacing) << r.version;
            EXPECT_EQ(read[i]->m_nMargin, r.margins ? list[i].margin : 0) << std::hex << r.version;
            // In memory bit 7 is set for each template read, so it no longer tells the selection.
            // That has moved to the flags, which IsSelected asks.
            EXPECT_EQ(read[i]->m_compos.value(), list[i].compos | 0x80) << std::hex << r.version;
            EXPECT_EQ(read[i]->IsSelected(1), (list[i].compos & 0x80) ? 1 : 0) << std::hex << r.version;
        }
        // Written again: the current form of what was read.
        std::vector<Fields> expected = list;
        for (Fields& f : expected)
        {
            if (!r.margins) f.margin = 0;
        }
        expected[1].compos &= ~0x80u;
        // The template the reader already had is written first, with the default leading 50 and
        // spacing 150 and with 0x80 for its selection.
        if (r.appends) expected.insert(expected.begin(), Fields{0, 0, 50, 150, 0, 0x80});
        const std::string again = WriteStream(sheet, 0xF311FFFF);
        ASSERT_GE(again.size(), 8u);
        EXPECT_TRUE(StoredFlags(again) & 0x20000000u) << std::hex << r.version;
        EXPECT_NE(again.find(ListBytes(expected, kCurrent)), std::string::npos) << std::hex << r.version;
    }
    esStyleSheet none(nullptr);
    EXPECT_EQ(StoredFlags(WriteStream(none, 0xF311FFFF)) & 0x20000000u, 0u) << "an empty list is not written";
    none.m_paraTmpls.Add(new esParaTmpl());
    // 0x20000000 is the bit of the template section. It is part of 0xF311FFFF but not of
    // 0x0F10FFFF, so the list is left out here although it is not empty.
    EXPECT_EQ(StoredFlags(WriteStream(none, 0x0F10FFFF)) & 0x20000000u, 0u) << "nor where the writer does not allow it";
}

TEST(ParaTmplStore, OldCompositionsTakeTheCurrentArrangement)
{
    auto c = [](int nature, int genre, int head, int follower, int exambit) {
        ESCOMPOS w;
        w.set_nature(nature);
        w.set_genre(genre);
        w.set_examhead(head);
        w.set_follower(follower);
        w.set_exambit(exambit);
        return w.value();
    };
    auto at = [](DWORD word, int position) {
        ESCOMPOS w(word);
        w.set_position(position);
        w.set_perfected(1);
        return w.value();
    };
    // In the rows c builds the stored word, and at adds the position and bit 7 that reading
    // supplies. A question head gets genre 15 and a position one above its number: head 1 gives 2,
    // head 3 gives 4. Under nature 8 a follower of 2 turns into genre 12, and genre 4 with
    // follower 1 into genre 8; the follower is then cleared, whereas a title keeps it. Body text
    // ends with these fields at 0.
    const struct
    {
        const char* name;
        DWORD stored;
        DWORD read;
    } rows[] = {
        {"a question head", c(8, 0, 1, 0, 0), at(c(8, 15, 1, 0, 1), 2)},
        {"a third-level question head", c(8, 3, 3, 0, 0), at(c(8, 15, 3, 0, 1), 4)},
        {"an old choice genre", c(8, 6, 0, 0, 0), at(c(8, 12, 0, 0, 1), 0)},
        {"a choice follower", c(8, 0, 0, 2, 0), at(c(8, 12, 0, 0, 1), 0)},
        {"a question body", c(8, 4, 0, 1, 0), at(c(8, 8, 0, 0, 1), 0)},
        {"a choice stays", c(8, 12, 0, 0, 1), at(c(8, 12, 0, 0, 1), 0)},
        {"an answer", c(9, 0, 0, 0, 0), at(c(9, 9, 0, 0, 1), 0)},
        {"a title keeps its follower", c(3, 0, 0, 5, 0), at(c(3, 3, 0, 5, 0), 1)},
        {"body text loses a stray exam bit", c(0, 4, 0, 3, 1), at(c(0, 0, 0, 0, 0), 0)},
        {"a special paragraph", c(13, 0, 0, 0, 0), at(c(13, 13, 0, 0, 0), 0)},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(ReadStream(sheet, kCurrent, Flags(0x20000000) + ListBytes({{0, 0, 50, 150, 0, r.stored}}, kCurrent)), 0)
            << r.name;
        ASSERT_EQ(sheet.m_paraTmpls.GetCount(), 1u) << r.name;
        EXPECT_EQ(sheet.m_paraTmpls.GetHead()->m_pTmpl->m_compos.value(), r.read) << r.name;
    }
    // From 0x02000938 on the stored word is the current one.
    esStyleSheet later(nullptr);
    esParaTmpl tmpl;
    ASSERT_EQ(later.BeginSerilize(4, 0x02000938), 1);
    // The same head stored at 0x02000938 stays as it is apart from bit 7: no genre, exam bit or
    // position is derived. The stored bit 7 was clear, so the template is not selected.
    EXPECT_EQ(estest::ReadRecord(tmpl, TmplBytes({0, 0, 50, 150, 0, c(8, 0, 1, 0, 0)}, 0x02000938), &later), 0);
    later.EndSerilize();
    EXPECT_EQ(tmpl.m_compos.value(), c(8, 0, 1, 0, 0) | 0x80);
    EXPECT_EQ(tmpl.IsSelected(1), 0);
}

// Styles and fonts named by the templates travel with them and are found again in the reader's
// lists.
TEST(ParaTmplStore, TheTemplatesStylesAndFontsTravelWithThem)
{
    esStyleSheet sheet(nullptr);
    auto* style = new esParaStyle();
    style->m_wStyle = 0x00F4;
    const WORD styleIndex = (WORD)sheet.m_paraSheet.GetIndex(style);
    ASSERT_GT(styleIndex, 0);
    esParaTmpl* tmpl = Tmpl(Compos(1, 1, 0, 1));
    tmpl->m_wStyle = styleIndex;
    sheet.m_paraTmpls.Add(tmpl);
    const std::string bytes = WriteStream(sheet, 0xF311FFFF);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ((BYTE)bytes[1] & 0x02, 0x02) << "the paragraph-style section";

    esStyleSheet back(nullptr);
    // The reader already holds a different style, so a stored index used without mapping could
    // name 0x0012 instead. The check therefore goes by the style word and not by the index.
    auto* other = new esParaStyle();
    other->m_wStyle = 0x0012;
    (void)back.m_paraSheet.GetIndex(other);
    back.m_paraTmpls.Add(Tmpl(Compos(0, 0, 0)));
    EXPECT_EQ(ReadStream(back, kCurrent, bytes), 0);
    ASSERT_EQ(back.m_paraTmpls.GetCount(), 1u) << "the read list replaced the reader's";
    const esParaTmpl* read = back.m_paraTmpls.GetHead()->m_pTmpl;
    ASSERT_LT(read->m_wStyle, back.m_paraSheet.GetCount());
    EXPECT_EQ(back.m_paraSheet[read->m_wStyle]->m_wStyle, 0x00F4);
    EXPECT_EQ(read->m_wFont, 0);
    EXPECT_EQ(read->m_compos.value(), Compos(1, 1, 0, 1).value() | 0x80);
}

// Before 0x0200012F an automatic number stood in a template's style; reading moves it into
// the sheet's heading table, and any other bullet gives the composition its bullet type.
TEST(ParaTmplStore, OldTemplatesHandTheirAutomaticNumbersToTheHeadingTable)
{
    const DWORD v = 0x0200012E;
    // One bullet (stored index 1) and one style using it (stored index 1).
    auto sections = [](WORD code) {
        esBultStyle bullet(u' ');
        bullet.m_wCode = code;
        bullet.m_strPrefix = u"[H]";
        // Flags 0x0100 and 0x0200 put a bullet and a style section ahead of the templates, each
        // with three words of 1 before its record. The style record has flag 0x08 and a zero
        // composition word, and the last Word(1) is its bullet index. The explicit length 5 is
        // needed because the literal holds zero bytes.
        return Flags(0x20000300) + Word(1) + Word(1) + Word(1) + estest::RecordBytes(bullet) + Word(1) + Word(1) +
               Word(1) + std::string("\x08\x00\x00\x00\x00", 5) + Word(1);
    };
    const DWORD title = Compos(1, 1, 0, 1).value() | 0x80;
    const std::string list = ListBytes({{1, 0, 50, 150, 0, title}}, v);
    {
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(ReadStream(sheet, v, sections(31) + list), 0);
        ASSERT_EQ(sheet.m_paraTmpls.GetCount(), 1u);
        const esParaTmpl* read = sheet.m_paraTmpls.GetHead()->m_pTmpl;
        ASSERT_LT(read->m_wStyle, sheet.m_paraSheet.GetCount());
        EXPECT_EQ(sheet.m_paraSheet[read->m_wStyle]->m_wBullet, 0) << "the style without the number";
        EXPECT_EQ(read->m_compos.bullet(), 0);
        // Code 31 makes the bullet an automatic number. Reading takes it out of the style and
        // enters it in the heading table under the feature of the template's composition, so the
        // lookup starts from title.
        const esBultStyle* head = sheet.FindAutoHeader(ESCOMPOS(title).feature());
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->m_wCode, 31);
        EXPECT_EQ(head->m_strPrefix, zwstr(u"[H]"));
    }
    {
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(ReadStream(sheet, v, sections(0x2022) + list), 0);
        ASSERT_EQ(sheet.m_paraTmpls.GetCount(), 1u);
        const esParaTmpl* read = sheet.m_paraTmpls.GetHead()->m_pTmpl;
        const esBultStyle* bullet = sheet.m_bulletSheet[sheet.m_paraSheet[read->m_wStyle]->m_wBullet];
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->m_wCode, 0x2022) << "the style keeps its symbol";
        // A symbol bullet stays with the style. The composition just repeats its type, and nothing
        // is entered in the heading table.
        EXPECT_EQ(read->m_compos.bullet(), bullet->GetBulletType());
        EXPECT_NE(read->m_compos.bullet(), 0);
        EXPECT_EQ(sheet.m_autoHeads.GetCount(), 0);
    }
    // Every truncation of the template part is refused before anything moves.
    for (size_t cut = 0; cut < list.size(); cut++)
    {
        esStyleSheet sheet(nullptr);
        sheet.m_paraTmpls.Add(Tmpl(Compos(0, 0, 0)));
        EXPECT_THROW(ReadStream(sheet, v, sections(31) + list.substr(0, cut)), int) << cut;
        EXPECT_EQ(sheet.m_paraTmpls.GetCount(), 1u) << cut;
        EXPECT_EQ(sheet.m_autoHeads.GetCount(), 0) << cut;
    }
}

TEST(ParaTmplStore, EveryTruncationIsRefusedLeavingTheListAsItWas)
{
    const std::vector<Fields> list = {{0, 0, -40, 120, 15, 0x80}, {0, 0, 50, 150, -7, 0x10000098}};
    // The three versions cover three layouts: with margins, without them, and with the extra
    // words. Their lists are 30, 26 and 32 bytes long, and each is cut at every length below that.
    for (DWORD version : {kCurrent, (DWORD)0x02000431, (DWORD)0x0109082C})
    {
        const std::string bytes = ListBytes(list, version);
        for (size_t cut = 0; cut < bytes.size(); cut++)
        {
            esStyleSheet sheet(nullptr);
            esParaTmpl* kept = Tmpl(Compos(3, 3, 1, 1));
            kept->m_nMargin = 9;
            sheet.m_paraTmpls.Add(kept);
            const WORD styles = (WORD)sheet.m_paraSheet.GetCount();
            EXPECT_THROW(ReadStream(sheet, version, Flags(0x20000000) + bytes.substr(0, cut)), int)
                << std::hex << version << " cut " << std::dec << cut;
            ASSERT_EQ(sheet.m_paraTmpls.GetCount(), 1u) << cut;
            EXPECT_EQ(sheet.m_paraTmpls.GetHead()->m_pTmpl, kept) << cut;
            EXPECT_EQ(kept->m_nMargin, 9) << cut;
            EXPECT_EQ(kept->m_compos, Compos(3, 3, 1, 1)) << cut;
            EXPECT_EQ(sheet.m_paraSheet.GetCount(), styles) << cut;
            // The read pass has to be closed even though reading threw, or the sheet would stay
            // locked.
            EXPECT_EQ(sheet.IsLocked(), 0) << cut;
        }
    }
}

// The grades of the composition match pick the template a new paragraph takes: no style is
// given, so equal bullet types add 512; a selected template adds 2.
TEST(ParaTmplList, TheCompositionGradesPickTheTemplate)
{
    auto with = [](ESCOMPOS c, int bullet, int halign, int exambit = 0, int examhead = 0) {
        c.set_bullet(bullet);
        c.set_halign(halign);
        c.set_exambit(exambit);
        c.set_examhead(examhead);
        return c;
    };
    const ESCOMPOS body = Compos(0, 0, 0);
    const ESCOMPOS answer = with(Compos(9, 9, 0, 2), 0, 0, 1);
    const ESCOMPOS deepAnswer = with(Compos(9, 9, 1, 2), 0, 0, 1);
    const ESCOMPOS head = with(Compos(15, 8, 0, 2), 0, 0, 1, 1);
    // Neighbouring rows show the parts of a grade. 0xE008 becomes 0xE00A with the selection and
    // 0xE208 with an equal bullet; another alignment takes 8 away and leaves 0xE200. Two equal
    // exam compositions reach 0xF208. A question head offered to an answer gets 0x9048, less than
    // an answer of its own kind, and for a deeper answer just 0x1008. Grade 0 means no match, and
    // then no template is returned.
    const struct
    {
        const char* name;
        ESCOMPOS wanted;
        ESCOMPOS tmpl;
        WORD flags;
        WORD grade;
    } rows[] = {
        {"equal body compositions of different bullets", with(body, 1, 0), with(body, 2, 0), 0, 0xE008},
        {"the same, selected", with(body, 1, 0), with(body, 2, 0), 1, 0xE00A},
        {"equal bullets compare the styles", with(body, 1, 0), with(body, 1, 0), 0, 0xE208},
        {"another alignment", with(body, 1, 0), with(body, 1, 2), 0, 0xE200},
        {"body text is no title", body, Compos(1, 1, 0), 1, 0},
        {"another level", body, Compos(0, 0, 1), 1, 0},
        {"another position class", answer, with(Compos(9, 9, 0, 3), 0, 0, 1), 1, 0},
        {"the same exam kind", answer, answer, 0, 0xF208},
        {"an answer takes a question head", answer, head, 0, 0x9048},
        {"a deeper answer takes a shallower head", deepAnswer, head, 0, 0x1008},
        {"but not a shallower answer", deepAnswer, answer, 0, 0},
        {"nor a deeper template", answer, deepAnswer, 0, 0},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        sheet.m_paraTmpls.Add(Tmpl(r.tmpl, r.flags));
        WORD best = 0;
        const esParaTmpl* found = sheet.m_paraTmpls.FindTmpl(r.wanted, nullptr, best);
        EXPECT_EQ(found != nullptr, r.grade != 0) << r.name;
        EXPECT_EQ(best, r.grade) << r.name;
    }
    // A better grade later in the list wins over an earlier one.
    esStyleSheet sheet(nullptr);
    sheet.m_paraTmpls.Add(Tmpl(with(body, 2, 0), 0));
    // The first template reaches 0xE008 and this one 0xE208, so a search that stopped at the first
    // match would return the wrong one.
    sheet.m_paraTmpls.Add(Tmpl(with(body, 1, 0), 0));
    WORD best = 0;
    EXPECT_EQ(sheet.m_paraTmpls.FindTmpl(with(body, 1, 0), nullptr, best), Templates(sheet)[1]);
}

TEST(ParaTmplList, FindLevelTmplWantsTheKindAndPrefersBulletThenGenre)
{
    auto c = [](int genre, int bullet, int level = 1) {
        ESCOMPOS w = Compos(genre, 1, level, 1);
        w.set_bullet(bullet);
        return w;
    };
    const ESCOMPOS wanted = c(1, 2);
    // Nature, level and position class must agree, or the template is out. Among the others an
    // equal bullet outranks an equal genre: wanted has genre 1 and bullet 2, so in the second row
    // genre 3 with bullet 2 beats genre 1 with bullet 0. Ties go to the earlier template.
    const struct
    {
        const char* name;
        std::vector<ESCOMPOS> list;
        int chosen; // -1: none
    } rows[] = {
        {"the genre counts", {c(3, 0), c(1, 0)}, 1},
        {"the bullet counts more", {c(3, 0), c(3, 2), c(1, 0)}, 1},
        {"both count most", {c(3, 2), c(1, 2)}, 1},
        {"the first of equals", {c(1, 2), c(1, 2)}, 0},
        {"neither still qualifies", {c(3, 0)}, 0},
        {"another level never", {c(1, 2, 2)}, -1},
        {"another nature never", {Compos(1, 2, 1, 1)}, -1},
        {"another position class never", {Compos(1, 1, 1, 0)}, -1},
        {"no templates", {}, -1},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        for (const ESCOMPOS& t : r.list)
            sheet.m_paraTmpls.Add(Tmpl(t));
        const esParaTmpl* found = sheet.m_paraTmpls.FindLevelTmpl(wanted);
        EXPECT_EQ(found, r.chosen < 0 ? nullptr : Templates(sheet)[r.chosen]) << r.name;
    }
}

TEST(ParaTmplList, IsEqualComparesAllButTheFlags)
{
    esParaTmpl a;
    esParaTmpl b;
    b.m_wFlags = 2;
    EXPECT_EQ(a.IsEqual(&b), 1);
    EXPECT_EQ(a.IsEqual(nullptr), 0);
    // Each entry changes one field of a default template, so the number printed on failure names
    // the field the comparison misses. A field added to the comparison needs an entry here as
    // well.
    const std::vector<void (*)(esParaTmpl&)> changes = {
        [](esParaTmpl& t) { t.m_wStyle = 1; },      [](esParaTmpl& t) { t.m_wFont = 1; },
        [](esParaTmpl& t) { t.m_nLeading = 1; },    [](esParaTmpl& t) { t.m_nSpacing = 1; },
        [](esParaTmpl& t) { t.m_nMargin = 1; },     [](esParaTmpl& t) { t.m_compos = ESCOMPOS(1); },
    };
    for (size_t i = 0; i < changes.size(); i++)
    {
        esParaTmpl c;
        changes[i](c);
        EXPECT_EQ(a.IsEqual(&c), 0) << i;
    }
}

// A paragraph-style file carries the templates and headings: read, they replace the reader's,
// their styles found or added in the reader's lists.
TEST(ParaStyleFile, TheFilesTemplatesAndHeadingsReplaceTheReaders)
{
    testsupport::TempDir dir;
    esStyleSheet writer(nullptr);
    auto* style = new esParaStyle();
    style->m_wStyle = 0x00F4;
    // Flags 0 leaves the template unselected, unlike the helper's default, so that the selection
    // checked after loading differs from that of the reader's own template.
    esParaTmpl* title = Tmpl(Compos(1, 1, 0, 1), 0);
    title->m_wStyle = (WORD)writer.m_paraSheet.GetIndex(style);
    title->m_nSpacing = 175;
    writer.m_paraTmpls.Add(title);
    auto* label = new esBultStyle(u' ');
    label->m_wCode = 127;
    label->m_strPrefix = u"[T]";
    writer.SetAutoHead(0x1001, (WORD)writer.m_bulletSheet.GetIndex(label), nullptr);
    ASSERT_EQ(writer.SaveParaStylesToFile(dir.Path("t.sty").c_str()), 1);

    esStyleSheet reader(nullptr);
    // The reader is given a template of its own first; a load that added to the list instead of
    // replacing it would leave two.
    reader.m_paraTmpls.Add(Tmpl(Compos(0, 0, 0)));
    reader.SetAutoHead(0x0009, 0, nullptr);
    ASSERT_EQ(reader.LoadParaStylesFromFile(dir.Path("t.sty").c_str()), 1);
    ASSERT_EQ(reader.m_paraTmpls.GetCount(), 1u);
    const esParaTmpl* read = reader.m_paraTmpls.GetHead()->m_pTmpl;
    ASSERT_LT(read->m_wStyle, reader.m_paraSheet.GetCount());
    EXPECT_EQ(reader.m_paraSheet[read->m_wStyle]->m_wStyle, 0x00F4);
    EXPECT_EQ(read->m_nSpacing, 175);
    EXPECT_EQ(read->IsSelected(1), 0) << "the file's selection";
    EXPECT_EQ(reader.m_autoHeads.GetCount(), 1);
    const esBultStyle* head = reader.FindAutoHeader(0x1001);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->m_strPrefix, zwstr(u"[T]"));
    EXPECT_EQ(reader.IsLocked(), 0);
}

TEST(ParaTmplCorrect, KindsBecomeConsistentAndTheStyleLosesItsHeading)
{
    auto word = [](int nature, int genre, int head, int exambit) {
        ESCOMPOS w;
        w.set_nature(nature);
        w.set_genre(genre);
        w.set_examhead(head);
        w.set_exambit(exambit);
        w.set_follower(3);
        w.set_columns(2);
        w.set_valign(1);
        return w;
    };
    // Nature, genre and head can contradict one another. A head turns nature 9 into a question
    // with nature 8 and genre 15, and genre 12 turns nature 10 into 8. In the other rows the genre
    // follows the nature, so 10 with genre 3 becomes 10 with genre 10. The exam bit ends as 1 for
    // natures 8 and 10 and as 0 for 0 and 2.
    const struct
    {
        const char* name;
        ESCOMPOS c;
        int nature, genre, head, exambit;
    } rows[] = {
        {"a title loses the exam fields", word(2, 9, 1, 1), 2, 2, 0, 0},
        {"an answer with a head is a question head", word(9, 0, 1, 0), 8, 15, 1, 1},
        {"a choice paragraph is a question", word(10, 12, 0, 0), 8, 12, 0, 1},
        {"an analysis takes its nature as genre", word(10, 3, 0, 0), 10, 10, 0, 1},
        {"body text", word(0, 5, 2, 1), 0, 0, 0, 0},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        esParaTmpl tmpl;
        tmpl.m_compos = r.c;
        tmpl.CorrectStyle_(&sheet);
        const ESCOMPOS& c = tmpl.m_compos;
        EXPECT_EQ(c.nature(), r.nature) << r.name;
        EXPECT_EQ(c.genre(), r.genre) << r.name;
        EXPECT_EQ(c.examhead(), r.head) << r.name;
        EXPECT_EQ(c.exambit(), r.exambit) << r.name;
        EXPECT_EQ(c.follower(), 0) << r.name;
        EXPECT_EQ(c.columns(), 0) << r.name;
        EXPECT_EQ(c.valign(), 0) << r.name;
        EXPECT_EQ(c.perfected(), 1) << r.name;
        const esParaStyle* style = sheet.m_paraSheet[tmpl.m_wStyle];
        EXPECT_EQ(style->GetNature(), r.nature) << r.name;
    }

    // The style's automatic heading goes, and an exam head right-aligned becomes left-aligned.
    esStyleSheet sheet(nullptr);
    auto* headed = new esParaStyle();
    headed->SetExamHead(1);
    headed->SetHorzAlign(2);
    headed->m_wAutoHead = 3;
    const WORD index = (WORD)sheet.m_paraSheet.GetIndex(headed);
    auto* big = sheet.CheckMakeFont0()->Clone();
    big->m_nHeight = 2400;
    big->m_dwFlags |= ES_FONT_TYPE_BOLD;
    const WORD font = (WORD)sheet.GetIndex(big);
    esParaTmpl tmpl;
    tmpl.m_wStyle = index;
    tmpl.m_wFont = font;
    tmpl.m_compos = word(8, 15, 1, 1);
    tmpl.CorrectStyle_(&sheet);
    const esParaStyle* style = sheet.m_paraSheet[tmpl.m_wStyle];
    // Styles are shared by index, so the correction must not edit the entry itself. The template
    // is pointed at a different one, and the old entry keeps its automatic head 3 for others that
    // name it.
    EXPECT_NE(tmpl.m_wStyle, index);
    EXPECT_EQ(style->m_wAutoHead, 0);
    EXPECT_EQ(sheet.m_paraSheet[index]->m_wAutoHead, 3) << "the old style stays";
    EXPECT_EQ(tmpl.m_compos.halign(), 1);
    EXPECT_EQ(tmpl.m_compos.position(), 2) << "perfected from the exam head";
    // The font is looked up through the template's current index, because the correction may have
    // given it another one.
    const esFont* base = sheet.GetStyleObj(tmpl.m_wFont);
    EXPECT_EQ(base->m_nHeight, 2400) << "the base attributes stay";
}
