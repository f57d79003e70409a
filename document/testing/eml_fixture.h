#pragma once
// The mark-up an object writes: its node, made through a buffer on a fresh line of the sheet.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/import/ndnode.h"
#include "document/text/estextline.h"

namespace emltest
{
// The node the object's mark-up makes (none when it writes none); the buffer has flushed when
// this returns.
template <class T> ndNode* EmlNode(T& object, ndSheet& sheet)
{
    ndLine* line = sheet.new_line(0);
    ndBuff buff(&sheet, line);
    return object.MakeEml(&buff, 0);
}

// Checks that the node is a bracketed command named tag whose first parameter is param = value.
// Fatal when the node or its parameter is missing: wrap the call in ASSERT_NO_FATAL_FAILURE.
inline void ExpectShapedCommand(const ndNode* node, const char16_t* tag, const char16_t* param,
                                const char16_t* value)
{
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(tag, node->GetName());
    EXPECT_TRUE(node->Is(ND_BRACKETED));
    ASSERT_NE(nullptr, node->GetFirstPrm());
    EXPECT_EQ(param, node->GetFirstPrm()->GetName());
    EXPECT_EQ(value, node->GetFirstPrm()->GetValue());
}

// Appends the text each line of the node starts with, in order ("" for a line that starts with
// none). Every child must be a line, fatal otherwise: wrap the call in ASSERT_NO_FATAL_FAILURE.
inline void LineTexts(ndNode& node, std::vector<std::u16string>& texts)
{
    for (ndItem* item = node.GetChildren().first(); item; item = item->next())
    {
        const ndLine* l = dynamic_cast<const ndLine*>(item);
        ASSERT_NE(nullptr, l);
        const ndTxt* t = dynamic_cast<const ndTxt*>(l->GetNodes().first());
        texts.push_back(t ? t->GetText() : u"");
    }
}

// The line's mark-up text, as the EML writer puts it out.
inline std::u16string LineEml(const esTextLine& line, DWORD flags)
{
    ndSheet sheet(0);
    ndLine* nd = sheet.new_line(0);
    {
        ndBuff buff(&sheet, nd);
        line.Save(&buff, flags);
    }
    ndWriter w;
    nd->WriteAsEML(w, -1);
    return std::u16string(w.GetData(), (size_t)w.GetLength());
}
} // namespace emltest
