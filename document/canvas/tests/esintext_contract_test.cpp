// What every object in text shares: its placeholder, the factory's codes, removal with undo that
// alternates its record, the revive data of the canvas hosts, and the anchor's stored form.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/laidtext_fixture.h"

namespace
{
std::vector<BYTE> ContractBytes(const void* data, int size)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    return std::vector<BYTE>(p, p + size);
}

int32_t ContractInt(const std::vector<BYTE>& b, size_t at)
{
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

WORD ContractWord(const std::vector<BYTE>& b, size_t at)
{
    return (WORD)(b[at] | (b[at + 1] << 8));
}

// A paragraph "ab" with a word object of font 3 between its letters.
struct WordInPara
{
    WordInPara()
    {
        linetest::Fill(para, u"ab", 0);
        word = new esWordObj;
        word->ResetFont(3, nullptr);
        para.AddChrObj(word, 1, nullptr);
    }
    esPara para;
    esWordObj* word;
};

// A 2000 x 1500 canvas in front of the text, on the page's list, anchored at the first
// paragraph's offset 1.
esCvsAnchor* AnchorInFront(LaidText& text)
{
    auto* canvas = new esCanvas(2000, 1500);
    canvas->SetWrapMode(5);
    text.page->GetCanvasList()->Append(canvas);
    auto* anchor = new esCvsAnchor;
    anchor->SetCanvas(canvas);
    anchor->OnReposition(text.paras[0], 1);
    return anchor;
}
} // namespace

TEST(InTextContract, PlaceholdersFollowTheTypeCodeAndUnknownCodesAreDamage)
{
    esPara para;
    const struct
    {
        WORD type;
        WCHAR placeholder;
    } cases[] = {{80, 6}, {128, 6}, {129, 5}, {130, 4}, {192, 7}, {64, 8}, {35, 8}, {16, 8}};
    for (const auto& c : cases)
    {
        esObject* made = para.CreateObject(c.type);
        ASSERT_NE(made, nullptr) << c.type;
        ASSERT_TRUE(made->isKindOf(esChrObj::ID())) << c.type;
        EXPECT_EQ(static_cast<esChrObj*>(made)->GetPlaceHolder(), c.placeholder) << c.type;
        delete made;
    }
    for (WORD unknown : {0, 15, 32, 40, 65, 127, 131, 200, 0xFFFF})
        EXPECT_ANY_THROW(para.CreateObject(unknown)) << unknown;
}

// Remove, then apply the record back and forth: the text comes back and goes again, and the
// record swaps between the revive data (0xE05E) and the position (0xE05F, an int32).
TEST(InTextContract, RemovingWithUndoAlternatesTheRecord)
{
    WordInPara t;
    linetest::OpenHistory open;
    t.word->RemoveSelf();
    EXPECT_EQ(t.para.length(), 2);
    esUnBase* first = open.undo.GetCurRec()->GetFirst();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetType(), ES_UN_DATA);
    ASSERT_EQ(static_cast<esUnData*>(first)->GetCode(), 0xE05E);
    EXPECT_EQ(static_cast<esUnData*>(first)->GetLength(), 2 + 4 + 2 + 2 + 2);
    std::unique_ptr<esUnBase> record(first->Undo(&open.undo));
    for (int round = 0; round < 2; round++)
    {
        SCOPED_TRACE(round);
        ASSERT_NE(record, nullptr);
        auto* restored = static_cast<esUnData*>(record.get());
        EXPECT_EQ(restored->GetCode(), 0xE05F);
        ASSERT_EQ(restored->GetLength(), 4);
        int32_t at = 0;
        std::memcpy(&at, restored->GetData(), 4);
        EXPECT_EQ(at, 1);
        ASSERT_EQ(t.para.length(), 3);
        esChrObj* back = t.para.GetChrObj(1);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->type(), 35);
        EXPECT_EQ(static_cast<esCharEx*>(back)->GetFont(), 3);
        EXPECT_EQ(back->GetParent(), &t.para);

        std::unique_ptr<esUnBase> removed(record->Undo(&open.undo));
        ASSERT_NE(removed, nullptr);
        EXPECT_EQ(static_cast<esUnData*>(removed.get())->GetCode(), 0xE05E);
        EXPECT_EQ(t.para.length(), 2);
        EXPECT_EQ(t.para.GetChrObj(1), nullptr);
        record.reset(removed->Undo(&open.undo));
    }
}

