// A question record as its paragraphs, properties and answer-space schemes see it: the answer
// summary, a scheme applied under undo, the property group and its undo records.
#include <gtest/gtest.h>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/exam/esques.h"
#include "document/style/esblanklist.h"
#include "document/tables/esintext.h"
#include "document/testing/esrecord_fixture.h"
#include "document/testing/frameddoc_fixture.h"
#include "document/testing/pages_fixture.h"

namespace
{
// A text page with one question of three paragraphs ("Q" its head, "a", "b") and a plain
// paragraph after it.
struct QuesDoc : doctest::FramedDoc
{
    QuesDoc() : FramedDoc({{u"Q", u"a", u"b", u"tail"}})
    {
        ques = sheet->m_quesSheet.MakeExam(para(0));
        para(1)->BindQues(ques);
        para(2)->BindQues(ques);
        para(0)->BindQues(ques);
    }
    void Kind(int i, int nature, int genre)
    {
        ESCOMPOS c = para(i)->GetCompos();
        c.set_nature(nature);
        c.set_genre(genre);
        para(i)->SetCompos(c);
    }

    esQues* ques = nullptr;
};

esChoiBox* Choice(int boxType)
{
    esChoiBox* box = new esChoiBox();
    box->m_wSetting = (WORD)(boxType << 12);
    return box;
}

using estest::ReadBytes;

esBlankScheme Scheme(DWORD options, WORD best, WORD least)
{
    esBlankScheme s;
    s.m_dwOptions = options;
    s.m_wBestHeight = best;
    s.m_wMinHeight = least;
    return s;
}
} // namespace

TEST(QuestionRecord, TheAnswerSummaryFollowsTheQuestionsParagraphs)
{
    struct Row
    {
        const char* what;
        int choiceTypes[2];
        int blanks;
        int genreOfB;
        WORD summary;
    };
    const Row rows[] = {
        {"nothing to answer", {-1, -1}, 0, 0, 0x4000},
        {"a single and a true/false choice box", {1, 3}, 0, 0, (WORD)((0x80 << 1) | (0x80 << 3))},
        {"a fill-in box", {-1, -1}, 1, 0, 0x800},
        {"a further counted element", {-1, -1}, 0, 11, 0x3000},
        {"a choice paragraph drops the fill-in bit", {0, -1}, 1, 12, (WORD)(0x8000 | 0x80)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        QuesDoc d;
        d.Kind(0, 8, 0);
        d.Kind(1, 8, 0);
        for (int t : row.choiceTypes)
            if (t >= 0) d.para(0)->AppendChrObj(Choice(t));
        for (int i = 0; i < row.blanks; i++) d.para(1)->AppendChrObj(new esBlankBox());
        d.Kind(2, 0, row.genreOfB);
        // A box in the paragraph after the question counts for nothing.
        d.para(3)->AppendChrObj(new esBlankBox());
        EXPECT_EQ(d.ques->GetAnswerTypes(1), row.summary);
    }
}

TEST(QuestionRecord, TheSummaryIsKeptUntilMarked)
{
    QuesDoc d;
    d.Kind(0, 8, 0);
    EXPECT_EQ(d.ques->GetAnswerTypes(0), 0x8000) << "a new question is marked for computing";
    EXPECT_EQ(d.ques->GetAnswerTypes(1), 0x4000);
    EXPECT_EQ(d.ques->GetAnswerTypes(1), 0x4000) << "kept while not marked";
    EXPECT_EQ(d.ques->GetAnswerTypes(0), 0x4000);
    // A changed paragraph of the question marks it; without recompute the kept value answers.
    d.para(0)->AppendChrObj(new esBlankBox());
    d.para(0)->SetModifiedFlags(1);
    EXPECT_EQ(d.ques->GetAnswerTypes(0) & 0x7FFF, 0x4000);
    EXPECT_EQ(d.ques->GetAnswerTypes(1), 0x800);
    esQues unbound;
    EXPECT_EQ(unbound.GetAnswerTypes(1), 0) << "no paragraph";
}

TEST(QuestionRecord, ASchemeAppliedIsOneUndoStepAndEqualValuesRecordNothing)
{
    QuesDoc d;
    d.ques->m_wFlags = 0x30 | ES_QUES_SCHEME_BIT;
    const esBlankScheme scheme = Scheme(ES_BLANK_WITH_QUESTION | ES_BLANK_SHARE_SURPLUS | 0x30, 250, 80);
    {
        esUndoLogger logger(&d.doc, 300, 1, 0);
        ASSERT_EQ(logger.IsOpen(), 1);
        EXPECT_EQ(d.ques->ApplyBlankScheme(&scheme), 0);
        EXPECT_EQ(logger.EndLogger(), 1);
    }
    EXPECT_EQ(d.ques->m_wFlags, 0x30 | 0x5) << "the low four bits from the scheme, the rest kept";
    EXPECT_EQ(d.ques->m_wBlank, 250);
    EXPECT_EQ(d.ques->m_wBlankMin, 80);

    ASSERT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.ques->m_wFlags, 0x38);
    EXPECT_EQ(d.ques->m_wBlank, 100);
    EXPECT_EQ(d.ques->m_wBlankMin, 100);
    ASSERT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.ques->m_wFlags, 0x35);
    EXPECT_EQ(d.ques->m_wBlank, 250);

    // The same values again: nothing to record, so the logger closes empty.
    {
        esUndoLogger logger(&d.doc, 300, 1, 0);
        d.ques->ApplyBlankScheme(&scheme);
        EXPECT_EQ(logger.EndLogger(), 0);
    }
}

