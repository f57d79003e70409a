// The Word EQ field code parser.
#include "document/import/eqfield/esmseqparser.h"
#include "document/core/eptext.h"
#include "document/formula/estemplates.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estext.h"
#include "document/text/estextitem.h"
#include <algorithm>
#include <memory>

namespace
{
// Parse writes this into the formula when the content behind the EQ head is refused, so a broken
// field leaves a visible mark and not a null result.
const WCHAR kFailureText[] = u"[解析失败]";

// The operator codes of the \i switch: the characters of the big operators and their code.
struct EqOperatorCode
{
    WCHAR c;
    // Compared with 33 in BuildSwitch: every code in the table stays below that limit and leads to
    // the giant operator template. Two characters may share a code, as 0x222A and 0x22C3 do.
    WORD code;
};
const EqOperatorCode kOperatorCodes[] = {
    {0x2211, 1}, {0x220F, 2}, {0x222A, 3}, {0x22C3, 3}, {0x2229, 4}, {0x22C2, 4},
    {0x222B, 0}, {0x222C, 5}, {0x222D, 6}, {0x222E, 7}, {0x222F, 8}, {0x2230, 9},
    {0x2233, 10}, {0x2232, 11},
};

// The accents a raised one-character line of an overstrike puts over its base.
struct EqAccent
{
    WCHAR c;
    // The value given to InsertTopChar when the base is a single ASCII letter; 0 means there is no
    // such form and the vector template has to serve.
    int code;
    // Added to the options of the vector template; 0 means there is no vector form, so a base
    // other than a single ASCII letter falls back to the script template.
    WORD style;
};
const EqAccent kRaisedAccents[] = {
    {u'-', 6, 0x3001},    {0x2015, 6, 0x3001},  {u'=', 0, 0x3002},    {u'\\', 2, 0},        {0x2216, 2, 0},
    {0xFF3C, 2, 0},       {u'^', 7, 0x1002},    {0x2227, 7, 0x1002},  {0x22C0, 7, 0x1002},  {u'~', 8, 0x1001},
    {0x223C, 8, 0x1001},  {0x223F, 8, 0x1001},  {0xFF5E, 8, 0x1001},  {0x2014, 1, 0x1006},  {0x2212, 1, 0x1006},
    {0x22C1, 1, 0x1006},  {0xFF0D, 1, 0x1006},  {0x2022, 3, 0},       {0x2024, 3, 0},       {0x2219, 3, 0},
    {0x2025, 4, 0},       {0x2026, 5, 0},       {0x2190, 10, 0x4110}, {0x2192, 9, 0x4011},  {0x2194, 11, 0x4111},
    {0x21BC, 13, 0x4220}, {0x21C0, 12, 0x4022}, {0x2218, 17, 0},      {0x2312, 15, 0x1003},
};
// Every code here is 0, so a lowered accent never becomes a top character, not even on a single
// letter; it goes to the vector template through its style.
const EqAccent kLoweredAccents[] = {
    {u'-', 0, 0xB001},    {u'=', 0, 0xB002},    {0x2190, 0, 0xC110}, {0x2192, 0, 0xC011},
    {0x2194, 0, 0xC111},  {0x21BC, 0, 0xC220},  {0x21C0, 0, 0xC022},
};
// Bars and arrows drawn with characters: (left end is an arrow head, right end is one).
const EqAccent kDrawnAccents[] = {{0, 6, 0x3001}, {1, 9, 0x4011}, {2, 10, 0x4110}, {3, 11, 0x4111}};

// Overstrike characters that make a circled character.
const WCHAR kEnclosures[] = {0x25CB, 0x25B3, 0x25C7, 0x25A1};

// The position in this string plus one is the switch kind used throughout the parser and stored in
// the top four bits of the options: r is 1, f is 2, x is 10. Reordering the letters would change
// the meaning of every case label on kind.
const char kSwitchLetters[] = "rfsibaodlx";

bool EqIsLetter(WCHAR c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

WCHAR EqLower(WCHAR c)
{
    return (c >= u'A' && c <= u'Z') ? (WCHAR)(c + 32) : c;
}

// The result still belongs to the text; whoever wants to keep the object must call ForgetObject on
// the same index as well.
esChrObj* EqObjectAt(esText* text, int i)
{
    return text->GetAt(i) == ES_CHR_OBJECT ? text->GetChrObj(i) : nullptr;
}

// A script template whose one box holds a single line: that line.
esTextLine* EqSingleScriptLine(esChrObj* obj)
{
    if (!obj || !obj->isKindOf(esTmplScript::ID())) return nullptr;
    esTextItem* item = static_cast<esTextItem*>(obj);
    if (item->GetBoxCount() != 1 || item->First()->GetLineCount() != 1) return nullptr;
    return item->First()->GetFirst();
}

// A text that begins with an object is rebuilt: a one-line script gives way to its line,
// other objects move over, control characters go.
void EqRebuildText(esText* text)
{
    esEQLine rebuilt;
    for (int i = 0; i < text->length(); i++)
    {
        const WCHAR c = text->GetAt(i);
        if (esChrObj* obj = EqObjectAt(text, i))
        {
            // The object is released from the text first, because from here on it is either handed
            // to the rebuilt line or deleted below; the later ClearAllContent must not reach it.
            text->ForgetObject(obj, i);
            if (esTextLine* inner = EqSingleScriptLine(obj))
                rebuilt.InsertText(inner, rebuilt.length(), 0);
            else if (rebuilt.AppendChrObj(obj))
                continue;
            // Reached when the inner line was taken out of its script, or when the rebuilt line
            // refused the object. An accepted object has left through the continue and belongs to
            // the rebuilt line.
            delete obj;
        }
        else if (c >= 0x20)
            rebuilt.AppendChar(c, text->GetFontAt(i));
    }
    // The text is emptied and refilled in place, so the pointer held by the caller stays valid.
    text->ClearAllContent(1);
    text->InsertText(&rebuilt, 0, 0);
}

int EqLineLength(const esTextLine* line)
{
    return line ? line->length() : 0;
}

void EqRemoveLine(esEquBox* box, esTextLine* line)
{
    // The line has to leave the box's chain before it is deleted, otherwise its neighbours would
    // keep pointing at freed memory.
    box->DetachLines(line, line);
    delete line;
}

esEQLine* EqAppendLine(esEquBox* box)
{
    esEQLine* line = new esEQLine();
    box->Append(line);
    return line;
}

// Creates a line for an empty box, so callers can append without a check. Fetch the line again
// after any step that may add one, since the last line changes at an argument comma.
esEQLine* EqCurrentLine(esEquBox* box)
{
    if (!box->GetLast()) return EqAppendLine(box);
    return static_cast<esEQLine*>(box->GetLast());
}

// Moves the characters and objects of a line to the end of another.
void EqMoveContent(esEQLine* to, esTextLine* from)
{
    to->InsertText(from, to->length(), 0);
}

bool EqIsBarEnd(WCHAR c)
{
    return c == u'-' || c == 0x2015 || c == 0x2212;
}

// A bar or arrow drawn with characters: its index in kDrawnAccents, or -1.
int EqDrawnAccent(const esTextLine* line)
{
    // The line must not be empty, because the first and last characters are read without a check;
    // AccentOf calls this for lengths of two or more.
    const int n = line->length();
    const WCHAR first = line->GetAt(0), last = line->GetAt(n - 1);
    const bool leftHead = first == 0x2190 || first == 0x27F5;
    const bool rightHead = last == 0x2192 || last == 0x27F6;
    if (!(leftHead || EqIsBarEnd(first)) || !(rightHead || EqIsBarEnd(last))) return -1;
    for (int i = 1; i < n - 2; i++)
        if (line->GetAt(i) != 0x2015) return -1;
    // The left head counts 2 and the right head 1, which matches the order of kDrawnAccents: a
    // plain bar gives 0, 0x2190 at the start with 0x2192 at the end gives 3.
    return (leftHead ? 2 : 0) + (rightHead ? 1 : 0);
}

const EqAccent* EqFindAccent(const EqAccent* table, size_t n, WCHAR c)
{
    const EqAccent* end = table + n;
    const EqAccent* found = std::find_if(table, end, [c](const EqAccent& a) { return a.c == c; });
    return found == end ? nullptr : found;
}
} // namespace

// ---------------------------------------------------------------- cursor

esMSEQCursor::esMSEQCursor(esText* text) : m_pText(text), m_nPos(0), m_nLength(0)
{
    // A null text leaves position and length at 0, so Next reports the end at once.
    if (!text) return;
    // This must come before the length is taken, since the rebuild can change the number of
    // characters.
    if (text->GetAt(0) == ES_CHR_OBJECT) EqRebuildText(text);
    // The added bracket ends the outermost content the same way as any nested one, through the
    // closing bracket case in TakePlainChar. It is written into the caller's text, so creating a
    // cursor alters that text.
    text->AppendChar(u')', (WORD)0);
    m_nLength = text->length();
    while (m_nPos < m_nLength && text->GetAt(m_nPos) <= 0x20) m_nPos++;
}

WCHAR esMSEQCursor::Next(WORD* attr)
{
    // Zero marks the end of the text, and attr is then left untouched; callers set it beforehand.
    if (m_nPos >= m_nLength) return 0;
    if (attr) *attr = m_pText->GetFontAt(m_nPos);
    return m_pText->GetAt(m_nPos++);
}

esChrObj* esMSEQCursor::TakeObject()
{
    // The object looked up is the one at the character Next has just returned, so this must be
    // called before anything else is read. The caller then owns the object.
    if (m_nPos == 0) return nullptr;
    esChrObj* obj = EqObjectAt(m_pText, m_nPos - 1);
    if (obj) m_pText->ForgetObject(obj, m_nPos - 1);
    return obj;
}

WCHAR esMSEQCursor::SkipBlanks(WCHAR c)
{
    // The argument is a character already read. It comes back unchanged if it is no blank;
    // otherwise reading goes on to the first character above 0x20, or gives 0 at the end of the
    // text.
    while (c <= 0x20)
    {
        if (m_nPos >= m_nLength) return 0;
        c = m_pText->GetAt(m_nPos++);
    }
    return c;
}

// ---------------------------------------------------------------- free functions

int esMSEQSwitchKind(const std::u16string& text)
{
    size_t a = 0, b = text.size();
    while (a < b && text[a] <= 0x20) a++;
    while (b > a && text[b - 1] <= 0x20) b--;
    // Exactly a backslash and one letter may remain after trimming. For example "\F " is cut to
    // "\F", the letter is lowered to f, found at index 1, and gives kind 2; a longer name gives 0.
    if (b - a != 2 || text[a] != u'\\') return 0;
    const WCHAR letter = EqLower(text[a + 1]);
    for (int i = 0; kSwitchLetters[i]; i++)
        if (letter == (WCHAR)kSwitchLetters[i]) return i + 1;
    return 0;
}

WCHAR esMSEQClosingBracket(WCHAR c)
{
    switch (c)
    {
    case u'(': return u')';
    case u'<': return u'>';
    case u'[': return u']';
    case u'{': return u'}';
    // Characters without a partner close themselves, so a pair option with | puts the same bar on
    // both sides.
    default: return c;
    }
}

// ---------------------------------------------------------------- parser

esMSEQParser::esMSEQParser(esStyleSheet* sheet, DWORD word, esText* text)
    : m_pSheet(sheet), m_pFonts(sheet), m_dwWord(word), m_pText(text), m_cursor(text)
{
}

// Returns null when the text does not start with EQ and a space, in either letter case. Once the
// head is accepted a formula always comes back, either with the parsed content or with the failure
// text, and the caller owns it.
esTextItem* esMSEQParser::Parse()
{
    if (!m_pText || m_cursor.Remaining() <= 4) return nullptr;
    const WCHAR e = m_cursor.Next(nullptr), q = m_cursor.Next(nullptr), blank = m_cursor.Next(nullptr);
    if (EqLower(e) != u'e' || EqLower(q) != u'q' || blank != u' ') return nullptr;
    auto formula = std::make_unique<esTmplBrace>();
    formula->AddChild(1, 16);
    esEquBox* box = formula->First();
    box->SetFlags(8);
    m_nDepth = 0;
    if (ParseContent(box, 0))
    {
        for (int i = 0; i < formula->GetBoxCount(); i++)
        {
            esTextLine* line = formula->box(i)->GetFirst();
            while (line)
            {
                // The correction may put a replacement line in this one's place.
                esTextLine* next = line->m_pNext;
                line->Correction(m_pSheet, 0, 0);
                line = next;
            }
        }
        return formula.release();
    }
    esTextLine* first = box->GetFirst();
    if (!first) first = EqAppendLine(box);
    first->ClearAllContent(1);
    first->Append(kFailureText, (int)std::char_traits<char16_t>::length(kFailureText), 0);
    return formula.release();
}

int esMSEQParser::ParseContent(esEquBox* box, int mode)
{
    // Brackets and switches recurse through this method, so the limit bounds the stack use of
    // deeply nested input. Exceeding it fails the parse, and each level passes that 0 upwards.
    if (m_nDepth >= MaxDepth) return 0;
    m_nDepth++;
    const int ok = ParseContentAt(box, mode);
    // The depth is lowered on failure too, which is why the result is kept in a variable first.
    m_nDepth--;
    return ok;
}

// Reads up to the matching closing bracket or the end of the text. Bit 1 of mode marks a literal
// bracket, whose closing bracket is written back; bit 2 marks an argument list, where commas start
// new lines. With mode 0 commas are ordinary text and the closing bracket is swallowed.
int esMSEQParser::ParseContentAt(esEquBox* box, int mode)
{
    EqCurrentLine(box);
    // Holds a backslash and the letters that follow it until a delimiter shows which switch is
    // meant. While it is not empty, characters go to TakeSwitchChar.
    std::u16string pending;
    WCHAR before = 0;
    for (;;)
    {
        WORD attr = 0;
        const WCHAR c = m_cursor.Next(&attr);
        if (c == 0) break;
        if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = m_cursor.TakeObject();
            // The line takes over an accepted object; a refused one has no owner left and is
            // deleted here.
            if (obj && !EqCurrentLine(box)->AppendChrObj(obj)) delete obj;
            before = c;
            continue;
        }
        if (c < 0x20) continue;
        int step = 1;
        if (!pending.empty())
            step = TakeSwitchChar(box, pending, c, attr);
        else
            step = TakePlainChar(box, pending, mode, c, attr, before);
        if (step == 0) return 0;
        // Step 2 is the closing bracket: the content is complete. Step 0 is an error, step 1 goes
        // on.
        if (step == 2) break;
        before = c;
    }
    // The line is fetched again because commas may have added lines since the start. A trailing
    // comma leaves an empty last line, which is removed: "(a,b,)" gives two arguments. A sole
    // empty line stays, so the box always has one.
    esEQLine* line = EqCurrentLine(box);
    if (mode & 1)
        line->AppendChar(u')', (WORD)0);
    else if (line->length() == 0 && line->m_pPrev)
        EqRemoveLine(box, line);
    return 1;
}

