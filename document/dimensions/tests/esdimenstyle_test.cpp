#include <gtest/gtest.h>
#include <climits>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esprop.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esdimensheet.h"
#include "document/style/esstylesheet.h"

namespace
{
std::vector<BYTE> Stored(esDimenStyle& style, esStyleSheet* sheet = nullptr)
{
    zMemory block;
    zArchive ar(&block, 0);
    style.Serialize(ar, sheet, 0);
    ar.Close();
    const BYTE* data = block.GetData();
    return std::vector<BYTE>(data, data + block.GetLength());
}

// Reads a stored style the way its containers do: the kind byte, then the class of that kind.
std::unique_ptr<esDimenStyle> ReadAs(const std::vector<BYTE>& bytes, BYTE kind, esStyleSheet* sheet = nullptr)
{
    zMemory block;
    block.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    ar.ReadByte();
    std::unique_ptr<esDimenStyle> style(esDimenStyle::Create(kind));
    style->Serialize(ar, sheet, 0);
    return style;
}

// Every field of an esDS_HV away from its default.
std::unique_ptr<esDS_HV> Everything(BYTE kind)
{
    auto hv = std::make_unique<esDS_HV>();
    hv->m_byType = kind;
    hv->m_byLineStyle = 3;
    hv->m_crLine = 0xFF102030;
    hv->m_wLineWidth = 120;
    hv->m_dwTextFlags = 0x3F1FFF;
    hv->m_crTextBack = 0xFF405060;
    hv->m_wArrowInfo = 0x0502;
    hv->m_byArrow2 = 4;
    hv->m_byLeaderArrow = 2;
    hv->m_crExtLine = 0xFF708090;
    hv->m_wBaseSpacing = 2000;
    hv->m_wExtLineWidth = 80;
    hv->m_wOriginOffset = 300;
    hv->m_wExtBeyond = 600;
    return hv;
}

int ItemInt(esPropManager& bag, WORD id)
{
    esPropItem* item = bag.FindGroup(ES_DIM_PROP_GROUP)->Find(id);
    return item ? item->GetIntValue() : -1;
}
} // namespace

// The kind table: which class each kind gets, and nothing for kinds without a class.
TEST(DimensionStyleKinds, CreateBuildsTheClassOfEachKind)
{
    // 4 HV, 3 Double, 2 Single, 1 Txt, 0 none.
    const int expected[256] = {0, 4, 4, 3, 2, 0, 2, 2, 2, 2, 2, 1, 2, 1, 2, 2};
    for (int kind = 0; kind < 256; kind++)
    {
        std::unique_ptr<esDimenStyle> style(esDimenStyle::Create((BYTE)kind));
        int got = 0;
        if (dynamic_cast<esDS_HV*>(style.get()))
            got = 4;
        else if (dynamic_cast<esDS_Double*>(style.get()))
            got = 3;
        else if (dynamic_cast<esDS_Single*>(style.get()))
            got = 2;
        else if (dynamic_cast<esDS_Txt*>(style.get()))
            got = 1;
        else
        {
            EXPECT_EQ(style, nullptr) << kind;
        }
        EXPECT_EQ(got, expected[kind]) << "kind " << kind;
        if (style)
        {
            EXPECT_EQ(style->m_byType, kind);
        }
    }
}

TEST(DimensionStyleKinds, EveryClassStartsFromItsDefaults)
{
    esDS_HV hv;
    EXPECT_EQ(hv.m_wIndex, 0xFFFF);
    EXPECT_EQ(hv.m_byType, 0);
    EXPECT_EQ(hv.m_crLine, 0xFF01u);
    EXPECT_EQ(hv.m_wLineWidth, 40);
    EXPECT_EQ(hv.m_byLineStyle, 0);
    EXPECT_EQ(hv.m_dwTextFlags, 0x280050u);
    EXPECT_EQ(hv.m_crTextBack, 0u);
    EXPECT_EQ(hv.m_wArrowInfo, 0x0301);
    EXPECT_EQ(hv.m_wArrowLen, 1200);
    EXPECT_EQ(hv.m_byArrow2, 1);
    EXPECT_EQ(hv.m_crExtLine, 0xFF01u);
    EXPECT_EQ(hv.m_wExtLineWidth, 40);
    EXPECT_EQ(hv.m_wBaseSpacing, 1600);
    EXPECT_EQ(hv.m_wOriginOffset, 252);
    EXPECT_EQ(hv.m_wExtBeyond, 500);
    EXPECT_EQ(hv.m_byLeaderArrow, 0);
}

