// The upload queue against a scripted transport: mails posted in turn with the spinner on their
// item, one new login and one more post for an expired token, dropped mails, a request without a
// kind that fails instead of blocking the queue, a window that never accepts, and the worker
// thread whose window calls run on the window's own thread.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "app/exam/epdataposter.h"
#include "app/exam/epwndbankview.h"
#include "document/core/esstatics.h"
#include "document/exam/rest/zqbase.h"
#include "document/exam/rest/zqlogin.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xtree.h"
#include "ui/controls/xtreeview.h"
#include "wintime.h"

namespace
{
// A login reply that gives a token for an hour.
class LoginData : public zqJosnData
{
public:
    const WCHAR* GetString(zwstr name) override { return name == u"TOKEN" ? u"token" : u""; }
    int GetIntger(zwstr name) override { return name == u"EXIST_TIME" ? 3600 : name == u"USER_NO" ? 7 : 0; }
    int GetBoolean(zwstr) override { return 0; }
    int ToIntger(zwstr name) override { return GetIntger(name); }
    int EnumArray(zwstr, reader_fn) override { return 0; }
    void EnumObject(zwstr, reader_fn) override {}
    int GetType(zwstr) override { return 5; }
};

// The service as a script: each resource answers its outcomes in turn (an empty code succeeds),
// the last one again when the script runs out. Posts are logged with the program clock and the
// thread that made them.
class ScriptedVerb : public zqRestfulVerb
{
public:
    struct Post
    {
        std::u16string resource;
        ULONGLONG at;
        std::thread::id thread;
    };
    ~ScriptedVerb() override = default;

    int get(zqInterfaceAgent* agent, int) override
    {
        agent->set_error_message(u"E100", u"no reads here");
        return 0;
    }
    int post(zqInterfaceAgent* agent, int) override
    {
        const std::u16string resource(agent->get_interface());
        std::u16string code;
        {
            std::lock_guard<std::mutex> hold(lock);
            if (resource == u"system/login")
            {
                logins++;
                if (!loginWorks) code = u"E100";
            }
            else
            {
                posts.push_back(Post{resource, GetTickCount64(), std::this_thread::get_id()});
                std::vector<std::u16string>& outcomes = script[resource];
                size_t& next = taken[resource];
                code = outcomes.empty() ? std::u16string() : outcomes[std::min(next, outcomes.size() - 1)];
                next++;
            }
        }
        if (onPost) onPost(resource);
        if (!code.empty())
        {
            agent->set_error_message(code.c_str(), u"refused");
            return 0;
        }
        if (resource == u"system/login")
        {
            LoginData reply;
            return agent->Load(reply);
        }
        return 1;
    }
    std::vector<Post> Posts()
    {
        std::lock_guard<std::mutex> hold(lock);
        return posts;
    }
    int Logins()
    {
        std::lock_guard<std::mutex> hold(lock);
        return logins;
    }

