#include "document/segments/essegplaceholder.h"

#include <map>
#include <algorithm>
#include "base/zobject.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/esshapeholder.h"
#include "document/tables/estextbox.h"

namespace
{
struct Active
{
    esObject* holder;
    int type;
};

// User-interface thread only, as are the views that light them.
std::map<void*, Active>& Holders()
{
    static std::map<void*, Active> holders;
    return holders;
}
} // namespace

esObject* esSegPlaceHolder::GetActiveHolder(void* owner)
{
    auto it = Holders().find(owner);
    return it == Holders().end() ? nullptr : it->second.holder;
}

int esSegPlaceHolder::GetActiveHolderType(void* owner)
{
    auto it = Holders().find(owner);
    return it == Holders().end() ? -1 : it->second.type;
}

DWORD esSegPlaceHolder::GetItemKind(int index) const
{
    const DWORD hold = HolderKinds();
    for (DWORD bit = 0x100; bit <= 0x2000; bit <<= 1)
        if ((hold & bit) && index-- == 0) return bit;
    return 0;
}

int esSegPlaceHolder::SetActiveHolder(void* owner, esObject* holder, int type, RECT* rect)
{
    esObject* old = GetActiveHolder(owner);
    if (old == holder) return 0;
    if (holder)
        Holders()[owner] = Active{holder, type};
    else
        Holders().erase(owner);
    // The holders' own rectangles come with the segment's drawing; until then nothing to repaint.
    if (rect) *rect = RECT{0, 0, 0, 0};
    return 1;
}

// ---------------------------------------------------------------- the segment

const WCHAR esSegPlaceHolder::classid_esSegPlaceHolder[] = u"esSegPlaceHolder";

esSegPlaceHolder::esSegPlaceHolder()
{
    m_wType = ES_SEG_PLACEHOLDER_EMPTY;
}

esSegPlaceHolder::esSegPlaceHolder(const RECT* r) : esSegTextBox(r)
{
    m_wType = ES_SEG_PLACEHOLDER_EMPTY;
}

esSegPlaceHolder::esSegPlaceHolder(const zPoint& pt, WORD code) : esSegTextBox(pt, code) {}

esSegPlaceHolder::~esSegPlaceHolder()
{
    // A view must never light a placeholder that is gone.
    for (auto it = Holders().begin(); it != Holders().end();)
        it = it->second.holder == this ? Holders().erase(it) : std::next(it);
}

int esSegPlaceHolder::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esSegPlaceHolder::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || esSegTextBox::isKindOf(name);
}

void* esSegPlaceHolder::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_PLACEHOLDER_FILL) return esSegTextBox::Undata(code, data, size);
    m_wType = m_wType == ES_SEG_PLACEHOLDER_EMPTY ? ES_SEG_PLACEHOLDER_FILLED : ES_SEG_PLACEHOLDER_EMPTY;
    return data;
}

void esSegPlaceHolder::MarkFilled()
{
    m_wType = ES_SEG_PLACEHOLDER_FILLED;
}

void esSegPlaceHolder::SetHolderBox(esTextBox* box)
{
    if (box == m_pHolderBox) return;
    delete m_pHolderBox;
    m_pHolderBox = box;
    if (box) box->SetParent(this);
}

// ---------------------------------------------------------------- pages made from a layout

esSegPlaceHolder* esSegPlaceHolder::CreateForeHolder(esStyleSheet* sheet)
{
    auto* made = new esSegPlaceHolder();
    try
    {
        CloneObject(made, sheet, made->type());
        if (m_pTextBox)
        {
            // The layout's content is the page's prompt; the page starts with an empty box.
            esTextBox* prompt = made->m_pTextBox;
            made->m_pTextBox = nullptr;
            made->SetHolderBox(prompt);
            made->CreateTextBox(sheet, m_pTextBox->GetKind());
        }
    }
    catch (...)
    {
        delete made;
        throw;
    }
    return made;
}

// ---------------------------------------------------------------- the icon grid

DWORD esSegPlaceHolder::HolderKinds() const
{
    esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esShapeHolder::ID())) return 0;
    return static_cast<esShapeHolder*>(parent)->GetHoldType();
}

int esSegPlaceHolder::CalcColsAndRows(int size, int& cols, int& rows, DWORD hold)
{
    cols = rows = 0;
    if (size <= 0) return 0;
    int kinds = 0;
    for (DWORD bit = 0x100; bit <= 0x2000; bit <<= 1)
        if (hold & bit) kinds++;
    if (!kinds) return 0;
    const zRect& r = GetSolidRect(1);
    const int across = r.Width() / size, down = r.Height() / size;
    if (across <= 0 || down <= 0) return 0;
    cols = std::min({across, 3, kinds});
    rows = std::min(kinds / cols + (kinds % cols ? 1 : 0), down);
    return std::min(kinds, cols * rows);
}

int esSegPlaceHolder::HitTestHolders(esHitTest* test)
{
    if (!test || m_nItemSize <= 0) return 0;
    const DWORD hold = HolderKinds();
    int cols = 0, rows = 0;
    const int count = CalcColsAndRows(m_nItemSize, cols, rows, hold);
    if (!count) return 0;
    const zRect& r = GetSolidRect(1);
    const int x0 = (r.left + r.right - m_nItemSize * cols) / 2;
    const int y0 = (r.top + r.bottom - m_nItemSize * rows) / 2;
    const POINT p = test->get_point();
    for (int i = 0; i < count; i++)
    {
        const int left = x0 + (i % cols) * m_nItemSize, top = y0 + (i / cols) * m_nItemSize;
        if (p.x >= left && p.x < left + m_nItemSize && p.y >= top && p.y < top + m_nItemSize)
        {
            test->SetSelInfo(5, this, i);
            return 1;
        }
    }
    return 0;
}
