// Tidying a typed formula line: brackets around tall content become delimiter pairs, runs of digit
// scripts merge, the conditions of a piecewise definition line up behind a tab, and templates
// that no longer serve give way to their content.
#include "document/text/estextline.h"
#include <algorithm>
#include <vector>
#include "document/formula/estemplates.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/text/esfonttyper.h"
#include "document/styling/esstylizer.h"

namespace
{
const WCHAR kSegTab = 9;
// Correction deletes this character wherever it stands, in prose as well.
const WCHAR kSegFunctionApply = 0x2061;
const WCHAR kSegDoubleSlash = 0x23B3;
const int kSegSymbolSlot = 6;
// The creation word of a bracket template without delimiters.
const DWORD kSegNewBrace = 0x13000000;
// Result bits of the bracket walk; the low 28 bits are a position.
const DWORD kSegMakeBrace = 0x10000000;
// Reported for a closed pair whose content rules it out as math; the enclosing pair then loses its
// eligibility too.
const DWORD kSegNotMath = 0x20000000;
// The bracket met a line break or the end of the line before any closing mark; the position is
// then that of the break, or the line's length.
const DWORD kSegOpenEnd = 0x40000000;
const DWORD kSegPosMask = 0x0FFFFFFF;
const WORD kSegScriptType = 22;
const WORD kSegMatrixType = 23;

bool SegIsOpening(WCHAR c)
{
    return c == u'(' || c == u'[' || c == u'{' || c == 0xFF08;
}

// Closing marks are not compared with the opener, so a half-open interval such as [a, b) still
// forms one pair.
bool SegIsClosing(WCHAR c)
{
    return c == u')' || c == u']' || c == u'}' || c == 0xFF09;
}

// The run class of a script part: 0x10, 0x40 and 0x80 for the base, superscript and subscript
// it carries; 0 for anything that does not merge.
WORD SegScriptClass(const esChrObj* obj)
{
    if (!obj) return 0;
    if (obj->isKindOf(esTmplScript::ID()))
    {
        const WORD kind = static_cast<const esTmplScript*>(obj)->GetStyle();
        // The bits of 0x1220 rule a script out of merging. A style of 0x2051 passes and gives
        // 0x50, a base with a superscript.
        if ((kind & 0x2000) && (kind & 0xC0) && !(kind & 0x1220)) return kind & 0xD0;
        return 0;
    }
    if (obj->isKindOf(esTmplSuper::ID()))
    {
        const auto* super = static_cast<const esTmplSuper*>(obj);
        const WCHAR c = super->GetChar();
        // Only the digits 0 to 9 merge; a raised or lowered letter keeps its own object.
        if (c < u'0' || c > u'9') return 0;
        return super->IsSup() ? 0x40 : super->IsSub() ? 0x80 : 0;
    }
    return 0;
}

bool SegIsRelation(WCHAR c)
{
    return c == u'>' || c == u'<' || c == u'=' || c == 0x2264 || c == 0x2265;
}

bool SegIsBlank(WCHAR c)
{
    return c == u' ' || c == kSegTab;
}

// A pair of parentheses whose one box reads as a condition.
bool SegIsConditionBrace(const esTextLine* line, int i)
{
    if (line->GetAt(i) != ES_CHR_OBJECT) return false;
    esChrObj* obj = line->GetChrObj(i);
    return obj && obj->isKindOf(esTmplBrace::ID()) && static_cast<esTmplBrace*>(obj)->IsConditionText(1);
}
} // namespace