int esMSEQParser::TakeSwitchChar(esEquBox* box, std::u16string& pending, WCHAR c, WORD attr)
{
    if (EqIsLetter(c))
    {
        pending += c;
        return 1;
    }
    // A lone backslash before another backslash, a comma or an opening bracket is an escape: the
    // character becomes plain text and neither splits arguments nor opens a group.
    if (pending == u"\\")
    {
        if (c != u'\\' && c != u',' && c != u'(') return 0;
        EqCurrentLine(box)->AppendChar(c, attr);
        pending.clear();
        return 1;
    }
    if (c != u' ' && c != u'\\' && c != u',' && c != u'(' && c != u')') return 0;
    // The delimiter is passed on because it has already been read and decides how the switch
    // continues: an opening bracket starts the arguments, a backslash the options.
    const int kind = esMSEQSwitchKind(pending);
    if (!kind || !ParseSwitch(box, EqCurrentLine(box), kind, c)) return 0;
    pending.clear();
    return 1;
}

int esMSEQParser::TakePlainChar(esEquBox* box, std::u16string& pending, int mode, WCHAR c, WORD attr, WCHAR before)
{
    esEQLine* line = EqCurrentLine(box);
    if (c == u')') return 2;
    if (c == u'(')
    {
        line->AppendChar(c, attr);
        // The group is parsed into the same box with mode 1, so its commas do not split the outer
        // list: "(a,(b,c))" yields the arguments "a" and "(b,c)".
        return ParseContent(box, 1);
    }
    if (c == u',' && (mode & 2))
    {
        // A comma after content opens the next argument. A second comma directly behind it is kept
        // as text of the previous argument: "(a,,b)" gives "a," and "b". Further commas add
        // nothing, as the previous line then already ends in one, and a leading comma is dropped.
        if (line->length() > 0)
            EqAppendLine(box);
        else if (before == u',' && line->m_pPrev)
        {
            esTextLine* previous = line->m_pPrev;
            const WCHAR last = previous->GetAt(previous->length() - 1);
            if (previous->length() > 0 && last != u',' && last != 0xFF0C) previous->AppendChar(c, attr);
        }
        return 1;
    }
    if (c == u'\\')
    {
        pending.assign(1, u'\\');
        return 1;
    }
    // The comma skips the mapping and stays as typed; any other character is left out when the
    // mapping gives 0.
    const WCHAR mapped = c == u',' ? c : epGetMathChar(c, 0);
    if (mapped) line->AppendChar(mapped, attr);
    return 1;
}

