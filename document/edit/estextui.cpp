// The edit controller's own part: construction, binding to and releasing an owner, the owner and
// input-mode queries, the lock, the control bracket, the owner's transform and the saved
// selection state. The typing road is in estextui_typing.cpp.
#include "document/edit/estextui.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/edit/estextui_internal.h"
#include <cstdlib>
#include <cstring>
#include <gdiplus.h>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/text/esformulabox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

// Ties the edit controller to one owner at a time and answers questions about it. SetTextUI turns
// an object into an owner and a first line, SetUIOwner swaps the links in both directions, and the
// selector is then placed in that line. The owner pointer and the owner type are set and cleared
// together, since the typed getters, the offset and the transform are derived from them. A saved
// selection state goes round the first-line step: it binds the owner directly and reads the
// selector back from the block.
const WCHAR esTextUI::classid_esTextUI[] = u"esTextUI";

namespace
{
using namespace estextui;

// The bit CheckUIType answers for an owner type.
UINT UITypeBit(WORD type)
{
    switch (type)
    {
    case ES_UI_BODY:
        return ES_TUI_BODY;
    case ES_UI_FRAMETABLE:
        return ES_TUI_FRAMETABLE;
    case ES_UI_TEXTBOX:
        return ES_TUI_TEXTBOX;
    case ES_UI_FORMULA:
        return ES_TUI_FORMULA;
    case ES_UI_NOTES:
        return ES_TUI_NOTES;
    default:
        return 0;
    }
}

esTextLine* FirstLineOfBox(esObject* obj)
{
    return obj && obj->isKindOf(esLineBox::ID()) ? static_cast<esLineBox*>(obj)->GetFirst() : nullptr;
}

esTextLine* FirstLineOfTable(esObject* obj)
{
    // A frame table is asked before the general table test, since its text is reached through
    // GetCell rather than the first cell.
    if (obj && obj->isKindOf(esFrameTable::ID())) return FirstLineOfBox(static_cast<esFrameTable*>(obj)->GetCell());
    if (!obj || !obj->isKindOf(esTable::ID())) return nullptr;
    return FirstLineOfBox(static_cast<esTable*>(obj)->GetFirstCell());
}
} // namespace

// The controller starts unbound. It keeps the sheet without owning it but does own the matrix,
// which the destructor deletes. The last input mode starts as math so that GetActiveInputMode has
// an answer before any font was looked at.
esTextUI::esTextUI(esStyleSheet* sheet)
    : m_selector(this), m_pOwner(nullptr), m_wOwnerType(0), m_nLocked(0), m_pMetricsRow(nullptr), m_dwLastSearch(0), m_wContrl(0),
      m_pSheet(sheet), m_pDimenSwitch(nullptr), m_pTransform(new Gdiplus::Matrix()),
      m_nAutoMode(esSetting::options1(kOptionAutoMode)), m_nLastInputMode(ES_INPUT_MATH), m_pTopTable(nullptr)
{
    m_wType = 255;
}

esTextUI::~esTextUI()
{
    // The owner keeps a link back to its controller: it must not outlive the controller.
    if (m_pOwner)
    {
        // The link is cut only if it still points here, because another controller may have taken
        // the owner over in the meantime.
        if (esFormulaBox* box = GetFB(); box && box->GetUI() == this) box->SetUI(nullptr);
        if (esPageList* list = get_ppl(); list && list->GetUI() == this) list->SetUI(nullptr);
        if (esFrameTable* table = GetFT(); table && table->GetUI() == this) table->SetUI(nullptr);
        if (esTextBox* box = GetTB(); box && box->GetUI() == this) box->SetUI(nullptr);
    }
    ClearBuffer();
    delete m_pTransform;
}

int esTextUI::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esTextUI::isKindOf(const WCHAR* name) const
{
    if (!name) return 0;
    return zObject::IsSameName(name, ID()) || esObject::isKindOf(name);
}

// The argument has no effect: any call, even with 0, marks the controller modified and drops the
// cached metrics row.
void esTextUI::SetModifiedFlags(int)
{
    m_bModified = 1;
    m_pMetricsRow = nullptr;
}

// ---------------------------------------------------------------- the owner