// Exact bytes: the kind, the mask, only the fields away from their defaults.
TEST(DimensionStyleStorage, OnlyFieldsAwayFromTheirDefaultsAreStored)
{
    std::unique_ptr<esDimenStyle> plain(esDimenStyle::Create(1));
    EXPECT_EQ(Stored(*plain), (std::vector<BYTE>{0x01, 0x00, 0x80}));

    auto* hv = static_cast<esDS_HV*>(plain.get());
    hv->m_wExtLineWidth = 80;
    const std::vector<BYTE> wide = Stored(*hv);
    EXPECT_EQ(wide, (std::vector<BYTE>{0x01, 0x00, 0x88, 0x50, 0x00}));
    auto back = ReadAs(wide, 1);
    EXPECT_EQ(static_cast<esDS_HV*>(back.get())->m_wExtLineWidth, 80);

    // Fields in mask order, each class after its base.
    esDS_Single single;
    single.m_byType = 6;
    single.m_wLineWidth = 60;
    single.m_crTextBack = 0x11223344;
    single.m_wArrowInfo = 0x0402;
    EXPECT_EQ(Stored(single), (std::vector<BYTE>{0x06, 0x64, 0x80, 0x3C, 0x00, 0x44, 0x33, 0x22, 0x11, 0x02, 0x04}));
}

// A style with every field set reads back whole; a poorer class reads its own fields from the
// same bytes and leaves the rest to the richer one.
TEST(DimensionStyleStorage, EveryFieldRoundTripsAndEachClassReadsOnlyItsBits)
{
    auto full = Everything(1);
    const std::vector<BYTE> bytes = Stored(*full);
    auto back = ReadAs(bytes, 1);
    EXPECT_TRUE(full->IsEqual(back.get()));
    EXPECT_EQ(Stored(*back), bytes);

    struct Case
    {
        BYTE kind;
        const char* what;
    } cases[] = {{3, "double"}, {6, "single"}, {11, "text"}};
    for (const Case& c : cases)
    {
        auto poorer = ReadAs(bytes, c.kind);
        EXPECT_EQ(poorer->m_byLineStyle, 3) << c.what;
        EXPECT_EQ(poorer->m_crLine, 0xFF102030u) << c.what;
        EXPECT_EQ(poorer->m_wLineWidth, 120) << c.what;
        auto* txt = dynamic_cast<esDS_Txt*>(poorer.get());
        ASSERT_TRUE(txt);
        EXPECT_EQ(txt->m_dwTextFlags, 0x3F1FFFu) << c.what;
        EXPECT_EQ(txt->m_crTextBack, 0xFF405060u) << c.what;
        if (auto* single = dynamic_cast<esDS_Single*>(poorer.get()))
        {
            EXPECT_EQ(single->m_wArrowInfo, 0x0502) << c.what;
        }
        if (auto* dbl = dynamic_cast<esDS_Double*>(poorer.get()))
        {
            EXPECT_EQ(dbl->m_byArrow2, 4) << c.what;
        }
    }
}

// Files before 1.7.6.19 stored the dimension line doubled: halved, but never below 40; without a
// sheet (snapshots, copies) the width is taken as it is; the extension line is never adjusted.
TEST(DimensionStyleStorage, OldFilesHalveTheDimensionLineOnly)
{
    const struct
    {
        WORD stored, withSheet;
    } cases[] = {{200, 100}, {60, 40}, {40, 40}, {30, 30}};
    for (const auto& c : cases)
    {
        esDS_HV hv;
        hv.m_byType = 1;
        hv.m_wLineWidth = c.stored;
        hv.m_wExtLineWidth = 200;
        const std::vector<BYTE> bytes = Stored(hv);

        esStyleSheet sheet(nullptr);
        ASSERT_TRUE(sheet.BeginSerilize(2, 0x01070612));
        auto old = ReadAs(bytes, 1, &sheet);
        sheet.EndSerilize();
        EXPECT_EQ(old->m_wLineWidth, c.withSheet) << c.stored;
        EXPECT_EQ(static_cast<esDS_HV*>(old.get())->m_wExtLineWidth, 200) << c.stored;

        EXPECT_EQ(ReadAs(bytes, 1)->m_wLineWidth, c.stored) << "no sheet";
        esStyleSheet current(nullptr);
        EXPECT_EQ(ReadAs(bytes, 1, &current)->m_wLineWidth, c.stored) << "a current file";
    }
}

