// The view's page-play and page-transition commands: each dialog on the active page, its result
// written into the page (or every page when asked) as one undo step.
#include "app/view/epdocview.h"

#include <afxcmdui.h>

#include <gdiplus.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/shell/services/epuifunc.h"
#include "app/slideshow/epdlgslidepageoption.h"
#include "app/slideshow/epdlgshowoption.h"
#include "app/slideshow/epdlgtransitioneffect.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"

namespace
{
const int kStepPagePlay = 372;
// The rate a page without its own plays at.
const int kDefaultFps = 25;
} // namespace

// The dialog starts from a copy of the page's slide info, and the page is written only after OK
// and a successful OnBeginModify. From there on no path may return early, since the step has to
// reach OnEndModify.
void epDocView::OnSlidePageOption()
{
    esDocument* doc = m_agent.GetDocument();
    esPageList* list = doc && !doc->IsPlaying() ? doc->get_ppl() : nullptr;
    esDocPage* page = list ? list->GetActivePage() : nullptr;
    if (!page) return;
    std::vector<epDlgSlidePageOption::Page> pages;
    list->EnumPage([&pages](esDocPage* p) {
        zwstr name;
        p->GetSliceName(name, -1, nullptr);
        pages.push_back({CString(name.GetString()), (int)p->GetPageID()});
        return 0;
    });
    const tag_SLIDEINFO info = *page->GetSlideInfo();
    // A stored rate of 0 means that the page has none: 0 gives 25, while 30 stays 30.
    const int fps = info.GetFPS() ? info.GetFPS() : kDefaultFps;
    epDlgSlidePageOption dialog(info, page->GetSkipCode(), fps, std::move(pages), this);
    if (RunModalDialog(&dialog) != IDOK || !doc->OnBeginModify(kStepPagePlay)) return;
    const tag_SLIDEINFO result = dialog.GetSlideInfo();
    page->SetSlideInfo(&result, dialog.GetSkipCode());
    // Only the next mode is spread over the pages; the other settings and the skip code go to the
    // active page alone.
    if (dialog.IsApplyAll())
    {
        const int mode = result.GetNextMode();
        list->EnumPage([mode](esDocPage* p) {
            p->SetSwitchMode(mode);
            return 0;
        });
    }
    doc->OnEndModify(1, 0);
}

void epDocView::OnUpdateSlidePageOption(CCmdUI* cmdUI)
{
    esDocument* doc = m_agent.GetDocument();
    // The same conditions as in the command: a document that is not playing and has an active
    // page.
    esPageList* list = doc && !doc->IsPlaying() ? doc->get_ppl() : nullptr;
    cmdUI->Enable(list && list->GetActivePage());
}

namespace
{
const int kStepPageTransition = 373;

// The active paper drawn at screen resolution, then scaled into a bitmap that fits.
CBitmap* ActivePageTransitionImage(esPageList* list, CDC* dc, SIZE fit)
{
    // The returned bitmap is made with new and belongs to the caller. Null means that the page
    // gave no picture or the bitmap could not be created.
    std::unique_ptr<Gdiplus::Bitmap> page(list->CreateBitmap(-1, 96, 0));
    // An empty picture would make the scale below divide by zero.
    if (!page || page->GetWidth() == 0 || page->GetHeight() == 0) return nullptr;
    // The smaller ratio keeps the proportions and fits both sides: 800 by 600 into 200 by 200
    // gives 0.25 against 0.33, hence 200 by 150.
    const double scale = std::min((double)fit.cx / page->GetWidth(), (double)fit.cy / page->GetHeight());
    // A very long, narrow page could round down to 0 pixels on one side, so each side is at least
    // 1.
    const int w = std::max(1, (int)(page->GetWidth() * scale)), h = std::max(1, (int)(page->GetHeight() * scale));
    auto* bitmap = new CBitmap;
    // Made from the given DC: a fresh memory DC holds a monochrome bitmap and would yield one
    // without colour.
    if (!bitmap->CreateCompatibleBitmap(dc, w, h))
    {
        delete bitmap;
        return nullptr;
    }
    CDC mem;
    mem.CreateCompatibleDC(dc);
    HGDIOBJ old = mem.SelectObject(bitmap);
    {
        // The scope ends the Graphics object while the DC still holds the bitmap, so that its
        // drawing is complete before the bitmap is taken out.
        Gdiplus::Graphics g(mem.GetSafeHdc());
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.DrawImage(page.get(), 0, 0, w, h);
    }
    // A bitmap cannot be used freely while a DC holds it, so it is released before it is handed
    // over.
    mem.SelectObject(old);
    return bitmap;
}
} // namespace

void epDocView::OnTransition()
{
    esDocument* doc = m_agent.GetDocument();
    esPageList* list = doc && !doc->IsPlaying() ? doc->get_ppl() : nullptr;
    esDocPage* page = list ? list->GetActivePage() : nullptr;
    if (!page) return;
    // The callback lets the dialog ask for a picture for its own DC and size. It holds the bare
    // list pointer, so the list must outlive the dialog.
    epDlgTransitionEffect dialog(
        page->GetSlideInfo(), [list](CDC* dc, SIZE fit) { return ActivePageTransitionImage(list, dc, fit); }, this);
    if (RunModalDialog(&dialog) != IDOK || !doc->OnBeginModify(kStepPageTransition)) return;
    const tag_SLIDEINFO result = dialog.GetSlideInfo();
    if (dialog.IsAllPages())
        list->SetSlideInfo(&result);
    else
        page->SetSlideInfo(&result, 0x8000);
    doc->OnEndModify(1, 0);
}

void epDocView::OnPlayOptions()
{
    esDocument* doc = m_agent.GetDocument();
    if (!doc) return;
    // The options travel both ways through this static member, so it is filled before the dialog
    // is built and read again after OK. Cancel leaves the document as it was.
    epDlgShowOption::m_playOptions = doc->GetPlayOptions();
    epDlgShowOption dialog(this);
    if (RunModalDialog(&dialog) != IDOK) return;
    // No undo step is opened here; the document is marked changed only when SetPlayOption reports
    // a nonzero result.
    if (doc->SetPlayOption(epDlgShowOption::m_playOptions)) doc->MarkChanged();
}
