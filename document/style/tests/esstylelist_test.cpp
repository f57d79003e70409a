#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "base/zarchive.h"
#include "base/znocopy.h"
#include "document/style/esstylelist.h"
#include "document/style/esstylesheet.h"

namespace
{
typedef std::vector<BYTE> Bytes;

// A style with one stored WORD that counts its live instances, so a test sees which offered
// styles the list destroyed.
struct Probe
{
    explicit Probe(WORD v = 0) : value(v) { live++; }
    ~Probe() { live--; }
    // A copy would be destroyed without having been counted and would spoil the live count.
    Z_NO_COPY(Probe);
    int IsEqual(const Probe* other) const { return other && other->value == value; }
    void Serialize(zArchive& ar, esStyleSheet*, WORD)
    {
        if (ar.IsStoring())
            ar.WriteWord(value);
        else
        {
            value = ar.ReadWord();
            // Counted after the read, so a read that throws is not counted.
            reads++;
        }
    }
    WORD m_wIndex = 0xFFFF;
    WORD value;
    static int live;
    static int reads;
};
int Probe::live = 0;
int Probe::reads = 0;

// A record whose stored form is not built: it inherits no Serialize of its own.
struct Unstored
{
    WORD m_wIndex = 0xFFFF;
};

// A stored record that is never found equal (as pages are): every offer is appended.
struct Page
{
    void Serialize(zArchive& ar, esStyleSheet*, WORD)
    {
        // Reads one WORD and drops it, so the archive moves on properly; nothing is written when
        // storing.
        if (!ar.IsStoring()) ar.ReadWord();
    }
    WORD m_wIndex = 0xFFFF;
};

// Checks at compile time that the list can tell which records it is able to store, as its
// Serialize must behave differently for Unstored.
static_assert(esHasStoredForm<Probe> && esHasStoredForm<Page> && !esHasStoredForm<Unstored>);

struct ProbeList : esStyleList<Probe>
{
    using esStyleList::esStyleList;
    // Appends without the equality search, so that a test fills a list in linear time.
    using esStyleList::Add;
};

Bytes Stored(const std::function<void(zArchive&)>& write)
{
    zMemory mem;
    zArchive ar(&mem, 0, 1);
    write(ar);
    return Bytes(mem.GetData(), mem.GetData() + mem.GetLength());
}

void Load(const Bytes& bytes, const std::function<void(zArchive&)>& read)
{
    zMemory mem;
    // An empty vector may give a null pointer, so the write is skipped.
    if (!bytes.empty()) mem.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&mem, 1, 1);
    read(ar);
}

int Raises(const std::function<void()>& fn)
{
    // Errors are expected as thrown integers. Another kind of exception is not caught here and
    // fails the test.
    try
    {
        fn();
    }
    catch (int)
    {
        return 1;
    }
    return 0;
}
} // namespace

TEST(StyleList, FindOrAddSharesEqualStylesAndDestroysTheOffer)
{
    esStyleSheet sheet(nullptr);
    {
        // The inner scope destroys the list before the live count is checked at the end.
        ProbeList list(&sheet);
        EXPECT_EQ(list.GetIndex(nullptr), 0);
        EXPECT_EQ(list.GetCount(), 0) << "null changes nothing";
        for (WORD v = 0; v < 6; v++)
            EXPECT_EQ(list.GetIndex(new Probe(v * 10)), v);
        EXPECT_EQ(list[5]->m_wIndex, 5) << "the list writes the style's own index";
        const int before = Probe::live;
        // 50 equals the style made with v = 5, so its index comes back and the count stays at 6.
        EXPECT_EQ(list.GetIndex(new Probe(50)), 5);
        EXPECT_EQ(Probe::live, before) << "the equal offer was destroyed";
        EXPECT_EQ(list.GetCount(), 6);
        EXPECT_EQ(list.Find(list[3]), 3);
        Probe absent(7);
        EXPECT_EQ(list.Find(&absent), -1);
    }
    EXPECT_EQ(Probe::live, 0) << "the list owns its styles";
}