// The document's list reads the kind first and makes its class; equal styles share one entry;
// a kind without a class is a damaged record.
TEST(DimensionStyleStorage, TheDocumentListReadsEachStyleAsItsKind)
{
    esStyleSheet source(nullptr);
    esDimationSheet& list = source.m_dimenSheet;
    auto full = Everything(2);
    const int hv = list.GetIndex(full.release());
    esDimenStyle* single = esDimenStyle::Create(7);
    single->m_wLineWidth = 80;
    const int seven = list.GetIndex(single);
    EXPECT_EQ(list.GetIndex(esDimenStyle::Create(7)), list.GetIndex(esDimenStyle::Create(7)));
    EXPECT_NE(hv, seven);

    zMemory block;
    ASSERT_TRUE(source.BeginSerilize(1, esStyleSheet::kCurrentVersion));
    list.CollectAll();
    {
        zArchive ar(&block, 0);
        list.Serialize(ar, nullptr, 0);
    }
    source.EndSerilize();

    esStyleSheet target(nullptr);
    ASSERT_TRUE(target.BeginSerilize(2, esStyleSheet::kCurrentVersion));
    {
        zArchive ar(&block, 1);
        target.m_dimenSheet.Serialize(ar, nullptr, 0);
    }
    target.EndSerilize();
    ASSERT_EQ(target.m_dimenSheet.GetCount(), list.GetCount());
    for (int i = 0; i < list.GetCount(); i++)
    {
        EXPECT_TRUE(list[i]->IsEqual(target.m_dimenSheet[i])) << i;
        EXPECT_EQ(target.m_dimenSheet[i]->m_wIndex, i);
    }
    EXPECT_TRUE(dynamic_cast<esDS_HV*>(target.m_dimenSheet[hv]));

    // One style of kind 5, which has no class.
    zMemory bad;
    {
        zArchive ar(&bad, 0);
        ar.WriteWord(1);
        ar.WriteWord(0);
        ar.WriteWord(0);
        ar.WriteByte(5);
        ar.WriteWord(0x8000);
    }
    esStyleSheet damaged(nullptr);
    ASSERT_TRUE(damaged.BeginSerilize(2, esStyleSheet::kCurrentVersion));
    zArchive ar(&bad, 1);
    EXPECT_THROW(damaged.m_dimenSheet.Serialize(ar, nullptr, 0), int);
    damaged.EndSerilize();
    EXPECT_EQ(damaged.m_dimenSheet.GetCount(), 0);
}

TEST(DimensionStyleCopies, EqualityIgnoresTheIndexAndTheArrowLength)
{
    auto a = Everything(1);
    auto b = Everything(1);
    b->m_wIndex = 7;
    b->m_wArrowLen = 900;
    EXPECT_TRUE(a->IsEqual(b.get()));
    b->m_wOriginOffset = 1;
    EXPECT_FALSE(a->IsEqual(b.get()));
    // Styles of another kind or class are never equal.
    std::unique_ptr<esDimenStyle> single(esDimenStyle::Create(6));
    std::unique_ptr<esDimenStyle> text(esDimenStyle::Create(11));
    EXPECT_FALSE(single->IsEqual(text.get()));
    text->m_byType = 6;
    EXPECT_FALSE(text->IsEqual(single.get())) << "same kind, poorer class";
    EXPECT_FALSE(single->IsEqual(text.get()));
}

// A clone of every kind equals its source in every stored field and sits in no list.
TEST(DimensionStyleCopies, CloneOfEveryKindEqualsItsSource)
{
    for (int kind = 0; kind < 16; kind++)
    {
        std::unique_ptr<esDimenStyle> source(esDimenStyle::Create((BYTE)kind));
        if (!source) continue;
        auto full = Everything((BYTE)kind);
        full->CopyTo(source.get());
        source->m_wIndex = 3;
        std::unique_ptr<esDimenStyle> copy(source->Clone());
        EXPECT_TRUE(source->IsEqual(copy.get())) << kind;
        EXPECT_EQ(Stored(*copy), Stored(*source)) << kind;
        EXPECT_EQ(copy->m_wIndex, 0xFFFF) << kind;
        EXPECT_EQ(typeid(*copy), typeid(*source)) << kind;
    }
    // A family's main style (kind 0) keeps its class.
    auto main = Everything(0);
    std::unique_ptr<esDimenStyle> copy(main->Clone());
    EXPECT_TRUE(dynamic_cast<esDS_HV*>(copy.get()));
    EXPECT_TRUE(main->IsEqual(copy.get()));
}

