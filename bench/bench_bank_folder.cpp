// Opening a bank folder of 200,000 items (every tenth with three children of its own): the bank's
// load of the folder with each item's count of children, beside SQLite's own grouped count over
// the same rows in a copy of the file with an index on PID, one grouped query, in the same run
// (target: within 2x).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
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
constexpr int kItems = 200000;

// The data for the benchmarks below: a bank filled through SQL and an indexed copy of its file.
// The constructor stops at the first step that fails and leaves the reason in error; an empty
// error means both files are ready.
struct Banks
{
    // Must stay the first member: bank and indexed are initialised from it, in order of
    // declaration.
    testsupport::TempDir dir{"benchbank"};
    std::u16string bank = dir.Path("folder.qdb");
    std::string indexed = dir.Native("indexed.qdb");
    int folder = 0;
    std::string error;

    Banks()
    {
        // The file, its tables and the parent folder come from the bank's own code; the mass of
        // rows is then added by SQL, which avoids 200,000 separate inserts.
        esQBank made{zwstr(bank.c_str())};
        esQItem top;
        if (!CreateWithOneSubject(made, top, error)) return;
        esQItem f;
        f.m_nPID = top.m_nID;
        f.m_nSerial = 1;
        f.m_strTitle = u"F";
        if (!made.InsertFolder(&f))
        {
            error = "the folder is not made";
            return;
        }
        folder = f.m_nID;
        // The bank lets go of the file before sqDatabase opens the same one.
        made.Close();
        sqDatabase db(bank.c_str());
        sqQuery q(db);
        char sql[640];
        snprintf(sql, sizeof sql,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                 "INSERT INTO db_directory (SID, HISTORY, PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) "
                 "SELECT 0, 0, %d, 0, 'p', 0, 2, i, 'item ' || i FROM n",
                 kItems, folder);
        // Runs before sql is reused for the second statement. The rows get serials 1 to kItems
        // under the folder.
        const bool items = db.Open(1) && q.ExecDML(sql);
        // Joins each item whose serial is a multiple of ten with a three-row table, which gives
        // 20,000 x 3 = 60,000 children whose PID is the item's ID. The doubled percent sign
        // reaches SQLite as a single one, its modulo operator.
        snprintf(sql, sizeof sql,
                 "INSERT INTO db_directory (SID, HISTORY, PID, IID, PATH, PROP, TYPE, SERIAL, TITLE) "
                 "SELECT 0, 0, ID, 0, 'p', 0, 2, 1, 'child' FROM db_directory, "
                 "(SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) WHERE PID = %d AND SERIAL %% 10 = 0",
                 folder);
        // The database has to be closed before the file is copied below, so that the copy holds
        // the stored rows.
        if (!items || !q.ExecDML(sql) || !db.Close())
        {
            error = "the items are not stored";
            return;
        }
        std::filesystem::copy_file(dir.Native("folder.qdb"), indexed);
        // The index is added to the copy alone; the bank's own file keeps the indexes it was made
        // with.
        sqlite3* raw = nullptr;
        if (sqlite3_open(indexed.c_str(), &raw) != SQLITE_OK ||
            sqlite3_exec(raw, "CREATE INDEX BYPID ON db_directory (PID)", nullptr, nullptr, nullptr) != SQLITE_OK)
            error = "the indexed copy is not made";
        // Reached after a failure too: sqlite3_open usually hands back a connection even when it
        // fails, and closing null does nothing.
        sqlite3_close(raw);
    }
};

// The shared bank opened for a benchmark; null (the benchmark skipped) when it cannot be.
std::unique_ptr<esQBank> OpenShared(benchmark::State& state, Banks& banks)
{
    if (!banks.error.empty())
    {
        state.SkipWithError(banks.error.c_str());
        return nullptr;
    }
    // Each benchmark gets its own bank object over the shared file, opened before its timed loop
    // starts.
    auto bank = std::make_unique<esQBank>(zwstr(banks.bank.c_str()));
    if (!bank->Open(1))
    {
        state.SkipWithError("the bank does not open");
        return nullptr;
    }
    return bank;
}

void BM_BankLoadFolder(benchmark::State& state)
{
    Banks& banks = SharedData<Banks>();
    std::unique_ptr<esQBank> opened = OpenShared(state, banks);
    if (!opened) return;
    esQBank& bank = *opened;
    long long children = 0;
    int items = 0;
    for (auto _ : state)
    {
        // Reset in each iteration, so the check after the loop sees the counts of one load and not
        // a running sum.
        children = 0;
        items = 0;
        bank.LoadItems(banks.folder, [&](std::unique_ptr<esQItem>& item) {
            ++items;
            children += item->m_nChildren;
        });
        benchmark::DoNotOptimize(children);
    }
    // Expects 200,000 items and 3 x 20,000 = 60,000 children, so a load that is fast but
    // incomplete is reported as an error and not as a time.
    if (items != kItems || children != 3LL * (kItems / 10)) state.SkipWithError("the folder loads wrong counts");
}

// A folder of three in the same bank: by the index it costs its own rows, not the table's.
void BM_BankLoadSmallFolder(benchmark::State& state)
{
    Banks& banks = SharedData<Banks>();
    std::unique_ptr<esQBank> opened = OpenShared(state, banks);
    if (!opened) return;
    esQBank& bank = *opened;
    // The item of serial 10 has three children of its own.
    const int small = banks.folder + 10;
    int items = 0;
    for (auto _ : state)
    {
        items = 0;
        bank.LoadItems(small, [&](std::unique_ptr<esQItem>&) { ++items; });
        benchmark::DoNotOptimize(items);
    }
    if (items != 3) state.SkipWithError("the small folder loads wrong items");
}

// The yardstick for BM_BankLoadFolder. The index on PID lets SQLite count the groups in index
// order, without sorting and without reading the table's rows. The statement is prepared once,
// outside the timing.
void BM_SqliteGroupedCount(benchmark::State& state)
{
    Banks& banks = SharedData<Banks>();
    if (!DataReady(state, banks)) return;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(banks.indexed.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT PID, COUNT(PID) FROM db_directory GROUP BY PID", -1, &stmt, nullptr) != SQLITE_OK)
    {
        state.SkipWithError("the indexed copy does not open");
        // A failed prepare leaves stmt null, so there is only the connection to close.
        sqlite3_close(db);
        return;
    }
    long long total = 0;
    for (auto _ : state)
    {
        total = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) total += sqlite3_column_int64(stmt, 1);
        // Rewinds the prepared statement so that the next iteration can step through it from the
        // first row.
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(total);
    }
    // Comes before the close: sqlite3_close refuses a connection that still has unfinalized
    // statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
} // namespace

BENCHMARK(BM_BankLoadFolder)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_BankLoadSmallFolder)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_SqliteGroupedCount)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    // Compares the first name's time with the second's against a limit of 2.0. The names repeat
    // those of the registered functions and have to change with them.
    return bench_ratio::RunAndCompare(argc, argv, "BM_BankLoadFolder", "BM_SqliteGroupedCount", 2.0,
                                      "a folder of 200,000 items against SQLite's grouped count");
}
