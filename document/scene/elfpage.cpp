// Scene pages: the subjects a loaded paper is made of.
#include "document/scene/elfpage.h"

#include "base/zencoder.h"
#include "base/zlock.h"
#include "base/zui.h"
#include "document/animation/eaactslice.h"
#include "document/animation/tkpr.h"
#include "document/core/epcolor.h"
#include "document/core/esdtimg.h"
#include "document/core/essettings.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfmedia.h"
#include "document/scene/elfscene.h"
#include "document/scene/elftextloader.h"
#include "document/scene/extestitem.h"
#include "document/scene/sgmedia.h"
#include "document/scene/srcimage.h"
#include "document/scene/tplykpr.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"

#include <winrand.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

// Builds, holds and tears down the items of a page, which live in one table indexed by WORD, while
// a background and a foreground root list give their order for drawing and hit tests. A load sets
// the page rectangle and scheme, puts the main item first, lets loaders add subjects, and ends by
// attaching both lists to the keeper, which must therefore come last. The play page adds written
// ink, zooming, hover, test items and reuse of table slots. Changes reach the screen through
// shared up flags: bit 1 for the background, 2 for the foreground, 4 for the hover surface.
ZOBJECT_IDENTITY(elfPage, zObject)
ZOBJECT_IDENTITY(elfPPage, elfPage)

elfPage::elfPage(esPageList* list)
    : m_pPageList(list), m_pBackground(std::make_unique<elfItemList>(this, 0)),
      m_pForeground(std::make_unique<elfItemList>(this, 1))
{
}

elfPage::~elfPage()
{
    // The own keeper is cleared with the page and goes first; a borrowed one may be gone already.
    if (m_pOwnKpr) elfPage::Clear();
    m_pOwnKpr.reset();
    // With the pointer null, the second Clear frees what is left in the page without reaching for
    // a keeper.
    m_pKpr = nullptr;
    elfPage::Clear();
}

// Takes ownership: m_pOwnKpr deletes the keeper, m_pKpr is the pointer the rest of the page works
// with. An own keeper from before is deleted here.
void elfPage::AdoptKpr(TKpr* keeper)
{
    m_pOwnKpr.reset(keeper);
    m_pKpr = keeper;
}

// The keeper has to know the page rectangle before the lists attach, so OnLoadPage must have
// stored m_rcPage by now. Without a keeper the items stay unattached.
void elfPage::OnEndLoad()
{
    if (!m_pKpr) return;
    m_pKpr->OnBeginLoad();
    m_pKpr->SetRectA(zRect(m_rcPage), nullptr);
    m_pKpr->SetRectB(zRect(m_rcPage), nullptr);
    m_pBackground->AttachAll(m_pKpr);
    m_pForeground->AttachAll(m_pKpr);
    m_pKpr->OnEndLoad();
}

eaActSlice* elfPage::GetActiveSlice() const
{
    if (!m_pKpr) return nullptr;
    return m_pKpr->GetScene()->GetActive();
}

// Types up to 1 keep the colour, 2 and 5 replace it by a fixed one, 3 adjusts its brightness; 4
// and whatever lies above 5 turn to the adjusted grey.
DWORD elfPage::CalcColor(DWORD colour, int type)
{
    if (type <= 1) return colour;
    if (type == 2) return 0x40000000;
    if (type == 3) return epAdjustBright(colour);
    if (type == 5) return 0xFFEEEEEE;
    return epAdjustGray(colour);
}

// Equal codes share one index. Codes are only appended here, so an index handed out earlier keeps
// its meaning.
unsigned elfPage::AddSource(const eg_gi::es_md5_code& code)
{
    for (size_t i = 0; i < m_sources.size(); i++)
        if (std::memcmp(&m_sources[i], &code, sizeof(code)) == 0) return (unsigned)i;
    m_sources.push_back(code);
    return (unsigned)(m_sources.size() - 1);
}

srcImage* elfPage::FindImage(const eg_gi::es_md5_code& code) const
{
    return m_pImageMap ? m_pImageMap->Find(code) : nullptr;
}

// An image is stored once per MD5 code: a second one with the same content gets the stored image
// back. Without an image map there is nowhere to keep it, and the result is null.
srcImage* elfPage::AddImage(esDtImg* data)
{
    if (!data || !m_pImageMap) return nullptr;
    if (srcImage* stored = m_pImageMap->Find(data->GetMD5().GetCode())) return stored;
    return m_pImageMap->Add(new srcImage(data));
}

// The first listed media with the option on wins. The option is read anew on each call, so after
// CheckAutoAudio has switched it off on a sound that failed to open, the next call moves on to the
// next media.
elfMedia* elfPage::GetAutoMedia() const
{
    for (int i = 0; i < m_autoMedia.GetCount(); i++)
        if (elfMedia* media = m_autoMedia.GetAt(i); media->GetOptions().IsAutoPlay()) return media;
    return nullptr;
}