// Lengths show a quarter in the bag and come back times four; the second arrowhead is taken even
// when the dialog did not set it; the kind is never taken back.
TEST(DimensionStyleProperties, LengthsAreQuarteredAndTheSecondArrowIsAlwaysTaken)
{
    std::unique_ptr<esDimenStyle> style(esDimenStyle::Create(1));
    auto* hv = static_cast<esDS_HV*>(style.get());
    esPropManager bag;
    hv->LoadProp(&bag);
    esPropGroup* group = bag.FindGroup(ES_DIM_PROP_GROUP);
    ASSERT_TRUE(group);
    EXPECT_EQ(ItemInt(bag, 1830), 10);
    EXPECT_EQ(ItemInt(bag, 1831), 400);
    EXPECT_EQ(ItemInt(bag, 1835), 63);
    EXPECT_EQ(ItemInt(bag, 1825), 1);
    EXPECT_EQ(ItemInt(bag, 1828), 3);
    EXPECT_EQ(ItemInt(bag, 1793), 1);

    hv->m_wLineWidth = 100;
    group->Find(1826)->SetValue(5);
    group->UpdateItem((WORD)1833, 20, 1);
    group->UpdateItem((WORD)1828, 6, 1);
    group->UpdateItem((WORD)1829, (DWORD)0xFF00FF00, 1);
    group->UpdateItem((WORD)1793, 9, 1);
    group->Find(1831)->SetValue(1);
    hv->SaveProp(&bag);
    EXPECT_EQ(hv->m_wLineWidth, 100) << "width item 10 not set by the dialog";
    EXPECT_EQ(hv->m_byArrow2, 5) << "taken unmodified";
    EXPECT_EQ(hv->m_wExtLineWidth, 80);
    EXPECT_EQ(hv->m_wArrowInfo, 0x0601);
    EXPECT_EQ(hv->m_crLine, 0xFF00FF00u);
    EXPECT_EQ(hv->m_byType, 1);
    EXPECT_EQ(hv->m_wBaseSpacing, 1600) << "not set by the dialog";

    group->UpdateItem((WORD)1830, 10, 1);
    hv->SaveProp(&bag);
    EXPECT_EQ(hv->m_wLineWidth, 40);

    // Without the group nothing changes.
    esPropManager empty;
    hv->SaveProp(&empty);
    EXPECT_EQ(hv->m_wLineWidth, 40);
}

// Which optional text items each kind publishes (1806, the background, always).
TEST(DimensionStyleProperties, EachKindPublishesTheTextItemsOfItsMask)
{
    const WORD optional[] = {1809, 1811, 1812, 1810, 1816, 1817, 1818, 1819, 1841, 1842, 1843, 1844};
    const struct
    {
        BYTE kind;
        int published; // how many of the list above, from its start
    } cases[] = {{1, 12}, {3, 4}, {6, 3}, {4, 0}, {0, 12}};
    for (const auto& c : cases)
    {
        std::unique_ptr<esDimenStyle> style(c.kind ? esDimenStyle::Create(c.kind) : new esDS_HV);
        esPropManager bag;
        style->LoadProp(&bag);
        esPropGroup* group = bag.FindGroup(ES_DIM_PROP_GROUP);
        EXPECT_TRUE(group->Find(1806)) << (int)c.kind;
        for (int i = 0; i < 12; i++)
            EXPECT_EQ(group->Find(optional[i]) != nullptr, i < c.published) << (int)c.kind << " item " << optional[i];
    }
    // Kind 11: alignment and border only.
    std::unique_ptr<esDimenStyle> paren(esDimenStyle::Create(11));
    esPropManager bag;
    paren->LoadProp(&bag);
    esPropGroup* group = bag.FindGroup(ES_DIM_PROP_GROUP);
    for (WORD id : optional)
        EXPECT_EQ(group->Find(id) != nullptr, id == 1811 || id == 1812) << id;
}

