// The bank's lookups with paths, subtree reads, and the edits that replace, move and copy nodes.
// Every title, key and path reaches SQLite bound; statement text carries only the bank's ids.
#include <windows.h>
#include <cstdio>
#include <functional>
#include <string>
#include <memory>
#include <vector>
#include <sqlite3.h>
#include "base/zsqlite.h"
#include "base/zstring.h"
#include "base/ztypedmap.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/bank/esqbank_sql.h"
#include "document/exam/bank/esqitem.h"

using esqbank_sql::Sql;

namespace
{
// A failed query and a count of zero both answer 0, so a caller cannot tell the two apart from the
// result alone.
int SingleCount(sqDatabase& db, const std::string& sql, const char* column)
{
    sqQuery query(db);
    sqRecord row;
    if (!query.Exec(sql.c_str()) || !query.Next(row)) return 0;
    return row.ToInteger(column, 0);
}
} // namespace

// ---------------------------------------------------------------- lookups and subtree reads

int esQBank::refuse_path()
{
    // Callers return this function's 0 directly, which makes a damaged path end their read like
    // any other failure, but with a message naming the bank file.
    zwstr text;
    text.Format(u"The question bank %s is damaged: a node carries a path that is not a list of ids.",
                m_db.GetFileName().GetString());
    m_db.SetLastError(1000, text);
    return 0;
}

// Reads into a local record and assigns it only after the row and its path have passed, so item is
// unchanged on every failure. An id below 1 is refused before the bank is opened, which also turns
// away the top of the tree, id 0.
int esQBank::get_item_info(int id, esQItemEx& item)
{
    if (id < 1) return 0;
    if (!m_db.IsOpened() && !open_existing()) return 0;
    sqQuery query(m_db);
    sqRecord row;
    if (!query.Exec(Sql("SELECT* FROM db_directory WHERE ID = %d", id).c_str()) || !query.Next(row)) return 0;
    esQItemEx read;
    if (!read_item(row, read)) return 0;
    // The stored path is checked here because moves and subtree reads build new paths from it; a
    // damaged one would spread to other rows.
    read.m_strPath = esqbank_sql::NarrowPath(row.ToString("PATH"));
    if (!esqbank_sql::IsValidPath(read.m_strPath)) return refuse_path();
    item = read;
    return 1;
}

// Appends to rows without clearing it, and on a 0 result rows may hold the part read so far, so
// callers pass an empty vector and drop it on failure. A descendant's path extends its parent's,
// so sorting by path length puts parents before their children, which copy_from_ relies on.
int esQBank::collect_subtree(const zstr& childrenPath, std::vector<esQItemEx>& rows)
{
    sqQuery query(m_db);
    // The columns by position: a subtree can hold many thousands of rows.
    if (!query.Prepare("SELECT ID, SID, IID, PROP, PID, TYPE, SERIAL, HISTORY, TITLE, PATH, LENGTH(PATH) as path_lenght "
                       "FROM db_directory WHERE PATH >= :lo AND PATH < :hi ORDER BY path_lenght, ID") ||
        !esqbank_sql::BindSubtree(query, childrenPath) || !query.Exec())
        return 0;
    // Next answers 0 both at the end of the rows and on an error. Clearing the recorded result
    // here lets the last line of the method tell the two apart.
    m_db.RecordResult(0);
    sqRecord row;
    std::u16string text;
    while (query.Next(row))
    {
        // As the named readers do: a number only from an integer column.
        INT64 field[8];
        // Fills field from columns 0 to 7 in the order of the SELECT list; title and path follow
        // as columns 8 and 9. Changing the column list means changing these positions and the
        // assignments below.
        row.IntegersAt(0, 8, field);
        for (int c = 0; c < 8; ++c)
            if (row.GetFieldDataType(c) != SQLITE_INTEGER) field[c] = 0;
        // A row without a usable integer ID fails the whole read rather than being skipped, since
        // a partial subtree would be moved or copied incompletely.
        if (field[0] == 0) return 0;
        rows.emplace_back();
        esQItemEx& item = rows.back();
        item.m_nID = (int)field[0];
        item.m_nSID = (int)field[1];
        item.m_nIID = (int)field[2];
        item.m_nProp = (int)field[3];
        item.m_nPID = (int)field[4];
        item.m_nType = (int)field[5];
        item.m_nSerial = (int)field[6];
        item.m_nHistory = (int)field[7];
        text.clear();
        if (row.AppendStringAt(8, text) > 0) item.m_strTitle.SetString(text.data(), (int)text.size());
        text.clear();
        row.AppendStringAt(9, text);
        char* path = item.m_strPath.GetBuffer((unsigned)text.size());
        // Narrows one UTF-16 unit to one byte. A unit of 128 or more becomes '?' instead of being
        // cut to its low byte, which could turn it into a digit or a slash: 0x0135 would otherwise
        // become 0x35, the digit 5.
        for (size_t i = 0; i < text.size(); ++i)
            path[i] = text[i] < 128 ? (char)text[i] : '?';
        item.m_strPath.ReleaseBuffer((int)text.size());
        if (!esqbank_sql::IsValidPath(item.m_strPath)) return refuse_path();
    }
    // A read that stopped on an error is no subtree.
    return m_db.GetLastErrorCode() == 0;
}

