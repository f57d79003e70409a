#pragma once
// The question-bank tree: the node data its items carry, the bank lists that name the bank
// files shown under the captions, and the functions that fill the tree, load a branch when it
// is first expanded and find the bank and the bank item behind a tree item or a tree path.
//
// One tree model serves the whole process. Every function that opens a bank opens it for the
// one operation and closes it before returning (or hands it to the caller to close).
#include <windows.h>
#include <functional>
#include <memory>
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/bank/esqitem.h"
#include "document/exam/marks/esexamitem.h"
#include "ui/controls/xtree.h"
#include "ui/controls/xtreeview.h"

// ---------------------------------------------------------------- node data

class epBankNode : public xItemData
{
public:
    ZOBJECT_IDENTITY_DECL(epBankNode);

    // 0 caption, 1 bank root, 2 subject, 3 folder, 5 question.
    virtual int GetNodeKind() const = 0;
    virtual zwstr GetText() const = 0;
};

class epBankCaption : public epBankNode
{
public:
    epBankCaption(const zwstr& text, int group) : m_strText(text), m_nGroup(group) {}
    ZOBJECT_IDENTITY_DECL(epBankCaption);
    int GetNodeKind() const override { return 0; }
    zwstr GetText() const override { return m_strText; }

    // -1 question centre, -2 online banks, -3 local banks.
    int GetGroup() const { return m_nGroup; }

private:
    zwstr m_strText;
    int m_nGroup;
};

class epBankData : public epBankNode
{
public:
    // Takes the item over.
    explicit epBankData(esQItem* item) : m_pItem(item) {}
    ZOBJECT_IDENTITY_DECL(epBankData);
    // By TYPE, then SERIAL; 0 against anything that is not bank data.
    int Compare(const xItemData* other) const override;
    int GetNodeKind() const override;
    zwstr GetText() const override { return m_pItem->GetTitle(); }

    esQItem* GetItem() const { return m_pItem.get(); }

private:
    std::unique_ptr<esQItem> m_pItem;
};

class epSourceFile;

class epBankRoot : public epBankData
{
public:
    epBankRoot(esQItem* item, int userId, epSourceFile* entry) : epBankData(item), m_nUserID(userId), m_pEntry(entry) {}
    ZOBJECT_IDENTITY_DECL(epBankRoot);
    int GetNodeKind() const override { return 1; }

    int GetUserID() const { return m_nUserID; }
    // The list entry naming the bank file; not owned.
    epSourceFile* GetEntry() const { return m_pEntry; }

private:
    int m_nUserID;
    epSourceFile* m_pEntry;
};

// ---------------------------------------------------------------- bank lists

class epSourceList;

class epSourceFile
{
public:
    explicit epSourceFile(const zwstr& path) : m_strPath(path) {}
    const zwstr& GetPath() const { return m_strPath; }
    epSourceList* GetOwner() const { return m_pOwner; }
    epSourceFile* GetNext() const { return m_pNext; }

private:
    friend class epSourceList;
    epSourceFile* m_pNext = nullptr;
    zwstr m_strPath;
    epSourceList* m_pOwner = nullptr;
};

// The bank files shown under one caption, kept in a list file of the data folder. Reading skips
// files that are missing; showing drops entries whose bank does not open from the list in memory,
// and the file keeps them until the list is next saved.
class epSourceList
{
public:
    epSourceList(const zwstr& folder, const zwstr& fileName);
    ~epSourceList();
    Z_NO_COPY(epSourceList);

    // The entry whose path equals path ignoring case, or null.
    epSourceFile* Find(const zwstr& path) const;
    // Appends and takes the entry; 0 (entry not kept, caller deletes it) for a known path.
    int Add(epSourceFile* entry);
    // Unlinks and deletes; 1 when it was in the list.
    int Remove(epSourceFile* entry);
    void Clear();
    epSourceFile* GetHead() const { return m_pHead; }
    int GetCount() const;

    // Reads the list file. A file that is missing, truncated or damaged leaves the list empty
    // (and the file as it is).
    void Load();
    // Writes the list file whole or not at all; 1 when written.
    int Save();
    // Load, then offers each entry to accept (which shows it) and removes the entries it refuses.
    // The removal is not saved.
    void LoadAndFilter(const std::function<int(epSourceFile*)>& accept);

