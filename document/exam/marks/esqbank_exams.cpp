// The bank's questions read back as exam items: one row by its id, or every question of a
// subtree through the path prefix its nodes carry.
#include <windows.h>
#include <cstdio>
#include <memory>
#include "base/zsqlite.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/bank/esqitem.h"
#include "document/exam/marks/esexamitem.h"

namespace
{
// A db_bank row; 0 unless the id is set and both the body and the answer are blobs.
int ReadExamRow(const sqRecord& row, esQExam& exam)
{
    exam.m_nDataID = row.ToInteger("ID", 0);
    if (exam.m_nDataID == 0 || !row.GetBlobData("THEME", exam.m_body)) return 0;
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
    if (!row.GetBlobData("ANSWER", exam.m_answer)) return 0;
    exam.m_answer.Seek(0, 0);
    return 1;
}

// The question loaded with its answer into a new item appended to the list; dropped when it
// does not load.
void AppendExam(esQExam& exam, esExamList* list)
{
    auto item = std::make_unique<esExamItem>();
    if (item->LoadFromExam(exam, 1)) list->Append(item.release());
}
} // namespace

int esQBank::GetExam(int dataId, esQExam& exam)
{
    if (dataId < 1) return 0;
    if (!m_db.IsOpened() && !open_existing()) return 0;
    char sql[64];
    std::snprintf(sql, sizeof sql, "SELECT* FROM db_bank WHERE ID = %d", dataId);
    sqQuery query(m_db);
    sqRecord row;
    if (!query.Exec(sql) || !query.Next(row)) return 0;
    return ReadExamRow(row, exam);
}

int esQBank::GetExam(esQItem* item, esExamList* list)
{
    if (!item || !list || item->m_nID < 1) return 0;
    esQItem stored;
    if (!ReadItem(item->m_nID, stored) || stored.m_nIID != item->m_nIID) return 0;
    if (stored.isExam())
    {
        esQExam exam;
        if (!GetExam(stored.m_nIID, exam)) return 0;
        AppendExam(exam, list);
        return 1;
    }
    esQItem self;
    self.m_nPID = stored.m_nID;
    zstr pattern = make_path(&self);
    if (pattern.IsEmpty()) return 0;
    pattern.Append("%");
    sqQuery query(m_db);
    // The path holds digits and slashes only; it is bound all the same.
    if (!query.Prepare("SELECT B.* FROM db_bank AS B, db_directory AS D WHERE D.IID = B.ID AND D.PATH LIKE :prefix "
                       "ORDER BY TYPE, SERIAL, TITLE") ||
        !query.BindValue(":prefix", pattern) || !query.Exec())
        return 0;
    sqRecord row;
    while (query.Next(row))
    {
        esQExam exam;
        if (ReadExamRow(row, exam)) AppendExam(exam, list);
    }
    return 1;
}
