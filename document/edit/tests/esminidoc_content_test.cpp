// Clipboard data put into a mini document: the text a document copies reads back from the mini
// document, and refused or damaged data leaves the mini document as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zstring.h"
#include "document/doc/esminidoc.h"
#include "document/edit/estextui.h"
#include "document/tables/escell.h"
#include "document/testing/clipbytes_fixture.h"
#include "document/testing/pages_fixture.h"

namespace
{
// A text page whose frame holds the paragraphs, all of them selected by the controller.
struct CopiedText
{
    explicit CopiedText(std::initializer_list<std::u16string> paras) : doc(nullptr)
    {
        esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
        static_cast<esTextPage*>(page)->SetTopTable(doctest::Frame({paras}));
        esTopTable* table = static_cast<esTextPage*>(page)->GetTopTable();
        doc.GetStyleSheet()->CheckMakeFont0();
        ui = doc.GetTextUI();
        ui->SetTextUI(table);
        esTextLine* first = table->GetFirstCell()->GetFirst();
        esTextLine* last = first;
        while (last->m_pNext) last = last->m_pNext;
        ui->GetSelector()->Select(first, 0, last, last->length());
        bytes = cliptest::BlockBytes(doc.GetClipData(5));
    }
    ~CopiedText() { ui->SetTextUI(nullptr); }

    esDocument doc;
    esTextUI* ui = nullptr;
    std::vector<BYTE> bytes;
};

std::u16string Plain(esMiniDoc& mini)
{
    zwstr text(u"unchanged");
    mini.GetPlainText(text);
    return std::u16string((const char16_t*)(const WCHAR*)text, (size_t)text.GetLength());
}

int Set(esMiniDoc& mini, std::vector<BYTE> bytes)
{
    return mini.SetContentFromData(bytes.data(), (int)bytes.size());
}
} // namespace

TEST(MiniDocContent, CopiedParagraphsReadBackAsTheMiniDocumentsText)
{
    CopiedText copied({u"First line", u"second  one", u"third"});
    ASSERT_FALSE(copied.bytes.empty());
    esMiniDoc mini;
    mini.Initialize(50000, 2000, 0);
    const std::vector<BYTE> before = copied.bytes;
    EXPECT_EQ(Set(mini, copied.bytes), 1);
    EXPECT_EQ(Plain(mini), u"First line second one third");
    int paras = 0;
    for (esTextLine* l = mini.GetMainTable()->GetFirstCell()->GetFirst(); l; l = l->m_pNext) ++paras;
    EXPECT_EQ(paras, 3);
    EXPECT_EQ(copied.bytes, before) << "the caller's bytes are read in place, not changed";
    // The new content is laid out with the mini document.
    EXPECT_EQ(mini.RecalcLayout(), 1);
    EXPECT_GT(mini.GetDocRect().Height(), 1000);
}

// Another kind, a newer version, a cut record, garbage or no bytes at all: 0, the text stays.
TEST(MiniDocContent, RefusedOrDamagedDataLeavesTheMiniDocumentAsItWas)
{
    CopiedText copied({u"abc", u"def"});
    ASSERT_GT(copied.bytes.size(), 16u);
    std::vector<BYTE> otherKind = copied.bytes;
    otherKind[0] = 6;
    std::vector<BYTE> newer = copied.bytes;
    newer[1] = 0xFF;
    const std::vector<BYTE> header(copied.bytes.begin(), copied.bytes.begin() + 3);
    std::vector<BYTE> garbage(copied.bytes.begin(), copied.bytes.begin() + 5);
    garbage.resize(300, 0xEE);
    for (const auto& [name, bytes] : std::vector<std::pair<const char*, std::vector<BYTE>>>{
             {"other kind", otherKind}, {"newer", newer}, {"header", header}, {"garbage", garbage}, {"empty", {}}})
    {
        esMiniDoc mini;
        mini.Initialize(50000, 2000, 0);
        EXPECT_EQ(Set(mini, bytes), 0) << name;
        EXPECT_EQ(Plain(mini), u"unchanged") << name;
        EXPECT_EQ(mini.GetStyleSheet()->BeginSerilize(1, esStyleSheet::kCurrentVersion), 1) << name << ": the pass ended";
        mini.GetStyleSheet()->EndSerilize();
    }
    // High bits of the kind byte are not the kind.
    std::vector<BYTE> flagged = copied.bytes;
    flagged[0] |= 0xC0;
    esMiniDoc mini;
    mini.Initialize(50000, 2000, 0);
    EXPECT_EQ(Set(mini, flagged), 1);
    EXPECT_EQ(Plain(mini), u"abc def");
    // Without a first cell there is nowhere to put the content.
    esMiniDoc bare;
    EXPECT_EQ(Set(bare, copied.bytes), 0);
}
