// The view's page-play command: the dialog on the active page, its result written into the page
// (and the switch mode into every page when asked) as one undo step.
#include "app/view/epdocview.h"

#include <afxcmdui.h>

#include <utility>
#include <vector>

#include "app/shell/services/epuifunc.h"
#include "app/slideshow/epdlgslidepageoption.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"

namespace
{
const int kStepPagePlay = 372;
// The rate a page without its own plays at.
const int kDefaultFps = 25;
} // namespace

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
    const int fps = info.GetFPS() ? info.GetFPS() : kDefaultFps;
    epDlgSlidePageOption dialog(info, page->GetSkipCode(), fps, std::move(pages), this);
    if (RunModalDialog(&dialog) != IDOK || !doc->OnBeginModify(kStepPagePlay)) return;
    const tag_SLIDEINFO result = dialog.GetSlideInfo();
    page->SetSlideInfo(&result, dialog.GetSkipCode());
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
    esPageList* list = doc && !doc->IsPlaying() ? doc->get_ppl() : nullptr;
    cmdUI->Enable(list && list->GetActivePage());
}
