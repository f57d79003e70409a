// Inserting a run of lines at the caret of a box: whether the first line replaces the caret's
// line, joins it or stands on its own after splitting it, how middle lines stand, how the last
// line meets the split-off tail, and where the caret ends. The run's state travels in the
// esInsertRun the caller passes along, never in storage shared between runs.
#include "document/core/esundo.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/escaret.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"
#include "document/text/estextmaker.h"

#include <memory>
#include "base/zkindcast.h"

namespace eslinebox_insert_detail
{
// Bits of InsertEx's flags.
const WORD kMayMerge = 0x0001;
const WORD kJoin = 0x0002;
const WORD kRunFirst = 0x0010;
const WORD kRunLast = 0x0020;
const WORD kRunOne = kRunFirst | kRunLast;
const WORD kSameStyleMerges = 0x0080;
const WORD kRunReplace = 0x1000;

// The paragraph style of a paragraph; null for other lines or without a sheet.
esParaStyle* StyleOf(esTextLine* line, esStyleSheet* sheet)
{
    esPara* para = zKindCast<esPara>(line);
    return sheet && para ? para->GetStyle(sheet) : nullptr;
}

esQues* QuesOf(esTextLine* line)
{
    esPara* para = zKindCast<esPara>(line);
    return para ? para->GetQues() : nullptr;
}

bool SameStyle(esTextLine* a, esTextLine* b, esParaStyle* sa, esParaStyle* sb)
{
    if (sa == sb) return true;
    esPara* pa = zKindCast<esPara>(a);
    esPara* pb = zKindCast<esPara>(b);
    return pa && pb && pa->GetStyleIdx() == pb->GetStyleIdx();
}

// An exam paragraph that is no question head.
bool ExamBody(const esParaStyle* style)
{
    return style && style->IsExam() && !style->IsExamHead();
}

// The paragraph that took the text of a line bringing a question heads a question with that
// question's settings: its own, or a new one while it has none yet. A question it shares with
// the paragraphs before it is left alone.
void KeepQuestionSettings(esStyleSheet* sheet, esPara* holder, esTextLine* line, const esQues& settings)
{
    if (!holder || holder == line || !holder->IsQueHead()) return;
    if (!holder->GetQues() && sheet) holder->BindQues(sheet->m_quesSheet.GetSafeExam(nullptr, holder));
    esQues* taken = holder->GetQues();
    if (taken && taken->IsBoundTo(holder)) taken->TakeSettings(settings);
}

// The first line replaces the caret's line instead of joining it.
bool ReplacesCaretLine(esTextLine* caretLine, esTextLine* line, esParaStyle* caretStyle, esParaStyle* newStyle,
                       WORD flags)
{
    if (flags & kRunReplace) return false;
    if (!caretStyle) return caretLine->length() == 0;
    if (!newStyle || !SameStyle(caretLine, line, caretStyle, newStyle)) return false;
    if (flags & kSameStyleMerges) return true;
    return (flags & kRunOne) == kRunOne && caretLine->GetBulletType() == 0 && caretLine->length() == 0 &&
           ExamBody(caretStyle) && ExamBody(newStyle);
}
} // namespace eslinebox_insert_detail