TEST(InTextContract, RemovingWithoutHistoryOnlyDeletesAndOutsideALineDoesNothing)
{
    WordInPara t;
    ASSERT_EQ(esObject::GetUndo(), nullptr);
    t.word->RemoveSelf();
    EXPECT_EQ(t.para.length(), 2);
    EXPECT_EQ(t.para.GetChrObj(1), nullptr);

    esWordObj loose;
    linetest::OpenHistory open;
    loose.RemoveSelf();
    EXPECT_EQ(open.Count(), 0) << "no parent: no record";
}

// The embedder is found as character 14 and takes clicks only in a paragraph; other objects
// keep the searched character.
TEST(InTextContract, SearchCharacterAndClicks)
{
    esEmbedder embedder;
    esCvsAnchor anchor;
    esWordObj word;
    EXPECT_EQ(embedder.GetSearchChar(8), 14);
    EXPECT_EQ(anchor.GetSearchChar(8), 8);
    EXPECT_EQ(word.GetSearchChar(5), 5);
    EXPECT_EQ(embedder.IsClickable(nullptr), 0) << "in no text";
    linetest::PlainLine line;
    linetest::Fill(line, u"x", 0);
    auto* inLine = new esEmbedder;
    line.AddChrObj(inLine, 0, nullptr);
    EXPECT_EQ(inLine->IsClickable(nullptr), 0) << "in an equation line";
    esPara para;
    linetest::Fill(para, u"x", 0);
    auto* inPara = new esEmbedder;
    para.AddChrObj(inPara, 1, nullptr);
    EXPECT_EQ(inPara->IsClickable(nullptr), 1);
    EXPECT_EQ(word.IsClickable(nullptr), 0);
}

// The canvas hosts' revive data: 20 bytes each, their fields in order, the canvas named by its
// undo identifier and let go.
TEST(InTextContract, ReviveDataOfTheCanvasHosts)
{
    LaidText text(1);
    esCvsAnchor* anchor = AnchorInFront(text);
    esCanvas* canvas = anchor->GetCanvas();
    anchor->SetVersusOffX(4 * 300 + 2);
    anchor->SetVertOffset(-250);

    linetest::OpenHistory open;
    int size = 0;
    void* block = anchor->GetReviveData(size);
    ASSERT_EQ(size, 20);
    const std::vector<BYTE> a = ContractBytes(block, size);
    std::free(block);
    EXPECT_EQ(ContractWord(a, 0), 129);
    EXPECT_EQ(ContractInt(a, 2), anchor->GetID(1));
    EXPECT_EQ(ContractInt(a, 6), canvas->GetID(1));
    EXPECT_NE(ContractInt(a, 6), 0);
    EXPECT_EQ(ContractInt(a, 10), 1202);
    EXPECT_EQ(ContractInt(a, 14), -250);
    EXPECT_EQ(ContractWord(a, 18), 1);
    EXPECT_EQ(anchor->GetCanvas(), nullptr) << "the history keeps the canvas";
    EXPECT_EQ(canvas->GetHost(), nullptr);

    // The embedder of the same canvas, in the same paragraph.
    auto* embedder = new esEmbedder;
    embedder->SetCanvas(canvas);
    embedder->SetVertMode(-6);
    embedder->SetStyle(0x0102);
    ASSERT_TRUE(text.paras[0]->AddChrObj(embedder, 2, nullptr));
    block = embedder->GetReviveData(size);
    ASSERT_EQ(size, 20);
    const std::vector<BYTE> e = ContractBytes(block, size);
    std::free(block);
    EXPECT_EQ(ContractWord(e, 0), 64);
    EXPECT_EQ(ContractInt(e, 2), embedder->GetID(1));
    EXPECT_EQ(ContractWord(e, 6), embedder->GetFont());
    EXPECT_EQ(ContractWord(e, 8), 0x0102);
    EXPECT_EQ(ContractInt(e, 10), canvas->GetID(1));
    EXPECT_EQ(ContractInt(e, 14), -6);
    EXPECT_EQ(ContractWord(e, 18), 2);
    EXPECT_EQ(embedder->GetCanvas(), nullptr);
}

