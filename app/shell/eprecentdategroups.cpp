// The recent files' date buckets and the start page's groups built from them.
#include "app/shell/eprecentdategroups.h"

#include <ctime>

#include "base/zsystem.h"
#include "ui/controls/xformbuttons.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpanellist.h"

namespace
{
constexpr UINT kCaptionIds[] = {9803, 9804, 9805};
constexpr UINT kOlderAlone = 9806;
constexpr UINT kOlderWithOthers = 9807;
constexpr UINT kFileButtonId = 106;
constexpr UINT kFileButtonInfo = 247;
constexpr DWORD kCaptionStyle = 36;
constexpr int kDaysBack[] = {0, 1, 7, 0};
constexpr INT64 kSecondsPerDay = 86400;
constexpr INT64 kFileTimeOffset = 116444736000000000LL;
constexpr INT64 kTicksPerSecond = 10000000LL;
} // namespace

int CompareSystemTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    const WORD SYSTEMTIME::*fields[] = {&SYSTEMTIME::wYear,   &SYSTEMTIME::wMonth,  &SYSTEMTIME::wDay,
                                        &SYSTEMTIME::wHour,   &SYSTEMTIME::wMinute, &SYSTEMTIME::wSecond,
                                        &SYSTEMTIME::wMilliseconds};
    for (auto field : fields)
    {
        if (a.*field > b.*field) return 1;
        if (a.*field < b.*field) return -1;
    }
    return 0;
}

void epRecentDateGroups::Group::Clear()
{
    while (head)
    {
        epRecentFile* next = head->m_pNext;
        delete head;
        head = next;
    }
}

epRecentDateGroups::epRecentDateGroups()
{
    MakeThresholds((INT64)::time(nullptr));
}

epRecentDateGroups::epRecentDateGroups(INT64 nowSeconds)
{
    MakeThresholds(nowSeconds);
}

epRecentDateGroups::~epRecentDateGroups()
{
    for (Group& group : m_buckets)
        group.Clear();
}

void epRecentDateGroups::MakeThresholds(INT64 nowSeconds)
{
    // Local midnights, as the records' times are local: on UTC dates a file opened a minute ago
    // fell into yesterday every evening west of Greenwich. The days go back on the calendar, so a
    // change of clocks within the week moves no threshold off its midnight.
    const INT64 now = nowSeconds * kTicksPerSecond + kFileTimeOffset;
    FILETIME utc;
    utc.dwLowDateTime = (DWORD)(now & 0xFFFFFFFF);
    utc.dwHighDateTime = (DWORD)((UINT64)now >> 32);
    FILETIME local = utc;
    if (!::FileTimeToLocalFileTime(&utc, &local)) local = utc;
    SYSTEMTIME today = {};
    ::FileTimeToSystemTime(&local, &today);
    today.wHour = today.wMinute = today.wSecond = today.wMilliseconds = 0;
    FILETIME midnight = {};
    ::SystemTimeToFileTime(&today, &midnight);
    const INT64 base = (INT64)(((UINT64)midnight.dwHighDateTime << 32) | midnight.dwLowDateTime);
    for (int i = 0; i < BUCKETS; ++i)
    {
        const INT64 ticks = base - (INT64)kDaysBack[i] * kSecondsPerDay * kTicksPerSecond;
        FILETIME ft;
        ft.dwLowDateTime = (DWORD)(ticks & 0xFFFFFFFF);
        ft.dwHighDateTime = (DWORD)((UINT64)ticks >> 32);
        SYSTEMTIME st = {};
        ::FileTimeToSystemTime(&ft, &st);
        m_buckets[i].threshold = st;
    }
}

void epRecentDateGroups::Insert(epRecentFile* record)
{
    if (!record) return;
    const SYSTEMTIME& t = record->m_accessed;
    int bucket = OLDER;
    for (int i = TODAY; i < OLDER; ++i)
        if (CompareSystemTime(t, m_buckets[i].threshold) >= 0)
        {
            bucket = i;
            break;
        }
    // Before the first record that is not newer: a later record of the same time comes first.
    epRecentFile** link = &m_buckets[bucket].head;
    while (*link && CompareSystemTime((*link)->m_accessed, t) > 0)
        link = &(*link)->m_pNext;
    record->m_pNext = *link;
    *link = record;
    ++m_nCount;
}

int epRecentDateGroups::BuildGroups(xPanelList* list, DWORD color)
{
    if (!list) return 0;
    bool others = false;
    for (int i = TODAY; i < OLDER; ++i)
        others = others || m_buckets[i].head;
    if (!others && !m_buckets[OLDER].head) return 0;
    BOOL built = FALSE;
    for (int i = TODAY; i < OLDER; ++i)
        if (BuildGroup(list, i, kCaptionIds[i], color, !built)) built = TRUE;
    if (BuildGroup(list, OLDER, others ? kOlderWithOthers : kOlderAlone, color, !built)) built = TRUE;
    return built;
}

int epRecentDateGroups::BuildGroup(xPanelList* list, int bucket, UINT captionId, DWORD color, BOOL visible)
{
    if (!m_buckets[bucket].head) return 0;
    static const int s = zPixel(8);
    auto* captionGroup = new xxControlGroup(&xxButton::m_btninfo, TRUE);
    list->AddTail(captionGroup);
    xxCaptionButton* caption = nullptr;
    if (xBtnInfo* info = xBtnInfoList::Find(captionId))
    {
        caption = new xxCaptionButton(1, info->m_tip, -xVisualManager::GetFontSize(1), kCaptionStyle);
        caption->SetBoders(2 * s, s, s, 0);
        caption->SetFontInfo(color, 0, 0);
        captionGroup->AddTail(caption);
    }
    auto* files = new xxControlGroup(&xxButton::m_btninfo, TRUE);
    list->AddTail(files);
    files->SetVisible(visible);
    for (epRecentFile* record = m_buckets[bucket].head; record; record = record->m_pNext)
    {
        auto* button = new xxFileButton(kFileButtonId, record->m_strTitle, record->m_strPath);
        button->SetButtonInfo(xBtnInfoList::Find(kFileButtonInfo));
        button->SetColor(color);
        button->SetBoders(3 * s, s, s, s);
        files->AddTail(button);
    }
    if (caption) caption->SetExpandControl(files);
    return 1;
}