namespace
{
std::mutex g_switchEffectLock;
unsigned g_switchEffectCount = 0;
BYTE g_switchEffectMarks[58] = {};
// The generator keeps one sequence per thread: each drawing thread starts its own from the clock.
thread_local bool t_switchEffectSeeded = false;
} // namespace

// Draws the numbers 0 to 57 in random order without a repeat inside a cycle of 58 calls. In the
// first cycle a drawn number is marked 1 and numbers already at 1 are drawn again; after 58 calls
// all marks are 1, and the second cycle looks for 1 and writes 0.
int elfPage::GetRandSwitchEffect()
{
    // The count and the marks are shared by the drawing threads and have to change together; only
    // the seeded flag belongs to the thread.
    std::lock_guard<std::mutex> hold(g_switchEffectLock);
    if (g_switchEffectCount == 0 || !t_switchEffectSeeded)
    {
        PlatformSrand((unsigned)GetTickCount());
        t_switchEffectSeeded = true;
    }
    // The marks flip meaning every 58 calls, so each cycle needs no reset of the table.
    const BYTE cycle = (g_switchEffectCount / 58) % 2 == 0 ? 1 : 0;
    int n;
    do
        n = PlatformRand() % 58;
    while (g_switchEffectMarks[n] == cycle);
    g_switchEffectMarks[n] = cycle;
    g_switchEffectCount++;
    return n;
}

// Path is left as it was when the keeper, the page list or the document is missing; an empty
// folder is stored in it but still answers 0.
int elfPage::GetStoragePath(zwstr& path) const
{
    if (!m_pKpr || !m_pPageList) return 0;
    esBaseDoc* doc = m_pPageList->GetDocument();
    if (!doc) return 0;
    path = doc->GetFolder();
    return path.GetLength() > 0 ? 1 : 0;
}

// Turns a media path into one that can be opened, or empties it. A leading backslash means a path
// under the document's folder: "\media\a.mp3" with the folder "D:\doc\" becomes
// "D:/doc/media/a.mp3". Other paths only get their slashes turned and the file check.
void elfPage::CheckFilePath(zwstr& path) const
{
    if (path.GetLength() == 0) return;
    std::u16string p(path.GetString(), (size_t)path.GetLength());
    // Read before the slashes are turned, since afterwards a path that began with "/" would look
    // the same as a local one.
    const bool local = p[0] == u'\\';
    std::replace(p.begin(), p.end(), u'\\', u'/');
    if (local)
    {
        // A document's media stay inside its folder: no folder, or a ".." that climbs out of
        // it, and there is no file.
        zwstr folder;
        if (!GetStoragePath(folder))
        {
            path.Empty();
            return;
        }
        // Depth counts the folders below the document's folder. "\a\..\b" goes 1, 0, 1 and stays;
        // "\a\..\..\b" goes 1, 0, -1 and is emptied at once, even if later parts would lead back
        // in. Empty parts and "." count for nothing.
        int depth = 0;
        size_t start = 1;
        while (start <= p.size())
        {
            size_t end = p.find(u'/', start);
            if (end == std::u16string::npos) end = p.size();
            const std::u16string part = p.substr(start, end - start);
            if (part == u"..")
            {
                if (--depth < 0)
                {
                    path.Empty();
                    return;
                }
            }
            else if (!part.empty() && part != u".")
                depth++;
            start = end + 1;
        }
        std::u16string base(folder.GetString(), (size_t)folder.GetLength());
        std::replace(base.begin(), base.end(), u'\\', u'/');
        while (!base.empty() && base.back() == u'/') base.pop_back();
        // The path still starts with its own slash, which is why the trailing ones were taken off
        // the folder.
        p = base + p;
    }
    // Only a regular file is a media file: never a device, a pipe or a folder.
    std::error_code ec;
    // The char8_t string makes the library read the bytes as UTF-8 whatever the system's code page
    // is, so names outside it survive.
    const std::filesystem::path fs(std::u8string(reinterpret_cast<const char8_t*>(zEncoder::UnicodeToUtf8(p.c_str()).c_str())));
    // The overload with an error code does not throw for a missing or unreachable file; an error
    // counts as no file.
    if (!std::filesystem::is_regular_file(fs, ec) || ec)
    {
        path.Empty();
        return;
    }
    path = p.c_str();
}

// Takes the item over in every case: when the table is full the item is deleted, so after 0xFFFF
// the caller must not touch its pointer again. 0xFFFF means "no index", hence the table ends at
// 65535 items with 65534 as the last index.
WORD elfPage::AddItem(elfItem* item)
{
    if (!item) return 0xFFFF;
    if (m_items.size() >= 0xFFFF)
    {
        delete item;
        return 0xFFFF;
    }
    const WORD index = (WORD)m_items.size();
    m_items.emplace_back(item);
    item->SetIndex(index);
    return index;
}