// The sign of m_nIID selects the table: above 0 it is a db_bank id, below 0 a negated db_subject
// id, and 0 means a folder without a record. So -12 reads subject row 12. The record lives on this
// function's stack, so fn must not keep the pointer.
int esQBank::GetItemData(const esQItem* item, const std::function<int(esQData*)>& fn)
{
    if (!item || item->m_nIID == 0 || !fn) return 0;
    if (!m_db.IsOpened() && !open_existing()) return 0;
    if (item->m_nIID < 0)
    {
        esQSubject subject;
        {
            // The query is scoped to this block so that it is gone before fn runs.
            sqQuery query(m_db);
            sqRecord row;
            if (!query.Exec(Sql("SELECT* FROM db_subject WHERE ID = %d", -item->m_nIID).c_str()) || !query.Next(row) ||
                !read_subject(row, subject))
                return 0;
        }
        return fn(&subject);
    }
    esQExam exam;
    if (!GetExam(item->m_nIID, exam)) return 0;
    return fn(&exam);
}

// The node is read again by id because the caller's esQItem carries no path. All rows are in
// memory before the first callback, so changes fn makes to the bank do not alter which nodes are
// visited. A node without descendants answers 1 without calling fn.
int esQBank::EnumChildrenItems(const esQItem* item, const std::function<int(esQItem*)>& fn)
{
    if (!item) return 0;
    if (!m_db.IsOpened() && !open_existing()) return 0;
    esQItemEx self;
    if (!get_item_info(item->m_nID, self)) return 0;
    std::vector<esQItemEx> rows;
    if (!collect_subtree(self.MakeChildrenPath(self.m_strPath), rows)) return 0;
    for (esQItemEx& row : rows)
        if (!fn || !fn(&row)) return 0;
    return 1;
}

int esQBank::EnumChildrenItems(const esQItem* item, const std::function<int(esQItem*, esQData*)>& fn)
{
    // GetItemData answers 0 for an unreadable record, and that 0 passes through the outer walk as
    // a request to stop. It therefore looks the same to the caller as fn itself answering 0.
    return EnumChildrenItems(item, [&](esQItem* child) -> int {
        if (child->m_nIID == 0) return fn(child, nullptr);
        return GetItemData(child, [&](esQData* data) { return fn(child, data); });
    });
}

