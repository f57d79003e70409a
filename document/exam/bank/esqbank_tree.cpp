// The records of a bank and the operations on its tree of subjects, folders and questions.
// Statement text carries only numbers the bank gave out; every title or other text is bound.
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <sqlite3.h>
#include <string>
#include <memory>
#include <vector>
#include "base/zsqlite.h"
#include "base/zstring.h"
#include "base/ztypedmap.h"
#include "document/exam/bank/esqbank.h"
#include "document/core/eshelper.h"
#include "document/exam/bank/esqitem.h"
#include "document/exam/bank/esqbank_sql.h"
#include "graphics/render/egmd5.h"

using esqbank_sql::Sql;

// ---------------------------------------------------------------- records

zstr esQItem::MakeChildrenPath(const zstr& path) const
{
    // The argument is this node's own stored path and the result is what its children store in
    // PATH: node 12 stored under "/5/" gives "/5/12/". make_path builds the same form from the
    // parent's row. Sixteen bytes hold the longest int, its slash and the terminator.
    char id[16];
    snprintf(id, sizeof id, "%d/", m_nID);
    zstr children(path);
    children.Append(id);
    return children;
}

// Compares just serial, properties and title, so a difference in id, parent or history does not
// count. With nothing to compare against the item counts as modified.
int esQItem::IsModified(const esQItem* other) const
{
    if (!other) return 1;
    return m_nSerial != other->m_nSerial || m_nProp != other->m_nProp || m_strTitle.Compare(other->m_strTitle.GetString()) != 0;
}

// The row id is copied along with the description, so the copy refers to the same db_subject row.
// Null and self are ignored.
void esQSubject::CopyFrom(const esQSubject* other)
{
    if (!other || other == this) return;
    m_nDataID = other->m_nDataID;
    m_nType = other->m_nType;
    m_nLangRegion = other->m_nLangRegion;
    m_nLevelGrade = other->m_nLevelGrade;
    m_nVolume = other->m_nVolume;
    m_strName = other->m_strName;
    m_strRemark = other->m_strRemark;
    m_strIssuer = other->m_strIssuer;
}

// m_nDataID is left out of the comparison: two subjects with equal descriptions but different rows
// count as unmodified.
int esQSubject::IsModified(const esQSubject* other) const
{
    if (!other) return 1;
    return m_strName.Compare(other->m_strName.GetString()) != 0 || m_strIssuer.Compare(other->m_strIssuer.GetString()) != 0 ||
           m_nType != other->m_nType || m_nLangRegion != other->m_nLangRegion || m_nLevelGrade != other->m_nLevelGrade ||
           m_nVolume != other->m_nVolume || m_strRemark.Compare(other->m_strRemark.GetString()) != 0;
}

zwstr esQItem::GetTitle() const
{
    // Serial 0 stands for an item without a number and shows the bare title; serial 3 with the
    // title "Algebra" shows "3. Algebra".
    if (m_nSerial == 0) return m_strTitle;
    zwstr text;
    text.Format(u"%d. %s", m_nSerial, m_strTitle.GetString());
    return text;
}

const WCHAR esQData::classid_esQData[] = u"esQData";
ZOBJECT_IDENTITY(esQData, zObject)
const WCHAR esQSubject::classid_esQSubject[] = u"esQSubject";
ZOBJECT_IDENTITY(esQSubject, esQData)
const WCHAR esQExam::classid_esQExam[] = u"esQExam";
ZOBJECT_IDENTITY(esQExam, esQData)

zwstr esQSubject::MakeTitle() const
{
    zwstr part;
    // A remark replaces the level, grade and volume texts altogether. It is not added to them.
    if (!m_strRemark.IsEmpty())
        part = m_strRemark;
    else
    {
        // m_nLevelGrade packs two values in decimal, as read_subject builds it: 23 is level 2,
        // grade 3, which picks strings 4023 and 4043. Grade 0 adds no text, while volume 0 still
        // picks string 4051.
        const int level = m_nLevelGrade / 10, grade = m_nLevelGrade % 10;
        part << eString((WORD)(4021 + level));
        if (grade > 0) part << eString((WORD)(4040 + grade));
        part << eString((WORD)(4051 + m_nVolume));
    }
    if (part.IsEmpty()) return m_strName;
    zwstr title(m_strName);
    title << u"(" << part << u")";
    return title;
}

