#pragma once
// For the page tests: a page record (its class code first) read into a new page of a list.
#include <gtest/gtest.h>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"

namespace estest
{
// The new page, added to the list; the record must be read to its end.
inline esDocPage* LoadPage(esPageList* list, esStyleSheet* sheet, const std::vector<BYTE>& bytes)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    esDocPage* page = esPageList::CreatePage(ar.ReadWord());
    list->Add(page);
    page->Serialize(ar, sheet, 0);
    EXPECT_EQ(block.GetPosition(), block.GetLength()) << "the record is read to its end";
    return page;
}
} // namespace estest
