// The typing road: from a character the view hands over to an undo step and a repainted line.
// OnChar only buffers; the program posts itself a flush, and the flush turns the whole buffer
// into one key command or one inserted run with its line breaks. The touched range of one
// paragraph is then relaid in place and its rows' area is the update rectangle; anything larger
// (a broken line, a deleted selection) is left to a full layout of the owner.
#include "document/edit/estextui.h"
#include "document/edit/estextui_internal.h"
#include <gdiplus.h>
#include <algorithm>
#include <vector>
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/esupdaterect.h"
#include "document/exam/esphrase.h"
#include "document/formula/estemplates.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/style/esfont.h"
#include "document/text/esfonttyper.h"
#include "document/text/esformulabox.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"
#include "document/text/estextobj.h"
#include "base/zkindcast.h"
#include "base/zui.h"
#include "document/style/esparastyle.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esselitem.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextitem.h"

namespace
{
const WCHAR kBackspace = 8;
const WCHAR kTab = 9;
const WCHAR kLineFeed = 10;
const WCHAR kReturn = 13;

// Type codes the keys test.
const WORD kTypeBlankBox = 16;
const WORD kTypeChoice = 39;
const WORD kTypePinyin = 30;

int KeyDown(int key)
{
    return GetKeyState(key) < 0 ? 1 : 0;
}

// The first line of the first slot of a pinyin template held by character i of the line.
esTextLine* PinyinSlot(esTextLine* line, int i)
{
    if (!line || i < 0 || i >= line->length() || line->GetAt(i) != ES_CHR_OBJECT) return nullptr;
    esChrObj* obj = line->GetChrObj(i);
    if (!obj || obj->type() != kTypePinyin || !obj->isKindOf(esTextItem::ID())) return nullptr;
    esEquBox* box = static_cast<esTextItem*>(obj)->First();
    return box ? box->GetFirst() : nullptr;
}

// The template a formula line stands in (its box's owner), or null.
esTextItem* TemplateOf(const esTextLine* line)
{
    esObject* owner = line ? line->GetOwnObj() : nullptr;
    return owner && owner->isKindOf(esTextItem::ID()) ? static_cast<esTextItem*>(owner) : nullptr;
}

// Inserts the run at the caret in the given font, else (0xFFFF) in the fonts the sheet builds
// for typed characters (a tab or line break in the active font's extra font), records it as
// typed text in the open history and moves the caret behind it.
void InsertRun(esTextLine* line, const WCHAR* run, int n, esCaret& caret, esStyleSheet* sheet,
               WORD font = 0xFFFF, WORD tabLeader = 0)
{
    if (n <= 0) return;
    const int at = caret.Pos();
    std::vector<WORD> fonts((size_t)n);
    const WORD fallback = line->GetPosFont(at > 0 ? at - 1 : 0);
    for (int i = 0; i < n; i++)
    {
        if (font != 0xFFFF)
            fonts[(size_t)i] = font;
        else if (!sheet)
            fonts[(size_t)i] = fallback;
        else if (run[i] == kTab && tabLeader)
            fonts[(size_t)i] = sheet->MakeExtraFont(sheet->MakeExtraFont(nullptr, 0), tabLeader);
        else if (run[i] == kTab || run[i] == kLineFeed)
            fonts[(size_t)i] = sheet->MakeExtraFont(nullptr, 0);
        else
            fonts[(size_t)i] = sheet->BuildFont(run[i], sheet->GetActiveFontPound(), line->IsNot(ES_TYPE_EQLINE));
    }
    line->InsertChar_Sub(at, run, fonts.data(), n);
    line->OnChrChange(at, n);
    line->OnContentChanged();
    if (esUndo* undo = esObject::GetUndo())
    {
        // The typed-text record: start and count; undo takes the characters out again.
        int* block = (int*)malloc(8);
        if (block)
        {
            block[0] = at;
            block[1] = n;
            undo->Rec_Data(line, ES_UNDO_TYPED, block, 8);
        }
    }
    line->SetModifiedFlags(0);
    caret.Preset(line, at + n, ES_TRIM_NORMAL);
}

// Typed formula text (math fonts, in a formula's line or in running text) is styled at once: the
// word before the caret (back to a blank or an object, with a number and its space before it, as
// in "5 cm") is classified as math typing, so that function names, units and decimal points
// stand upright as soon as they are complete. The style shield does not apply: it guards formats
// against the user's commands, and these characters were typed in the typer's own kind.
void StyleTypedFormulaWord(esTextLine* line, int pos, esStyleSheet* sheet)
{
    // A symbol put in from the symbol window keeps the font the user chose for it.
    if (!line || !sheet || pos <= 0 || pos > line->length() || sheet->GetFontMode() == ES_FMODE_OTHER) return;
    const esFont* typed = sheet->GetStyleObj(line->GetFontAt(pos - 1));
    if (line->GetAt(pos - 1) <= 32 || !typed || typed->GetType() != ES_FONT_KIND_MATH || typed->IsLocked()) return;
    // A character in a locked (chosen) format ends the word: the typer would unlock it.
    const auto plainChar = [&](int i)
    {
        const esFont* f = line->GetAt(i) > 32 ? sheet->GetStyleObj(line->GetFontAt(i)) : nullptr;
        return f && !f->IsLocked();
    };
    int start = pos;
    while (start > 0 && plainChar(start - 1)) start--;
    const WCHAR number = line->GetAt(start - 2);
    if (start >= 2 && line->GetAt(start - 1) == u' ' && number >= u'0' && number <= u'9' && plainChar(start - 2))
    {
        start -= 2;
        while (start > 0 && plainChar(start - 1)) start--;
    }
    esFontTyper typer(sheet, ES_FONT_KIND_MATH, 0);
    line->StylizeFonts(&typer, eRange(line, start, pos), esObject::GetUndo());
}

// The rows a quick relayout from low may have changed: from the row holding low to the
// paragraph's last row, since the text behind an insert moves on.
void AddRelaidRows(esPara* para, int low, esUpdateRect* rect)
{
    const esParaRow* from = para->GetRow(ePos(para, low, ES_TRIM_NORMAL));
    bool on = false;
    for (esBaseParaRow* row = para->GetFirstRow(); row; row = row->m_pNextRow)
    {
        on = on || row == from;
        if (!on) continue;
        const RECT area = row->m_rcRow;
        rect->UnionRect(-1, &area);
    }
}
} // namespace