zwstr esQExam::MakeTitle() const
{
    // The title is the start of the plain text up to the first control character, so a line break
    // or tab ends it. A text that begins with such a character yields no title and falls back to
    // the fixed word below.
    zwstr title;
    int width = 0;
    for (int i = 0; i < m_strPlain.GetLength(); ++i)
    {
        const WCHAR ch = m_strPlain.GetAt((unsigned)i);
        if (ch < 32) break;
        title.Append(ch);
        // Width is counted in columns, with characters above 255 taking two. 25 wide characters
        // make exactly 50 and pass; the 26th makes 52, is still kept, and the dots follow it.
        width += ch <= 255 ? 1 : 2;
        if (width > 50)
        {
            title.Append(u"...");
            break;
        }
    }
    if (title.IsEmpty()) title = u"试题";
    return title;
}

// Accepts exactly 32 hexadecimal digits in either case. The length test comes first, so the loop
// can read 32 characters without going past the end.
int esQExam::IsContentKey(const zstr& key)
{
    if (key.GetLength() != 32) return 0;
    for (int i = 0; i < 32; ++i)
    {
        const char ch = key.GetAt((unsigned)i);
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'))) return 0;
    }
    return 1;
}

// InsertExam refuses a question for which this is true, so the key, the plain text and the body
// must all be there before storing. An empty answer or mark is no obstacle.
int esQExam::IsInvalid() const
{
    return !IsContentKey(m_strMD5) || m_strPlain.IsEmpty() || m_body.GetLength() == 0;
}

int esQExam::Initialize()
{
    // With no text or no body the call still returns 1 and leaves the key and times as they were,
    // so the result does not tell whether a key was made. IsInvalid does.
    if (m_strPlain.IsEmpty() || m_body.GetLength() == 0) return 1;
    // The key is taken over the UTF-16 bytes of the plain text, two per character. The body,
    // answer and mark have no part in it, so questions with the same plain text get the same key.
    eg_gi::egMd5 md5(m_strPlain.GetString(), m_strPlain.GetLength() * 2);
    const zwstr key = md5.ToStr32();
    zstr narrow;
    for (int i = 0; i < key.GetLength(); ++i)
        narrow.Append((char)key.GetAt((unsigned)i));
    m_strMD5 = narrow;
    m_tmCreate = m_tmLast = zTime::GetTickCount();
    return 1;
}

// ---------------------------------------------------------------- reads

int esQBank::read_item(const sqRecord& row, esQItem& item)
{
    item.m_nID = row.ToInteger("ID", 0);
    // Id 0 means that no usable row was read. The other fields of the item are then left
    // untouched.
    if (item.m_nID == 0) return 0;
    item.m_nSID = row.ToInteger("SID", 0);
    item.m_strTitle = row.ToString("TITLE");
    item.m_nIID = row.ToInteger("IID", 0);
    item.m_nProp = row.ToInteger("PROP", 0);
    item.m_nPID = row.ToInteger("PID", 0);
    item.m_nType = row.ToInteger("TYPE", 0);
    item.m_nSerial = row.ToInteger("SERIAL", 0);
    item.m_nHistory = row.ToInteger("HISTORY", 0);
    return 1;
}

int esQBank::read_exam(const sqRecord& row, esQExam& exam)
{
    exam.m_nDataID = row.ToInteger("ID", 0);
    if (exam.m_nDataID == 0 || !row.GetBlobData("THEME", exam.m_body)) return 0;
    // The stream is rewound so that the next reader starts at the first byte of the body; the
    // answer gets the same treatment below.
    exam.m_body.Seek(0, 0);
    exam.m_nFormat = row.ToInteger("FORMAT", 0);
    exam.m_nOwner = row.ToInteger("OWNER", 0);
    exam.m_strMD5 = row.ToAnsiString("MD5");
    exam.m_strPlain = row.ToString("PLAIN");
    exam.m_strMark = row.ToString("MARK");
    exam.m_nQProp = row.ToInteger("QPROP", 0);
    exam.m_nType = row.ToInteger("TYPE", 0);
    exam.m_nDegree = row.ToInteger("DEGREE", 0);
    exam.m_nVolume = row.ToInteger("VOLUME", 0);
    exam.m_nOther = row.ToInteger("OTHER", 0);
    exam.m_tmCreate = row.ToDateTime("UCT_CRT");
    exam.m_tmLast = row.ToDateTime("UCT_LST");
    // The answer is read last and its failure fails the whole read, by which time the other fields
    // are already filled. A caller must not use the exam after a 0.
    if (!row.GetBlobData("ANSWER", exam.m_answer)) return 0;
    exam.m_answer.Seek(0, 0);
    return 1;
}