// Checks that this line ends in a condition, after a comma or in parentheses depending on key, and
// sets a tab before it. Each line passes its own checks and then asks the next line before it
// edits anything, so either this line and all those after it are changed or none is.
int esTextLine::CheckSegments(WORD key)
{
    const int n = m_nLength;
    if (n < 2) return 0;
    // The walk runs backwards, so bit 1 is the operand right of the relation, 2 the relation and 4
    // the operand left of it. In "x,a>0" the characters 0, > and a give 1, 3 and 7, and the comma
    // sets mark to 1.
    int mark = -1, bits = 0, blanks = 0, blankAt = -1;
    // Back from `from` to the opening mark: the operand, relation, operand bits and the blanks
    // met (a comma before a parenthesis starts the bits again); false at any other character.
    auto scan = [&](int from, WCHAR opening)
    {
        for (int i = from; i >= 0 && mark < 0; i--)
        {
            const WCHAR c = GetAt(i);
            if (c == opening)
                mark = i;
            else if (c == u',')
                bits = 0;
            else if (SegIsRelation(c))
                bits |= 2;
            else if (c > 32 || c == ES_CHR_OBJECT)
                bits |= (bits & 2) ? 4 : 1;
            else if (SegIsBlank(c))
            {
                blanks++;
                blankAt = i;
            }
            else
                return false;
        }
        return true;
    };
    const bool paren = key == u')';
    if (paren)
    {
        int end = n - 1;
        if (GetAt(end) == u'.')
        {
            // A closing full stop is accepted on the last line only; elsewhere it makes the whole
            // check fail.
            if (m_pNext) return 0;
            end--;
        }
        if (end < 1) return 0;
        if (SegIsConditionBrace(this, end))
        {
            // The parentheses have already become a template, so there are no characters to scan;
            // the template itself is the mark and counts as a complete condition.
            mark = end;
            bits = 7;
        }
        else if (GetAt(end) == u')')
        {
            if (!scan(end - 1, u'(')) return 0;
        }
        else
            return 0;
    }
    else if (!scan(n - 1, u','))
        return 0;
    // A mark at 0 would leave nothing before the condition, and bits other than 7 mean that an
    // operand or the relation is missing.
    if (mark < 1 || bits != 7 || blanks > 1) return 0;
    int tabAt;
    if (paren)
    {
        // Only the comma lets a blank stand inside the condition.
        if (blanks) return 0;
        tabAt = mark;
    }
    else
    {
        // The one blank allowed is the one right after the comma, where the tab goes; a blank
        // further on would split the condition.
        if (blanks && blankAt != mark + 1) return 0;
        tabAt = mark + 1;
    }
    for (int i = 0; i < mark; i++)
    {
        const WCHAR c = GetAt(i);
        const bool beforeParen = paren && i == mark - 1;
        if (SegIsBlank(c) || c == u',')
        {
            // Before the mark, one blank or comma is accepted, and only directly in front of a
            // parenthesis. A blank there is the one to become the tab: "x (a>0)" has its mark at 2
            // and its tab at 1. A comma stays, and the tab goes in after it.
            if (!beforeParen) return 0;
            if (SegIsBlank(c)) tabAt = i;
            continue;
        }
        if (c <= 31 && c != ES_CHR_OBJECT) return 0;
    }
    // The following lines must agree before this one is touched; past this point nothing refuses.
    if (m_pNext && !m_pNext->CheckSegments(key)) return 0;
    if (tabAt < m_nLength && GetAt(tabAt) == u' ')
    {
        m_pText[tabAt] = kSegTab;
        m_pFonts[tabAt] = 0;
    }
    else if (tabAt >= m_nLength || GetAt(tabAt) != kSegTab)
    {
        const WORD font = 0;
        InsertChar_Sub(tabAt, &kSegTab, &font, 1);
    }
    SetModifiedFlags(0);
    return 1;
}

// ---------------------------------------------------------------- brackets