// The move record of an anchor applied twice puts it back; a record naming a text the history
// does not hold is kept as it is and changes nothing.
TEST(InTextContract, TheMoveRecordAppliedTwiceRestoresAndAnUnknownTextLeavesIt)
{
    LaidText text(2);
    esCvsAnchor* anchor = AnchorInFront(text);
    linetest::OpenHistory open;
    int32_t record[2] = {text.paras[1]->GetID(0), 0};
    for (int round = 0; round < 2; round++)
    {
        SCOPED_TRACE(round);
        WORD code = 0xE203;
        int size = 8;
        EXPECT_EQ(anchor->Undata(code, record, size), record);
        EXPECT_EQ(code, 0xE203);
        EXPECT_EQ(anchor->GetParent(), text.paras[1]);
        EXPECT_EQ(anchor->Pos(), 0);
        EXPECT_EQ(record[0], text.paras[0]->GetID(1));
        EXPECT_EQ(record[1], 1);
        EXPECT_EQ(anchor->Undata(code, record, size), record);
        EXPECT_EQ(anchor->GetParent(), text.paras[0]);
        EXPECT_EQ(anchor->Pos(), 1);
        EXPECT_EQ(text.paras[0]->GetChrObj(1), anchor);
        EXPECT_EQ(record[0], text.paras[1]->GetID(1));
        EXPECT_EQ(record[1], 0);
    }
    for (int32_t unknown : {0, -3, 0x7FFFFFF0})
    {
        SCOPED_TRACE(unknown);
        int32_t stale[2] = {unknown, 0};
        WORD code = 0xE203;
        int size = 8;
        EXPECT_EQ(anchor->Undata(code, stale, size), stale);
        EXPECT_EQ(code, 0xE203);
        EXPECT_EQ(size, 8);
        EXPECT_EQ(stale[0], unknown);
        EXPECT_EQ(stale[1], 0);
        EXPECT_EQ(anchor->GetParent(), text.paras[0]);
        EXPECT_EQ(anchor->Pos(), 1);
    }
}

// The stored anchor: its frame, both offsets and the canvas's stream from its code 0x2020; read
// back it holds an equal canvas. A damaged stream stops reading with the memory exception.
TEST(InTextContract, TheAnchorsStoredFormAndDamagedStreams)
{
    esCvsAnchor anchor;
    anchor.SetCanvas(new esCanvas(2000, 1500));
    anchor.SetVersusOffX(1201);
    anchor.SetVertOffset(-250);
    zMemory m(256);
    {
        zArchive out(&m, 0);
        anchor.Serialize(out, nullptr, 0);
    }
    const std::vector<BYTE> bytes = ContractBytes(m.GetData(), (int)m.GetLength());
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(ContractWord(bytes, 0), 129);
    EXPECT_EQ(ContractInt(bytes, 2), 1201);
    EXPECT_EQ(ContractInt(bytes, 6), -250);
    EXPECT_EQ(ContractWord(bytes, 10), 0x2020);
    {
        zArchive in(&m, 1);
        ASSERT_EQ(in.ReadWord(), 129);
        esCvsAnchor back;
        back.Serialize(in, nullptr, 0);
        EXPECT_EQ(back.GetVersusOffX(), 1201);
        EXPECT_EQ(back.GetVertOffset(), -250);
        ASSERT_NE(back.GetCanvas(), nullptr);
        EXPECT_EQ(back.GetCanvas()->GetHost(), &back);
        EXPECT_EQ(back.GetCanvas()->IsEqual(anchor.GetCanvas(), nullptr), 1);
    }
    std::vector<BYTE> wrongCode(bytes.begin() + 2, bytes.end());
    wrongCode[8] = 0x21;
    const std::vector<BYTE> cutOffsets(bytes.begin() + 2, bytes.begin() + 7);
    const std::vector<BYTE> noCanvas(bytes.begin() + 2, bytes.begin() + 10);
    const std::vector<BYTE> cutCanvas(bytes.begin() + 2, bytes.begin() + 2 + (bytes.size() - 2) / 2);
    for (const std::vector<BYTE>* damaged : std::vector<const std::vector<BYTE>*>{&wrongCode, &cutOffsets, &noCanvas, &cutCanvas})
    {
        SCOPED_TRACE(damaged->size());
        zMemory d(damaged->size() + 1);
        d.Write(damaged->data(), (DWORD)damaged->size());
        zArchive in(&d, 1);
        esCvsAnchor read;
        EXPECT_ANY_THROW(read.Serialize(in, nullptr, 0));
    }
}

