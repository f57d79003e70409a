// Markdown constructs of the reader: code spans and fenced code, and picture links.
#include "document/core/epnet.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txnode.h"
#include <gdiplus.h>

int txDocReader::FenceLineIsEmpty(int start, int end) const
{
    // Blanks only between the line's start (or the previous LF) and start, and after end.
    for (int i = start - 1; i >= 0 && m_pBuffer[i] != u'\n'; i--)
        if (m_pBuffer[i] != u' ') return 0;
    for (int i = end; i < m_nLength && m_pBuffer[i] && m_pBuffer[i] != u'\n'; i++)
        if (m_pBuffer[i] != u' ') return 0;
    return 1;
}

// Looks for a run of at least n backticks alone on its line. On success lineEnd is the LF or the
// end of the text after the fence, and that LF is not consumed.
int txDocReader::FindFenceClose(int from, int n, int& closeStart, int& lineEnd) const
{
    for (int i = from; i < m_nLength && m_pBuffer[i];)
    {
        if (m_pBuffer[i] != u'`')
        {
            i++;
            continue;
        }
        int r = 0;
        while (GetChar(i + r) == u'`')
            r++;
        if (r >= n && FenceLineIsEmpty(i, i + r))
        {
            // A longer run alone on its line ends the search as a failure, even if a matching
            // fence follows later.
            if (r > n) return 0;
            closeStart = i;
            lineEnd = i + r;
            while (lineEnd < m_nLength && m_pBuffer[lineEnd] && m_pBuffer[lineEnd] != u'\n')
                lineEnd++;
            return 1;
        }
        // The whole run is skipped, so the tail of a longer run is never tested as a fence of its
        // own.
        i += r;
    }
    return 0;
}

// Writes a buffer range literally, with each LF as a break. Control characters other than LF and
// tab are left out.
void txDocReader::AppendCode(txCmdItem* item, int start, int end)
{
    for (int i = start; i < end; i++)
    {
        const WCHAR c = m_pBuffer[i];
        if (c == u'\n')
            item->AppendBreak(1);
        else if (c == u'\t' || c >= 32)
            item->AppendContent(c);
    }
}

void txDocReader::ReadBacktickedText(txCmdItem* item)
{
    const int n = GetHintCount(u'`');
    // The count leaves the position just after the run, so start is its first backtick.
    const int after = m_nPos, start = after - n;
    if (n < 3)
    {
        for (int i = after; GetChar(i) && GetChar(i) != u'\n';)
        {
            if (GetChar(i) != u'`')
            {
                i++;
                continue;
            }
            int r = 0;
            while (GetChar(i + r) == u'`')
                r++;
            // Only a run of exactly n closes the span, and it must come before the line ends. With
            // n = 1, `a``b` yields a``b, because the double run is stepped over.
            if (r == n)
            {
                AppendCode(item, after, i);
                m_nPos = i + n;
                return;
            }
            i += r;
        }
        // Without a closing run the backticks become plain text, and the position stays after them
        // so that the rest is parsed normally.
        AppendCode(item, start, after);
        return;
    }
    int openEnd = after;
    while (GetChar(openEnd) && GetChar(openEnd) != u'\n')
        openEnd++;
    int closeStart = 0, lineEnd = 0;
    // The opening fence must stand alone on its line, so a word after the backticks also makes
    // them plain text.
    if (!FenceLineIsEmpty(start, after) || GetChar(openEnd) != u'\n' ||
        !FindFenceClose(openEnd + 1, n, closeStart, lineEnd))
    {
        AppendCode(item, start, after);
        return;
    }
    // The content ends at the LF before the closing fence's line.
    int contentEnd = closeStart;
    // Blanks before the closing fence are dropped, then the LF before them. With openEnd 3, "x" at
    // 4, an LF at 5 and the fence at 6, the content is 4 up to but not including 5. A fence closed
    // on the very next line gives no content.
    while (contentEnd > openEnd + 1 && m_pBuffer[contentEnd - 1] != u'\n')
        contentEnd--;
    if (contentEnd > openEnd + 1) contentEnd--;
    if (m_eKind == emark_markdown) item->AppendBreak(1);
    AppendCode(item, openEnd + 1, contentEnd);
    if (m_eKind == emark_markdown) item->AppendBreak(1);
    m_nPos = lineEnd;
}

int txDocReader::IsMarkdownUrl(zwstr& alt, zwstr& url)
{
    const int save = m_nPos;
    // Failure restores the position, so the caller can read the same characters another way; alt
    // and url may still hold partial text.
    auto fail = [&]()
    {
        m_nPos = save;
        return 0;
    };
    SkipWhiteSpaces();
    if (GetNextChar() != u'[') return fail();
    for (WCHAR c; (c = GetNextChar()) != u']';)
    {
        // The end of the text reads as 0, which this test refuses, so an unclosed bracket cannot
        // loop forever. The address loop below relies on the same.
        if (c < 32 || c == u'[' || c == u'(' || c == u')') return fail();
        alt += c;
    }
    SkipWhiteSpaces();
    if (alt.IsEmpty() || GetNextChar() != u'(') return fail();
    for (WCHAR c; (c = GetNextChar()) != u')';)
    {
        if (c < 32 || c > 126 || c == u'[' || c == u']' || c == u'(') return fail();
        url += c;
    }
    return url.IsEmpty() ? fail() : 1;
}

int txDocReader::IsFetchableAddress(const WCHAR* url)
{
    const zwstr u(url ? url : u"");
    zwstr lower(u);
    lower.MakeLower();
    const int http = lower.CompareFromFirst(u"http://") == 7,
              https = lower.CompareFromFirst(u"https://") == 8;
    // A host must follow the scheme.
    return (http && u.GetLength() > 7) || (https && u.GetLength() > 8);
}

int txDocReader::ProcessMarkdownUrl(txCmdItem* item)
{
    zwstr alt, url;
    if (!IsMarkdownUrl(alt, url)) return 0;
    // The position is just past the closing parenthesis, so this is the parenthesis itself.
    const int close = m_nPos - 1;
    const int query = url.Find(u'?');
    if (!m_formulaService.IsEmpty() &&
        url.CompareFromFirst(m_formulaService) == m_formulaService.GetLength() && query > 0)
    {
        // Finds the "?" in the buffer: for an address of 10 characters with its query at 4 and the
        // parenthesis at 30, this is 30 - 6 = 24. The count holds because the address was copied
        // character for character.
        const int at = close - (url.GetLength() - query);
        // Both delimiters are overwritten in the buffer and the position goes back to the first,
        // so the next read meets the formula between dollar signs.
        m_pBuffer[at] = u'$';
        m_pBuffer[close] = u'$';
        m_nPos = at;
        return 1;
    }
    // Pasted text must not reach the network unless the user allowed picture downloads.
    Gdiplus::Image* picture = nullptr;
    if (m_bDownloads && IsFetchableAddress(url)) picture = epHttpDownload(url);
    if (picture)
        item->AppendImage(picture);
    else
    {
        // The alternative text in brackets stands in whenever there is no picture, whether
        // downloads are off, the address is refused or the download gives nothing. The link still
        // counts as read.
        zwstr shown(u"[");
        shown << alt << u"]";
        item->AppendContent(shown);
    }
    return 1;
}
