// Identities of the table and question objects in text.
#include "document/tables/esintext.h"
#include "document/style/esfields.h"
#include "document/style/esfontsheet.h"
#include "document/style/esfont.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/tables/esdatatable.h"
#include "document/doc/esautotext.h"
#include "document/doc/esbasedoc.h"
#include "document/layout/esrow.h"
#include "document/text/esanchoredobj.h"

const WCHAR esBlankBox::classid_esBlankBox[] = u"esBlankBox";
ZOBJECT_IDENTITY(esBlankBox, esTextItem)

BOOL esBlankBox::GrowSize()
{
    // Growth starts from the larger of the stored size and the laid-out size, so a step shows even
    // when layout made the box bigger than its stored size: stored 0 and laid out at 120 gives
    // 125. Steps are 5 and end at 1000: 994 gives 999, 995 gives 1000. A box already stored at
    // 1000 answers FALSE through SetSize.
    const WORD c = GetSize() > m_wLaidSize ? GetSize() : m_wLaidSize;
    return SetSize(c < 995 ? (WORD)(c + 5) : 1000);
}

BOOL esBlankBox::ShrinkSize()
{
    // Only the stored size counts here, unlike in GrowSize. The last step stops at 0 rather than
    // wrapping the unsigned value: 7 gives 2, then 0, then FALSE.
    const WORD size = GetSize();
    if (!size) return FALSE;
    return SetSize(size > 5 ? (WORD)(size - 5) : 0);
}

// The size shares its word with other flags and is ORed in unmasked, so it must fit bits 0-9 (at
// most 1023). The callers here stay within 1000.
BOOL esBlankBox::SetSize(WORD size)
{
    // Bits 10-15 of the flags word are not the size's.
    const WORD flags = (WORD)((m_wStyle & ~0x3FF) | size);
    if (flags == m_wStyle) return FALSE;
    // The whole old word is recorded before it is overwritten, so the record carries the upper
    // flag bits along with the size.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(this, ES_UNDO_CHAR_STYLE, m_wStyle);
    m_wStyle = flags;
    SetModifiedFlags(0);
    return TRUE;
}
const WCHAR esTmplCirceld::classid_esTmplCirceld[] = u"esTmplCirceld";
ZOBJECT_IDENTITY(esTmplCirceld, esTextItem)

void esTmplCirceld::CreateItem(DWORD flags, esFontSheet* sheet)
{
    AddChild(1, 16);
    m_wStyle = (WORD)flags;
    SetFontIndexs(sheet);
    if (esEquBox* content = First()) content->SetFlags(0x1D);
    PlainFont(sheet);
}

// Builds the item from a source holding exactly one line, whose content is moved, not copied. A
// null or empty source, or one with a second line, answers 0 before anything is changed.
int esTmplCirceld::CreateForMSEQ(esEquBox* source, esFontSheet* sheet, DWORD)
{
    esTextLine* only = source ? source->GetFirst() : nullptr;
    if (!only || only->m_pNext) return 0;
    m_wFont = only->m_wFont;
    // The old children go first, so that First() below is the box just added.
    RemoveAllItems();
    AddChild(1, 16);
    First()->GetFirst()->TransferAppend(only);
    m_wStyle = 0;
    SetFontIndexs(sheet);
    First()->SetFlags(0x1D);
    PlainFont(sheet);
    // PlainFont may have changed m_wFont, so the font is looked up again before it is applied to
    // the moved content.
    if (sheet && m_wFont < sheet->GetCount())
        if (const esFont* font = sheet->GetStyleObj(m_wFont)) ModifyFonts(font, 16, 0, sheet, nullptr);
    return 1;
}