namespace
{
// Orders UTF-16 text as its code points (and so its UTF-8 bytes) order: surrogates after U+FFFF.
int CompareCodePoints(const WCHAR* x, int n, const WCHAR* y, int m)
{
    for (int i = 0; i < n && i < m; ++i)
    {
        unsigned p = x[i], q = y[i];
        if (p == q) continue;
        // Plain unit order is right unless both units are at or above 0xD800. There the ranges
        // trade places: 0xE000 to 0xFFFF moves down to 0xD800 to 0xF7FF, and surrogates move up to
        // 0xF800 to 0xFFFF. So U+FF5E (0xF75E after the shift) sorts before U+1F600, whose first
        // unit 0xD83D becomes 0xF83D.
        if (p >= 0xD800 && q >= 0xD800)
        {
            p = p >= 0xE000 ? p - 0x800 : p + 0x2000;
            q = q >= 0xE000 ? q - 0x800 : q + 0x2000;
        }
        return p < q ? -1 : 1;
    }
    // One text is a prefix of the other here, or they are equal; the shorter one sorts first.
    return n == m ? 0 : (n < m ? -1 : 1);
}

// A failed statement and an empty result both give def, so callers choose it as the answer that
// does no harm when nothing could be read.
int SingleInt(sqDatabase& db, const std::string& sql, const char* column, int def)
{
    sqQuery query(db);
    sqRecord row;
    if (!query.Exec(sql.c_str()) || !query.Next(row)) return def;
    return row.ToInteger(column, def);
}
} // namespace

int esQBank::count_children(esQItem* item)
{
    item->m_nChildren = 0;
    if (item->m_nID == 0) return 0;
    // GROUP BY yields no row at all for a node without children, and the default 0 then stands for
    // the count.
    item->m_nChildren = SingleInt(m_db, Sql("SELECT COUNT(PID) AS chilren FROM db_directory WHERE PID = %d GROUP BY PID", item->m_nID),
                                  "chilren", 0);
    return 1;
}

// The children of a folder as read, before they become items: the number fields, and each
// title as a span of one text (200,000 small records and titles cost little to hold and sort,
// and each item is made only as it is handed out).
struct esQBank::ChildRows
{
    struct Row
    {
        int id, sid, iid, prop, type, serial, history, children;
        // An offset into titles and not a pointer, because the shared text may move in memory
        // while more rows are added.
        size_t title;
        int length;
        // A positive IID links a question, 0 is a folder and a negative one links a subject.
        // Questions are skipped when children are counted.
        bool IsExam() const { return id > 0 && iid > 0; }
    };
    std::vector<Row> rows;
    std::u16string titles;

    // One child row (ID, SID, IID, PROP, TYPE, SERIAL, HISTORY from column first on, TITLE after
    // them); a row whose id reads 0 is left out.
    void Add(const sqRecord& record, int first)
    {
        INT64 field[7];
        record.IntegersAt(first, 7, field);
        if (field[0] == 0) return;
        const size_t at = titles.size();
        // The title is appended without a separator, so it can be found again only through the
        // start taken above and the length returned here.
        const int length = record.AppendStringAt(first + 7, titles);
        rows.push_back(Row{(int)field[0], (int)field[1], (int)field[2], (int)field[3], (int)field[4], (int)field[5],
                           (int)field[6], 0, at, length});
    }
};

