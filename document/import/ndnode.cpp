// EML nodes, the node sheet, the line buffer and the writer.
#include "document/import/ndnode.h"
#include <cstdio>
#include "base/zstring.h"

namespace
{
std::u16string NodeText(const WCHAR* s)
{
    // The std::u16string constructor must not be given null, so a null name or value becomes empty
    // text here and the nodes never hold a null.
    return s ? std::u16string(s) : std::u16string();
}

std::u16string AsciiText(const char* s)
{
    std::u16string out;
    // The cast through unsigned char keeps a byte above 0x7F from being sign-extended into a code
    // unit such as 0xFFE9.
    for (; *s; ++s) out.push_back((WCHAR)(unsigned char)*s);
    return out;
}

std::u16string UnitSuffix(int unit)
{
    switch (unit)
    {
    case 1: return u"mm";
    case 2: return u"cm";
    case 3: return u"ch";
    case 4: return u"pt";
    case 5: return u"%";
    }
    // Any other unit, 0 included, adds no suffix, so the number stands bare.
    return std::u16string();
}

int IsAsciiLetter(WCHAR c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ? 1 : 0;
}

// Links item behind last of a list chained through m_pNext.
template <class T> void LinkLast(T*& first, T*& last, T* item)
{
    // Null is ignored, so callers can pass on a failed creation unchecked. An item has a single
    // next field and can therefore be in one list, once: adding it again would cut the chain it is
    // in, or make the last item point to itself.
    if (!item) return;
    item->m_pNext = nullptr;
    if (last)
        last->m_pNext = item;
    else
        first = item;
    last = item;
}
} // namespace

void ndList::Add(ndItem* item)
{
    LinkLast(m_pFirst, m_pLast, item);
}

// ---------------------------------------------------------------- commands

void ndCmd::AddParam(ndPrm* prm)
{
    LinkLast(m_pFirst, m_pLast, prm);
}

int ndCmd::GetPrmCount() const
{
    int n = 0;
    for (ndPrm* p = m_pFirst; p; p = p->m_pNext) n++;
    return n;
}

void ndCmd::AddPrm(ndSheet* sheet, const WCHAR* name, const WCHAR* value, int quoted)
{
    // The sheet is the owner of parameters, so without one nothing is created and the parameter is
    // dropped.
    if (sheet) AddParam(sheet->new_prm(name, value, quoted));
}

void ndCmd::AddPrm(ndSheet* sheet, const WCHAR* name, int value, int unit)
{
    // The temporary string lives until the call ends, and new_prm copies the characters into the
    // parameter, so the pointer is not kept.
    AddPrm(sheet, name, ndSheet::string(value, unit).c_str(), 0);
}

void ndCmd::AddPrm(ndSheet* sheet, const WCHAR* name, float value, int unit)
{
    AddPrm(sheet, name, ndSheet::string(value, unit).c_str(), 0);
}

void ndCmd::AddPrm(ndSheet* sheet, const WCHAR* name, WCHAR ch)
{
    const WCHAR value[2] = {ch, 0};
    AddPrm(sheet, name, value, 0);
}

void ndCmd::AddPrmEx(ndSheet* sheet, const WCHAR* name, int x, int y, int unit)
{
    if (!sheet) return;
    char text[64];
    // The sheet's mode fixes the form when the tree is built, not when it is written. With x 3, y
    // 4 and unit 1 the value is "(3,4)mm", or "3,4mm" in an XML-mode sheet. Two ints need at most
    // 22 characters plus punctuation, well inside the buffer.
    snprintf(text, sizeof(text), sheet->IsXmlMode() ? "%d,%d" : "(%d,%d)", x, y);
    const std::u16string value = AsciiText(text) + UnitSuffix(unit);
    AddParam(sheet->new_prm_ex(name, value.c_str()));
}

