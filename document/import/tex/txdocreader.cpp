/*
 * Turns the caller's text into an owned, zero-terminated buffer and gives the parser a cursor over
 * it. CopyFrom must come first: it resets the position and the error, then cleans blanks and line
 * ends by the reader's kind. The access functions move m_nPos through that buffer, and the error
 * description quotes the text around the same position. The stored length counts the terminator,
 * so the text itself has m_nLength - 1 characters.
 */
#include "document/import/tex/txdocreader.h"
#include <new>

txDocReader::txDocReader(emark kind) : m_eKind(kind) {}

txDocReader::~txDocReader()
{
    FreeBuffer();
}

void txDocReader::FreeBuffer()
{
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    m_nLength = 0;
}

int txDocReader::CopyFrom(const WCHAR* text, int count)
{
    m_nPos = 0;
    m_nError = 0;
    m_error.Empty();
    // The old buffer goes before the arguments are checked, so a refused call leaves no earlier
    // text to read.
    FreeBuffer();
    if (count <= 0 || !text) return 0;
    switch (m_eKind)
    {
    case emark_latex:
        return copy_for_latex(text, count, 1);
    case emark_AI:
        return copy_for_AI(text, count);
    case emark_markdown:
        return copy_for_markdown(text, count);
    default:
        return 0;
    }
}

namespace
{
// The text copied for reading, trailing blanks of its lines dropped; how a line end is kept
// depends on the kind: the TeX reader's ends a line (its comments dropped when asked), the
// Markdown reader's turns two or more trailing blanks into a hard break (a tab counts as a
// blank), the model answer's joins the lines and keeps every blank.
WCHAR* TrimmedCopy(const WCHAR* text, int count, emark kind, int comments, int& length)
{
    // One extra place for the terminator is enough, since no branch below writes more characters
    // than it has read.
    WCHAR* out = new (std::nothrow) WCHAR[(size_t)count + 1];
    if (!out) return nullptr;
    // Here n is the write position and anchor the output index of the line's last significant
    // character, -1 while it has none.
    int n = 0, anchor = -1;
    for (int i = 0; i < count; i++)
    {
        // Control characters other than LF match no branch below and are dropped, among them the
        // CR of a CRLF pair; a Markdown tab has become a blank by then.
        WCHAR c = text[i];
        if (kind == emark_latex && comments && c == u'%' && (i == 0 || text[i - 1] != u'\\'))
        {
            // The skip stops before the LF, so the line end after a comment is still handled.
            while (i + 1 < count && text[i + 1] != u'\n')
                i++;
            continue;
        }
        if (kind == emark_markdown && c == u'\t') c = u' ';
        if (c == u'\n')
        {
            if (kind == emark_AI)
            {
                // The anchor moves onto the LF just kept, so a following line of blanks is cut
                // back to it. "a", two blanks, LF, blank, "b" becomes "a", LF, blank, "b". An LF
                // before any anchor exists is not copied.
                if (anchor >= 0)
                {
                    n = anchor + 1;
                    anchor = n;
                    out[n++] = c;
                }
                else
                    anchor = n > 0 ? n - 1 : -1;
                continue;
            }
            if (kind == emark_latex && anchor >= 0) n = anchor + 1;
            // Two or more trailing blanks are a hard line break.
            if (kind == emark_markdown && anchor >= 0 && n - anchor - 1 >= 2)
            {
                n = anchor + 1;
                out[n++] = u'\n';
            }
            out[n++] = c;
            anchor = -1;
        }
        else if (c > 32)
        {
            anchor = n;
            out[n++] = c;
        }
        else if (c == u' ' && (anchor >= 0 || kind == emark_AI))
            out[n++] = c;
    }
    if (anchor >= 0) n = anchor + 1;
    out[n++] = 0;
    length = n;
    return out;
}
} // namespace

int txDocReader::copy_for_latex(const WCHAR* text, int count, int comments)
{
    m_pBuffer = TrimmedCopy(text, count, emark_latex, comments, m_nLength);
    return m_pBuffer ? 1 : 0;
}

int txDocReader::copy_for_markdown(const WCHAR* text, int count)
{
    m_pBuffer = TrimmedCopy(text, count, emark_markdown, 0, m_nLength);
    return m_pBuffer ? 1 : 0;
}

int txDocReader::copy_for_AI(const WCHAR* text, int count)
{
    m_pBuffer = TrimmedCopy(text, count, emark_AI, 0, m_nLength);
    return m_pBuffer ? 1 : 0;
}

const zwstr& txDocReader::GetErrorDescription()
{
    if (m_nError == 0 || !m_error.IsEmpty()) return m_error;
    const int p = m_nPos;
    // The excerpt starts up to 5 characters before the position and runs for up to 20: position 12
    // in a long text quotes 7 to 26. The number in the message is k, counted within the excerpt
    // and not within the whole text.
    const int k = p < 5 ? p : 5;
    const int start = p - k;
    int end = start + 20;
    if (end > m_nLength - 1) end = m_nLength - 1;
    m_error = u"... \"";
    if (m_pBuffer && end > start) m_error.Append(m_pBuffer + start, (unsigned)(end - start));
    m_error << u"\" ... \n\n";
    zwstr message;
    message.Format(u"前方约第 %d 字符处存在看看似不合法的内容.", k);
    m_error << message;
    return m_error;
}

// Passes over line ends and control characters as well as blanks, and stops at the terminator.
// GetNextRealChar skips blanks only, so it can answer an LF.
WCHAR txDocReader::GetNextCharEx()
{
    while (m_nPos < m_nLength)
    {
        const WCHAR c = m_pBuffer[m_nPos++];
        if (c > 32) return c;
        if (c == 0) break;
    }
    return 0;
}

WCHAR txDocReader::GetNextRealChar()
{
    SkipWhiteSpaces();
    return GetNextChar();
}

void txDocReader::SkipWhiteSpaces()
{
    while (m_nPos < m_nLength && m_pBuffer[m_nPos] == u' ')
        m_nPos++;
}

void txDocReader::SkipSpaceChar()
{
    if (GetChar() == u' ') m_nPos++;
}