elfItem* elfPage::GetItem(WORD index) const
{
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

namespace
{
// Counts subjects only, so n is not a position in the list: in a list of another item, subject A
// and subject B, n = 1 gives B. The count goes down only when the item is a subject, because that
// test stands before it. Null when there are too few.
elfSubject* NthSubject(const elfItemList* list, int n)
{
    for (int i = 0; i < list->GetCount(); i++)
    {
        elfItem* item = list->GetItem(i);
        if (item && item->isKindOf(elfSubject::ID()) && n-- == 0) return static_cast<elfSubject*>(item);
    }
    return nullptr;
}

int CountSubjects(const elfItemList* list)
{
    int n = 0;
    for (int i = 0; i < list->GetCount(); i++)
        if (elfIsKindOf(list->GetItem(i), elfSubject::ID())) n++;
    return n;
}
} // namespace

int elfPage::GetBackgroundCount() const
{
    return CountSubjects(m_pBackground.get());
}

elfSubject* elfPage::GetBackground(int i) const
{
    return NthSubject(m_pBackground.get(), i);
}

int elfPage::GetForegroundCount() const
{
    return CountSubjects(m_pForeground.get());
}

elfSubject* elfPage::GetForeground(int i) const
{
    return NthSubject(m_pForeground.get(), i);
}

// Made on first use and not dropped by Clear, so one loader serves the page through its reloads.
elfTextLoader* elfPage::GetTextLoader()
{
    if (!m_pTextLoader) m_pTextLoader = std::make_unique<elfTextLoader>(this);
    return m_pTextLoader.get();
}

// OnEndLoad has to follow the load, as it attaches the new items to the keeper. The result 1 says
// only that there was a page list to load from.
int elfPage::Reload(int mode)
{
    if (!m_pPageList) return 0;
    OnBeginLoad();
    m_pPageList->LoadElfPage(this, mode);
    OnEndLoad();
    return 1;
}

// The order matters: the keeper, the found list, the media list, both root lists and the main item
// point to items that the table owns, so they let go before the table deletes them. The page
// rectangle, the sources, the image map and the keeper itself stay for the next load.
void elfPage::Clear()
{
    if (m_pKpr) m_pKpr->Clear();
    m_found.clear();
    // The listed media are items of the table, which goes now.
    m_autoMedia.RemoveAll();
    m_pBackground->Clear();
    m_pForeground->Clear();
    m_pMainItem = nullptr;
    m_pScheme = nullptr;
    m_items.clear();
    m_unindexed.clear();
}

int elfPage::OnLoadPage(RECT* rect)
{
    m_pSheet = nullptr;
    m_pScheme = nullptr;
    // A document page is found only through a page list, so m_pPageList needs no test of its own
    // in here. With page index -1 the sheet and the scheme stay null.
    if (esDocPage* page = GetDocPage())
    {
        m_pSheet = m_pPageList->GetStyleSheet();
        esMstPage* master = page->GetMstPage();
        if (esColorScheme* scheme = master ? master->GetCurColorSchemeObj(m_pSheet) : nullptr) m_pScheme = scheme;
    }
    // A null rectangle keeps the one from before.
    if (rect) m_rcPage = *rect;
    // The background item paints the page's colour under everything else; its scheme is the
    // page's from now on.
    auto* main = new elfMainItem(&m_rcPage, m_pScheme, nullptr);
    // On 0xFFFF the main item has already been deleted, so it is used only after it was taken.
    if (AddItem(main) != 0xFFFF)
    {
        m_pMainItem = main;
        // Position 0 puts it under the other items, and GetOpaqueBackground looks for it there.
        m_pBackground->InsertChild(main, 0);
        m_pScheme = main->GetColorScheme();
    }
    return 1;
}

// Gives a new subject its owner and returns it, never null for a subject passed in. With a parent
// the subject goes in through the parent, else straight into the table.
elfSubject* elfPage::Keep(elfSubject* subject, elfSubject* parent)
{
    // A full table cannot index another subject; its loaders still get one to fill (whose items
    // the table refuses), so that an overlong page loads short instead of failing.
    if (m_items.size() >= 0xFFFF)
    {
        // Owned here without an index until Clear, so that the pointers its loader holds stay
        // good.
        m_unindexed.emplace_back(subject);
        return subject;
    }
    if (parent)
        parent->Add(this, subject, 1);
    else
        AddItem(subject);
    return subject;
}

// Creates a subject without object or parent directly in one of the root lists. It is already in
// its list when OnLoad runs.
elfSubject* elfPage::AddPage(const RECT* rect, int background)
{
    elfSubject* subject = Keep(new elfSubject(nullptr, rect), nullptr);
    subject->SetSubjectType(4);
    (background ? m_pBackground : m_pForeground)->AppendChild(subject);
    subject->OnLoad(this);
    return subject;
}

elfSubject* elfPage::NewSubj(esObject* obj, elfSubject* parent, RECT* rect, int mark)
{
    elfSubject* subject = Keep(new elfSubject(obj, rect), parent);
    if (subject && mark) subject->SetObjMark();
    return subject;
}

// Looks for a subject to reuse before making one: first the one recorded for the object, then the
// parent if it is an actor of the same role. A reused subject grows to cover the new rectangle.
// Three calls for the three rows of a paragraph with a role thus give one actor whose rectangle
// spans all three.
elfSubject* elfPage::NewSubj(esObject* obj, elfSubject* parent, RECT* rect, int mark, esRole* role)
{
    elfSubject* subject = obj ? FindSubj(obj) : nullptr;
    if (!subject && role && parent)
    {
        auto* actor = dynamic_cast<elfActor*>(parent);
        if (actor && actor->IsEqualRole(role)) subject = parent;
    }
    if (subject)
        subject->UnionRect(rect);
    else if (role)
    {
        subject = Keep(new elfActor(obj, rect, role), parent);
        // The rows of a paragraph join the one actor of the paragraph.
        if (obj && obj->isOf(esPara::ID())) m_found.emplace_back(obj, subject);
    }
    else
    {
        subject = Keep(new elfSubject(obj, rect), parent);
    }
    if (mark) subject->SetObjMark();
    return subject;
}

// Joins the pieces of one object into one actor. Bit 1 of the flags continues the recorded actor,
// bit 2 keeps it recorded for a further piece. Flags 2, 3, 1 in turn create and record, widen,
// then widen and forget; flags 0 makes an actor for a single piece.
elfActor* elfPage::NewSubjEx(esObject* obj, elfSubject* parent, RECT* rect, esRole* role, WORD flags)
{
    auto forget = [this, obj]()
    {
        m_found.erase(std::remove_if(m_found.begin(), m_found.end(), [obj](const auto& f) { return f.first == obj; }),
                      m_found.end());
    };
    elfSubject* subject = (flags & 1) ? FindSubj(obj) : nullptr;
    // A first piece drops an older record of the object; otherwise FindSubj, which returns the
    // first match, would hand later pieces the old actor.
    if (!(flags & 1)) forget();
    if (subject)
    {
        subject->UnionRect(rect);
        if (!(flags & 2)) forget();
    }
    else
    {
        subject = Keep(new elfActor(obj, rect, role), parent);
        subject->SetObjMark();
        if ((flags & 2) && obj) m_found.emplace_back(obj, subject);
    }
    return dynamic_cast<elfActor*>(subject);
}

// The source serves twice: it is what the new subject is built from and the parent it is kept
// under.
elfSubject* elfPage::NewPerfrom(elfSubject* source)
{
    if (!source) return nullptr;
    return Keep(new elfSubject(static_cast<const elfSubject*>(source)), source);
}

void elfPage::Draw(D2DRenderTarget* target)
{
    m_pBackground->Draw(target);
    m_pForeground->Draw(target);
}

// The recorded subjects are borrowed from the table. The first match counts, and null means the
// object has no record.
elfSubject* elfPage::FindSubj(esObject* obj) const
{
    for (const auto& f : m_found)
        if (f.first == obj) return f.second;
    return nullptr;
}

elfPPage::elfPPage(esPageList* list) : elfPage(list)
{
}

elfPPage::elfPPage(esStage* stage, int index) : elfPage(stage ? stage->get_ppl() : nullptr), m_pStage(stage)
{
    SetPPage(index);
    // Two pointers to one keeper: AdoptKpr makes the page its owner, while m_pPlayKpr keeps the
    // play type for Replay and FillPageState.
    auto* keeper = new TPlyKpr(this);
    m_pPlayKpr = keeper;
    AdoptKpr(keeper);
    // The images are shared through the medium's map. Without a stage or medium no map is set
    // here.
    if (sgMedia* media = stage ? stage->GetMedia() : nullptr) SetImageMap(media->GetImageMap());
}

elfPPage::~elfPPage()
{
    // The ink written while the page played goes back into the document's page, unless the
    // stage has moved on to another document, the page is no document page, or the show's
    // options discard the ink of a show (the editor would only clear it again, the document
    // marked changed for nothing). Going on the player's thread, the page leaves the writing to
    // the documents' thread.
    const int discarded = (esSetting::m_play_option & 0x3000000) == 0x2000000;
    // This must come before Clear, which empties the ink.
    if (m_pStage && GetPPL() && GetPPL() == m_pStage->m_pLastPPL && m_wPageMode == 0 && !discarded &&
        !m_ink.IsEmpty())
        m_ink.SaveTraces(GetPPL(), GetPPage());
    // Clear calls the keeper through m_pKpr, so a borrowed one, which may be gone by now, has to
    // be let go first.
    ForgetBorrowedKpr();
    elfPPage::Clear();
}

// Puts a subject into a slot given back by ReleaseItem, the latest one first, and appends when
// none is usable. Takes the subject over like AddItem.
WORD elfPPage::InsertSubject(elfSubject* subject)
{
    if (!subject) return 0xFFFF;
    while (!m_free.empty())
    {
        const WORD index = m_free.back();
        m_free.pop_back();
        // A slot without an item is dropped; the subject is appended instead.
        if (index >= m_items.size() || !m_items[index]) continue;
        // The released item that was still in the slot is deleted here, so pointers to it end now
        // and not at its release.
        m_items[index].reset(subject);
        subject->SetIndex(index);
        return index;
    }
    return AddItem(subject);
}

// Only marks the slot for reuse; the item lives on until InsertSubject takes the slot or the page
// is cleared. An item that is not the one in its slot is ignored, and a second release adds
// nothing, since two entries would give one slot to two subjects.
void elfPPage::ReleaseItem(elfItem* item)
{
    if (!item || item->GetIndex() >= m_items.size() || m_items[item->GetIndex()].get() != item) return;
    if (std::find(m_free.begin(), m_free.end(), item->GetIndex()) == m_free.end()) m_free.push_back(item->GetIndex());
}

// A target is entered once. A second call answers 1 but leaves the first entry and its options as
// they are.
int elfPPage::AddCoreObject(elfSubject* container, elfSubject* target, WORD options)
{
    if (!target) return 0;
    if (target->IsCoreObj()) return 1;
    // The entry points to subjects of the table, which is why Clear empties this list before the
    // items go.
    m_coreList.Add(new elfCoreObject(container, target, options));
    target->MarkAsCoreObj();
    if (options & 0x40) target->MarkAsHiden();
    return 1;
}

// Only the latest item is compared, so a paragraph gets one item for calls that follow each other.
// Paragraphs A, A, B, A give three items with the indexes 0, 1 and 2, the last one again for A.
exTestItem* elfPPage::exGetTestItem(esPara* para)
{
    if (!para) return nullptr;
    // A paragraph inside a question answers for the question's own paragraph.
    if (esQues* ques = para->GetQues())
        if (esPara* owner = ques->GetOwner()) para = owner;
    if (!m_tests.empty() && m_tests.back()->GetPara() == para) return m_tests.back().get();
    m_tests.emplace_back(new exTestItem(para));
    m_tests.back()->SetIndex((int)m_tests.size() - 1);
    return m_tests.back().get();
}

// What refers to subjects goes first and the table last, through the base. The free list must go
// with it, as its indexes would otherwise point into the next load's items.
void elfPPage::Clear()
{
    // The presenter lets go of the ink layer it writes to before a subject's tablet can go. The
    // medium's blank page goes with the medium, which may outlive the stage.
    if (elfLamp* lamp = esStage::IsAlive(m_pStage) ? m_pStage->GetCurLamp() : nullptr) lamp->ReleaseCurTabula(this);
    m_coreList.RemoveAll();
    m_hover.Clear();
    m_tests.clear();
    m_ink.Clear();
    m_free.clear();
    m_handMatrix.Reset();
    m_pageMatrix.Reset();
    elfPage::Clear();
}

esRole* elfPPage::GetAutoRole(esObject* obj)
{
    esStyleSheet* sheet = GetStyleSheet();
    return sheet ? sheet->GetRoleList()->GetAutoRole(obj) : nullptr;
}

void elfPPage::LoadEmptyPage()
{
    OnBeginLoad();
    RECT rc{0, 0, 48000, 27000};
    // No paper: no sheet and no scheme, only the main item on the blank rectangle.
    const int index = GetPPage();
    // Index -1 makes GetDocPage return null, so OnLoadPage finds no sheet or scheme even if the
    // real index has a paper. The index is put back before OnEndLoad.
    SetPPage(-1);
    OnLoadPage(&rc);
    SetPPage(index);
    OnEndLoad();
}

void elfPPage::OnEndLoad()
{
    elfPage::OnEndLoad();
    // Without a lamp the keeper is updated but no change of the page matrix is announced; all
    // flags are raised next, so the whole page draws anew.
    UpdateFrame(nullptr);
    m_wUpFlags |= 0xFF;
}

// Climbs from the subject to the layer it is drawn in and marks only that layer. The video player
// comes here with its media's subject whenever its picture must change.
void elfPPage::SetUpFlagsBy(elfBaseSubject* subject)
{
    const elfSubject* focus = GetFocusSubj();
    for (elfBaseSubject* s = subject; s; s = s->GetParent())
    {
        // A subject in front is drawn on the hover surface, not in its list's layer.
        if (focus && s == focus)
        {
            // Tested before the lists: the climb would otherwise go on from the focused subject to
            // its list and mark a layer that does not show it.
            m_wUpFlags |= 4;
            return;
        }
        if (s == GetForegroundList())
        {
            m_wUpFlags |= 2;
            return;
        }
        if (s == GetBackgroundList())
        {
            m_wUpFlags |= 1;
            return;
        }
    }
    // Reached when the subject hangs under neither list. If a layer is being drawn just now, the
    // subject is taken to belong to it, and that layer is marked again.
    if (m_wDrawPhase) m_wUpFlags |= m_wDrawPhase;
}

int elfPPage::DrawBackground(D2DRenderTarget* target)
{
    if (GetBackgroundList()->GetCount() == 0) return 0;
    // Tells SetUpFlagsBy which layer is being drawn; it must be 0 again afterwards, or later calls
    // would be put down to this layer.
    m_wDrawPhase = 1;
    const int r = GetBackgroundList()->Draw(target);
    m_wDrawPhase = 0;
    return r;
}

// Gives the target rectangle that the main item covers with an opaque colour. On false, out is not
// written.
bool elfPPage::GetOpaqueBackground(const D2DMatrix& toTarget, D2D_RECT_F* out) const
{
    elfItemList* list = GetBackgroundList();
    if (!out || !list || list->GetCount() == 0 || list->GetKind() != 187) return false;
    elfItem* first = list->GetItem(0);
    if (!first || !first->isKindOf(elfMainItem::ID())) return false;
    auto* main = static_cast<elfMainItem*>(first);
    esColorScheme* scheme = main->GetColorScheme();
    // The top byte is the alpha; anything below 0xFF would let what lies beneath show through.
    if (!scheme || (scheme->GetColor(0xFF02) >> 24) != 0xFF) return false;
    // Only a scale and a move keep a rectangle a rectangle on the target.
    if (toTarget._12 != 0 || toTarget._21 != 0 || toTarget._11 <= 0 || toTarget._22 <= 0) return false;
    const zRect& fill = main->GetRect();
    const RECT& clip = GetPageRect();
    const float left = (float)std::max<LONG>(fill.left, clip.left), top = (float)std::max<LONG>(fill.top, clip.top);
    const float right = (float)std::min<LONG>(fill.right, clip.right);
    const float bottom = (float)std::min<LONG>(fill.bottom, clip.bottom);
    if (!(left < right && top < bottom)) return false;
    // Two corners are enough, since both scales are positive and left stays left of right. A 48000
    // x 27000 page at scale 0.04 gives 1920 x 1080.
    const D2D_POINT_2F a = toTarget.TransformPoint(left, top), b = toTarget.TransformPoint(right, bottom);
    *out = D2D_RECT_F{a.x, a.y, b.x, b.y};
    return true;
}

int elfPPage::DrawForeground(D2DRenderTarget* target)
{
    if (GetForegroundList()->GetCount() == 0) return 0;
    m_wDrawPhase = 2;
    const int r = GetForegroundList()->Draw(target);
    m_wDrawPhase = 0;
    return r;
}

void elfPPage::ModifyPageState(int set, WORD bits)
{
    const DWORD state = set ? (m_dwPageState | bits) : (m_dwPageState & ~(DWORD)bits);
    if (state == m_dwPageState) return;
    m_dwPageState = state;
    zUI::UpdateCommandUI(1);
}

// Builds the state anew from the ink and the play keeper; only the top four bits carry over, so
// bits set through ModifyPageState do not last by themselves. Ink that can be undone but not
// redone gives 4 | 1 = 5. The commands are refreshed only on a change.
void elfPPage::UpdatePageState(elfTabula* ink)
{
    DWORD state = m_dwPageState & 0xF0000000;
    if (ink)
    {
        if (!ink->IsEmpty()) state |= 4;
        if (ink->CanUndo()) state |= 1;
        if (ink->CanRedo()) state |= 2;
    }
    if (m_pPlayKpr) state = m_pPlayKpr->FillPageState(state);
    if (state == m_dwPageState) return;
    m_dwPageState = state;
    zUI::UpdateCommandUI(1);
}

int elfPPage::IsPageModifyed() const
{
    if (!m_ink.IsEmpty()) return 1;
    TKpr* keeper = GetKpr();
    if (!keeper) return 0;
    eaActScene* scene = keeper->GetScene();
    return scene->GetLastPos() >= 2 && scene->GetActiveFrame() > 0 ? 1 : 0;
}

float elfPPage::AdjustZoomScale(float factor) const
{
    const float scale = GetScale();
    // Caps the resulting scale at 10: at scale 4 a factor of 3 would give 12, so 2.5 is returned.
    return scale * factor > 10.0f ? 10.0f / scale : factor;
}

zRect elfPPage::GetCameraRect() const
{
    elfLamp* lamp = m_pStage ? m_pStage->GetCurLamp() : nullptr;
    return lamp ? lamp->GetCameraRect() : zRect(0, 0, 0, 0);
}

namespace
{
// The offset that keeps [lo, hi] filling [clo, chi], or centres it when it is the shorter.
LONG FitOffset(LONG lo, LONG hi, LONG clo, LONG chi)
{
    // The page is longer than the camera, so no gap may show at either end. Page 100 to 500 with
    // camera 0 to 300 moves by -100; page -300 to 100 moves by 200, so that its end meets 300.
    if (chi - clo < hi - lo)
    {
        if (clo < lo) return clo - lo;
        if (hi < chi) return chi - hi;
        return 0;
    }
    // Page 0 to 100 in camera 0 to 300 moves by 100 and lies at 100 to 200. Equal lengths come to
    // lie exactly on each other.
    return clo + ((chi - clo) - (hi - lo)) / 2 - lo;
}

} // namespace

// Appends to m the move that fits the page into the camera and returns that move, so that callers
// can shift their end point by the same amount. An identity matrix is left alone.
POINT elfPPage::AdjustHandMatrix(D2DMatrix& m, int fitX, int fitY) const
{
    POINT offset{0, 0};
    if (m.IsIdentity()) return offset;
    const RECT& page = GetPageRect();
    // All four corners are transformed, because under a rotation two of them would not give the
    // bounds.
    POINT corners[4] = {{page.left, page.top}, {page.right, page.top}, {page.right, page.bottom}, {page.left, page.bottom}};
    m.TransformPoints(corners, 4);
    const zRect r(corners, 4);
    const zRect c = GetCameraRect();
    if (fitY) offset.y = FitOffset(r.top, r.bottom, c.top, c.bottom);
    if (fitX) offset.x = FitOffset(r.left, r.right, c.left, c.right);
    if (offset.x || offset.y) m.Translate((FLOAT)offset.x, (FLOAT)offset.y, 1);
    return offset;
}

int elfPPage::RemoveScale(POINT at)
{
    // A scale between about 0.9 and 1.1 counts as unzoomed already.
    if (std::fabs(GetScale() - 1.0f) < 0.1f) return 0;
    elfLamp* lamp = m_pStage ? m_pStage->GetCurLamp() : nullptr;
    if (!lamp) return 0;
    const zPoint p = lamp->VtoP(at);
    const zPoint q = lamp->VtoC(at);
    D2DMatrix m;
    // Moves page point p onto camera point q without scaling: p (1000, 800) and q (300, 200) give
    // a move of (-700, -600).
    m.Translate((FLOAT)-p.x, (FLOAT)-p.y, 1);
    m.Translate((FLOAT)q.x, (FLOAT)q.y, 1);
    const POINT offset = AdjustHandMatrix(m, 1, 1);
    // The page's point under the pointer stays under it at scale 1 (kept inside the camera).
    if (!m_focalizer.RemoveScale(m, POINT{p.x, p.y}, POINT{q.x, q.y}, POINT{q.x + offset.x, q.y + offset.y}))
        return 0;
    m_wUpFlags |= 0xFF;
    return 1;
}

int elfPPage::SetupTransfrom(D2DMatrix& change, POINT anchor, POINT destination, POINT end)
{
    // The page is kept in the camera where the change leaves it: the fit is measured on the
    // goal (the hand matrix followed by the change), not on the change alone, which is the
    // goal only while the page is unzoomed. Its move is appended to the change.
    POINT offset{0, 0};
    if (!change.IsIdentity())
    {
        D2DMatrix goal = m_handMatrix;
        goal.Multiply(change, 1);
        offset = AdjustHandMatrix(goal, 1, 1);
        if (offset.x || offset.y) change.Translate((FLOAT)offset.x, (FLOAT)offset.y, 1);
    }
    // The end point gets the same offset as the matrix, or the two would disagree about where the
    // move stops.
    if (m_focalizer.SetupMatrix(change, anchor, destination, POINT{end.x + offset.x, end.y + offset.y}))
        m_wUpFlags |= 0xFF;
    return 1;
}

void elfPPage::CheckFocalize()
{
    if (!m_pStage || !m_focalizer.IsBusy()) return;
    elfLamp* lamp = m_pStage->GetCurLamp();
    if (lamp && lamp->GetPage() == this) m_focalizer.UpdateMatrix(lamp);
    ELFHITTAG::ClearHotPage(this);
}

// Scrolls so that the area's top left corner comes to the camera's left edge, a fifteenth of its
// height below the top, at the present scale.
int elfPPage::PositonToArea(elfLamp* lamp, const zRect& area)
{
    if (!lamp || lamp->GetPage() != this) return 0;
    const zPoint t = lamp->PtoC(POINT{area.left, area.top});
    const zRect& c = lamp->GetCameraRect();
    const LONG top = c.top + c.Height() / 15;
    const zPoint centre = c.CenterPoint();
    // Q is the page point that must become the centre. With a camera of 1600 x 900 at 0, 0 and the
    // corner at (400, 500), the target is (0, 60), so q is what now lies at (1200, 890); bringing
    // it to (800, 450) moves the corner by (-400, -440).
    const zPoint q = lamp->CtoP(POINT{centre.x + t.x - c.left, centre.y + t.y - top});
    D2DMatrix m;
    m.Translate((FLOAT)-q.x, (FLOAT)-q.y, 1);
    const float s = GetScale();
    m.Scale(s, s, 1);
    m.Translate((FLOAT)centre.x, (FLOAT)centre.y, 1);
    return lamp->SetHandMatrix(this, m, 0);
}

void elfPPage::UpdateFrame(elfLamp* lamp)
{
    TKpr* keeper = GetKpr();
    if (!keeper) return;
    if (lamp)
    {
        // The matrix is compared before the keeper updates, so a change made by that update is
        // noticed at the next call with a lamp.
        const D2DMatrix km(keeper->GetPageMatrix());
        if (km != m_pageMatrix)
        {
            m_pageMatrix = km;
            lamp->OnPageMatrixChange(this);
            m_wUpFlags |= 0xFF;
        }
    }
    keeper->UpdateFrame();
}

esPageBox* elfPPage::GetPageBox() const
{
    return m_pStage ? m_pStage->GetPageBox() : nullptr;
}

int elfPPage::MakePageNumber(zwstr& text) const
{
    esPageBox* box = GetPageBox();
    if (!box) return 0;
    text.Format(u"Page %d Of %d", GetPPage() + 1, box->GetPageCount());
    return 1;
}

void elfPPage::HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD flags)
{
    if (tag.pPage != this || !GetKpr()) return;
    // While a subject is in front it takes the hit test alone, and the lists are not asked.
    if (m_hover.IsFocused())
    {
        m_hover.HitTest(tag, flags);
        return;
    }
    // The reverse of the drawing order: what is drawn on top is hit first.
    if (!GetForegroundList()->HitTest(tag, m, flags)) GetBackgroundList()->HitTest(tag, m, flags);
}