DWORD esTextLine::CorrectBrackets(esStyleSheet* sheet, int start, WORD opener)
{
    // Each bracket being matched is a frame of an explicit stack, so crafted text nested
    // without limit cannot exhaust the call stack.
    struct Frame
    {
        // Zero in a frame that no bracket opened; such a frame is not ended by a closing mark or a
        // line break.
        WORD opener;
        int openAt;
        // Cleared by content that is not math; such a pair keeps its plain characters.
        bool eligible;
        // Set once the content holds something taller than plain text; without it no template is
        // built.
        bool tall;
        // Where the current stretch begins; an unmatched closing mark takes everything from here
        // into its template.
        int segment;
        WORD lastFont;
    };
    std::vector<Frame> frames;
    frames.push_back({opener, -1, true, false, start, 0xFFFF});
    const bool para = Is(ES_TYPE_PARA) != 0;
    int i = start;
    for (;;)
    {
        DWORD result;
        {
            Frame& f = frames.back();
            if (i >= m_nLength)
                result = (DWORD)m_nLength | (f.eligible && f.tall ? kSegOpenEnd | kSegMakeBrace : kSegOpenEnd);
            else
            {
                const WCHAR c = GetAt(i);
                // The bar closes the bar it matches and opens otherwise.
                const bool closing = SegIsClosing(c) || (c == u'|' && f.opener == u'|');
                if (!closing && (SegIsOpening(c) || c == u'|'))
                {
                    // The push may move the frames in memory, so f must not be used after it; the
                    // loop starts again and fetches the new top.
                    frames.push_back({c, i, true, false, i + 1, 0xFFFF});
                    i++;
                    continue;
                }
                if (closing)
                {
                    if (!f.opener)
                    {
                        if (f.eligible && f.tall && f.segment < i)
                        {
                            // A closing mark without an opener gets a template with a right
                            // delimiter only. The template stands at the segment's start, so the
                            // walk goes back there and then steps past it.
                            InsertBracket(sheet, f.segment, i, 0, c);
                            i = f.segment;
                        }
                        i++;
                        continue;
                    }
                    // A pair that is eligible but not tall reports its position alone and stays as
                    // typed.
                    result = (DWORD)i | (!f.eligible ? kSegNotMath : f.tall ? kSegMakeBrace : 0);
                }
                else if (c == 10)
                {
                    // Outside any bracket a line break just starts a new stretch; inside one it
                    // ends the bracket as unclosed.
                    if (!f.opener)
                    {
                        f.segment = i + 1;
                        i++;
                        continue;
                    }
                    result = (DWORD)i | (f.eligible && f.tall ? kSegOpenEnd | kSegMakeBrace : kSegOpenEnd);
                }
                else
                {
                    CorrectBracketsAt(sheet, i, f.segment, f.eligible, f.tall, f.lastFont, para);
                    i++;
                    continue;
                }
            }
        }
        if (frames.size() == 1) return result;
        // Copied, because the pop destroys the frame and its values are still needed below.
        const Frame done = frames.back();
        frames.pop_back();
        Frame& f = frames.back();
        const int j = (int)(result & kSegPosMask);
        if (result & kSegMakeBrace)
        {
            // For an unclosed bracket j is the break or the line's end and is not part of the
            // content, so the template stops at j - 1 and has no right delimiter.
            if (result & kSegOpenEnd)
                InsertBracket(sheet, done.openAt, j - 1, done.opener, 0);
            else
                InsertBracket(sheet, done.openAt, j, done.opener, GetAt(j));
            f.tall = true;
            // The whole range has shrunk to one object at openAt. With a bracket opened at 2 and
            // closed at 6, five characters become one and the walk goes on at 3, not 7.
            i = done.openAt + 1;
        }
        else
            i = j + 1;
        if (result & kSegNotMath) f.eligible = false;
        if (result & kSegOpenEnd)
        {
            // After an unclosed bracket the enclosing frame starts afresh: what was found before
            // it no longer counts towards its height or its eligibility.
            f.segment = i;
            f.tall = false;
            f.eligible = true;
        }
    }
}