void esLineBox::InsertEx(esStyleSheet* sheet, esTextLine* line, esCaret* caret, WORD flags, int keepFonts,
                         esInsertRun& run)
{
    using namespace eslinebox_insert_detail;
    esTextLine* caretLine = caret ? caret->Owner() : nullptr;
    if (!line) return;
    if (!caretLine || caretLine->GetParent() != this)
    {
        // The box takes the line in every case: one it cannot place goes.
        delete line;
        return;
    }
    esUndo* undo = esObject::GetUndo();
    int position = caret->GetInsertPos(1);
    if (position < 0)
    {
        // No text can stand at the caret: the line goes in front of the caret's line.
        Insert(line, caretLine, 0);
        if (undo) line->SetUnAddInfo();
        line->OnLocalizeStyle(sheet, nullptr, keepFonts, nullptr);
        return;
    }
    esParaStyle* caretStyle = StyleOf(caretLine, sheet);
    esParaStyle* newStyle = StyleOf(line, sheet);
    esPara* newPara = zKindCast<esPara>(line);
    // A question the line brings to a line without one: its settings outlive the line, whose
    // text may go into another paragraph.
    std::unique_ptr<esQues> newQuesSettings;
    if (esQues* newQues = QuesOf(line); newQues && !QuesOf(caretLine)) newQuesSettings.reset(newQues->Clone());
    const bool first = (flags & kRunFirst) != 0;
    const bool last = (flags & kRunLast) != 0;
    int mode = 0;
    if (first)
    {
        run.tail = nullptr;
        run.tailNature = -1;
        run.firstNature = newStyle ? newStyle->GetNature() : -1;
        const bool replaces = ReplacesCaretLine(caretLine, line, caretStyle, newStyle, flags);
        if (replaces && caretLine->GetTexture(sheet) != 0)
        {
            // A paragraph with text (or an empty one with a bullet) stays: the line joins its end.
            position = caretLine->length();
            mode = 1;
        }
        else if (replaces)
        {
            if (!keepFonts && caretLine->type() == ES_TYPE_EQLINE && sheet)
                line->ApplyFont(sheet, caretLine->GetPosFont(0, 0xFFFF, nullptr), 0, nullptr);
            esTextLine* before = caretLine->m_pPrev;
            if (undo) caretLine->SetUnDelInfo();
            caretLine->DeleteSlef(0, 0);
            // The new line is linked behind the line before (at the front without one).
            caretLine = before;
            caretStyle = StyleOf(caretLine, sheet);
        }
        else
        {
            if ((flags & kRunOne) == kRunOne && (flags & kJoin))
                mode = 3;
            else
            {
                if (esTextLine* tail = caretLine->BreakAt(position, 0, undo))
                {
                    run.tail = tail;
                    esParaStyle* tailStyle = StyleOf(tail, sheet);
                    run.tailNature = tailStyle ? tailStyle->GetNature() : -1;
                }
                position = caretLine->length();
                mode = 1;
            }
            if (caretStyle && !(flags & kMayMerge) && (mode & 1))
            {
                // A line that may not merge stands as a paragraph of its own: text before the
                // caret (or a bullet) stays in a paragraph of its own in front of it.
                if (position > 0 || caretLine->GetBulletType())
                    if (esTextLine* rest = caretLine->BreakAt(position, 0, undo)) caretLine = rest;
                position = 0;
                mode = 2;
            }
        }
    }
    else if (last && run.tail)
    {
        if (flags & kJoin)
        {
            caretLine = run.tail;
            position = 0;
            mode = 2;
        }
        else if (caretStyle && newStyle && ExamBody(StyleOf(run.tail, sheet)) && ExamBody(newStyle))
        {
            // A closed last exam line stands in the place of an exam tail.
            if (undo) run.tail->SetUnDelInfo();
            run.tail->DeleteSlef(0, 0);
            run.tail = nullptr;
        }
    }

    if (mode & 1)
    {
        if (!keepFonts && sheet) line->ApplyFont(sheet, caretLine->GetPosFont(position, 0xFFFF, nullptr), 0, nullptr);
        const int after = caretLine->InsertText(line, position, 1);
        caret->ResetEx(ePos(caretLine, after, ES_TRIM_NORMAL));
        caretLine->CheckGraphisOwner();
    }
    else
    {
        // A working copy of the new style; it keeps the tail's nature where the run allows.
        esParaStyle* copy = newStyle ? newStyle->Clone() : nullptr;
        if (copy && run.tailNature >= 0)
        {
            if (copy->GetNature() != run.firstNature || copy->IsHeading())
                run.tailNature = -1;
            else
                copy->SetNature(run.tailNature);
        }
        if (mode == 2)
        {
            if (!keepFonts && sheet)
                line->ApplyFont(sheet, caretLine->GetPosFont(position, 0xFFFF, nullptr), 0, nullptr);
            const int after = caretLine->InsertText(line, position, 1);
            caret->ResetEx(ePos(caretLine, after, ES_TRIM_NORMAL));
            esParaStyle* applied = nullptr;
            if (esPara* para = zKindCast<esPara>(caretLine); para && copy)
            {
                para->ApplyStyleClone(sheet, copy, undo);
                applied = para->GetStyle(sheet);
            }
            else
                delete copy;
            caretLine->OnLocalizeStyle(sheet, applied, keepFonts, undo);
        }
        else
        {
            Insert(line, caretLine, 1);
            if (undo) line->SetUnAddInfo();
            caret->ResetEx(ePos(line, line->length(), ES_TRIM_NORMAL));
            esParaStyle* applied = nullptr;
            if (newPara && copy)
            {
                // The line's own style unless the copy changed.
                if (copy->GetNature() != newStyle->GetNature())
                    newPara->ApplyStyleClone(sheet, copy, nullptr);
                else
                    delete copy;
                applied = newPara->GetStyle(sheet);
            }
            else
                delete copy;
            line->OnLocalizeStyle(sheet, applied, keepFonts, nullptr);
        }
    }
    if (newQuesSettings)
        KeepQuestionSettings(sheet, zKindCast<esPara>(caret->Owner()), line, *newQuesSettings);
    if (last)
    {
        if (run.tail && caret->Owner() != run.tail) caret->ResetEx(ePos(run.tail, 0, ES_TRIM_BEFORE));
        run.tail = nullptr;
    }
}

void esLineBox::InsertReplace(esStyleSheet* sheet, esTextMaker* maker, esCaret* caret)
{
    using namespace eslinebox_insert_detail;
    if (!maker || !caret) return;
    esInsertRun run;
    maker->TakeLines(
        [&](esTextLine* line, WORD bits) { InsertEx(sheet, line, caret, (WORD)(bits | kRunReplace), 0, run); });
    if (esPara* para = zKindCast<esPara>(caret->Owner())) para->NormalExams(sheet, esObject::GetUndo());
    SetModifiedFlags(0);
}