int esQBank::collect_children(int parentId, ChildRows& children)
{
    std::vector<ChildRows::Row>& rows = children.rows;
    // The connection's lock is held over the loops and let go before any callback runs.
    sqHoldConnection hold(m_db);
    if (m_parentIndex)
    {
        // By the index: the children in id order, then one grouped count over the parent ids
        // those children span, in the same order, so the counts are met in one walk. The number
        // columns are declared integers, not null.
        {
            sqQuery query(m_db);
            if (!query.Exec(Sql("SELECT ID, SID, IID, PROP, TYPE, SERIAL, HISTORY, TITLE FROM db_directory "
                                "WHERE PID = %d ORDER BY ID",
                                parentId)
                                .c_str()))
                return 0;
            // The recorded result is set to 0 before reading, so that a nonzero code after the
            // loop speaks of this read. The loop itself ends the same way on the last row and on
            // an error.
            m_db.RecordResult(0);
            sqRecord record;
            while (query.Next(record)) children.Add(record, 0);
            // A read that stops on an error is no folder (a part of it would pass for the whole).
            if (m_db.GetLastErrorCode() != 0) return 0;
        }
        // An empty range, lo above hi, means that no child can have children of its own, and the
        // second query is then skipped. As the rows come in id order, the first folder or subject
        // gives lo and the last gives hi.
        int lo = 0, hi = -1;
        for (const ChildRows::Row& row : rows)
        {
            if (row.IsExam()) continue;
            if (hi < lo) lo = row.id;
            hi = row.id;
        }
        if (hi >= lo)
        {
            sqQuery query(m_db);
            if (!query.Exec(Sql("SELECT PID, COUNT(PID) FROM db_directory WHERE PID BETWEEN %d AND %d GROUP BY PID "
                                "ORDER BY PID",
                                lo, hi)
                                .c_str()))
                return 0;
            m_db.RecordResult(0);
            sqRecord record;
            // Both lists ascend by id, so this position never moves back. With children 4, 7 and 9
            // and counts for parents 4, 6 and 9, the walk sets 4, passes over 6, which matches no
            // child, and then sets 9. A child without a count keeps the 0 it was given in Add.
            size_t at = 0;
            while (query.Next(record))
            {
                const INT64 pid = record.IntegerAt(0);
                while (at < rows.size() && rows[at].id < pid) ++at;
                for (; at < rows.size() && rows[at].id == pid; ++at)
                    if (!rows[at].IsExam()) rows[at].children = (int)record.IntegerAt(1);
            }
            if (m_db.GetLastErrorCode() != 0) return 0;
        }
    }
    else
    {
        // Without the index (a file opened read-only or one that could not take it) one pass over
        // the table gives the children and every node's count of children: a count per child
        // would scan the table each time.
        sqQuery query(m_db);
        if (!query.Exec("SELECT PID, ID, SID, IID, PROP, TYPE, SERIAL, HISTORY, TITLE FROM db_directory")) return 0;
        m_db.RecordResult(0);
        std::unordered_map<INT64, int> counts;
        // Rows under parentId are counted apart from the map. Should a row be its own parent, its
        // id equals parentId and is missing from the map, so the loop below takes this number for
        // it.
        int under = 0;
        sqRecord record;
        while (query.Next(record))
        {
            // Only an integer equals a parent's id, as SQLite compares.
            if (record.GetFieldDataType(0) != SQLITE_INTEGER) continue;
            const INT64 pid = record.IntegerAt(0);
            if (pid != parentId)
            {
                ++counts[pid];
                continue;
            }
            ++under;
            children.Add(record, 1);
        }
        if (m_db.GetLastErrorCode() != 0) return 0;
        for (ChildRows::Row& row : rows)
        {
            if (row.IsExam()) continue;
            if (row.id == parentId)
                row.children = under;
            else
            {
                const auto found = counts.find(row.id);
                row.children = found == counts.end() ? 0 : found->second;
            }
        }
    }
    return 1;
}

