/*
 * Declares the node classes of the parsed tree and the checked cast between them. A node sits in
 * its owner's list and keeps a plain pointer back to the owner; of the classes here the command
 * alone has children, and it makes them through its Append methods. Flags in the base class carry
 * state, such as whether a command is still open. Code that meets a node of unknown class goes
 * through tx_cast, which tests the class by name.
 */
#pragma once
// The tree the LaTeX and Markdown parser builds: commands (environments, groups, mathematics
// spans, the root) own their children; text runs, alignment marks, emphasis runs, line breaks,
// parameters and pictures are the leaves. Converted into the document afterwards.
#include <windows.h>
#include <functional>
#include "base/zlist.h"
#include "base/znocopy.h"
#include "base/zobject.h"
#include "base/zstring.h"
#include "document/import/tex/txcmdinfo.h"

namespace Gdiplus
{
class Image;
}

class txNode;
class txCmdItem;
class txHint;
typedef zList<txNode> txList;

class txNode : public zObject, public zItem<txNode>
{
public:
    txNode() = default;
    Z_NO_COPY(txNode);
    ~txNode() override = default;

    static const WCHAR class_name[];
    static const WCHAR* ID() { return class_name; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
    // One line per node of an indented tree; writes nothing anywhere.
    virtual void dump_all(const WCHAR* prefix) const;

    void SetFlags(DWORD bits) { m_dwFlags |= bits; }
    void ClearFlags(DWORD bits) { m_dwFlags &= ~bits; }
    // Gives the masked bits, not 0 or 1, so test the result for nonzero only.
    DWORD GetFlags(DWORD mask) const { return m_dwFlags & mask; }
    // Null for the root and for a command built outside the tree, such as the one that collects
    // the parameters of \end. ReadMarkdownRun takes a null owner to mean the top level.
    txCmdItem* GetOwner() const { return m_pOwner; }
    void SetOwner(txCmdItem* owner) { m_pOwner = owner; }

protected:
    DWORD m_dwFlags = 0;
    txCmdItem* m_pOwner = nullptr;
};

// A node class needs these declarations for tx_cast to work, plus its class_name and a
// ZOBJECT_IDENTITY line in the source file. Without its own ID a class would inherit the base
// name, and the cast would ask for the wrong class.
#define TXNODE_DECLARE_IDENTITY()                                                                            \
    static const WCHAR class_name[];                                                                         \
    static const WCHAR* ID()                                                                                 \
    {                                                                                                        \
        return class_name;                                                                                   \
    }                                                                                                        \
    int isOf(const WCHAR* name) const override;                                                              \
    int isKindOf(const WCHAR* name) const override;                                                          \
    const WCHAR* className() const override;

class txContent : public txNode
{
public:
    txContent() = default;
    explicit txContent(const WCHAR* text) : m_text(text) {}
    TXNODE_DECLARE_IDENTITY()
    void dump_all(const WCHAR* prefix) const override;
    zwstr& GetText() { return m_text; }
    const zwstr& GetText() const { return m_text; }

private:
    zwstr m_text;
};

class txMark : public txNode
{
public:
    explicit txMark(WCHAR c) : m_ch(c) {}
    TXNODE_DECLARE_IDENTITY()
    void dump_all(const WCHAR* prefix) const override;
    WCHAR GetMark() const { return m_ch; }

private:
    WCHAR m_ch;
};

class txBreak : public txNode
{
public:
    explicit txBreak(int isReturn)
    {
        if (isReturn) m_dwFlags |= TXN_RETURN;
    }
    TXNODE_DECLARE_IDENTITY()
    void dump_all(const WCHAR* prefix) const override;
    int IsReturn() const { return (m_dwFlags & TXN_RETURN) ? 1 : 0; }
    int IsNewline() const { return (m_dwFlags & TXN_RETURN) ? 0 : 1; }
};

class txParam : public txNode
{
public:
    txParam(const WCHAR* text, int optional) : m_nOptional(optional ? 1 : 0), m_text(text) {}
    TXNODE_DECLARE_IDENTITY()
    void dump_all(const WCHAR* prefix) const override;
    int IsOptional() const { return m_nOptional; }
    const zwstr& GetText() const { return m_text; }

private:
    int m_nOptional;
    zwstr m_text;
};

class txImage : public txNode
{
public:
    explicit txImage(Gdiplus::Image* picture) : m_pImage(picture) {}
    // Frees the picture unless TakeImage has handed it over. Defined in the source file because
    // Gdiplus::Image is only declared here, and delete needs the full class.
    ~txImage() override;
    TXNODE_DECLARE_IDENTITY()
    // Hands the picture over; the node no longer holds it.
    Gdiplus::Image* TakeImage();
    // Borrowed; null once TakeImage has been called.
    Gdiplus::Image* GetImage() const { return m_pImage; }

private:
    Gdiplus::Image* m_pImage;
};

class txCmdItem : public txNode
{
public:
    txCmdItem(const WCHAR* name, TXCMD_INFO info);
    TXNODE_DECLARE_IDENTITY()
    void dump_all(const WCHAR* prefix) const override;
    // The closing test: 1 (and the open flag cleared) when the token closes this command.
    virtual int CheckReturn(WORD id, const WCHAR* text);

