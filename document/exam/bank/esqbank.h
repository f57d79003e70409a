#pragma once
// A local question bank: one SQLite file (".qdb") holding a tree of subjects, folders and exam
// questions. esQBank is the handle on one such file: it creates a new bank with its schema,
// opens and closes it, reads the header, renames the bank and runs groups of statements as one
// transaction. Other programs and older versions open these files, so the schema statements
// are kept letter for letter (tabs and blanks included) and nothing else is stored.
//
// Every operation answers 1 (or an id) for success and 0 for failure, with the reason in the
// connection's last code and message; nothing here throws. Every value from a user or a file
// reaches SQLite as a bound parameter, never as statement text.
//
// A new bank is built in a temporary file beside the target, in one transaction, and renamed
// over the target through the platform's atomic save: a failed Create leaves the old bank
// whole and no partial file behind.
#include <windows.h>
#include <functional>
#include "base/zarray.h"
#include "base/znocopy.h"
#include "base/zsqlite.h"
#include "base/zstring.h"
#include "base/ztime.h"
#include "base/ztypedmap.h"
#include "document/exam/bank/esqitem.h"
#include <memory>
#include <vector>

class esExamList;
class sqRecord;
class eqFolder;
class eqStem;

// The bank header that GetBankInfo fills; the caller owns it.
struct BANK_INFO
{
    int nUserID = 0;
    zwstr strName;
    int nMajor = 0;
    int nMinor = 0;
    zwstr strVersion;
    zTime tmCreate;
    zTime tmLast;
    int nSubjects = 0;
};

class esQBank
{
public:
    esQBank();
    explicit esQBank(const zwstr& path);
    // Closes the connection.
    ~esQBank();
    // One connection per bank object: the program never copies a bank.
    Z_NO_COPY(esQBank);

    // Closes any open file, then opens the existing file read-write. 0 for a missing file (no
    // file is made) or one SQLite refuses; an existing file's path becomes the bank's file name.
    int Open(const zwstr& path);
    // The bank's own file: 1 at once when open. mustExist non-zero: read-write with a private
    // cache, failing for a missing file; 0: SQLite's plain open, which creates a missing file.
    int Open(int mustExist);
    int Close();

    // Writes a new, empty bank into the bank's file, replacing an existing one, and leaves it
    // open. Any failure returns 0 with the old file untouched; a target that cannot be replaced
    // gives code 1000 and "Can not delete the file <path>.".
    int Create(int userId, const zwstr& name);
    // Requires an open bank. 0 with the record untouched when closed or a query fails.
    int GetBankInfo(BANK_INFO* info);
    // Sets the bank's display name (stored verbatim, quotes and all).
    int RenameBank(const zwstr& name);

    // A node with its stored path, as only the bank's own lookups fill it.
    struct esQItemEx : public esQItem
    {
        zstr m_strPath;
    };

    // ---- the tree of the bank (db_directory)
    // The children of parentId (0: the top) ordered by TYPE, SERIAL, TITLE, each handed over in
    // an owning pointer the callback may take; subjects and folders carry their child count.
    // Requires an open bank. A bank opened read-write has an index on parent ids (an index only:
    // no table or column changes, so every reader still reads the file).
    int LoadItems(int parentId, const std::function<void(std::unique_ptr<esQItem>&)>& fn);
    // Node id into item (with its child count); 0 for a missing node. Opens the bank.
    int ReadItem(int id, esQItem& item);
    // The same node handed once to fn in an owning pointer fn may take; fn is not called for a
    // missing node.
    int ReadItem(int id, const std::function<void(std::unique_ptr<esQItem>&)>& fn);
    // Question nodes in the subtree of item (1 for a question, the whole bank for id 0).
    int GetNumberOfExamContained(const esQItem* item);
    int GetNextExamSerial(const esQItem* parent);
    int GetNextChildrenSerial(const esQItem* parent);
    // The node is stored under its parent id; it gets its id and type. The caller sets the
    // parent id, serial and title.
    int InsertFolder(esQItem* item);
    int InsertSubject(esQItem* item, const esQSubject& subject);
    int InsertExam(esQItem* item, const esQExam& exam);
    int RenameItem(esQItem* item, int serial, const zwstr& title);
    // Swaps the serials of two nodes; equal serials give 0.
    int ExchangeSerial(esQItem* a, esQItem* b);
    // Numbers the children 1, 2, ... (questions and the others apart), by type, title, serial
    // with byTitle, else by type, serial, title; map gets node id -> new serial of the changed.
    int RenumberChildren(esQItem* parent, zMapIntToInt& map, int byTitle);
    // The subject record behind a subject node.
    int GetSubject(const esQItem* item, esQSubject& subject);
    // The subject or question record behind item, handed to fn; fn's result, 0 for a folder or
    // a record that cannot be read (fn is then not called).
    int GetItemData(const esQItem* item, const std::function<int(esQData*)>& fn);
    // Every descendant of item, parents before their children (item itself is not passed); fn
    // answering 0 stops with 0. 0 as well for a missing node or a damaged path. Opens the bank.
    int EnumChildrenItems(const esQItem* item, const std::function<int(esQItem*)>& fn);
    // The same with each descendant's record (none for a folder); an unreadable record stops
    // with 0.
    int EnumChildrenItems(const esQItem* item, const std::function<int(esQItem*, esQData*)>& fn);
    // The id of a db_subject row equal to subject (the remark not compared); 0 for none, -1 when
    // the query fails.
    int FindSubject(esQSubject* subject);
    // New content for a question node: rewritten in place, stored as a new row when other nodes
    // share the old one, or linked to the row that already holds the content.
    int ReplaceExam(esQItem* item, const esQExam& exam);
    // Moves moved with its subtree under dest in this bank. A subject, a move under the node's
    // own subtree or to its present parent is refused. A question takes dest's next question
    // serial. On success moved takes the stored record.
    int Move(esQItem* dest, esQItem* moved);
    // Moves moved with its subtree from the bank source under dest in this bank. The copy is
    // committed here before anything is deleted in source; when that delete fails the copy is
    // taken out again, so a failure leaves both banks as they were. itemMap pairs old node ids
    // with new ones, dataMap old data ids with new ones.
    int MoveEx(esQItem* dest, esQBank* source, esQItem* moved, zMapIntToInt& itemMap, zMapIntToInt& dataMap);
    // Copies item with its subtree from source (this bank or another) under dest; the id of the
    // copy of item, 0 on failure. The subtree is read whole before anything is written, so a copy
    // into the node's own subtree copies what was there.
    int CopyFrom(esQItem* dest, esQBank* source, esQItem* item);
    // Stores a new description and, when the title made from it differs, that title (with
    // serial 0) in the node and the item. A description other nodes share (a copy within the
    // bank) is stored as a new row for this node, and the item takes its data id.
    int ModifySubject(esQItem* item, esQSubject& subject);
    // Deletes the node with its subtree, then the questions no node links any longer.
    int DeleteItem(esQItem* item);