int esQBank::LoadItems(int parentId, const std::function<void(std::unique_ptr<esQItem>&)>& fn)
{
    // Unlike ReadItem, this does not open the bank; a closed one gives 0 and no callback runs.
    if (!m_db.IsOpened()) return 0;
    ChildRows children;
    if (!collect_children(parentId, children)) return 0;
    // Bank order: type, serial, title (in code point order, as the stored text compares), and the
    // id for rows the others leave equal. Rows mostly come in that order already.
    const WCHAR* titles = children.titles.data();
    // The id as the last key makes the order total. std::sort is not stable, so without it rows
    // equal in type, serial and title could change places from one load to the next.
    const auto before = [titles](const ChildRows::Row& a, const ChildRows::Row& b) {
        if (a.type != b.type) return a.type < b.type;
        if (a.serial != b.serial) return a.serial < b.serial;
        const int order = CompareCodePoints(titles + a.title, a.length, titles + b.title, b.length);
        if (order != 0) return order < 0;
        return a.id < b.id;
    };
    std::vector<ChildRows::Row>& rows = children.rows;
    if (!std::is_sorted(rows.begin(), rows.end(), before)) std::sort(rows.begin(), rows.end(), before);
    for (const ChildRows::Row& row : rows)
    {
        auto item = std::make_unique<esQItem>();
        item->m_nID = row.id;
        item->m_nPID = parentId;
        item->m_nSID = row.sid;
        item->m_nIID = row.iid;
        item->m_nProp = row.prop;
        item->m_nType = row.type;
        item->m_nSerial = row.serial;
        item->m_nHistory = row.history;
        item->m_nChildren = row.children;
        if (row.length > 0) item->m_strTitle.SetString(titles + row.title, row.length);
        // The callback gets the owning pointer by reference and may move the item out to keep it.
        // An item left in place is destroyed at the end of this turn of the loop.
        if (fn) fn(item);
    }
    return 1;
}

int esQBank::ReadItem(int id, esQItem& item)
{
    if (!m_db.IsOpened() && !open_existing()) return 0;
    // Reading goes into a local item that is copied out at the end, so the caller's item is
    // unchanged when the row is missing or unreadable.
    esQItem read;
    {
        sqQuery query(m_db);
        sqRecord row;
        if (!query.Exec(Sql("SELECT* FROM db_directory WHERE ID = %d", id).c_str()) || !query.Next(row)) return 0;
        if (!read_item(row, read)) return 0;
    }
    // The inner block has ended the row query by now, before the counting statement runs on the
    // same connection.
    if (!read.isExam()) count_children(&read);
    item = read;
    return 1;
}

int esQBank::ReadItem(int id, const std::function<void(std::unique_ptr<esQItem>&)>& fn)
{
    auto item = std::make_unique<esQItem>();
    if (!ReadItem(id, *item)) return 0;
    if (fn) fn(item);
    return 1;
}

zstr esQBank::make_path(const esQItem* item)
{
    // Only a subject may stand at the top of the tree, where its path is "/". A folder or question
    // without a parent gets an empty path, which insert_item takes as a refusal.
    if (item->m_nPID == 0) return item->m_nIID < 0 ? zstr("/") : zstr();
    sqQuery query(m_db);
    sqRecord row;
    if (!query.Exec(Sql("SELECT PATH FROM db_directory WHERE ID = %d", item->m_nPID).c_str()) || !query.Next(row)) return zstr();
    zstr path = esqbank_sql::NarrowPath(row.ToString("PATH"));
    if (!esqbank_sql::IsValidPath(path))
    {
        refuse_path();
        return zstr();
    }
    // The parent's path is extended by the parent's id: a parent 12 stored under "/5/" gives
    // "/5/12/". The check above keeps a damaged path from being passed on to new rows below it.
    char id[16];
    snprintf(id, sizeof id, "%d/", item->m_nPID);
    path.Append(id);
    return path;
}

int esQBank::GetNumberOfExamContained(const esQItem* item)
{
    if (!item || item->m_nID < 0) return 0;
    if (item->isExam()) return 1;
    if (!m_db.IsOpened() && !open_existing()) return 0;
    // Id 0 stands for the whole bank and counts every question in it.
    if (item->m_nID == 0) return SingleInt(m_db, "SELECT COUNT(ID) AS NUMBER FROM db_directory WHERE IID > 0", "NUMBER", 0);
    esQItem self;
    self.m_nPID = item->m_nID;
    const zstr children = make_path(&self);
    if (children.IsEmpty()) return 0;
    sqQuery query(m_db);
    sqRecord row;
    // For the children path "/5/12/" the range runs from "/5/12/" up to but not including
    // "/5/120". It takes in "/5/12/7/" at any depth, while "/5/120/" of another node stays out.
    if (!query.Prepare("SELECT COUNT(ID) AS NUMBER FROM db_directory WHERE IID > 0 AND PATH >= :lo AND PATH < :hi") ||
        !esqbank_sql::BindSubtree(query, children) || !query.Exec() || !query.Next(row))
        return 0;
    return row.ToInteger("NUMBER", 0);
}

