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

elfPage::elfPage(esPageList* list) : m_pPageList(list) {}

elfPage::~elfPage() = default;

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
    m_background.clear();
    m_foreground.clear();
    m_subjects.clear();
    m_pScheme = nullptr;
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
    return 1;
}

elfSubject* elfPage::Keep(elfSubject* subject)
{
    m_subjects.emplace_back(subject);
    return subject;
}

elfSubject* elfPage::AddPage(const RECT* rect, int background)
{
    elfSubject* subject = Keep(new elfSubject(nullptr, rect));
    subject->SetSubjectType(4);
    (background ? m_background : m_foreground).push_back(subject);
    return subject;
}

elfSubject* elfPage::NewSubj(esObject* obj, elfSubject* parent, RECT* rect, int mark)
{
    elfSubject* subject = Keep(new elfSubject(obj, rect));
    if (parent) parent->AddChild(subject);
    if (mark) subject->SetObjMark();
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
        subject = Keep(new elfActor(obj, rect, role));
        if (parent) parent->AddChild(subject);
        // The rows of a paragraph join the one actor of the paragraph.
        if (obj && obj->isOf(esPara::ID())) m_found.emplace_back(obj, subject);
    }
    else
    {
        subject = Keep(new elfSubject(obj, rect));
        if (parent) parent->AddChild(subject);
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
        subject = Keep(new elfActor(obj, rect, role));
        if (parent) parent->AddChild(subject);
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
