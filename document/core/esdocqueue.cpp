// The documents' thread and the work other threads leave for it.
#include "document/core/esdocqueue.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/win32/include/windiag.h"

namespace
{
struct Entry
{
    const void* key;
    esDocQueue::Job job;
    std::string what;
};

struct State
{
    std::mutex lock;
    // Signalled whenever a job has finished running.
    std::condition_variable finished;
    std::deque<Entry> jobs;
    // The key of the job the documents' thread is running, null between jobs.
    const void* running = nullptr;
    // RunPending is on the stack of the documents' thread.
    bool inRun = false;
    // 0 until SetDocThread: the main thread.
    std::atomic<DWORD> thread{0};
    std::atomic<esDocQueue::Waker> wake{nullptr};
};

State& S()
{
    // Never destroyed: a document going or a thread posting while the program exits still
    // finds the queue.
    static State& state = *new State;
    return state;
}

DWORD DocThread()
{
    const DWORD t = S().thread.load();
    // The main thread's id is the process id.
    return t ? t : GetCurrentProcessId();
}
} // namespace

void esDocQueue::SetDocThread(Waker wake)
{
    S().wake = wake;
    S().thread = GetCurrentThreadId();
}

int esDocQueue::IsDocThread()
{
    return DocThread() == GetCurrentThreadId() ? 1 : 0;
}

int esDocQueue::Post(const void* key, Job job, std::string what)
{
    if (!key || !job) return 0;
    State& s = S();
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.jobs.push_back(Entry{key, std::move(job), std::move(what)});
    }
    if (Waker wake = s.wake.load()) wake(DocThread());
    return 1;
}

int esDocQueue::RunPending()
{
    if (!IsDocThread()) return 0;
    State& s = S();
    std::unique_lock<std::mutex> g(s.lock);
    if (s.inRun) return 0;
    s.inRun = true;
    // Only the jobs queued by now: one that a job posts waits for the next round.
    size_t left = s.jobs.size();
    int ran = 0;
    while (left-- > 0 && !s.jobs.empty())
    {
        Entry e = std::move(s.jobs.front());
        s.jobs.pop_front();
        s.running = e.key;
        g.unlock();
        try
        {
            e.job();
        }
        catch (...)
        {
            PlatformDiagnostic("document", "%s failed on the documents' thread", e.what.c_str());
        }
        // What the job holds goes while its document is still held for it.
        e.job = nullptr;
        g.lock();
        s.running = nullptr;
        ran++;
        s.finished.notify_all();
    }
    s.inRun = false;
    return ran;
}

int esDocQueue::Forget(const void* key)
{
    if (!key) return 0;
    State& s = S();
    std::deque<Entry> dropped;
    {
        std::unique_lock<std::mutex> g(s.lock);
        for (auto it = s.jobs.begin(); it != s.jobs.end();)
        {
            if (it->key != key)
            {
                ++it;
                continue;
            }
            dropped.push_back(std::move(*it));
            it = s.jobs.erase(it);
        }
        // The documents' thread itself is the one running the job (a job closing its document).
        if (!IsDocThread()) s.finished.wait(g, [&] { return s.running != key; });
    }
    for (const Entry& e : dropped)
        PlatformDiagnostic("document", "%s was dropped: its document went before it ran", e.what.c_str());
    return (int)dropped.size();
}

int esDocQueue::GetPending(const void* key)
{
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    if (!key) return (int)s.jobs.size();
    int n = 0;
    for (const Entry& e : s.jobs)
        n += e.key == key ? 1 : 0;
    return n;
}
