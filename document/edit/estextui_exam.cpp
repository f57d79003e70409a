// Copying the selected questions: the selector finds each question's head once, the controller
// writes one question record per head into the exam block that travels with copied text.
#include "document/edit/esselector.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/essettings.h"
#include "document/edit/estextui.h"
#include "document/core/esundo.h"
#include "document/exam/esques.h"
#include "document/exam/marks/esmarkplan.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/style/esblanklist.h"

namespace
{
// "EXAM" read as a little-endian DWORD.
const DWORD kExamBlockMagic = 0x4D415845;
// Mark-up: the question nature, the option bits of typed labels and of the choice and blank
// review, the first label letter, and the mark-mask bits of question-starting and extra bases.
const BYTE kMarkupStemNature = 8;
const DWORD kMarkupConvertLabels = 0x2000;
// Holds several bits, and one of them being set is enough to start the review; the complete option
// word is then handed to CheckChoiceAndBlank.
const DWORD kMarkupReviewBoxes = 0x38300;
const WCHAR kMarkupFirstLabel = 65;
const DWORD kMarkupHeadBases = 0x9;
const DWORD kMarkupExtraBases = 0x6;

// 1 when last lies in the chain from..to (both ends included).
int MarkupReaches(const esPara* from, const esPara* to, const esPara* last)
{
    for (const esPara* p = from; p; p = p->next())
    {
        // The test for last comes before the test for the end, so a last equal to to still counts
        // as reached.
        if (p == last) return 1;
        if (p == to) break;
    }
    return 0;
}
} // namespace

// Without a selection only the caret's paragraph is looked at. Since last outlives a single run, a
// question split over two successive runs gives its head once.
int esSelector::GetSelectedExam(zArray<esPara*>& out)
{
    esQues* last = nullptr;
    auto takeRun = [&](esPara* first, esPara* end) {
        for (esPara* p = first; p; p = p->next())
        {
            esQues* ques = p->GetQues();
            if (ques && ques != last)
            {
                if (esPara* head = p->GetExamHead())
                {
                    out.Add(head);
                    head->Mark();
                    // Set only once a head was found, so a question whose paragraph gave none is
                    // tried again at its next paragraph.
                    last = ques;
                }
            }
            if (p == end) break;
        }
        return 0;
    };
    if (m_pFirst)
        enum_select_paragraphs(takeRun);
    else if (esPara* para = m_caret.InParaLine())
        takeRun(para, para);
    return out.GetCount() ? 1 : 0;
}

// The block is the magic, a WORD count and then the records. Heads arrive marked by the selector,
// and a head is written only if its Unmark answers nonzero. The format is assigned only on
// success, so a null return leaves the caller's value alone.
void* esTextUI::GetSelectedExam(UINT& format)
{
    if (!m_selector.first() || !m_pSheet) return nullptr;
    zArray<esPara*> heads;
    if (!m_selector.GetSelectedExam(heads)) return nullptr;
    const int n = (int)heads.GetCount();
    zSharedMemory memory(256);
    int written = 0;
    try
    {
        zArchive ar(&memory, 0);
        ar.WriteDWord(kExamBlockMagic);
        ar.WriteWord((WORD)n);
        for (int i = 0; i < n; i++)
        {
            if (!heads[i]->Unmark()) continue;
            // Each record goes to a scratch block first: a failed write leaves part of a record
            // behind, which a reader would take for the next question.
            zMemory scratch;
            int ok = 0;
            {
                zArchive record(&scratch, 0);
                ok = heads[i]->WriteExam(record, m_pSheet);
                record.Close();
            }
            if (!ok) continue;
            ar.Write(scratch.GetData(), (DWORD)scratch.GetLength());
            written++;
        }
        // The count went out before the records, so it is corrected in place. Offset 4 lies just
        // behind the four-byte magic: with three heads and one failed record, the 3 there becomes
        // 2. Seeking back to the end puts the archive behind the last record before it closes.
        if (written != n)
        {
            const LONG end = ar.GetPosition();
            ar.Seek(4, 0);
            ar.WriteWord((WORD)written);
            ar.Seek(end, 0);
        }
        ar.Close();
    }
    catch (int)
    {
        // A throw gives up the records already written too, because a zero here leads to the null
        // return below.
        written = 0;
    }
    // Marks that an interrupted write left behind would confuse the next copy.
    for (int i = 0; i < n; i++) heads[i]->Unmark();
    if (!written) return nullptr;
    format = n == 1 ? esSetting::YGK_SnglExamData : esSetting::YGK_MultExamData;
    return memory.Detach();
}