// A bank that cannot be opened also gives -1, while a null subject gives 0. Level, grade, language
// and region are split as in BindSubjectFields, so both must change together or stored subjects
// would no longer be found.
int esQBank::FindSubject(esQSubject* subject)
{
    if (!subject) return 0;
    if (!m_db.IsOpened() && !open_existing()) return -1;
    sqQuery query(m_db);
    if (!query.Prepare("SELECT ID FROM db_subject WHERE NAME = :name AND TYPE = :type AND LEVEL = :level AND GRADE = :grade AND "
                       "VOLUME = :volume AND LANGUE = :langue AND REGION = :region AND ISSUER = :issuer") ||
        !query.BindValue(":name", subject->m_strName) || !query.BindValue(":type", subject->m_nType) ||
        !query.BindValue(":level", subject->m_nLevelGrade / 10) || !query.BindValue(":grade", subject->m_nLevelGrade % 10) ||
        !query.BindValue(":volume", subject->m_nVolume) || !query.BindValue(":langue", subject->m_nLangRegion & 0xFF) ||
        !query.BindValue(":region", (subject->m_nLangRegion >> 8) & 0xFF) || !query.BindValue(":issuer", subject->m_strIssuer) ||
        !query.Exec())
        return -1;
    // Cleared so that an empty result (0) can be told from a read that failed (-1) once Next
    // answers 0.
    m_db.RecordResult(0);
    sqRecord row;
    if (query.Next(row)) return row.ToInteger("ID", 0);
    return m_db.GetLastErrorCode() == 0 ? 0 : -1;
}

// ---------------------------------------------------------------- single-row writers

int esQBank::find_exam(const zstr& key)
{
    // Only a content key is looked up, and by equality (the column ignores case).
    if (!esQExam::IsContentKey(key)) return 0;
    sqQuery query(m_db);
    sqRecord row;
    if (!query.Prepare("SELECT ID, OWNER, MARK, QPROP, UCT_CRT, UCT_LST FROM db_bank WHERE MD5 = :md5") ||
        !query.BindValue(":md5", key) || !query.Exec() || !query.Next(row))
        return 0;
    return row.ToInteger("ID", 0);
}

// Content is stored once per key: when a row with the same MD5 exists, its id is returned and
// nothing is written, so that row keeps its own owner, mark and times. The unique index on MD5
// would refuse a second row anyway.
int esQBank::insert_exam(const esQExam& exam)
{
    if (exam.IsInvalid()) return 0;
    if (const int found = find_exam(exam.m_strMD5)) return found;
    sqQuery query(m_db);
    if (!query.Prepare("INSERT INTO db_bank (OWNER, FORMAT, MD5,PLAIN, THEME, ANSWER, MARK, QPROP, TYPE, DEGREE, VOLUME, "
                       "OTHER, UCT_CRT, UCT_LST) VALUES (:owner, :format, :md5, :plain, :theme, :answer, :mark, :qprop, "
                       ":type, :degree, :volume, :other, :tctcrt, :uctlst)") ||
        !query.BindValue(":owner", exam.m_nOwner) || !query.BindValue(":format", exam.m_nFormat) ||
        !query.BindValue(":md5", exam.m_strMD5) || !query.BindValue(":plain", exam.m_strPlain) ||
        !query.BindValue(":theme", exam.m_body) || !query.BindValue(":answer", exam.m_answer) ||
        !query.BindValue(":mark", exam.m_strMark) || !query.BindValue(":qprop", exam.m_nQProp) ||
        !query.BindValue(":type", exam.m_nType) || !query.BindValue(":degree", exam.m_nDegree) ||
        !query.BindValue(":volume", exam.m_nVolume) || !query.BindValue(":other", exam.m_nOther) ||
        !query.BindValue(":tctcrt", exam.m_tmCreate.GetValue()) || !query.BindValue(":uctlst", exam.m_tmLast.GetValue()) ||
        !query.Exec())
        return 0;
    return (int)query.GetLastInsertRowid();
}

