/*
 * Reads Office Math markup with oxEqReader and turns the text it builds into a short string, so
 * that a test compares a whole equation with one literal. MathTest wraps the markup in an m:oMath
 * root, parses it and hands the tree to the reader; the describing functions then call one another
 * from text to template to box to line until plain characters are left. Read and Math go through
 * ReadMath and give the finished equation, while Built calls ReadChildren and stops before
 * normalisation. Text read into para stays there for the later calls of the same test.
 */
#pragma once
// Office Math read from text into a paragraph of a fresh document, and a compact description of
// what arrived: characters as themselves, templates as {type:style box|box}, lines of a box
// split by "/", accents as {acc:base+mark}.
#include <gtest/gtest.h>
#include "base/zxml.h"
#include "document/doc/esdocument.h"
#include "document/formula/estemplates.h"
#include "document/import/docx/oxbase.h"
#include "document/import/docx/oxcontext.h"
#include "document/testing/docx_xml_fixture.h"
#include "document/import/omml/oxeqreader.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"
#include "testsupport/testsupport.h"
#include <cstdio>
#include <string>

namespace ommltest
{
// The leading space lets the string be pasted straight after the element name m:oMath.
inline const char16_t* kNs = u" xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
                             u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

// A math run of plain text.
inline std::u16string R(const std::u16string& text)
{
    return u"<m:r><m:t>" + text + u"</m:t></m:r>";
}

inline std::string Hex(unsigned v, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, v);
    return buf;
}

inline std::string Utf8(char16_t c)
{
    return testsupport::U8(std::u16string(1, c));
}

std::string Describe(const esText* text);

inline std::string DescribeBox(const esEquBox* box)
{
    std::string out;
    for (esTextLine* l = box ? box->GetFirst() : nullptr; l; l = l->m_pNext)
    {
        // Compares lines rather than testing whether out is empty: an empty first line followed by
        // "a" must still read "/a".
        if (l != box->GetFirst()) out += "/";
        out += Describe(l);
    }
    return out;
}

inline std::string DescribeItem(const esTextItem* item)
{
    if (item->isKindOf(esTmplAcc::ID()))
    {
        // Marks are printed relative to 0xF020, so 0xF024 reads +4; a second mark would not show.
        const auto* acc = static_cast<const esTmplAcc*>(item);
        return "{acc:" + Utf8(acc->GetBaseChar()) + "+" + std::to_string(acc->GetMark(0) - 0xF020) + "}";
    }
    // The type is decimal and the style four hex digits: an accent word of 0x14001002 reads
    // 20:1002.
    std::string out = "{" + std::to_string(item->type()) + ":" + Hex(item->GetStyle(), 4);
    for (int i = 0; i < item->GetBoxCount(); i++) out += (i ? "|" : " ") + DescribeBox(item->box(i));
    return out + "}";
}

inline std::string Describe(const esText* text)
{
    std::string out;
    for (int i = 0; text && i < text->length(); i++)
    {
        esChrObj* obj = text->GetChrObj(i);
        if (obj && obj->isKindOf(esTextItem::ID()))
            out += DescribeItem(static_cast<esTextItem*>(obj));
        else if (obj)
            out += "{obj:" + std::to_string(obj->type()) + "}";
        else if (text->GetAt(i) == u'\t')
            out += "\\t";
        else if (text->GetAt(i) == u'\n')
            out += "\\n";
        else
            out += Utf8(text->GetAt(i));
    }
    return out;
}

// The first template of the text, or null.
inline esTextItem* FirstItem(const esText* text)
{
    for (int i = 0; text && i < text->length(); i++)
        if (esChrObj* obj = text->GetChrObj(i); obj && obj->isKindOf(esTextItem::ID()))
            return static_cast<esTextItem*>(obj);
    return nullptr;
}

class MathTest : public ::testing::Test
{
protected:
    MathTest() { oxInitNameTables(); }
    // The m:oMath's children read into the paragraph; the reader's answer.
    int Read(const std::u16string& children, esText* target = nullptr)
    {
        docxtest::ParsedXml xml(std::u16string(u"<m:oMath") + kNs + u">" + children + u"</m:oMath>");
        EXPECT_TRUE(xml.Ok());
        oxEqReader reader(target ? target : &para);
        return reader.ReadMath(xml.Root(), &context);
    }
    std::string Math(const std::u16string& children)
    {
        // The reader's answer is dropped, so a failed equation and an empty one both give "".
        esPara fresh;
        Read(children, &fresh);
        return Describe(&fresh);
    }

    // What the constructs build before the equation's normalisation, read into a box's line.
    std::string Built(const std::u16string& children)
    {
        docxtest::ParsedXml xml(std::u16string(u"<m:oMath") + kNs + u">" + children + u"</m:oMath>");
        EXPECT_TRUE(xml.Ok());
        esTmplBrace holder;
        holder.CreateItem(0, doc.GetStyleSheet());
        // The constructor wants a target, but ReadChildren writes to the line passed to it, here
        // the holder's first line.
        oxEqReader reader(&para);
        EXPECT_EQ(1, reader.ReadChildren(holder.First()->GetFirst(), xml.Root(), &context));
        return DescribeBox(holder.First());
    }

    // Declared before context, which is built from this document's style sheet and must be
    // destroyed first.
    esDocument doc{nullptr};
    oxContext context{doc.GetStyleSheet()};
    esPara para;
};
} // namespace ommltest