TEST(QuestionRecord, ThePropertyGroupEditsUnderUndoOnly)
{
    QuesDoc d;
    d.ques->m_wFlags = ES_QUES_ACROSS_PAGES;
    esPropManager bag(d.sheet);
    d.ques->LoadProp(&bag);
    esPropGroup* group = bag.FindGroup(esQues::kPropGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Find(esQues::kPropBestHeight)->GetIntValue(), 100);
    EXPECT_EQ(group->Find(esQues::kPropAcrossPages)->GetIntValue(), 1);
    EXPECT_EQ(group->Find(esQues::kPropSharesSurplus)->GetIntValue(), 0);

    group->UpdateItem(esQues::kPropBestHeight, 300, 1);
    group->UpdateItem(esQues::kPropWithQuestion, 1, 1);
    group->UpdateItem(esQues::kPropAcrossPages, 0, 1);
    d.ques->SaveProp(&bag);
    EXPECT_EQ(d.ques->m_wBlank, 100) << "no history open: nothing changes";

    {
        esUndoLogger logger(&d.doc, 300, 1, 0);
        d.ques->SaveProp(&bag);
        EXPECT_EQ(logger.EndLogger(), 1);
    }
    EXPECT_EQ(d.ques->m_wBlank, 300);
    EXPECT_EQ(d.ques->m_wFlags, ES_QUES_WITH_QUESTION);
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.ques->m_wBlank, 100);
    EXPECT_EQ(d.ques->m_wFlags, ES_QUES_ACROSS_PAGES);
    ASSERT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.ques->m_wBlank, 300);
    EXPECT_EQ(d.ques->m_wFlags, ES_QUES_WITH_QUESTION);
}

// A height written from the property bag marks the question's answer space for a new layout,
// as a scheme applied does: otherwise the space keeps its old height on the page.
TEST(QuestionRecord, AHeightFromTheBagMarksTheAnswerSpaceForLayout)
{
    QuesDoc d;
    d.Kind(2, 11, 0);
    esPropManager bag(d.sheet);
    d.ques->LoadProp(&bag);
    bag.FindGroup(esQues::kPropGroup)->UpdateItem(esQues::kPropBestHeight, 500, 1);
    {
        esUndoLogger logger(&d.doc, 300, 1, 0);
        for (int i = 0; i < 4; i++) d.para(i)->EraseModifyFlags(1);
        d.ques->SaveProp(&bag);
        EXPECT_EQ(d.ques->m_wBlank, 500);
        EXPECT_TRUE(d.para(2)->IsModified()) << "the answer space lays out again";
        EXPECT_FALSE(d.para(3)->IsModified()) << "the paragraph after the question does not";
        EXPECT_EQ(logger.EndLogger(), 1);
    }
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.ques->m_wBlank, 100);
}