esTextLine* esTextUI::FirstLineOf(esObject* owner, WORD type)
{
    switch (type)
    {
    case ES_UI_TEXTBOX:
    case ES_UI_FORMULA:
        return FirstLineOfBox(owner);
    case ES_UI_NOTES:
        // The first line of the first note box.
        if (owner && owner->isKindOf(esNoteTable::ID()))
        {
            esNoteBox* box = static_cast<esNoteTable*>(owner)->GetFirstBox();
            return box ? box->GetFirst() : nullptr;
        }
        return FirstLineOfTable(owner);
    case ES_UI_BODY:
    case ES_UI_FRAMETABLE:
        return FirstLineOfTable(owner);
    default:
        return nullptr;
    }
}

// The answer is 1 only for a real change of owner. Binding what is already bound gives 0 and
// leaves the caret where it is, as does releasing when nothing is bound.
int esTextUI::SetTextUI(esObject* obj)
{
    esObject* owner = nullptr;
    WORD type = 0;
    if (obj)
    {
        type = obj->type();
        owner = obj;
        // Body and notes are edited through their page list, so two body tables of one list share
        // an owner, and going from one to the other does not count as a change.
        if (type == ES_UI_BODY || type == ES_UI_NOTES)
        {
            owner = obj->GetAboveObject(kPageListType);
            if (!owner) return 0;
        }
    }
    if (!SetUIOwner(owner, type)) return 0;
    // A successful release ends here, as there is no line to go to.
    if (!m_pOwner) return 1;
    esTextLine* line = FirstLineOf(obj, type);
    if (!line)
    {
        // The former owner was already let go above, so a failure at this point leaves the
        // controller unbound. The nested call passes null and therefore cannot come back here.
        SetTextUI(nullptr);
        return 0;
    }
    // This has to follow SetUIOwner, which clears the field while letting go of the former owner.
    m_pTopTable = type == ES_UI_BODY ? obj : nullptr;
    m_selector.OnsetTextUI(line);
    UpdateSelInfo(0, 1);
    return 1;
}

esObject* esTextUI::BodyTable() const
{
    // The caret may have moved to another table of the list since binding, so its table goes
    // before the remembered one.
    if (m_wOwnerType == ES_UI_BODY && caret().Owner())
        if (esTopTable* table = caret().GetTopTable()) return table;
    return m_pTopTable;
}

int esTextUI::SetUIOwner(esObject* owner, WORD type)
{
    // Both parts must match: the same page list bound as notes instead of body is still a change.
    if (owner == m_pOwner && type == m_wOwnerType) return 0;
    if (m_pOwner)
    {
        // The getters read the owner and its type, so the back links must be cut before those two
        // fields are cleared.
        if (esFormulaBox* box = GetFB()) box->SetUI(nullptr);
        if (esPageList* list = get_ppl()) list->SetUI(nullptr);
        if (esFrameTable* table = GetFT()) table->SetUI(nullptr);
        if (esTextBox* box = GetTB()) box->SetUI(nullptr);
        m_pOwner = nullptr;
        m_wOwnerType = 0;
        m_pTopTable = nullptr;
        m_selector.OnsetTextUI(nullptr);
        // A composition names a line of the owner it was typed in.
        m_compGroup.EndCompsition();
    }
    int dimension = 0;
    if (owner)
    {
        // The fields are set first because the getters below find the new owner through them.
        m_pOwner = owner;
        m_wOwnerType = type;
        if (esFormulaBox* box = GetFB())
        {
            box->SetUI(this);
            dimension = GetActiveDimenStyle() ? 1 : 0;
        }
        if (esPageList* list = get_ppl()) list->SetUI(this);
        if (esFrameTable* table = GetFT()) table->SetUI(this);
        if (esTextBox* box = GetTB()) box->SetUI(this);
        ClearBuffer();
    }
    m_pLastTarget = nullptr;
    // The cached caret state and ruler metrics name lines of the old owner.
    ForgetTextState();
    // The listener is told after each real change, and a release reports 0.
    if (m_pDimenSwitch) m_pDimenSwitch->OnDimenModeChanged(dimension);
    return 1;
}

int esTextUI::IsBodyUI(int exact) const
{
    if (!m_pOwner) return 0;
    if (exact) return m_wOwnerType == ES_UI_BODY ? 1 : 0;
    // The loose form also accepts notes, since they too have the page list as owner.
    return m_pOwner->type() == kPageListType ? 1 : 0;
}

UINT esTextUI::CheckUIType(UINT mask) const
{
    // The result is the current kind's bit if the mask holds it, so one call can test for several
    // kinds.
    return mask & UITypeBit(m_wOwnerType);
}