// ---------------------------------------------------------------- buffering

WCHAR esTextUI::TypedChar(UINT ch) const
{
    if (ch > 0xFFFF) return 0;
    const WCHAR c = (WCHAR)ch;
    if (c == kBackspace || c == kReturn) return c;
    if (c < 32 && c != kTab && c != kLineFeed) return 0;
    return IsAbleToInput(3) ? c : 0;
}

int esTextUI::OnChar(UINT ch, UINT repeat, UINT)
{
    const int count = m_buffer.GetLength();
    // A Backspace is always flushed alone.
    if ((count == 1 && m_buffer[0] == kBackspace) || (ch == kBackspace && count > 0)) return 0;
    const WCHAR c = TypedChar(ch);
    if (!c) return 0;
    for (UINT i = 0; i < (repeat ? repeat : 1); i++) m_buffer.Append(c);
    return 1;
}

int esTextUI::CheckOnChar(int ch) const
{
    if (m_nLocked) return 0;
    const int state = m_keyTimes.nSpaceState;
    if (state == 0 || state == 1) return 1;
    if (ch == 32) return state == 4 ? 1 : 0;
    return state == 3 ? 1 : 0;
}

void esTextUI::ClearBuffer()
{
    m_buffer.Empty();
}

// ---------------------------------------------------------------- the flush

esTextUI::TypingFlush esTextUI::FlushTyping(esDocument* doc, esUpdateRect* rect, int joinable)
{
    TypingFlush done;
    if (!m_buffer.GetLength()) return done;
    if (m_nLocked || !doc)
    {
        ClearBuffer();
        return done;
    }
    // A refused step keeps the characters for the next flush.
    if (!doc->OnBeginModify(ES_CMD_TYPING)) return done;
    // Only typing that goes on in the same line joins the previous step.
    const int link = joinable && caret().Owner() && caret().Owner() == m_pLastTarget ? GetCharLinkMode() : 0;
    const WORD old = BeginContrl(esSetting::options1(estextui::kOptionSpaceEndsMath) ? ES_CONTRL_SPACE_ENDS_MATH : 0, 0);
    done.ran = 1;
    done.edit = EndCharEx(rect);
    EndContrl(old);
    m_pLastTarget = caret().Owner();
    done.changed = doc->OnEndModify(0, link);
    return done;
}

int esTextUI::EndCharEx(esUpdateRect* rect)
{
    if (!m_buffer.GetLength()) return 0;
    CheckPartUpdateRect(nullptr);
    const int result = EndChar();
    if (result == ES_EDIT_LINE)
        CheckPartUpdateRect(rect);
    else if (result == ES_EDIT_CARET)
    {
        UpdateSelInfo(1, 1);
        GetUpdateRectForSel(rect, 0);
    }
    return result;
}

int esTextUI::EndChar()
{
    if (!m_buffer.GetLength()) return 0;
    int result = 0;
    if (m_buffer.GetLength() == 1) result = CheckCharCommand();
    if (!result)
    {
        if (m_nAutoMode && m_pSheet)
        {
            const WORD mode = m_pSheet->SetFontMode(ES_FMODE_AFTER_ACTIVE);
            result = OnInputChar();
            m_pSheet->SetFontMode(mode);
        }
        else
            result = OnInputChar();
        m_selector.CancelSel(nullptr, 0, ES_TRIM_NORMAL);
    }
    ClearBuffer();
    return result;
}

