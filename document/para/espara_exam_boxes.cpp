// Typed answers become answer boxes and typed blanks become fill-in blanks: "(A C)" behind a
// question with options, "(T)" or "( )" behind a true/false question, a run of underscores or of
// underlined text; an answer box that ends the paragraph may get an answer tab in front.
#include <cstdlib>
#include <memory>
#include <vector>
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"

namespace
{
const DWORD kOptChoiceLetters = 0x100;
const DWORD kOptTrueFalse = 0x200;
// Both bits above together: a test against it asks whether either kind of pair is wanted.
// kOptBlanks joins its two bits the same way.
const DWORD kOptParentheses = 0x300;
const DWORD kOptLastOnly = 0x400;
const DWORD kOptKeepEmpty = 0x800;
const DWORD kOptKeepLetters = 0x1000;
const DWORD kOptDefaultLength = 0x4000;
const DWORD kOptAnswerTab = 0x8000;
const DWORD kOptUnderlined = 0x10000;
const DWORD kOptUnderscores = 0x20000;
const DWORD kOptBlanks = 0x30000;
const DWORD kOptKeepUnderlinedText = 0x40000;

const WORD kKindTrueFalse = 0x3000;
const WORD kKindSingle = 0x1000;
const WORD kKindMultiple = 0x2000;
// The run kinds of the blank pass: typed underscores, and plainly underlined text.
const DWORD kRunUnderscores = 15;
// Other underline values also form runs of their own, but endRun turns only this one and typed
// underscores into blanks.
const DWORD kRunUnderlined = 0x1000;
// The answer tab's font carries this mark.
const DWORD kFontAnswerTab = 0x8000;
const WCHAR kFullWidthNull = 0xFF00;

bool IsAnswerSpace(WCHAR c)
{
    return c == u' ' || c == 0xA0 || c == 0x3000;
}

bool IsUnderscore(WCHAR c)
{
    return c == u'_' || c == 0xFF3F;
}

bool IsOpenParen(WCHAR c)
{
    return c == u'(' || c == 0xFF08;
}

bool IsCloseParen(WCHAR c)
{
    return c == u')' || c == 0xFF09;
}

// The box a pair holding letters (or nothing but spaces) becomes; -1 for none. choices always
// ends with a space, so a lone space means the question has no options.
int AnswerKind(const zwstr& letters, const zwstr& choices, DWORD options)
{
    const bool noChoices = choices.GetLength() <= 1;
    if (!letters.IsEmpty())
    {
        if (noChoices)
        {
            // Without options only a lone T or F counts, so "(TF)" stays text.
            const bool tf = letters.GetLength() == 1 && (letters.GetAt(0) == u'T' || letters.GetAt(0) == u'F');
            return tf && (options & kOptTrueFalse) ? kKindTrueFalse : -1;
        }
        if (!(options & kOptChoiceLetters)) return -1;
        // One letter outside the options rejects the whole pair: with options A to D, "AC" gives a
        // multiple box, "AE" none.
        for (int i = 0; i < letters.GetLength(); i++)
            if (choices.Find(letters.GetAt((unsigned)i)) < 0) return -1;
        return letters.GetLength() == 1 ? kKindSingle : kKindMultiple;
    }
    // An empty pair becomes a true/false box only when the question has no options; otherwise,
    // with choice letters allowed, it gets kind 0.
    if ((options & kOptTrueFalse) && noChoices) return kKindTrueFalse;
    if (options & kOptChoiceLetters) return 0;
    return -1;
}
} // namespace