int esMSEQParser::ParseSwitch(esEquBox* box, esEQLine* line, int kind, WCHAR c)
{
    c = m_cursor.SkipBlanks(c);
    DWORD options = 0;
    if (c == u'\\')
        c = ReadSwitchOptions(kind, options);
    else
        options = (DWORD)kind << 28;
    // ReadSwitchOptions returns 0 on failure, so this test also catches refused options and a text
    // that ends too early.
    if (c != u'(') return 0;
    // The content of this switch goes straight into the surrounding box with mode 0, so its commas
    // are plain text and do not separate the arguments of an enclosing switch.
    if (kind == 9) return ParseContent(box, 0) ? 27 : 0;
    esEquBox args;
    if (!ParseContent(&args, 2)) return 0;
    for (esTextLine* arg = args.GetFirst(); arg; arg = arg->m_pNext) arg->RemoveInvalidChars();
    return BuildSwitch(line, &args, kind, options);
}

// Returns nonzero on success, which is all the callers test; 0 makes the whole formula fail.
int esMSEQParser::BuildSwitch(esEQLine* line, esEquBox* args, int kind, DWORD options)
{
    const UINT count = args->GetLineCount();
    switch (kind)
    {
    case 1: return AppendTemplate(line, new esTmplRoot(), args, options);
    case 2: return AppendTemplate(line, new esTmplFrac(), args, options);
    case 3:
        // A lowered single argument of a small distance is no script.
        if (count == 1 && (options & 0x20000) && (options & 0xFFFF) < 2)
        {
            EqMoveContent(line, args->GetFirst());
            return 27;
        }
        if (count == 1) return AppendTemplate(line, new esTmplScript(), args, options);
        return AppendTemplate(line, new esTmplBrace(), args, options);
    case 4:
        // Operators from the table and the \su and \pr options have codes below 33. An unlisted
        // character keeps its own value as code, so \i\fc\A gives 65 and takes the function
        // template.
        if ((options & 0xFFFF) < 33) return AppendTemplate(line, new esTmplGiant(), args, options);
        return AppendTemplate(line, new esTmplFunc(), args, options);
    case 5:
    case 6: return AppendTemplate(line, new esTmplBrace(), args, options);
    case 7: return BuildOverstrike(line, args, options);
    // A top border alone is drawn as a bar over the content, with the style kRaisedAccents uses
    // for a hyphen: 0xA0020000 becomes 0xA0023001. With any other border flag the box template is
    // used.
    case 10:
        if ((options & 0x0FFFFFFF) == 0x20000)
            return AppendTemplate(line, new esTmplVector(), args, (options & 0xFFFF0000) | 0x3001);
        return AppendTemplate(line, new esTmplBox(), args, options);
    default: return 0;
    }
}