int esTextUI::CheckCharCommand()
{
    if (!m_buffer.GetLength()) return 0;
    const WCHAR c = m_buffer[0];
    if (GetCurrentBoxType() == kTypePinyin)
    {
        if (c >= 128) return 0;
        if (const int result = OnCharPinyinBox(c)) return result;
    }
    if (c >= 128) return 0;
    switch (c)
    {
    case kBackspace:
        return OnKeyBackspace(KeyDown(VK_CONTROL));
    case kTab:
        return OnKeyTab();
    case kReturn:
        return OnKeyEnter();
    case u' ':
        return OnKeySpace();
    case 127:
        return OnKey0x7F();
    default:
        break;
    }
    if (c >= u'0' && c <= u'9' && GetInputMode() == ES_INPUT_CHEMISTRY) return CheckChemicalInput(c);
    return 0;
}

esTextLine* esTextUI::BreakAtCaret(const esCaret& caret, WORD kind, esUndo* undo)
{
    esTextLine* line = caret.Owner();
    if (!line) return nullptr;
    const int pos = caret.Pos();
    const esPara* para = line->isKindOf(esPara::ID()) ? static_cast<esPara*>(line) : nullptr;
    if (pos == 0 && (!para || para->GetLineHead() || para->GetCompos().IsHeading()))
    {
        line->BreakAtFirst(kind, undo);
        return line;
    }
    esTextLine* next = line->BreakAt(pos, kind, undo);
    return next ? next : line;
}

int esTextUI::OnInputChar()
{
    const int n = m_buffer.GetLength();
    int result = 0;
    if (m_selector.first())
    {
        DeleteSel(0, n > 0 && m_buffer[0] < 32);
        result = ES_EDIT_STRUCTURE;
    }
    if (n == 0) return result;
    esCaret copy(caret());
    esTextLine* line = copy.Owner();
    if (!line || line->IsInvisiable(1))
    {
        ClearBuffer();
        return result;
    }
    // The buffer is read from a copy: breaking lines below may run code that clears it.
    const zwstr buffer(m_buffer);
    int from = 0;
    int styleIndex = -1;
    if (line->isKindOf(esPara::ID()))
    {
        esPara* para = static_cast<esPara*>(line);
        styleIndex = para->GetStyleIdx();
        if (copy.Pos() == 0 && para->GetBullet())
        {
            // Typing on a bullet first opens a paragraph before it; a break typed there is
            // consumed by it.
            if (buffer[0] == kReturn || buffer[0] == kLineFeed) from = 1;
            esTextLine* at = para->BreakAtFirst(0, m_pUndo);
            if (at) copy.Preset(at, 0, ES_TRIM_BEFORE);
            if (!result) result = ES_EDIT_LINE;
        }
        if (!result) copy.AdjustForInsertPos();
    }
    CancelSel(copy);
    line = copy.Owner();
    if (line && line->type() <= ES_TYPE_PARA)
    {
        const bool formula = line->type() == ES_TYPE_EQLINE;
        std::vector<WCHAR> run;
        for (int i = from; i < n; i++)
        {
            const WCHAR c = buffer[i];
            if (c == kReturn || (formula && c == kLineFeed))
            {
                InsertRun(copy.Owner(), run.data(), (int)run.size(), copy, m_pSheet, 0xFFFF, m_wTabLeader);
                run.clear();
                esTextLine* next = BreakAtCaret(copy, 0, m_pUndo);
                if (!next) break;
                copy.Preset(next, 0, ES_TRIM_NORMAL);
                if (next->isKindOf(esPara::ID()) && m_pSheet)
                {
                    esPara* para = static_cast<esPara*>(next);
                    if (para->GetStyleIdx() != styleIndex)
                    {
                        m_pSheet->SetActiveFont(para->m_wFont);
                        styleIndex = para->GetStyleIdx();
                    }
                }
                // Carriage return and line feed together are one break.
                if (c == kReturn && i + 1 < n && buffer[i + 1] == kLineFeed) i++;
                result = ES_EDIT_STRUCTURE;
            }
            else if (c == 0)
                continue;
            else if (c >= 32)
                run.push_back(c);
            else if (c == kLineFeed)
            {
                run.push_back(c);
                result = ES_EDIT_STRUCTURE;
            }
            else if (c == kTab)
            {
                run.push_back(c);
                if (!result) result = ES_EDIT_LINE;
            }
        }
        if (!run.empty())
        {
            InsertRun(copy.Owner(), run.data(), (int)run.size(), copy, m_pSheet, 0xFFFF, m_wTabLeader);
            StyleTypedFormulaWord(copy.Owner(), copy.Pos(), m_pSheet);
            if (!result) result = ES_EDIT_LINE;
        }
        // A line feed in a choice paragraph opens the next choice behind it.
        esPara* para = zKindCast<esPara>(copy.Owner());
        if (n == 1 && buffer[0] == kLineFeed && para && para->IsChoiPara() &&
            !para->IsEqObj(copy.Pos(), kTypeChoice))
        {
            const int at = copy.Pos();
            para->InsertChoice(m_pSheet, at, m_pUndo);
            if (para->IsEqObj(at, kTypeChoice)) copy.Preset(para, at + 1, ES_TRIM_NORMAL);
        }
    }
    CancelSel(copy);
    ClearBuffer();
    return result;
}

// ---------------------------------------------------------------- undo merging

