// The object family: identity, the tree walks, the modified flag, undo identifiers, copies
// through the archive, messages and the file-version test.
#include "base/znocopy.h"
#include "document/core/esobject.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/eshelper.h"
#include "document/core/esundo.h"
#include "document/style/esstylesheet.h"

// The revision of the current file version (2.0.8.55); files of a later revision are refused.
static const DWORD kCurrentRevision = 55;
// The message that names the refused version (major, minor, build).
static const WORD kIdsNewerVersion = 2597;

const WCHAR esTypedObject::classid_esTypedObject[] = u"esTypedObject";
const WCHAR esObject::classid_esObject[] = u"esObject";
const WCHAR esGraphObject::classid_esGraphObject[] = u"esGraphObject";
const WCHAR esUnitObject::classid_esUnitObject[] = u"esUnitObject";

ZOBJECT_IDENTITY(esTypedObject, zObject)
ZOBJECT_IDENTITY(esObject, esTypedObject)
ZOBJECT_IDENTITY(esGraphObject, esObject)
ZOBJECT_IDENTITY(esUnitObject, esObject)

esUndo* esObject::m_pUndo = nullptr;

// ---------------------------------------------------------------- esObject

esObject::~esObject()
{
    // An entry that already names another object (a copy took the identifier over) stays.
    if (m_nID > 0 && m_pUndo && m_pUndo->GetIDManager() && m_pUndo->GetAt(m_nID) == this)
        m_pUndo->SetAt(m_nID, nullptr);
}

void esObject::CollectStyles(esStyleSheet*) const {}

// Nothing is recorded without an active undo, which is also the state during CloneObject.
void esObject::SetUnDelInfo()
{
    if (m_pUndo) m_pUndo->Rec_Add(new esUnDel(this));
}

void esObject::LoadProp(esPropManager*, DWORD) {}
void esObject::SaveProp(esPropManager*, DWORD) {}
void esObject::ExecuteCommand(int) {}
void esObject::CopyFrom(const esObject*, esStyleExchanger*) {}

int esObject::DeleteRole()
{
    return 0;
}

void* esObject::Undata(WORD&, void*, int&)
{
    return nullptr;
}

void esObject::Undo(WORD, zArchive&, zArchive&) {}

int esObject::GetNextObjID()
{
    return 0;
}

void esObject::Detach() {}
void esObject::Insert(esObject*, esObject*, int) {}

// The identifier is written and read only while an undo is active, so a block must be read back
// under the same condition as it was written, or the data after it is out of step.
void esObject::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    // Only undo snapshots carry the identifier; document files never do.
    if (sheet || !m_pUndo) return;
    if (ar.IsStoring())
    {
        ar << m_nID;
        return;
    }
    int id = ar.ReadInt32();
    zArray<esObject*>* table = m_pUndo->GetIDManager();
    // The identifier is always consumed from the stream but taken only if this object has none and
    // the slot is within the table and empty. Otherwise the object keeps what it has, so two live
    // objects don't claim one slot.
    if (id > 0 && m_nID == 0 && table && (unsigned)id < table->GetCount() && !m_pUndo->GetAt(id))
    {
        m_nID = id;
        m_pUndo->SetAt(id, this);
    }
}

// Without force the walk stops at the first object already modified, on the assumption that its
// ancestors were marked along with it. With force it goes on to the root regardless.
void esObject::SetModifiedFlags(int force)
{
    if (!m_bModified)
    {
        m_bModified = 1;
        if (m_pParent) m_pParent->SetModifiedFlags(force);
    }
    else if (force && m_pParent)
        m_pParent->SetModifiedFlags(force);
}

int esObject::OnMessage(esMessage*, DWORD)
{
    return m_bModified;
}

int esObject::IsEqual(esObject* other, esStyleSheet*)
{
    return other && other->m_wType == m_wType;
}

int esObject::IsBatchble() const
{
    return 0;
}

esObject* esObject::SearchUp(UINT level)
{
    return m_pParent ? m_pParent->SearchUp(level) : nullptr;
}

