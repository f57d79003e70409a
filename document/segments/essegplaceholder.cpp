/*
 * Implements a text box segment that can show a centred grid of icon cells, one for each content
 * kind its parent shape accepts. Kinds are single bits from 0x100 to 0x2000, and a cell index
 * counts the set bits from the lowest up; drawing positions, hit tests and highlighting share that
 * numbering. A map shared by all placeholders records which one, and which kind, is lit for each
 * owner. The segment type tells empty from filled. CreateForeHolder makes a page's placeholder out
 * of a layout's, turning the layout's content into a prompt.
 */
#include "document/segments/essegplaceholder.h"

#include <map>
#include <algorithm>
#include "base/zobject.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/esshapeholder.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/tables/estextbox.h"

namespace
{
// Holds a plain pointer without ownership; the placeholder's destructor removes its entries. The
// type is a kind bit, not a cell index.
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
    // Looks up with find, because indexing the map would add an empty entry for an owner that was
    // merely asked about.
    auto it = Holders().find(owner);
    return it == Holders().end() ? nullptr : it->second.holder;
}

std::vector<void*> esSegPlaceHolder::ActiveOwners(const esObject* holder)
{
    std::vector<void*> owners;
    for (const auto& entry : Holders())
        if (entry.second.holder == holder) owners.push_back(entry.first);
    return owners;
}

int esSegPlaceHolder::GetActiveHolderType(void* owner)
{
    auto it = Holders().find(owner);
    return it == Holders().end() ? -1 : it->second.type;
}

DWORD esSegPlaceHolder::GetItemKind(int index) const
{
    const DWORD hold = HolderKinds();
    // The index is counted down only on bits that are set. With kinds 0x500 and index 1, bit 0x100
    // uses up the first count and 0x400 is returned. A negative or too large index ends in 0.
    for (DWORD bit = 0x100; bit <= 0x2000; bit <<= 1)
        if ((hold & bit) && index-- == 0) return bit;
    return 0;
}

// The inverse of GetItemKind: for kinds 0x500, 0x400 gives 1, and 0x200 gives -1 because it is not
// offered.
int esSegPlaceHolder::GetKindIndex(DWORD kind) const
{
    const DWORD hold = HolderKinds();
    int index = 0;
    for (DWORD bit = 0x100; bit <= 0x2000; bit <<= 1)
    {
        if (!(hold & bit)) continue;
        if (bit == kind) return index;
        index++;
    }
    return -1;
}

namespace
{
// The cell of a lit kind of a placeholder; false when there is none.
bool LitCell(esObject* holder, int type, RECT& cell)
{
    if (!holder || type < 0 || !holder->isKindOf(esSegPlaceHolder::ID())) return false;
    auto* seg = static_cast<esSegPlaceHolder*>(holder);
    // A kind the placeholder no longer offers has index -1, which GetItemRect refuses, so it
    // simply has no cell.
    return seg->GetItemRect(&cell, seg->GetKindIndex((DWORD)type)) != 0;
}
} // namespace

// A null holder puts out the owner's light. Without rect the answer is 1 for any change and 0 for
// none. With rect it is 1 only if an old or new cell exists, so 0 can also come back after the map
// has changed.
int esSegPlaceHolder::SetActiveHolder(void* owner, esObject* holder, int type, RECT* rect)
{
    esObject* old = GetActiveHolder(owner);
    const int oldType = GetActiveHolderType(owner);
    if (old == holder && (!holder || oldType == type)) return 0;
    int result = 1;
    if (rect)
    {
        *rect = RECT{0, 0, 0, 0};
        RECT now{}, before{};
        const bool hasNow = LitCell(holder, type, now);
        const bool hasBefore = LitCell(old, oldType, before);
        // The rectangle spans both cells: one from x 100 to 200 and another from 300 to 400 give
        // 100 to 400.
        if (hasNow && hasBefore)
            *rect = RECT{std::min(now.left, before.left), std::min(now.top, before.top),
                         std::max(now.right, before.right), std::max(now.bottom, before.bottom)};
        else if (hasNow || hasBefore)
            *rect = hasNow ? now : before;
        result = hasNow || hasBefore ? 1 : 0;
    }
    if (holder)
        Holders()[owner] = Active{holder, type};
    else
        Holders().erase(owner);
    return result;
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

// Several owners may have lit the same placeholder, so the whole map is walked. Erasing
// invalidates the current iterator, which is why the loop goes on from the one erase returns.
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
    // The step swaps the two types, so the same record serves undo and redo and needs no stored
    // data.
    m_wType = m_wType == ES_SEG_PLACEHOLDER_EMPTY ? ES_SEG_PLACEHOLDER_FILLED : ES_SEG_PLACEHOLDER_EMPTY;
    return data;
}

// Accepts only the segment's own text box, and only when there is a holder box; otherwise it
// answers 0 and changes nothing.
int esSegPlaceHolder::FillPlaceholder(esTextBox* box, esUndo* undo)
{
    if (!GetHolderBox() || GetTextBox() != box) return 0;
    if (undo) undo->Rec_Data(this, ES_UNDO_PLACEHOLDER_FILL, nullptr, 0);
    MarkFilled();
    // The holding shape now carries content like any holder.
    if (auto* shape = dynamic_cast<esShapeHolder*>(GetParent())) shape->SetFlags(ES_HOLDER_FLAGS, undo);
    return 1;
}

