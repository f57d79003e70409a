// The start page's template list and its picture worker.
#include "app/shell/epdoctemplmanager.h"

#include <gdiplus.h>

#include "base/zarchive.h"
#include "base/zfile.h"
#include "document/core/ephost.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "graphics/render/eggraphics.h"
#include "ui/controls/xformbuttons.h"

namespace
{
const WCHAR kLoading[] = u"装载中...";
const WCHAR kReadFailed[] = u"读取失败";
} // namespace

// ---------------------------------------------------------------- one entry

epDocTempl::epDocTempl(const zwstr& path) : m_strTitle(TitleOf(path)), m_strPath(path)
{
}

epDocTempl::~epDocTempl() = default;

zwstr epDocTempl::TitleOf(const zwstr& path)
{
    // With "C:\T\a.b.qrd" the cut after the last separator leaves "a.b.qrd" and the cut at the
    // last dot leaves "a.b". A name without a dot stays whole, and ".qrd" alone gives an empty
    // title.
    std::u16string name(path.GetString());
    const size_t slash = name.find_last_of(u"\\/");
    if (slash != std::u16string::npos) name = name.substr(slash + 1);
    const size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos) name = name.substr(0, dot);
    return zwstr(name.c_str());
}

namespace
{
// The file read into the document; FALSE when it could not be opened.
BOOL LoadDocumentFile(const zwstr& path, esDocument& doc)
{
    if (!epFileExist(path, 0)) return FALSE;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return FALSE;
    BOOL result = FALSE;
    try
    {
        zArchive ar(&file, 1);
        if (doc.Serialize(ar) == 0) doc.AdjustLayoutPages(1);
        ar.Close();
        result = TRUE;
    }
    catch (...)
    {
    }
    // Reached after a throw as well, because the handler swallows it; result is still FALSE then,
    // as it is set only once the archive has closed.
    file.Close();
    return result;
}
} // namespace

BOOL epDocTempl::LoadPreview()
{
    esDocument doc(nullptr);
    if (!LoadDocumentFile(m_strPath, doc)) return FALSE;
    esPageList* list = doc.get_ppl();
    if (!list || list->GetCount() < 1) return FALSE;
    const tag_EPPAPER* paper = list->GetPaper(0);
    esDocPage* page = paper ? paper->pPage : nullptr;
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    if (!master || !page->GetFmtPage()) return FALSE;
    const RECT rc = list->GetPaperRect(0);
    const int pageW = rc.right - rc.left, pageH = rc.bottom - rc.top;
    // Both sizes are divisors in the scale below, so an empty paper must leave here.
    if (pageW <= 0 || pageH <= 0) return FALSE;
    const SIZE size = xxDocumentButton::calc_button_size(pageW, pageH);
    if (size.cx <= 0 || size.cy <= 0) return FALSE;

    auto picture = std::make_unique<Gdiplus::Bitmap>(size.cx, size.cy, Gdiplus::PixelFormat32bppARGB);
    {
        // The inner block ends the graphics object, which draws through a bare pointer to the
        // bitmap, before the bitmap is handed over.
        eg_graphics::egGraphics graphics(picture.get(), 1, 1);
        // A 2000 by 3000 paper on a 100 by 150 picture gets the scale 0.05 both ways; without the
        // float casts the integer division would give 0.
        esPageRender render(&graphics, doc.GetStyleSheet(), (float)size.cx / pageW, (float)size.cy / pageH);
        graphics.BeginDraw();
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        const UINT state = graphics.Save();
        // Moves the paper's top left corner to the picture's origin, since its rectangle need not
        // start at 0,0.
        graphics.TranslateTransform((float)-rc.left, (float)-rc.top);
        esPageDrawInfo info(0, master->GetCurColorSchemeObj(doc.GetStyleSheet()));
        list->OnDrawPage(&render, &info);
        graphics.Restore(state);
        graphics.EndDraw();
    }
    // Assigned last, so each early return leaves the picture null, which GetTitle reports as a
    // failed read.
    m_pPreview = std::move(picture);
    return TRUE;
}

// ---------------------------------------------------------------- the list