int esMSEQParser::AppendTemplate(esEQLine* line, esTextItem* item, esEquBox* args, DWORD options)
{
    // The item joins the line before it is filled. Once accepted it belongs to the line, so it is
    // not deleted when CreateForMSEQ fails.
    if (!line->AppendChrObj(item))
    {
        delete item;
        return 0;
    }
    return item->CreateForMSEQ(args, m_pFonts, options) ? 27 : 0;
}

WCHAR esMSEQParser::ReadSwitchOptions(int kind, DWORD& options)
{
    // The caller has already consumed the first backslash, so it is put back here to give each
    // option the same form.
    std::u16string text = u"\\";
    for (;;)
    {
        const WCHAR c = m_cursor.Next(nullptr);
        if (c == 0) return 0;
        if (c < 0x20) continue;
        // Directly after the backslash, another backslash or an opening bracket is the option's
        // own character and not a delimiter. In \b\lc\((x) the first bracket becomes the option
        // "\(" and the second one opens the arguments.
        if ((c == u'\\' || c == u'(') && text == u"\\")
        {
            text += c;
            continue;
        }
        if (c != u'\\' && c != u'(')
        {
            text += c;
            continue;
        }
        if (!ParseOption(kind, text, options)) return 0;
        if (c == u'(') return c;
        text.assign(1, u'\\');
    }
}

