/*
 * Checks the document object apart from its page queries: the identifier table it shares with
 * undo, its style sheet, the first master's margins, automatic texts, change notifications,
 * reference counting and the save code. HostDoc overrides the document's hooks to count calls and
 * record messages, so tests can tell a real change from a repeated one. Some tests alter state
 * shared by the whole program, namely the new-page size and the clock, and put it back at the end.
 */
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/esbasedoc.h"

namespace
{
class Child : public esObject
{
};
} // namespace

TEST(DocumentObjectTable, IdentifiersStartAtOneThroughTheDocumentsTable)
{
    esBaseDoc doc(nullptr);
    EXPECT_EQ(doc.type(), 1);
    EXPECT_EQ(doc.GetOleDoc(), nullptr);
    EXPECT_EQ(doc.GetStyleSheet()->GetEpDocument(), &doc);
    // Slot 0 is occupied by a null entry from the start, so 0 never names an object and the first
    // two objects below get 1 and 2.
    ASSERT_EQ(doc.GetObjectIdManager()->GetCount(), 1u);
    EXPECT_EQ((*doc.GetObjectIdManager())[0], nullptr);

    esUndo undo;
    // Ties the undo history to the document: it works on the document's own identifier table and
    // style sheet, not on copies.
    undo.Initialize(&doc);
    EXPECT_EQ(undo.GetIDManager(), doc.GetObjectIdManager());
    EXPECT_EQ(undo.GetStyleSheet(), doc.GetStyleSheet());
    ASSERT_NE(undo.GetCurRec(), nullptr) << "the open set exists from the start";
    undo.Open();
    Child a, b;
    EXPECT_EQ(a.GetID(0), 1);
    EXPECT_EQ(b.GetID(0), 2);
    EXPECT_EQ(undo.GetAt(2), &b);
    undo.Close();
}

TEST(DocumentStyleSheet, CloneModeAnswersThePreviousMode)
{
    // An invented address that is only stored and compared; nothing may dereference it.
    esBaseDoc doc(reinterpret_cast<zOleDoc*>(0x10));
    EXPECT_EQ(doc.GetOleDoc(), reinterpret_cast<zOleDoc*>(0x10));
    esStyleSheet* sheet = doc.GetStyleSheet();
    EXPECT_EQ(sheet->SetAsCloneMode(1), 0);
    // The mode is kept as 0 or 1: after setting 5, the next call answers 1.
    EXPECT_EQ(sheet->SetAsCloneMode(5), 1);
    EXPECT_EQ(sheet->SetAsCloneMode(0), 1);
    EXPECT_EQ(sheet->IsCloneMode(), 0);
}

#include "document/doc/esdocument.h"
#include "document/doc/eshomework.h"
#include "document/doc/esmstpage.h"

namespace
{
// Counts the hooks a host document overrides.
class HostDoc : public esDocument
{
public:
    HostDoc() : esDocument(nullptr) {}
    // Writes through deaths without a check, so each test must point it at a counter before the
    // document is destroyed, and that counter must outlive the document.
    ~HostDoc() override { ++*deaths; }
    void OnDocTitleChanged() override { ++titles; }
    void NotifyDocumentChange(int) override { ++changes; }
    // Records the code and first parameter, then passes the message on so the document still
    // handles it as usual.
    int OnMessage(esMessage* msg, DWORD flags) override
    {
        messages.push_back({msg->GetCode(), msg->GetFirst()});
        return esDocument::OnMessage(msg, flags);
    }
    std::vector<std::pair<UINT, UINT_PTR>> messages;
    int titles = 0;
    int changes = 0;
    int* deaths = nullptr;
};
} // namespace

