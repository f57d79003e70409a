// Scene pages: the subjects a loaded paper is made of.
#include "document/scene/elfpage.h"

#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/scene/elfscene.h"
#include "document/scene/elftextloader.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"

#include <algorithm>

elfPage::elfPage(esPageList* list)
    : m_pPageList(list), m_pBackground(std::make_unique<elfItemList>(this, 0)),
      m_pForeground(std::make_unique<elfItemList>(this, 1))
{
}

elfPage::~elfPage()
{
    elfPage::Clear();
}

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

elfTextLoader* elfPage::GetTextLoader()
{
    if (!m_pTextLoader) m_pTextLoader = std::make_unique<elfTextLoader>(this);
    return m_pTextLoader.get();
}

int elfPage::Reload(int mode)
{
    if (!m_pPageList) return 0;
    OnBeginLoad();
    m_pPageList->LoadElfPage(this, mode);
    OnEndLoad();
    return 1;
}

void elfPage::Clear()
{
    m_found.clear();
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
    if (esDocPage* page = GetDocPage())
    {
        m_pSheet = m_pPageList->GetStyleSheet();
        esMstPage* master = page->GetMstPage();
        if (esColorScheme* scheme = master ? master->GetCurColorSchemeObj(m_pSheet) : nullptr) m_pScheme = scheme;
    }
    if (rect) m_rcPage = *rect;
    // The background item paints the page's colour under everything else; its scheme is the
    // page's from now on.
    auto* main = new elfMainItem(&m_rcPage, m_pScheme, nullptr);
    if (AddItem(main) != 0xFFFF)
    {
        m_pMainItem = main;
        m_pBackground->InsertChild(main, 0);
        if (m_pScheme) m_pScheme = main->GetColorScheme();
    }
    return 1;
}

elfSubject* elfPage::Keep(elfSubject* subject, elfSubject* parent)
{
    // A full table cannot index another subject; its loaders still get one to fill (whose items
    // the table refuses), so that an overlong page loads short instead of failing.
    if (m_items.size() >= 0xFFFF)
    {
        m_unindexed.emplace_back(subject);
        return subject;
    }
    if (parent)
        parent->Add(this, subject, 1);
    else
        AddItem(subject);
    return subject;
}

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

elfActor* elfPage::NewSubjEx(esObject* obj, elfSubject* parent, RECT* rect, esRole* role, WORD flags)
{
    auto forget = [this, obj]()
    {
        m_found.erase(std::remove_if(m_found.begin(), m_found.end(), [obj](const auto& f) { return f.first == obj; }),
                      m_found.end());
    };
    elfSubject* subject = (flags & 1) ? FindSubj(obj) : nullptr;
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

elfSubject* elfPage::FindSubj(esObject* obj) const
{
    for (const auto& f : m_found)
        if (f.first == obj) return f.second;
    return nullptr;
}

WORD elfPPage::InsertSubject(elfSubject* subject)
{
    if (!subject) return 0xFFFF;
    while (!m_free.empty())
    {
        const WORD index = m_free.back();
        m_free.pop_back();
        if (index >= m_items.size()) continue;
        m_items[index].reset(subject);
        subject->SetIndex(index);
        return index;
    }
    return AddItem(subject);
}

void elfPPage::ReleaseItem(elfItem* item)
{
    if (!item || item->GetIndex() >= m_items.size() || m_items[item->GetIndex()].get() != item) return;
    if (std::find(m_free.begin(), m_free.end(), item->GetIndex()) == m_free.end()) m_free.push_back(item->GetIndex());
}

void elfPPage::Clear()
{
    m_free.clear();
    elfPage::Clear();
}

esRole* elfPPage::GetAutoRole(esObject* obj)
{
    esStyleSheet* sheet = GetStyleSheet();
    return sheet ? sheet->GetRoleList()->GetAutoRole(obj) : nullptr;
}

esDocPage* elfPage::GetDocPage() const
{
    if (!m_pPageList || m_nPageIndex < 0 || m_nPageIndex >= m_pPageList->GetPaperCount()) return nullptr;
    const tag_EPPAPER* paper = m_pPageList->GetPaper(m_nPageIndex);
    return paper ? paper->pPage : nullptr;
}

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
    if (!m_pScheme) return 0;
    const DWORD c = m_pScheme->GetColor(colour);
    if (alpha > 254) return c;
    return (c & 0xFFFFFF) | ((alpha * (c >> 24) / 255) << 24);
}

void elfPage::SetLoadContext(const RECT* rect, int gPage, int number, int last)
{
    if (rect) m_rcLoad = *rect;
    m_nLoadPageID = gPage;
    m_nLoadPageNumber = number;
    m_nLoadNumberResult = last;
}