// Handles the character that follows an option such as \fc or \lc. The pending value left by that
// option tells where the character goes; without a fitting one it is refused.
int esMSEQParser::ParseOperatorOption(int kind, WCHAR c, DWORD& options)
{
    if (kind == 4 && (m_dwPending == 0x40000 || m_dwPending == 0x80000))
    {
        WORD code = c;
        for (const EqOperatorCode& op : kOperatorCodes)
            if (op.c == c) code = op.code;
        options = (options & 0xFFFF0000) | code;
        return 1;
    }
    static const WCHAR brackets[] = u"()<>[]{}|";
    if (kind != 5 || !std::char_traits<char16_t>::find(brackets, 9, c)) return 0;
    if (m_dwPending == 0x10000)
        options = (options & ~0xFF00u) | ((DWORD)c << 8);
    else if (m_dwPending == 0x20000)
        options = (options & ~0xFFu) | c;
    else if (m_dwPending == 0x30000)
        options = (options & ~0xFFFFu) | ((DWORD)c << 8) | esMSEQClosingBracket(c);
    else
        return 0;
    return 1;
}

namespace
{
// The option of a name and kind; returns 0 for a combination no switch takes.
int EqApplyNamedOption(int kind, const std::u16string& name, DWORD n, DWORD& options, DWORD& pending)
{
    // Column count and spacings get four bits each, so larger numbers are held at 15 and cannot
    // spill into the neighbouring field.
    const DWORD small = std::min<DWORD>(n, 15);
    const DWORD align = name == u"al" ? 0x10000 : name == u"ar" ? 0x20000 : name == u"ac" ? 0x30000 : 0;
    switch (kind)
    {
    case 3:
        if (name == u"up" || name == u"do")
            options = (options & 0x00FC0000) | (name == u"up" ? 0x10000 : 0x20000) | (n & 0xFFFF);
        else if (name == u"ai" || name == u"di")
            pending = n;
        else
            return 0;
        return 1;
    case 4:
        if (name == u"su" || name == u"pr")
            options = (options & 0x00FF0000) | (name == u"su" ? 1 : 2);
        else if (name == u"in")
            options |= 0x10000;
        else if (name == u"fc" || name == u"vc")
            pending = name == u"fc" ? 0x40000 : 0x80000;
        else
            return 0;
        return 1;
    case 5:
        if (name == u"lc" || name == u"rc" || name == u"bc")
            pending = name == u"lc" ? 0x10000 : name == u"rc" ? 0x20000 : 0x30000;
        else
            return 0;
        return 1;
    case 6:
        if (align)
            options = (options & ~0x30000u) | align;
        else if (name == u"co")
            options = (options & ~0x0Fu) | small;
        else if (name == u"hs")
            options = (options & ~0xF0u) | (small << 4);
        else if (name == u"vs")
            options = (options & ~0xF00u) | (small << 8);
        else if (name == u"col")
            options = (options & ~0x0Fu) | 1;
        else
            return 0;
        return 1;
    case 7:
        if (!align) return 0;
        options = (options & ~0x30000u) | align;
        return 1;
    case 8:
        if (name == u"li")
            options = 0x10000;
        else if (name == u"ba" || name == u"fo")
            options = (name == u"ba" ? 0x30000 : 0x20000) + std::min<DWORD>(n, 255);
        else
            return 0;
        return 1;
    case 10:
        if (name == u"to")
            options |= 0x20000;
        else if (name == u"bo")
            options |= 0x80000;
        else if (name == u"le")
            options |= 0x10000;
        else if (name == u"ri")
            options |= 0x40000;
        else
            return 0;
        return 1;
    default: return 0;
    }
}
} // namespace