// A style handed back to the list that holds it (a caller re-entering a style it looked up)
// answers its own index: the list neither destroys it as an equal offer nor holds it twice.
TEST(StyleList, AStyleTheListHoldsAnswersItsOwnIndexAndStays)
{
    esStyleSheet sheet(nullptr);
    {
        ProbeList probes(&sheet);
        for (WORD v = 0; v < 3; v++)
            probes.GetIndex(new Probe(v));
        esStyleList<Page> pages(&sheet);
        for (int i = 0; i < 3; i++)
            pages.GetIndex(new Page());
        for (int i = 0; i < 3; i++)
        {
            // The pointer comes from the list itself. Treating it as an ordinary equal offer would
            // destroy the object the list still holds.
            Probe* probe = probes[i];
            EXPECT_EQ(probes.GetIndex(probe), i);
            EXPECT_EQ(probes[i], probe);
            EXPECT_EQ(probe->value, i) << "still alive";
            Page* page = pages[i];
            EXPECT_EQ(pages.GetIndex(page), i) << "a kind never found equal is not appended again";
        }
        EXPECT_EQ(probes.GetCount(), 3);
        EXPECT_EQ(pages.GetCount(), 3);
        EXPECT_EQ(Probe::live, 3);
    }
    EXPECT_EQ(Probe::live, 0);
}

TEST(StyleList, OutOfRangeAccessGivesStyleZeroOrNullWhenEmpty)
{
    esStyleSheet sheet(nullptr);
    ProbeList list(&sheet);
    EXPECT_EQ(list[-1], nullptr);
    EXPECT_EQ(list[0], nullptr);
    list.GetIndex(new Probe(1));
    list.GetIndex(new Probe(2));
    // An index outside the list falls back to the first style, so callers get a null pointer just
    // when the list is empty.
    for (int index : {-1, 2, 1000})
        EXPECT_EQ(list[index], list[0]) << index;
    EXPECT_EQ(list.GetStyleObj(1)->value, 2);
    list.Clear();
    EXPECT_EQ(list[0], nullptr);
}

TEST(StyleList, TheStyleBeyondThirtyTwoThousandSevenHundredSixtySevenIsRefused)
{
    esStyleSheet sheet(nullptr);
    ProbeList list(&sheet);
    // Leaves one place free, so that GetIndex itself takes the last one and the next new style
    // meets the limit.
    for (int v = 0; v < ES_MAX_STYLES - 1; v++)
        ASSERT_EQ(list.Add(new Probe((WORD)v)), v);
    EXPECT_EQ(list.GetIndex(new Probe(ES_MAX_STYLES - 1)), ES_MAX_STYLES - 1) << "the last place is taken";
    EXPECT_EQ(list[ES_MAX_STYLES - 1]->m_wIndex, ES_MAX_STYLES - 1);
    const int before = Probe::live;
    // 40000 is above each value stored so far, so no equal style can be found and the full list
    // must refuse it with -1.
    EXPECT_EQ(list.GetIndex(new Probe(40000)), -1);
    EXPECT_EQ(Probe::live, before) << "the refused style was destroyed";
    EXPECT_EQ(list.GetCount(), ES_MAX_STYLES);
    EXPECT_EQ(list.GetIndex(new Probe(17)), 17) << "an equal style is still found";
}