void ndCmd::AddPrmEx(ndSheet* sheet, const WCHAR* name, int a, int b, int c, int d, int unit)
{
    if (!sheet) return;
    char text[96];
    snprintf(text, sizeof(text), sheet->IsXmlMode() ? "%d,%d,%d,%d" : "(%d,%d,%d,%d)", a, b, c, d);
    const std::u16string value = AsciiText(text) + UnitSuffix(unit);
    AddParam(sheet->new_prm_ex(name, value.c_str()));
}

void ndCmd::AddIdx(ndSheet* sheet, const WCHAR* name, WORD n)
{
    zwstr text;
    text.Format(u"%d", (int)n);
    AddIdx(sheet, name, text);
}

void ndCmd::AddIdx(ndSheet* sheet, const WCHAR* name, const WCHAR* text)
{
    // Built in place: the concatenation's inlined copy trips a false -Wrestrict at -O3 (GCC 12).
    std::u16string value = NodeText(text);
    // Null text gives a lone "#".
    value.insert(value.begin(), u'#');
    AddPrm(sheet, name, value.c_str(), 0);
}

// ---------------------------------------------------------------- sheet

ndLine* ndSheet::new_line(int paragraph)
{
    ndLine* line = Keep(new ndLine());
    if (paragraph) line->SetFlags(0x0200);
    return line;
}

ndTxt* ndSheet::new_txt(const WCHAR* text, int n)
{
    // The explicit length means text needs no terminating zero. Null text or a length of 0 or less
    // still returns a node, with empty text.
    return Keep(new ndTxt(text && n > 0 ? std::u16string(text, (size_t)n) : std::u16string()));
}

ndTag* ndSheet::new_tag(const WCHAR* name)
{
    return Keep(new ndTag(NodeText(name)));
}

ndCmd* ndSheet::new_cmd(const WCHAR* name)
{
    return Keep(new ndCmd(NodeText(name)));
}

ndNode* ndSheet::new_nod(const WCHAR* name)
{
    return Keep(new ndNode(NodeText(name)));
}

ndEnv* ndSheet::new_env(const WCHAR* name)
{
    return Keep(new ndEnv(NodeText(name)));
}

ndVrb* ndSheet::new_verb(const WCHAR* verb, const WCHAR* name)
{
    return Keep(new ndVrb(NodeText(verb), NodeText(name)));
}

ndPrm* ndSheet::new_prm(const WCHAR* name, const WCHAR* value, int quoted)
{
    // Quoting is a matter of the parameter's type, not of its value: the stored text has no
    // quotes, and ndStrPrm adds them on writing EML.
    if (quoted) return KeepPrm(new ndStrPrm(NodeText(name), NodeText(value)));
    return KeepPrm(new ndPrm(NodeText(name), NodeText(value)));
}

ndParamEx* ndSheet::new_prm_ex(const WCHAR* name, const WCHAR* value)
{
    return KeepPrm(new ndParamEx(NodeText(name), NodeText(value)));
}

std::u16string ndSheet::string(int value, int unit)
{
    char text[32];
    snprintf(text, sizeof(text), "%d", value);
    return AsciiText(text) + UnitSuffix(unit);
}

std::u16string ndSheet::string(float value, int unit)
{
    // Large magnitudes print in full rather than being cut at a fixed width.
    char text[400];
    // For example 1.5 with unit 5 gives "1.500000%". The decimal point follows the C locale in
    // force.
    snprintf(text, sizeof(text), "%f", (double)value);
    return AsciiText(text) + UnitSuffix(unit);
}

// ---------------------------------------------------------------- line buffer

void ndBuff::AddText(const WCHAR* text, int n)
{
    if (text && n > 0) m_text.append(text, (size_t)n);
}

void ndBuff::FlushText(int protect)
{
    // No text node is made for an empty run. One would report 0 as its first character and hide
    // from CheckWriteAfterCmd the letter that follows it.
    if (m_text.empty()) return;
    if (protect && (m_text.back() == u' ' || m_text.back() == u'\t')) m_text.push_back(u'`');
    // Without a sheet or a line the pending text is discarded, since it is cleared below in either
    // case.
    if (m_pSheet && m_pLine) m_pLine->AddNode(m_pSheet->new_txt(m_text.data(), (int)m_text.size()));
    m_text.clear();
}