int esMSEQParser::ParseOption(int kind, const std::u16string& text, DWORD& options)
{
    // Options are still 0 only before the first option of a switch, since every accepted one
    // stores a nonzero kind. This clears what an earlier switch may have left pending.
    if (options == 0) m_dwPending = 0;
    std::u16string body = text.size() > 1 ? text.substr(1) : std::u16string();
    // Word writes blanks between options ("\a \al \co2 (...)"): they belong to no name.
    while (!body.empty() && body.back() <= 0x20) body.pop_back();
    // Splits a trailing number from the name: "co2" becomes the name "co" and n 2. A missing
    // number counts as 0.
    size_t digits = body.size();
    while (digits > 0 && body[digits - 1] >= u'0' && body[digits - 1] <= u'9') digits--;
    DWORD n = 0;
    // A long run of digits stays at the largest value any option takes.
    for (size_t i = digits; i < body.size(); i++) n = std::min<DWORD>(n * 10 + (body[i] - u'0'), 0xFFFF);
    body.resize(digits);
    DWORD pending = 0;
    // A single letter is an operator character only while something is pending, whereas a single
    // non-letter is always treated as one.
    if (body.size() == 1 && (m_dwPending || !EqIsLetter(body[0])))
    {
        if (!ParseOperatorOption(kind, body[0], options)) return 0;
    }
    else if (!body.empty())
    {
        for (WCHAR& c : body)
        {
            if (!EqIsLetter(c)) return 0;
            c = EqLower(c);
        }
        if (!EqApplyNamedOption(kind, body, n, options, pending)) return 0;
    }
    // Whatever was pending is replaced here, so it applies to the directly following option and no
    // further.
    m_dwPending = pending;
    options = (options & 0x0FFFFFFF) | ((DWORD)kind << 28);
    return 1;
}