int esTextUI::GetCharLinkMode() const
{
    if (GetSelState() || !m_buffer.GetLength()) return 0;
    const WCHAR first = m_buffer[0];
    if (first == kBackspace) return m_buffer.GetLength() == 1 ? 2 : 0;
    if (first < 32) return 0;
    const esTextLine* line = caret().Owner();
    const int pos = caret().Pos();
    if (!line || pos <= 0) return 0;
    const WCHAR before = line->GetAt(pos - 1);
    if (before < 32) return 0;
    return esText::GetWordClass(before) == esText::GetWordClass(first) ? 2 : 1;
}

// ---------------------------------------------------------------- update rectangles

int esTextUI::CheckPartUpdateRect(esUpdateRect* rect)
{
    if (!m_pOwner) return 0;
    if (esFormulaBox* box = GetFB())
    {
        if (rect)
        {
            const RECT bounds = box->GetBounds();
            rect->UnionRect(-1, &bounds);
            rect->TransformRect(GetUITransfrom());
        }
        return 1;
    }
    if (!rect)
    {
        m_part = PartUpdate();
        if (m_selector.first()) return 1;
        m_part.pObj = caret().Owner();
        m_part.nLow = m_part.nHigh = caret().Pos();
        return 1;
    }
    if (!m_part.pObj || caret().Owner() != m_part.pObj || !m_pOwner->IsModified()) return 0;
    esTextLine* line = static_cast<esTextLine*>(m_part.pObj);
    if (line->type() == ES_TYPE_PARA)
    {
        const int pos = caret().Pos();
        if (pos < m_part.nLow)
            m_part.nLow = pos;
        else if (pos > m_part.nHigh)
            m_part.nHigh = pos;
    }
    else
    {
        // A formula line: the paragraph that holds the formula is relaid over its character.
        while (line && line->type() != ES_TYPE_PARA)
        {
            int at = 0;
            line = line->GetOwnLine(&at);
            m_part.nLow = at;
            m_part.nHigh = at + 1;
        }
        if (!line)
        {
            rect->SetEmpty();
            return 0;
        }
        m_part.pObj = line;
    }
    esDocPage* page = nullptr;
    esObject* body = m_wOwnerType == ES_UI_BODY ? BodyTable() : nullptr;
    if (body && body->GetParent() && body->GetParent()->isKindOf(esTextPage::ID()))
    {
        page = static_cast<esDocPage*>(body->GetParent());
        rect->SetPageOffset(page->GetStartGPage());
    }
    if (!line->isKindOf(esPara::ID()) ||
        !static_cast<esPara*>(line)->QuickRelayout(m_part.nLow, m_part.nHigh, rect, m_pSheet))
    {
        rect->SetEmpty();
        return 0;
    }
    AddRelaidRows(static_cast<esPara*>(line), m_part.nLow, rect);
    line->EraseModifyFlags(1);
    // A page cell's outline follows the paragraph that was relaid in place.
    if (esObject* cell = line->GetParent(); cell && cell->isKindOf(esCellEx::ID()))
        static_cast<esCellEx*>(cell)->OnEndQuickRelayout(static_cast<esPara*>(line), m_pSheet);
    const POINT offset = GetOffset();
    rect->Offset(offset.x, offset.y);
    UpdateSelInfo(0, 0);
    if (Gdiplus::Matrix* matrix = GetUITransfrom()) rect->TransformRect(matrix);
    if (m_wOwnerType == ES_UI_BODY && m_pOwner->type() == estextui::kPageListType && m_pOwner->isKindOf(esPageList::ID()))
        static_cast<esPageList*>(m_pOwner)->OnPageChange(rect->GetStartGPage(), rect->GetEndGPage(), 1);
    return 1;
}

int esTextUI::GetUpdateRectForSel(esUpdateRect* rect, int flag)
{
    // The owner is laid out again: its repaint covers the selection.
    if (m_pOwner && m_pOwner->IsModified()) return 0;
    int result = 0;
    if (rect && m_selector.IsModified(ES_SELM_REPAINT) && m_selector.GetUpdateBounding(rect, flag))
    {
        const POINT offset = GetOffset();
        rect->Offset(offset.x, offset.y);
        if (Gdiplus::Matrix* matrix = GetUITransfrom()) rect->TransformRect(matrix);
        result = 1;
    }
    m_selector.RemoveBackupItems();
    return result;
}

// ---------------------------------------------------------------- phrases

int esTextUI::InsertByPhrase(esPhrase* phrase, int pos)
{
    DeleteSel(1, 0);
    esTextLine* line = caret().Owner();
    if (!line || !phrase || line->IsInvisiable(1)) return 0;
    if (!phrase->m_wFlags && phrase->m_strText.GetLength() == 0) return 0;
    esCaret copy(caret());
    if (pos >= 0) copy.Preset(line, pos < line->length() ? pos : line->length(), ES_TRIM_NORMAL);
    // The line's completion of an empty word: the phrase (or its function-name template) goes in
    // at the place, in the font the sheet builds for it, after the active format while typing
    // formats automatically.
    const WORD mode = m_pSheet && m_nAutoMode ? m_pSheet->SetFontMode(ES_FMODE_AFTER_ACTIVE) : 0;
    const int done = line->InsertByPhrase(phrase, &copy, copy.Pos(), m_pSheet);
    if (m_pSheet && m_nAutoMode) m_pSheet->SetFontMode(mode);
    if (!done) return 0;
    CancelSel(copy);
    return 1;
}

