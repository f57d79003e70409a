#pragma once
// A formula line and a document the markup readers read, as the reader tests set them up.
#include <string>
#include <gtest/gtest.h>
#include "document/text/esequbox.h"
#include "document/doc/esminidoc.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txnode.h"
#include "document/style/esstylesheet.h"

// The text read by a TeX reader into a box of its own, on a style sheet of its own; read holds
// what ReadLine answered.
struct TexLine
{
    explicit TexLine(const std::u16string& text)
        : in(text), read(reader.ReadLine(&sheet, in.data(), (int)in.size(), &box))
    {
    }
    esStyleSheet sheet{nullptr};
    esEquBox box;
    txDocReader reader{emark_latex};
    const std::u16string in;
    int read;
};

// Reads text of that kind into doc (initialised 50000 wide, 2000 high), expecting the copy and
// the parse to succeed; what ReadDoc answered.
inline int ReadMarkupDoc(esMiniDoc& doc, emark kind, const std::u16string& text)
{
    doc.Initialize(50000, 2000, 0);
    txDocReader reader(kind);
    txCmdItem root(u"root", TXCMD_INFO());
    root.ResetCmdID(TXID_ROOT);
    EXPECT_EQ(reader.CopyFrom(text.data(), (int)text.size()), 1);
    reader.Read(&root, 0);
    EXPECT_EQ(reader.GetErrorCode(), 0);
    return reader.ReadDoc(&root, &doc);
}
