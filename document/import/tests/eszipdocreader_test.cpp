// The zip readers: an archive without the package profile is no package, a package is refused
// whole, and none of these archives is a .docx the .docx reader takes.
#include <gtest/gtest.h>

#include "base/zzip.h"
#include "document/doc/esdocument.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/eszipdocreader.h"
#include "testsupport/testsupport.h"

namespace
{
// A zip file at the path holding text entries of those names.
void MakeZip(const std::u16string& path, std::initializer_list<const char16_t*> names)
{
    zipArchive zip(path.c_str());
    ASSERT_EQ(zip.Create(), 1);
    for (const char16_t* name : names)
        ASSERT_EQ(zip.AddTextFile(name, u"<x/>"), 1);
    ASSERT_EQ(zip.Close(), 1);
}

TEST(ZipDocReaders, OnlyAnArchiveWithTheProfileIsAPackageAndNeitherReaderFillsTheDocument)
{
    testsupport::TempDir dir;
    MakeZip(dir.Path("plain.zip"), {u"readme.txt"});
    MakeZip(dir.Path("package.zip"), {u"profile.xml", u"template.tpl"});
    MakeZip(dir.Path("word.docx"), {u"[Content_Types].xml", u"word/document.xml"});
    esDocument doc(nullptr);
    // What each archive gives: the package reader, then the .docx reader.
    const struct
    {
        const char* name;
        int package;
    } cases[] = {{"plain.zip", 0}, {"package.zip", -1}, {"word.docx", 0}};
    for (const auto& c : cases)
    {
        zipArchive zip(dir.Path(c.name).c_str());
        ASSERT_EQ(zip.Open(), 1) << c.name;
        EXPECT_EQ(esZipDocReader(doc, nullptr).ReadDocument(&zip), c.package) << c.name;
        EXPECT_EQ(esOxmlReader(doc).ReadDocument(&zip), 0) << c.name;
        zip.Discard();
    }
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_EQ(esZipDocReader(doc, nullptr).ReadDocument(nullptr), 0);
}
} // namespace
