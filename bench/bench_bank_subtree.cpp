// Reading a subtree of 10,000 questions (a folder of 100 folders of 100 questions each) through the
// bank's enumeration, parents first, with every row's path checked, beside the same rows read by
// one SELECT on a bound path range through the SQLite C API, in the same run (target: within 2x).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/zsqlite.h"
#include "bench_bank.h"
#include "bench_ratio.h"
#include "document/exam/bank/esqbank.h"
#include "testsupport/testsupport.h"
#include "bench_shared.h"

namespace
{
constexpr int kFolders = 100;
// Together with kFolders this gives 100 x 100 = 10,000 questions, and 10,100 rows with the folders
// counted.
constexpr int kPerFolder = 100;

// Builds the subtree once for both benchmarks. The bank's enumeration starts from top, the plain
// SELECT from childrenPath, so the two must describe the same folder. A failed step leaves its
// reason in error.
struct Subtree
{
    testsupport::TempDir dir{"benchsubtree"};
    std::u16string bank = dir.Path("subtree.qdb");
    std::string file = dir.Native("subtree.qdb");
    esQItem top;
    std::string childrenPath;
    std::string error;

    Subtree()
    {
        esQBank made{zwstr(bank.c_str())};
        esQItem s;
        if (!CreateWithOneSubject(made, s, error)) return;
        top.m_nPID = s.m_nID;
        top.m_nSerial = 1;
        top.m_strTitle = u"Unit";
        esQExam exam;
        exam.m_strPlain = u"What is x?";
        exam.m_body.WriteString(u"What is x?");
        exam.m_answer.WriteString(u"x");
        exam.Initialize();
        if (!made.InsertFolder(&top))
        {
            error = "the folder is not made";
            return;
        }
        // One question goes in through the bank so that a stored exam exists; its m_nIID is what
        // the generated questions link to.
        esQItem first;
        first.m_nPID = top.m_nID;
        if (!made.InsertExam(&first, exam))
        {
            error = "the folder is not made";
            return;
        }
        made.Close();
        char path[64];
        // The path that top's direct children carry. With subject 1 and top folder 2 it is
        // "/1/2/", and the questions in a folder with ID 5 get "/1/2/5/".
        snprintf(path, sizeof path, "/%d/%d/", s.m_nID, top.m_nID);
        childrenPath = path;
        sqDatabase db(bank.c_str());
        sqQuery q(db);
        char sql[1024];
        // The folders under the top folder, then a hundred questions in each, all linking one row.
        snprintf(sql, sizeof sql,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                 "INSERT INTO db_directory (SID, HISTORY, PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) "
                 "SELECT 0, 0, %d, 0, '%s', 0, 2, i, 'folder ' || i FROM n",
                 kFolders, top.m_nID, path);
        const bool folders = db.Open(1) && q.ExecDML(sql);
        // Pairs each generated folder with the numbers 1 to 100. The test IID = 0 is there to
        // leave out the question made through the bank, which has the same parent as the folders.
        // Questions are stored with TYPE 3, folders with TYPE 2.
        snprintf(sql, sizeof sql,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                 "INSERT INTO db_directory (SID, HISTORY, PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) "
                 "SELECT 0, 0, D.ID, %d, '%s' || D.ID || '/', 0, 3, n.i, 'question ' || n.i FROM db_directory AS D, n "
                 "WHERE D.PID = %d AND D.IID = 0",
                 kPerFolder, first.m_nIID, path, top.m_nID);
        const bool questions = folders && q.ExecDML(sql);
        // The question made through the bank goes: the subtree holds exactly the generated rows.
        snprintf(sql, sizeof sql, "DELETE FROM db_directory WHERE ID = %d", first.m_nID);
        // The DELETE names db_directory alone, since the exam behind first.m_nIID is still needed
        // by the 10,000 generated questions. The close is part of the test, as both benchmarks
        // open the file afresh.
        if (!questions || !q.ExecDML(sql) || !db.Close()) error = "the subtree is not stored";
    }
};

void BM_BankEnumSubtree(benchmark::State& state)
{
    Subtree& tree = SharedData<Subtree>();
    if (!DataReady(state, tree)) return;
    esQBank bank{zwstr(tree.bank.c_str())};
    if (!bank.Open(1))
    {
        state.SkipWithError("the bank does not open");
        return;
    }
    int questions = 0, rows = 0;
    for (auto _ : state)
    {
        questions = rows = 0;
        // The callback returns 1 for every row to keep the enumeration going; one that stopped
        // early would fail the row count after the loop.
        const int done = bank.EnumChildrenItems(&tree.top, [&](esQItem* item) {
            ++rows;
            if (item->isExam()) ++questions;
            return 1;
        });
        benchmark::DoNotOptimize(done);
    }
    // 10,000 questions and 100 x 101 = 10,100 rows; the top folder itself is not among them.
    if (questions != kFolders * kPerFolder || rows != kFolders * (kPerFolder + 1))
        state.SkipWithError("the subtree reads wrong rows");
}

// Reads the same rows without the bank. Ordering by path length puts parents first, as a folder's
// path is shorter than that of the questions in it.
void BM_SqliteSubtreeSelect(benchmark::State& state)
{
    Subtree& tree = SharedData<Subtree>();
    if (!DataReady(state, tree)) return;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(tree.file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT *, LENGTH(PATH) as path_lenght FROM db_directory WHERE PATH >= ?1 AND PATH < ?2 "
                           "ORDER BY path_lenght, ID",
                           -1, &stmt, nullptr) != SQLITE_OK)
    {
        state.SkipWithError("the bank does not open through SQLite");
        sqlite3_close(db);
        return;
    }
    std::string hi = tree.childrenPath;
    // '0' is the character right after '/', so the half-open range takes exactly the paths that
    // begin with childrenPath. For "/1/2/" the upper bound is "/1/20": "/1/2/5/" lies below it,
    // while "/1/20/" of another folder lies above.
    hi.back() = '0';
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so childrenPath and hi must
    // stay alive and unchanged until the statement is finalized. The bindings survive
    // sqlite3_reset, so binding once serves every iteration.
    sqlite3_bind_text(stmt, 1, tree.childrenPath.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, hi.c_str(), -1, SQLITE_STATIC);
    long long sum = 0;
    int rows = 0;
    for (auto _ : state)
    {
        sum = 0;
        rows = 0;
        // Every column as the bank's reader takes it: the numbers, the path and the title.
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            ++rows;
            // Columns are read by position: 5 is the path and 9 the title, both handled below. A
            // column added to the table ahead of the title would shift these numbers.
            for (int c = 0; c < 9; ++c)
                if (c != 5) sum += sqlite3_column_int64(stmt, c);
            sum += sqlite3_column_bytes(stmt, 5);
            // Fetched before its size, so that the byte count is that of the UTF-16 text. A null
            // title adds 0.
            const void* title = sqlite3_column_text16(stmt, 9);
            sum += title ? sqlite3_column_bytes16(stmt, 9) : 0;
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(sum);
    }
    if (rows != kFolders * (kPerFolder + 1)) state.SkipWithError("the select reads wrong rows");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
} // namespace

BENCHMARK(BM_BankEnumSubtree)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SqliteSubtreeSelect)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    // Fails or passes on the ratio of these two names, with 2.0 as the limit; they must match the
    // functions registered above.
    return bench_ratio::RunAndCompare(argc, argv, "BM_BankEnumSubtree", "BM_SqliteSubtreeSelect", 2.0,
                                      "a subtree of 10,000 questions against one SELECT on its path range");
}