namespace
{
// Shared by the INSERT and the UPDATE, so both statements must use exactly these parameter names.
// Two fields are unpacked: an m_nLevelGrade of 23 is stored as level 2 and grade 3, and an
// m_nLangRegion of 0x0804 as language 4 and region 8.
int BindSubjectFields(sqQuery& query, const esQSubject& subject)
{
    return query.BindValue(":name", subject.m_strName) && query.BindValue(":type", subject.m_nType) &&
           query.BindValue(":remark", subject.m_strRemark) && query.BindValue(":level", subject.m_nLevelGrade / 10) &&
           query.BindValue(":grade", subject.m_nLevelGrade % 10) && query.BindValue(":volume", subject.m_nVolume) &&
           query.BindValue(":langue", subject.m_nLangRegion & 0xFF) &&
           query.BindValue(":region", (subject.m_nLangRegion >> 8) & 0xFF) && query.BindValue(":issuer", subject.m_strIssuer);
}
} // namespace

int esQBank::insert_subject(const esQSubject& subject)
{
    sqQuery query(m_db);
    if (!query.Prepare("INSERT INTO db_subject (NAME, TYPE, REMARK,LEVEL, GRADE, VOLUME, LANGUE, REGION, ISSUER) VALUES "
                       "(:name, :type, :remark, :level, :grade, :volume, :langue, :region, :issuer)") ||
        !BindSubjectFields(query, subject) || !query.Exec())
        return 0;
    return (int)query.GetLastInsertRowid();
}

// Questions answer a positive id and subjects a negated one, the form a node keeps in IID. A
// failed subject insert gives 0, which negation leaves at 0, so 0 means failure for both kinds.
int esQBank::insert_data(const esQData* data)
{
    if (!data) return 0;
    if (data->isKindOf(esQExam::ID())) return insert_exam(*static_cast<const esQExam*>(data));
    if (data->isKindOf(esQSubject::ID())) return -insert_subject(*static_cast<const esQSubject*>(data));
    return 0;
}

int esQBank::reset_subject(int id, const esQSubject& subject)
{
    sqQuery query(m_db);
    return query.Prepare(Sql("UPDATE db_subject SET NAME = :name, TYPE = :type, REMARK = :remark, LEVEL = :level, GRADE = "
                             ":grade, VOLUME = :volume, LANGUE = :langue, REGION = :region, ISSUER = :issuer WHERE ID = %d",
                             id)
                             .c_str()) &&
           BindSubjectFields(query, subject) && query.Exec();
}

// Rewrites the content, its key, format and last-change time; owner, mark, type, degree and the
// other columns keep their stored values. Every node linked to the row sees the change, so
// ReplaceExam checks the reference count before using it on a node's own row.
int esQBank::replace_exam(int id, const esQExam& exam)
{
    if (exam.IsInvalid()) return 0;
    sqQuery query(m_db);
    return query.Prepare(Sql("UPDATE db_bank SET FORMAT = :format, MD5 = :md5, PLAIN = :plain, THEME = :theme, ANSWER = "
                             ":answer, UCT_LST = :uctlst WHERE ID = %d",
                             id)
                             .c_str()) &&
           query.BindValue(":format", exam.m_nFormat) && query.BindValue(":md5", exam.m_strMD5) &&
           query.BindValue(":plain", exam.m_strPlain) && query.BindValue(":theme", exam.m_body) &&
           query.BindValue(":answer", exam.m_answer) && query.BindValue(":uctlst", exam.m_tmLast.GetValue()) && query.Exec();
}

// Data id and title change in one statement, so a node does not show the title of one record while
// linking another.
int esQBank::modify_item(int id, int dataId, const zwstr& title)
{
    sqQuery query(m_db);
    return query.Prepare(Sql("UPDATE db_directory SET IID = :iid, TITLE = :title WHERE ID = %d", id).c_str()) &&
           query.BindValue(":iid", dataId) && query.BindValue(":title", title) && query.Exec();
}

int esQBank::rename_item(int id, int serial, const zwstr& title)
{
    // The title is bound: a quote in it is stored as it stands.
    sqQuery query(m_db);
    return query.Prepare(Sql("UPDATE db_directory SET SERIAL = %d,TITLE = :title WHERE ID = %d", serial, id).c_str()) &&
           query.BindValue(":title", title) && query.Exec();
}

// Counts the nodes that link the data id; above 1, the record is shared and an in-place change
// would alter other nodes too.
int esQBank::get_exam_ref_count(int dataId)
{
    return SingleCount(m_db, Sql("SELECT COUNT(ID) AS refcount FROM db_directory WHERE IID = %d", dataId), "refcount");
}