    // ---- questions as exam items (exam/marks/esqbank_exams.cpp: they need the exam items)
    // The db_bank row dataId; 0 for none or a row whose body or answer is no blob.
    int GetExam(int dataId, esQExam& exam);
    // Appends an exam item for the question node, or for every question of the subtree (once
    // per node linking it); rows that do not load are skipped. 0 when the node is gone or was
    // changed since the item was read, or the query cannot run.
    int GetExam(esQItem* item, esExamList* list);
    // The subtree of item as a folder titled like the node under folder (or the question as a
    // stem), in bank order; stems gets every stem depth first. A question whose row cannot be
    // read is left out. 0 when the node is gone or was changed since the item was read.
    int GetExamEx(esQItem* item, eqFolder* folder, zArray<eqStem*>* stems);

    int GetLastErrorCode() const { return m_db.GetLastErrorCode(); }
    const zwstr& GetLastErrorMessage() const { return m_db.GetLastErrorMessage(); }

    // The format this writer stores in db_info.
    static constexpr int kMajor = 1;
    static constexpr int kMinor = 0;
    static const WCHAR kVersionText[];

protected:
    // Runs fn inside one transaction (opening the bank when closed): a non-zero result is
    // committed and the commit's result answered; 0, or a commit that fails, rolls back and
    // answers 0.
    int transaction(const std::function<int()>& fn);
    // The path the item's children carry ("" when the parent is missing or its path is damaged).
    zstr make_path(const esQItem* item);
    int insert_item(const esQItem* item);
    // The node id with its path; 0 for a missing node or one whose stored path is damaged.
    int get_item_info(int id, esQItemEx& item);
    // The row readers: a row whose ID reads 0 fails; read_exam needs both blobs.
    static int read_item(const sqRecord& row, esQItem& item);
    static int read_subject(const sqRecord& row, esQSubject& subject);
    static int read_exam(const sqRecord& row, esQExam& exam);
    // The db_bank row holding the content key; 0 for none or a key that is no content key.
    int find_exam(const zstr& key);
    // The single-row writers, run inside a caller's transaction. insert_data answers the data id
    // a node stores: a question's id, a subject's negated id, 0 on failure.
    int insert_exam(const esQExam& exam);
    int insert_subject(const esQSubject& subject);
    int insert_data(const esQData* data);
    int reset_subject(int id, const esQSubject& subject);
    int replace_exam(int id, const esQExam& exam);
    int modify_item(int id, int dataId, const zwstr& title);
    int rename_item(int id, int serial, const zwstr& title);
    int get_exam_ref_count(int dataId);
    int delete_subject(int id);
    int delete_item(int id);
    int remove_orphans_exam();
    int move_item(esQItemEx& dest, esQItemEx& moved);
    int copy_from_(esQItem* dest, esQBank* source, esQItem* item, zMapIntToInt& itemMap, zMapIntToInt& dataMap);
    // The descendants of the node whose children carry childrenPath, parents first; 0 when a row
    // cannot be read or carries a damaged path.
    int collect_subtree(const zstr& childrenPath, std::vector<esQItemEx>& rows);
    // Records a damaged stored path as the connection's error, naming the file; answers 0.
    int refuse_path();
    int count_children(esQItem* item);
    // The rows under parentId with their child counts, in id order; 0 when a read fails.
    struct ChildRows;
    int collect_children(int parentId, ChildRows& children);
    // Opens the bank's own file read-write (Open(1)) and gives it the index on parent ids.
    int open_existing();
    // After an open: makes the index on parent ids when the file has none and can take it (a
    // read-only, busy or damaged file stays as it is) and notes whether it is there. The
    // connection's last result stays the open's.
    void add_parent_index();

    sqDatabase m_db;
    // Whether the open file has the index on parent ids: a folder then loads by it.
    int m_parentIndex = 0;
};