// One step of the bracket walk for a character that is neither a bracket nor a break. The
// references belong to the current frame, so what is found here decides whether its pair becomes a
// template. It may shorten the line after i, but i itself stays valid.
void esTextLine::CorrectBracketsAt(esStyleSheet* sheet, int i, int segment, bool& eligible, bool& tall,
                                   WORD& lastFont, bool para)
{
    const WCHAR c = GetAt(i);
    if (c == ES_CHR_OBJECT)
    {
        // Scripts merge first, so that the lines and the height looked at below are those of the
        // merged object.
        esChrObj* obj = CheckUnionScript(i, sheet);
        if (obj && obj->isKindOf(esTextItem::ID()))
        {
            auto* item = static_cast<esTextItem*>(obj);
            // The inner lines come before the height test, since templates built in them can make
            // this item taller.
            item->EnumAllTextLines(
                [&](esTextLine* inner)
                {
                    inner->CorrectBrackets(sheet, 0, 0);
                    return 0;
                });
            if (eligible && !tall) tall = item->IsTaller() != 0;
        }
        return;
    }
    // Exactly two slashes with something on both sides: "a//b" becomes three characters, while in
    // "a///b" each position has a third slash as neighbour and nothing changes.
    if (c == u'/' && i > segment && i + 2 < m_nLength && GetAt(i + 1) == u'/' && GetAt(i - 1) != u'/' &&
        GetAt(i + 2) != u'/')
    {
        DeleteForRange(i + 1, i + 2, 1);
        m_pText[i] = kSegDoubleSlash;
        if (sheet && m_pFonts[i] < sheet->GetCount())
        {
            // A clone keeps the rest of the text's format; only the faces and the bold and italic
            // flags differ, and the shared format in the sheet is not altered.
            esFont* font = sheet->GetStyleObj(m_pFonts[i])->Clone();
            const WORD face = sheet->GetSlot(kSegSymbolSlot).m_wFontID;
            font->m_wFontID = font->m_wRefFont1 = font->m_wRefFont2 = face;
            font->m_dwFlags &= ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC);
            m_pFonts[i] = (WORD)sheet->GetIndex(font);
        }
        SetModifiedFlags(0);
        return;
    }
    if (!eligible) return;
    if (c <= 32)
    {
        // Codes 5 and 6 rule the pair out; the other codes up to the blank leave it as it is.
        if (c == 5 || c == 6) eligible = false;
        return;
    }
    // Only a paragraph mixes prose with formulas, so only there must the characters be in a math
    // font. The full-width comma is exempt.
    if (para && c != 0xFF0C)
    {
        const WORD font = GetFontAt(i);
        // The format is looked up once per run of equal fonts, not for each character.
        if (font != lastFont)
        {
            if (sheet && font < sheet->GetCount() && sheet->GetStyleObj(font)->GetType() != ES_FONT_KIND_MATH)
                eligible = false;
            lastFont = font;
        }
    }
}

// Replaces the characters from..to, both included, by one bracket template. A zero for left or
// right means that side has no delimiter and its end character is content. With from 2, to 6 and
// both marks, characters 3 to 5 go into the box and the line becomes four shorter.
void esTextLine::InsertBracket(esStyleSheet* sheet, int from, int to, WCHAR left, WCHAR right)
{
    if (from < 0 || to >= m_nLength || from > to) return;
    auto* brace = new esTmplBrace;
    brace->CreateItem(kSegNewBrace, sheet);
    int a = from, b = to;
    if (left)
    {
        brace->SetLeftBrace(left);
        a++;
    }
    if (right)
    {
        brace->SetRightBrace(right);
        b--;
    }
    if (esTextLine* inner = brace->box(0) ? brace->box(0)->GetFirst() : nullptr)
        if (b >= a) inner->TransferFromEx(this, a, b - a + 1);
    DeleteForRange(from, to + 1, 1);
    // The template belongs to this method until the line has accepted it.
    if (!AddChrObj(brace, from, nullptr))
    {
        delete brace;
        return;
    }
    brace->SetModifiedFlags(0);
    SetModifiedFlags(0);
}