// ---------------------------------------------------------------- page and column breaks

int esTextUI::InsertBreak(int kind)
{
    if (!m_pOwner || (!kind && m_wOwnerType != ES_UI_BODY)) return 0;
    // Breaks belong to the text of a table (the body's or a frame's).
    bool inTable = false;
    for (esObject* o = caret().Owner(); o && !inTable; o = o->GetParent())
        inTable = o->isKindOf(esTable::ID());
    if (!inTable) return 0;
    const WORD word = kind ? 0x2000 : 0x1000;
    DeleteSel(1, 1);
    esTextLine* line = caret().Owner();
    if (!line) return 0;
    if (!zKindCast<esPara>(line))
    {
        // Inside a formula: the break goes behind the paragraph that holds it.
        esTextLine* top = nullptr;
        for (esObject* o = line; o && o->GetParent(); o = o->GetParent())
            if (o->GetParent()->type() == ES_BOX_CELLEX && o->isKindOf(esTextLine::ID()))
            {
                top = static_cast<esTextLine*>(o);
                break;
            }
        if (!top) return 0;
        CancelSel(ePos(top, top->length(), ES_TRIM_AFTER));
        line = top;
    }
    esPara* para = zKindCast<esPara>(line);
    if (!para) return 0;
    const int pos = caret().Pos();
    auto setBreak = [&](esPara* target)
    {
        const esParaStyle* own = target->GetStyle(m_pSheet);
        if (!own || own->GetBreaks() == word) return false;
        esParaStyle* style = own->Clone();
        style->SetBreaks(word);
        target->ApplyStyleClone(m_pSheet, style, m_pUndo);
        target->NormalExams(m_pSheet, m_pUndo);
        CancelSel(ePos(target, 0, ES_TRIM_NORMAL));
        return true;
    };
    if (para->m_pPrev && pos == 0 && setBreak(para)) return 1;
    esPara* next = zKindCast<esPara>(para->m_pNext);
    if (next && pos >= para->length() && setBreak(next)) return 1;
    esCaret copy(caret());
    esTextLine* target = BreakAtCaret(copy, word, m_pUndo);
    if (target) CancelSel(ePos(target, 0, ES_TRIM_NORMAL));
    return 1;
}

// ---------------------------------------------------------------- a tab with a leader

void esTextUI::InsertOterTab(WORD font)
{
    ClearBuffer();
    // Input goes nowhere while idle, with cells or several items selected, or on a hidden line.
    esTextLine* line = caret().Owner();
    const int state = GetSelState();
    if (!m_pOwner || (state != 0 && state != 1) || !line || line->IsInvisiable(1)) return;
    m_buffer.Append(kTab);
    m_wTabLeader = font;
    const int result = OnInputChar();
    m_wTabLeader = 0;
    esPara* para = zKindCast<esPara>(caret().Owner());
    if (result && para && para->GetColumns())
    {
        // Choice columns: the caret goes on to the next visible character.
        const int after = para->GetAfterPos(caret().Pos());
        if (after >= 0) m_selector.CancelSel(para, after, ES_TRIM_BETWEEN);
    }
    ClearBuffer();
}

// ---------------------------------------------------------------- characters before the caret

WCHAR esTextUI::GetBeforeChar() const
{
    const esTextLine* line = caret().Owner();
    if (GetSelState() || !line) return 0;
    const int pos = caret().Pos();
    return pos > 0 ? line->GetAt(pos - 1) : 0;
}

int esTextUI::IsBeforeHas(WCHAR ch, int count) const
{
    const esTextLine* line = caret().Owner();
    if (GetSelState() || !line) return 0;
    const int pos = caret().Pos();
    if (count <= 0 || pos < count) return 0;
    for (int i = pos - count; i < pos; i++)
        if (line->GetAt(i) != ch) return 0;
    return 1;
}

// ---------------------------------------------------------------- editing keys

WORD esTextUI::GetCurrentBoxType() const
{
    const esTextLine* line = caret().Owner();
    const esObject* box = line ? line->GetParent() : nullptr;
    const esObject* holder = box ? box->GetParent() : nullptr;
    return holder ? holder->type() : 0;
}

int esTextUI::IsCaretFrontFillingBox() const
{
    const esTextLine* line = caret().Owner();
    if (GetSelState() || !line || line->type() != ES_TYPE_EQLINE || caret().Pos() != 0) return 0;
    return GetCurrentBoxType() == kTypeBlankBox ? 1 : 0;
}