int esQBank::delete_subject(int id)
{
    if (id < 1) return 0;
    sqQuery query(m_db);
    return query.ExecDML(Sql("DELETE FROM db_subject WHERE ID = %d", id).c_str());
}

// Removes the node and each row whose path names it as an ancestor. The doubled percent signs
// become single ones in the formatted text, so id 5 gives LIKE '%/5/%'; the slashes keep it from
// matching 15 or 51. The linked question and subject records are not touched here.
int esQBank::delete_item(int id)
{
    if (id < 1) return 0;
    sqQuery query(m_db);
    return query.ExecDML(Sql("DELETE FROM db_directory WHERE ID = %d OR PATH LIKE '%%/%d/%%'", id, id).c_str());
}

// Belongs after the node rows are deleted, since a question counts as an orphan only when no
// node's IID equals its id. Folders (0) and subjects (negative) cannot match a db_bank id, which
// is numbered from 1.
int esQBank::remove_orphans_exam()
{
    sqQuery query(m_db);
    return query.ExecDML("DELETE FROM db_bank WHERE NOT EXISTS (SELECT IID FROM db_directory WHERE db_bank.ID = db_directory.IID)");
}

// ---------------------------------------------------------------- replace, move, copy

int esQBank::ReplaceExam(esQItem* item, const esQExam& exam)
{
    if (!item || !item->isExam() || exam.IsInvalid()) return 0;
    int dataId = 0;
    const zwstr title = exam.MakeTitle();
    const int done = transaction([&]() -> int {
        esQItemEx stored;
        // The caller's record may be out of date: if the node now links other data, the edit is
        // refused instead of overwriting content the caller has not seen.
        if (!get_item_info(item->m_nID, stored) || stored.m_nIID != item->m_nIID) return 0;
        // The key is looked up first because MD5 is unique: writing it into the node's own row
        // while another row holds it would fail. The row found may also be the node's own, when
        // the key has not changed.
        if (const int found = find_exam(exam.m_strMD5))
        {
            if (!replace_exam(found, exam)) return 0;
            dataId = found;
        }
        else if (get_exam_ref_count(stored.m_nIID) > 1)
            dataId = insert_exam(exam); // the other nodes keep the old content
        else
        {
            if (!replace_exam(stored.m_nIID, exam)) return 0;
            dataId = stored.m_nIID;
        }
        if (dataId <= 0) return 0;
        return modify_item(stored.m_nID, dataId, title);
    });
    // The caller's item is updated only after the commit, so a rolled-back edit leaves it matching
    // the stored node.
    if (!done) return 0;
    item->m_nIID = dataId;
    item->m_strTitle = title;
    return 1;
}

