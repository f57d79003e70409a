#pragma once
// A brush description's stored bytes, and the description read back from them, for the tests of
// the brush and of the pages that edit it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esbrushinfo.h"
#include "document/style/esstylesheet.h"

namespace brushbytes
{
inline std::string Store(esBrushInfo& info)
{
    zMemory mem;
    zArchive ar(&mem, 0);
    EXPECT_EQ(info.Serialize(ar), 1);
    return std::string((const char*)mem.GetData(), (size_t)mem.GetLength());
}

// The brush stored and read back into a fresh description.
inline esBrushInfo RoundTrip(esBrushInfo& info)
{
    const std::string bytes = Store(info);
    zMemory mem;
    mem.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&mem, 1);
    esBrushInfo back;
    EXPECT_EQ(back.Serialize(ar), 1);
    return back;
}

// The brush's own part (after the kind byte) read through a file pass of the sheet at the
// version; the pass ends also when the read throws.
template <class Brush>
void ReadThroughSheet(Brush& brush, esStyleSheet& sheet, const std::vector<BYTE>& body, DWORD version)
{
    ASSERT_TRUE(sheet.BeginSerilize(4, version));
    zMemory block(1024);
    block.CopyFrom(body.data(), (unsigned)body.size());
    zArchive ar(&block, 1);
    try
    {
        brush.Serialize(ar, &sheet, 0);
    }
    catch (...)
    {
        sheet.EndSerilize();
        throw;
    }
    sheet.EndSerilize();
}
} // namespace brushbytes