void esTmplCirceld::PlainFont(esFontSheet* sheet)
{
    if (!sheet || m_wFont >= sheet->GetCount()) return;
    const esFont* font = sheet->GetStyleObj(m_wFont);
    // Only flag bits 0, 1 and 16-20 may stay. A font with no others is kept as it is; flags
    // 0x10005 lose bit 2 and become 0x10001.
    if (!font || !(font->m_dwFlags & ~(DWORD)0x1F0003)) return;
    // The sheet's font may serve other text under the same index, so the flags are cleared on a
    // clone and the item moves to the index the sheet gives for it. A negative index leaves the
    // old font in place.
    esFont* plain = font->Clone();
    plain->m_dwFlags &= 0x1F0003;
    const int index = sheet->GetIndex(plain);
    if (index >= 0) m_wFont = (WORD)index;
}
const WCHAR esTmplSuper::classid_esTmplSuper[] = u"esTmplSuper";
ZOBJECT_IDENTITY(esTmplSuper, esTextItem)
const WCHAR esTmplAcc::classid_esTmplAcc[] = u"esTmplAcc";
ZOBJECT_IDENTITY(esTmplAcc, esTextItem)
const WCHAR esWordObj::classid_esWordObj[] = u"esWordObj";
ZOBJECT_IDENTITY(esWordObj, esCharEx)
const WCHAR esAutoText::classid_esAutoText[] = u"esAutoText";
ZOBJECT_IDENTITY(esAutoText, esCharEx)

esAutoText::~esAutoText()
{
    if (m_pItem) m_pItem->Remove();
}

int esAutoText::UpdateText(esBaseDoc* doc)
{
    // Kinds 1 and 2 are fixed when inserted.
    if (m_wCode == 1 || m_wCode == 2) return 0;
    zwstr value;
    // Without a document, without a value for this kind, or with the same value as before, the
    // item is not marked modified and 0 is returned.
    if (!doc || !doc->GetAutoText(m_wCode, value) || value == (const WCHAR*)m_strText) return 0;
    m_strText = value;
    SetModifiedFlags(0);
    return 1;
}
const WCHAR esPrivateChar::classid_esPrivateChar[] = u"esPrivateChar";
ZOBJECT_IDENTITY(esPrivateChar, esCharEx)
const WCHAR esChoiBox::classid_esChoiBox[] = u"esChoiBox";
ZOBJECT_IDENTITY(esChoiBox, esCharEx)
const WCHAR esChoice::classid_esChoice[] = u"esChoice";
ZOBJECT_IDENTITY(esChoice, esCharEx)
const WCHAR esEmbedder::classid_esEmbedder[] = u"esEmbedder";
ZOBJECT_IDENTITY(esEmbedder, esCharEx)

namespace
{
// A canvas has one host: the one it had lets it go before another takes it, so that no host is
// left naming a canvas that may be freed without telling it.
void ReleaseFromHost(esAnchoredObj* canvas, const esChrObj* taker)
{
    esChrObj* host = canvas ? canvas->GetHost() : nullptr;
    // The old host lets go through its own SetCanvas(nullptr), which clears both its pointer and
    // the canvas's host. That call comes back here with a null canvas and ends at this test.
    if (!host || host == taker) return;
    if (host->isKindOf(esCvsAnchor::ID()))
        static_cast<esCvsAnchor*>(host)->SetCanvas(nullptr);
    else if (host->isKindOf(esEmbedder::ID()))
        static_cast<esEmbedder*>(host)->SetCanvas(nullptr);
}
// A removed host's revive data names its canvas by undo identifier and lets it go, so that the
// canvas outlives the host in the history; the revived host takes it back from there.
const int kReviveCanvasStream = -1;

int ReviveCanvasID(esAnchoredObj* canvas)
{
    return canvas ? canvas->GetAnchoredObject()->GetID(0) : 0;
}

esAnchoredObj* RevivedCanvas(int id)
{
    // Identifiers start at 1 here: 0 stands for no canvas and -1 marks an embedded stream, so
    // neither is looked up. Without a history the answer is null too.
    esUndo* undo = esObject::GetUndo();
    esObject* obj = undo && id > 0 ? undo->GetAt(id) : nullptr;
    return obj ? dynamic_cast<esAnchoredObj*>(obj) : nullptr;
}
} // namespace

