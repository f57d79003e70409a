#pragma once
// EML nodes: the tree that documents, paragraphs and text build before a writer turns it into
// mark-up text. A sheet (ndSheet) creates every node and parameter and owns them all; the nodes
// only link to each other (siblings through next, children and parameters in lists). A line
// buffer (ndBuff) gathers the text of one line and turns it into text nodes between the inline
// nodes it is given.
//
// Every node writes itself in two forms through a writer (ndWriter): EML, the linear mark-up,
// where the level argument chooses block layout (0 or more: a fresh line with that many tabs)
// or inline layout (below 0: the current line; minus the level is the indentation an inline
// node uses when it must start a line), and an XML form of the same tree. The exact text is
// fixed, so that the same tree always writes the same characters; nothing is escaped.
//
// The sheet keeps its nodes in ordinary owned storage rather than a byte pool: the nodes still
// live exactly as long as the sheet.
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "base/znocopy.h"

class ndSheet;
class ndWriter;

// Layout flags of a node.
enum : DWORD
{
    ND_BLANK_BEFORE = 0x0001,
    ND_BLANK_AFTER = 0x0002,
    ND_BLANK_AFTER_BEGIN = 0x0004,
    ND_BLANK_BEFORE_END = 0x0008,
    ND_INDENT_BODY = 0x0010,
    ND_PARAM_LINES = 0x0020,
    ND_BRACE_BLOCK = 0x0040,
    ND_STAR = 0x0080,
    ND_SEPARATED = 0x0100,
    ND_PARAGRAPH_LINE = 0x0200,
    ND_BRACKETED = 0x0400,
    ND_NEW_LINE = 0x1000,
    ND_NEW_LINE2 = 0x2000,
};

class ndItem
{
public:
    ndItem() : m_pNext(nullptr), m_dwFlags(0) {}
    Z_NO_COPY(ndItem);
    virtual ~ndItem() {}

    virtual void WriteAsEML(ndWriter& w, int level) const = 0;
    virtual void WriteAsXML(ndWriter& w, int level) const = 0;
    // The first character the node writes (0 when none).
    virtual WCHAR GetFirstChar() const = 0;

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
    // Block layout writes each node at the level; inline layout each node in braces.
    void WriteAsEML(ndWriter& w, int level) const;
    void WriteAsXML(ndWriter& w, int level) const;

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
    int GetLenght() const { return (int)m_text.size(); }
    void WriteAsEML(ndWriter& w, int level) const override;
    void WriteAsXML(ndWriter& w, int level) const override;
    WCHAR GetFirstChar() const override { return m_text.empty() ? 0 : m_text[0]; }

private:
    std::u16string m_text;
};

// One parameter: a name and its value. A name that begins with "*" marks the default
// (positional) parameter: EML writes only its value, XML its name without the "*".
class ndPrm
{
public:
    ndPrm(std::u16string name, std::u16string value) : m_pNext(nullptr), m_name(std::move(name)), m_value(std::move(value))
    {
    }
    Z_NO_COPY(ndPrm);
    virtual ~ndPrm() {}

    const std::u16string& GetName() const { return m_name; }
    const std::u16string& GetValue() const { return m_value; }
    int IsDefault() const { return !m_name.empty() && m_name[0] == u'*' ? 1 : 0; }

    // A blank, the name without "*", ="value".
    virtual void WriteAsXML(ndWriter& w) const;
    // compact: name=value, else name = value; a default parameter writes its value alone.
    virtual void WriteAsEML(ndWriter& w, int compact) const;

    // Borrowed.
    ndPrm* m_pNext;

protected:
    virtual void WriteValue(ndWriter& w) const;

private:
    std::u16string m_name;
    std::u16string m_value;
};

// A parameter whose value is written in double quotes (never escaped).
class ndStrPrm : public ndPrm
{
public:
    using ndPrm::ndPrm;

protected:
    void WriteValue(ndWriter& w) const override;
};

// A name followed by a coordinate list, with nothing between them ("rc(0,0)").
class ndParamEx : public ndPrm
{
public:
    using ndPrm::ndPrm;
    void WriteAsEML(ndWriter& w, int compact) const override;
};

// A bare command word.
class ndTag : public ndItem
{
public:
    explicit ndTag(std::u16string name) : m_name(std::move(name)) {}
    const std::u16string& GetName() const { return m_name; }
    int IsCmd(const WCHAR* text) const { return m_name == (text ? text : u""); }
    void WriteAsEML(ndWriter& w, int level) const override;
    void WriteAsXML(ndWriter& w, int level) const override;
    WCHAR GetFirstChar() const override { return m_name.empty() ? 0 : m_name[0]; }
    // The command part: the name, bracketed with flag 0x0400.
    virtual void WriteCmd(ndWriter& w, int level) const;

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
    // Block layout: its nodes inline on a line of their own (an empty line is a lone "`").
    void WriteAsEML(ndWriter& w, int level) const override;
    // Lines stay EML inside the XML form.
    void WriteAsXML(ndWriter& w, int level) const override { WriteAsEML(w, level); }
    WCHAR GetFirstChar() const override;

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
    // The number with the unit suffix of ndSheet::string.
    void AddPrm(ndSheet* sheet, const WCHAR* name, int value, int unit);
    void AddPrm(ndSheet* sheet, const WCHAR* name, float value, int unit);
    void AddPrm(ndSheet* sheet, const WCHAR* name, WCHAR ch);
    // The value "#" and n in decimal / "#" and the text.
    void AddIdx(ndSheet* sheet, const WCHAR* name, WORD n);
    void AddIdx(ndSheet* sheet, const WCHAR* name, const WCHAR* text);
    // A coordinate list after the name: "(x,y)", or "x,y" in an XML-mode sheet, then the unit.
    void AddPrmEx(ndSheet* sheet, const WCHAR* name, int x, int y, int unit);
    void AddPrmEx(ndSheet* sheet, const WCHAR* name, int a, int b, int c, int d, int unit);
    ndPrm* GetFirstPrm() const { return m_pFirst; }
    int GetPrmCount() const;
    int IsCmdOnly() const { return m_pFirst ? 0 : 1; }