int esTextUI::IsFloattingUI() const
{
    if (!m_pOwner) return 0;
    if (m_wOwnerType == ES_UI_TEXTBOX || m_wOwnerType == ES_UI_FORMULA) return 1;
    if (m_wOwnerType == ES_UI_FRAMETABLE)
    {
        // A frame table floats only when it sits directly in a parent of the kSegTableType kind.
        const esObject* parent = m_pOwner->GetParent();
        return parent && parent->type() == kSegTableType ? 1 : 0;
    }
    return 0;
}

esFormulaBox* esTextUI::GetFB() const
{
    return m_pOwner && m_pOwner->type() == ES_UI_FORMULA && m_pOwner->isKindOf(esFormulaBox::ID())
               ? static_cast<esFormulaBox*>(m_pOwner)
               : nullptr;
}

esFrameTable* esTextUI::GetFT() const
{
    // By the owner kind: a frame table's own type code is not the kind it is edited as.
    return m_pOwner && m_wOwnerType == ES_UI_FRAMETABLE && m_pOwner->isKindOf(esFrameTable::ID())
               ? static_cast<esFrameTable*>(m_pOwner)
               : nullptr;
}

esTextBox* esTextUI::GetTB() const
{
    return m_pOwner && m_wOwnerType == ES_UI_TEXTBOX && m_pOwner->type() == ES_BOX_TEXTBOX &&
                   m_pOwner->isKindOf(esTextBox::ID())
               ? static_cast<esTextBox*>(m_pOwner)
               : nullptr;
}

esDimenStyle* esTextUI::GetActiveDimenStyle() const
{
    // Dimensions do not carry formula labels yet, so no edited box is one's label.
    return nullptr;
}

// ---------------------------------------------------------------- lock

int esTextUI::Lock()
{
    // The lock does not count. A second Lock gets 0, and a caller that got 0 must not call Unlock,
    // because that would release the first caller's lock.
    if (m_nLocked || !m_pOwner) return 0;
    m_nLocked = 1;
    return 1;
}

int esTextUI::Unlock()
{
    // No owner is asked for here, so a lock can still be released after its owner has been let go.
    if (!m_nLocked) return 0;
    m_nLocked = 0;
    return 1;
}

// ---------------------------------------------------------------- input modes

eInputMode esTextUI::GetCurrentInputMode()
{
    if (!m_pSheet) return ES_INPUT_AUTO;
    switch (m_pSheet->GetActiveFont()->GetType())
    {
    case ES_FONT_KIND_PLAIN:
        return ES_INPUT_TEXT;
    case ES_FONT_KIND_MATH:
        return ES_INPUT_MATH;
    case ES_FONT_KIND_CUSTOM1:
        return ES_INPUT_CHEMISTRY;
    case ES_FONT_KIND_CUSTOM2:
        return ES_INPUT_KIND4;
    case ES_FONT_KIND_DIMENSION:
        return ES_INPUT_KIND5;
    default:
        return ES_INPUT_AUTO;
    }
}

eInputMode esTextUI::GetInputMode()
{
    // In automatic mode the font's kind is not consulted at all.
    return m_nAutoMode ? ES_INPUT_AUTO : GetCurrentInputMode();
}

eInputMode esTextUI::GetActiveInputMode()
{
    const eInputMode mode = GetCurrentInputMode();
    // Only modes above ES_INPUT_TEXT are remembered. After math, a change to a plain font still
    // gives ES_INPUT_MATH.
    if (mode > ES_INPUT_TEXT) m_nLastInputMode = mode;
    return m_nLastInputMode;
}

// ---------------------------------------------------------------- control bracket

WORD esTextUI::BeginContrl(WORD set, WORD clear)
{
    const WORD old = m_wContrl;
    // Clearing wins where a bit is in both masks. Old flags 0x5 with set 0x2 and clear 0x1 become
    // 0x6, and 0x5 is returned for the matching EndContrl.
    m_wContrl = (WORD)((old | set) & ~clear);
    return old;
}

WORD esTextUI::EndContrl(WORD flags)
{
    const WORD old = m_wContrl;
    // The whole word is replaced, so passing back what BeginContrl returned undoes every flag
    // change made in between, and brackets can be nested.
    m_wContrl = flags;
    return old;
}

// ---------------------------------------------------------------- selection and caret

int esTextUI::DeleteSel(int, int update)
{
    if (!m_selector.first()) return 0;
    // The items are gathered into a separate list first, so the loop does not walk the selector's
    // own list while the text under it is being deleted.
    zArray<esSelItem*> items;
    m_selector.GetSafeList(items);
    // This is a copy which each deletion may move on; the selector gets it only when the selection
    // is cancelled, after the last item is done.
    esCaret caret(m_selector.caret());
    for (unsigned i = 0; i < items.GetCount(); i++) items[i]->DeleteSel(m_pSheet, &caret);
    m_selector.CancelSel(caret);
    if (update) UpdateActiveFont(0);
    return 1;
}

