#pragma once
// The start page's recent files grouped by age: today, yesterday, the last seven days and older.
// Each group is a caption that opens and closes the list of its files under it, newest first;
// only the first non-empty group starts open. User-interface thread only.
#include <windows.h>

#include "base/znocopy.h"
#include "base/zstring.h"

class xPanelList;

// One recent file, owned by the bucket that holds it.
struct epRecentFile
{
    zwstr m_strTitle;
    zwstr m_strPath;
    SYSTEMTIME m_created = {};
    // Local; the bucket and the order follow it.
    SYSTEMTIME m_accessed = {};
    epRecentFile* m_pNext = nullptr;
};

// 1, -1 or 0 over year, month, day, hour, minute, second and millisecond (not the weekday).
int CompareSystemTime(const SYSTEMTIME& a, const SYSTEMTIME& b);

class epRecentDateGroups
{
public:
    // The buckets' thresholds are the local midnights 0, 1 and 7 calendar days back from now.
    epRecentDateGroups();
    // Thresholds from the given instant instead of the clock, for tests.
    explicit epRecentDateGroups(INT64 nowSeconds);
    ~epRecentDateGroups();
    Z_NO_COPY(epRecentDateGroups);

    // Takes the record into its bucket: before the first one not newer than it.
    void Insert(epRecentFile* record);
    // Appends the groups of the non-empty buckets to the list; 0 (nothing appended) when all
    // are empty.
    int BuildGroups(xPanelList* list, DWORD color);

    enum Bucket
    {
        TODAY,
        YESTERDAY,
        LAST_SEVEN_DAYS,
        OLDER,
        BUCKETS
    };
    const epRecentFile* First(int bucket) const { return m_buckets[bucket].head; }
    const SYSTEMTIME& Threshold(int bucket) const { return m_buckets[bucket].threshold; }
    int GetCount() const { return m_nCount; }

private:
    struct Group
    {
        epRecentFile* head = nullptr;
        SYSTEMTIME threshold = {};
        void Clear();
    };
    void MakeThresholds(INT64 nowSeconds);
    int BuildGroup(xPanelList* list, int bucket, UINT captionId, DWORD color, BOOL visible);

    Group m_buckets[BUCKETS];
    int m_nCount = 0;
};