// Merges the run of script objects starting at i into one script at i and returns the object now
// there, merged or not; null if there is none. Only the first script may bring a base.
esChrObj* esTextLine::CheckUnionScript(int i, esStyleSheet* sheet)
{
    esChrObj* first = i >= 0 && i < m_nLength && GetAt(i) == ES_CHR_OBJECT ? GetChrObj(i) : nullptr;
    if (!first || i + 1 >= m_nLength || GetAt(i + 1) != ES_CHR_OBJECT) return first;
    WORD classes = SegScriptClass(first);
    if (!classes) return first;
    int end = i + 1;
    while (end < m_nLength && GetAt(end) == ES_CHR_OBJECT)
    {
        const WORD cls = SegScriptClass(GetChrObj(end));
        // A script with a base of its own starts a new expression and so ends the run.
        if (!cls || (cls & 0x10)) break;
        classes |= cls;
        end++;
    }
    if (end - i < 2) return first;
    // The creation word is the class bits plus the number of different parts. A raised and a
    // lowered digit give 0xC0 + 2 = 0xC2; two raised digits share one part and give 0x41.
    WORD word = classes;
    for (WORD part : {(WORD)0x10, (WORD)0x40, (WORD)0x80})
        if (classes & part) word++;
    auto* script = new esTmplScript;
    script->CreateItem(word, sheet);
    // The parts are read into the new script while they still exist; the deletion comes after.
    for (int k = i; k < end; k++)
        script->UnionScript(GetChrObj(k));
    DeleteForRange(i, end, 1);
    if (!AddChrObj(script, i, nullptr))
    {
        delete script;
        return i < m_nLength ? GetChrObj(i) : nullptr;
    }
    script->SetModifiedFlags(0);
    SetModifiedFlags(0);
    return script;
}

// Types the line's fonts as math and then builds its bracket templates. The order matters: in a
// paragraph the bracket walk judges by the fonts set here.
void esTextLine::CorrectWrongs(esStyleSheet* sheet, WORD flags)
{
    if (flags || !sheet) return;
    esFontTyper typer(sheet, ES_FONT_KIND_MATH, 0);
    // The typing of a paragraph without objects, as StylizeFonts does it, with the typer's
    // answers kept per character, format and class: a paragraph repeats them all along, and a
    // repeated question adds no format. False leaves the text to StylizeFonts.
    auto typeCached = [&]() -> bool
    {
        // The loops below index the text and font arrays directly, which needs them without a gap.
        CloseGap();
        for (int i = 0; i < m_nLength; i++)
            if (m_pText[i] >= 4 && m_pText[i] <= 8) return false;
        const DWORD mode = typer.GetMode();
        if ((mode & ES_FONT_KIND_MASK) != ES_FONT_KIND_MATH || Is(ES_TYPE_EQLINE) || !m_nLength) return false;
        struct Answer
        {
            WCHAR c;
            WORD font;
            WORD next[3]; // by class 0, 1, 3
            BYTE known;   // a bit per filled answer
        };
        // On the stack: a heap block this size per paragraph makes the allocator sweep its
        // small freed blocks every time.
        Answer answers[512] = {};
        auto answer = [&](WCHAR c, WORD font, int slot) -> WORD
        {
            // Each question has a single place in the table: "a" (97) in font 3 gives 3028 & 511 =
            // 468. Another pair landing there overwrites the entry, which costs a repeated
            // question but never gives a wrong answer.
            Answer& a = answers[(c * 31u + font * 7u) & 511u];
            if (!a.known || a.c != c || a.font != font) a = Answer{c, font, {0, 0, 0}, 0};
            if (!(a.known & (1 << slot)))
            {
                // Text is asked for in plain mode as class 3; the mode is put back at once because
                // the other classes rely on the math mode.
                if (slot == 2) typer.SetMode(ES_FONT_KIND_PLAIN);
                a.next[slot] = typer.TypeCharFont(c, font, slot == 2 ? 3 : slot);
                typer.SetMode(mode);
                a.known |= (BYTE)(1 << slot);
            }
            return a.next[slot];
        };
        esStylizer stylizer(sheet, this, 0, 0, m_nLength);
        const BYTE* classes = stylizer.Classify(mode);
        // Tested for the whole line before any font is written, so StylizeFonts gets the line
        // unchanged.
        for (int i = 0; classes && i < m_nLength; i++)
            if (classes[i] == esStylizer::CLASS_BOXED || classes[i] == esStylizer::CLASS_OTHER) return false;
        bool changed = false;
        for (int i = 0; i < m_nLength; i++)
        {
            const WCHAR c = m_pText[i];
            const int cls = classes ? (int)classes[i] : (int)esStylizer::CLASS_UNTOUCHED;
            if (c <= 8 || cls >= esStylizer::CLASS_UNTOUCHED) continue;
            const WORD next = answer(c, m_pFonts[i], cls == esStylizer::CLASS_TEXT ? 2 : cls);
            if (next == m_pFonts[i]) continue;
            m_pFonts[i] = next;
            changed = true;
        }
        if (changed)
        {
            OnChrChange(0, m_nLength);
            SetModifiedFlags(0);
        }
        return true;
    };
    if (!typeCached()) StylizeFonts(&typer, eRange(this), nullptr);
    sheet->SetFontMode(1);
    CorrectBrackets(sheet, 0, 0);
    sheet->SetFontMode(0);
}