int esTextUI::CorrectPuncBeforeSpace(esTextLine* line, int pos)
{
    if (!zKindCast<esPara>(line) || pos <= 0 || pos > line->length() ||
        (pos < line->length() && line->GetAt(pos) == u' '))
        return -1;
    const WCHAR typed = line->GetAt(pos - 1);
    const WCHAR cjk = esText::CheckPuncReplace(typed);
    if (cjk == typed) return -1;
    // With automatic spacing the mark keeps its form (only its face follows the CJK text) and
    // the space is typed; else the CJK form takes the space's place.
    const int autoSpace = esSetting::options1(estextui::kOptionAutoSpace);
    if (!line->ReplaceCJKPunc(m_pSheet, pos - 1, autoSpace ? typed : cjk)) return -1;
    UpdateActiveFont(2);
    return autoSpace ? ES_EDIT_NONE : ES_EDIT_LINE;
}

int esTextUI::OnKeySpace()
{
    if (m_selector.first()) return ES_EDIT_NONE;
    esTextLine* line = caret().Owner();
    if (!line || line->IsInvisiable(1)) return ES_EDIT_CONSUMED;
    const int pos = caret().Pos();
    if (const int corrected = CorrectPuncBeforeSpace(line, pos); corrected >= 0) return corrected;
    if (GetInputMode() == ES_INPUT_TEXT) return ES_EDIT_NONE;
    if (line->IsTopLine())
    {
        if (GetInputMode() != ES_INPUT_MATH) return ES_EDIT_NONE;
        int& state = m_keyTimes.nSpaceState;
        if ((state != 0 && state != 1) || !(m_wContrl & ES_CONTRL_SPACE_ENDS_MATH)) return ES_EDIT_NONE;
        if (state == 1) state = 3;
        // The Space ends the math input mode.
        if (m_pSheet) m_pSheet->SetActiveFontType(0);
        if (esSetting::options1(estextui::kOptionAutoSpace))
        {
            const bool spaceBefore = pos > 0 && line->GetAt(pos - 1) == u' ';
            const bool spaceAt = pos < line->length() && line->GetAt(pos) == u' ';
            if (!spaceBefore && !spaceAt) return ES_EDIT_NONE;
        }
    }
    else
    {
        // Inside a formula: on to the next line, the next slot, or out behind the template.
        esTextItem* item = TemplateOf(line);
        esLineBox* box = line->GetOwnBox();
        if (line->type() != ES_TYPE_EQLINE || !item || !box) return ES_EDIT_NONE;
        if (m_keyTimes.nSpaceState == 1) m_keyTimes.nSpaceState = 3;
        esEquBox* next = box->isKindOf(esEquBox::ID()) ? item->Next(static_cast<esEquBox*>(box)) : nullptr;
        if (line->m_pNext)
            CancelSel(ePos(line->m_pNext, 0, ES_TRIM_NORMAL));
        else if (next && next->GetFirst())
        {
            esTextLine* first = next->GetFirst();
            m_selector.Select(ePos(first, 0, ES_TRIM_NORMAL), ePos(first, first->length(), ES_TRIM_NORMAL),
                              0);
        }
        else if (esTextLine* owner = item->GetOwnLine())
            CancelSel(ePos(owner, item->Pos() + 1, ES_TRIM_NORMAL));
    }
    zUI::UpdateCommandUI(1);
    return ES_EDIT_CARET;
}

int esTextUI::OnKeyBackspace(int)
{
    if (m_selector.first())
    {
        DeleteSel(0, 1);
        return ES_EDIT_STRUCTURE;
    }
    esCaret copy(caret());
    esTextLine* line = copy.Owner();
    if (!line || line->IsInvisiable(1)) return ES_EDIT_CONSUMED;
    UpdateActiveFont(1);

    eRange range{ePos(copy)};
    if (line->OnKeyBackspace(range))
    {
        m_selector.Select(range);
        m_selector.UpdateCaretPos();
        UpdateActiveFont(2);
        return m_pOwner && m_pOwner->IsModified() ? ES_EDIT_LINE : ES_EDIT_CARET;
    }
    if (copy.Pos() != 0) copy.Preset(line, 0, ES_TRIM_NORMAL);
    if (esPara* para = zKindCast<esPara>(line))
    {
        if (para->OnBackAtBeginning(copy)) return ES_EDIT_STRUCTURE;
        // A question's head loses its question type instead of joining the text before it.
        if (para->IsQueHead())
        {
            if (para->OnSetFirstParaType(m_pSheet, 0, 0, -1)) para->NormalExams(m_pSheet, m_pUndo);
            return ES_EDIT_STRUCTURE;
        }
        if (!para->m_pPrev)
        {
            // At the start of a body section: select back to the end of the previous one, so
            // that the next Backspace deletes the break between them.
            esObject* cell = para->GetParent();
            esObject* table = cell ? cell->GetParent() : nullptr;
            if (cell && table && cell->isKindOf(esCellEx::ID()) && table->isKindOf(esTopTable::ID()) &&
                !static_cast<esTopTable*>(table)->IsTableMode())
            {
                esTextLine* before = nullptr;
                if (esCell* prev = static_cast<esCell*>(cell)->m_pBack)
                    before = prev->GetLast();
                else if (esTopTable* prevTable = static_cast<esTopTable*>(table)->backEx())
                {
                    if (!prevTable->IsTableMode() && prevTable->GetLastCell())
                        before = prevTable->GetLastCell()->GetLast();
                }
                if (before)
                {
                    m_selector.Select(ePos(para, 0, ES_TRIM_NORMAL),
                                      ePos(before, before->length(), ES_TRIM_AFTER), 0);
                    UpdateSelInfo(1, 1);
                    return ES_EDIT_CARET;
                }
            }
        }
    }
    if (line->m_pPrev)
    {
        line->LinkToBackLine(m_pSheet, &copy);
        CancelSel(copy);
        return ES_EDIT_STRUCTURE;
    }
    return ES_EDIT_CARET;
}

