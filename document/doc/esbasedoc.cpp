// The document's identity, members, texts, auto texts, text settings and first page.
#include "document/doc/esbasedoc.h"

#include <algorithm>
#include "base/zobject.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/esdocqueue.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/doc/esdocument.h"
#include "document/doc/eshomework.h"
#include "document/doc/esmstpage.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"

// Builds the root document, takes it down in a fixed order, and carries each change through to
// layout and views. The title, password and reference line setters share one path: compare with
// the stored value, store, then call NotifyDocumentChange, which sets the changed flags, counts
// the change, relays the pages out and redraws the views when asked. Layout goes through
// AdjustLayout under the document's write hold, and the host hears of the outcome through virtual
// hooks. InitFirstPage gives an empty document its first page, on a master that MakeFirstMaster
// sizes.
const WCHAR esBaseDoc::classid_esBaseDoc[] = u"esBaseDoc";

namespace
{
// The document's type code.
const WORD kTypeDocument = 1;
// Message shown before a homework document refuses a change.
const WORD kIdsHomeworkRestricted = 2594;
// The OLE page's class type code.
const WORD kTypeOlePage = 0x200F;
// The OLE page kind, whose master keeps the old fixed paper.
const WORD kKindOlePage = 0x2040;
} // namespace

ZOBJECT_KIND(esBaseDoc, esObject)

esBaseDoc::esBaseDoc(zOleDoc* host)
    : m_wPrintStart(1), m_byFrameRate(25), m_dwHeaderFlags(0), m_dwDocFlags(0), m_sheet(this),
      m_crRefline(esSetting::m_crDefRefline), m_wReflineStyle(esSetting::m_wDefReflineStyle), m_pOleDoc(host),
      m_pageList(this), m_pPageList(&m_pageList), m_playOptions{0, 0}, m_pHomework(nullptr), m_eSaveCode(0),
      m_nRefCount(0), m_bPlaying(0), m_idManager(64), m_bChangedA(0), m_bChangedB(0), m_nStatus(0)
{
    m_wType = kTypeDocument;
    m_idManager.Add(nullptr);
    m_printLog.SetDocument(this);
}

esBaseDoc::~esBaseDoc()
{
    // Work other threads left for this document (a show's ink) must not run on it any more.
    esDocQueue::Forget(&m_pageList);
    // The controller lets go of its owner while the owner still stands.
    FreeTextUI();
    // The pages go while the object table and the ID map they may reach still stand.
    m_pageList.RemoveAllPages();
    // A text deleted with its page has already removed its own item; any item still listed clears
    // its text's link here.
    m_autoTexts.RemoveAll();
    delete m_pHomework;
}

// Static, so all documents stamp the same clock.
std::atomic<DWORD> esBaseDoc::m_dwClock{0};

// Plain data, built before anything runs.
SIZE esBaseDoc::m_szNewPageSize = {84000, 118800};

DWORD esBaseDoc::Clock()
{
    const DWORD now = GetTickCount();
    m_dwClock = now;
    return now;
}

int esBaseDoc::BeginProduction(int tag)
{
    Clock();
    return m_mutex.begin_production(tag);
}

int esBaseDoc::EndProduction(int tag)
{
    Clock();
    return m_mutex.end_production(tag);
}

void esBaseDoc::OnDocumentChange(int command, int notifyEmbed)
{
    OnScenePageChange(command);
    // The count stays within 0 to 65534: after 65534 it returns to 0, so 0xFFFF never occurs as a
    // status number.
    m_nStatus = (m_nStatus + 1) % 0xFFFF;
    if (notifyEmbed) OnNotifyEmbedChanged();
    zUI::UpdateCommandUI(1);
}

void esBaseDoc::OnDocumentRestored(int flag)
{
    m_bChangedA = flag == 0 ? 1 : 0;
    m_bChangedB = 1;
}

esObject* esBaseDoc::SearchUp(UINT level)
{
    if (level == ES_LEVEL_DOCUMENT) return this;
    return esObject::SearchUp(level);
}

int esBaseDoc::Release()
{
    // The count left is kept in a local, because no member may be read once the document has
    // deleted itself.
    int left = --m_nRefCount;
    if (left == 0) delete this;
    return left;
}

int esBaseDoc::IsEmbedded() const
{
    esObject* first = m_pPageList->GetFirstPage();
    return (first && first->type() == kTypeOlePage) ? 1 : 0;
}