// ---------------------------------------------------------------- exam properties and blanks

DWORD esTextUI::LoadExamInfo(esPropManager* props)
{
    if (!props) return 0;
    // Counts changes of question along the selection: paragraphs in Q1, Q1, no question, Q2 load
    // two questions and return 2.
    DWORD count = 0;
    esQues* last = nullptr;
    m_selector.EnumSelPara([&](esPara* para) {
        esQues* ques = para->GetQues();
        if (ques && ques != last)
        {
            ques->LoadProp(props, 0);
            count++;
        }
        last = ques;
        return 0;
    });
    return count;
}

void esTextUI::SaveExamInfo(esPropManager* props, int classes)
{
    if (!props) return;
    esQues* last = nullptr;
    m_selector.EnumSelPara([&](esPara* para) {
        esQues* ques = para->GetQues();
        if (ques && ques != last)
        {
            const esPara* head = para->GetExamHead();
            // The classes argument is a bit set indexed by the head's examhead value: 5 (binary
            // 101) saves questions whose value is 0 or 2 and passes over those with 1.
            if (head && (classes & (1 << head->GetCompos().examhead()))) ques->SaveProp(props, 0);
        }
        last = ques;
        return 0;
    });
}

int esTextUI::OnSetExamBlanks(int scheme)
{
    // A negative scheme is a query: nothing is applied, and EnumExam's answer comes back as 0 or
    // 1. Otherwise the result is the number of questions given the scheme, or 0 if the index finds
    // none.
    if (scheme < 0) return EnumExam([](esQues*) { return 1; }) ? 1 : 0;
    esBlankList* list = esStyleSheet::GetBlanks();
    const esBlankScheme* chosen = list ? list->GetAt(scheme) : nullptr;
    if (!chosen) return 0;
    int count = 0;
    EnumExam([&](esQues* ques) {
        ques->ApplyBlankScheme(chosen);
        count++;
        return 0;
    });
    return count;
}

// ---------------------------------------------------------------- exam mark-up

DWORD esTextUI::MarkupExam(const esMarkPlan* plan)
{
    if (!plan || !plan->IsValid() || !m_pSheet) return 0;
    esUndo* undo = esObject::GetUndo();
    const DWORD point = undo ? (DWORD)undo->GetPoint() : 0;
    DWORD kept = 0, made = 0;
    m_selector.EnumParaLines(1, 0, [&](esPara* first, esPara* last) {
        const DWORD r = MarkupExam(plan, first, last);
        // Each run returns its two counts packed, kept questions in the high word and new ones in
        // the low: 0x00020003 adds 2 to kept and 3 to made.
        kept += r >> 16;
        made += r & 0xFFFF;
    });
    // An unmoved undo point means that nothing was recorded. With no undo there is nothing to
    // compare, so the flags are set regardless.
    if (!undo || (DWORD)undo->GetPoint() != point) SetModifiedFlags(0);
    // Each half saturates rather than spilling into the other.
    if (kept > 0xFFFF) kept = 0xFFFF;
    if (made > 0xFFFF) made = 0xFFFF;
    return kept << 16 | made;
}

