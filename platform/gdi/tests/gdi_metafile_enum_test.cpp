#include "platform/gdi/tests/gdi_test_util.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace
{
using Bytes = std::vector<BYTE>;

void Put16(Bytes& b, unsigned v)
{
    b.push_back((BYTE)(v & 0xFF));
    b.push_back((BYTE)(v >> 8));
}

void Put32(Bytes& b, unsigned v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A metafile header, then each record as (size in words, function, parameter words), then the
// end record unless left out.
Bytes Wmf(const std::vector<std::vector<unsigned>>& records, bool end = true)
{
    Bytes body;
    for (const auto& r : records)
    {
        Put32(body, r[0]);
        Put16(body, r[1]);
        for (size_t i = 2; i < r.size(); i++) Put16(body, r[i]);
    }
    if (end)
    {
        Put32(body, 3);
        Put16(body, 0);
    }
    Bytes b;
    Put16(b, 1);
    Put16(b, 9);
    Put16(b, 0x0300);
    Put32(b, (unsigned)(18 + body.size()) / 2);
    Put16(b, 2);
    Put32(b, 6);
    Put16(b, 0);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

struct Seen
{
    std::vector<std::vector<unsigned>> records;
    size_t stopAfter = 100;
};

int CALLBACK Collect(HDC, HANDLETABLE* table, METARECORD* record, int objects, LPARAM data)
{
    auto* seen = reinterpret_cast<Seen*>(data);
    EXPECT_NE(table, nullptr);
    EXPECT_EQ(objects, 2);
    std::vector<unsigned> r = {(unsigned)record->rdSize, record->rdFunction};
    for (DWORD i = 0; i + 3 < record->rdSize; i++) r.push_back(record->rdParm[i]);
    seen->records.push_back(r);
    return seen->records.size() < seen->stopAfter ? 1 : 0;
}

BOOL Enumerate(const Bytes& wmf, Seen& seen)
{
    HMETAFILE mf = SetMetaFileBitsEx((UINT)wmf.size(), wmf.data());
    EXPECT_NE(mf, nullptr);
    const BOOL ok = EnumMetaFile(nullptr, mf, &Collect, (LPARAM)&seen);
    DeleteMetaFile(mf);
    return ok;
}
} // namespace

// Records reach the callback in order with their sizes and parameters, up to the end record.
TEST(MetafileEnum, RecordsArriveInOrderUpToTheEnd)
{
    const std::vector<std::vector<unsigned>> records = {
        {7, 0x041B, 10, 20, 30, 40}, {6, META_ESCAPE, MFCOMMENT, 2, 0x4241}, {3, 0x001E}};
    Seen seen;
    EXPECT_TRUE(Enumerate(Wmf(records), seen));
    EXPECT_EQ(seen.records, records);

    // The callback's 0 stops the walk and fails the call.
    Seen first;
    first.stopAfter = 1;
    EXPECT_FALSE(Enumerate(Wmf(records), first));
    EXPECT_EQ(first.records.size(), 1u);
    // Without an end record the walk ends with the bytes.
    Seen open;
    EXPECT_TRUE(Enumerate(Wmf(records, false), open));
    EXPECT_EQ(open.records.size(), 3u);
}

// A record whose size runs past the bytes, or is below the record head, stops the walk before
// the callback sees it.
TEST(MetafileEnum, DamagedRecordsStopTheWalk)
{
    for (unsigned size : {2u, 400u, 0xFFFFFFFFu})
    {
        Seen seen;
        EXPECT_FALSE(Enumerate(Wmf({{6, META_ESCAPE, MFCOMMENT, 2, 0}, {size, 0x041B, 1, 2, 3, 4}}), seen)) << size;
        EXPECT_EQ(seen.records.size(), 1u) << size;
    }
    Seen none;
    EXPECT_FALSE(EnumMetaFile(nullptr, nullptr, &Collect, (LPARAM)&none));
    EXPECT_TRUE(none.records.empty());
}