int esQBank::GetNextExamSerial(const esQItem* parent)
{
    if (!parent || (!m_db.IsOpened() && !open_existing())) return 1;
    // One more than the highest serial in use, so gaps are not filled: 1, 2 and 5 give 6. A parent
    // without questions has no group, and the default 0 makes the first serial 1.
    return SingleInt(m_db, Sql("SELECT MAX(SERIAL) AS NUM FROM db_directory WHERE PID = %d AND IID > 0 GROUP BY PID", parent->m_nID), "NUM", 0) + 1;
}

int esQBank::GetNextChildrenSerial(const esQItem* parent)
{
    if (!parent || (!m_db.IsOpened() && !open_existing())) return 1;
    // Counts over rows with IID 0, apart from the questions, so both kinds under one parent can
    // start at 1.
    return SingleInt(m_db, Sql("SELECT MAX(SERIAL) AS NUM FROM db_directory WHERE PID = %d AND IID = 0 GROUP BY PID", parent->m_nID), "NUM", 0) + 1;
}

// ---------------------------------------------------------------- edits

int esQBank::insert_item(const esQItem* item)
{
    // An item that already has an id is in the tree and is not inserted a second time.
    if (item->m_nID != 0) return 0;
    const zstr path = make_path(item);
    if (path.IsEmpty()) return 0;
    sqQuery query(m_db);
    // The stored type follows from the sign of IID and not from item->m_nType: 1 for a subject, 2
    // for a folder, 3 for a question. LoadItems sorts by it first, which puts them in that order.
    const int type = item->m_nIID < 0 ? 1 : item->m_nIID == 0 ? 2 : 3;
    if (!query.Prepare("INSERT INTO db_directory (SID, HISTORY, PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) VALUES "
                       "(:sid, :history, :pid, :iid, :path, :prop, :type, :serial, :title)") ||
        !query.BindValue(":sid", item->m_nSID) || !query.BindValue(":history", item->m_nHistory) ||
        !query.BindValue(":pid", item->m_nPID) || !query.BindValue(":iid", item->m_nIID) || !query.BindValue(":path", path) ||
        !query.BindValue(":prop", item->m_nProp) || !query.BindValue(":type", type) ||
        !query.BindValue(":serial", item->m_nSerial) || !query.BindValue(":title", item->m_strTitle) || !query.Exec())
        return 0;
    return (int)query.GetLastInsertRowid();
}

int esQBank::InsertFolder(esQItem* item)
{
    if (!item) return 0;
    int id = 0;
    // The new row id doubles as the result of the step, where 0 means failure. The caller's item
    // takes its id and type after the transaction has succeeded.
    if (!transaction([&]() { return id = insert_item(item); })) return 0;
    item->m_nID = id;
    item->m_nType = 2;
    return 1;
}

int esQBank::InsertSubject(esQItem* item, const esQSubject& subject)
{
    if (!item || item->m_nIID != 0) return 0;
    int id = 0;
    const int done = transaction([&]() -> int {
        const int subjectId = insert_subject(subject);
        if (subjectId <= 0) return 0;
        // Subject rows are linked by their negated id, which keeps them apart from questions in
        // the one IID column. Link and title must be set before insert_item, which stores both and
        // derives the type and the path from the link.
        item->m_nIID = -subjectId;
        item->m_strTitle = subject.MakeTitle();
        return id = insert_item(item);
    });
    if (!done) return 0;
    item->m_nID = id;
    item->m_nType = 1;
    return 1;
}

int esQBank::InsertExam(esQItem* item, const esQExam& exam)
{
    if (!item || exam.IsInvalid()) return 0;
    int id = 0;
    const int done = transaction([&]() -> int {
        // The data row comes first because its id is what the tree row stores as IID.
        const int dataId = insert_exam(exam);
        if (dataId <= 0) return 0;
        item->m_nIID = dataId;
        return id = insert_item(item);
    });
    if (!done) return 0;
    item->m_nID = id;
    item->m_strTitle = exam.MakeTitle();
    item->m_nType = 3;
    return 1;
}

