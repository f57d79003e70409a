// The upload queue's worker: one mail a pass, the window's part sent to the window's thread.
#include "app/exam/epdataposter.h"
#include "app/exam/epwndbankview.h"
#include "document/exam/rest/zqbase.h"
#include "ui/controls/xtreeview.h"

namespace
{
// The service's code for an expired login token.
constexpr char16_t kExpiredToken[] = u"9981";
} // namespace

// ------------------------------------------------------------------------------------ a mail

epDataMail::epDataMail(epWndTreeView* window, xTreeItem* item, zq_base* request, LPARAM parameter)
    : m_pWindow(window), m_hWnd(window ? window->GetSafeHwnd() : nullptr), m_pItem(item), m_pRequest(request),
      m_lParameter(parameter)
{
    if (m_pItem) m_pItem->AddRef();
}

epDataMail::~epDataMail()
{
    if (!m_pItem) return;
    // A window that is gone took its tree with it: nobody else holds the item then.
    if (!CallWindow(kCallRelease) && m_pItem) m_pItem->Release();
    m_pItem = nullptr;
}

LRESULT epDataMail::CallWindow(Call call)
{
    if (!m_hWnd || !::IsWindow(m_hWnd)) return 0;
    // A send to a window of another thread waits until that thread has served it.
    return ::SendMessageW(m_hWnd, epWndTreeView::WM_DATA_MAIL, call, (LPARAM)this);
}

LRESULT epDataMail::ServeOnWindow(epWndTreeView* window, WPARAM call, LPARAM data)
{
    auto* mail = reinterpret_cast<epDataMail*>(data);
    if (!window || !mail || mail->m_pWindow != window) return 0;
    switch (call)
    {
    case kCallInTree:
        // The mail's own reference is the last one once the tree has let the item go.
        return !mail->m_pItem || mail->m_pItem->GetRefCount() > 1 ? 1 : 0;
    case kCallBusy:
        window->SetBusyItem(mail->m_pItem);
        return 1;
    case kCallIdle:
        window->SetBusyItem(nullptr);
        return 1;
    case kCallPosted:
        return window->OnDataPosted(mail->m_pItem, mail->GetRequest(), mail->m_lParameter) ? 1 : 0;
    case kCallRelease:
        if (mail->m_pItem) mail->m_pItem->Release();
        mail->m_pItem = nullptr;
        return 1;
    default:
        return 0;
    }
}

// ------------------------------------------------------------------------------------ the poster

epDataPoster::epDataPoster() : zThread(&MailThreadProc, this)
{
    SetThreadName(u"Mail thread");
}

epDataPoster::~epDataPoster()
{
    Exit();
    m_queue.RemoveAllItems();
}

namespace
{
// Made while the program loads, before the application starts; gone at exit.
epDataPoster g_poster;
} // namespace

epDataPoster& epDataPoster::Instance()
{
    return g_poster;
}

void epDataPoster::Append(epDataMail* mail)
{
    if (!mail) return;
    zSectionLocker hold(&m_queue);
    m_queue.Append(mail);
}

unsigned epDataPoster::GetWaiting()
{
    zSectionLocker hold(&m_queue);
    return m_queue.GetCount();
}

void epDataPoster::RemoveMail(epDataMail* mail)
{
    if (!mail) return;
    {
        zSectionLocker hold(&m_queue);
        if (mail->GetParent() == &m_queue) mail->Detach();
    }
    // Outside the lock: the mail gives its item back through the window's thread, which may
    // itself be waiting to append.
    delete mail;
}

void epDataPoster::Pause(DWORD milliseconds)
{
    TakeSleep(milliseconds);
}

// ------------------------------------------------------------------------------------ the worker

DWORD MailThreadProc(void* data)
{
    auto* poster = static_cast<epDataPoster*>(data);
    if (!poster) return 1;
    while (poster->IsContinue())
        poster->Pause(ProcessNextMail(poster) ? 1 : 1000);
    return 0;
}

int PostMail(epDataMail* mail)
{
    zq_base* request = mail ? mail->GetRequest() : nullptr;
    if (!request || request->get_iid() == plumera_iid_none)
    {
        if (mail) mail->SetResult(epDataMail::kFailed);
        return 0;
    }
    mail->CallWindow(epDataMail::kCallBusy);
    mail->CountPost();
    int result = request->post(1) ? epDataMail::kPosted : epDataMail::kFailed;
    // One new login for an expired token, then one more post; no further retry.
    if (result == epDataMail::kFailed && zwstr(request->get_error_code()) == kExpiredToken && request->renew_token())
        result = request->post(1) ? epDataMail::kPosted : epDataMail::kFailed;
    mail->SetResult(result);
    mail->CallWindow(epDataMail::kCallIdle);
    return 1;
}

int ProcessNextMail(epDataPoster* poster)
{
    if (!poster) return 0;
    epDataMail* mail;
    {
        zSectionLocker hold(&poster->GetQueue());
        mail = poster->GetQueue().GetHead();
    }
    if (!mail) return 0;
    if (mail->IsCancelled() || !mail->CallWindow(epDataMail::kCallInTree))
    {
        poster->RemoveMail(mail);
        return 1;
    }
    if (!PostMail(mail))
    {
        // A request without a kind can never be posted: the window hears that it failed and
        // the queue moves on instead of waiting on it for ever.
        mail->CallWindow(epDataMail::kCallPosted);
        poster->RemoveMail(mail);
        return 1;
    }
    const LRESULT finished = mail->CallWindow(epDataMail::kCallPosted);
    if (finished || mail->GetPostCount() >= epDataMail::kMaxPosts) poster->RemoveMail(mail);
    return 1;
}
