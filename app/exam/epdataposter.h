#pragma once
// The upload queue: requests of the online question-bank service posted one after the other on
// a worker thread ("Mail thread"), so that the user interface never waits for the network. A
// mail names its request (owned by the mail), the tree window and item it belongs to and a
// parameter for the window. While a mail is posted its item shows the busy spinner; afterwards
// the window is told and answers whether the mail is finished.
//
// Threads: producers append under the queue's lock; only the worker removes mails (a producer
// marks one cancelled instead), so the head it takes under the lock stays valid while it works
// on it unlocked. The worker never touches a window or a tree item: the spinner, the check that
// the item is still in the tree, the window's answer and the release of the item are sent to
// the window, whose own thread runs them (at once when the caller is that thread). So a window's
// thread must not wait for the worker to end (Exit) while the worker may be sending to it: stop
// the poster once the windows with mails are gone, as at exit, or from another thread.
//
// Nothing in the program produces mails yet, so the poster's thread is never started.
#include <afxwin.h>
#include <atomic>
#include <memory>
#include "base/zlist.h"
#include "base/znocopy.h"
#include "base/zthread.h"

class epWndTreeView;
class xTreeItem;
class zq_base;

class epDataMail : public zItem<epDataMail>
{
public:
    enum Result : int
    {
        kNotPosted = 0,
        kPosted = 2,
        kFailed = 3,
    };
    // What the worker asks of the window's thread (the window message's wParam).
    enum Call : WPARAM
    {
        kCallInTree = 1, // nonzero while the item is in the tree (or there is none)
        kCallBusy = 2,   // the spinner on the item (cleared without one)
        kCallIdle = 3,   // the spinner cleared
        kCallPosted = 4, // the window's answer: nonzero when the mail is finished
        kCallRelease = 5 // the item's reference given back
    };
    // A window whose answer is never "finished" still sees its mail posted this often at most.
    static constexpr int kMaxPosts = 3;

    // Made on the window's thread: the item gets one more reference, held until the mail goes.
    epDataMail(epWndTreeView* window, xTreeItem* item, zq_base* request, LPARAM parameter);
    Z_NO_COPY(epDataMail);
    // The item's reference goes back on the window's thread; the request is deleted.
    ~epDataMail() override;

    zq_base* GetRequest() const { return m_pRequest.get(); }
    xTreeItem* GetItem() const { return m_pItem; }
    LPARAM GetParameter() const { return m_lParameter; }
    int GetResult() const { return m_nResult.load(); }
    void SetResult(int result) { m_nResult.store(result); }
    int GetPostCount() const { return m_nPosts.load(); }
    void CountPost() { m_nPosts.fetch_add(1); }
    // Any thread: the worker drops the mail unposted.
    void Cancel() { m_bCancelled.store(1); }
    int IsCancelled() const { return m_bCancelled.load(); }

    // Runs a call on the window's thread; what it answers (0 when the window is gone).
    LRESULT CallWindow(Call call);
    // The window's side of CallWindow (its message handler calls this).
    static LRESULT ServeOnWindow(epWndTreeView* window, WPARAM call, LPARAM mail);

private:
    epWndTreeView* m_pWindow;
    HWND m_hWnd;
    xTreeItem* m_pItem;
    std::unique_ptr<zq_base> m_pRequest;
    LPARAM m_lParameter;
    std::atomic<int> m_nResult{kNotPosted};
    std::atomic<int> m_nPosts{0};
    std::atomic<int> m_bCancelled{0};
};

class epDataPoster : public zThread
{
public:
    epDataPoster();
    Z_NO_COPY(epDataPoster);
    // Ends the thread before the queue deletes the mails still in it.
    ~epDataPoster() override;

    // The one poster of the process.
    static epDataPoster& Instance();

    zList<epDataMail>& GetQueue() { return m_queue; }
    // Appends under the queue's lock (the poster owns the mail from then on).
    void Append(epDataMail* mail);
    // The mails waiting, under the lock.
    unsigned GetWaiting();
    // Removes and deletes a mail; the lock is held only while it is unlinked.
    void RemoveMail(epDataMail* mail);

    // The wait between passes; the thread's own wait by default (an exit ends it early).
    virtual void Pause(DWORD milliseconds);

private:
    zList<epDataMail> m_queue;
};

// The thread's loop: passes, 1 ms apart after a pass that did something and 1000 ms after one
// that did not, until the thread is told to stop; then 0.
DWORD MailThreadProc(void* poster);
// One pass: 1 when the head mail was handled (posted, dropped or kept for another post), 0 when
// the queue is empty.
int ProcessNextMail(epDataPoster* poster);
// Posts one mail's request with the spinner shown; 1 after a post, 0 (result failed) for a
// request without a kind.
int PostMail(epDataMail* mail);