// Must run inside a transaction: descendants are rewritten one by one before the node itself, and
// a failure halfway would otherwise leave paths from two places in the tree. The moved record is
// changed only after the last update succeeds.
int esQBank::move_item(esQItemEx& dest, esQItemEx& moved)
{
    if (dest.m_nID == 0 || moved.m_nID == 0) return 0;
    const zstr path = dest.MakeChildrenPath(dest.m_strPath);
    // Only folders and subjects can have descendants, so a question skips the path rewriting.
    if (moved.m_nIID < 1)
    {
        const zstr oldChildren = moved.MakeChildrenPath(moved.m_strPath);
        const zstr newChildren = moved.MakeChildrenPath(path);
        std::vector<esQItemEx> rows;
        if (!collect_subtree(oldChildren, rows)) return 0;
        for (const esQItemEx& row : rows)
        {
            // Replaces the old prefix and keeps the rest. With oldChildren "/1/5/" and newChildren
            // "/1/9/5/", a row at "/1/5/8/" moves to "/1/9/5/8/". The offset is valid because
            // collect_subtree selects rows whose paths start with oldChildren.
            zstr newPath(newChildren);
            newPath.Append(row.m_strPath.GetString() + oldChildren.GetLength());
            sqQuery update(m_db);
            if (!update.Prepare(Sql("UPDATE db_directory SET PATH = :path WHERE ID = %d", row.m_nID).c_str()) ||
                !update.BindValue(":path", newPath) || !update.Exec())
                return 0;
        }
    }
    // A folder keeps its serial; a question gets the next one under dest, asked for while the
    // question is still under its old parent.
    int serial = moved.m_nSerial;
    sqQuery query(m_db);
    if (moved.m_nIID > 0)
    {
        serial = GetNextExamSerial(&dest);
        // The fixed text is 67 characters and three ints need at most 11 each, so 100 characters
        // and the terminator fit.
        char sql[128];
        snprintf(sql, sizeof sql, "UPDATE db_directory SET PID = %d, PATH = :path, SERIAL = %d WHERE ID = %d", dest.m_nID, serial,
                 moved.m_nID);
        if (!query.Prepare(sql)) return 0;
    }
    else if (!query.Prepare(Sql("UPDATE db_directory SET PID = %d, PATH = :path WHERE ID = %d", dest.m_nID, moved.m_nID).c_str()))
        return 0;
    if (!query.BindValue(":path", path) || !query.Exec()) return 0;
    moved.m_nPID = dest.m_nID;
    moved.m_strPath = path;
    moved.m_nSerial = serial;
    return 1;
}

int esQBank::Move(esQItem* dest, esQItem* moved)
{
    // Ids, not records: two records of one node are one node.
    if (!dest || !moved || dest->m_nID == moved->m_nID || moved->m_nPID == dest->m_nID) return 0;
    esQItemEx to, node;
    if (!get_item_info(dest->m_nID, to) || !get_item_info(moved->m_nID, node)) return 0;
    // The checks are repeated on the stored rows because the caller's records may be stale. A
    // negative data id marks a subject, which is not moved, and a question cannot be a parent.
    if (node.m_nIID < 0 || node.m_nPID == to.m_nID || to.isExam()) return 0;
    // A destination whose path contains the moved id lies inside the moved subtree, and moving
    // there would cut the branch off from the tree. For id 5 the text "/5/" is searched, so an
    // ancestor 15 does not match.
    char inside[16];
    snprintf(inside, sizeof inside, "/%d/", node.m_nID);
    if (to.m_strPath.Find(inside) >= 0) return 0;
    if (!transaction([&]() { return move_item(to, node); })) return 0;
    moved->CopyFrom(&node);
    moved->m_nChildren = 0;
    return 1;
}