epDocTemplManager::epDocTemplManager(bool startWorker)
    : m_bStartWorker(startWorker), m_reader(&epDocTemplManager::ReaderProc, this)
{
    m_reader.SetThreadName(u"TemplReader");
}

epDocTemplManager::~epDocTemplManager()
{
    // The worker holds a bare pointer to this object, so it has to end before the members go.
    Stop();
}

epDocTemplManager& epDocTemplManager::Instance()
{
    static epDocTemplManager manager;
    return manager;
}

int epDocTemplManager::GetCount()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return (int)m_entries.size();
}

int epDocTemplManager::FindOrAdd(const zwstr& path, int index)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Any other index skips the search and is then overwritten, so the same path can be
        // appended twice.
        if (index == -1)
            for (size_t i = 0; i < m_entries.size(); ++i)
                if (m_entries[i]->m_strPath.Compare(path) == 0) return (int)i;
        // With three entries and two done this answers -2, and nothing is appended.
        if (m_nDone < (int)m_entries.size()) return -2;
        m_entries.push_back(std::make_unique<epDocTempl>(path));
        index = (int)m_entries.size() - 1;
    }
    // Clears what an earlier Stop left set; otherwise ReadNext would refuse its first turn.
    m_bStopping = false;
    if (!m_bStartWorker) return index;
    // A worker on its way out may have missed the new entry: let it end, then start anew.
    while (m_bLeaving && m_reader.IsValid())
        ::Sleep(1);
    m_bLeaving = false;
    m_reader.Run();
    return index;
}

Gdiplus::Bitmap* epDocTemplManager::GetPreview(int index)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // The worker fills a picture without holding the lock, so an entry at or past the done count
    // must not be read. The pointer returned lasts until Stop clears the list.
    if (index < 0 || index >= (int)m_entries.size() || index >= m_nDone) return nullptr;
    return m_entries[(size_t)index]->m_pPreview.get();
}

zwstr epDocTemplManager::GetTitle(int index)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (index < 0 || index >= (int)m_entries.size()) return zwstr(kLoading);
    const epDocTempl& entry = *m_entries[(size_t)index];
    // The picture counts only once the worker has handed the entry over.
    if (index < m_nDone && entry.m_pPreview) return entry.m_strTitle;
    return zwstr(index < m_nDone ? kReadFailed : kLoading);
}

void epDocTemplManager::Stop()
{
    m_bStopping = true;
    // Joined before the lock is taken: the worker needs the same lock to finish its turn, and it
    // uses a bare entry pointer that the clearing below would leave dangling.
    m_reader.Exit();
    std::lock_guard<std::mutex> hold(m_lock);
    m_entries.clear();
    m_nDone = 0;
}

BOOL epDocTemplManager::ReadNext()
{
    if (m_bStopping) return FALSE;
    epDocTempl* entry = nullptr;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_nDone >= (int)m_entries.size()) return FALSE;
        entry = m_entries[(size_t)m_nDone].get();
    }
    // Rendered outside the lock; the entry is not reachable by the UI until done moves past it.
    entry->LoadPreview();
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Counts a failed entry too; otherwise the worker would take it again and FindOrAdd would
        // keep answering -2.
        ++m_nDone;
    }
    // Set before the message is posted, so that the woken thread finds it.
    m_bPicturesReady = true;
    if (HWND window = m_hNotify.load()) ::PostMessageW(window, WM_NULL, 0, 0);
    return m_bPanelShown ? TRUE : FALSE;
}

// Returns 0 to be called for another turn and 1 to end the thread.
DWORD epDocTemplManager::ReaderProc(void* self)
{
    auto* manager = static_cast<epDocTemplManager*>(self);
    if (!manager) return 1;
    if (!manager->ReadNext())
    {
        // Leaving: an entry appended meanwhile keeps the worker, unless it was told to stop.
        manager->m_bLeaving = true;
        if (manager->m_bStopping || !manager->m_bPanelShown || manager->m_nDone >= manager->GetCount()) return 1;
        manager->m_bLeaving = false;
    }
    ::Sleep(0);
    return 0;
}