void esSegPlaceHolder::MarkFilled()
{
    m_wType = ES_SEG_PLACEHOLDER_FILLED;
}

// Takes ownership of the box and deletes the previous one. The equality test matters: setting the
// same box again would otherwise delete it and keep the dead pointer. Null just drops the box.
void esSegPlaceHolder::SetHolderBox(esTextBox* box)
{
    if (box == m_pHolderBox) return;
    delete m_pHolderBox;
    m_pHolderBox = box;
    if (box) box->SetParent(this);
}

// ---------------------------------------------------------------- pages made from a layout

void esSegPlaceHolder::TakePromptFormat(esSegPlaceHolder* made, esStyleSheet* sheet)
{
    esTextBox* prompt = made->m_pHolderBox;
    esTextBox* fresh = made->m_pTextBox;
    if (!prompt || !fresh) return;
    // The layout's paragraph formats carry over to what the user types on the page.
    auto* models = new esParaModelBox();
    // Runs on the layout's placeholder: the paragraph models come from its own text box and go to
    // the new page's empty one, while flags and the first paragraph's style come from the prompt.
    m_pTextBox->LoadParaModels(models, sheet);
    fresh->SetParaModels(models);
    fresh->SetFlags(prompt->GetFlags());
    esTextLine* from = prompt->GetFirst();
    esTextLine* to = fresh->GetFirst();
    if (from && to && from->isKindOf(esPara::ID()) && to->isKindOf(esPara::ID()))
        static_cast<esParaLine*>(to)->ResetParaStyleAs(static_cast<esParaLine*>(from), nullptr);
}

// The caller owns the result. A layout without a text box gives a plain clone with no prompt.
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
            // The cloned box changes its role from text to prompt. The text pointer is cleared
            // first so that the box never has two owners, and both boxes must be in place before
            // TakePromptFormat, which returns early if either is missing.
            made->m_pTextBox = nullptr;
            made->SetHolderBox(prompt);
            made->CreateTextBox(sheet, m_pTextBox->GetKind());
            TakePromptFormat(made, sheet);
            if (m_pTextBox->IsModified()) m_pTextBox->RecalcLayout(0, 0);
        }
    }
    catch (...)
    {
        // The half-built clone is not yet known to the caller, so it is freed here before the
        // exception goes on.
        delete made;
        throw;
    }
    return made;
}

// ---------------------------------------------------------------- the icon grid

DWORD esSegPlaceHolder::HolderKinds() const
{
    esObject* parent = GetParent();
    // Outside a shape holder no kinds are offered, so the grid is empty and nothing can be hit.
    if (!parent || !parent->isKindOf(esShapeHolder::ID())) return 0;
    return static_cast<esShapeHolder*>(parent)->GetHoldType();
}

// Answers how many cells fit, with at most three columns. In a 1000 by 500 area with size 300,
// five kinds get three columns; two rows are wanted but one fits, so the answer is 3 and the last
// two kinds have no cell. Both outputs are zero whenever the answer is 0.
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

// Centres the full grid: from 0 to 1000, two columns of 300 start at 200. The 64-bit sums keep
// large coordinates from overflowing.
POINT esSegPlaceHolder::GridOrigin(int size, int cols, int rows)
{
    const zRect& r = GetSolidRect(1);
    return POINT{(LONG)(((INT64)r.left + r.right - (INT64)size * cols) / 2),
                 (LONG)(((INT64)r.top + r.bottom - (INT64)size * rows) / 2)};
}

int esSegPlaceHolder::GetItemRect(RECT* rect, int index)
{
    if (!rect || index < 0 || m_nItemSize <= 0) return 0;
    int cols = 0, rows = 0;
    const int count = CalcColsAndRows(m_nItemSize, cols, rows, HolderKinds());
    // This also guards the divisions below, as cols is zero only when count is zero.
    if (index >= count) return 0;
    const POINT o = GridOrigin(m_nItemSize, cols, rows);
    // Cells fill row by row: with three columns, index 4 is the second cell of the second row. A
    // part-filled last row starts at the left and is not centred.
    const LONG left = o.x + (index % cols) * m_nItemSize, top = o.y + (index / cols) * m_nItemSize;
    *rect = RECT{left, top, left + m_nItemSize, top + m_nItemSize};
    return 1;
}

int esSegPlaceHolder::HitTestHolders(esHitTest* test)
{
    if (!test || m_nItemSize <= 0) return 0;
    int cols = 0, rows = 0;
    const int count = CalcColsAndRows(m_nItemSize, cols, rows, HolderKinds());
    const POINT p = test->get_point();
    for (int i = 0; i < count; i++)
    {
        RECT cell{};
        // Right and bottom edges are excluded, so a point on a shared edge belongs to just one
        // cell.
        if (GetItemRect(&cell, i) && p.x >= cell.left && p.x < cell.right && p.y >= cell.top && p.y < cell.bottom)
        {
            // The reported index is the cell number, which GetItemKind turns back into a kind. On
            // a miss the test is not given a selection.
            test->SetSelInfo(5, this, i);
            return 1;
        }
    }
    return 0;
}