int esTextUI::IsParagraphCase() const
{
    const esTextLine* line = caret().Owner();
    return line && line->type() == ES_TYPE_PARA ? 1 : 0;
}

// ---------------------------------------------------------------- coordinates

POINT esTextUI::GetOffset() const
{
    // Without an owner, or with a page list as owner, the offset stays at 0, 0.
    POINT pt{0, 0};
    if (!m_pOwner) return pt;
    if (esFrameTable* table = GetFT())
        pt = POINT{table->m_nX, table->m_nY};
    else if (esTextBox* box = GetTB())
        pt = POINT{box->m_nX, box->m_nY};
    else if (esFormulaBox* box = GetFB())
    {
        int x = 0, y = 0;
        box->OffXY(x, y);
        pt = POINT{x, y};
    }
    return pt;
}

// Null means that points need no conversion. The matrix is the controller's own and is reset by
// the next call, so callers must neither delete nor keep it.
Gdiplus::Matrix* esTextUI::GetUITransfrom()
{
    if (!m_pOwner || m_pOwner->type() == kPageListType) return nullptr;
    m_pTransform->Reset();
    switch (m_wOwnerType)
    {
    case ES_UI_FRAMETABLE:
    case ES_UI_TEXTBOX:
        // Segments do not carry their own transform yet: a canvas places them unscaled.
        return m_pTransform;
    case ES_UI_FORMULA:
        return GetFB() ? m_pTransform : nullptr;
    default:
        return nullptr;
    }
}

POINT esTextUI::Invert(zPoint pt)
{
    Gdiplus::Matrix* matrix = GetUITransfrom();
    if (!matrix || !matrix->IsInvertible()) return POINT{pt.x, pt.y};
    // A copy is inverted so that the shared member matrix stays as it was.
    Gdiplus::Matrix inverse(*matrix);
    inverse.Invert();
    Gdiplus::Point p(pt.x, pt.y);
    inverse.TransformPoints(&p, 1);
    return POINT{p.X, p.Y};
}

// ---------------------------------------------------------------- saved selection state

BYTE* esTextUI::SaveSelState(int& length)
{
    length = 0;
    if (!m_pOwner) return nullptr;
    zMemory memory(4096);
    {
        // The archive ends with this inner scope, before the length is read and the block is taken
        // out of the memory object.
        zArchive ar(&memory, 0);
        // Identifier and type come first, 4 and 2 bytes, followed by the selector's part;
        // RestoreSelState reads them in the same order.
        ar.WriteInt32(m_pOwner->GetID(0));
        ar.WriteWord(m_wOwnerType);
        m_selector.Serialize(m_pUndo, ar);
    }
    length = (int)memory.GetLength();
    // The caller takes over the block. Null with length 0 stands for a controller without an
    // owner.
    return memory.Detach();
}

void esTextUI::RestoreSelState(BYTE* data, int length)
{
    // Null is what SaveSelState gives when nothing was bound, so restoring it releases the present
    // owner.
    if (!data)
    {
        SetTextUI(nullptr);
        return;
    }
    // Owners are named by undo identifiers, which only the open history resolves.
    if (!m_pUndo || length < 6) return;
    // The memory takes over what it reads, so it reads a copy: the block stays the caller's.
    BYTE* copy = (BYTE*)malloc((size_t)length);
    if (!copy) return;
    memcpy(copy, data, (size_t)length);
    zMemory memory(copy, (unsigned)length);
    zArchive ar(&memory, 1);
    const int id = ar.ReadInt32();
    const WORD type = ar.ReadWord();
    esObject* owner = m_pUndo->GetAt(id);
    // An identifier that the history does not resolve leaves the present binding and selection
    // untouched.
    if (!owner) return;
    // The answer is ignored on purpose: 0 only says that this owner is already bound, and its
    // selection must be restored all the same. SetTextUI would put the caret in the first line
    // instead.
    SetUIOwner(owner, type);
    m_selector.Serialize(m_pUndo, ar);
    // The caret is valid for this only once the selector has been read back.
    if (type == ES_UI_BODY) m_pTopTable = caret().GetTopTable();
    SetModifiedFlags(0);
    // Lays the owner out where it can and brings the caret and the typing font back with the
    // selection: the toolbars and the font dialog show the restored characters' font.
    RecalcLayout();
}
