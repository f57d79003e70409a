#pragma once
// The start page's template list: one entry per template file a start-page button shows, and
// the worker "TemplReader" that renders each entry's first-page picture in turn, on a scratch
// document of its own.
//
// Threads: the buttons call FindOrAdd, GetPreview and GetTitle on the user-interface thread;
// the worker takes entries strictly in list order. The UI appends only while the worker has
// taken every entry, and a lock guards the list's own storage and each picture's hand-over. The
// worker does not touch a window: it marks that pictures are ready and wakes the UI thread,
// whose idle update lays the shown panel out again (TakePicturesReady). Stop asks the worker to
// end after its current template, joins it and deletes the entries.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "base/znocopy.h"
#include "base/zstring.h"
#include "base/zthread.h"

namespace Gdiplus
{
class Bitmap;
}

// One template file with its picture.
class epDocTempl
{
public:
    explicit epDocTempl(const zwstr& path);
    ~epDocTempl();
    Z_NO_COPY(epDocTempl);

    // The file name without its folder (up to the last '\\' or '/') and its last extension.
    static zwstr TitleOf(const zwstr& path);
    // Reads the template into a scratch document and draws its first page into a new picture
    // of the start-page button's picture size; FALSE (no picture) when it cannot be read or has
    // no pages.
    BOOL LoadPreview();

    zwstr m_strTitle;
    zwstr m_strPath;
    std::unique_ptr<Gdiplus::Bitmap> m_pPreview;
};

class epDocTemplManager
{
public:
    // Without startWorker no thread runs: the caller takes the turns (ReadNext) itself.
    explicit epDocTemplManager(bool startWorker = true);
    ~epDocTemplManager();

    // The program's one list.
    static epDocTemplManager& Instance();

    // With index -1, the place of the entry of exactly this path when there is one. Otherwise
    // -2 (ask again later) while the worker has entries to take; else a new entry's place, the
    // worker started or woken for it.
    int FindOrAdd(const zwstr& path, int index);
    // The entry's picture, borrowed; null until made, on failure, or for an index out of range.
    Gdiplus::Bitmap* GetPreview(int index);
    // The entry's title once it has a picture; "读取失败" after a failed try; "装载中..." before.
    zwstr GetTitle(int index);
    // Ends the worker (after its current template), joins it, deletes every entry.
    void Stop();

    // Whether a panel that shows template buttons is up: without one the worker stops after the
    // entry it took (the next FindOrAdd that appends starts it again). UI thread.
    void SetPanelShown(bool shown) { m_bPanelShown = shown; }
    // The window woken when pictures are ready; null for none.
    void SetNotifyWindow(HWND window) { m_hNotify = window; }
    // True once after the worker made pictures since the last call.
    bool TakePicturesReady() { return m_bPicturesReady.exchange(false); }

    int GetCount();
    int GetDone() const { return m_nDone; }
    bool IsWorking() { return m_reader.IsValid() != 0; }

    // One turn of the worker: FALSE to stop.
    BOOL ReadNext();

private:
    static DWORD ReaderProc(void* self);

    std::mutex m_lock;
    std::vector<std::unique_ptr<epDocTempl>> m_entries;
    std::atomic<int> m_nDone{0};
    std::atomic<bool> m_bPanelShown{false};
    std::atomic<bool> m_bPicturesReady{false};
    std::atomic<bool> m_bStopping{false};
    // Set by the worker before it decides to end.
    std::atomic<bool> m_bLeaving{false};
    std::atomic<HWND> m_hNotify{nullptr};
    const bool m_bStartWorker;
    zThread m_reader;
};