int esTextUI::OnKeyEnter()
{
    ClearBuffer();
    const int state = GetSelState();
    if (state == 2 || state == 4)
    {
        DeleteSel(1, 1);
        return ES_EDIT_STRUCTURE;
    }
    int deleted = 0;
    if (state == 1 || state == 3)
        deleted = DeleteSel(0, 1);
    else if (esTextLine* line = caret().Owner())
    {
        // Only objects before the caret: the break goes in front of them.
        const int pos = caret().Pos();
        if (pos > 0 && line->GetSkipPos(pos, 8, 1) == 0) CancelSel(ePos(line, 0, ES_TRIM_NORMAL));
    }
    esCaret copy(caret());
    esTextLine* line = copy.Owner();
    if (!line || line->IsInvisiable(1)) return deleted ? ES_EDIT_STRUCTURE : ES_EDIT_CONSUMED;

    esPara* para = zKindCast<esPara>(line);
    const WORD oldFont = para ? para->m_wFont : line->m_wFont;
    esTextLine* target = nullptr;
    if (para && copy.Pos() == 0 && para->GetBullet())
    {
        target = para->BreakAtFirst(0, m_pUndo);
        if (target) CancelSel(ePos(target, 0, ES_TRIM_BEFORE));
    }
    else
    {
        copy.AdjustForInsertPos();
        target = BreakAtCaret(copy, 0, m_pUndo);
        if (target) CancelSel(ePos(target, 0, ES_TRIM_NORMAL));
    }
    if (target && m_pSheet && target->m_wFont != oldFont) m_pSheet->SetActiveFont(target->m_wFont);
    return ES_EDIT_STRUCTURE;
}

int esTextUI::SelectionStartIn(const esTextLine* line, int pos) const
{
    const esSelItem* item = m_selector.first();
    if (!item) return pos;
    const ePos& a = item->GetSite1();
    const ePos& b = item->GetSite2();
    if (a.Owner() == line && b.Owner() == line) return std::min(a.Pos(), b.Pos());
    if (a.Owner() == line && (!b.Owner() || b.Owner()->m_nOrder > line->m_nOrder)) return a.Pos();
    if (b.Owner() == line && (!a.Owner() || a.Owner()->m_nOrder > line->m_nOrder)) return b.Pos();
    return pos;
}