esObject* esObject::CreateObject(WORD) const
{
    return nullptr;
}

// The object must be on the heap and must not be used after this call. Detach runs first, while
// the object is still whole, so that a derived class can unlink itself.
esObject* esObject::DeleteSlef(int, int)
{
    Detach();
    delete this;
    return nullptr;
}

void esObject::EraseModifyFlags(int upward)
{
    m_bModified = 0;
    if (upward && m_pParent) m_pParent->EraseModifyFlags(1);
}

// An object is not above itself; the GetAboveObject searches, by contrast, start with the object
// itself.
int esObject::InAbove(esObject* p) const
{
    if (!p) return 0;
    for (esObject* a = m_pParent; a; a = a->m_pParent)
        if (a == p) return 1;
    return 0;
}

esObject* esObject::GetAboveObject(WORD type)
{
    for (esObject* a = this; a; a = a->m_pParent)
        if (a->m_wType == type) return a;
    return nullptr;
}

esObject* esObject::GetAboveObject(const WCHAR* name)
{
    for (esObject* a = this; a; a = a->m_pParent)
        if (a->isKindOf(name)) return a;
    return nullptr;
}

// Finds the branch of ancestor that holds this object: in root, A, B, asking B for root gives A. A
// null ancestor gives the topmost object, and one that is not above gives null.
esObject* esObject::GetChildAt(const esObject* ancestor)
{
    if (ancestor == this) return nullptr;
    for (esObject* a = this; a; a = a->m_pParent)
        if (a->m_pParent == ancestor) return a;
    return nullptr;
}

// The identifier is the index in the undo's table, allotted on the first call without peek; 0
// means none yet. A peek never allots one.
int esObject::GetID(int peek)
{
    if (peek) return m_nID;
    if (m_pUndo && m_nID == 0)
    {
        if (zArray<esObject*>* table = m_pUndo->GetIDManager()) m_nID = (int)table->Add(this);
    }
    return m_nID;
}

void esObject::SetID(int id)
{
    if (!m_pUndo || id == m_nID) return;
    m_nID = id;
    // The slot is pointed here even if it named another object; that object's destructor sees the
    // change and leaves the entry alone.
    m_pUndo->SetAt(id, this);
}

// With the identifier back at 0, the next GetID allots a new one and the destructor leaves the
// table alone.
void esObject::Recycle()
{
    if (m_nID == 0) return;
    if (m_pUndo) m_pUndo->SetAt(m_nID, nullptr);
    m_nID = 0;
}

void esObject::SetUnAddInfo()
{
    if (m_pUndo) m_pUndo->Rec_Add(new esUnAdd(this));
}

BYTE* esStoreToBlock(const std::function<void(zArchive&)>& write, int& size)
{
    zMemory block(4096);
    zArchive ar(&block, 0);
    write(ar);
    // Bytes still buffered in the archive must reach the block before its length is taken, and the
    // length is read before Detach gives the block up. The caller owns the result.
    ar.Flush();
    ar.Close();
    size = (int)block.GetLength();
    return block.Detach();
}

BYTE* esObject::GetObjData(int& size)
{
    // The null sheet is what lets the base Serialize include the identifier.
    return esStoreToBlock([this](zArchive& ar) { Serialize(ar, nullptr, 0); }, size);
}

void esObject::SetObjData(BYTE* data, int size, WORD skipCode)
{
    zMemory block(4096);
    if (data && size > 0) block.CopyFrom(data, (unsigned)size);
    zArchive ar(&block, 1);
    // Passes over a leading WORD in the data that this object's Serialize does not expect.
    if (skipCode) ar.ReadWord();
    Serialize(ar, nullptr, 0);
    ar.Close();
}