    std::mutex lock;
    std::map<std::u16string, std::vector<std::u16string>> script;
    std::map<std::u16string, size_t> taken;
    std::vector<Post> posts;
    int logins = 0;
    bool loginWorks = true;
    std::function<void(const std::u16string&)> onPost;
};

class FakeRequest : public zq_base
{
public:
    FakeRequest(plumera_iid kind, const char16_t* resource) : zq_base(resource)
    {
        m_nIID = kind;
        m_bTokenMode = FALSE;
    }
    int Initialize() override { return 1; }
    int Load(zqJosnData&) override { return 1; }
};

// A mail that reports its result when it goes.
struct Outcome
{
    int result = -1;
    int gone = 0;
};
class LoggedMail : public epDataMail
{
public:
    LoggedMail(epWndTreeView* window, xTreeItem* item, zq_base* request, Outcome& outcome)
        : epDataMail(window, item, request, 0), m_outcome(outcome)
    {
    }
    ~LoggedMail() override
    {
        m_outcome.result = GetResult();
        m_outcome.gone++;
    }

private:
    Outcome& m_outcome;
};

// A tree window of one root item whose answer the test gives; it logs what it is told.
class TreeWindow : public epWndTreeView
{
public:
    TreeWindow() : m_view(&m_tree, this)
    {
        m_tree.Insert(new xItem(u"root"));
        m_pTree = &m_view;
    }
    ~TreeWindow() override { m_pTree = nullptr; }
    xTreeItem* Root() { return m_view.GetRootAt(0); }
    xTreeView& View() { return m_view; }
    int OnDataPosted(xTreeItem* item, zq_base* request, LPARAM) override
    {
        told.push_back(item);
        succeeded.push_back(request ? request->is_successed() : -1);
        threads.push_back(std::this_thread::get_id());
        return answer;
    }
    int answer = 1;
    std::vector<xTreeItem*> told;
    std::vector<int> succeeded;
    std::vector<std::thread::id> threads;

private:
    xTree m_tree;
    epTreeView m_view;
};

// A poster whose waits move the program clock instead of waiting; it stops itself after the
// first pass that found nothing.
class StepPoster : public epDataPoster
{
public:
    void Pause(DWORD milliseconds) override
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            pauses.push_back(milliseconds);
        }
        PlatformClockAdvance(milliseconds);
        if (milliseconds == 1000) Exit();
    }
    std::vector<DWORD> Pauses()
    {
        std::lock_guard<std::mutex> hold(lock);
        return pauses;
    }
    std::mutex lock;
    std::vector<DWORD> pauses;
};

// The window in a host, a registered scripted transport and a user who can log in.
struct Queue
{
    Queue() : saved(esWebService::m_strServerUrl)
    {
        host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0);
        window.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 260, 260), &host, 1146);
        verb = new ScriptedVerb();
        esWebService::m_strServerUrl = u"https://127.0.0.1:9";
        zqHttpClient::SetUserName(u"who");
        zqHttpClient::SetPassword(u"pw");
        session.PumpUntilIdle();
    }
    ~Queue()
    {
        delete static_cast<ScriptedVerb*>(zqRestfulVerb::GetInstance());
        zqHttpClient::SetUserName(u"");
        zq_user_info::Shared().relogin();
        esWebService::m_strServerUrl = saved;
        window.DestroyWindow();
        host.DestroyWindow();
    }
    epDataMail* Mail(plumera_iid kind, const char16_t* resource, Outcome& outcome, xTreeItem* item = nullptr)
    {
        return new LoggedMail(&window, item ? item : window.Root(), new FakeRequest(kind, resource), outcome);
    }
    ui::Session session;
    zwstr saved;
    CWnd host;
    TreeWindow window;
    ScriptedVerb* verb = nullptr;
};
} // namespace

// Posting shows the spinner on the mail's item and clears it afterwards; the window is told
// with the request and its answer removes the mail.
TEST(UploadQueue, APostShowsTheSpinnerOnItsItemAndTellsTheWindow)
{
    Queue q;
    epDataPoster poster;
    Outcome outcome;
    xTreeItem* busyDuringPost = nullptr;
    q.verb->onPost = [&](const std::u16string&) { busyDuringPost = q.window.View().GetCycloneItem(); };
    poster.Append(q.Mail(plumera_iid_qbank_new_question, u"qbank/question", outcome));
    ASSERT_EQ(ProcessNextMail(&poster), 1);
    EXPECT_EQ(busyDuringPost, q.window.Root());
    EXPECT_EQ(q.window.View().GetCycloneItem(), nullptr) << "cleared after the post";
    ASSERT_EQ(q.window.told.size(), 1u);
    EXPECT_EQ(q.window.told[0], q.window.Root());
    EXPECT_EQ(q.window.succeeded[0], 1);
    EXPECT_EQ(outcome.gone, 1);
    EXPECT_EQ(outcome.result, epDataMail::kPosted);
    EXPECT_EQ(poster.GetWaiting(), 0u);
    EXPECT_EQ(ProcessNextMail(&poster), 0) << "an empty queue";
}