int esTextUI::OnKeyTab()
{
    const int shift = KeyDown(VK_SHIFT);
    esTextLine* line = caret().Owner();
    if (!line || line->IsInvisiable(1)) return ES_EDIT_CONSUMED;

    if (line->type() == ES_TYPE_EQLINE)
    {
        // Formula slots: the next (or previous) slot is selected whole; past the last (or the
        // first) the caret leaves the template.
        esLineBox* box = line->GetOwnBox();
        esTextItem* item = TemplateOf(line);
        if (!box || box->type() != ES_BOX_EQUATION || !item) return ES_EDIT_NONE;
        esEquBox* slot = static_cast<esEquBox*>(box);
        esEquBox* to = shift ? item->Back(slot) : item->Next(slot);
        if (!to)
        {
            if (esTextLine* owner = item->GetOwnLine())
                CancelSel(ePos(owner, item->Pos() + (shift ? 0 : 1), ES_TRIM_NORMAL));
            return ES_EDIT_CARET;
        }
        m_selector.Select(to);
        return ES_EDIT_CARET;
    }
    esPara* para = zKindCast<esPara>(line);
    if (!para) return ES_EDIT_NONE;

    // In a cell of a data table Tab goes to the next (Shift: the previous) cell.
    esObject* cell = para->GetParent();
    if (cell && cell->isKindOf(esCell::ID()) && cell->GetParent() &&
        cell->GetParent()->isKindOf(esDataTable::ID()))
    {
        esCell* to = shift ? static_cast<esCell*>(cell)->m_pBack : static_cast<esCell*>(cell)->m_pNext;
        if (to) m_selector.Select(static_cast<esLineBox*>(to));
        return ES_EDIT_CARET;
    }

    int selected = GetSelState() != 0 ? 1 : 0;
    int plainTab = 0;
    if (para->IsExam() && selected && DeleteSel(1, 1))
    {
        if (!zKindCast<esPara>(caret().Owner())) return ES_EDIT_STRUCTURE;
        para = zKindCast<esPara>(caret().Owner());
        selected = 0;
        plainTab = 1;
    }
    const int pos = caret().Pos();
    if (!selected && !plainTab)
    {
        // Right after the last choice of a line the Tab steps past it.
        int p = pos;
        if (p < para->length() && para->GetAt(p) == kLineFeed) p++;
        if (para->IsEqObj(p, kTypeChoice) &&
            (p + 1 >= para->length() || para->GetAt(p + 1) == kLineFeed || para->IsEqObj(p + 1, kTypeChoice)))
        {
            CancelSel(ePos(para, p + 1, ES_TRIM_ROWEND));
            return ES_EDIT_CARET;
        }
        // In a choice paragraph, beside other choices or at the start of a question stem the
        // Tab makes the next choice.
        const bool stemStart = para->GetGenre() == 8 && para->GetSkipPos(pos, 8, 1) == 0;
        if (para->IsChoiPara() || para->FindObj(0, kTypeChoice) || stemStart)
        {
            para->InsertChoice(m_pSheet, pos, m_pUndo);
            if (para->IsEqObj(pos, kTypeChoice)) CancelSel(ePos(para, pos + 1, ES_TRIM_NORMAL));
            para->OnInsertChoice(m_pSheet);
            return ES_EDIT_STRUCTURE;
        }
    }
    if (plainTab)
    {
        esCaret copy(caret());
        const WCHAR tab = kTab;
        InsertRun(para, &tab, 1, copy, m_pSheet);
        CancelSel(copy);
        return ES_EDIT_STRUCTURE;
    }
    if (para->IsExam()) return ES_EDIT_NONE;

    const int a = para->GetSkipPos(pos, 7, 1);
    // Over a selection that starts a paragraph, or at a paragraph's start, Tab and Shift+Tab
    // change the level.
    if (selected)
    {
        if (para->GetSkipPos(SelectionStartIn(para, pos), 7, 1) > 0) return ES_EDIT_NONE;
        RaiseOrReduceParaLevel(shift ? 0 : 1, 0);
        return ES_EDIT_STRUCTURE;
    }
    const int atStart = a <= 0;
    const esParaStyle* style = para->GetStyle(m_pSheet);
    if (style && style->m_wTab && !atStart) return ES_EDIT_NONE;
    if (shift)
    {
        if (atStart)
        {
            RaiseOrReduceParaLevel(0, 0);
            if (esTextLine* at = caret().Owner()) CancelSel(ePos(at, 0, ES_TRIM_BEFORE));
            return ES_EDIT_STRUCTURE;
        }
        if (para->GetAt(a - 1) != kTab) return ES_EDIT_CARET;
        CancelSel(ePos(para, a, ES_TRIM_NORMAL));
        return OnKeyBackspace(0);
    }
    if (!atStart || !para->AutoIndent()) return ES_EDIT_NONE;
    return ES_EDIT_STRUCTURE;
}

// ---------------------------------------------------------------- pinyin boxes

int esTextUI::OnCharPinyinBox(WCHAR c)
{
    if (c >= u'a' && c <= u'z')
    {
        if (c == u'v' && m_buffer.GetLength() == 1)
        {
            m_buffer.Empty();
            m_buffer.Append((WCHAR)0xFC);
        }
        return ES_EDIT_NONE;
    }
    esTextLine* line = caret().Owner();
    if (c == u' ' || c == u'`' || (c >= u'0' && c <= u'9'))
        return line && line->ResetPinYinPitch(c) ? ES_EDIT_LINE : ES_EDIT_CONSUMED;
    if (c == u'-' || c == u'=')
        return line && line->CheckPinYinU(c == u'=' ? 1 : 0) ? ES_EDIT_LINE : ES_EDIT_CONSUMED;
    if (c != kTab && c != kReturn) return ES_EDIT_NONE;
    esObject* found = line ? line->GetAboveObject(kTypePinyin) : nullptr;
    esChrObj* tmpl = found && found->isKindOf(esChrObj::ID()) ? static_cast<esChrObj*>(found) : nullptr;
    esTextLine* owner = tmpl ? tmpl->GetOwnLine() : nullptr;
    if (!owner || (owner->type() != ES_TYPE_EQLINE && owner->type() != ES_TYPE_PARA)) return ES_EDIT_CONSUMED;
    const int at = tmpl->Pos();
    if (c == kReturn)
    {
        m_selector.CancelSel(ePos(owner, at + 1, ES_TRIM_NORMAL));
        return ES_EDIT_CARET;
    }
    esTextLine* slot = nullptr;
    if (KeyDown(VK_SHIFT))
    {
        for (int i = at - 1; i >= 0 && !slot; i--)
            slot = PinyinSlot(owner, i);
        if (!slot && owner->m_pPrev) slot = PinyinSlot(owner->m_pPrev, owner->m_pPrev->length() - 1);
    }
    else
    {
        for (int i = at + 1; i < owner->length() && !slot; i++)
            slot = PinyinSlot(owner, i);
        if (!slot && owner->m_pNext) slot = PinyinSlot(owner->m_pNext, 0);
    }
    if (!slot) return ES_EDIT_CONSUMED;
    m_selector.Select(ePos(slot, 0, ES_TRIM_NORMAL), ePos(slot, slot->length(), ES_TRIM_NORMAL), 0);
    return ES_EDIT_CARET;
}