esEmbedder::~esEmbedder()
{
    // The canvas in the line is the embedder's: it leaves its list and goes with it.
    if (esAnchoredObj* canvas = m_pCanvas)
    {
        // The link is cut before the delete, so the dying canvas no longer names this host. After
        // SerializeForRevive has let a listed canvas go, m_pCanvas is null and the canvas survives
        // this destructor.
        SetCanvas(nullptr);
        canvas->GetAnchoredObject()->DeleteSlef(0, 0);
    }
}

void esEmbedder::CreateItem(DWORD, esFontSheet* sheet)
{
    // SetCanvas would return at once for the canvas already held, so the host is set directly.
    if (m_pCanvas) m_pCanvas->SetHost(this);
    if (sheet) m_wFont = sheet->GetCurFontIndex(0);
}

void esEmbedder::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != 514)
    {
        esCharEx::Undo(code, out, in);
        return;
    }
    esSwapFieldValue(code, out, in, m_nVertMode);
    SetModifiedFlags(0);
}

void esEmbedder::SerializeForRevive(zArchive& ar)
{
    esCharEx::Serialize(ar, nullptr, 0);
    if (ar.IsStoring())
    {
        // A canvas in no list has no other owner to keep it alive in the history: its whole
        // stream goes into the data (marked -1) and it goes with the embedder.
        const int owned = m_pCanvas && !m_pCanvas->GetAnchoredObject()->GetParent();
        ar.WriteInt32(owned ? kReviveCanvasStream : ReviveCanvasID(m_pCanvas));
        // Storing changes the embedder: a listed canvas is released once its identifier is
        // written, while an unlisted one stays attached for the destructor to delete.
        if (owned)
            m_pCanvas->Serialize(ar, nullptr, 0);
        else
            SetCanvas(nullptr);
        ar.WriteInt32(m_nVertMode);
        ar.WriteWord((WORD)m_nPos);
        return;
    }
    const int id = ar.ReadInt32();
    if (id == kReviveCanvasStream)
    {
        ar.ReadWord(); // the canvas's type code
        esAnchoredObj* own = esAnchoredObj::MakeCanvas();
        SetCanvas(own);
        own->Serialize(ar, nullptr, 0);
        m_nVertMode = ar.ReadInt32();
        m_nPos = ar.ReadWord();
        m_bUnmeasured = 1;
        return;
    }
    esAnchoredObj* canvas = RevivedCanvas(id);
    // Both fields are read before the canvas is tested, so the archive stays in step even when no
    // canvas comes back.
    m_nVertMode = ar.ReadInt32();
    m_nPos = ar.ReadWord();
    // A canvas another host took meanwhile stays there.
    if (canvas && !canvas->GetHost()) SetCanvas(canvas);
    m_bUnmeasured = 1;
}

void esEmbedder::SetCanvas(esAnchoredObj* canvas)
{
    if (canvas == m_pCanvas) return;
    if (m_pCanvas && m_pCanvas->GetHost() == this) m_pCanvas->SetHost(nullptr);
    // The previous host must let go before the new host is set, because its release sets the
    // canvas's host to null. Moving a canvas from A to B thus clears A's pointer, then the
    // canvas's host, and only then names B.
    ReleaseFromHost(canvas, this);
    m_pCanvas = canvas;
    if (canvas) canvas->SetHost(this);
}
const WCHAR esCvsAnchor::classid_esCvsAnchor[] = u"esCvsAnchor";
ZOBJECT_IDENTITY(esCvsAnchor, esChrObj)

esCvsAnchor::~esCvsAnchor()
{
    delete m_pRow;
    // The anchored canvas is the anchor's: it leaves its list and goes with it.
    if (esAnchoredObj* canvas = m_pCanvas)
    {
        SetCanvas(nullptr);
        canvas->GetAnchoredObject()->DeleteSlef(0, 0);
    }
}

