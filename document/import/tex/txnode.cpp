/*
 * Implements the node tree that the parser fills and the output pass walks. The Append methods of
 * a command create a node, set its owner and put it at the end of the child list, while
 * CheckReturn decides whether an incoming token closes the command and clears the open flag when
 * it does. How a command closed is left behind in its id and parameter string, which the parser
 * reads after the nested read. The lookup methods then answer questions about the children.
 */
#include "document/import/tex/txnode.h"
#include "document/import/tex/txhint.h"
#include <gdiplus.h>

const WCHAR txNode::class_name[] = u"txNode";
const WCHAR txCmdItem::class_name[] = u"txCmdItem";
const WCHAR txContent::class_name[] = u"txContent";
const WCHAR txMark::class_name[] = u"txMark";
const WCHAR txHint::class_name[] = u"txHint";
const WCHAR txBreak::class_name[] = u"txBreak";
const WCHAR txParam::class_name[] = u"txParam";
const WCHAR txImage::class_name[] = u"txImage";

ZOBJECT_IDENTITY(txNode, zObject)
ZOBJECT_IDENTITY(txCmdItem, txNode)
ZOBJECT_IDENTITY(txContent, txNode)
ZOBJECT_IDENTITY(txMark, txNode)
ZOBJECT_IDENTITY(txHint, txNode)
ZOBJECT_IDENTITY(txBreak, txNode)
ZOBJECT_IDENTITY(txParam, txNode)
ZOBJECT_IDENTITY(txImage, txNode)

namespace
{
// The diagnostic line of a node; the walk keeps it to itself.
void FormatDumpLine(const WCHAR* prefix, const WCHAR* what, const WCHAR* detail)
{
    zwstr line(prefix ? prefix : u"");
    line << what << u" " << (detail ? detail : u"");
    (void)line;
}
} // namespace

void txNode::dump_all(const WCHAR*) const {}

void txContent::dump_all(const WCHAR* prefix) const
{
    FormatDumpLine(prefix, u"text", m_text);
}

void txMark::dump_all(const WCHAR* prefix) const
{
    const WCHAR s[2] = {m_ch, 0};
    FormatDumpLine(prefix, u"mark", s);
}

void txBreak::dump_all(const WCHAR* prefix) const
{
    FormatDumpLine(prefix, IsReturn() ? u"return" : u"newline", nullptr);
}

void txParam::dump_all(const WCHAR* prefix) const
{
    FormatDumpLine(prefix, m_nOptional ? u"[param]" : u"{param}", m_text);
}

void txHint::dump_all(const WCHAR* prefix) const
{
    zwstr run;
    AppendTo(run);
    FormatDumpLine(prefix, u"hint", run);
}

txImage::~txImage()
{
    delete m_pImage;
}

// Clearing the field is what passes ownership: the destructor then deletes null, which does
// nothing. A second call returns null.
Gdiplus::Image* txImage::TakeImage()
{
    Gdiplus::Image* p = m_pImage;
    m_pImage = nullptr;
    return p;
}

txCmdItem::txCmdItem(const WCHAR* name, TXCMD_INFO info)
    : m_wID(info.GetID()), m_wKind((WORD)info.GetKind()), m_name(name ? name : u"")
{
    m_dwFlags = 0;
}

void txCmdItem::dump_all(const WCHAR* prefix) const
{
    FormatDumpLine(prefix, m_name, m_param);
    zwstr deeper(prefix ? prefix : u"");
    deeper << u"   ";
    EnumChild(
        [&](txNode* n)
        {
            n->dump_all(deeper);
            return 1;
        },
        0);
}

// Returns 0 when no plain brace is pending, which tells the parser that the } belongs to the
// command itself. In {a{b}c} the inner pair raises and lowers the count, so the last } finds 0 and
// closes the box.
int txCmdItem::DecBrackets()
{
    if (m_wBrackets == 0) return 0;
    m_wBrackets--;
    return 1;
}

// Turns a finished \begin command into a matrix; the environment name, such as pmatrix, is copied
// from the parameter into the name.
void txCmdItem::SetAsMatrix(int columns, int rows)
{
    m_wColumns = (WORD)columns;
    m_wRows = (WORD)rows;
    m_wID = TXID_MATRIX;
    m_wKind = 2;
    m_name = m_param;
}

// Joins the parameter nodes with commas and empties the child list, which is then free for the
// content. \begin{array}{cc} gives array,cc here.
void txCmdItem::TransferParams()
{
    for (txNode* n = GetFirst(); n; n = n->Next())
    {
        if (const txParam* p = tx_cast<txParam>(n))
        {
            if (!m_param.IsEmpty()) m_param += u',';
            m_param += p->GetText();
        }
    }
    m_children.RemoveAllItems();
}

// Matches the environment name and tells what follows it: . for an exact match, * for a starred
// form, a comma for further parameters. Asked for array, the string array,cc gives a comma and
// arrays gives 0.
WCHAR txCmdItem::Is(const WCHAR* name) const
{
    if (m_wID != TXID_BEGIN || !name) return 0;
    const int n = unicode_string_manager::StrLen(name);
    if (m_param.GetLength() < n) return 0;
    for (int i = 0; i < n; i++)
        if (m_param[i] != name[i]) return 0;
    if (m_param.GetLength() == n) return u'.';
    const WCHAR next = m_param[n];
    return (next == u'*' || next == u',') ? next : 0;
}

