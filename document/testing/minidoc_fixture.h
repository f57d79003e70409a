#pragma once
// Mini documents filled with plain paragraphs, and their plain text, for the tests of the mini
// document and of the editable one.
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "document/doc/esminidoc.h"
#include "document/para/espara.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"

namespace minidoctest
{
// A mini document of the paragraphs, on a table 50000 units wide.
inline void FillDoc(esMiniDoc& doc, std::initializer_list<std::u16string> texts)
{
    doc.GetStyleSheet()->CheckMakeFont0();
    doc.Initialize(50000, 2000, 0);
    esCell* cell = doc.GetMainTable()->GetFirstCell();
    cell->RemoveAllItems();
    for (const std::u16string& t : texts)
    {
        auto* para = new esPara();
        if (!t.empty()) para->InsertString((const WCHAR*)t.data(), (int)t.size(), 0, -1);
        cell->Append(para);
    }
}

// The plain text, or "unchanged" when there is none.
inline std::u16string Plain(esMiniDoc& doc)
{
    zwstr text(u"unchanged");
    doc.GetPlainText(text);
    return std::u16string((const char16_t*)(const WCHAR*)text, (size_t)text.GetLength());
}

// What write(ar, sheet) stores with the document's sheet in a pass of the mode for today's
// version; the pass ends also when the writing raises.
template <class Write> std::string PassBytes(esMiniDoc& doc, enmSMode mode, Write write)
{
    esStyleSheet* sheet = doc.GetStyleSheet();
    zMemory block;
    {
        esSheetPass pass(sheet, mode, esStyleSheet::kCurrentVersion);
        EXPECT_TRUE(pass);
        zArchive ar(&block, 0);
        write(ar, sheet);
        ar.Close();
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength());
}
} // namespace minidoctest
