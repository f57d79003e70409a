#pragma once
// A table's stored record read back, as the storage tests of today's and of earlier records read
// it: the reading pass ends with the read, also when the record raises.
#include <gtest/gtest.h>
#include <optional>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"

namespace tablestore
{
// Reads bytes into the table, with the sheet in a reading pass of the version or with none; 1
// when the memory exception was raised. Reports where the read stopped.
inline int Load(esTable& table, const std::vector<BYTE>& bytes, esStyleSheet* sheet,
                DWORD version = esStyleSheet::kCurrentVersion, LONG* end = nullptr)
{
    std::optional<esSheetPass> pass;
    if (sheet)
    {
        pass.emplace(sheet, 4, version);
        EXPECT_TRUE(*pass);
    }
    zMemory m(256);
    linetest::Put(m, bytes);
    try
    {
        zArchive ar(&m, 1);
        table.Serialize(ar, sheet, 0);
        if (end) *end = ar.GetPosition();
    }
    catch (int)
    {
        return 1;
    }
    return 0;
}

// The table's record written with the sheet in a writing pass of the version, or with none.
inline std::vector<BYTE> Stored(esTable& table, esStyleSheet* sheet,
                                DWORD version = esStyleSheet::kCurrentVersion)
{
    std::optional<esSheetPass> pass;
    if (sheet)
    {
        pass.emplace(sheet, 3, version);
        EXPECT_TRUE(*pass);
    }
    return estest::StoreBytes(table, sheet);
}
} // namespace tablestore