// Walks the run with at most one open question in pending. A paragraph that starts a question, or
// that cannot belong to one, closes the open question through flush, which does the real mark-up.
DWORD esTextUI::MarkupExam(const esMarkPlan* plan, esPara* first, esPara* last)
{
    if (!plan || !first || !last || !m_pSheet) return 0;
    struct Pending
    {
        esPara* head = nullptr;
        esPara* tail = nullptr;
        // Null for a question that existed already and matched no head basis; its head then keeps
        // its type and level.
        const esHeadBasis* basis = nullptr;
    } pending;
    DWORD kept = 0, made = 0;
    // Paragraphs inside a flushed question may be joined away: only pointers taken outside it
    // are used afterwards.
    const auto flush = [&] {
        if (!pending.head) return;
        // Asked before the mark-up, which can itself turn the head into a question and would make
        // new ones count as kept.
        if (pending.head->IsExam())
            kept++;
        else
            made++;
        MarkupExam(pending.head, pending.tail, plan, pending.basis);
        pending = Pending();
    };
    const DWORD mask = plan->GetMarkMask();
    esPara* p = first;
    while (p)
    {
        if (!plan->IsSourcePara(p))
        {
            flush();
            esPara* end = p;
            // A question whose head is no source is skipped whole, so its inner paragraphs are
            // never tested one by one.
            if (p->IsQueHead())
                if (esPara* tail = p->GetExamTail()) end = tail;
            if (MarkupReaches(p, end, last)) break;
            p = end->next();
            continue;
        }
        if (p->IsQueHead())
        {
            flush();
            esPara* tail = p->GetExamTail();
            if (!tail) tail = p;
            // Both this answer and the paragraph after the question are taken now, because the
            // flushes below may join paragraphs inside it. The question is handled up to its tail
            // even when last lies in its middle.
            const int reachesLast = MarkupReaches(p, tail, last);
            esPara* after = tail->next();
            pending.head = p;
            pending.tail = tail;
            if (mask & kMarkupHeadBases)
            {
                // An existing question may be split by head bases found inside it. If paragraphs 1
                // and 4 of six match starting bases, 1 to 3 are flushed on reaching 4, and 4 to 6
                // stay pending.
                for (esPara* q = p; q;)
                {
                    esPara* next = q == tail ? nullptr : q->next();
                    int count = -1;
                    if (const esHeadBasis* basis = plan->CheckHeader(q, count))
                    {
                        // When the question's own first paragraph matches, it is already the
                        // pending head; flushing then would set the tail to the paragraph before
                        // the question.
                        if (pending.head && pending.head != q)
                        {
                            pending.tail = q->back();
                            flush();
                        }
                        if (basis->IsExamStarting())
                        {
                            if (basis->QueryRemove() && count > 0) q->RemoveChars(m_pSheet, count, 0);
                            pending.head = q;
                            pending.basis = basis;
                        }
                        else
                            pending = Pending();
                    }
                    // After a basis that starts no question, the matched paragraph and those
                    // behind it leave the question and become nature 0, until a starting basis
                    // opens a new one.
                    if (!pending.head) q->OnSetFirstParaType(m_pSheet, 0, 0, -1);
                    q = next;
                }
                if (pending.head) pending.tail = tail;
            }
            if (reachesLast) break;
            p = after;
            continue;
        }
        int count = -1;
        if (const esHeadBasis* basis = plan->CheckHeader(p, count))
        {
            flush();
            if (basis->IsExamStarting())
            {
                if (basis->QueryRemove() && count > 0) p->RemoveChars(m_pSheet, count, 0);
                pending.head = pending.tail = p;
                pending.basis = basis;
            }
        }
        else if (pending.head)
            pending.tail = p;
        if (p == last) break;
        p = p->next();
    }
    // The last open question has no following border to close it, and the breaks above rely on
    // this call as well.
    flush();
    if (kept > 0xFFFF) kept = 0xFFFF;
    if (made > 0xFFFF) made = 0xFFFF;
    return kept << 16 | made;
}