// ---------------------------------------------------------------- overstrike

int esMSEQParser::ScriptSide(esEQLine* line)
{
    bool raised = false, lowered = false;
    for (int i = 0; i < line->length(); i++)
    {
        const WCHAR c = line->GetAt(i);
        if (c == u' ') continue;
        esChrObj* obj = EqObjectAt(line, i);
        if (obj && obj->isKindOf(esTmplScript::ID()))
        {
            const WORD side = static_cast<esCharEx*>(obj)->GetStyle() & 0xF0;
            if (side == 0x40)
                raised = true;
            else if (side == 0x80)
                lowered = true;
            else
                return 0;
        }
        else if (obj && obj->isKindOf(esTmplSuper::ID()))
        {
            if (static_cast<esTmplSuper*>(obj)->IsSup())
                raised = true;
            else
                lowered = true;
        }
        else if (obj || c > 0x20)
            return 0;
    }
    // Equal flags mean either no script at all or scripts on both sides; neither can serve as an
    // upper or lower line.
    if (raised == lowered) return 0;
    return raised ? 1 : 2;
}

// Succeeds when the line is exactly one script object that holds a known accent character or a
// drawn bar or arrow. On success code or style may still be 0, so the caller has to test each
// before using it.
int esMSEQParser::AccentOf(esEQLine* line, WORD& style, int& code)
{
    style = 0;
    code = 0;
    esChrObj* obj = line->length() == 1 ? EqObjectAt(line, 0) : nullptr;
    if (!obj) return 0;
    WCHAR c = 0;
    bool raised = true;
    if (obj->isKindOf(esTmplScript::ID()))
    {
        esTextItem* script = static_cast<esTextItem*>(obj);
        esTextLine* first = script->First() ? script->First()->GetFirst() : nullptr;
        if (!first || first->length() == 0) return 0;
        raised = (static_cast<esCharEx*>(obj)->GetStyle() & 0xF0) != 0x80;
        if (first->length() >= 2)
        {
            const int drawn = EqDrawnAccent(first);
            if (drawn < 0) return 0;
            code = kDrawnAccents[drawn].code;
            style = kDrawnAccents[drawn].style;
            return 1;
        }
        c = first->GetAt(0);
    }
    else if (obj->isKindOf(esTmplSuper::ID()))
    {
        raised = static_cast<esTmplSuper*>(obj)->IsSup() != 0;
        c = static_cast<esTmplSuper*>(obj)->GetChar();
    }
    if (c <= 0x20) return 0;
    const EqAccent* accent = raised ? EqFindAccent(kRaisedAccents, std::size(kRaisedAccents), c)
                                    : EqFindAccent(kLoweredAccents, std::size(kLoweredAccents), c);
    if (!accent) return 0;
    code = accent->code;
    style = accent->style;
    return 1;
}