    // The id can change after creation: the root gets its own, an optional box can become an
    // ordinary one, and the last row mark of a matrix can become its end.
    void ResetCmdID(WORD id) { m_wID = id; }
    WORD GetCmdID() const { return m_wID; }
    WORD GetType() const { return m_wKind; }
    const zwstr& GetComand() const { return m_name; }
    const zwstr& GetParam() const { return m_param; }
    zwstr& GetParamRef() { return m_param; }
    // Rows come first here and columns second, the reverse of SetAsMatrix; both are 0 until that
    // call.
    WORD GetParam1() const { return m_wRows; }
    WORD GetParam2() const { return m_wColumns; }
    int IsOpen() const { return GetFlags(TXN_OPEN) ? 1 : 0; }

    // Counts plain braces in the text, which get no node of their own.
    void IncBrackets() { m_wBrackets++; }
    int DecBrackets();
    void SetAsMatrix(int columns, int rows);
    void TransferParams();
    WCHAR Is(const WCHAR* name) const;

    txCmdItem* AppendCmdItem(const WCHAR* name, TXCMD_INFO info);
    txNode* AppendBreak(int isReturn);
    txNode* AppenParam(const WCHAR* text, int optional);
    txNode* AppendMark(WCHAR c);
    txHint* AppendHint(WCHAR c, int count, int pos);
    txNode* AppendImage(Gdiplus::Image* picture);
    txContent* AppendContent(WCHAR c);
    txContent* AppendContent(const WCHAR* text);

    txNode* GetFirst() const { return m_children.GetHead(); }
    txNode* GetLast() const { return m_children.GetTail(); }
    unsigned GetChildCount() const { return m_children.GetCount(); }
    // Gives direct access to the list; a node added this way would not get its owner set, as the
    // Append methods do.
    txList& GetChildren() { return m_children; }
    int EnumChild(const std::function<int(txNode*)>& fn, int reverse) const;
    int GetBoxCount() const;
    WCHAR IsOneChar() const;
    txCmdItem* GetSingletonCmd() const;
    int GetSingletonString(zwstr& str) const;

private:
    // The node becomes this command's last child; the node itself, for the Append steps.
    template <class T> T* Adopt(T* node)
    {
        AdoptNode(node);
        return node;
    }
    void AdoptNode(txNode* node);
    // The end of the chain of lone groups from this command's first child.
    const txNode* SingletonEnd() const;

    WORD m_wBrackets = 0;
    WORD m_wID;
    WORD m_wKind;
    WORD m_wRows = 0;
    WORD m_wColumns = 0;
    // Holds what the closing test needs: name and parameters for \begin, delimiters for \left, the
    // matrix name for a cell.
    zwstr m_param;
    zwstr m_name;
    txList m_children;
};

// The node's class when it is exactly C, else null.
template <class C> C* tx_cast(txNode* node)
{
    // A null node gives null, so the results of GetFirst, GetLast and Back can be passed in
    // directly.
    return node && node->isOf(C::ID()) ? static_cast<C*>(node) : nullptr;
}
template <class C> const C* tx_cast(const txNode* node)
{
    return node && node->isOf(C::ID()) ? static_cast<const C*>(node) : nullptr;
}
