#pragma once
// A style sheet's stream written and read back, as the sheet and template storage tests read it.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "base/zarchive.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"

namespace styletest
{
// A stream of version read into sheet (inside a reading pass); answers the bytes left unread.
inline long ReadStream(esStyleSheet& sheet, DWORD version, const std::string& bytes)
{
    esSheetPass pass(&sheet, 4, version);
    EXPECT_TRUE(pass);
    return estest::ReadBytes(bytes, [&](zArchive& ar) { sheet.Serialize(ar, 0); });
}

// The sheet's stream as a writing pass of today's version stores it under the allowed sections,
// mark running first inside the pass to mark what is written.
inline std::string WriteStream(esStyleSheet& sheet, DWORD allow, const std::function<void()>& mark)
{
    esSheetPass pass(&sheet, 3, esStyleSheet::kCurrentVersion);
    EXPECT_TRUE(pass);
    mark();
    return estest::StoredBytes([&](zArchive& ar) { sheet.Serialize(ar, allow); });
}
} // namespace styletest