// "9981" (an expired token) logs in again and posts once more; any other code, or a failed new
// login, ends with the result failed after the one post.
TEST(UploadQueue, AnExpiredTokenIsRenewedOnceAndOtherFailuresAreFinal)
{
    struct Case
    {
        std::vector<std::u16string> script;
        bool loginWorks;
        size_t posts;
        int logins;
        int result;
    };
    const Case cases[] = {
        {{u"9981", u""}, true, 2, 1, epDataMail::kPosted},
        {{u"9981", u"9981"}, true, 2, 1, epDataMail::kFailed},
        {{u"E105"}, true, 1, 0, epDataMail::kFailed},
        {{u"9981"}, false, 1, 1, epDataMail::kFailed},
        {{u"99810"}, true, 1, 0, epDataMail::kFailed},
    };
    for (const Case& c : cases)
    {
        Queue q;
        q.verb->script[u"qbank/folder"] = c.script;
        q.verb->loginWorks = c.loginWorks;
        epDataPoster poster;
        Outcome outcome;
        poster.Append(q.Mail(plumera_iid_qbank_load_folder, u"qbank/folder", outcome));
        ASSERT_EQ(ProcessNextMail(&poster), 1);
        EXPECT_EQ(q.verb->Posts().size(), c.posts) << testing::PrintToString(c.script.size());
        EXPECT_EQ(q.verb->Logins(), c.logins);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(q.window.told.size(), 1u) << "the window hears the result";
    }
}

// A mail whose item has left the tree, and a cancelled one, go without a post or a word to the
// window; the next mail is then posted.
TEST(UploadQueue, MailsOfItemsThatLeftTheTreeAndCancelledMailsAreDropped)
{
    Queue q;
    epDataPoster poster;
    auto* leaving = new xTreeItem(u"leaving");
    leaving->AddRef(); // the tree's reference
    Outcome left, cancelled, kept;
    poster.Append(q.Mail(plumera_iid_qbank_delete_question, u"qbank/delete", left, leaving));
    epDataMail* toCancel = q.Mail(plumera_iid_qbank_delete_question, u"qbank/delete", cancelled);
    poster.Append(toCancel);
    poster.Append(q.Mail(plumera_iid_qbank_move, u"qbank/move", kept));
    EXPECT_EQ(leaving->GetRefCount(), 2);
    leaving->Release(); // the item leaves the tree: the mail's reference is the last
    toCancel->Cancel();
    EXPECT_EQ(ProcessNextMail(&poster), 1);
    EXPECT_EQ(left.gone, 1);
    EXPECT_EQ(left.result, epDataMail::kNotPosted);
    EXPECT_EQ(ProcessNextMail(&poster), 1);
    EXPECT_EQ(cancelled.gone, 1);
    EXPECT_EQ(cancelled.result, epDataMail::kNotPosted);
    EXPECT_TRUE(q.verb->Posts().empty());
    EXPECT_TRUE(q.window.told.empty());
    EXPECT_EQ(ProcessNextMail(&poster), 1);
    ASSERT_EQ(q.verb->Posts().size(), 1u);
    EXPECT_EQ(q.verb->Posts()[0].resource, u"qbank/move");
    EXPECT_EQ(kept.result, epDataMail::kPosted);
}

// A request without a kind is never posted: its mail ends failed, the window is told, and the
// mail behind it is not held up.
TEST(UploadQueue, ARequestWithoutAKindEndsFailedAndTheQueueMovesOn)
{
    Queue q;
    epDataPoster poster;
    Outcome none, next;
    poster.Append(q.Mail(plumera_iid_none, u"qbank/none", none));
    poster.Append(q.Mail(plumera_iid_qbank_rename_subject, u"qbank/rename", next));
    EXPECT_EQ(ProcessNextMail(&poster), 1);
    EXPECT_EQ(none.gone, 1);
    EXPECT_EQ(none.result, epDataMail::kFailed);
    EXPECT_TRUE(q.verb->Posts().empty());
    EXPECT_EQ(q.window.told.size(), 1u);
    EXPECT_EQ(ProcessNextMail(&poster), 1);
    EXPECT_EQ(next.result, epDataMail::kPosted);
    EXPECT_EQ(poster.GetWaiting(), 0u);
}

