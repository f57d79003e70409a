#pragma once
// The checks every template's stored form goes through: the bytes load back into an equal item
// that stores them again, and a damaged record (cut short, or with a box count the kind does not
// allow) raises and leaves the item without boxes.
#include <gtest/gtest.h>
#include <ios>
#include <vector>
#include "document/style/essheetpass.h"
#include "document/testing/formula_fixture.h"

namespace formulatest
{
// The bytes load into a fresh T of the kind, equal to the item, which stores the same bytes
// again. Fatal when the record raised: wrap the call in ASSERT_NO_FATAL_FAILURE.
template <class T> void ExpectLoadsBack(const std::vector<BYTE>& bytes, WORD kind, T& item)
{
    T loaded;
    ASSERT_TRUE(Load(bytes, loaded)) << std::hex << kind;
    EXPECT_EQ(kind, loaded.GetStyle());
    EXPECT_TRUE(loaded.IsEqual(&item, nullptr));
    EXPECT_EQ(bytes, estest::StoreBytes(loaded));
}

// Loading the bytes into a fresh T raises, and the item keeps no boxes.
template <class T> testing::AssertionResult LoadRefused(const std::vector<BYTE>& bytes)
{
    T item;
    if (Load(bytes, item)) return testing::AssertionFailure() << "the record loaded";
    if (item.GetBoxCount() != 0)
        return testing::AssertionFailure() << "the item kept " << item.GetBoxCount() << " boxes";
    return testing::AssertionSuccess();
}

// Every cut of the bytes after the type code is refused.
template <class T> void ExpectEveryCutRefused(const std::vector<BYTE>& bytes)
{
    for (size_t n = 2; n < bytes.size(); n++)
        EXPECT_TRUE(LoadRefused<T>(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)n))) << n;
}

// The stored form of a plain item of the kind with that many empty boxes under the template's
// type code: a record whose box count the template checks.
inline std::vector<BYTE> StoredWithBoxes(BYTE type, WORD kind, int boxes)
{
    esTextItem item;
    item.AddChild(boxes, 16);
    item.SetStyle(kind);
    std::vector<BYTE> bytes = estest::StoreBytes(item);
    bytes[0] = type;
    return bytes;
}

// The item's stored form from a writing pass of today's version on sheet. Fatal when the pass
// does not begin: wrap the call in ASSERT_NO_FATAL_FAILURE.
inline void StoreInPass(esStyleSheet& sheet, esTextItem& item, std::vector<BYTE>& bytes)
{
    esSheetPass pass(&sheet, 3, esStyleSheet::kCurrentVersion);
    ASSERT_TRUE(pass);
    bytes = estest::StoreBytes(item, &sheet);
}

// Loads the bytes into the item in a reading pass of version on sheet; the pass ends also when
// the record raises. Fatal when the pass does not begin or the record raised.
inline void LoadInPass(esStyleSheet& sheet, DWORD version, const std::vector<BYTE>& bytes, esTextItem& into)
{
    esSheetPass pass(&sheet, 4, version);
    ASSERT_TRUE(pass);
    ASSERT_TRUE(Load(bytes, into, &sheet)) << std::hex << version;
}
} // namespace formulatest