    void WriteAsEML(ndWriter& w, int level) const override;
    void WriteAsXML(ndWriter& w, int level) const override;
    void WriteCmd(ndWriter& w, int level) const override;

protected:
    void WritePrm(ndWriter& w, int level) const;
    // Each parameter's XML form.
    void WritePrmXML(ndWriter& w) const;

private:
    // Borrowed from the sheet.
    ndPrm* m_pFirst = nullptr;
    ndPrm* m_pLast = nullptr;
};

// A declaration: the verb, then the command form ("#declare p <...>").
class ndVrb : public ndCmd
{
public:
    ndVrb(std::u16string verb, std::u16string name) : ndCmd(std::move(name)), m_verb(std::move(verb)) {}
    const std::u16string& GetVerb() const { return m_verb; }
    void WriteAsXML(ndWriter& w, int level) const override;
    void WriteCmd(ndWriter& w, int level) const override;

private:
    std::u16string m_verb;
};

// A command with a body of child nodes, usually lines.
class ndNode : public ndCmd
{
public:
    using ndCmd::ndCmd;
    void AddNode(ndItem* item) { m_children.Add(item); }
    const ndList& GetChildren() const { return m_children; }
    int IsEmpty() const { return m_children.IsEmpty(); }
    ndItem* last() const { return m_children.last(); }
    void WriteAsEML(ndWriter& w, int level) const override;
    void WriteAsXML(ndWriter& w, int level) const override;

private:
    ndList m_children;
};

// An environment: "begin" name and parameters, the body, "end" name.
class ndEnv : public ndNode
{
public:
    using ndNode::ndNode;
    void WriteAsEML(ndWriter& w, int level) const override;
};

// The text a tree writes: UTF-16 code units with LF line ends, no byte-order mark. Line ends,
// indentation tabs and separator lines go straight into the output; everything else goes
// through Write and is counted in the current line's length, which decides whether a line end
// or a blank line is due.
class ndWriter
{
public:
    ndWriter() = default;
    Z_NO_COPY(ndWriter);

    void Write(WCHAR c);
    void Write(const WCHAR* text);
    void Write(const WCHAR* text, DWORD n);
    void Write(const std::u16string& text) { Write(text.data(), (DWORD)text.size()); }
    // Ends a line that holds counted characters; with blank (and level 0 or more) one blank
    // line after a non-empty line; then tops the indentation up to |level| tabs.
    void NewLine(int level, int blank);
    // 31 dashes, the label, 31 dashes; a null label numbers the separator "[ n ]" and is
    // preceded by a blank line after a non-empty line.
    void WriteSparator(const WCHAR* label);
    // A back-quote between a command word and a following letter, which would join them.
    void CheckWriteAfterCmd(const ndItem* next);
    // A line feed (10) while nothing was written.
    WCHAR GetLastWrittenChar() const { return m_out.empty() ? (WCHAR)10 : m_out.back(); }
    int GetCharCountInLine() const { return m_nCurLen; }
    // The output; zero-terminated as a C string whether or not a zero was written.
    const WCHAR* GetData() const { return m_out.c_str(); }
    // Code units written, a written zero included.
    int GetLength() const { return (int)m_out.size(); }

private:
    void EndLine();

    int m_nSeparators = 0;
    int m_nIndent = 0;
    int m_nPrevLen = 0;
    int m_nCurLen = 0;
    std::u16string m_out;
};

class ndSheet
{
public:
    explicit ndSheet(int mode) : m_nMode(mode) {}
    Z_NO_COPY(ndSheet);

    int IsXmlMode() const { return m_nMode; }
    int IsWriteDefault() const { return 1; }
    // "%d" / "%f" (six decimals), then the unit: 1 "mm", 2 "cm", 3 "ch", 4 "pt", 5 "%".
    static std::u16string string(int value, int unit);
    static std::u16string string(float value, int unit);
    // Line flag 0x0200 marks a paragraph line.
    ndLine* new_line(int paragraph);
    ndTxt* new_txt(const WCHAR* text, int n);
    ndTag* new_tag(const WCHAR* name);
    ndCmd* new_cmd(const WCHAR* name);
    ndNode* new_nod(const WCHAR* name);
    ndEnv* new_env(const WCHAR* name);
    ndVrb* new_verb(const WCHAR* verb, const WCHAR* name);
    // An ndStrPrm when quoted is not 0, else an ndPrm.
    ndPrm* new_prm(const WCHAR* name, const WCHAR* value, int quoted);
    ndParamEx* new_prm_ex(const WCHAR* name, const WCHAR* value);

private:
    template <class T> T* Keep(T* item)
    {
        m_items.emplace_back(item);
        return item;
    }
    template <class T> T* KeepPrm(T* prm)
    {
        m_params.emplace_back(prm);
        return prm;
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
    Z_NO_COPY(ndBuff);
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
    // The last object of a run merged into an earlier object's node: the objects up to it
    // write nothing, and it clears the mark. Null when nothing is skipped.
    const void* GetSkipTarget() const { return m_pSkipTarget; }
    void SetSkipTarget(const void* last) { m_pSkipTarget = last; }

private:
    ndSheet* m_pSheet;
    ndLine* m_pLine;
    std::u16string m_text;
    const void* m_pSkipTarget = nullptr;
};