ndTag* ndBuff::NewTag(const WCHAR* name)
{
    ndTag* tag = m_pSheet ? m_pSheet->new_tag(name) : nullptr;
    // The pending text has to be linked before the tag, or text gathered earlier would be written
    // after it. Creating the tag first does no harm, as only AddNode fixes its place. Without a
    // sheet the result is null; without a line the tag is returned unlinked, still owned by the
    // sheet.
    FlushText(0);
    if (m_pLine) m_pLine->AddNode(tag);
    return tag;
}

ndCmd* ndBuff::NewCmd(const WCHAR* name)
{
    ndCmd* cmd = m_pSheet ? m_pSheet->new_cmd(name) : nullptr;
    FlushText(0);
    if (m_pLine) m_pLine->AddNode(cmd);
    return cmd;
}

ndNode* ndBuff::NewNode(const WCHAR* name)
{
    ndNode* node = m_pSheet ? m_pSheet->new_nod(name) : nullptr;
    FlushText(0);
    if (m_pLine) m_pLine->AddNode(node);
    return node;
}

// ---------------------------------------------------------------- writer

void ndWriter::Write(WCHAR c)
{
    m_out.push_back(c);
    // Every code unit counts as line content, a line feed too, so line ends have to go through
    // EndLine or NewLine to keep the counters right.
    ++m_nCurLen;
}

void ndWriter::Write(const WCHAR* text)
{
    if (!text) return;
    DWORD n = 0;
    while (text[n]) ++n;
    Write(text, n);
}

void ndWriter::Write(const WCHAR* text, DWORD n)
{
    if (!text || n == 0) return;
    m_out.append(text, n);
    m_nCurLen += (int)n;
}

void ndWriter::EndLine()
{
    m_out.push_back(u'\n');
    // Must be saved before m_nCurLen is reset, because NewLine decides from it whether a blank
    // line is due.
    m_nPrevLen = m_nCurLen;
    m_nIndent = 0;
    m_nCurLen = 0;
}

void ndWriter::NewLine(int level, int blank)
{
    // Tabs are not counted, so a line holding only indentation is not ended and repeated calls add
    // nothing. After "abc", NewLine(2, 1) writes a line end, a blank line and two tabs; the same
    // call again writes nothing.
    if (m_nCurLen > 0) EndLine();
    if (level < 0)
        level = -level;
    else if (blank && m_nPrevLen > 0)
    {
        // Setting m_nPrevLen to 0 records that the line above is now blank, so a blank line asked
        // for after one node and again before the next appears once.
        m_out.push_back(u'\n');
        m_nIndent = 0;
        m_nPrevLen = 0;
    }
    // Only missing tabs are added: with one tab present and level 3, two more follow. Tabs beyond
    // the level stay.
    if (m_nIndent < level)
    {
        m_out.append((size_t)(level - m_nIndent), u'\t');
        m_nIndent = level;
    }
}

void ndWriter::WriteSparator(const WCHAR* label)
{
    std::u16string text = NodeText(label);
    if (!label)
    {
        char number[32];
        // The count is raised first, so numbering starts at "[ 1 ]". Labelled separators do not
        // use up a number.
        snprintf(number, sizeof(number), "[ %d ]", ++m_nSeparators);
        text = AsciiText(number);
    }
    if (m_nCurLen > 0) EndLine();
    if (!label && m_nPrevLen > 0)
    {
        m_out.push_back(u'\n');
        m_nPrevLen = 0;
    }
    const std::u16string dashes(31, u'-');
    // Written past the counters, so m_nCurLen stays 0. After a numbered separator m_nPrevLen is 0
    // as well, and a following NewLine adds no blank line.
    m_out += dashes + text + dashes + u'\n';
    // The separator's own line end leaves a fresh line without indentation.
    m_nIndent = 0;
}