// Runs inside this bank's transaction, and a 0 result relies on it to undo the rows already
// inserted. dataMap entries present at the start are taken as already stored here, so a map must
// not be reused for a different pair of banks.
int esQBank::copy_from_(esQItem* dest, esQBank* source, esQItem* item, zMapIntToInt& itemMap, zMapIntToInt& dataMap)
{
    if (!dest || !source || !item) return 0;
    esQItemEx root;
    if (!source->get_item_info(item->m_nID, root)) return 0;
    const int sameBank = source == this;
    // The whole subtree is read first: rows this copy inserts are never copied again.
    std::vector<esQItemEx> rows;
    if (root.m_nIID < 1 && !source->collect_subtree(root.MakeChildrenPath(root.m_strPath), rows)) return 0;
    // Another bank's records are stored here; a content key from there is checked like any other.
    const auto newDataId = [&](const esQItem& node) -> int {
        // Within one bank the copy links the same record, which raises its reference count instead
        // of storing the content twice.
        if (node.m_nIID == 0 || sameBank) return node.m_nIID;
        int stored = 0;
        // A record linked by several nodes is stored once and then reused. This matters for
        // subjects, because insert_subject does not look for an equal row. Question and subject
        // ids share the map without clashing, as their signs differ.
        if (dataMap.Lookup(node.m_nIID, stored)) return stored;
        source->GetItemData(&node, [&](esQData* data) { return stored = insert_data(data); });
        if (stored != 0) dataMap.SetAt(node.m_nIID, stored);
        return stored;
    };
    const int rootData = newDataId(root);
    // Data id 0 is right for a folder; for any other node it means the record could not be read or
    // stored.
    if (root.m_nIID != 0 && rootData == 0) return 0;
    itemMap.SetAt(root.m_nPID, dest->m_nID);
    esQItem copy;
    copy.CopyFrom(&root);
    copy.m_nID = 0;
    copy.m_nPID = dest->m_nID;
    copy.m_nIID = rootData;
    if (root.isExam()) copy.m_nSerial = GetNextExamSerial(dest);
    const int copyId = insert_item(&copy);
    if (copyId == 0) return 0;
    itemMap.SetAt(root.m_nID, copyId);
    // A positive data id is a question, which has no subtree to copy. The serial it received under
    // dest is passed back through the caller's item.
    if (rootData > 0)
    {
        item->m_nSerial = copy.m_nSerial;
        return 1;
    }
    for (const esQItemEx& row : rows)
    {
        int parent = 0;
        // Parents come first in rows, so a copied parent is already in the map: if folder 5 became
        // 21, a row with parent 5 is inserted under 21.
        const int found = itemMap.Lookup(row.m_nPID, parent);
        const int data = found ? newDataId(row) : 0;
        esQItem child;
        child.CopyFrom(&row);
        child.m_nID = 0;
        child.m_nPID = parent;
        child.m_nIID = data;
        // Inserted only when its parent was copied and its record, if it has one, was stored.
        // Where a skipped row does not end the copy, its descendants are skipped as well, because
        // their parent never enters itemMap.
        const int id = found && (row.m_nIID == 0 || data != 0) ? insert_item(&child) : 0;
        if (id == 0)
        {
            if (!sameBank) return 0;
            continue; // within one bank the source stays whole: the rest is still copied
        }
        itemMap.SetAt(row.m_nID, id);
    }
    return 1;
}

// Reading the source and writing here both happen inside one transaction of this bank, so a
// damaged source path also rolls back whatever was inserted.
int esQBank::CopyFrom(esQItem* dest, esQBank* source, esQItem* item)
{
    // Ids name one node only within one bank.
    if (!dest || !source || !item || dest == item || (source == this && dest->m_nID == item->m_nID)) return 0;
    zMapIntToInt itemMap, dataMap;
    if (!transaction([&]() { return copy_from_(dest, source, item, itemMap, dataMap); })) return 0;
    int id = 0;
    itemMap.Lookup(item->m_nID, id);
    return id;
}

int esQBank::MoveEx(esQItem* dest, esQBank* source, esQItem* moved, zMapIntToInt& itemMap, zMapIntToInt& dataMap)
{
    // A move within one bank is refused here; Move does that by rewriting paths and keeps the node
    // ids.
    if (!dest || !source || !moved || source == this || dest == moved) return 0;
    // The copy is committed here first; the source loses the nodes only once they are safe here.
    if (!transaction([&]() { return copy_from_(dest, source, moved, itemMap, dataMap); })) return 0;
    // Each bank commits on its own connection, so no single transaction covers both. From here
    // until the delete succeeds, the nodes exist in both banks.
    if (source->DeleteItem(moved)) return 1;
    // The source kept its nodes: the copy goes again, so the nodes are in one bank only.
    const int code = source->GetLastErrorCode();
    // Callers ask this bank for the reason, so the source's error is carried over and set last,
    // after the cleanup delete has left its own result.
    const zwstr message = source->GetLastErrorMessage();
    int copyId = 0;
    if (itemMap.Lookup(moved->m_nID, copyId))
    {
        esQItem copy;
        // The copy is identified by its new id alone; the caller's moved still describes the node
        // in source.
        copy.m_nID = copyId;
        DeleteItem(&copy);
    }
    // The new ids in the maps belonged to the copy being taken out, so they are dropped rather
    // than handed to the caller.
    itemMap.RemoveAllItems();
    dataMap.RemoveAllItems();
    m_db.SetLastError(code, message);
    return 0;
}
