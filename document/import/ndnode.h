#pragma once
// EML nodes: the tree that documents, paragraphs and text build before a writer turns it into
// mark-up text. A sheet (ndSheet) creates every node and parameter and owns them all; the nodes
// only link to each other (siblings through next, children and parameters in lists). A line
// buffer (ndBuff) gathers the text of one line and turns it into text nodes between the inline
// nodes it is given.
//
// This share holds what text and paragraphs build: lines, text runs, tags, commands and nodes
// with their parameters. The writer and the pool layout come with the mark-up's own unit.
#include <windows.h>
#include <memory>
#include <string>
#include <vector>

class ndSheet;

class ndItem
{
public:
    ndItem() : m_pNext(nullptr), m_dwFlags(0) {}
    ndItem(const ndItem&) = delete;
    ndItem& operator=(const ndItem&) = delete;
    virtual ~ndItem() {}

    void SetFlags(DWORD bits) { m_dwFlags |= bits; }
    int Is(DWORD bits) const { return (m_dwFlags & bits) ? 1 : 0; }
    ndItem* next() const { return m_pNext; }

    // Borrowed: the sheet owns every node.
    ndItem* m_pNext;
    DWORD m_dwFlags;
};

// A list of borrowed nodes linked through their next fields.
class ndList
{
public:
    void Add(ndItem* item);
    ndItem* first() const { return m_pFirst; }
    ndItem* last() const { return m_pLast; }
    int IsEmpty() const { return m_pFirst ? 0 : 1; }

private:
    ndItem* m_pFirst = nullptr;
    ndItem* m_pLast = nullptr;
};

// A run of text.
class ndTxt : public ndItem
{
public:
    explicit ndTxt(std::u16string text) : m_text(std::move(text)) {}
    const std::u16string& GetText() const { return m_text; }

private:
    std::u16string m_text;
};

// One parameter: a name ("*" first for the positional one) and its value.
class ndPrm
{
public:
    ndPrm(std::u16string name, std::u16string value, int quoted)
        : m_pNext(nullptr), m_name(std::move(name)), m_value(std::move(value)), m_bQuoted(quoted)
    {
    }
    ndPrm(const ndPrm&) = delete;
    ndPrm& operator=(const ndPrm&) = delete;

    const std::u16string& GetName() const { return m_name; }
    const std::u16string& GetValue() const { return m_value; }
    int IsQuoted() const { return m_bQuoted; }

    // Borrowed.
    ndPrm* m_pNext;

private:
    std::u16string m_name;
    std::u16string m_value;
    int m_bQuoted;
};

// A bare command word.
class ndTag : public ndItem
{
public:
    explicit ndTag(std::u16string name) : m_name(std::move(name)) {}
    const std::u16string& GetName() const { return m_name; }

private:
    std::u16string m_name;
};

// One line: text runs and inline nodes.
class ndLine : public ndItem
{
public:
    void AddNode(ndItem* item) { m_nodes.Add(item); }
    const ndList& GetNodes() const { return m_nodes; }
    int IsEmpty() const { return m_nodes.IsEmpty(); }

private:
    ndList m_nodes;
};

// A command with parameters.
class ndCmd : public ndTag
{
public:
    using ndTag::ndTag;
    void AddParam(ndPrm* prm);
    // Quoted when quoted is not 0.
    void AddPrm(ndSheet* sheet, const WCHAR* name, const WCHAR* value, int quoted);
    // The value "#" and n in decimal / "#" and the text.
    void AddIdx(ndSheet* sheet, const WCHAR* name, WORD n);
    void AddIdx(ndSheet* sheet, const WCHAR* name, const WCHAR* text);
    ndPrm* GetFirstPrm() const { return m_pFirst; }
    int GetPrmCount() const;

private:
    // Borrowed from the sheet.
    ndPrm* m_pFirst = nullptr;
    ndPrm* m_pLast = nullptr;
};

// A command with a body of child nodes, usually lines.
class ndNode : public ndCmd
{
public:
    using ndCmd::ndCmd;
    void AddNode(ndItem* item) { m_children.Add(item); }
    const ndList& GetChildren() const { return m_children; }
    int IsEmpty() const { return m_children.IsEmpty(); }

private:
    ndList m_children;
};

class ndSheet
{
public:
    explicit ndSheet(int mode) : m_nMode(mode) {}
    ndSheet(const ndSheet&) = delete;
    ndSheet& operator=(const ndSheet&) = delete;

    int IsXmlMode() const { return m_nMode; }
    // Line flag 0x0200 marks a paragraph line.
    ndLine* new_line(int paragraph);
    ndTxt* new_txt(const WCHAR* text, int n);
    ndTag* new_tag(const WCHAR* name);
    ndCmd* new_cmd(const WCHAR* name);
    ndNode* new_nod(const WCHAR* name);
    ndPrm* new_prm(const WCHAR* name, const WCHAR* value, int quoted);

private:
    template <class T> T* Keep(T* item)
    {
        m_items.emplace_back(item);
        return item;
    }

    int m_nMode;
    std::vector<std::unique_ptr<ndItem>> m_items;
    std::vector<std::unique_ptr<ndPrm>> m_params;
};

// The text gatherer of one line. The line and the sheet are borrowed; the pending text is owned
// and flushed into a text node before every node added and when the buffer closes.
class ndBuff
{
public:
    ndBuff(ndSheet* sheet, ndLine* line) : m_pSheet(sheet), m_pLine(line) {}
    ndBuff(const ndBuff&) = delete;
    ndBuff& operator=(const ndBuff&) = delete;
    // Flushes the pending text.
    ~ndBuff() { FlushText(0); }

    void AddChar(WCHAR c) { m_text.push_back(c); }
    void AddText(const WCHAR* text, int n);
    // The pending text becomes one text node; with protect set a final blank or tab is followed
    // by a grave accent first, so that it survives reading.
    void FlushText(int protect);
    ndTag* NewTag(const WCHAR* name);
    ndCmd* NewCmd(const WCHAR* name);
    ndNode* NewNode(const WCHAR* name);
    ndSheet* GetSheet() const { return m_pSheet; }

private:
    ndSheet* m_pSheet;
    ndLine* m_pLine;
    std::u16string m_text;
};