void ndWriter::CheckWriteAfterCmd(const ndItem* next)
{
    // Looks at the output rather than the command's name, so it must be called right after the
    // command is written. "alpha" before "beta" becomes "alpha`beta"; before "1", or after a
    // closing "]", nothing is added.
    if (next && IsAsciiLetter(GetLastWrittenChar()) && IsAsciiLetter(next->GetFirstChar())) Write(u'`');
}

// ---------------------------------------------------------------- parameters

void ndPrm::WriteValue(ndWriter& w) const
{
    w.Write(m_value);
}

// Used by the EML form only. ndPrm::WriteAsXML writes the value itself inside its own quotes, so a
// quoted value is not quoted twice there.
void ndStrPrm::WriteValue(ndWriter& w) const
{
    w.Write(u'"');
    ndPrm::WriteValue(w);
    w.Write(u'"');
}

void ndPrm::WriteAsXML(ndWriter& w) const
{
    w.Write(u' ');
    // "*size" is written as "size". IsDefault is true only for a name that is not empty, so
    // substr(1) stays in range.
    w.Write(IsDefault() ? m_name.substr(1) : m_name);
    w.Write(u"=\"");
    w.Write(m_value);
    w.Write(u'"');
}

void ndPrm::WriteAsEML(ndWriter& w, int compact) const
{
    // An empty name does not count as default, so "=" is still written before its value.
    if (!IsDefault())
    {
        w.Write(m_name);
        w.Write(compact ? u"=" : u" = ");
    }
    WriteValue(w);
}

void ndParamEx::WriteAsEML(ndWriter& w, int) const
{
    // Neither the compact argument nor the "*" rule applies: the name is written in full, whatever
    // it begins with.
    w.Write(GetName());
    WriteValue(w);
}

// ---------------------------------------------------------------- nodes

void ndList::WriteAsEML(ndWriter& w, int level) const
{
    for (ndItem* item = m_pFirst; item; item = item->next())
    {
        // Each node gets its own pair, so two inline children come out as "{a}{b}".
        if (level < 0) w.Write(u'{');
        item->WriteAsEML(w, level);
        if (level < 0) w.Write(u'}');
    }
}

void ndList::WriteAsXML(ndWriter& w, int level) const
{
    for (ndItem* item = m_pFirst; item; item = item->next())
        item->WriteAsXML(w, level);
}

void ndTxt::WriteAsEML(ndWriter& w, int) const
{
    w.Write(m_text);
}

void ndTxt::WriteAsXML(ndWriter& w, int level) const
{
    // Text inside an ndLine does not come here, because the line writes its nodes in EML form. The
    // text's line is left open for the next NewLine to end.
    w.NewLine(level, 0);
    w.Write(m_text);
}

void ndTag::WriteCmd(ndWriter& w, int) const
{
    if (Is(ND_BRACKETED)) w.Write(u'[');
    w.Write(m_name);
    if (Is(ND_BRACKETED)) w.Write(u']');
}

void ndTag::WriteAsEML(ndWriter& w, int level) const
{
    if (level >= 0)
    {
        w.NewLine(level, Is(ND_BLANK_BEFORE));
        // WriteCmd is virtual, which lets ndCmd and ndVrb reuse this block layout with their own
        // command part.
        WriteCmd(w, level);
        w.NewLine(0, Is(ND_BLANK_AFTER));
        return;
    }
    if (Is(ND_NEW_LINE | ND_NEW_LINE2)) w.NewLine(level, Is(ND_NEW_LINE2));
    WriteCmd(w, level);
    if (next()) w.CheckWriteAfterCmd(next());
}

void ndTag::WriteAsXML(ndWriter& w, int level) const
{
    w.NewLine(level, 0);
    w.Write(u'<');
    w.Write(m_name);
    w.Write(u"/>");
}

WCHAR ndLine::GetFirstChar() const
{
    return m_nodes.first() ? m_nodes.first()->GetFirstChar() : 0;
}