TEST(QuestionRecord, ACloneCopiesTheSettingsButNotThePlace)
{
    QuesDoc d;
    d.ques->m_wFlags = 3;
    d.ques->m_wSpare = 7;
    d.ques->m_wBlank = 40;
    d.ques->m_wBlankMin = 20;
    d.ques->m_byAttrs[2] = 9;
    d.ques->GetAnswerTypes(1);
    esQues* copy = d.ques->Clone();
    EXPECT_EQ(copy->m_wIndex, 0xFFFF);
    EXPECT_EQ(copy->GetOwner(), nullptr);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->m_wFlags, 3);
    EXPECT_EQ(copy->m_wSpare, 7);
    EXPECT_EQ(copy->m_wBlank, 40);
    EXPECT_EQ(copy->m_wBlankMin, 20);
    EXPECT_EQ(copy->m_byAttrs[2], 9);
    EXPECT_EQ(copy->m_byAttrs[8], 100);
    EXPECT_EQ(copy->GetState(), 0x8000) << "the summary is computed afresh";
    EXPECT_EQ(d.ques->GetParent(), d.para(0)) << "the owner paragraph is the question's parent";
    delete copy;
}

TEST(QuestionRecord, ANewQuestionOfADocumentTakesTheDefaultScheme)
{
    esBlankList* global = esStyleSheet::GetBlanks();
    esBlankList saved;
    saved.CopyFrom(global);
    esBlankList schemes;
    const esBlankScheme first = Scheme(ES_BLANK_ACROSS_PAGES | 0x10, 180, 60);
    schemes.Add(&first, [](esBlankScheme*) { return 1; });
    global->CopyFrom(&schemes);
    {
        QuesDoc d;
        EXPECT_EQ(d.ques->m_wFlags, ES_QUES_ACROSS_PAGES) << "the scheme's low four bits";
        EXPECT_EQ(d.ques->m_wBlank, 180);
        EXPECT_EQ(d.ques->m_wBlankMin, 60);
        // A sheet without a document makes plain questions.
        esStyleSheet loose(nullptr);
        esQues* plain = loose.m_quesSheet.MakeExam(nullptr);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->m_wBlank, 100);
    }
    global->CopyFrom(&saved);
}

