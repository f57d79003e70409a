// Editing in boxes of lines: stored lines pasted at the caret (replace, merge, split, start of a
// paragraph), a damaged record that changes nothing, deleting a range that keeps the first line,
// a question head and a page break; and the text maker that builds the lines of a replacement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/estextmaker.h"
#include "document/testing/fontcopy_fixture.h"

using namespace linetest;

namespace
{
std::string Texts(const esLineBox& box)
{
    std::string out;
    for (esTextLine* line = box.GetFirst(); line; line = line->m_pNext)
    {
        if (line != box.GetFirst()) out += "|";
        for (char16_t c : Text(*line)) out += (char)c;
    }
    return out;
}

int IndexOf(const esLineBox& box, const esTextLine* line)
{
    int i = 0;
    for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext, i++)
        if (l == line) return i;
    return -1;
}

// A style of the sheet: the nature, an exam head, the break mark.
WORD StyleOf(esStyleSheet& sheet, int nature, bool head = false, WORD breaks = 0)
{
    auto* style = new esParaStyle();
    style->SetNature(nature);
    if (head) style->SetExamHead(1);
    if (breaks) style->SetBreaks(breaks);
    return (WORD)sheet.m_paraSheet.GetIndex(style);
}

// A paragraph box (a table's only cell) holding paragraphs of the given texts and styles.
struct Paras
{
    esTable table;
    esCell* cell;
    Paras(esStyleSheet& sheet, std::initializer_list<std::pair<std::u16string, WORD>> lines)
    {
        table.SetGrid(1, 1);
        cell = table.GetFirstCell();
        cell->RemoveAllItems();
        for (const auto& [text, style] : lines)
        {
            auto* para = new esPara();
            Fill(*para, text);
            cell->Append(para);
            para->SetStyleIdx(style);
            para->ResetupStyles(&sheet);
        }
    }
    esPara* At(int i) const
    {
        esTextLine* l = cell->GetFirst();
        while (l && i--) l = l->m_pNext;
        return static_cast<esPara*>(l);
    }
};

// One stored line of a lines record: its kind, text and style record with the stored flags.
struct Stored
{
    std::u16string text;
    WORD style; // paragraphs only
    BYTE flags;
    bool equation = false;
};

