#include "document/segments/essegplaceholder.h"

#include <map>
#include "base/zobject.h"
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