namespace
{
// Sets the active undo aside and puts the sheet in clone mode for one copy, and puts both back
// however the copy ends (a damaged stream raises in the middle of it).
class esCloneScope
{
public:
    // With no active undo the base Serialize neither writes nor reads an identifier, so the copy
    // does not take the source's even when sheet is null.
    explicit esCloneScope(esStyleSheet* sheet) : m_pSheet(sheet), m_pUndo(esObject::SetActiveUndo(nullptr))
    {
        if (m_pSheet) m_pSheet->SetAsCloneMode(1);
    }
    ~esCloneScope()
    {
        if (m_pSheet) m_pSheet->SetAsCloneMode(0);
        if (m_pUndo) esObject::SetActiveUndo(m_pUndo);
    }
    Z_NO_COPY(esCloneScope);

private:
    esStyleSheet* m_pSheet;
    esUndo* m_pUndo;
};
} // namespace

void esObject::CloneObject(esObject* target, esStyleSheet* sheet, WORD skipCode)
{
    if (!target) return;
    // Declared before the block and archives, so it is destroyed last and the undo stays aside
    // until both are gone.
    esCloneScope scope(sheet);
    zMemory block(4096);
    {
        zArchive ar(&block, 0);
        Serialize(ar, sheet, 0);
        ar.Flush();
        ar.Close();
    }
    zArchive ar(&block, 1);
    if (skipCode) ar.ReadWord();
    target->Serialize(ar, sheet, 0);
    ar.Close();
}

int esObject::SendEpMessage(esStyleSheet* sheet, UINT code, UINT_PTR first, LONG_PTR second)
{
    // The message lives on the stack, so a handler must not keep its address.
    esMessage msg(sheet, code, first, second);
    return OnMessage(&msg, 0);
}

int esObject::IsCanRead(DWORD version, int showMsg)
{
    if ((version & 0xFF) <= kCurrentRevision) return 1;
    if (!showMsg) return 0;
    eString format(kIdsNewerVersion);
    if (format.IsEmpty()) return 0;
    zwstr text;
    text.Format(format, (int)(version >> 24), (int)((version >> 16) & 0xFF), (int)((version >> 8) & 0xFF));
    esMsgBox(text, MB_ICONINFORMATION);
    return 0;
}

// One pointer serves all objects. The previous one is returned so that the caller can put it back,
// as esCloneScope does.
esUndo* esObject::SetActiveUndo(esUndo* undo)
{
    esUndo* was = m_pUndo;
    m_pUndo = undo;
    return was;
}

// ---------------------------------------------------------------- esGraphObject

const zRect& esGraphObject::GetSolidRect(int recalc)
{
    // Layout is put off until somebody asks: without recalc, or when nothing is modified, the last
    // stored rectangle is returned as it is.
    if (recalc && m_bModified) RecalcLayout();
    return m_rcSolid;
}

const zRect& esGraphObject::GetBounding(int recalc)
{
    if (recalc && m_bModified) RecalcLayout();
    return m_rcBounding;
}

// Answers 1 only when the rectangle really changed. The modified flag is cleared in every case,
// even for a null rect.
int esGraphObject::SetSolidRect(RECT* rect)
{
    m_bModified = 0;
    m_rcSolid.NormalizeRect();
    if (!rect || (m_rcSolid.left == rect->left && m_rcSolid.top == rect->top && m_rcSolid.right == rect->right &&
                  m_rcSolid.bottom == rect->bottom))
        return 0;
    m_rcSolid = zRect(*rect);
    return 1;
}

void esGraphObject::SetBoundingRect(RECT* rect)
{
    if (rect) m_rcBounding = zRect(*rect);
    // Must come before the margin is added, since pushing out the sides of a reversed rectangle
    // would bring them closer together.
    m_rcBounding.NormalizeRect();
    m_rcBounding.InflateRect(100);
    // Clears this object only; its parents keep their flags.
    EraseModifyFlags(0);
}

void esGraphObject::OffsetObjRect(int dx, int dy)
{
    m_rcSolid.OffsetRect(dx, dy);
}

// ---------------------------------------------------------------- esUnitObject

void esUnitObject::OnUnrecChange()
{
    // Clears bits 4 to 7 and keeps the rest: 0x1F3 becomes 0x103.
    m_dwUpFlags &= ~(DWORD)0xF0;
}