// What this table proves: the older paragraph records' question link is read by the sheet's
// version (nothing stored up to 0x0109082A; up to 0x0109092D bit 15 means none), remapped through
// the question list read in the same pass, and only a paragraph whose style heads a question
// takes a question: the record for it alone, a new one for none.
TEST(QuestionRecord, AnOlderParagraphRecordsQuestionLinkIsReadOnlyForQuestionHeads)
{
    enum Expect
    {
        kNone,
        kStored,
        kNew,
        kCopy,
    };
    const struct
    {
        const char* what;
        DWORD version;
        int stored; // -1: nothing in the record
        bool head;
        bool ownedElsewhere;
        Expect expect;
    } rows[] = {
        {"a head names the record read", 0x02000100, 3, true, false, kStored},
        {"not a head: read, not taken", 0x02000100, 3, false, false, kNone},
        {"a head naming none gets a new record", 0x02000100, 0, true, false, kNew},
        {"bit 15 in an old record is none", 0x0109092D, 0x8003, true, false, kNew},
        {"an old record without bit 15 is remapped", 0x0109092D, 3, true, false, kStored},
        {"the first version that stores the link", 0x0109082B, 3, true, false, kStored},
        {"older records store nothing", 0x0109082A, -1, true, false, kNew},
        {"a record another paragraph owns is copied", 0x02000100, 3, true, true, kCopy},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        esParaStyle* style = new esParaStyle();
        if (r.head) style->SetExamHead(1);
        style->m_wIndent = 1; // unlike the default style, so that it gets an index of its own
        const int styleIndex = sheet.m_paraSheet.GetIndex(style);
        ASSERT_GT(styleIndex, 0) << r.what;
        esPara other;
        esPara para;
        para.SetStyleIdx((WORD)styleIndex);

        ASSERT_EQ(sheet.BeginSerilize(4, r.version), 1) << r.what;
        // The pass's question list: one record stored under index 3, with a best height of 250.
        std::string block("\x01\x00\x03\x00\x03\x00\x02", 7);
        block += std::string(16, '\0');
        block += std::string("\xFA\x00", 2);
        ASSERT_EQ(ReadBytes(block, [&](zArchive& ar) { sheet.m_quesSheet.Serialize(ar, &sheet, 0); }), 0) << r.what;
        ASSERT_EQ(sheet.m_quesSheet.GetCount(), 2) << r.what;
        esQues* read = sheet.m_quesSheet[1];
        if (r.ownedElsewhere) other.BindQues(read);
        const int before = sheet.m_quesSheet.GetCount();

        std::string link;
        if (r.stored >= 0) link = std::string{(char)(r.stored & 0xFF), (char)(r.stored >> 8)};
        link += "\x7F";
        esQues* got = nullptr;
        EXPECT_EQ(ReadBytes(link, [&](zArchive& ar) { got = esReadParaExam(&para, ar, &sheet); }), 1)
            << r.what << ": the link's bytes and no more";
        sheet.EndSerilize();
        switch (r.expect)
        {
        case kNone: EXPECT_EQ(got, nullptr) << r.what; break;
        case kStored: EXPECT_EQ(got, read) << r.what; break;
        case kNew:
        case kCopy:
            ASSERT_NE(got, nullptr) << r.what;
            EXPECT_NE(got, read) << r.what;
            EXPECT_EQ(sheet.m_quesSheet.GetCount(), before + 1) << r.what << ": listed";
            EXPECT_EQ(got->m_wBlank, r.expect == kCopy ? 250 : 100) << r.what;
            break;
        }
        if (got)
        {
            EXPECT_EQ(got->GetOwner(), &para) << r.what;
            para.BindQues(got);
        }
        if (r.ownedElsewhere)
        {
            EXPECT_EQ(read->GetOwner(), &other) << r.what;
        }
    }
}

TEST(QuestionRecord, ASecondOlderLinkNamingNoneKeepsTheQuestionTheFirstMade)
{
    esStyleSheet sheet(nullptr);
    esParaStyle* style = new esParaStyle();
    style->SetExamHead(1);
    const int styleIndex = sheet.m_paraSheet.GetIndex(style);
    ASSERT_GT(styleIndex, 0);
    esPara para;
    para.SetStyleIdx((WORD)styleIndex);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x02000100), 1);
    const std::string none("\x00\x00", 2);
    esQues* first = nullptr;
    esQues* second = nullptr;
    ReadBytes(none, [&](zArchive& ar) { first = esReadParaExam(&para, ar, &sheet); });
    ASSERT_NE(first, nullptr);
    para.BindQues(first);
    ReadBytes(none, [&](zArchive& ar) { second = esReadParaExam(&para, ar, &sheet); });
    sheet.EndSerilize();
    EXPECT_EQ(second, first);
    EXPECT_EQ(sheet.m_quesSheet.GetCount(), 2) << "the default record and the one question";
}

// A document-wide change (here the exam style's, as the exam style dialog's OK sends it) reaches
// the objects in a text page's text, so that their layout follows the new style.
TEST(QuestionRecord, AnExamStyleChangeReachesTheObjectsInThePagesText)
{
    struct Listener : esCharEx
    {
        int heard = 0;
        DWORD flags = 0;
        int OnMessage(esMessage* msg, DWORD pass) override
        {
            if (msg && msg->GetCode() == EPM_PARASTYLE_CHANGED)
            {
                heard++;
                flags = (DWORD)msg->GetFirst();
            }
            return esCharEx::OnMessage(msg, pass);
        }
    };
    QuesDoc d;
    auto* listener = new Listener();
    d.para(1)->AppendChrObj(listener);
    d.doc.OnParaStyleChanged(1);
    EXPECT_EQ(listener->heard, 1) << "the text of the page heard the change";
    EXPECT_EQ(listener->flags, 1u);
}
