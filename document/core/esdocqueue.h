#pragma once
// Work for a document that another thread has to leave to the documents' thread. A document is
// edited by one thread, the user-interface thread; its lock keeps background readers out while
// that thread rebuilds the model, but it is no guard against a second writer. So a thread that
// has something to write into a document (the slideshow's player, with the ink of a page that
// goes) posts a job here, and the documents' thread runs the queue in its idle time; the job
// takes the document's lock itself, as any writer on that thread does.
//
// Until the program names its user-interface thread (SetDocThread), the documents' thread is
// the program's main thread. A job names its document by a key (the document's page list) that
// the queue never dereferences: when the document goes it calls Forget, and its jobs are
// dropped, each with a diagnostic line, so that none runs on a document that is gone.
#include <windows.h>
#include <functional>
#include <string>

class esDocQueue
{
public:
    using Job = std::function<void()>;
    // Called on the posting thread after a job is queued, with the documents' thread id, so that
    // the thread wakes up to run its queue.
    using Waker = void (*)(DWORD thread);

    // The calling thread becomes the documents' thread; wake may be null (the thread runs the
    // queue when it comes to it).
    static void SetDocThread(Waker wake);
    static int IsDocThread();

    // Queues the job for the documents' thread (also when called on it: the caller is in the
    // middle of something). what names the job in the diagnostic line when it is dropped. A null
    // key or an empty job is refused (0); else 1.
    static int Post(const void* key, Job job, std::string what);
    // On the documents' thread, runs the jobs queued so far in their order and returns how
    // many ran; elsewhere, or inside a job, it runs nothing (0). A job that throws is reported
    // and the rest still run.
    static int RunPending();
    // The document of key goes: its queued jobs are dropped with a diagnostic line each, and a
    // job of it that the documents' thread is running is waited for (unless the caller is that
    // thread). How many were dropped.
    static int Forget(const void* key);
    // Jobs queued for key (every job with a null key).
    static int GetPending(const void* key = nullptr);
};