// The lines record from the source type on, as a copy writes it, with each line's stored flags
// set as given.
std::vector<BYTE> Record(esStyleSheet& sheet, WORD sourceType, const std::vector<Stored>& lines)
{
    std::vector<BYTE> out;
    const auto put = [&](zMemory& m)
    {
        const std::vector<BYTE> b = estest::MemoryBytes(m);
        out.insert(out.end(), b.begin(), b.end());
    };
    {
        zMemory m(64);
        {
            zArchive ar(&m, 0);
            ar.WriteWord(sourceType);
            ar.WriteInt32(64000);
            ar.WriteDWord((DWORD)lines.size());
        }
        put(m);
    }
    for (const Stored& s : lines)
    {
        zMemory m(256);
        size_t flagsAt = 0;
        {
            zArchive ar(&m, 0);
            if (s.equation)
            {
                PlainLine line;
                Fill(line, s.text);
                ar.WriteWord(ES_TYPE_EQLINE);
                line.WriteText(ar, &sheet, eRange(&line));
                line.WriteStyle(ar, &sheet, eRange(&line));
            }
            else
            {
                esPara para;
                Fill(para, s.text);
                para.SetStyleIdx(s.style);
                ar.WriteWord(ES_TYPE_PARA);
                para.WriteText(ar, &sheet, eRange(&para));
                flagsAt = (size_t)m.GetLength() + 2;
                para.WriteStyle(ar, &sheet, eRange(&para));
            }
        }
        std::vector<BYTE> b = estest::MemoryBytes(m);
        if (!s.equation) b.at(flagsAt) = s.flags;
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// An open history on the sheet, active while it lives: edits run inside one, and the paragraph
// splits find their sheet through it. Records written and read in the same sheet keep their
// style indexes (the sheet's clone mode).
struct Editing
{
    explicit Editing(esStyleSheet& s)
        : sheet(s), history(&s), was(esObject::SetActiveUndo(&history.undo)), mode(s.SetAsCloneMode(1))
    {
    }
    ~Editing()
    {
        sheet.SetAsCloneMode(mode);
        esObject::SetActiveUndo(was);
    }
    esStyleSheet& sheet;
    OpenHistory history;
    esUndo* was;
    int mode;
};

void Paste(esStyleSheet& sheet, esLineBox& box, esCaret& caret, const std::vector<BYTE>& record, int merge = 0,
           int keepFonts = 1)
{
    zMemory m(256);
    Put(m, record);
    zArchive in(&m, 1);
    box.PastLines(&caret, in, &sheet, merge, keepFonts);
}
} // namespace

// The rules of a run at the caret, one case per row: an own-style line replaces an empty exam
// paragraph, an equation line merges at the caret, three paragraphs split the caret's paragraph
// and the caret ends at the tail, at a paragraph's start no empty paragraph stays.
TEST(LineBoxPaste, TheRunStandsWhereTheRulesSay)
{
    struct Case
    {
        const char* name;
        std::u16string target;
        bool examTarget;
        int caretAt;
        WORD source;
        std::vector<Stored> lines;
        std::string texts;
        int caretLine;
        int caretPos;
    };
    esStyleSheet sheet(nullptr);
    Editing editing(sheet);
    const WORD body = StyleOf(sheet, 0);
    const WORD exam = StyleOf(sheet, 9);
    const WORD title = StyleOf(sheet, 2);
    const std::vector<Case> cases{
        {"own style into an empty exam paragraph", u"", true, 0, ES_BOX_CELL, {{u"xy", exam, 0}}, "xy", 0, 2},
        {"another style into an empty exam paragraph", u"", true, 0, ES_BOX_CELL, {{u"xy", body, 0}}, "xy|", 1, 0},
        {"an equation line merges", u"abcd", false, 2, ES_BOX_EQUATION, {{u"XY", 0, 3, true}}, "abXYcd", 0, 4},
        {"three paragraphs split the paragraph", u"abcd", false, 2, ES_BOX_CELL,
         {{u"P", title, 0}, {u"Q", title, 0}, {u"R", title, 0}}, "ab|P|Q|R|cd", 4, 0},
        {"three paragraphs at the start", u"abcd", false, 0, ES_BOX_CELL,
         {{u"P", title, 0}, {u"Q", title, 0}, {u"R", title, 0}}, "P|Q|R|abcd", 3, 0},
        {"open ends join the front and the tail", u"abcd", false, 2, ES_BOX_CELL,
         {{u"P", body, 3}, {u"Q", body, 0}, {u"R", body, 3}}, "abP|Q|Rcd", 2, 1},
    };
    for (const Case& c : cases)
    {
        Paras box(sheet, {{c.target, c.examTarget ? exam : body}});
        esTextLine* before = box.cell->GetFirst();
        esCaret caret(ePos(before, c.caretAt, ES_TRIM_NORMAL));
        Paste(sheet, *box.cell, caret, Record(sheet, c.source, c.lines));
        EXPECT_EQ(Texts(*box.cell), c.texts) << c.name;
        EXPECT_EQ(IndexOf(*box.cell, caret.Owner()), c.caretLine) << c.name;
        EXPECT_EQ(caret.Pos(), c.caretPos) << c.name;
        for (esTextLine* l = box.cell->GetFirst(); l; l = l->m_pNext)
        {
            EXPECT_EQ(l->GetParent(), box.cell) << c.name;
            EXPECT_TRUE(l->isKindOf(esPara::ID())) << c.name << ": a paragraph box holds paragraphs";
        }
    }
}

// A merged run of the caret paragraph's own style replaces that paragraph only while it holds
// nothing: a paragraph with text keeps it and the pasted text joins at its end.
TEST(LineBoxPaste, AMergedRunKeepsTheTextOfTheParagraphItWouldReplace)
{
    esStyleSheet sheet(nullptr);
    Editing editing(sheet);
    const WORD body = StyleOf(sheet, 0);
    const struct
    {
        std::u16string target;
        int caretAt;
        std::string texts;
        int caretPos;
    } cases[] = {
        {u"abcd", 2, "abcdXY", 6},
        {u"", 0, "XY", 2},
    };
    for (const auto& c : cases)
    {
        Paras box(sheet, {{c.target, body}});
        esCaret caret(ePos(box.cell->GetFirst(), c.caretAt, ES_TRIM_NORMAL));
        Paste(sheet, *box.cell, caret, Record(sheet, ES_BOX_CELL, {{u"XY", body, 0}}), 1);
        EXPECT_EQ(Texts(*box.cell), c.texts) << "into \"" << std::string(c.target.begin(), c.target.end()) << "\"";
        EXPECT_EQ(caret.Pos(), c.caretPos);
    }
}

// A question head taken into a paragraph without a question: the paragraph that takes its text
// heads a question of its own with the brought question's settings; one that already had a
// question keeps its own.
TEST(LineBoxPaste, TheParagraphTakingAQuestionHeadKeepsTheQuestionsSettings)
{
    esStyleSheet sheet(nullptr);
    Editing editing(sheet);
    const WORD body = StyleOf(sheet, 0);
    const WORD head = StyleOf(sheet, 8, true);
    const struct
    {
        const char* name;
        WORD target;
        int blank; // the answer space of the question the text went into
    } cases[] = {
        {"into body text", body, 250},
        {"into another question head", head, 100},
    };
    for (const auto& c : cases)
    {
        Paras box(sheet, {{u"abcd", c.target}});
        esPara* target = box.At(0);
        if (c.target == head)
        {
            ASSERT_NE(target->GetQues(), nullptr) << c.name;
        }
        auto* line = new esPara();
        Fill(*line, u"Q");
        line->SetStyleIdx(head);
        line->BindQues(sheet.m_quesSheet.GetSafeExam(nullptr, line));
        ASSERT_NE(line->GetQues(), nullptr);
        line->GetQues()->m_wBlank = 250;
        line->GetQues()->m_wBlankMin = 120;
        line->GetQues()->m_byAttrs[0] = 7;
        esCaret caret(ePos(target, 0, ES_TRIM_NORMAL));
        esInsertRun run;
        box.cell->InsertEx(&sheet, line, &caret, 0x30, 1, run);
        EXPECT_EQ(Texts(*box.cell), "Q|abcd") << c.name;
        esPara* holder = box.At(0);
        ASSERT_TRUE(holder->IsQueHead()) << c.name;
        esQues* ques = holder->GetQues();
        ASSERT_NE(ques, nullptr) << c.name;
        EXPECT_TRUE(ques->IsBoundTo(holder)) << c.name;
        EXPECT_EQ(ques->m_wBlank, c.blank) << c.name;
        if (c.blank == 250)
        {
            EXPECT_EQ(ques->m_wBlankMin, 120) << c.name;
            EXPECT_EQ(ques->m_byAttrs[0], 7) << c.name;
        }
    }
}

// Pasted paragraphs keep their own styles; at a paragraph's start the emptied front takes the
// first pasted paragraph's style.
TEST(LineBoxPaste, PastedParagraphsKeepTheirStyles)
{
    esStyleSheet sheet(nullptr);
    Editing editing(sheet);
    const WORD body = StyleOf(sheet, 0);
    const WORD title = StyleOf(sheet, 2);
    for (int at : {0, 2})
    {
        Paras box(sheet, {{u"abcd", body}});
        esCaret caret(ePos(box.At(0), at, ES_TRIM_NORMAL));
        Paste(sheet, *box.cell, caret, Record(sheet, ES_BOX_CELL, {{u"P", title, 0}, {u"Q", title, 0}, {u"R", title, 0}}));
        const int first = at ? 1 : 0;
        for (int i = first; i < first + 3; i++)
            EXPECT_EQ(box.At(i)->GetStyle(&sheet)->GetNature(), 2) << at << " line " << i;
        EXPECT_EQ(box.At(first + 3)->GetStyle(&sheet)->GetNature(), 0) << "the tail keeps its style";
        if (at)
        {
            EXPECT_EQ(box.At(0)->GetStyle(&sheet)->GetNature(), 0) << "the front keeps its style";
        }
    }
}

// A pasted line's typed runs take this document's faces of their type unless the paste keeps the
// fonts; ordinary text keeps its format either way.
TEST(LineBoxPaste, TypedRunsTakeTheDocumentsFacesUnlessFontsAreKept)
{
    fonttest::InstalledFonts fonts;
    ASSERT_EQ(fonts.ok, 1) << "font list error " << esFontList::m_nErrorCode;
    const WORD sans = fonts.list.GetFontID(u"Liberation Sans", nullptr);
    ASSERT_NE(sans, 0xFFFF);
    esStyleSheet sheet(nullptr);
    Editing editing(sheet);
    const WORD base = fonttest::FontInFace(sheet, sans);
    // Math letters in the face the other document used; this one sets its letters in serif.
    const WORD foreign = fonttest::KindCopy(sheet, sheet.GetStyleObj(base), ES_FONT_KIND_MATH);
    sheet.SetSlot(2, u"Liberation Serif", 0);
    sheet.SetSlot(3, u"Liberation Serif", 2);
    const WORD body = StyleOf(sheet, 0);

    // An equation line of "xy" in the other document's math letters, merged into "abcd".
    std::vector<BYTE> record;
    {
        zMemory m(256);
        {
            zArchive ar(&m, 0);
            ar.WriteWord(ES_BOX_EQUATION);
            ar.WriteInt32(64000);
            ar.WriteDWord(1);
            PlainLine line;
            Fill(line, u"xy", foreign);
            ar.WriteWord(ES_TYPE_EQLINE);
            line.WriteText(ar, &sheet, eRange(&line));
            line.WriteStyle(ar, &sheet, eRange(&line));
        }
        record = estest::MemoryBytes(m);
    }
    // What this document's typing rule makes of the run.
    PlainLine alone;
    Fill(alone, u"xy", foreign);
    alone.LocalizeTypeFonts(&sheet);
    const WORD localFace = sheet.GetStyleObj(alone.GetFontAt(0))->m_wFontID;
    ASSERT_NE(localFace, sans) << "this document sets math letters in another face";
    for (int keep : {0, 1})
    {
        Paras box(sheet, {{u"", body}});
        Fill(*box.At(0), u"abcd", base);
        esCaret caret(ePos(box.At(0), 2, ES_TRIM_NORMAL));
        Paste(sheet, *box.cell, caret, record, 0, keep);
        esPara* pasted = box.At(0);
        ASSERT_EQ(Text(*pasted), u"abxycd") << keep;
        for (int i : {0, 1, 4, 5}) EXPECT_EQ(pasted->GetFontAt(i), base) << keep << " " << i;
        for (int i = 2; i < 4; i++)
        {
            const esFont* at = sheet.GetStyleObj(pasted->GetFontAt(i));
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(at->GetType(), ES_FONT_KIND_MATH) << keep << " " << i;
            EXPECT_EQ(at->m_wFontID, keep ? sans : localFace) << keep << " " << i;
        }
    }
}

// A truncated record (cut anywhere) raises the exception and leaves the box as it was; a record
// of no lines changes nothing.
TEST(LineBoxPaste, ADamagedRecordLeavesTheBoxUnchanged)
{
    esStyleSheet sheet(nullptr);
    Editing editing(sheet);
    const WORD body = StyleOf(sheet, 0);
    const std::vector<BYTE> whole = Record(sheet, ES_BOX_CELL, {{u"PP", body, 0}, {u"QQ", body, 0}, {u"RR", body, 0}});
    for (size_t cut = 1; cut < whole.size(); cut++)
    {
        Paras box(sheet, {{u"abcd", body}, {u"ef", body}});
        esTextLine* first = box.cell->GetFirst();
        esCaret caret(ePos(first, 2, ES_TRIM_NORMAL));
        const std::vector<BYTE> part(whole.begin(), whole.begin() + (long)cut);
        EXPECT_ANY_THROW(Paste(sheet, *box.cell, caret, part)) << cut;
        EXPECT_EQ(Texts(*box.cell), "abcd|ef") << cut;
        EXPECT_EQ(box.cell->GetFirst(), first) << cut;
        EXPECT_EQ(caret.Owner(), first) << cut;
        EXPECT_EQ(caret.Pos(), 2) << cut;
    }
    Paras box(sheet, {{u"abcd", body}});
    esCaret caret(ePos(box.At(0), 2, ES_TRIM_NORMAL));
    Paste(sheet, *box.cell, caret, Record(sheet, ES_BOX_CELL, {}));
    EXPECT_EQ(Texts(*box.cell), "abcd");
}

// Two runs at once in two boxes do not share their tails.
TEST(LineBoxPaste, RunsInTwoBoxesKeepTheirOwnTails)
{
    esStyleSheet sheet(nullptr);
    Editing editing(sheet);
    const WORD body = StyleOf(sheet, 0);
    Paras a(sheet, {{u"abcd", body}});
    Paras b(sheet, {{u"wxyz", body}});
    esCaret ca(ePos(a.At(0), 2, ES_TRIM_NORMAL));
    esCaret cb(ePos(b.At(0), 2, ES_TRIM_NORMAL));
    esInsertRun runA, runB;
    const auto para = [&](const char16_t* t) {
        auto* p = new esPara();
        Fill(*p, t);
        p->SetStyleIdx(body);
        return p;
    };
    a.cell->InsertEx(&sheet, para(u"P"), &ca, 0x10, 1, runA);
    b.cell->InsertEx(&sheet, para(u"S"), &cb, 0x10, 1, runB);
    a.cell->InsertEx(&sheet, para(u"Q"), &ca, 0x20, 1, runA);
    b.cell->InsertEx(&sheet, para(u"T"), &cb, 0x20, 1, runB);
    EXPECT_EQ(Texts(*a.cell), "ab|P|Q|cd");
    EXPECT_EQ(Texts(*b.cell), "wx|S|T|yz");
    EXPECT_EQ(ca.Owner(), a.At(3));
    EXPECT_EQ(cb.Owner(), b.At(3));
}

// Deleting everything keeps the first paragraph, emptied; deleting from a question head's start
// into its question keeps the head; deleting a whole first paragraph with a page break before it
// gives the break to the paragraph that follows.
TEST(LineBoxDelete, KeepsTheFirstLineTheHeadAndTheBreak)
{
    esStyleSheet sheet(nullptr);
    Editing editing(sheet);
    const WORD body = StyleOf(sheet, 0);
    {
        Paras box(sheet, {{u"ab", body}, {u"cd", body}, {u"ef", body}});
        esTextLine* first = box.cell->GetFirst();
        esCaret caret(box.cell->end());
        box.cell->DeleteSel(&sheet, eRange(box.cell->begin(), box.cell->end()), &caret, 0);
        EXPECT_EQ(Texts(*box.cell), "");
        EXPECT_EQ(box.cell->GetFirst(), first) << "the first line stays";
        EXPECT_EQ(box.cell->GetLineCount(), 1u);
        EXPECT_EQ(caret.Owner(), first);
    }
    {
        const WORD head = StyleOf(sheet, 8, true);
        const WORD part = StyleOf(sheet, 9);
        Paras box(sheet, {{u"Q1", head}, {u"body", part}, {u"after", body}});
        esPara* headLine = box.At(0);
        ASSERT_TRUE(headLine->IsQueHead());
        esCaret caret(ePos(headLine, 0, ES_TRIM_NORMAL));
        box.cell->DeleteSel(&sheet, eRange(headLine->begin(), ePos(box.At(1), 2, ES_TRIM_NORMAL)), &caret, 0);
        EXPECT_EQ(Texts(*box.cell), "dy|after");
        EXPECT_EQ(box.cell->GetFirst(), headLine) << "the question head stays";
        EXPECT_TRUE(headLine->IsQueHead());
        EXPECT_EQ(caret.Owner(), headLine);
        EXPECT_EQ(caret.Pos(), 0);
    }
    {
        const WORD broken = StyleOf(sheet, 0, false, 0x1000);
        Paras box(sheet, {{u"ab", broken}, {u"cd", body}});
        ASSERT_EQ(box.At(0)->GetStyle(&sheet)->GetBreaks(), 0x1000);
        esPara* second = box.At(1);
        esCaret caret(ePos(second, 0, ES_TRIM_NORMAL));
        box.cell->DeleteSel(&sheet, eRange(box.At(0)->begin(), ePos(second, 0, ES_TRIM_NORMAL)), &caret, 0);
        EXPECT_EQ(Texts(*box.cell), "cd");
        EXPECT_EQ(box.cell->GetFirst(), second);
        EXPECT_EQ(second->GetStyle(&sheet)->GetBreaks(), 0x1000) << "the break passes on";
        EXPECT_EQ(caret.Owner(), second);
    }
    {
        // Across paragraphs inside them: the ends join, the caret at the join.
        Paras box(sheet, {{u"abc", body}, {u"def", body}, {u"ghi", body}});
        esCaret caret(ePos(box.At(2), 1, ES_TRIM_NORMAL));
        box.cell->DeleteSel(&sheet, eRange(ePos(box.At(0), 1, ES_TRIM_NORMAL), ePos(box.At(2), 1, ES_TRIM_NORMAL)),
                            &caret, 0);
        EXPECT_EQ(Texts(*box.cell), "ahi");
        EXPECT_EQ(caret.Owner(), box.At(0));
        EXPECT_EQ(caret.Pos(), 1);
    }
}

// A range that ends behind a paragraph's break joins the paragraph after it; a caret standing
// there follows into the joined paragraph.
TEST(LineBoxDelete, ABreakAtTheEndJoinsTheNextParagraphAndItsCaret)
{
    esStyleSheet sheet(nullptr);
    Editing editing(sheet);
    const WORD body = StyleOf(sheet, 0);
    Paras box(sheet, {{u"abc", body}, {u"def", body}, {u"ghi", body}});
    esPara* last = box.At(2);
    esCaret caret(ePos(last, 1, ES_TRIM_NORMAL));
    const eRange range(ePos(box.At(0), 1, ES_TRIM_NORMAL), box.At(1)->end());
    ASSERT_TRUE(range.pos2().IsContainBreak());
    box.cell->DeleteSel(&sheet, range, &caret, 0);
    EXPECT_EQ(Texts(*box.cell), "aghi");
    EXPECT_EQ(caret.Owner(), box.cell->GetFirst());
    EXPECT_EQ(caret.Pos(), 2) << "the caret stays between g and h";
}

// The maker grows its buffers in whole steps, hands pending characters over with the lines, and
// marks each line's open ends.
TEST(TextMaker, BuffersLinesAndBits)
{
    {
        esTextMaker maker(new esPara());
        for (int i = 0; i < 1500; i++) maker.AppendChr(u'a', 7);
        EXPECT_EQ(maker.GetCapacity(), 2048);
        EXPECT_EQ(maker.GetPendingCount(), 1500);
    }
    struct Taken
    {
        std::u16string text;
        WORD bits;
        WORD state;
    };
    const auto take = [](esTextMaker& maker) {
        std::vector<Taken> out;
        maker.TakeLines([&](esTextLine* line, WORD bits) {
            out.push_back(Taken{Text(*line), bits, line->m_wState});
            delete line;
        });
        return out;
    };
    {
        esTextMaker maker(new esPara());
        maker.AppendChr(u'a', 7);
        maker.AppendChr(u'b', 7);
        const std::vector<Taken> lines = take(maker);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, u"ab") << "pending characters are not lost";
        EXPECT_EQ(lines[0].bits, 0x33);
        EXPECT_EQ(lines[0].state, 0);
        EXPECT_EQ(maker.GetFirstLine(), nullptr);
    }
    {
        esTextMaker maker(new esPara());
        maker.AppendChr(u'a', 7);
        maker.Break(1, 0);
        EXPECT_EQ(maker.GetActiveLine()->m_wState, 0x4C);
        maker.AppendChr(u'b', 7);
        maker.ReplaceLastCR();
        const std::vector<Taken> lines = take(maker);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].bits, 0x10 | 0x03 | 0x80);
        EXPECT_EQ(lines[1].bits, 0x03 | 0x20 | 0x80);
        EXPECT_EQ(lines[1].text, u"b");
    }
    {
        // A whole paragraph quoted into an empty maker closes both ends.
        esPara source;
        Fill(source, u"xyz");
        esTextMaker maker(new esPara());
        int from = -1, to = 99;
        maker.OnPreQuote(&source, &from, &to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, 3);
        for (int i = from; i < to; i++) maker.AppendChr(source.GetAt(i), 7);
        const std::vector<Taken> lines = take(maker);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].bits, 0x30);
        EXPECT_EQ(lines[0].text, u"xyz");
    }
}