// Old files: below 0x01070210 the references go; up to 0x0200002E the canvas's offset is marked
// as of the old form, except for corrected files after 0x0109092D.
TEST(InTextContract, OlderVersionsCorrectTheReadOffsets)
{
    const struct
    {
        DWORD version;
        int correctMode;
        int versus;
        int offsetY;
        int legacy;
    } cases[] = {
        {0x01060509, 0, 1200, -252, 0}, {0x0107020F, 1, 1200, -252, 0}, {0x01070210, 0, 1201, -250, 1},
        {0x0109092D, 1, 1201, -250, 1}, {0x0109092E, 1, 1201, -250, 0}, {0x0109092E, 0, 1201, -250, 1},
        {0x0200002D, 0, 1201, -250, 1}, {0x0200002E, 0, 1201, -250, 0},
    };
    const int saved = esStyleSheet::m_bCorrectMode;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.version << " " << c.correctMode);
        esCvsAnchor anchor;
        anchor.SetCanvas(new esCanvas(100, 100));
        anchor.SetVersusOffX(1201);
        anchor.SetVertOffset(-250);
        esStyleSheet::m_bCorrectMode = c.correctMode;
        anchor.CorrectStoredOffsets(c.version);
        EXPECT_EQ(anchor.GetVersusOffX(), c.versus);
        EXPECT_EQ(anchor.GetVertOffset(), c.offsetY);
        EXPECT_EQ(anchor.GetCanvas()->IsLegacyPosition(), c.legacy);
    }
    esStyleSheet::m_bCorrectMode = saved;
}

// A copied anchor takes the offsets and a canvas of its own equal to the source's; anchors
// compare by offsets and canvases.
TEST(InTextContract, CopiesOfAnAnchorHoldTheirOwnEqualCanvas)
{
    esCvsAnchor source;
    source.SetCanvas(new esCanvas(2000, 1500));
    source.SetVersusOffX(1203);
    source.SetVertOffset(40);
    esCvsAnchor copy;
    copy.SetCanvas(new esCanvas(10, 10));
    copy.CopyFrom(&source, nullptr);
    EXPECT_EQ(copy.GetVersusOffX(), 1203);
    EXPECT_EQ(copy.GetVertOffset(), 40);
    ASSERT_NE(copy.GetCanvas(), nullptr);
    EXPECT_NE(copy.GetCanvas(), source.GetCanvas());
    EXPECT_EQ(copy.GetCanvas()->GetHost(), &copy);
    EXPECT_EQ(source.GetCanvas()->GetHost(), &source);
    EXPECT_EQ(copy.IsEqual(&source, nullptr), 1);

    esCvsAnchor bare;
    const struct
    {
        int versus;
        int offsetY;
        int withCanvas;
        int equal;
    } cases[] = {{1203, 40, 1, 1}, {1202, 40, 1, 0}, {1203, 44, 1, 0}, {1203, 40, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.versus << " " << c.offsetY << " " << c.withCanvas);
        esCvsAnchor other;
        if (c.withCanvas) other.CopyFrom(&source, nullptr);
        other.SetVersusOffX(c.versus);
        other.SetVertOffset(c.offsetY);
        EXPECT_EQ(other.IsEqual(&source, nullptr), c.equal);
        EXPECT_EQ(source.IsEqual(&other, nullptr), c.equal);
    }
    esCvsAnchor empty;
    EXPECT_EQ(empty.IsEqual(&bare, nullptr), 1) << "no canvas on either side";
    esWordObj word;
    EXPECT_EQ(source.IsEqual(&word, nullptr), 0);
}