// Runs up to three passes in a fixed order: parentheses, blanks, then the answer tab, which must
// come last because it looks at the object the earlier passes may have left at the end. Returns
// the number of answer boxes placed by the first pass.
int esPara::CheckChoiceAndBlank(esStyleSheet* sheet, DWORD options)
{
    if (!sheet) sheet = LayoutSheet(nullptr);
    if (!sheet || m_nLength == 0) return 0;
    esUndo* undo = m_pUndo;
    int made = 0;

    if (options & kOptParentheses)
    {
        zwstr choices;
        bool loaded = false;
        // Index of the closing parenthesis of the pair being read, or -1 outside a pair.
        int inside = -1;
        zwstr letters;
        int count = 0;
        // Going from the end to the start means a replacement only shifts text already visited, so
        // the smaller indices still to come stay valid.
        for (int i = m_nLength - 1; i >= 0; i--)
        {
            const WCHAR c = GetAt(i);
            if (IsCloseParen(c))
            {
                // A further closing parenthesis before any opening one restarts the pair, so the
                // innermost pair is the one read.
                inside = i;
                letters.Empty();
                count = 0;
                continue;
            }
            if (inside < 0)
            {
                if (IsAnswerSpace(c)) continue;
                // With kOptLastOnly just spaces and full-width nulls may follow the pair; anything
                // else ends the search.
                if ((options & kOptLastOnly) && c != kFullWidthNull) break;
                continue;
            }
            if (IsOpenParen(c))
            {
                // count includes spaces, letters does not. "()" is taken unless kOptKeepEmpty is
                // set, "( )" regardless of the keep options, and "(A)" unless kOptKeepLetters is
                // set.
                const bool taken = (count == 0 && !(options & kOptKeepEmpty)) || (count > 0 && letters.IsEmpty()) ||
                                   (!letters.IsEmpty() && !(options & kOptKeepLetters));
                if (taken)
                {
                    // The options may sit in later paragraphs, so they are looked up once, and
                    // only when a pair first needs them.
                    if (!loaded)
                    {
                        LoadChoices(choices);
                        choices += u' ';
                        loaded = true;
                    }
                    const int kind = AnswerKind(letters, choices, options);
                    if (kind >= 0)
                    {
                        // The box goes in first: a refused box leaves the typed answer as it was.
                        std::unique_ptr<esChoiBox> box(new esChoiBox());
                        box->Create(sheet, (WORD)kind, letters, m_wFont);
                        if (AddChrObj(box.get(), i, undo))
                        {
                            // The paragraph holds the box now; on refusal the pointer keeps it and
                            // frees it.
                            box.release();
                            // The box has pushed the pair one place right. For "(AC)" at 5 to 8,
                            // the box sits at 5 and the range 6 to 10, end excluded, removes the
                            // old text.
                            DeleteContent(eRange(this, i + 1, inside + 2), 1);
                            made++;
                        }
                    }
                }
                // The last pair settles the search, whether or not it became a box.
                if (options & kOptLastOnly) break;
                inside = -1;
                continue;
            }
            if (IsAnswerSpace(c) || c == kFullWidthNull)
                count++;
            else if (c >= u'A' && c <= u'Z')
            {
                // Letters arrive from right to left, so each goes in front: "(A C)" reads C, then
                // A, and gives "AC".
                zwstr front;
                front += c;
                front += letters;
                letters = front;
                count++;
            }
            else if (options & kOptLastOnly)
                break;
            else
                inside = -1;
        }
    }

    if (options & kOptBlanks)
    {
        // Half and a quarter of the default font's height divide the wide characters' widths.
        int H = sheet->GetFontHeight(m_wFont, 1.0f);
        // Keeps H / 2 and H / 4 above zero, as the first is a divisor in endRun.
        if (H < 4) H = 4;
        // The low four option bits set the longest run accepted, from 10 units at 0 to 40 at 15.
        const int maxUnits = (int)(options & 0xF) * 2 + 10;
        // The laid-out widths, taken before the runs change the text.
        std::vector<int> widths((size_t)m_nLength, 0);
        if (const tag_ZABC* pos = GetChrPositions())
            for (int i = 0; i < m_nLength; i++) widths[(size_t)i] = pos[i].Width();
        DWORD runKind = 0;
        // The run's end, one past its last character; -1 until the first character has been read.
        int runEnd = -1;
        int narrow = 0, width = 0;
        bool text = false;
        WORD nextFont = m_wFont;
        // Turns the run from start up to runEnd into a blank, or leaves it as it is. It reads the
        // run's totals by reference, so it must be called before they are reset.
        auto endRun = [&](int start) {
            if (runEnd <= start || (runKind != kRunUnderscores && runKind != kRunUnderlined)) return;
            // A narrow character is one unit, wide ones count by half heights, with a rest above a
            // quarter rounded up. With H 20, narrow 3 and width 47: 3 + 4 + 1 = 8 units.
            const int units = narrow + width / (H / 2) + (width % (H / 2) > H / 4 ? 1 : 0);
            bool wanted = units >= 1 && units <= maxUnits;
            if (runKind == kRunUnderscores)
                wanted = wanted && (options & kOptUnderscores);
            else
                wanted = wanted && (options & kOptUnderlined) && !(text && (options & kOptKeepUnderlinedText));
            if (!wanted) return;
            std::unique_ptr<zMemory> content;
            // Only underlined runs can hold real text; it is copied before the run is deleted so
            // that the blank can take it over.
            if (text)
            {
                int size = 0;
                void* data = GetData(start, runEnd - start, size, 0);
                if (!data) return;
                content.reset(new zMemory(static_cast<unsigned char*>(data), (unsigned)size));
            }
            std::unique_ptr<esBlankBox> blank(new esBlankBox());
            // A length of 0 stands for the default length. The copied content still belongs to
            // this call and is freed on return.
            blank->InitFromText(sheet, m_wFont, (options & kOptDefaultLength) ? 0 : units, content.get());
            if (!AddChrObj(blank.get(), start, undo)) return;
            blank.release();
            // The blank has moved the run one place right: for a run at 4 to 8, runEnd is 9 and
            // the range 5 to 10 goes.
            DeleteContent(eRange(this, start + 1, runEnd + 1), 1);
        };
        // The extra step at -1 closes a run that reaches the start of the paragraph.
        for (int i = m_nLength - 1; i >= -1; i--)
        {
            DWORD kind = 0;
            WCHAR c = 0;
            if (i >= 0)
            {
                c = GetAt(i);
                WORD font = GetFontAt(i);
                if (c == ES_CHR_OBJECT)
                {
                    const esChrObj* obj = GetChrObj(i);
                    // An extended character carries its own font, which decides whether it belongs
                    // to an underlined run.
                    if (obj && obj->isKindOf(esCharEx::ID())) font = static_cast<const esCharEx*>(obj)->GetFont();
                }
                else if (c < 32)
                    font = nextFont;
                // A control character borrows the font of the character to its right, so it does
                // not split an underlined run.
                nextFont = font;
                const esFont* f = sheet->GetStyleObj(font);
                kind = f ? f->Is(0x1F00) : 0;
                // Underlining wins: an underscore in an underlined font joins the underlined run.
                if (!kind) kind = IsUnderscore(c) ? kRunUnderscores : 0;
            }
            if (i < 0 || kind != runKind || runEnd < 0)
            {
                // Edits start at i + 1, so character i and the widths at or before it still match.
                endRun(i + 1);
                if (i < 0) break;
                runKind = kind;
                runEnd = i + 1;
                narrow = width = 0;
                text = false;
            }
            if (c >= 32 || c == ES_CHR_OBJECT)
            {
                if (!IsAnswerSpace(c) && c != kFullWidthNull && !IsUnderscore(c)) text = true;
                // Underscores count too: a plain one is one narrow unit, a full-width one goes by
                // its laid-out width.
                if (c > 126)
                    width += widths[(size_t)i];
                else
                    narrow++;
            }
        }
    }

    if ((options & kOptAnswerTab) && m_nLength > 0 && GetAt(m_nLength - 1) == ES_CHR_OBJECT)
    {
        const int at = m_nLength - 1;
        const esChrObj* last = GetChrObj(at);
        // A marked tab already in front means an earlier call did the work, so repeated calls do
        // not pile up tabs.
        const esFont* before = at > 0 && GetAt(at - 1) == 9 ? sheet->GetStyleObj(GetFontAt(at - 1)) : nullptr;
        if (last && last->Is(38) && !(before && before->Is(kFontAnswerTab)))
        {
            // The tab goes in as typed; its font then becomes a marked copy of the one it got.
            esCaret caret(this, at, ES_TRIM_NORMAL);
            const WCHAR tab = 9;
            const int lengthBefore = m_nLength;
            InsertChars(&tab, 1, &caret, sheet);
            // The font is touched only if exactly one character came in and it is the tab;
            // otherwise index at may still be the object.
            if (m_nLength == lengthBefore + 1 && GetAt(at) == 9)
            {
                const esFont* given = sheet->GetStyleObj(GetFontAt(at));
                // Other text may use the same font entry, so the mark goes on a copy.
                esFont* marked = given ? given->Clone() : nullptr;
                if (marked)
                {
                    marked->m_dwFlags |= kFontAnswerTab;
                    const int font = sheet->GetIndex(marked);
                    if (font >= 0)
                    {
                        // The font array is written directly by text position, so the gap has to
                        // be closed first.
                        CloseGap();
                        m_pFonts[at] = (WORD)font;
                    }
                }
                // Needed even if no marked font was obtained, because the tab itself is already in
                // the text.
                OnContentChanged();
            }
        }
    }
    if (made) SetModifiedFlags(0);
    return made;
}