void esTextUI::MarkupExam(esPara* head, esPara* last, const esMarkPlan* plan, const esHeadBasis* basis)
{
    if (!head || !last || !plan || !m_pSheet) return;
    const int part = plan->GetTargetExamType() + 1;
    const int level = basis ? basis->GetTargetLevel() : -1;
    if (basis && !head->CheckFeatre(kMarkupStemNature, part, level, -1))
        head->OnSetFirstParaType(m_pSheet, kMarkupStemNature, part, level);
    esQues* question = head->GetQues();
    // The question is read after the retyping, which can be what creates it. With no basis the
    // head was not retyped, so an existing question that does not fit the plan's part is left as
    // it is.
    if (!head->CheckFeatre(kMarkupStemNature, part, -1, -1) || !question) return;
    if (head != last)
    {
        const DWORD mask = plan->GetMarkMask();
        // Here prior is the original nature the current assignment stands for. Take original
        // natures 0, 0, 0, 10 behind the head, the second matching an extra of nature 9: the first
        // becomes 8, the second and third 9, and the fourth differs from prior and keeps 10.
        BYTE current = kMarkupStemNature, prior = 0;
        int targetLevel = level;
        for (esPara* p = head->next(); p; p = p->next())
        {
            const BYTE own = (BYTE)p->GetNature();
            const int ownLevel = p->GetLevel();
            int count = -1;
            const esHeadBasis* extra = (mask & kMarkupExtraBases) ? plan->CheckExtra(p, count) : nullptr;
            if (extra)
            {
                prior = own;
                current = extra->GetNature();
                if (extra->QueryRemove() && count > 0) p->RemoveChars(m_pSheet, count, extra->QueryRemoveBllet());
                targetLevel = extra->GetTargetLevel();
            }
            else if (own != prior)
            {
                current = prior = own;
                // A level of -1 makes the call below use the paragraph's own level, read before
                // anything changed it.
                targetLevel = -1;
            }
            p->OnSetAsExam(m_pSheet, current, (BYTE)(targetLevel >= 0 ? targetLevel : ownLevel), question);
            if (p == last) break;
        }
    }
    // Comes last because it may join paragraphs, after which last may no longer exist.
    ReplaceQuesElements(m_pSheet, head, last, plan->GetOption());
}

void esTextUI::ReplaceQuesElements(esStyleSheet* sheet, esPara* first, esPara* last, DWORD options)
{
    if (!sheet || !first || !last) return;
    esPara* end = last;
    if (first != last && (options & kMarkupConvertLabels))
    {
        esQues* question = first->GetQues();
        // Taken before the walk: the options joined into one paragraph may take last with them.
        esPara* stop = last->next();
        // From here end follows the paragraph being visited, so the second walk stops at one that
        // survived even if last was joined away.
        end = first;
        for (esPara* p = first; p && p != stop;)
        {
            end = p;
            esPara* after = p->ReplaceChoices(sheet, 0, kMarkupFirstLabel, 0, last);
            if (after)
            {
                p->OnChoiceReplaced(sheet, question);
                // Options that end the box answer their own paragraph.
                p = after == p ? p->next() : after;
            }
            else
                p = p->next();
        }
    }
    for (esPara* p = first; p; p = p->next())
    {
        if (p->GetNature() == kMarkupStemNature && (options & kMarkupReviewBoxes)) p->CheckChoiceAndBlank(sheet, options);
        const esParaStyle* style = p->GetStyle(sheet);
        // A tab setting on a paragraph without a tab character (9) is cleared. The style belongs
        // to the sheet and may serve other paragraphs, so a clone is changed and applied with
        // undo.
        if (style && style->m_wTab && p->FindChar(0, 9) < 0)
        {
            esParaStyle* clone = style->Clone();
            clone->m_wTab = 0;
            p->ApplyStyleClone(sheet, clone, esObject::GetUndo());
        }
        if (p == end) break;
    }
}