int esMSEQParser::BuildOverstrike(esEQLine* line, esEquBox* box, DWORD options)
{
    esTextLine* first = box->GetFirst();
    if (!first) return 0;
    esTextLine* second = first->m_pNext;
    // With one argument missing or empty there is nothing to strike over, so the other one's
    // content is written as it is.
    if (EqLineLength(second) == 0 || first->length() == 0)
    {
        EqMoveContent(line, first->length() == 0 && EqLineLength(second) ? second : first);
        return 27;
    }
    // Applies to exactly two arguments with the enclosing character first.
    if (!second->m_pNext && first->length() == 1 &&
        std::char_traits<char16_t>::find(kEnclosures, std::size(kEnclosures), first->GetAt(0)))
    {
        // The enclosing character is the ring itself: the content alone goes in.
        box->DetachLines(first, first);
        delete first;
        return AppendTemplate(line, new esTmplCirceld(), box, options);
    }
    esEQLine *upper = nullptr, *lower = nullptr, *bases[2] = {nullptr, nullptr};
    int baseCount = 0;
    for (esTextLine* arg = box->GetFirst(); arg; arg = arg->m_pNext)
    {
        esEQLine* eq = static_cast<esEQLine*>(arg);
        const int side = ScriptSide(eq);
        // The slot is a reference, so the assignment below fills upper or lower itself. A second
        // line for the same side, or a third base, fails the parse.
        esEQLine*& slot = side == 1 ? upper : lower;
        if (side == 0)
        {
            if (baseCount == 2) return 0;
            bases[baseCount++] = eq;
        }
        else if (slot)
            return 0;
        else
            slot = eq;
    }
    if (baseCount == 2)
    {
        if (upper || lower) return 0;
        const WCHAR a = bases[0]->length() == 1 ? bases[0]->GetAt(0) : 0;
        const WCHAR b = bases[1]->length() == 1 ? bases[1]->GetAt(0) : 0;
        // Exactly one of the two characters must be the slash; the order does not matter. The
        // other is replaced by its negated form from epGetNegateChar.
        if (a > 0x20 && b > 0x20 && (a == u'/') != (b == u'/'))
        {
            esEQLine* kept = a == u'/' ? bases[1] : bases[0];
            if (const WCHAR negated = epGetNegateChar(kept->GetAt(0))) line->AppendChar(negated, kept->GetFontAt(0));
            return 27;
        }
        // Two bases that form no negation are written one after the other.
        EqMoveContent(line, bases[0]);
        EqMoveContent(line, bases[1]);
        return 27;
    }
    return BuildScriptedOverstrike(line, box, options, bases[0], upper, lower);
}

int esMSEQParser::BuildScriptedOverstrike(esEQLine* line, esEquBox* box, DWORD options, esEQLine* base,
                                          esEQLine* upper, esEQLine* lower)
{
    // Without a base both sides are present, as at least two lines arrive here and each side takes
    // one.
    if (!base)
    {
        // The upper line first, then the lower one: the order the script builder reads them in.
        if (upper && lower && upper != box->GetFirst())
        {
            box->DetachLines(upper, upper);
            box->Insert(upper, box->GetFirst(), 0);
        }
        return AppendTemplate(line, new esTmplScript(), box, options);
    }
    WORD style = 0;
    int code = 0;
    // One of the two is always set here: at most one line is the base, and there are at least two
    // lines.
    if (AccentOf(upper ? upper : lower, style, code))
    {
        const WCHAR letter = base->length() == 1 ? base->GetAt(0) : 0;
        // A raised ^ over the single letter x has code 7 and becomes a top character on x. Over
        // "ab" the letter is 0, so style 0x1002 leads to the vector template below.
        if (code && letter < 0x80 && EqIsLetter(letter))
        {
            line->AppendChar(letter, base->GetFontAt(0));
            line->InsertTopChar(line->length(), code, nullptr);
            return 27;
        }
        if (style)
        {
            for (esTextLine* arg = box->GetFirst(); arg;)
            {
                // The next pointer is saved first because EqRemoveLine deletes the line. The
                // vector template then receives the base alone, the accent being expressed by the
                // style.
                esTextLine* next = arg->m_pNext;
                if (arg != base) EqRemoveLine(box, arg);
                arg = next;
            }
            // The overstrike options use no bits below 16, so adding the style cannot carry:
            // 0x70020000 and 0x1002 give 0x70021002.
            return AppendTemplate(line, new esTmplVector(), box, options + style);
        }
    }
    // No accent form fits, so the lines become real scripts; 0x1000 sets this case, where the box
    // includes a base, apart from the call without one above.
    return AppendTemplate(line, new esTmplScript(), box, options + 0x1000);
}