int esBaseDoc::AdjustLayoutPages(int)
{
    return AdjustLayout(0);
}

int esBaseDoc::AdjustLayoutFirstPages(int pages)
{
    // At least 1 is passed on, since 0 tells AdjustLayout to lay out every page.
    return AdjustLayout(std::max(pages, 1));
}

// Does nothing costly when the document is unmodified. The result tells whether there is an active
// page, not whether anything was laid out.
int esBaseDoc::AdjustLayout(int firstPages)
{
    if (IsModified())
    {
        esProduct guard(this, 1);
        // The first test spares an unmodified document the write hold. The second is needed
        // because another thread may have finished the layout while this one waited for the hold.
        if (IsModified())
        {
            // Taken before the layout, so that the comparison below can tell whether the active G
            // page or the page count moved.
            const int active = m_pPageList->GetActiveGPage();
            const int count = m_pPageList->GetLaidOutGPageCount();
            if (firstPages > 0)
                m_pPageList->RecalcLayoutFirstPages(firstPages);
            else
                m_pPageList->RecalcLayoutPages();
            // The flags are erased only after the layout that answers them, and before the hooks
            // run.
            EraseModifyFlags(0);
            m_pPageList->EraseModifyFlags(0);
            // The grown mark is used up here, as the hooks below already report these pages;
            // otherwise the next unmodified pass would report them again.
            m_pPageList->TakeGrown();
            OnRelayoutPages();
            if (active != m_pPageList->GetActiveGPage() || count != m_pPageList->GetLaidOutGPageCount())
                OnActivePageChange();
        }
    }
    else if (m_pPageList->TakeGrown())
    {
        // Pages laid out on demand since the last pass.
        OnRelayoutPages();
        OnActivePageChange();
    }
    return m_pPageList->GetActivePage() ? 1 : 0;
}

int esBaseDoc::ContinueLayout()
{
    // A modified document is laid out whole first, so the step below never continues from outdated
    // pages.
    if (IsModified()) AdjustLayoutPages(1);
    const int more = m_pPageList->ContinueLayout();
    if (m_pPageList->TakeGrown())
    {
        OnRelayoutPages();
        OnActivePageChange();
    }
    return more;
}

int esBaseDoc::IsLayoutPending() const
{
    return m_pPageList->IsLayoutPending();
}

int esBaseDoc::OnCheckPassword(DWORD*, zwstr&)
{
    // The base document has nobody to ask and so refuses; a host overrides this to supply the
    // password.
    return 0;
}

void esBaseDoc::NotifyDocumentChange(int updateViews)
{
    // The flags and the count come first, then the layout, and the redraw last, so that the views
    // draw the new pages. Embedders are not told on this path.
    m_bChangedA = m_bChangedB = 1;
    OnDocumentChange(0, 0);
    if (AdjustLayoutPages(1)) OnResetScrollSizes();
    if (updateViews) UpdateAllViews();
}

int esBaseDoc::SetPlayOption(const tag_EPPLAYOPTIONS& options)
{
    if (options.dwOptions1 == m_playOptions.dwOptions1 && options.dwOptions2 == m_playOptions.dwOptions2) return 0;
    m_playOptions = options;
    return 1;
}

void esBaseDoc::SetFilePath(const zwstr& path)
{
    // The last separator after the first character; either separator, as paths come both ways.
    int cut = -1;
    // The scan keeps the last match, so "C:\docs\a.qrd" is cut at 7 and gives "C:\docs". A
    // separator at index 0 is not counted, so "\a.qrd" gives an empty folder.
    for (int i = 1; i < path.GetLength(); i++)
        if (path[i] == u'\\' || path[i] == u'/') cut = i;
    if (cut < 0)
        m_strFolder.Empty();
    else
        m_strFolder.SetString(path, cut);
}

int esBaseDoc::SetTitle(const WCHAR* title)
{
    // Null counts as an empty title, so null on an untitled document changes nothing.
    if (m_strTexts[ES_DOC_TITLE] == (title ? title : u"")) return 0;
    m_strTexts[ES_DOC_TITLE] = title ? title : u"";
    OnDocTitleChanged();
    // The title must be stored by now, because the auto texts read it back through GetAutoText.
    // Views are redrawn here only when one of them changed, and the notification below asks for no
    // redraw.
    if (UpdateAutoTexts()) UpdateAllViews();
    NotifyDocumentChange(0);
    return 1;
}