// A window that never accepts sees its mail posted again, three times in all, then it goes.
TEST(UploadQueue, AWindowThatNeverAcceptsEndsItsMailAfterThreePosts)
{
    Queue q;
    q.window.answer = 0;
    epDataPoster poster;
    Outcome outcome;
    poster.Append(q.Mail(plumera_iid_qbank_new_subject, u"qbank/subject", outcome));
    for (int pass = 0; pass < 5 && outcome.gone == 0; pass++)
        EXPECT_EQ(ProcessNextMail(&poster), 1);
    EXPECT_EQ(q.verb->Posts().size(), (size_t)epDataMail::kMaxPosts);
    EXPECT_EQ(q.window.told.size(), (size_t)epDataMail::kMaxPosts);
    EXPECT_EQ(outcome.gone, 1);
    EXPECT_EQ(ProcessNextMail(&poster), 0);
}

// Mails still queued go with the poster, and the items' references with them.
TEST(UploadQueue, APosterDestroyedWithMailsDeletesThemAndGivesTheItemsBack)
{
    Queue q;
    xTreeItem* root = q.window.Root();
    const int before = root->GetRefCount();
    Outcome a, b;
    {
        epDataPoster poster;
        poster.Append(q.Mail(plumera_iid_qbank_move, u"qbank/move", a));
        poster.Append(q.Mail(plumera_iid_qbank_move, u"qbank/move", b));
        EXPECT_EQ(root->GetRefCount(), before + 2);
    }
    EXPECT_EQ(a.gone + b.gone, 2);
    EXPECT_EQ(root->GetRefCount(), before);
    EXPECT_TRUE(q.verb->Posts().empty());
}

// The thread: three postable mails worked through 1 ms apart on the program clock, then the
// empty queue waits 1000 ms. The requests go out on the worker; the spinner and the window's
// answer run on the window's thread.
TEST(ConcurrencyUploadQueue, ThreeMailsArePostedOneMillisecondApartOnTheWorker)
{
    Queue q;
    StepPoster poster;
    Outcome outcomes[3];
    const char16_t* resources[] = {u"qbank/a", u"qbank/b", u"qbank/c"};
    for (int i = 0; i < 3; i++)
        poster.Append(q.Mail(plumera_iid_qbank_replace_question, resources[i], outcomes[i]));
    const ULONGLONG start = GetTickCount64();
    poster.Run();
    // The window's thread serves the worker's calls until the worker has stopped.
    for (int guard = 0; poster.IsValid() && guard < 2000000; guard++)
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        std::this_thread::yield();
    }
    ASSERT_FALSE(poster.IsValid()) << "the worker stopped";
    const std::vector<ScriptedVerb::Post> posts = q.verb->Posts();
    ASSERT_EQ(posts.size(), 3u);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(posts[(size_t)i].resource, std::u16string(resources[i]));
        EXPECT_EQ(posts[(size_t)i].at, start + (ULONGLONG)i) << "1 ms after the one before";
        EXPECT_NE(posts[(size_t)i].thread, std::this_thread::get_id()) << "posted on the worker";
        EXPECT_EQ(outcomes[i].result, epDataMail::kPosted);
        EXPECT_EQ(outcomes[i].gone, 1);
    }
    EXPECT_EQ(poster.Pauses(), (std::vector<DWORD>{1, 1, 1, 1000}));
    ASSERT_EQ(q.window.threads.size(), 3u);
    for (const std::thread::id& thread : q.window.threads)
        EXPECT_EQ(thread, std::this_thread::get_id()) << "the window answered on its own thread";
    EXPECT_EQ(q.window.View().GetCycloneItem(), nullptr);
    EXPECT_EQ(poster.GetWaiting(), 0u);
}
