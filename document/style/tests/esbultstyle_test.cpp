/*
 * Checks bullet styles from their stored bytes through the list that holds them to the dialogs and
 * gallery entries that change them. A style is written and read as a compact record whose layout
 * depends on the file version, then registered in a sheet's bullet list, which answers an index
 * that paragraphs and other calls use. Dialog edits go through a property bag: LoadProp fills it,
 * the test changes items, and a SavePropFor method takes them back. Fonts and frames are referred
 * to by index into the same sheet, so a font change registers new entries and moves the label's
 * indexes. Tests that need a font list swap the global setting for a local one and put the old one
 * back at the end.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esfontlist.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"

namespace
{
// A style read from bytes stored by a file of version (a sheet in its read pass; no sheet
// when version is 0).
esBultStyle ReadStored(const std::string& bytes, DWORD version, WORD* loadFix = nullptr, long* left = nullptr)
{
    // The reader starts from code 32, so a record that carries no code field leaves the style as
    // "no bullet"; the first two rows of the version table depend on this.
    esBultStyle style(u' ');
    if (!version)
    {
        long rest = estest::ReadRecord(style, bytes);
        if (left) *left = rest;
        return style;
    }
    esStyleSheet sheet(nullptr);
    // Mode 4 opens a read pass, and the version passed here selects the layout and the upgrades.
    // The fix-up flags are collected during the pass, so they are fetched before EndSerilize
    // closes it.
    sheet.BeginSerilize(4, version);
    long rest = estest::ReadRecord(style, bytes, &sheet);
    if (loadFix) *loadFix = sheet.GetLoadFixFlags();
    if (left) *left = rest;
    sheet.EndSerilize();
    return style;
}
} // namespace

TEST(BulletStyle, StoredFormWritesOnlyWhatDiffersFromTheWritingDefaults)
{
    esBultStyle none(32);
    // The first byte tells which fields follow. A new style has flags 0x02, which differs from the
    // writing default of 0, so bit 0x04 announces one flags byte. Code 32 is itself the default
    // and is left out; with the flags cleared too, only the byte 00 remains.
    EXPECT_EQ(estest::Hex(estest::RecordBytes(none)), "04 02");
    none.m_byFlags = 0;
    EXPECT_EQ(estest::Hex(estest::RecordBytes(none)), "00");

    esBultStyle full(3);
    full.m_wFont = 2;
    full.m_byFlags = 0x91;
    full.m_wStart = 7;
    full.m_byLeading = 30;
    full.m_strPrefix = u"(";
    full.m_strSuffix = u")";
    full.m_wEdge = 5;
    const std::string bytes = estest::RecordBytes(full);
    // FF announces all eight fields, in bit order from 0x01: font 02 00, code 03 00, flags 91,
    // start 07 00, leading 1E (30), prefix, suffix, edge 05 00. Words are little-endian. Each text
    // has the marker FF FE FF, a length of 01 and one UTF-16 unit, 28 00 for "(" and 29 00 for
    // ")".
    EXPECT_EQ(estest::Hex(bytes),
              "FF 02 00 03 00 91 07 00 1E FF FE FF 01 28 00 FF FE FF 01 29 00 05 00");
    long left = -1;
    esBultStyle back = ReadStored(bytes, 0, nullptr, &left);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(back.IsEqual(&full));
    EXPECT_EQ(back.m_wEdge, 5);
    // Cuts the 23-byte record at each length from 0 to 22. A cut exactly between two fields must
    // throw as well, because the first byte has already promised the later ones.
    for (size_t n = 0; n < bytes.size(); n++)
        EXPECT_THROW(ReadStored(bytes.substr(0, n), 0), int) << n;
}

TEST(BulletStyle, EveryOlderLayoutIsUpgradedOnReading)
{
    // Stored bytes, the file's version, and the style they give.
    const struct
    {
        const char* what;
        // The first byte is the same field mask as in the current form, but the widths vary. 1A is
        // code, start and leading: at 0x01060000 the rest 00 00 05 1E gives code 0, a one-byte
        // start 5 and leading 30. At 0x01040000 the start is a word, and the word 1E 00 after it
        // is consumed without being kept, so leading stays 20.
        std::string bytes;
        DWORD version;
        // Before the flag default, a stored 0x7F becomes code 31. At 0x0200012E the code stays 127
        // when the flags byte has 0x80, and that bit is taken off, leaving flags 0.
        WCHAR code;
        // Old files kept label bits inside the start word. 05 70 is 0x7005: the low part gives
        // start 5, bits 12 and 13 turn into flags 0x30, bit 14 is discarded, and the default 0x01
        // makes 0x31. A numbering record with no start gets 0x80 added, while an explicit start of
        // 0xFFFF becomes 0 without it.
        BYTE flags;
        // The same bytes 05 80 mean different things by version: at 0x0200012F bit 15 is stripped
        // and the start is 5, but at 0x02000735 the whole word 0x8005 is kept.
        WORD start;
        BYTE leading;
        // 0xFFFF stands for no edge. The row with mask 86 stores edge 5, yet the style must come
        // back with 0xFFFF and its flags byte 0x80 turned into 0x08.
        WORD edge;
        WORD loadFix;
    } rows[] = {
        {"no flags, current", std::string("\x00", 1), 0x02000837, 32, 0x00, 0, 20, 0xFFFF, 0},
        {"no flags, before the flag default", std::string("\x00", 1), 0x0109092C, 32, 0x01, 0, 20, 0xFFFF, 0},
        {"byte start and leading", std::string("\x1A\x00\x00\x05\x1E", 5), 0x01060000, 0, 0x01, 5, 30, 0xFFFF, 0},
        {"word start, dropped word", std::string("\x1A\x00\x00\x05\x00\x1E\x00", 7), 0x01040000, 0, 0x01, 5, 20,
         0xFFFF, 0},
        {"numbering from start 0 continues the series", std::string("\x02\x03\x00", 3), 0x01080000, 3, 0x81, 0, 20,
         0xFFFF, 0},
        {"start 0xFFFF is 0", std::string("\x0A\x03\x00\xFF\xFF", 5), 0x01080000, 3, 0x01, 0, 20, 0xFFFF, 0},
        {"start bit 14 cleared, label bits moved", std::string("\x0A\x03\x00\x05\x70", 5), 0x01080000, 3, 0x31, 5,
         20, 0xFFFF, 0},
        {"a label before the flag default starts at 4", std::string("\x02\x7F\x00", 3), 0x01080000, 31, 0x01, 4, 20,
         0xFFFF, 0},
        {"a symbol before the flag default starts at 0", std::string("\x0A\xB7\x00\x05\x00", 5), 0x01080000, 0xB7,
         0x01, 0, 20, 0xFFFF, 0},
        {"an old edge is dropped and marks the fix-up", std::string("\x86\x03\x00\x80\x05\x00", 6), 0x0200012E, 3,
         0x08, 0, 20, 0xFFFF, 1},
        {"a series label keeps code 127", std::string("\x06\x7F\x00\x80", 4), 0x0200012E, 127, 0x00, 0, 20, 0xFFFF,
         0},
        {"start bit 15 cleared", std::string("\x0A\x03\x00\x05\x80", 5), 0x0200012F, 3, 0x00, 5, 20, 0xFFFF, 0},
        {"current layout kept", std::string("\x0A\x03\x00\x05\x80", 5), 0x02000735, 3, 0x00, 0x8005, 20, 0xFFFF, 0},
    };
    for (const auto& r : rows)
    {
        WORD loadFix = 0;
        long left = -1;
        const esBultStyle s = ReadStored(r.bytes, r.version, &loadFix, &left);
        // An upgrade that discards a field must still consume its bytes; otherwise the next record
        // in the file would be read from the wrong place.
        EXPECT_EQ(left, 0) << r.what;
        EXPECT_EQ(s.m_wCode, r.code) << r.what;
        EXPECT_EQ(s.m_byFlags, r.flags) << r.what;
        EXPECT_EQ(s.m_wStart, r.start) << r.what;
        EXPECT_EQ(s.m_byLeading, r.leading) << r.what;
        EXPECT_EQ(s.m_wEdge, r.edge) << r.what;
        EXPECT_EQ(loadFix & 1, r.loadFix) << r.what;
    }
}

TEST(BulletStyle, KindsFollowTheCode)
{
    const struct
    {
        WCHAR code;
        // Bits 0x04 and 0x40 each make a numbering code multilevel, as with codes 30 and 3. They
        // do not affect a symbol: 0x25CF with both set (0x44) is still a symbol.
        BYTE flags;
        BYTE type;
        bool invalid;
    } rows[] = {
        {0, 2, ES_BULLET_NUMBER, false},       {30, 0x04, ES_BULLET_MULTILEVEL, false},
        {3, 0x40, ES_BULLET_MULTILEVEL, false}, {31, 2, ES_BULLET_AUTOMATIC, true},
        {32, 2, ES_BULLET_NONE, true},          {127, 2, ES_BULLET_PARATAG, true},
        {0x25CF, 0x44, ES_BULLET_SYMBOL, false},
    };
    for (const auto& r : rows)
    {
        esBultStyle s(r.code);
        s.m_byFlags = r.flags;
        EXPECT_EQ(s.GetBulletType(), r.type) << (int)r.code;
        EXPECT_EQ(!!s.IsInvalid(), r.invalid) << (int)r.code;
    }
    esBultStyle label(127);
    label.m_strPrefix = u"Q";
    EXPECT_FALSE(label.IsInvalid()) << "a label with text";
    // The text is removed again so that the frame alone has to make the label valid.
    label.m_strPrefix.Empty();
    label.m_wEdge = 2;
    EXPECT_FALSE(label.IsInvalid()) << "a label with a frame";
    EXPECT_TRUE(esBultStyle(0x25CF).IsEqualSymbolType(0x2605));
    EXPECT_TRUE(esBultStyle(2).IsEqualSymbolType(31));
    EXPECT_FALSE(esBultStyle(2).IsEqualSymbolType(32));

    esBultStyle number(2);
    number.SetStartNumber(9);
    EXPECT_EQ(number.m_wStart, 9);
    esBultStyle symbol(0x25CF);
    symbol.SetStartNumber(9);
    EXPECT_EQ(symbol.m_wStart, 0) << "only numbering takes a start";
}

TEST(BulletStyle, ComparisonsAndLabelMasks)
{
    esBultStyle a(31), b(31);
    a.m_wIndex = 1;
    b.m_wIndex = 2;
    a.m_wStart = 3;
    EXPECT_TRUE(b.GetHeaderSimilarities(&a) & ES_HEAD_NUMBERING) << "unnumbered labels ignore their starts";
    EXPECT_EQ(b.GetHeaderSimilarities(&a), (DWORD)(ES_HEAD_PREFIX | ES_HEAD_ALIGN | ES_HEAD_LEADING | ES_HEAD_FONT |
                                                   ES_HEAD_EDGE | ES_HEAD_NUMBERING));
    // Similarities and differences are not complements. Neither label has the numbering bit 0x10,
    // so their starts 3 and 0 count as similar above, yet the difference still reports numbering
    // because those starts are unequal.
    EXPECT_EQ(b.GetHeaderDifference(&a), (DWORD)ES_HEAD_NUMBERING);
    b.m_byFlags |= 0x10;
    EXPECT_FALSE(b.GetHeaderSimilarities(&a) & ES_HEAD_NUMBERING) << "numbering on one side only";
    EXPECT_EQ(esBultStyle(3).GetHeaderSimilarities(&a), 0u) << "not a label";
    EXPECT_EQ(esBultStyle(32).GetHeaderDifference(&a), (DWORD)ES_HEAD_CODE);
    EXPECT_EQ(esBultStyle(3).GetHeaderDifference(&a), 0u);
    esBultStyle c(127);
    c.m_strPrefix = u"x";
    EXPECT_EQ(c.GetHeaderDifference(&a), (DWORD)(ES_HEAD_CODE | ES_HEAD_PREFIX | ES_HEAD_NUMBERING));

    esBultStyle d(127);
    // Only the masked parts are copied from b: code 31, the numbering bit 0x10 with start 0, and
    // alignment 0x02, which together give flags 0x12.
    d.UpdateHeaderFrom(&b, ES_HEAD_CODE | ES_HEAD_NUMBERING | ES_HEAD_ALIGN);
    EXPECT_EQ(d.m_wCode, 31);
    EXPECT_EQ(d.m_byFlags, 0x12);
    EXPECT_EQ(d.m_wStart, 0);

    // CompStyle by the pairs' codes.
    const struct
    {
        WCHAR x, y;
        // 0x300 means the same code, 0x200 a related one and 0 unrelated kinds. Two numbering
        // codes, two symbols, or the label codes 31 and 127 are related; numbering against a
        // symbol or a label is not. No bullet against a symbol also grades 0x200.
        WORD grade;
    } rows[] = {{3, 3, 0x300}, {3, 4, 0x200}, {32, 32, 0x300}, {32, 0x25CF, 0x200},
                {3, 0x25CF, 0}, {31, 127, 0x200}, {0x25CF, 0x2605, 0x200}, {127, 3, 0}};
    for (const auto& r : rows)
    {
        esBultStyle x(r.x), y(r.y);
        // Sets x's index apart from y's, because equal indexes grade 0x400 before codes or texts
        // are compared; the pair p and q shows this with different prefixes.
        x.m_wIndex = 1;
        EXPECT_EQ(x.CompStyle(&y), r.grade) << (int)r.x << " " << (int)r.y;
    }
    esBultStyle p(127), q(127);
    p.m_wIndex = 1;
    p.m_strPrefix = u"A";
    EXPECT_EQ(p.CompStyle(&q), 0x200) << "labels with other content";
    q.m_wIndex = 1;
    EXPECT_EQ(p.CompStyle(&q), 0x400);

    esFont font;
    font.m_nHeight = 709;
    esBultStyle lead(3);
    EXPECT_EQ(lead.GetLeading(&font), 200);
}

TEST(BulletStyle, TheBulletListRefusesInvalidStyles)
{
    esStyleSheet sheet(nullptr);
    esBulletSheet& list = sheet.m_bulletSheet;
    EXPECT_EQ(list.GetIndex(new esBultStyle(32)), 0);
    EXPECT_EQ(list.GetIndex(new esBultStyle(127)), 0);
    // Both refused styles answered index 0, the entry a new list starts with, so the count is
    // still 1 and the next accepted style gets index 1.
    EXPECT_EQ(list.GetCount(), 1);

    esBultStyle* symbol = new esBultStyle(0x25CF);
    symbol->m_wStart = 4;
    const int s = list.GetIndex(symbol);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(list[s]->m_wStart, 0);

    esBultStyle* numbered = new esBultStyle(2);
    numbered->m_wStart = 5;
    const int n = list.GetIndex(numbered);
    // NormalStyle answers the index of a style with the same code and start 0. Numbering that
    // starts at 5 therefore gets another entry, while index 0 and the no-style index 0xFFFF pass
    // through unchanged.
    const WORD normal = list.NormalStyle((WORD)n);
    EXPECT_NE(normal, n);
    EXPECT_EQ(list[normal]->m_wStart, 0);
    EXPECT_EQ(list[normal]->m_wCode, 2);
    EXPECT_EQ(list.NormalStyle(0), 0);
    EXPECT_EQ(list.NormalStyle(0xFFFF), 0xFFFF);
    esBultStyle* label = new esBultStyle(31);
    label->m_strPrefix = u"Q";
    label->m_wStart = 2;
    const WORD l = (WORD)list.GetIndex(label);
    EXPECT_EQ(list.NormalStyle(l), l) << "labels keep their start";
}

// A bullet style handed back to the list that holds it answers its own index unchanged, even
// entry 0, which is itself an invalid style: the list's entry and every pointer to it stay.
TEST(BulletStyle, AStyleTheListHoldsAnswersItsOwnIndexAndStays)
{
    esStyleSheet sheet(nullptr);
    esBulletSheet& list = sheet.m_bulletSheet;
    const int symbol = list.GetIndex(new esBultStyle(0x25CF));
    esBultStyle* numbered = new esBultStyle(2);
    numbered->m_wStart = 5;
    const int number = list.GetIndex(numbered);
    for (int i : {0, symbol, number})
    {
        esBultStyle* held = list[i];
        // The values are copied before the call because held points at the list's own entry;
        // comparing that entry with itself afterwards could not reveal a change.
        const WCHAR code = held->m_wCode;
        const WORD start = held->m_wStart;
        EXPECT_EQ(list.GetIndex(held), i);
        EXPECT_EQ(list[i], held);
        EXPECT_EQ(held->m_wCode, code) << i;
        EXPECT_EQ(held->m_wStart, start) << i;
    }
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(BulletStyle, DialogsExchangeThePropertyBag)
{
    esBultStyle number(2);
    number.m_wIndex = 6;
    number.m_byFlags = 0x81;
    number.m_wStart = 3;
    esPropManager bag;
    number.LoadProp(&bag, nullptr);
    esPropGroup* group = bag.FindGroup(0x5100);
    ASSERT_NE(group, nullptr);
    const struct
    {
        WORD id;
        // The flags byte 0x81 is offered in pieces: 0x80 as 1 under 0x5127 (series) and the low
        // alignment bits as 1 under 0x5128. The style's index 6 appears under both 0x5123 and
        // 0x5160.
        int value;
    } offered[] = {{0x5123, 6}, {0x5126, 3}, {0x5127, 1}, {0x5160, 6}, {0x5121, 2}, {0x5128, 1}, {0x5129, 20},
                   {0x5130, 0xFFFF}, {0x5133, 0}};
    for (const auto& o : offered)
    {
        esPropItem* item = group->Find(o.id);
        ASSERT_NE(item, nullptr) << std::hex << o.id;
        EXPECT_EQ(item->GetIntValue(), o.value) << std::hex << o.id;
    }
    EXPECT_EQ(group->Find(0x5124), nullptr);

    // The dialog sets a start, ends the series and aligns right.
    group->UpdateItem(0x5126, 9, 1);
    group->UpdateItem(0x5127, 0, 1);
    group->UpdateItem(0x5128, 2, 1);
    number.SavePropForBullet(&bag);
    EXPECT_EQ(number.m_wStart, 9);
    EXPECT_EQ(number.m_byFlags, 0x02);
    EXPECT_EQ(group->Find(0x5126)->GetIntValue(), 0) << "a start applies once";

    // A new kind from the gallery keeps alignment, option and series bits.
    esBulletObj* entry = new esBulletObj();
    entry->m_wCode = 0x25CF;
    // The entry supplies 0x44 and the style keeps its alignment 0x02 from the previous save, hence
    // 0x46 below. The start of 9 set earlier is lost with the change to a symbol.
    entry->m_dwFlags = 0x44;
    group->UpdateItem(0x5120, entry, 1);
    group->UpdateItem(0x5121, 1, 1);
    number.SavePropForBullet(&bag);
    EXPECT_EQ(number.m_wCode, 0x25CF);
    EXPECT_EQ(number.m_byFlags, 0x46);
    EXPECT_EQ(number.m_wStart, 0) << "symbols have no start";

    // Labels: no frame and no text leave no head.
    esBultStyle label(127);
    label.m_strPrefix = u"Q";
    esPropManager labelBag;
    label.LoadProp(&labelBag, nullptr);
    esPropGroup* labels = labelBag.FindGroup(0x5100);
    EXPECT_EQ(labels->Find(0x5121)->GetIntValue(), 4);
    EXPECT_EQ(labels->Find(0x5134)->GetIntValue(), 0);
    // Mode 1 turns the label into code 31, where 0 stood for code 127. Item 0x5135 sets the
    // numbering bit 0x10, 0x5137 the start and 0x5132 the font index.
    labels->UpdateItem(0x5134, 1, 1);
    labels->UpdateItem(0x5135, 1, 1);
    labels->UpdateItem(0x5137, 8, 1);
    labels->UpdateItem(0x5132, 3, 1);
    label.SavePropForLable(&labelBag);
    EXPECT_EQ(label.m_wCode, 31);
    EXPECT_EQ(label.m_byFlags & 0x10, 0x10);
    EXPECT_EQ(label.m_wStart, 8);
    EXPECT_EQ(label.m_wFont, 3);
    labels->UpdateItem(0x5138, zwstr(u""), 1);
    label.SavePropForLable(&labelBag);
    EXPECT_EQ(label.m_wCode, 32);
}

TEST(BulletStyle, AnEditedLabelFontIsACopyWithTheFontPagesChanges)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esBultStyle label(127);
    label.m_strPrefix = u"Q";
    esPropManager bag(&sheet);
    label.LoadProp(&bag, nullptr);
    // With 0xFFFF as the font index no existing font is chosen, so the label's font has to be
    // built from the font page's group, where item 20498 carries the font id. The last check makes
    // sure that the sheet's font 0 was not edited in place.
    bag.FindGroup(0x5100)->UpdateItem(0x5132, 0xFFFF, 1);
    bag.GetPropGroup(20480, nullptr)->UpdateItem(20498, (DWORD)55, 1);
    label.SavePropForLable(&bag);
    ASSERT_NE(label.m_wFont, 0) << "a new format, not the sheet's first";
    EXPECT_EQ(sheet.GetStyleObj(label.m_wFont)->m_wFontID, 55);
    EXPECT_NE(sheet.GetStyleObj(0)->m_wFontID, 55);
}

TEST(BulletStyle, GalleryEntriesAreTakenOverByKind)
{
    esBulletObj entry;
    entry.m_wCode = 127;
    entry.m_wFont = 4;
    // The entry packs two values: the low byte 0x12 becomes the style's flags and the next byte,
    // 05, its start.
    entry.m_dwFlags = 0x0512;
    entry.SetABChar(u"Q", u"]");
    EXPECT_EQ(entry.GetBulletType(), ES_BULLET_PARATAG);
    esBultStyle s(2);
    s.m_strSuffix = u")";
    s.CopyFrom(&entry);
    EXPECT_EQ(s.m_wCode, 127);
    EXPECT_EQ(s.m_wFont, 4);
    EXPECT_EQ(std::u16string(s.m_strPrefix.GetString()), u"Q");
    // For a label only the first text is taken over; the entry's "]" is not copied, and the
    // style's former ")" is cleared as well.
    EXPECT_EQ(s.m_strSuffix.GetLength(), 0);
    EXPECT_EQ(s.m_byFlags, 0x12);
    EXPECT_EQ(s.m_wStart, 5);

    esBulletObj copy(entry);
    EXPECT_TRUE(copy.IsEqual(&entry));
    copy.m_wFont = 1;
    EXPECT_FALSE(copy.IsEqual(&entry));
    copy.Reset(&entry);
    EXPECT_EQ(copy.m_wFont, 1) << "Reset keeps the font index";
    copy.m_font.m_nHeight = 1;
    EXPECT_FALSE(copy.IsEqual(&entry));
}

TEST(BulletStyle, AFreshSymbolEntryTakesTheDefaultSizeAndTheSymbolFace)
{
    const LOGFONTW savedFont = esSetting::m_defFont;
    esFontList* const savedList = esSetting::m_pFontList;
    esFontList list;
    esSetting::m_pFontList = &list;
    // A negative LOGFONT height gives the character height, so InitSymbol must store its
    // magnitude, 1200.
    esSetting::m_defFont.lfHeight = -1200;

    esBulletObj entry;
    entry.m_font.m_nHeight = 1;
    entry.m_font.m_dwFlags = ES_FONT_BOLD;
    entry.m_font.m_crColor = 0xFF112233;
    entry.m_font.m_fScale = 3.0f;
    entry.InitSymbol(0x25CF);
    EXPECT_EQ(entry.m_wCode, 0x25CF);
    EXPECT_EQ(entry.m_font.m_nHeight, 1200);
    EXPECT_EQ(entry.m_font.m_dwFlags, 0u);
    EXPECT_EQ(entry.m_font.m_crColor, ES_FONT_AUTO_COLOR);
    EXPECT_EQ(entry.m_font.m_fScale, 1.0f);
    const WORD face = list.GetFontID(u"Wingdings", nullptr);
    EXPECT_EQ(entry.m_font.m_wFontID, face);
    EXPECT_EQ(entry.m_font.m_wRefFont2, face);

    esBulletObj number;
    number.m_font.m_wFontID = 7;
    number.InitSymbol(2);
    EXPECT_EQ(number.m_font.m_wFontID, 7) << "numbering keeps its faces without a global sheet";

    // The global sheet is created only now, because the check above needs numbering to find none.
    // From here on InitSymbol copies the three face ids from the sheet's first font; 0xFFFE is put
    // in them first so that a skipped copy shows.
    esStyleSheet::InitGlobalSheet();
    const esFont* model = esStyleSheet::GetGlobalStyleSheet()->CheckMakeFont0();
    number.m_font.m_wFontID = number.m_font.m_wRefFont1 = number.m_font.m_wRefFont2 = 0xFFFE;
    number.InitSymbol(2);
    EXPECT_EQ(number.m_font.m_wFontID, model->m_wFontID);
    EXPECT_EQ(number.m_font.m_wRefFont1, model->m_wRefFont1);
    EXPECT_EQ(number.m_font.m_wRefFont2, model->m_wRefFont2);
    esBulletObj symbol;
    symbol.InitSymbol(0x25CF);
    EXPECT_EQ(symbol.m_font.m_wFontID, face) << "symbols keep the symbol face";
    esStyleSheet::GetGlobalSheet()->Reset();

    // The setting points at the local list, which is destroyed when the test returns, so the saved
    // pointer has to be back before then.
    esSetting::m_pFontList = savedList;
    esSetting::m_defFont = savedFont;
}

// A label shows its font's own properties next to its index, when the bag knows the sheet.
TEST(BulletStyle, ALabelOffersItsFontsPropertiesToTheDialog)
{
    esStyleSheet sheet(nullptr);
    esFont* font = new esFont;
    font->m_nHeight = 1600;
    const int index = sheet.GetIndex(font);
    ASSERT_GE(index, 0);
    esBultStyle label(127);
    label.m_wFont = (WORD)index;
    label.m_strPrefix = u"A";

    esPropManager bag(&sheet);
    label.LoadProp(&bag, nullptr);
    ASSERT_NE(bag.FindGroup(0x5100), nullptr);
    EXPECT_EQ(bag.FindGroup(0x5100)->Find(0x5132)->GetIntValue(), index);
    esPropGroup* fontGroup = bag.FindGroup(20480);
    ASSERT_NE(fontGroup, nullptr);
    ASSERT_NE(fontGroup->Find(20482), nullptr);
    EXPECT_EQ(fontGroup->Find(20482)->GetIntValue(), 1600);
    EXPECT_NE(fontGroup->Find(20501), nullptr) << "the long form at the full level";

    // A font index means something only together with a sheet, so a bag without one gets no font
    // group even though the label still has its index.
    esPropManager unbound;
    label.LoadProp(&unbound, nullptr);
    EXPECT_EQ(unbound.FindGroup(20480), nullptr) << "no sheet, no font to offer";
    esPropManager numberBag(&sheet);
    esBultStyle(2).LoadProp(&numberBag, nullptr);
    EXPECT_EQ(numberBag.FindGroup(20480), nullptr) << "only labels offer their font";
}

// A font change reaches the label frame's font as far as the frame takes it (all parts with its
// font option, else the colour, and that only when the frame's font has a second colour); the
// rest goes to the head's own font.
TEST(BulletStyle, FontChangesRebuildTheFrameAndTheHeadFonts)
{
    const DWORD kSize = 0x10, kColour = 0x100000;
    const struct
    {
        const char* what;
        bool edge;
        WORD option;
        DWORD edgeBase;
        DWORD mask;
        // For the plain frame asked for size and colour, the frame's font takes 0xFF00FF00 and the
        // head's font takes height 1400 but keeps 0xFF111111. With option 4 the frame takes both
        // and the head's font stays at 1000.
        bool edgeChanges;
        bool headSize;
        bool headColour;
    } rows[] = {
        {"no frame: all to the head", false, 0, 0, kSize | kColour, false, true, true},
        {"plain frame takes the colour", true, 0, 0xFF0000FF, kSize | kColour, true, true, false},
        {"frame without a second colour takes nothing", true, 0, 0, kSize | kColour, false, true, true},
        {"frame with its font option takes all", true, 4, 0xFF0000FF, kSize | kColour, true, false, false},
        {"plain frame, size only", true, 0, 0xFF0000FF, kSize, false, true, false},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        esFont* head = new esFont;
        head->m_nHeight = 1000;
        head->SetColor(0xFF111111);
        const int headIndex = sheet.GetIndex(head);
        esFont* frame = new esFont;
        frame->m_nHeight = 900;
        frame->SetColor(0xFF222222);
        const int frameIndex = sheet.GetIndex(frame);
        ASSERT_GE(headIndex, 0);
        ASSERT_GE(frameIndex, 0);
        // Registering makes a zero colour automatic; a stored frame font can still hold none.
        sheet.GetStyleObj(frameIndex)->m_crBase = r.edgeBase;

        esBultStyle label(127);
        label.m_strPrefix = u"Q";
        label.m_wFont = (WORD)headIndex;
        if (r.edge)
        {
            esEdgeStyle* edge = new esEdgeStyle;
            edge->m_wOption = r.option;
            edge->SetFont0((WORD)frameIndex);
            label.m_wEdge = (WORD)sheet.m_edgeSheet.GetIndex(edge);
        }
        // Entries may be shared, so the change must give the label a new edge index instead of
        // editing the old edge, which still has to name the original frame font.
        const WORD edgeBefore = label.m_wEdge;

        esFont source;
        source.m_nHeight = 1400;
        source.SetColor(0xFF00FF00);
        const int changed = label.OnModifyFonts(&sheet, &source, r.mask, 0);
        EXPECT_EQ(changed, (r.edgeChanges || r.headSize || r.headColour) ? 1 : 0) << r.what;
        EXPECT_EQ(label.m_wEdge != edgeBefore, r.edgeChanges) << r.what;
        if (r.edgeChanges)
        {
            const esEdgeStyle* edge = sheet.m_edgeSheet.GetStyleObj(label.m_wEdge);
            EXPECT_EQ(sheet.GetStyleObj(edge->GetFontIdx0())->m_crBase, 0xFF00FF00u) << r.what;
            EXPECT_EQ(sheet.m_edgeSheet.GetStyleObj(edgeBefore)->GetFontIdx0(), frameIndex) << r.what << ": the old frame stays";
        }
        const esFont* now = sheet.GetStyleObj(label.m_wFont);
        EXPECT_EQ(now->m_nHeight, r.headSize ? 1400 : 1000) << r.what;
        EXPECT_EQ(now->m_crBase, r.headColour ? 0xFF00FF00u : 0xFF111111u) << r.what;
        EXPECT_EQ(label.OnModifyFonts(&sheet, &source, r.mask, 0), 0) << r.what << ": applied twice changes nothing";
    }

    esStyleSheet sheet(nullptr);
    esBultStyle symbol(0x25CF);
    esFont source;
    EXPECT_EQ(symbol.OnModifyFonts(&sheet, &source, 0, 0), 0) << "nothing asked";
    EXPECT_EQ(symbol.OnModifyFonts(nullptr, &source, kSize, 0), 0) << "no sheet";
}

// The gallery form: code, the font by names, texts, then flags and start in the width the
// entry's version stored them.
TEST(BulletStyle, GalleryEntriesRoundTripInEveryVersion)
{
    esFontList* const savedList = esSetting::m_pFontList;
    esFontList list;
    esSetting::m_pFontList = &list;
    esBulletObj entry;
    entry.m_font.m_wFontID = entry.m_font.m_wRefFont1 = entry.m_font.m_wRefFont2 = list.GetFontID(u"Wingdings", nullptr);
    entry.m_wCode = 127;
    entry.m_font.m_nHeight = 1600;
    entry.m_font.SetColor(0xFF102030);
    entry.m_font.m_wTag = 0xFFFF;
    entry.m_dwFlags = 0x0512;
    entry.SetABChar(u"Q", u"]");
    const std::string bytes = estest::StoredBytes([&](zArchive& ar) { entry.Save(ar, 0); });
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(estest::Hex(bytes.substr(0, 2)), "7F 00");
    EXPECT_EQ(estest::Hex(bytes.substr(bytes.size() - 2)), "12 05");

    const std::string body = bytes.substr(0, bytes.size() - 2);
    const struct
    {
        // Version 3 ends in the word 12 05, that is 0x0512. Version 2 ends in four bytes, 00 12 05
        // 00, and must give the same value. Version 1 stores nothing there, so whatever the object
        // held before, 0x7777 here, stays.
        int version;
        std::string bytes;
        DWORD flags;
    } rows[] = {
        {3, bytes, 0x0512},
        {2, body + std::string("\x00\x12\x05\x00", 4), 0x0512},
        {1, body, 0x7777},
    };
    for (const auto& r : rows)
    {
        esBulletObj back;
        back.m_dwFlags = 0x7777;
        const long left = estest::ReadBytes(r.bytes, [&](zArchive& ar) { back.Load(ar, 0, r.version); });
        EXPECT_EQ(left, 0) << r.version;
        EXPECT_EQ(back.m_dwFlags, r.flags) << r.version;
        // Version 1 leaves the flags unread, so they are made equal here and the comparison covers
        // the fields that every version stores.
        back.m_dwFlags = entry.m_dwFlags;
        EXPECT_TRUE(back.IsEqual(&entry)) << r.version;
    }
    // The cut that drops just the last word must throw too: those bytes are a complete version 1
    // entry but an incomplete version 3 one.
    for (size_t n = 0; n < bytes.size(); n++)
    {
        esBulletObj back;
        EXPECT_THROW(estest::ReadBytes(bytes.substr(0, n), [&](zArchive& ar) { back.Load(ar, 0, 3); }), int) << n;
    }
    esSetting::m_pFontList = savedList;
}

TEST(BulletStyle, ALabelThatIsTheParagraphsAutomaticHeadingShowsLabelModeMinusOne)
{
    esStyleSheet sheet(nullptr);
    esBultStyle* label = new esBultStyle(31);
    label->m_strPrefix = u"Q";
    const WORD labelIndex = (WORD)sheet.m_bulletSheet.GetIndex(label);
    esParaStyle* style = new esParaStyle();
    style->m_wAutoHead = labelIndex;
    const WORD styleIndex = (WORD)sheet.m_paraSheet.GetIndex(style);
    esPara para;
    para.ResetParaSIdx(styleIndex, nullptr);

    const struct
    {
        esPara* para;
        // The label has code 31, so without a paragraph its mode is 1. With the paragraph, whose
        // style names this label's index in m_wAutoHead, the mode becomes -1.
        int mode;
    } cases[] = {{&para, -1}, {nullptr, 1}};
    for (const auto& c : cases)
    {
        esPropManager bag(&sheet);
        sheet.m_bulletSheet.GetStyleObj(labelIndex)->LoadProp(&bag, c.para);
        EXPECT_EQ(bag.FindGroup(0x5100)->Find(0x5134)->GetIntValue(), c.mode) << (c.para ? "heading" : "no paragraph");
    }
}