int esQBank::RenameItem(esQItem* item, int serial, const zwstr& title)
{
    if (!item || item->m_nID < 1) return 0;
    const int done = transaction([&]() { return rename_item(item->m_nID, serial, title); });
    if (!done) return 0;
    item->m_nSerial = serial;
    item->m_strTitle = title;
    return 1;
}

int esQBank::ExchangeSerial(esQItem* a, esQItem* b)
{
    // Equal serials give 0, as there is nothing to exchange; a caller should not read that 0 as a
    // database error.
    if (!a || !b || a->m_nSerial == b->m_nSerial) return 0;
    const int done = transaction([&]() -> int {
        // The serials written are those held by the two items, not read again from the bank. They
        // are swapped in memory after both updates have succeeded, since the second statement
        // still needs the old value of a.
        sqQuery query(m_db);
        return query.ExecDML(Sql("UPDATE db_directory SET SERIAL = %d WHERE ID = %d", b->m_nSerial, a->m_nID).c_str()) &&
               query.ExecDML(Sql("UPDATE db_directory SET SERIAL = %d WHERE ID = %d", a->m_nSerial, b->m_nID).c_str());
    });
    if (!done) return 0;
    std::swap(a->m_nSerial, b->m_nSerial);
    return 1;
}

int esQBank::RenumberChildren(esQItem* parent, zMapIntToInt& map, int byTitle)
{
    if (!parent || parent->isExam()) return 0;
    // Every pair in the map is written: pairs left from an earlier call would overwrite serials.
    map.RemoveAllItems();
    return transaction([&]() -> int {
        {
            sqQuery query(m_db);
            const char* sql = byTitle ? "SELECT ID, IID, SERIAL FROM db_directory WHERE pid = %d ORDER BY TYPE, TITLE, SERIAL"
                                      : "SELECT ID, IID, SERIAL FROM db_directory WHERE pid = %d ORDER BY TYPE, SERIAL, TITLE";
            if (!query.Exec(Sql(sql, parent->m_nID).c_str())) return 0;
            // Questions and the other children are numbered separately, each from 1. Folders with
            // serials 1 and 4 and questions with 2 and 3 become 1, 2 and 1, 2, and the map then
            // holds three pairs, as the first folder keeps its 1.
            int questions = 1, others = 1;
            sqRecord row;
            while (query.Next(row))
            {
                int& counter = row.ToInteger("IID", 0) > 0 ? questions : others;
                if (counter != row.ToInteger("SERIAL", 0)) map.SetAt(row.ToInteger("ID", 0), counter);
                ++counter;
            }
        }
        // The updates run after the select has ended, so rows are not changed while they are being
        // read. After a failure the remaining pairs are passed over. The map is filled before
        // anything is written, so its pairs hold only if the call returns nonzero.
        int ok = 1;
        map.Enum([&](const int& id, const int& serial) {
            sqQuery update(m_db);
            if (ok) ok = update.ExecDML(Sql("UPDATE db_directory SET SERIAL = %d WHERE ID = %d", serial, id).c_str());
        });
        return ok;
    });
}

int esQBank::read_subject(const sqRecord& row, esQSubject& subject)
{
    subject.m_nDataID = row.ToInteger("ID", 0);
    if (subject.m_nDataID == 0) return 0;
    subject.m_strName = row.ToString("NAME");
    subject.m_nType = row.ToInteger("TYPE", 0);
    subject.m_strRemark = row.ToString("REMARK");
    // LEVEL 2 and GRADE 3 become 23, which MakeTitle takes apart again; this needs grades from 0
    // to 9.
    subject.m_nLevelGrade = row.ToInteger("LEVEL", 0) * 10 + row.ToInteger("GRADE", 0);
    subject.m_nVolume = row.ToInteger("VOLUME", 0);
    subject.m_strIssuer = row.ToString("ISSUER");
    // The region goes above the low eight bits and the language into them: REGION 1 and LANGUE 4
    // give 260. A language above 255 would run into the region.
    subject.m_nLangRegion = (row.ToInteger("REGION", 0) << 8) | row.ToInteger("LANGUE", 0);
    return 1;
}