void ndLine::WriteAsEML(ndWriter& w, int level) const
{
    if (level < 0)
    {
        for (ndItem* item = m_nodes.first(); item; item = item->next())
            item->WriteAsEML(w, level);
        return;
    }
    // The nodes receive the level negated, which keeps them inline. Level 0 has no negative form
    // and would mean block layout again, so -1 stands in for it.
    w.NewLine(level, 0);
    // The mark also gives the line a counted character. Without it the closing NewLine would see
    // an empty line, write no line end, and the line would vanish from the output.
    if (IsEmpty())
        w.Write(u'`');
    else
        for (ndItem* item = m_nodes.first(); item; item = item->next())
            item->WriteAsEML(w, level ? -level : -1);
    w.NewLine(0, 0);
}

void ndCmd::WritePrm(ndWriter& w, int level) const
{
    if (!m_pFirst) return;
    const bool block = level >= 0;
    if (Is(ND_BRACKETED))
    {
        // Every parameter, the first included, follows a comma, since the name stands before them
        // in the same brackets: "[p,a=1,b=2]" inline. This flag is tested first and so wins over
        // ND_PARAM_LINES.
        for (ndPrm* p = m_pFirst; p; p = p->m_pNext)
        {
            w.Write(block ? u", " : u",");
            p->WriteAsEML(w, 1);
        }
        return;
    }
    if (Is(ND_PARAM_LINES))
    {
        w.NewLine(level, 0);
        w.Write(u" <");
        for (ndPrm* p = m_pFirst; p; p = p->m_pNext)
        {
            // One parameter to a line, one tab deeper than the brackets in block layout, in the
            // spaced form "a = 1", with a comma after all but the last.
            w.NewLine(level + 1, 0);
            p->WriteAsEML(w, 0);
            if (p->m_pNext) w.Write(u',');
        }
        w.NewLine(level, 0);
        w.Write(u'>');
        return;
    }
    // The same two parameters give "p <a=1, b=2>" in block layout and "p<a=1,b=2>" inline.
    w.Write(block ? u" <" : u"<");
    for (ndPrm* p = m_pFirst; p; p = p->m_pNext)
    {
        if (p != m_pFirst) w.Write(block ? u", " : u",");
        p->WriteAsEML(w, 1);
    }
    w.Write(u'>');
}

void ndCmd::WritePrmXML(ndWriter& w) const
{
    for (ndPrm* p = m_pFirst; p; p = p->m_pNext)
        p->WriteAsXML(w);
}

void ndCmd::WriteCmd(ndWriter& w, int level) const
{
    // The base version would close the bracket right after the name; here "]" has to follow the
    // parameters. The star is not written in this form.
    if (Is(ND_BRACKETED))
    {
        w.Write(u'[');
        w.Write(GetName());
        WritePrm(w, level);
        w.Write(u']');
        return;
    }
    w.Write(GetName());
    if (Is(ND_STAR)) w.Write(u'*');
    WritePrm(w, level);
}

void ndCmd::WriteAsEML(ndWriter& w, int level) const
{
    if (level >= 0)
    {
        ndTag::WriteAsEML(w, level);
        return;
    }
    if (Is(ND_NEW_LINE | ND_NEW_LINE2)) w.NewLine(level, Is(ND_NEW_LINE2));
    WriteCmd(w, level);
    // A parameter list ends in ">", which nothing can join.
    if (next() && IsCmdOnly()) w.CheckWriteAfterCmd(next());
}

void ndCmd::WriteAsXML(ndWriter& w, int level) const
{
    w.NewLine(level, 0);
    w.Write(u'<');
    w.Write(GetName());
    WritePrmXML(w);
    w.Write(u"/>");
}

void ndVrb::WriteCmd(ndWriter& w, int level) const
{
    w.Write(m_verb);
    w.Write(u' ');
    ndCmd::WriteCmd(w, level);
}