    // The data folder ("<data>/QBank/"), empty while there is none; the list file's path.
    const zwstr& GetDataFolder();
    zwstr GetListPath();

    // The list as its file stores it (storing archives), or back (loading ones). Reading raises
    // the memory exception on damage; nothing is changed then.
    void Serialize(zArchive& ar);
    void Write(zArchive& ar);
    void Read(zArchive& ar);

private:
    zwstr m_strFolder;
    zwstr m_strFileName;
    zwstr m_strDataFolder;
    int m_bDataFolderKnown = 0;
    epSourceFile* m_pHead = nullptr;
    epSourceFile* m_pTail = nullptr;
};

// ---------------------------------------------------------------- the tree

// The process-wide model of the bank tree.
xTree& epGetBankTree();

// Image numbers of the tree's items.
enum
{
    kBankImageCentre = 13,
    kBankImageOnline = 15,
    kBankImagePrivate = 16,
    kBankImageLocalCaption = 17,
    kBankImageLocal = 18,
    kBankImageSubject = 19,
    kBankImageFolder = 21,
    kBankImageQuestion = 25,
};

// Captions and the banks of both lists, when the view's tree is empty; then refreshes the view.
void FillBankTree(xTreeView* view, epSourceList& privateList, epSourceList& localList);
// Opens the entry's bank and adds its root at the top level (selected); null when it does not open.
xTreeItem* AddBankRoot(xTreeView* view, epSourceFile* entry, int image);
// A tree item for one bank item under parent (takes the item over).
xTreeItem* AddChildItem(xTreeView* view, xTreeItem* parent, esQItem* item);
void SetItemIcon(xTreeView* view, xTreeItem* item);
// Loads the children of a bank item on its first expansion; 1 when loaded.
int LoadChildren(xTreeView* view, xTreeItem* item);
// The node data of an item as the given class, or null.
epBankCaption* GetBankCaption(const xTreeItem* item);
epBankData* GetBankData(const xTreeItem* item);
epBankRoot* GetBankRoot(const xTreeItem* item);
// The bank file behind any item (its root's entry); empty without one.
zwstr GetBankFilePath(const xTreeItem* item);
// A bank over that file, not opened yet.
std::unique_ptr<esQBank> OpenBankOf(const xTreeItem* item);
// Runs op on the item's bank opened for writing, then closes it: op's answer, 0 when the bank
// does not open.
template <class Op> int InOpenBank(const xTreeItem* item, Op op)
{
    std::unique_ptr<esQBank> bank = OpenBankOf(item);
    if (!bank->Open(1)) return 0;
    const int done = op(*bank);
    bank->Close();
    return done;
}
// The bank item behind an item (the selection when null), or null.
esQItem* GetBankItem(xTreeView* view, xTreeItem* item);
// The bank item a path names (not a root) with its bank opened into bank; null otherwise (a
// missing bank file is reported with message 2585).
esQItem* FindBankItem(const xTreePath& path, std::unique_ptr<esQBank>& bank);
// Questions under the item a path names; 0 when it does not resolve.
int CountExamsAt(const xTreePath& path);
// Appends every question under the item a path names and closes its bank; 1 when the list then
// holds any (also questions it held before).
int ReadExamsAt(esExamList& list, const xTreePath& path);
// The largest question block read from the clipboard or a drop.
constexpr size_t kMaxExamDataBlock = 64u << 20;
// Appends the questions of an exam-data block; 1 on success, 0 for an absent, foreign or
// damaged block (questions read before stay in the list).
int ReadExamData(esExamList& list, const void* data, size_t size);
// The same for a block in global memory (as the clipboard hands it over), read within its size.
int ReadExamData(esExamList& list, HGLOBAL data);
// What the view's paste asks of the bank: the questions under a tree path (0 when it does not
// resolve), and an exam list read from a clipboard block (0 for a damaged or foreign one).
int epCountTreeExams(const xTreePath& path);
// The questions under a tree path appended to the list; non-zero when the list holds any.
int epLoadTreeExams(esExamList* list, const xTreePath& path);
int epReadExamList(esExamList* list, zBaseMemory* memory);