int txCmdItem::CheckReturn(WORD id, const WCHAR* text)
{
    if (!IsOpen()) return 0;
    const zwstr t(text ? text : u"");
    int closes = 0;
    switch (m_wID)
    {
    case TXID_BEGIN:
        // The stored string may go on after the name, as array,cc does for \end{array}, so the
        // result is measured against the length of the \end text. An empty text never closes.
        closes = id == TXID_END && !t.IsEmpty() && m_param.CompareFromFirst(t) == t.GetLength();
        break;
    case TXID_LEFT:
        closes = id == TXID_RIGHT && t.GetLength() == 1;
        // The closing delimiter joins the opening one, so ( and ) leave () in the parameter.
        if (closes) m_param += t[0];
        break;
    case TXID_ELEMENT:
        if (id == TXID_END && t == m_param.GetString())
            m_wID = TXID_ELEMENT_END, closes = 1;
        else if (id == TXID_ELEMENT && t == u"&")
            m_wID = TXID_ELEMENT_COL, closes = 1;
        else if (id == TXID_ELEMENT && t == u"\\")
            m_wID = TXID_ELEMENT_ROW, closes = 1;
        break;
    default:
        closes = id == m_wID;
        break;
    }
    if (closes) ClearFlags(TXN_OPEN);
    return closes ? 1 : 0;
}

void txCmdItem::AdoptNode(txNode* node)
{
    node->SetOwner(this);
    m_children.Append(node);
}

txCmdItem* txCmdItem::AppendCmdItem(const WCHAR* name, TXCMD_INFO info)
{
    return Adopt(new txCmdItem(name, info));
}

txNode* txCmdItem::AppendBreak(int isReturn)
{
    return Adopt(new txBreak(isReturn));
}

txNode* txCmdItem::AppenParam(const WCHAR* text, int optional)
{
    return Adopt(new txParam(text, optional));
}

txNode* txCmdItem::AppendMark(WCHAR c)
{
    return Adopt(new txMark(c));
}

txHint* txCmdItem::AppendHint(WCHAR c, int count, int pos)
{
    txHint* h = new txHint(c, count);
    if (pos) h->SetPos(pos);
    return Adopt(h);
}

txNode* txCmdItem::AppendImage(Gdiplus::Image* picture)
{
    return Adopt(new txImage(picture));
}

txContent* txCmdItem::AppendContent(WCHAR c)
{
    const WCHAR s[2] = {c, 0};
    return AppendContent(s);
}

txContent* txCmdItem::AppendContent(const WCHAR* text)
{
    // Text that follows text extends the same node, so IsOneChar can rely on finding a run in one
    // piece. The node returned may therefore be an older one with text in front.
    if (txContent* last = tx_cast<txContent>(GetLast()))
    {
        last->GetText() += text;
        return last;
    }
    return Adopt(new txContent(text));
}

int txCmdItem::EnumChild(const std::function<int(txNode*)>& fn, int reverse) const
{
    for (txNode* n = reverse ? GetLast() : GetFirst(); n;)
    {
        // Taken before the call, so the callback may remove n itself, but not the sibling that
        // comes next.
        txNode* next = reverse ? n->Back() : n->Next();
        if (!fn(n)) return 0;
        n = next;
    }
    return 1;
}

int txCmdItem::GetBoxCount() const
{
    int count = 0;
    for (txNode* n = GetFirst(); n; n = n->Next())
        if (const txCmdItem* c = tx_cast<txCmdItem>(n))
            if (c->GetCmdID() == TXID_BOX) count++;
    return count;
}

WCHAR txCmdItem::IsOneChar() const
{
    if (GetChildCount() != 1) return 0;
    const txNode* n = GetFirst();
    if (const txContent* t = tx_cast<txContent>(n))
        return t->GetText().GetLength() == 1 ? t->GetText()[0] : 0;
    if (const txCmdItem* c = tx_cast<txCmdItem>(n))
        if (c->GetCmdID() == TXID_BOX) return c->IsOneChar();
    return 0;
}

// Starts from the first child even if this command has others; each group on the way must hold
// exactly one node, else the result is null.
const txNode* txCmdItem::SingletonEnd() const
{
    const txNode* n = GetFirst();
    while (const txCmdItem* c = tx_cast<txCmdItem>(n))
    {
        if (c->GetCmdID() != TXID_BOX) break;
        if (c->GetChildCount() != 1) return nullptr;
        n = c->GetFirst();
    }
    return n;
}

txCmdItem* txCmdItem::GetSingletonCmd() const
{
    const txCmdItem* c = tx_cast<txCmdItem>(SingletonEnd());
    return c && c->GetCmdID() != TXID_BOX ? const_cast<txCmdItem*>(c) : nullptr;
}

// Leaves str alone when the chain does not end in text, but overwrites it when that text is empty,
// although the result is 0 in both cases.
int txCmdItem::GetSingletonString(zwstr& str) const
{
    const txContent* t = tx_cast<txContent>(SingletonEnd());
    if (!t) return 0;
    str = t->GetText();
    return t->GetText().IsEmpty() ? 0 : 1;
}