int esQBank::GetSubject(const esQItem* item, esQSubject& subject)
{
    if (!item || item->m_nIID >= 0) return 0;
    if (!m_db.IsOpened() && !open_existing()) return 0;
    sqQuery query(m_db);
    sqRecord row;
    // IID is negative for a subject, so its negation is the row id in db_subject.
    if (!query.Exec(Sql("SELECT* FROM db_subject WHERE ID = %d", -item->m_nIID).c_str()) || !query.Next(row)) return 0;
    return read_subject(row, subject);
}

int esQBank::ModifySubject(esQItem* item, esQSubject& subject)
{
    if (!item || !item->isSubject()) return 0;
    zwstr newTitle;
    int dataId = 0;
    const int done = transaction([&]() -> int {
        int storedIid = 0;
        zwstr storedTitle;
        {
            sqQuery lookup(m_db);
            sqRecord row;
            if (!lookup.Exec(Sql("SELECT* FROM db_directory WHERE ID = %d", item->m_nID).c_str()) || !lookup.Next(row)) return 0;
            storedIid = row.ToInteger("IID", 0);
            storedTitle = row.ToString("TITLE");
        }
        // The link is read again within the transaction, and the edit is refused when it no longer
        // matches the caller's item. Otherwise a stale item could overwrite the description of a
        // different subject.
        if (storedIid >= 0 || storedIid != item->m_nIID) return 0;
        dataId = storedIid;
        if (get_exam_ref_count(storedIid) > 1)
        {
            // A copy within the bank links the same row: this node gets a row of its own, so the
            // other nodes keep their description.
            const int subjectId = insert_subject(subject);
            if (subjectId <= 0) return 0;
            dataId = -subjectId;
            if (!modify_item(item->m_nID, dataId, storedTitle)) return 0;
        }
        else if (!reset_subject(-storedIid, subject))
            return 0;
        // When the description gives the title already stored, the node keeps its title and its
        // serial. A new title is written with serial 0, so GetTitle shows it without a number.
        newTitle = subject.MakeTitle();
        if (newTitle.Compare(storedTitle.GetString()) == 0) return 1;
        return rename_item(item->m_nID, 0, newTitle);
    });
    if (!done) return 0;
    // The link changes here if the node was given a row of its own; otherwise this is the value it
    // already had.
    item->m_nIID = dataId;
    if (newTitle.Compare(item->m_strTitle.GetString()) != 0)
    {
        item->m_strTitle = newTitle;
        item->m_nSerial = 0;
    }
    return 1;
}

int esQBank::DeleteItem(esQItem* item)
{
    if (!item || item->m_nID < 1) return 0;
    if (!m_db.IsOpened() && !open_existing()) return 0;
    // The path and link come from the stored row and not from the caller's item, because they
    // decide which rows belong to the subtree.
    esQItemEx stored;
    if (!get_item_info(item->m_nID, stored)) return 0;
    const int done = transaction([&]() -> int {
        // The subjects of the subtree, so that a subject row another node still links stays.
        std::vector<int> subjects;
        if (stored.m_nIID < 0) subjects.push_back(-stored.m_nIID);
        {
            sqQuery query(m_db);
            if (!query.Prepare("SELECT IID FROM db_directory WHERE IID < 0 AND PATH >= :lo AND PATH < :hi") ||
                !esqbank_sql::BindSubtree(query, stored.MakeChildrenPath(stored.m_strPath)) || !query.Exec())
                return 0;
            sqRecord row;
            while (query.Next(row)) subjects.push_back(-row.ToInteger("IID", 0));
        }
        // The subject ids had to be gathered before this step, since the rows that name them are
        // gone afterwards. The count below then sees just the links that remain elsewhere in the
        // bank, and its default of 1 keeps a subject whose count could not be read.
        if (!delete_item(stored.m_nID)) return 0;
        for (const int id : subjects)
            if (SingleInt(m_db, Sql("SELECT COUNT(ID) AS N FROM db_directory WHERE IID = %d", -id), "N", 1) == 0 && !delete_subject(id))
                return 0;
        return 1;
    });
    if (!done) return 0;
    // Question data left without a node is dealt with after the tree change has succeeded, and its
    // outcome does not alter the result. The caller's item keeps its old id, which no longer names
    // a row.
    remove_orphans_exam();
    return 1;
}