// The verb becomes the element and the name an attribute: verb "v" with name "p" gives <v
// element="p"/>.
void ndVrb::WriteAsXML(ndWriter& w, int level) const
{
    w.NewLine(level, 0);
    w.Write(u'<');
    w.Write(m_verb);
    w.Write(u" element=\"");
    w.Write(GetName());
    w.Write(u'"');
    WritePrmXML(w);
    w.Write(u"/>");
}

void ndNode::WriteAsEML(ndWriter& w, int level) const
{
    const bool block = level >= 0;
    if (block)
        w.NewLine(level, Is(ND_BLANK_BEFORE));
    else if (Is(ND_NEW_LINE | ND_NEW_LINE2))
        w.NewLine(level, Is(ND_NEW_LINE2));

    // A starred node is a heading: in block layout its children follow on the lines below at the
    // same level, without braces. ND_BRACE_BLOCK is not looked at in this branch.
    if (Is(ND_STAR))
    {
        if (block) w.NewLine(level, 0);
        WriteCmd(w, level);
        if (block) w.NewLine(level, 0);
        m_children.WriteAsEML(w, level);
    }
    else
    {
        WriteCmd(w, level);
        if (!m_children.IsEmpty())
        {
            if (!block)
                m_children.WriteAsEML(w, level);
            else if (Is(ND_BRACE_BLOCK))
            {
                const ndItem* first = m_children.first();
                const ndLine* line = dynamic_cast<const ndLine*>(first);
                // A body of exactly one empty line shrinks to " {}". The cast yields null for a
                // child that is not a line, which then takes the full form.
                if (line && line->IsEmpty() && !first->next())
                    w.Write(u" {}");
                else
                {
                    w.NewLine(level, 0);
                    w.Write(u'{');
                    w.NewLine(level, 0);
                    m_children.WriteAsEML(w, level + 1);
                    w.NewLine(level, 0);
                    w.Write(u'}');
                }
            }
            else
            {
                w.Write(u'{');
                // Level 0 drops the indentation of the body. A line child starts and ends its own
                // line, giving "p{", the text and "}" on three lines, while a bare text child
                // stays between the braces.
                m_children.WriteAsEML(w, 0);
                w.Write(u'}');
            }
        }
        else if (!block && IsCmdOnly() && next())
            w.CheckWriteAfterCmd(next());
    }
    if (block) w.NewLine(0, Is(ND_BLANK_AFTER));
}

void ndNode::WriteAsXML(ndWriter& w, int level) const
{
    w.NewLine(level, 0);
    w.Write(u'<');
    w.Write(GetName());
    WritePrmXML(w);
    if (m_children.IsEmpty())
    {
        w.Write(u"/>");
        return;
    }
    w.Write(u'>');
    m_children.WriteAsXML(w, level + 1);
    // Ends the line a text child leaves open. After an ndLine, which ends its own, this only sets
    // the tabs for the closing tag.
    w.NewLine(level, 0);
    w.Write(u"</");
    w.Write(GetName());
    w.Write(u'>');
}

void ndEnv::WriteAsEML(ndWriter& w, int level) const
{
    // The separator already leaves a fresh line without tabs, so "begin" then starts at the left
    // edge whatever the level.
    if (Is(ND_SEPARATED))
        w.WriteSparator(nullptr);
    else
        w.NewLine(level, Is(ND_BLANK_BEFORE));
    w.Write(u"begin ");
    WriteCmd(w, level);
    w.NewLine(level, Is(ND_BLANK_AFTER_BEGIN));
    GetChildren().WriteAsEML(w, Is(ND_INDENT_BODY) ? level + 1 : level);
    w.NewLine(level, Is(ND_BLANK_BEFORE_END));
    w.Write(u"end ");
    // Only the name is repeated, without star or parameters.
    w.Write(GetName());
    // The closing separator belongs to the last sibling alone. Three separated environments in a
    // row give "[ 1 ]", "[ 2 ]" and "[ 3 ]" before them and one "[End]" after the third.
    if (Is(ND_SEPARATED) && !next())
        w.WriteSparator(u"[End]");
    else
        w.NewLine(0, Is(ND_BLANK_AFTER));
}