// ---------------------------------------------------------------- clean-up

void esTextLine::Correction(esStyleSheet* sheet, DWORD mode, int single)
{
    // Unwrapping empties the whole line, so it is tried only when the template is the line's sole
    // character.
    if (single && m_nLength == 1) CorrectionUselessSchema();
    const bool para = Is(ES_TYPE_PARA) != 0;
    // The index moves on only past what is kept. After a deletion the next character has slid into
    // place i, and after a replacement the inserted text is itself corrected from its first
    // character.
    for (int i = 0; i < m_nLength;)
    {
        const WCHAR c = GetAt(i);
        // Bookmarks, canvases, tables and notes stand in a paragraph on codes below the blank:
        // they are content, not spacing, and must survive a paragraph's correction.
        const bool anchor = c >= ES_CHR_BOOKMARK && c <= ES_CHR_OBJECT;
        // The clean-up tidies formula typing: in a paragraph, blanks and breaks of its prose (a
        // font known not to be of the math type, as the bracket pass tells them) stay.
        bool prose = false;
        if (para && c <= 32 && sheet)
        {
            const WORD font = GetFontAt(i);
            prose = font < sheet->GetCount() && sheet->GetStyleObj(font)->GetType() != ES_FONT_KIND_MATH;
        }
        // The tab is spared because it lines up the conditions of a piecewise definition.
        if ((c <= 32 && !anchor && c != kSegTab && !prose) || c == kSegFunctionApply)
        {
            DeleteForRange(i, i + 1, 1);
            SetModifiedFlags(0);
            continue;
        }
        if (c != ES_CHR_OBJECT)
        {
            i++;
            continue;
        }
        esChrObj* obj = GetChrObj(i);
        // The object decides for itself: a returned line is the content to put in its place, null
        // leaves it standing.
        esTextLine* replacement = obj ? obj->Correction(sheet, mode) : nullptr;
        if (!replacement)
        {
            i++;
            continue;
        }
        DeleteForRange(i, i + 1, 1);
        if (replacement->length())
            InsertText(replacement, i, 1);
        else
            delete replacement;
        SetModifiedFlags(0);
    }
}

