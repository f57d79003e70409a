// The parser of the LaTeX and Markdown reader: a recursive descent over the prepared buffer that
// makes an open command for every construct with a closing token and fills it by a nested read.
#include "document/core/epnet.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txhint.h"
#include "document/import/tex/txnode.h"
#include <gdiplus.h>

namespace
{
int TxIsLetter(WCHAR c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

int TxIsIn(WCHAR c, const char16_t* set)
{
    // The terminating zero is not part of the set, so the 0 that marks the end of the text never
    // matches.
    for (; *set; set++)
        if (*set == c) return 1;
    return 0;
}

const char16_t kTxLatexEscapes[] = u"&%${}#_^";
// A LaTeX text run ends before these, so that ReadForLatex gets to see them first.
const char16_t kTxLatexStops[] = u"&$_{}#^~";
// These end a Markdown run; ! is among them because a picture may start there.
const char16_t kTxMdSpecials[] = u"$\\`*_!";
const char16_t kTxMdEscapes[] = u"$\\`*_!|<>+~^&";

// The command joins the tree before it is filled and carries the open flag, without which
// CheckReturn refuses every token.
txCmdItem* TxOpen(txCmdItem* item, const WCHAR* name, WORD id, WORD kind)
{
    txCmdItem* cmd = item->AppendCmdItem(name, TXCMD_INFO(id, kind));
    cmd->SetFlags(TXN_OPEN);
    return cmd;
}

int TxTwoBoxes(WORD id)
{
    return (id >= 50 && id <= 52) || id == 57 || (id >= 320 && id <= 322) || id == 395 || id == 400;
}

// A function name or big operator, possibly followed by \limits or \nolimits and up to two
// scripts, ends the children: a brace here opens the operator's operand group.
int TxTakesOperand(const txCmdItem* item)
{
    // Steps back over the scripts, then over one limits command: in \sum\limits_{i}^{n}{x} it
    // passes both scripts and \limits and judges by the kind of \sum.
    const txNode* n = item->GetLast();
    for (int scripts = 0; scripts < 2; scripts++)
    {
        const txCmdItem* c = tx_cast<txCmdItem>(n);
        if (!c || (c->GetCmdID() != 54 && c->GetCmdID() != 55) || c->GetType() != 2) break;
        n = n->Back();
    }
    const txCmdItem* c = tx_cast<txCmdItem>(n);
    if (c && (c->GetCmdID() == 900 || c->GetCmdID() == 901) && c->GetType() == 16)
        c = tx_cast<txCmdItem>(c->Back());
    return c && (c->GetType() == 4 || c->GetType() == 5) ? 1 : 0;
}
} // namespace

// Reads into item until its closing token, an error or the end of the text. The root takes one
// level itself, so kMaxDepth constructs can be nested inside it.
void txDocReader::Read(txCmdItem* item, DWORD mode)
{
    // Every open construct recurses: past the limit the text counts as unreadable here.
    if (++m_nDepth > kMaxDepth + 1)
    {
        SetErrorCode(1);
        m_nDepth--;
        return;
    }
    for (;;)
    {
        const WCHAR c = GetNextChar();
        if (c == 0)
        {
            if (item->GetCmdID() != TXID_ROOT) SetErrorCode(1);
            break;
        }
        if (c == u'\n')
        {
            item->AppendBreak(1);
            if (m_eKind != emark_AI) SkipWhiteSpaces();
            continue;
        }
        if (c < 32) continue;
        // 0 ends this level, because the item was closed or an error was set; 1 goes on.
        int go;
        if (c == u'\\')
            go = ReadAfterBackslas(item, mode);
        else if (c == u'$')
            go = ReadForDollar(item, mode);
        else if (IsTexMode(mode))
            go = ReadForLatex(c, item, mode);
        else
            go = ReadForaMarkdown(c, item, mode);
        if (!go || m_nError) break;
    }
    m_nDepth--;
}

// 0 means no such escape, which ReadAfterBackslas turns into an error. A \, gives a space and \%
// gives the percent sign.
WCHAR txDocReader::GetEscapeCharForLatex(WCHAR c)
{
    if (c == u'!' || c == u'@') return 0x7F;
    if (c == u',' || c == u':' || c == u';') return u' ';
    return TxIsIn(c, kTxLatexEscapes) ? c : 0;
}

int txDocReader::ReadAfterBackslas(txCmdItem* item, DWORD mode)
{
    const WCHAR c = GetNextChar();
    const int tex = IsTexMode(mode);
    if (c == u' ')
        item->AppendContent(u' ');
    else if (c < 32)
    {
        GobackToPrev();
        item->AppendContent(u'\\');
    }
    else if (TxIsLetter(c))
    {
        GobackToPrev();
        if (!tex)
            item->AppendContent(u'\\');
        else if (ReadCommand(item, mode) < 0)
            return 0;
    }
    else if (c == u']')
    {
        if (item->CheckReturn(TXID_MATH_BRACKET, nullptr)) return 0;
        item->AppendContent(u"\\]");
    }
    else if (c == u'[')
        Read(TxOpen(item, u"[math]", TXID_MATH_BRACKET, 0), mode | TXF_MATH_BRACKET);
    else if (c == u'(')
        Read(TxOpen(item, u"(math)", TXID_MATH_PAREN, 0), mode | TXF_MATH_PAREN);
    else if (c == u')')
    {
        if (!(mode & TXF_MATH_PAREN))
            item->AppendContent(u')');
        else
        {
            // Nested reads inherit the mode, so \) can arrive while an inner group is still open;
            // that is an error.
            if (!item->CheckReturn(TXID_MATH_PAREN, nullptr)) SetErrorCode(1);
            return 0;
        }
    }
    else if (tex && c == u'\\')
    {
        if (item->CheckReturn(TXID_ELEMENT, u"\\")) return 0;
        item->AppendBreak(0);
    }
    else if (tex)
    {
        const WCHAR e = GetEscapeCharForLatex(c);
        if (e)
            item->AppendContent(e);
        else
            SetErrorCode(1);
    }
    else if (c >= 128)
    {
        item->AppendContent(u'\\');
        GobackToPrev();
    }
    else
        item->AppendContent(c);
    return m_nError ? 0 : 1;
}

int txDocReader::ReadCommand(zwstr& name)
{
    const int start = m_nPos;
    for (;;)
    {
        const WCHAR c = GetChar();
        if (TxIsLetter(c))
        {
            name += c;
            m_nPos++;
        }
        else if (c == u' ' || c == u'*')
        {
            // The space or star that ends the name is swallowed, so \name* reads as name.
            m_nPos++;
            break;
        }
        else if (name == u"not" && (c == u'<' || c == u'=' || c == u'>' || c == u'\\'))
        {
            // A negated relation is looked up as one name: \not= gives not=, and \not\in gives
            // not\in because the letters after the second backslash are still read.
            name += c;
            m_nPos++;
            // A relation sign ends the name: the letters after it are the formula's own.
            if (c != u'\\') break;
        }
        else
            break;
    }
    if (name.IsEmpty())
    {
        m_nPos = start;
        return 0;
    }
    SkipSpaceChar();
    return 1;
}

int txDocReader::ReadCommand(txCmdItem* item, DWORD mode)
{
    zwstr name;
    if (!ReadCommand(name)) return 0;
    return OnReadComamnd(item, name, mode);
}

// Returns 1 to go on, -1 to end the current level and 0 for an empty name. A zero info.dw marks an
// unknown command, so it is tested before the id counts for anything.
int txDocReader::OnReadComamnd(txCmdItem* item, const zwstr& name, DWORD mode)
{
    if (name.IsEmpty()) return 0;
    const TXCMD_INFO info(GetCmdInfo(name));
    const WORD id = info.GetID();
    if (info.dw && info.GetKind() == 1)
    {
        // For kind 1 the id is the character itself.
        item->AppendContent((WCHAR)id);
        return 1;
    }
    if (info.dw && (id == TXID_NEWLINE || id == TXID_PAR))
    {
        item->AppendBreak(id == TXID_PAR);
        return 1;
    }
    if (info.dw && id == TXID_END)
    {
        // A command outside the tree collects the parameters and joins them just as \begin did, so
        // the two strings can be compared.
        txCmdItem params(u"end", info);
        ReadParams(&params);
        params.TransferParams();
        if (!m_nError && !item->CheckReturn(TXID_END, params.GetParam())) SetErrorCode(1);
        return -1;
    }
    if (info.dw && id == TXID_RIGHT)
    {
        const WCHAR d = ReadBraceForLeftOrRight();
        const WCHAR s[2] = {d, 0};
        if (d && !item->CheckReturn(TXID_RIGHT, s)) SetErrorCode(1);
        return -1;
    }
    txCmdItem* cmd = item->AppendCmdItem(name, info);
    ReadCommandArgs(cmd, info, mode);
    return m_nError ? -1 : 1;
}

int txDocReader::ReadCommandArgs(txCmdItem* cmd, TXCMD_INFO info, DWORD mode)
{
    const WORD id = info.GetID();
    if (info.dw == 0)
        ReadUnknownParam(cmd);
    else if (id == TXID_LEFT)
    {
        const WCHAR d = ReadBraceForLeftOrRight();
        if (!d)
        {
            SetErrorCode(1);
            return 0;
        }
        // Has to be set before the nested read, since CheckReturn appends the closing delimiter to
        // it.
        cmd->GetParamRef() = zwstr(d);
        cmd->SetFlags(TXN_OPEN);
        Read(cmd, mode);
    }
    else if (info.HasParamFlag())
    {
        if (id != TXID_BEGIN)
            ReadParams(cmd);
        else
        {
            ReadParamForBegin(cmd);
            if (m_nError) return 0;
            // The order matters: the parameter must hold the name before an \end is compared with
            // it, and the parameter nodes must be gone before content fills the same list.
            cmd->TransferParams();
            cmd->SetFlags(TXN_OPEN);
            OnReadBegin(cmd, cmd->Is(u"equation") ? mode | TXF_MATH_BRACKET : mode);
        }
    }
    else if (info.GetKind() < 15)
    {
        if (id == TXID_TEXT)
            ReadBoxForCmdText(cmd, mode);
        else
            ReadBoxForLatex(cmd, mode);
    }
    return m_nError ? 0 : 1;
}

void txDocReader::ReadBoxForLatex(txCmdItem* item, DWORD mode)
{
    const int kind = item->GetType();
    // These kinds take no box here. In mathematics a brace after kind 4 or 5 is left to
    // ReadForLatex, which recognises it through TxTakesOperand.
    if (kind == 1 || kind == 4 || kind == 5) return;
    const WORD id = item->GetCmdID();
    const int need = TxTwoBoxes(id) ? 2 : 1;
    const DWORD boxMode = id == TXID_DISPLAYMATH ? mode | TXF_MATH_BRACKET : mode;
    int braced = 0;
    for (;;)
    {
        const int save = m_nPos;
        const WCHAR c = GetNextCharEx();
        if (c == u'{')
        {
            if (!ReadMarkedBox(item, 1, boxMode) || ++braced >= need) return;
        }
        else if (c == u'[' && braced == 0)
        {
            txCmdItem* box = ReadMarkedBox(item, 0, boxMode);
            if (!box) return;
            // The optional degree or label counts as an ordinary box.
            if (id == 53 || id == 60 || id == 61) box->ResetCmdID(TXID_BOX);
        }
        else
        {
            m_nPos = save;
            return;
        }
    }
}

// The opening bracket has already been read. On an error the result is null, but the box stays in
// the tree under item.
txCmdItem* txDocReader::ReadMarkedBox(txCmdItem* item, int braced, DWORD mode)
{
    txCmdItem* box = braced ? TxOpen(item, u"{box}", TXID_BOX, 7) : TxOpen(item, u"[box]", TXID_OPTBOX, 7);
    Read(box, mode);
    return m_nError ? nullptr : box;
}

void txDocReader::ReadBoxForCmdText(txCmdItem* item, DWORD mode)
{
    if (GetNextCharEx() != u'{')
    {
        SetErrorCode(1);
        return;
    }
    // The text is read as LaTeX whatever the source kind; the old kind comes back afterwards even
    // on an error, which is reported through m_nError.
    const emark saved = m_eKind;
    m_eKind = emark_latex;
    ReadMarkedBox(item, 1, mode & 0xFFFF0000);
    m_eKind = saved;
}

void txDocReader::ReadScript(txCmdItem* item, const WCHAR* name, DWORD mode)
{
    const WORD id = name[1] == u'p' ? 54 : 55;
    txCmdItem* script = item->AppendCmdItem(name, TXCMD_INFO(id, 2));
    SkipWhiteSpaces();
    const WCHAR c = GetNextChar();
    if (c == u'\\')
        ReadAfterBackslas(script, mode);
    else if (c == u'{')
        ReadMarkedBox(script, 1, mode);
    else if (c <= 32)
        SetErrorCode(1);
    else
    {
        // Without braces a script takes one character: in x^2y only the 2 is raised, and y goes on
        // in the parent.
        script->AppendContent(c);
        SkipSpaceChar();
    }
}

int txDocReader::ReadForDollar(txCmdItem* item, DWORD mode)
{
    // The single dollar is tried first, so $a$$b$ closes a and then opens b instead of finding $$
    // in the middle. At the end of $$x$$ this test fails, the second dollar is read and the
    // display formula closes.
    if (item->CheckReturn(TXID_MATH_DOLLAR, nullptr)) return 0;
    if (GetChar() == u'$')
    {
        m_nPos++;
        if (item->CheckReturn(TXID_MATH_DDOLLAR, nullptr)) return 0;
        Read(TxOpen(item, u"math$$", TXID_MATH_DDOLLAR, 0), mode | TXF_MATH_DISPLAY);
    }
    else
        Read(TxOpen(item, u"math$", TXID_MATH_DOLLAR, 0), mode | TXF_MATH_INLINE);
    return 1;
}

int txDocReader::ReadForLatex(WCHAR c, txCmdItem* item, DWORD mode)
{
    const int math = (mode & TXF_MATH) ? 1 : 0;
    switch (c)
    {
    case u' ':
        if (math) return 1;
        break;
    case u'{':
        if (math && TxTakesOperand(item))
        {
            ReadMarkedBox(item, 1, mode);
            return m_nError ? 0 : 1;
        }
        // A plain group gets no node; the count only keeps its } from closing the box around it.
        item->IncBrackets();
        return 1;
    case u'}':
        if (!item->DecBrackets() && item->CheckReturn(TXID_BOX, nullptr)) return 0;
        return 1;
    case u'&':
        if (item->CheckReturn(TXID_ELEMENT, u"&")) return 0;
        item->AppendMark(u'&');
        return 1;
    case u'\'':
        if (!math) break;
        ReadHints(c, item);
        return 1;
    case u'[':
        if (math) break;
        // In plain text a bracketed part is skipped; the loop also halts at the end of the text,
        // so a missing ] cannot carry it further.
        while (GetChar() && GetChar() != u']')
            m_nPos++;
        if (GetChar() == u']') m_nPos++;
        return 1;
    case u']':
        // An optional argument closes in text as in mathematics.
        if (item->CheckReturn(TXID_OPTBOX, nullptr)) return 0;
        if (math) break;
        SetErrorCode(1);
        return 0;
    case u'^':
    case u'_':
        if (!math) break;
        ReadScript(item, c == u'^' ? u"sp^" : u"sb_", mode);
        return m_nError ? 0 : 1;
    case u'~':
        item->AppendContent(u' ');
        return 1;
    case 0x2211:
    case 0x220F:
    case 0x222B:
        if (!math) break;
        // A typed sum, product or integral sign takes the path of its command, so scripts and
        // operands work alike for both.
        return OnReadComamnd(item, c == 0x2211 ? u"sum" : c == 0x220F ? u"prod" : u"int", mode) < 0 ? 0 : 1;
    default:
        break;
    }
    ReadTextRun(c, item, mode);
    return 1;
}

void txDocReader::ReadTextRun(WCHAR c, txCmdItem* item, DWORD mode)
{
    const int math = (mode & TXF_MATH) ? 1 : 0;
    // The first character is taken without a test, because the caller has already chosen it as
    // text. The run thus always moves forward, even for a ^ outside mathematics.
    zwstr run(c);
    for (;;)
    {
        const WCHAR n = GetChar();
        if (n < 32 || n == u'\\' || n == u']' || n == u'}' || TxIsIn(n, kTxLatexStops) ||
            (math && n == u'\''))
            break;
        m_nPos++;
        if (!(math && n == u' ')) run += n;
    }
    item->AppendContent(run);
}

int txDocReader::ReadForaMarkdown(WCHAR c, txCmdItem* item, DWORD)
{
    if (c == u'!' && ProcessMarkdownUrl(item)) return 1;
    if (c == u'*' || c == u'_')
        ReadHints(c, item);
    else if (c == u'`')
        ReadBacktickedText(item);
    else
        ReadMarkdownRun(c, item);
    return 1;
}

void txDocReader::ReadMarkdownRun(WCHAR c, txCmdItem* item)
{
    // Only at the top level does a bare | become a cell mark.
    const int top = item->GetOwner() == nullptr;
    zwstr run;
    for (int first = 1;; first = 0)
    {
        WCHAR n = c;
        if (!first)
        {
            n = GetChar();
            if (n < 32 || (TxIsIn(n, kTxMdSpecials) && n != u'\\')) break;
            m_nPos++;
            if (n == u'\\')
            {
                // An escaped character skips the tests below, so \| stays a bar and \& an
                // ampersand, while a bare & is dropped: a&b gives ab.
                const WCHAR e = GetChar();
                if (!e || !TxIsIn(e, kTxMdEscapes))
                {
                    // Any other backslash goes back to Read, for it may open mathematics.
                    GobackToPrev();
                    break;
                }
                m_nPos++;
                run += e;
                continue;
            }
        }
        if (n == u'&') continue;
        run += (n == u'|' && top) ? TX_CELL_MARK : n;
    }
    if (!run.IsEmpty()) item->AppendContent(run);
}

void txDocReader::ReadHints(WCHAR c, txCmdItem* item)
{
    item->AppendHint(c, GetHintCount(c), 0);
}

int txDocReader::GetHintCount(WCHAR c)
{
    // Starts at 1 for the marker already read; *** becomes one run of 3.
    int count = 1;
    while (GetChar() == c)
    {
        count++;
        m_nPos++;
    }
    return count;
}

void txDocReader::ReadParamForBegin(txCmdItem* item)
{
    zwstr name;
    if (GetNextCharEx() != u'{' || !ReadParam(u'{', name))
    {
        SetErrorCode(1);
        return;
    }
    item->AppenParam(name, 0);
    // Only array must have a second group, so \begin{array}{cc} carries two parameters; after
    // other names a brace is content.
    if (name == u"array")
    {
        zwstr columns;
        if (GetNextCharEx() != u'{' || !ReadParam(u'{', columns))
        {
            SetErrorCode(1);
            return;
        }
        item->AppenParam(columns, 0);
    }
}

void txDocReader::ReadParams(txCmdItem* item)
{
    for (;;)
    {
        const int save = m_nPos;
        const WCHAR c = GetNextCharEx();
        if (c != u'{' && c != u'[')
        {
            m_nPos = save;
            return;
        }
        zwstr text;
        if (!ReadParam(c, text))
        {
            SetErrorCode(1);
            return;
        }
        item->AppenParam(text, c == u'[');
    }
}

int txDocReader::ReadParam(WCHAR open, zwstr& text)
{
    // Nested brackets are not counted: {a{b}c} gives a{b and leaves c} in the buffer.
    const WCHAR close = open == u'{' ? u'}' : u']';
    for (;;)
    {
        const WCHAR c = GetNextChar();
        if (c == 0) return 0;
        if (c == close) return 1;
        text += c;
    }
}

void txDocReader::ReadUnknownParam(txCmdItem* item)
{
    for (;;)
    {
        const int save = m_nPos;
        const WCHAR c = GetNextCharEx();
        zwstr text;
        if ((c != u'{' && c != u'[') || !read_unknown_param(text, c == u'{' ? u'}' : u']'))
        {
            // An unclosed group is no error after an unknown command; it is put back and read as
            // ordinary content.
            m_nPos = save;
            return;
        }
        item->AppenParam(text, c == u'[');
    }
}

int txDocReader::read_unknown_param(zwstr& text, WCHAR close)
{
    const WCHAR open = close == u'}' ? u'{' : u'[';
    int depth = 0;
    for (;;)
    {
        const WCHAR c = GetNextChar();
        if (c == 0) return 0;
        if (c <= 32) continue;
        // The closer is tested before the depth is lowered, so the depth never falls below 0:
        // {a{b} c} gives a{b}c, without the blank.
        if (c == close && depth == 0) return 1;
        if (c == open) depth++;
        if (c == close) depth--;
        text += c;
    }
}

// Sets the error and returns 0 when no delimiter is found. Both . and / give a dot, \| gives the
// double bar 0x2016, and a named command gives its character if it is of kind 1 and a dot
// otherwise.
WCHAR txDocReader::ReadBraceForLeftOrRight()
{
    const WCHAR c = GetNextCharEx();
    if (c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'|') return c;
    if (c == u'.' || c == u'/') return u'.';
    if (c == u'\\')
    {
        const WCHAR n = GetChar();
        if (n == u'{' || n == u'}')
        {
            m_nPos++;
            return n;
        }
        if (n == u'|')
        {
            m_nPos++;
            return 0x2016;
        }
        zwstr name;
        if (TxIsLetter(n) && ReadCommand(name))
        {
            const TXCMD_INFO info(GetCmdInfo(name));
            return info.dw && info.GetKind() == 1 ? (WCHAR)info.GetID() : u'.';
        }
    }
    SetErrorCode(1);
    return 0;
}

void txDocReader::OnReadBegin(txCmdItem* item, DWORD mode)
{
    const zwstr& p = item->GetParam();
    // Lets through names of 6 or 7 characters that contain matrix, such as matrix and pmatrix;
    // smallmatrix has 11 and is read as a plain environment.
    if ((p.GetLength() == 6 || p.GetLength() == 7) && p.Find(u"matrix") >= 0)
        OnReadMatrix(item, mode);
    else
        Read(item, mode);
}

void txDocReader::OnReadMatrix(txCmdItem* item, DWORD mode)
{
    int column = 0, width = 0, rows = 0;
    for (;;)
    {
        txCmdItem* element = TxOpen(item, u"element", TXID_ELEMENT, 7);
        // The cell needs the matrix parameter because the \end arrives while the cell is open and
        // is compared with this string.
        element->GetParamRef() = item->GetParam();
        Read(element, mode);
        if (m_nError) return;
        const WORD id = element->GetCmdID();
        if (id == TXID_ELEMENT_COL)
        {
            column++;
            continue;
        }
        if (id == TXID_ELEMENT_ROW)
        {
            column++;
            if (column > width) width = column;
            column = 0;
            rows++;
            continue;
        }
        if (id != TXID_ELEMENT_END)
        {
            SetErrorCode(1);
            return;
        }
        const txCmdItem* before = tx_cast<txCmdItem>(element->Back());
        if (element->GetChildCount() > 0 || (before && before->GetCmdID() == TXID_ELEMENT_COL))
        {
            column++;
            if (column > width) width = column;
            rows++;
        }
        else
        {
            item->GetChildren().Remove(element);
            if (txCmdItem* last = tx_cast<txCmdItem>(item->GetLast()))
                if (last->GetCmdID() == TXID_ELEMENT_ROW) last->ResetCmdID(TXID_ELEMENT_END);
        }
        break;
    }
    // The \end closed the last cell, not the matrix, so the open flag of the matrix is cleared
    // here.
    item->ClearFlags(TXN_OPEN);
    item->SetAsMatrix(width, rows);
}