void elfPPage::OnPageActive(int active)
{
    if (!active) return;
    // A page that becomes active starts unzoomed, whatever was left from its last showing.
    m_handMatrix.Reset();
    CheckUpdateFrame();
    if (sgMedia* media = m_pStage ? m_pStage->GetMedia() : nullptr) media->OnPageActive(this);
}

void elfPPage::Replay()
{
    sgMedia* media = m_pStage ? m_pStage->GetMedia() : nullptr;
    // A page that is not the medium's active one ignores the call.
    if (media && media->GetActivePage() == this && m_pPlayKpr) m_pPlayKpr->Replay();
}

esDocPage* elfPage::GetDocPage() const
{
    // Index -1, as LoadEmptyPage sets it, is a valid state here and means there is no document
    // page.
    if (!m_pPageList || m_nPageIndex < 0 || m_nPageIndex >= m_pPageList->GetPaperCount()) return nullptr;
    const tag_EPPAPER* paper = m_pPageList->GetPaper(m_nPageIndex);
    return paper ? paper->pPage : nullptr;
}

int elfPage::PageIDtoPPage(WORD id) const
{
    return m_pPageList ? m_pPageList->PageIDtoPPage(id) : -1;
}

// Each output may be null when it is not wanted. On 0 none of them is written.
int elfPage::GetSlideSettings(tag_SLIDEINFO* info, WORD* skipCode, BYTE* docFrameRate) const
{
    esDocPage* page = GetDocPage();
    if (!page) return 0;
    if (info) *info = *page->GetSlideInfo();
    if (skipCode) *skipCode = page->GetSkipCode();
    if (docFrameRate)
    {
        esBaseDoc* doc = m_pPageList->GetDocument();
        *docFrameRate = doc ? doc->GetFrameRate() : 0;
    }
    return 1;
}

DWORD elfPage::toARGB(DWORD colour, DWORD alpha, DWORD) const
{
    // Without a scheme the result is 0, fully transparent.
    if (!m_pScheme) return 0;
    const DWORD c = m_pScheme->GetColor(colour);
    if (alpha > 254) return c;
    // Scales the colour's own alpha and keeps its RGB: 0x80FF0000 with alpha 128 gives 128 * 128 /
    // 255 = 64, so 0x40FF0000.
    return (c & 0xFFFFFF) | ((alpha * (c >> 24) / 255) << 24);
}

void elfPage::SetLoadContext(const RECT* rect, int gPage, int number, int last)
{
    // A null rectangle keeps the former one, while the three numbers are overwritten each time.
    if (rect) m_rcLoad = *rect;
    m_nLoadPageID = gPage;
    m_nLoadPageNumber = number;
    m_nLoadNumberResult = last;
}