// Replaces a template that fills its box alone by its content, in three cases: a bracket without
// delimiters, a script with one filled line, and a matrix of one or two columns inside a bracket.
// The content is always detached before the line is cleared, since clearing removes the template
// that holds it.
void esTextLine::CorrectionUselessSchema()
{
    if (!Is(ES_TYPE_EQLINE) || !m_pParent || m_pPrev || m_pNext || !m_nLength || GetAt(0) != ES_CHR_OBJECT)
        return;
    if (!m_pParent->isKindOf(esLineBox::ID())) return;
    auto* owner = static_cast<esLineBox*>(m_pParent);
    esChrObj* obj = GetChrObj(0);
    if (!obj) return;
    if (obj->isKindOf(esTmplBrace::ID()))
    {
        auto* brace = static_cast<esTmplBrace*>(obj);
        esEquBox* inner = brace->box(0);
        if (brace->GetStyle() != 0 || !inner || !inner->GetFirst()) return;
        esTextLine* first = inner->GetFirst();
        esTextLine* last = inner->GetLast();
        inner->DetachLines(first, last);
        std::vector<esTextLine*> lines;
        for (esTextLine* l = first; l;)
        {
            // The successor is read first, because the links are cut before the line is stored.
            esTextLine* next = l->m_pNext;
            l->m_pNext = l->m_pPrev = nullptr;
            lines.push_back(l);
            l = next;
        }
        ClearAllContent(1);
        // The first line's content moves into this line and its empty shell is deleted; the others
        // join the box as lines of their own and must not be deleted.
        TransferAppend(lines[0]);
        delete lines[0];
        for (size_t k = 1; k < lines.size(); k++)
            owner->Append(lines[k]);
        SetModifiedFlags(0);
        return;
    }
    if (obj->Is(kSegScriptType) && obj->isKindOf(esTextItem::ID()))
    {
        auto* script = static_cast<esTextItem*>(obj);
        esTextLine* filled = nullptr;
        int count = 0;
        script->EnumAllTextLines(
            [&](esTextLine* l)
            {
                if (l->length())
                {
                    filled = l;
                    count++;
                }
                return 0;
            });
        // With two or more filled lines the script still has a meaning, and with none there is
        // nothing to put in its place.
        if (count != 1) return;
        esLineBox* holder = filled->m_pParent && filled->m_pParent->isKindOf(esLineBox::ID())
                                ? static_cast<esLineBox*>(filled->m_pParent)
                                : nullptr;
        if (!holder) return;
        holder->DetachLines(filled, filled);
        filled->m_pNext = filled->m_pPrev = nullptr;
        ClearAllContent(1);
        TransferAppend(filled);
        delete filled;
        SetModifiedFlags(0);
        return;
    }
    if (obj->Is(kSegMatrixType) && obj->isKindOf(esTmplMatrix::ID()))
    {
        auto* matrix = static_cast<esTmplMatrix*>(obj);
        esObject* holder = owner->GetParent();
        if (!holder || !holder->isKindOf(esTmplBrace::ID()) ||
            (static_cast<esTmplBrace*>(holder)->GetStyle() & 0x00FF))
            return;
        UINT rows = 0, cols = 0;
        matrix->GetRowsCols(rows, cols);
        if (cols < 1 || cols > 2 || rows < 1) return;
        // Every cell must hold exactly one line. This is settled before any cell is emptied, so a
        // refusal leaves the matrix whole.
        for (UINT r = 0; r < rows; r++)
            for (UINT k = 0; k < cols; k++)
            {
                esEquBox* cell = matrix->GetCell((int)r, (int)k);
                if (!cell || !cell->GetFirst() || cell->GetFirst()->m_pNext) return;
            }
        // Stored row by row, so the cell in row r and column k is at r * cols + k; with two
        // columns the second cell of the second row is at 3.
        std::vector<esTextLine*> cells;
        for (UINT r = 0; r < rows; r++)
            for (UINT k = 0; k < cols; k++)
            {
                esEquBox* cell = matrix->GetCell((int)r, (int)k);
                esTextLine* l = cell->GetFirst();
                cell->DetachLines(l, l);
                l->m_pNext = l->m_pPrev = nullptr;
                cells.push_back(l);
            }
        ClearAllContent(1);
        esTextLine* target = this;
        for (UINT r = 0; r < rows; r++)
            for (UINT k = 0; k < cols; k++)
            {
                esTextLine* cell = cells[(size_t)(r * cols + k)];
                // From the second row on, the first cell's line becomes the row's line in the box;
                // the other cells are appended to it and deleted. Cells a, b, c, d in two rows
                // give the lines "a tab b" and "c tab d".
                if (k == 0 && r > 0)
                {
                    owner->Append(cell);
                    target = cell;
                    continue;
                }
                if (k > 0) target->InsertString(&kSegTab, 1, cell->m_wFont, -1);
                target->TransferAppend(cell);
                delete cell;
            }
        SetModifiedFlags(0);
    }
}