void esBaseDoc::SetPassword(const WCHAR* password)
{
    if (!password)
    {
        if (m_strPassword.IsEmpty()) return;
        m_strPassword.Empty();
    }
    else
    {
        if (m_strPassword == password) return;
        m_strPassword = password;
    }
    NotifyDocumentChange(0);
}

// Only the parts named in the mask are taken: mask 5 sets switch A and the colour and ignores
// switchB and style. Old and new values are compared at the end, so setting the same values again
// notifies nobody.
void esBaseDoc::OnReflineStyleChange(DWORD mask, int switchA, int switchB, DWORD colour, WORD style)
{
    const DWORD flags = m_dwHeaderFlags;
    const DWORD oldColour = m_crRefline;
    const WORD oldStyle = m_wReflineStyle;
    auto apply = [&](DWORD bit, int on) { m_dwHeaderFlags = on ? (m_dwHeaderFlags | bit) : (m_dwHeaderFlags & ~bit); };
    if (mask & 1) apply(ES_HDR_REFLINE_A, switchA);
    if (mask & 2) apply(ES_HDR_REFLINE_B, switchB);
    if (mask & 4) m_crRefline = colour;
    if (mask & 8) m_wReflineStyle = style;
    if (flags != m_dwHeaderFlags || oldColour != m_crRefline || oldStyle != m_wReflineStyle) NotifyDocumentChange(1);
}

void esBaseDoc::OnParaStyleChanged(DWORD flags)
{
    SendEpMessage(&m_sheet, EPM_PARASTYLE_CHANGED, flags, 0);
}

int esBaseDoc::OnMessage(esMessage* msg, DWORD flags)
{
    // A nonzero answer from the page list marks the document modified. The result can also be 1
    // because of an earlier change.
    if (m_pPageList->OnMessage(msg, flags)) SetModifiedFlags(0);
    return IsModified();
}

esAutoTextItem* esBaseDoc::RegisterAutoText(esAutoText* text)
{
    if (!text) return nullptr;
    esAutoTextItem* item = new esAutoTextItem(text);
    m_autoTexts.Append(item);
    // The link is set before the first update, so the text already knows its item when it takes
    // its value.
    text->m_pItem = item;
    item->Update(this);
    return item;
}

// An empty value is replaced by a visible placeholder, so the result is 1 for a known code even
// when nothing was filled in. Any other code leaves out untouched.
int esBaseDoc::GetAutoText(WORD code, zwstr& out) const
{
    auto text = [&](int which, const WCHAR* empty) {
        out = m_strTexts[which].IsEmpty() ? zwstr(empty) : m_strTexts[which];
        return 1;
    };
    switch (code)
    {
    case 16: return text(ES_DOC_AUTHOR, u"作者(未填写)");
    case 32: return text(ES_DOC_TITLE, u"文档标题(未命名)");
    case 64: return text(ES_DOC_TOPIC, u"文档主题(未填写)");
    case 128: return text(ES_DOC_SECTION, u"部分(未填写)");
    case 257:
        out = (m_pHomework && !m_pHomework->m_strName.IsEmpty()) ? m_pHomework->m_strName : zwstr(u"张三李四");
        return 1;
    case 258:
        // Level and class must both be set, else the placeholder stands for the pair.
        if (m_pHomework && m_pHomework->GetLevel() && m_pHomework->GetClass())
            m_pHomework->GetClass(out);
        else
            out = u" X 年 X 班";
        return 1;
    case 259:
        if (m_pHomework && m_pHomework->GetNum())
            out.Format(u" %d ", (int)m_pHomework->GetNum());
        else
            out = u" XX ";
        return 1;
    }
    return 0;
}

int esBaseDoc::IsHomeWork(int tell)
{
    // Without a record the message is not shown, whatever tell says.
    if (!m_pHomework) return 0;
    if (tell) esMsgBox(kIdsHomeworkRestricted, MB_ICONINFORMATION);
    return 1;
}

int esBaseDoc::IsHomewordTemplate() const
{
    // A record without a name marks a template; once the name is filled in, the document is
    // ordinary homework.
    return (m_pHomework && m_pHomework->m_strName.IsEmpty()) ? 1 : 0;
}

void esBaseDoc::RemoveHomworkInfo()
{
    delete m_pHomework;
    // Cleared because the destructor deletes the record too, and the other methods test this
    // pointer for homework.
    m_pHomework = nullptr;
}

