#pragma once
// A style sheet's stream read back, as the sheet and template storage tests read it.
#include <gtest/gtest.h>
#include <string>
#include "base/zarchive.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"

namespace styletest
{
// A stream of version read into sheet (inside a reading pass); answers the bytes left unread.
inline long ReadStream(esStyleSheet& sheet, DWORD version, const std::string& bytes)
{
    EXPECT_EQ(sheet.BeginSerilize(4, version), 1);
    struct End
    {
        esStyleSheet& s;
        ~End() { s.EndSerilize(); }
    } end{sheet};
    return estest::ReadBytes(bytes, [&](zArchive& ar) { sheet.Serialize(ar, 0); });
}
} // namespace styletest
