// EML nodes, the node sheet and the line buffer.
#include "document/import/ndnode.h"
#include "base/zstring.h"

namespace
{
std::u16string NodeText(const WCHAR* s)
{
    return s ? std::u16string(s) : std::u16string();
}

// Links item behind last of a list chained through m_pNext.
template <class T> void LinkLast(T*& first, T*& last, T* item)
{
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
    if (sheet) AddParam(sheet->new_prm(name, value, quoted));
}

void ndCmd::AddIdx(ndSheet* sheet, const WCHAR* name, WORD n)
{
    zwstr text;
    text.Format(u"%d", (int)n);
    AddIdx(sheet, name, text);
}

void ndCmd::AddIdx(ndSheet* sheet, const WCHAR* name, const WCHAR* text)
{
    const std::u16string value = u"#" + NodeText(text);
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

ndPrm* ndSheet::new_prm(const WCHAR* name, const WCHAR* value, int quoted)
{
    m_params.emplace_back(new ndPrm(NodeText(name), NodeText(value), quoted));
    return m_params.back().get();
}

// ---------------------------------------------------------------- line buffer

void ndBuff::AddText(const WCHAR* text, int n)
{
    if (text && n > 0) m_text.append(text, (size_t)n);
}

void ndBuff::FlushText(int protect)
{
    if (m_text.empty()) return;
    if (protect && (m_text.back() == u' ' || m_text.back() == u'\t')) m_text.push_back(u'`');
    if (m_pSheet && m_pLine) m_pLine->AddNode(m_pSheet->new_txt(m_text.data(), (int)m_text.size()));
    m_text.clear();
}

ndTag* ndBuff::NewTag(const WCHAR* name)
{
    ndTag* tag = m_pSheet ? m_pSheet->new_tag(name) : nullptr;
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