esMstPage* esBaseDoc::MakeFirstMaster(WORD kind)
{
    esMstPage* master = new esMstPage();
    const LONG cx = m_szNewPageSize.cx, cy = m_szNewPageSize.cy;
    if (kind == kKindOlePage)
    {
        // This kind ignores m_szNewPageSize.
        master->InitAsOld();
        return master;
    }
    // Only this exact size gets the slide master; the same size turned upright is treated as
    // paper.
    if (cx == 64000 && cy == 36000)
    {
        master->InitAsSlideMaster(m_szNewPageSize, 0);
        return master;
    }
    // 10 % and 8 % of the paper, widened so that the text area is whole centimetres.
    const LONG dx = zFtoL(cx * 0.1), dy = zFtoL(cy * 0.08);
    RECT margins;
    // For a width of 84000, dx is 8400 and leaves 67200, cut down to 64000, so each side margin is
    // (84000 - 64000) / 2 = 10000.
    margins.left = margins.right = (cx - (cx - 2 * dx) / 4000 * 4000) / 2;
    margins.top = margins.bottom = (cy - (cy - 2 * dy) / 4000 * 4000) / 2;
    // Paper too small for margins loses them: a width of 6000 would keep a text area of just 4000,
    // so it is used in full. Width and height are judged separately.
    if (cx - 2 * margins.left <= 4000) margins.left = margins.right = 0;
    if (cy - margins.top - margins.bottom <= 4000) margins.top = margins.bottom = 0;
    master->InitAsPaperMaster(m_szNewPageSize, &margins);
    return master;
}

esDocPage* esBaseDoc::InitFirstPage(WORD kind)
{
    if (esDocPage* first = m_pPageList->GetFirstPage())
    {
        if (first->GetPageType() == kind) return first;
        // The old pages go before the new one is made, so a null result for an unknown kind leaves
        // the document without pages.
        m_pPageList->RemoveAllPages();
    }
    esDocPage* page = esPageList::MakeDocPage(kind);
    if (!page) return nullptr;
    m_pPageList->Add(page);
    // An OLE page leaves the view mode as it was.
    if (page->type() != kTypeOlePage) SetViewType(page->type() == ES_TYPE_GRAPPAGE ? ES_HDR_SINGLE_PAGE : ES_HDR_ENTIRE_PAGE);
    // The first page shows the simple format page of a master made for the new paper size.
    if (esFmtPage* format = m_pPageList->GetSimpleFmtPage(MakeFirstMaster(kind)))
    {
        // The page gets its format page before it is registered and initialized; without a format
        // page it is not registered here.
        page->SetFmtPage(format->m_wIndex, 0);
        page->Register();
    }
    page->Initialize(GetStyleSheet());
    return page;
}

void esDocument::ModifyTextStyles(DWORD mask, const esFontSheet* sheet)
{
    // UpdateForm changes the slots, so the old ones are copied first; ApplyMathSlots needs them
    // beside the new ones.
    esMathSlot before[ES_MATH_SLOTS];
    for (int i = 0; i < ES_MATH_SLOTS; i++)
        before[i] = m_sheet.GetSlot(i);
    const WORD changed = m_sheet.UpdateForm(sheet);
    // Mask bit 0x4000 forces the notification even when the sheet reports no change.
    if (!changed && !(mask & 0x4000)) return;
    // The formulas already written take the kinds' new faces, as those typed from now on do.
    if (changed & 2)
        EnumParagraphs([&](esPara* para) { return para->ApplyMathSlots(&m_sheet, before), 0; }, 0);
    // One message at most is sent: when both bits are set, bit 1 wins and the mask is not passed
    // on.
    if (changed & 1)
        SendEpMessage(&m_sheet, EPM_TEXTSTYLE_CHANGED, 0, 0);
    else if (changed & 2)
        SendEpMessage(&m_sheet, EPM_TEXTSTYLE_CHANGED2, mask, 0);
    NotifyDocumentChange(1);
}

int esBaseDoc::EnumParagraphs(const std::function<int(esPara*)>& visitor, DWORD flags)
{
    return m_pPageList ? m_pPageList->EnumParagraphs(&m_sheet, visitor, flags) : 0;
}

void esBaseDoc::OnPlaying(int playing)
{
    m_bPlaying = playing;
    // Only the start is passed to the role list; stopping just clears the flag.
    if (playing) m_sheet.GetRoleList()->OnBeginPlay();
}