// The A4 paper is 84000 units for 21 cm, so 4000 units make a centimetre. Margins of 10000 and
// 11400 leave 64000 x 96000, or 16 x 24 cm; the slide's 2000 leave 60000 x 32000, or 15 x 8 cm.
TEST(DocumentObject, TheFirstMasterGetsWholeCentimetreTextAreas)
{
    // (paper, kind) -> margins left, top, right, bottom
    struct Case
    {
        SIZE paper;
        WORD kind;
        RECT margins;
    } cases[] = {
        {{84000, 118800}, 0x2001, {10000, 11400, 10000, 11400}}, // A4: text area 64000 x 96000
        {{64000, 36000}, 0x2002, {2000, 2000, 2000, 2000}},       // slide master
        {{84000, 118800}, 0x2040, {20000, 20000, 0, 0}},          // OLE pages keep the old paper
        {{4000, 4000}, 0x2001, {0, 0, 0, 0}},                     // no centimetre left: no margins
    };
    // The new-page size is static and so shared by all documents; it is restored after the loop to
    // keep other tests unaffected.
    SIZE saved = esBaseDoc::m_szNewPageSize;
    for (const Case& c : cases)
    {
        esBaseDoc::m_szNewPageSize = c.paper;
        esBaseDoc doc(nullptr);
        esMstPage* master = doc.MakeFirstMaster(c.kind);
        const RECT& m = master->GetMargins();
        EXPECT_EQ(m.left, c.margins.left) << c.paper.cx << " kind " << c.kind;
        EXPECT_EQ(m.top, c.margins.top) << c.paper.cx;
        EXPECT_EQ(m.right, c.margins.right) << c.paper.cx;
        EXPECT_EQ(m.bottom, c.margins.bottom) << c.paper.cx;
        // The master made here is not attached to the document, so the caller deletes it.
        delete master;
    }
    esBaseDoc::m_szNewPageSize = saved;
    esBaseDoc doc(nullptr);
    EXPECT_EQ(doc.InitFirstPage(0x7777), nullptr) << "a kind the page list cannot make";
}

TEST(DocumentObject, AutoTextsFallBackToTheirPlaceholders)
{
    esDocument doc(nullptr);
    // The homework record is obtained by a round trip: a document written under save code 3 has
    // one once it is read back.
    doc.SetSaveCode(3);
    zMemory block;
    {
        // The second argument is 0 for writing and 1 for reading. The inner scope ends the writing
        // archive before the block is read.
        zArchive ar(&block, 0);
        doc.Serialize(ar);
    }
    esDocument hw(nullptr);
    {
        zArchive ar(&block, 1);
        hw.Serialize(ar);
    }
    ASSERT_NE(hw.GetHomeWorkInfo(), nullptr);
    esHomework* record = hw.GetHomeWorkInfo();

    struct Case
    {
        WORD code;
        const char16_t* text;
    } empty[] = {
        {16, u"作者(未填写)"}, {32, u"文档标题(未命名)"}, {64, u"文档主题(未填写)"}, {128, u"部分(未填写)"},
        {257, u"张三李四"},     {258, u" X 年 X 班"},       {259, u" XX "},
    };
    for (const Case& c : empty)
    {
        zwstr text;
        EXPECT_EQ(hw.GetAutoText(c.code, text), 1) << c.code;
        EXPECT_EQ(std::u16string(text), c.text) << c.code;
    }
    zwstr text;
    // A code without an automatic text answers 0.
    EXPECT_EQ(hw.GetAutoText(17, text), 0);

    record->SetClass(3, 0);
    hw.GetAutoText(258, text);
    EXPECT_EQ(std::u16string(text), u" X 年 X 班") << "class 0";
    // Both values are cut to their fields: 17 - 16 = 1 remains of the level, and 5000 - 4096 = 904
    // of the number.
    record->SetClass(17, 3);
    record->SetNum(5000);
    record->m_strName = u"Li";
    EXPECT_EQ(record->GetLevel(), 1u);
    EXPECT_EQ(record->GetNum(), 904u);
    hw.SetTitle(u"Homework");
    for (const Case& c : {Case{258, u" 1 年 3 班"}, Case{259, u" 904 "}, Case{257, u"Li"}, Case{32, u"Homework"}})
    {
        hw.GetAutoText(c.code, text);
        EXPECT_EQ(std::u16string(text), c.text) << c.code;
    }
    EXPECT_EQ(hw.IsHomewordTemplate(), 0);
    hw.RemoveHomworkInfo();
    EXPECT_EQ(hw.IsHomeWork(0), 0);

    esHomework zero(0);
    zero.GetGUID(text);
    EXPECT_EQ(std::u16string(text), u"00000000-00000000-00000000");
}