// The dialog's text items set and clear their bits; items outside the kind's mask are ignored.
TEST(DimensionStyleProperties, TextItemsSetAndClearTheirBits)
{
    const struct
    {
        WORD id;
        DWORD bits;
    } flags[] = {{1843, 1u << 8}, {1844, 1u << 9}, {1841, 1u << 10}, {1842, 1u << 11}, {1812, 1u << 12},
                 {1817, 1u << 19}, {1818, 1u << 20}, {1819, 1u << 21}};
    std::unique_ptr<esDimenStyle> style(esDimenStyle::Create(1));
    auto* txt = static_cast<esDS_Txt*>(style.get());
    for (int value : {1, 0})
    {
        esPropManager bag;
        txt->LoadProp(&bag);
        esPropGroup* group = bag.FindGroup(ES_DIM_PROP_GROUP);
        for (const auto& f : flags)
            group->UpdateItem(f.id, value, 1);
        group->UpdateItem((WORD)1816, value ? 4 : 0, 1);
        group->UpdateItem((WORD)1810, value ? 9 : 0, 1);
        group->UpdateItem((WORD)1809, value ? 2 : 0, 1);
        group->UpdateItem((WORD)1811, value ? 2 : 0, 1);
        txt->SaveProp(&bag);
        for (const auto& f : flags)
            EXPECT_EQ((txt->m_dwTextFlags & f.bits) != 0, value == 1) << f.id;
        EXPECT_EQ((txt->m_dwTextFlags >> 16) & 7, value ? 4u : 0u);
        EXPECT_EQ(txt->m_dwTextFlags & 0xF, value ? 9u : 0u);
        EXPECT_EQ((txt->m_dwTextFlags >> 4) & 3, value ? 2u : 0u);
        EXPECT_EQ((txt->m_dwTextFlags >> 6) & 3, value ? 2u : 0u);
        EXPECT_EQ(txt->m_dwTextFlags & ~0x3F1FFFu, 0u) << "no stray bits";
    }
    // A value other than 1 clears a flag bit.
    esPropManager bag;
    txt->m_dwTextFlags |= 1u << 12;
    txt->LoadProp(&bag);
    bag.FindGroup(ES_DIM_PROP_GROUP)->UpdateItem((WORD)1812, 2, 1);
    txt->SaveProp(&bag);
    EXPECT_EQ(txt->m_dwTextFlags & (1u << 12), 0u);

    // Kind 13 publishes none of them: a bag that carries them changes nothing.
    std::unique_ptr<esDimenStyle> ot(esDimenStyle::Create(13));
    esPropManager other;
    style->LoadProp(&other);
    esPropGroup* group = other.FindGroup(ES_DIM_PROP_GROUP);
    group->UpdateItem((WORD)1843, 1, 1);
    group->UpdateItem((WORD)1809, 3, 1);
    ot->SaveProp(&other);
    EXPECT_EQ(static_cast<esDS_Txt*>(ot.get())->m_dwTextFlags, 0x280050u);
}

TEST(DimensionStyleText, FormatStringTruncatesToTenthsOfUnits)
{
    const struct
    {
        int value, mode;
        const char16_t* text;
    } cases[] = {{-1000, 2, u"2.5"}, {1000, 0, u"2"}, {399, 2, u"0.9"}, {400, 2, u"1.0"}, {0, 2, u"0.0"},
                 {39, 1, u"0.0"}, {INT_MAX, 2, u"5368709.1"}, {INT_MIN, 2, u"5368709.1"}, {INT_MIN, 0, u"5368709"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(esDimenStyle::FormatString(c.value, c.mode).GetString()), c.text) << c.value;
}

// The scene pen of the dimension line or of the extension lines; colour 0 adds nothing.
TEST(DimensionStylePens, LoadPenAddsThePenOfTheChosenLine)
{
    esDS_HV hv;
    hv.m_crLine = 0xFF112233;
    hv.m_wLineWidth = 60;
    hv.m_byLineStyle = 2;
    hv.m_crExtLine = 0;
    elfPage page(nullptr);
    elfSubject subject;
    EXPECT_EQ(hv.LoadPen(&page, &subject, 0), 0);
    EXPECT_EQ(subject.GetCount(), 0);
    EXPECT_EQ(hv.LoadPen(&page, &subject, 1), 1);
    ASSERT_EQ(subject.GetCount(), 1);
    auto* pen = dynamic_cast<elfPen*>(subject.GetAt(0));
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->GetColor(), 0xFF112233u);
    EXPECT_FLOAT_EQ(pen->GetWidth(), 60.0f);
    EXPECT_EQ(pen->GetDash(), 2);

    hv.m_crExtLine = 0xFF445566;
    hv.m_wExtLineWidth = 80;
    EXPECT_EQ(hv.LoadPen(&page, &subject, 0), 1);
    pen = dynamic_cast<elfPen*>(subject.GetAt(1));
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->GetColor(), 0xFF445566u);
    EXPECT_FLOAT_EQ(pen->GetWidth(), 80.0f);
    EXPECT_EQ(hv.GetPenColor(0), 0xFF445566u);
    EXPECT_EQ(hv.GetPenWidth(0), 80);
}