TEST(UseInfo, MarksRiseOnlyWithinTheBufferAndOutsideCloneMode)
{
    esStyleSheet sheet(nullptr);
    ProbeList list(&sheet);
    for (WORD v = 0; v < 4; v++)
        list.GetIndex(new Probe(v));
    EXPECT_EQ(list.CollectStyles(1, 1), 0) << "no buffer outside a pass";
    list.CreateBuffer(0);
    EXPECT_EQ(list.GetBufferSize(), 4) << "sized from the count";
    // Each row: index, mark, whether the mark rose.
    const struct
    {
        WORD index, mark;
        int raised;
    } rows[] = {{1, 1, 1}, {1, 1, 0}, {1, 8, 1}, {1, 2, 0}, {3, 1, 1}, {4, 1, 0}, {0xFFFF, 1, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(list.CollectStyles(r.index, r.mark), r.raised) << r.index << " " << r.mark;
    EXPECT_EQ(list.GetCollectCount(), 2);
    EXPECT_EQ(list.UpdateIndex(1), 8) << "during a writing pass the use mark";
    sheet.SetAsCloneMode(1);
    EXPECT_EQ(list.CollectStyles(0, 1), 0) << "clone mode refuses marks";
    sheet.SetAsCloneMode(0);
    list.CollectAll();
    EXPECT_EQ(list.GetCollectCount(), 4);
    list.ClearBuffer();
    EXPECT_EQ(list.GetCollectCount(), 0);
}

TEST(UseInfo, UpdateIndexKeepsNoStyleAndMapsByState)
{
    esStyleSheet sheet(nullptr);
    ProbeList list(&sheet);
    list.GetIndex(new Probe(1));
    EXPECT_EQ(list.UpdateIndex(0xFFFF), 0xFFFF);
    EXPECT_EQ(list.UpdateIndex(3), 0) << "no buffer, no clone mode";
    sheet.SetAsCloneMode(1);
    EXPECT_EQ(list.UpdateIndex(3), 3) << "clone mode passes indexes through";
    EXPECT_EQ(list.UpdateIndex(0xFFFF), 0xFFFF);
    sheet.SetAsCloneMode(0);
    // Two entries cover indexes 0 and 1 although the list holds one style: the buffer's size and
    // not the list's decides which indexes can be mapped.
    list.CreateBuffer(2);
    list.CollectStyles(1, 5);
    EXPECT_EQ(list.UpdateIndex(0xFFFF), 0xFFFF);
    EXPECT_EQ(list.UpdateIndex(1), 5);
    EXPECT_EQ(list.UpdateIndex(2), 0) << "beyond the buffer";
    // Update translates in place what UpdateIndex returns, here from 1 to 5.
    WORD stored = 1;
    list.Update(stored);
    EXPECT_EQ(stored, 5);
    ProbeList orphan(nullptr);
    EXPECT_EQ(orphan.UpdateIndex(9), 9) << "a list outside any sheet counts as cloning";
}

TEST(StyleListBlock, WritesOnlyMarkedStylesUnderTheirIndexes)
{
    esStyleSheet sheet(nullptr);
    ProbeList list(&sheet);
    for (WORD v = 0; v < 9; v++)
        list.GetIndex(new Probe(0x100 + v));
    EXPECT_EQ(Stored([&](zArchive& ar) { list.Serialize(ar, &sheet, 0); }), (Bytes{0x00, 0x00}))
        << "nothing marked: the count alone";
    list.CreateBuffer(0);
    // Marked in falling order on purpose: the block is still written in rising index order.
    list.CollectStyles(7, 1);
    list.CollectStyles(2, 1);
    // All values are WORDs, low byte first: count 2, highest index 7, then index 2 with 0x0102 and
    // index 7 with 0x0107.
    EXPECT_EQ(Stored([&](zArchive& ar) { list.Serialize(ar, &sheet, 0); }),
              (Bytes{0x02, 0x00, 0x07, 0x00, 0x02, 0x00, 0x02, 0x01, 0x07, 0x00, 0x07, 0x01}));
}

TEST(StyleListBlock, ReadingMapsStoredIndexesAndMergesEqualStyles)
{
    esStyleSheet sheet(nullptr);
    ProbeList list(&sheet);
    list.GetIndex(new Probe(0x55));
    // Stored 4 and 9 hold the same style; stored 6 holds the one already in the list.
    const Bytes block{0x03, 0x00, 0x09, 0x00, 0x04, 0x00, 0x34, 0x12, 0x06, 0x00,
                      0x55, 0x00, 0x09, 0x00, 0x34, 0x12};
    Load(block, [&](zArchive& ar) { list.Serialize(ar, &sheet, 0); });
    EXPECT_EQ(list.GetCount(), 2);
    // The map is still there after the block has been read, since the objects that refer to these
    // styles translate their indexes later.
    EXPECT_EQ(list.UpdateIndex(4), 1);
    EXPECT_EQ(list.UpdateIndex(9), 1);
    EXPECT_EQ(list.UpdateIndex(6), 0);
    EXPECT_EQ(list.UpdateIndex(5), 0) << "an index the block did not hold";
    EXPECT_EQ(list.UpdateIndex(10), 0) << "beyond the buffer";
}

TEST(StyleListBlock, DamagedBlocksRaiseBeforeReadingPastThem)
{
    // Each row: the damage, the bytes, how many styles were read before the exception.
    const struct
    {
        const char* what;
        Bytes bytes;
        int reads;
    } rows[] = {
        {"count 3 with highest 1", {0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00}, 0},
        {"highest 0xFFFF wraps to 0 entries", {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, 0},
        {"an index above the highest", {0x02, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01, 0x00, 0x04, 0x00}, 1},
        {"a short style", {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}, 0},
        {"no highest", {0x01, 0x00}, 0},
    };
    // Highest 1 leaves room for two indexes, so a count of 3 is impossible. 0xFFFF + 1 becomes 0
    // in 16 bits. Both are refused before a style is read, while the wrong index 4 is met after
    // one good style.
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        ProbeList list(&sheet);
        // The counter is shared by all probes, so it starts again for each row.
        Probe::reads = 0;
        EXPECT_EQ(Raises([&] { Load(r.bytes, [&](zArchive& ar) { list.Serialize(ar, &sheet, 0); }); }), 1) << r.what;
        EXPECT_EQ(Probe::reads, r.reads) << r.what;
        EXPECT_EQ(list.GetCount(), r.reads) << r.what << ": what was read stays";
    }
    EXPECT_EQ(Probe::live, 0) << "a style that failed to read is not leaked";
}

TEST(StyleListBlock, AStyleWithoutAStoredFormIsNeverWrittenOrRead)
{
    esStyleSheet sheet(nullptr);
    esStyleList<Unstored> list(&sheet);
    list.GetIndex(new Unstored);
    list.CreateBuffer(0);
    EXPECT_EQ(Stored([&](zArchive& ar) { list.Serialize(ar, &sheet, 0); }), (Bytes{0x00, 0x00}))
        << "unmarked: nothing of it is needed";
    list.CollectStyles(0, 1);
    EXPECT_EQ(Raises([&] { Stored([&](zArchive& ar) { list.Serialize(ar, &sheet, 0); }); }), 1);
    EXPECT_EQ(Raises([&] {
                  // Count 1, highest 0, index 0: the header is valid, so the exception comes from
                  // the missing stored form.
                  Load(Bytes{0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, [&](zArchive& ar) { list.Serialize(ar, &sheet, 0); });
              }),
              1);
}

TEST(StyleListBlock, AMarkWithoutAStyleRaisesWhenWriting)
{
    esStyleSheet sheet(nullptr);
    ProbeList list(&sheet);
    list.GetIndex(new Probe(1));
    // Four entries over a single style allow a mark on index 3, where there is nothing to write.
    list.CreateBuffer(4);
    list.CollectStyles(3, 1);
    EXPECT_EQ(Raises([&] { Stored([&](zArchive& ar) { list.Serialize(ar, &sheet, 0); }); }), 1);
}

TEST(StyleListBlock, AStyleReadIntoAFullListTakesTheDefaultEntry)
{
    esStyleSheet sheet(nullptr);
    esStyleList<Page> pages(&sheet);
    // Pages never compare equal, so each offer takes a new place until the list is full.
    for (int i = 0; i < ES_MAX_STYLES; i++)
        ASSERT_EQ(pages.GetIndex(new Page), i);
    // One page stored under index 2. Its WORD is read, but the full list has no place for it.
    Load(Bytes{0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0xAA, 0xAA}, [&](zArchive& ar) { pages.Serialize(ar, &sheet, 0); });
    EXPECT_EQ(pages.GetCount(), ES_MAX_STYLES);
    // The refusal answers -1, which would be 0xFFFF as a WORD, so the map holds 0 instead.
    EXPECT_EQ(pages.UpdateIndex(2), 0) << "never 0xFFFF, which reads as no style";
}