TEST(DocumentObject, TitlesNotifyOnceAndCountedReferencesDelete)
{
    int deaths = 0;
    // Created with new because the last Release deletes it; the count starts at 0, not 1.
    HostDoc* doc = new HostDoc();
    doc->deaths = &deaths;
    EXPECT_EQ(doc->GetRefCount(), 0);
    EXPECT_EQ(doc->SetTitle(u"T"), 1);
    EXPECT_EQ(doc->SetTitle(u"T"), 0);
    EXPECT_EQ(doc->titles, 1);
    EXPECT_EQ(doc->changes, 1);
    doc->SetPassword(nullptr);
    EXPECT_EQ(doc->changes, 1) << "clearing an empty password changes nothing";
    doc->SetPassword(u"p");
    EXPECT_EQ(doc->changes, 2);

    doc->SetFilePath(u"C:\\docs\\a.qrd");
    // The folder comes without its trailing separator, so a file directly under the root gives an
    // empty text.
    EXPECT_EQ(std::u16string(doc->GetFolder()), u"C:\\docs");
    doc->SetFilePath(u"\\a.qrd");
    EXPECT_EQ(std::u16string(doc->GetFolder()), u"");

    tag_EPPLAYOPTIONS play{0, 0};
    EXPECT_EQ(doc->SetPlayOption(play), 0);
    play.dwOptions2 = 4;
    EXPECT_EQ(doc->SetPlayOption(play), 1);
    EXPECT_EQ(doc->isKindOf(esBaseDoc::ID()), 1);
    EXPECT_EQ(std::u16string(doc->className()), u"esBaseDoc");

    doc->AddRef();
    doc->AddRef();
    // Release answers the references that remain. After the one that answers 0 the document is
    // gone, and only the counter on the stack may still be read.
    EXPECT_EQ(doc->Release(), 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(doc->Release(), 0);
    EXPECT_EQ(deaths, 1);
}

TEST(DocumentObject, ReferenceLineChangesFollowTheMaskAndNotifyOnlyChanges)
{
    int deaths = 0;
    HostDoc doc;
    doc.deaths = &deaths;
    // (mask, switch A, switch B, colour, style) -> header bits 0x30, colour, style, notified; a
    // new document starts with the program's default colour.
    const DWORD start = esSetting::m_crDefRefline;
    EXPECT_EQ(doc.GetReflineColor(), 0x7F00FFFFu);
    struct Case
    {
        // Mask bit 1 applies a to header bit 0x20, 2 applies b to 0x10, 4 takes the colour and 8
        // the style. In the last row style 9 is ignored because 8 is not in the mask.
        DWORD mask;
        int a, b;
        DWORD colour;
        WORD style;
        DWORD bits;
        DWORD wantColour;
        WORD wantStyle;
        // A running total: all rows act on the same document, so each one starts from what the
        // rows before it left, and their order matters.
        int changes;
    } cases[] = {
        {1, 1, 1, 5, 5, 0x20, start, 0, 1},
        {2, 0, 1, 5, 5, 0x30, start, 0, 2},
        {1 | 2, 1, 1, 5, 5, 0x30, start, 0, 2}, // nothing new
        {4 | 8, 0, 0, 0xFF0000FF, 3, 0x30, 0xFF0000FF, 3, 3},
        {1 | 4, 0, 0, 0xFF0000FF, 9, 0x10, 0xFF0000FF, 3, 4},
    };
    for (const Case& c : cases)
    {
        doc.OnReflineStyleChange(c.mask, c.a, c.b, c.colour, c.style);
        EXPECT_EQ(doc.GetHeaderFlags() & 0x30, c.bits) << c.mask;
        EXPECT_EQ(doc.GetReflineColor(), c.wantColour) << c.mask;
        EXPECT_EQ(doc.GetReflineStyle(), c.wantStyle) << c.mask;
        EXPECT_EQ(doc.changes, c.changes) << c.mask;
    }
    doc.EraseModifyFlags(0);
    EXPECT_EQ(doc.IsModified(), 0);
    doc.get_ppl()->EraseModifyFlags(0);
    doc.OnParaStyleChanged(0x10);
    EXPECT_EQ(doc.IsModified(), 0) << "the page list took no change from it";
    doc.get_ppl()->SetModifiedFlags(0);
    // Cleared after the page list is marked, so the 1 expected below can come only from
    // OnParaStyleChanged.
    doc.EraseModifyFlags(0);
    doc.OnParaStyleChanged(0x10);
    EXPECT_EQ(doc.IsModified(), 1) << "a change below marks the document";
}

TEST(DocumentObject, TakingOverTextSettingsTellsTheTreeWhatChanged)
{
    using Messages = std::vector<std::pair<UINT, UINT_PTR>>;
    struct Case
    {
        const char* what;
        void (*change)(esFontSheet&);
        // Bit 0x4000 asks for a notification even when nothing differs, as the second row shows.
        DWORD mask;
        // Changed rules send 271 and changed formula settings send 270 with the mask; when both
        // change, only 271 is sent. A colour change notifies without a message.
        Messages messages;
        int changes;
    } cases[] = {
        {"nothing", [](esFontSheet&) {}, 0x10, {}, 0},
        {"nothing, but asked to notify", [](esFontSheet&) {}, 0x4010, {}, 1},
        {"rules", [](esFontSheet& s) { s.m_wPunctuationRatio = 400; }, 0x10, {{271, 0}}, 1},
        {"rules and formulas", [](esFontSheet& s) { s.m_wLayoutOptions = 1, s.m_wFormulaSpacing = 1; }, 0x10,
         {{271, 0}}, 1},
        {"formulas", [](esFontSheet& s) { s.m_wFormulaSpacing = 30; }, 0x10, {{270, 0x10}}, 1},
        {"colours", [](esFontSheet& s) { s.m_crMath = 5; }, 0x10, {}, 1},
    };
    for (const Case& c : cases)
    {
        int deaths = 0;
        HostDoc doc;
        doc.deaths = &deaths;
        esFontSheet from;
        c.change(from);
        doc.ModifyTextStyles(c.mask, &from);
        EXPECT_EQ(doc.messages, c.messages) << c.what;
        EXPECT_EQ(doc.changes, c.changes) << c.what;
        // UpdateForm answers 0 when the sheets no longer differ, which shows that every changed
        // setting arrived.
        EXPECT_EQ(doc.GetStyleSheet()->UpdateForm(&from), 0) << c.what << ": taken over";
    }
}

TEST(ConcurrencyDocumentSave, ASecondSaveGivesUpAfterFiveSecondsOfTheProgramClock)
{
    // The clock is set by hand, so the wait does not depend on real time; it applies to the whole
    // program and is switched back at the end.
    PlatformClockSetManual(1000);
    esBaseDoc doc(nullptr);
    EXPECT_EQ(doc.SetSaveCode(1), 1);
    // The clock only moves when something moves it: here a thread, until the wait is over.
    std::atomic<bool> done{false};
    std::thread mover([&] {
        while (!done)
        {
            PlatformClockAdvance(10);
            std::this_thread::yield();
        }
    });
    // Waits on this thread while the first save's code is still set, so the clock has to be moved
    // from another thread or the wait would not end.
    EXPECT_EQ(doc.SetSaveCode(3), 0);
    // Must be set before the join, since the mover loops until it sees it.
    done = true;
    mover.join();
    EXPECT_EQ(doc.GetSaveCode(), 1) << "the first save's code stays";
    // Code 0 ends the first save, after which a new code is accepted.
    EXPECT_EQ(doc.SetSaveCode(0), 1);
    EXPECT_EQ(doc.SetSaveCode(3), 1);
    PlatformClockSetReal();
}
