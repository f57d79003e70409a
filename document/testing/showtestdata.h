#pragma once
// The slideshow test documents kept under testdata/show: made again by the library (and written
// back when VARNICA_WRITE_TESTDATA=1), and both the document made today and the stored one checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/doc/esdocument.h"
#include "testsupport/testsupport.h"

namespace showtestdata
{
template <class Make, class Check> void CheckKept(const std::string& name, Make make, Check check)
{
    const std::string stored = std::string(VARNICA_TESTDATA) + "/show/" + name;
    if (const char* write = std::getenv("VARNICA_WRITE_TESTDATA"); write && *write == '1')
    {
        esDocument made(nullptr);
        make(made);
        std::filesystem::create_directories(std::filesystem::path(stored).parent_path());
        ASSERT_EQ(0, made.SaveDocument(testsupport::U16(stored).c_str()));
    }
    // What the library makes today holds the same.
    esDocument fresh(nullptr);
    make(fresh);
    check(fresh);
    esDocument doc(nullptr);
    ASSERT_EQ((UINT)ES_DOC_OK, doc.OpenDocument(testsupport::U16(stored).c_str())) << stored;
    check(doc);
}
} // namespace showtestdata