// Content moved into a line that already holds text goes behind it, each object in the next slot
// of the line's list; a line holds at most ES_MAX_TEXT_OBJS objects.
TEST(TextMaker, AppendsBehindExistingContentAndCapsObjects)
{
    esTextMaker maker(new esPara());
    auto* one = new esBlankBox();
    auto* two = new esBlankBox();
    maker.AppendObj(one);
    maker.AppendChr(u'a', 7);
    maker.Break(0, 1);
    maker.AppendChr(u'b', 7);
    EXPECT_EQ(maker.AppendObj(two), 1) << "its index among the pending characters";
    maker.Break(0, 1);
    esTextLine* line = maker.GetFirstLine();
    ASSERT_EQ(line->length(), 4);
    EXPECT_EQ(line->GetAt(1), u'a');
    EXPECT_EQ(line->GetAt(2), u'b');
    EXPECT_EQ(line->GetObjCount(), 2);
    EXPECT_EQ(line->GetChrObj(0), one);
    EXPECT_EQ(line->GetChrObj(3), two);
    EXPECT_EQ(two->Pos(), 3);
    EXPECT_EQ(two->GetParent(), line);

    esTextMaker full(new esPara());
    esTextLine* target = full.GetActiveLine();
    for (int i = 0; i < ES_MAX_TEXT_OBJS - 1; i++) target->AppendChrObj(new esBlankBox());
    EXPECT_GE(full.AppendObj(new esBlankBox()), 0) << "the last slot is taken";
    EXPECT_EQ(full.AppendObj(new esBlankBox()), -1) << "beyond the limit the object is refused";
    full.Break(0, 1);
    EXPECT_EQ(target->GetObjCount(), ES_MAX_TEXT_OBJS);
}