void esCvsAnchor::SerializeForRevive(zArchive& ar)
{
    esChrObj::Serialize(ar, nullptr, 0);
    if (ar.IsStoring())
    {
        // The identifier is taken before the release below, which clears m_pCanvas. The anchor has
        // no embedded-stream form, so its canvas comes back only through the history.
        ar.WriteInt32(ReviveCanvasID(m_pCanvas));
        SetCanvas(nullptr);
        ar.WriteInt32(m_nVersusOffX);
        ar.WriteInt32(m_nOffsetY);
        ar.WriteWord((WORD)m_nPos);
        return;
    }
    esAnchoredObj* canvas = RevivedCanvas(ar.ReadInt32());
    m_nVersusOffX = ar.ReadInt32();
    m_nOffsetY = ar.ReadInt32();
    m_nPos = ar.ReadWord();
    if (canvas && !canvas->GetHost()) SetCanvas(canvas);
}

void esCvsAnchor::SetCanvas(esAnchoredObj* canvas)
{
    if (canvas == m_pCanvas) return;
    if (m_pCanvas && m_pCanvas->GetAnchor() == this) m_pCanvas->SetHost(nullptr);
    ReleaseFromHost(canvas, this);
    m_pCanvas = canvas;
    if (canvas) canvas->SetHost(this);
}

void esCvsAnchor::SetRow(esCanvasRow* row)
{
    // The anchor owns its row. Passing the current row again must return here, or the row would be
    // deleted and then kept.
    if (row == m_pRow) return;
    delete m_pRow;
    m_pRow = row;
}
const WCHAR esTableAnchor::classid_esTableAnchor[] = u"esTableAnchor";
ZOBJECT_IDENTITY(esTableAnchor, esChrObj)

esTableAnchor::~esTableAnchor()
{
    SetTable(nullptr);
}

void esTableAnchor::SetTable(esDataTable* table)
{
    // A table is deleted only when owned and really replaced. Ownership then ends in every case,
    // so passing the table already held turns it into a borrowed one.
    if (m_bOwnsTable && m_pTable != table) delete m_pTable;
    m_bOwnsTable = 0;
    m_pTable = table;
    if (table) table->SetParent(this);
}

void esTableAnchor::AdoptTable(esDataTable* table)
{
    SetTable(table);
    // Set after SetTable, which clears the flag.
    m_bOwnsTable = table ? 1 : 0;
}

void esTableAnchor::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    if (!other || other == this) return;
    esChrObj::CopyFrom(other, exchanger);
    if (!other->isKindOf(esTableAnchor::ID())) return;
    const esDataTable* from = static_cast<const esTableAnchor*>(other)->m_pTable;
    if (!from) return;
    // A table already here, owned or borrowed, is filled in place; a new one is made and owned
    // only when there is none. A source without a table leaves this one untouched.
    if (!m_pTable) AdoptTable(new esDataTable());
    m_pTable->CopyFrom(from, exchanger);
}

void esTableAnchor::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esChrObj::Serialize(ar, sheet, flags);
    // Reading needs a table to read into, so one is made and owned before the stream reaches the
    // table's part.
    if (!ar.IsStoring() && !m_pTable) AdoptTable(new esDataTable());
    if (m_pTable) m_pTable->Serialize(ar, sheet, flags);
}

void esTableAnchor::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    if (m_pTable) m_pTable->CollectStyles(sheet, flags);
}


const WCHAR esDataTable::classid_esDataTable[] = u"esDataTable";
ZOBJECT_IDENTITY(esDataTable, esTable)

esTableAnchor* esDataTable::GetAnchor() const
{
    // The anchor is not stored separately: it is the parent that SetTable gave the table. A table
    // with no parent, or one of another kind, answers null.
    esObject* parent = GetParent();
    return parent && parent->isKindOf(esTableAnchor::ID()) ? static_cast<esTableAnchor*>(parent) : nullptr;
}
