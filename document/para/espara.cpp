// Paragraph lines and paragraphs: fields, stored forms, undo, property items and copies.
#include "document/para/espara.h"
#include "document/layout/eslinkedrun.h"
#include "document/para/esparabullet_prop.h"
#include "document/para/esparatag_prop.h"
#include "document/para/esparatools_prop.h"
#include "document/para/esparadropcap_prop.h"
#include <algorithm>
#include <cstring>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/animation/esrole.h"
#include "document/animation/esrolecopy.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/exam/esques.h"
#include "document/import/ndnode.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esrow.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfields.h"
#include "document/style/esparastyle.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"

const WCHAR esParaLine::classid_esParaLine[] = u"esParaLine";
const WCHAR esPara::classid_esPara[] = u"esPara";
ZOBJECT_IDENTITY(esParaLine, esTextLine)
ZOBJECT_IDENTITY(esPara, esParaLine)

namespace
{
// The property families: bits for the toolbar, the paragraph dialog, the ruler, the tab, bullets
// and drop-cap dialogs; whole values for the style brush and the tag dialog.
const DWORD kPropToolbar = 1;
const DWORD kPropDialog = 2;
const DWORD kPropRuler = 4;
const DWORD kPropTabs = 8;
const DWORD kPropBullets = 16;
const DWORD kPropDropcap = 128;
const DWORD kPropTags = 32;
// 26 is 16 + 8 + 2, so tested bit by bit it would pass for bullets, tabs and dialog together.
// LoadProp and SaveProp therefore compare the whole value before they test single bits.
const DWORD kPropBrush = 26;
// Versions of the stored paragraph.
const DWORD kVerStyleByte = 0x01070614;
const DWORD kVerSpacing = 0x01080621;
const DWORD kVerMargin = 0x02000432;
const DWORD kVerProperties = 0x0200012F;
const DWORD kVerRole = 0x0106070B;
const DWORD kVerStyleQues = 0x0200002E;
// Up to this version exam paragraphs and breaks were kept in the paragraph styles.
const DWORD kVerOldExamBreaks = 0x0109092D;

const WORD kChoiceType = 39;

// The sheet an operation without its own sheet works in: the open history's.
esStyleSheet* SheetOrHistory(esStyleSheet* sheet)
{
    // The answer is still null when no history is open or the history has no sheet, so the code
    // using it has to test for that.
    if (sheet) return sheet;
    esUndo* undo = esObject::GetUndo();
    return undo ? undo->GetStyleSheet() : nullptr;
}

// The role at a current index of the sheet's list; null for 0xFFFF or an index beyond it.
esRole* RoleAt(esStyleSheet* sheet, WORD index)
{
    if (!sheet || index == 0xFFFF || index >= sheet->m_roleSheet.GetCount()) return nullptr;
    return sheet->m_roleSheet[index];
}

// The kind of embedded object to which esPara::OnMessage hands on the message that a cell layout
// was restored.
const WORD kTableAnchorType = 80;
} // namespace

// ================================================================ esParaLine

esParaLine::esParaLine() : m_wStyle(0), m_wMark(0), m_nSpacing(150), m_nMargin(0)
{
    m_wType = ES_TYPE_PARA;
    m_wLineExtra = 50;
}

esParaLine::esParaLine(const esParaLine& other) : esTextLine(), m_wStyle(0), m_wMark(0), m_nSpacing(150), m_nMargin(0)
{
    m_wType = ES_TYPE_PARA;
    AssignLine(other);
}

esParaLine& esParaLine::operator=(const esParaLine& other)
{
    if (this != &other) AssignLine(other);
    return *this;
}

// Takes over the content and all fields of the other line. The indexes are copied as plain numbers
// without an exchanger, so they keep their meaning only while both lines use the same style sheet.
// The fields are assigned after CopyFrom so that they end up as in the other line whatever
// CopyFrom does to them.
void esParaLine::AssignLine(const esParaLine& other)
{
    ClearAllContent(1);
    esTextLine::CopyFrom(&other, nullptr);
    m_wType = other.m_wType;
    m_wFont = other.m_wFont;
    m_wLineExtra = other.m_wLineExtra;
    m_wStyle = other.m_wStyle;
    m_wMark = other.m_wMark;
    m_nSpacing = other.m_nSpacing;
    m_nMargin = other.m_nMargin;
    m_compos = other.m_compos;
}

// Copies the formatting without the text, the type or the mark word. Nothing is recorded for undo
// and the line is not marked as modified; ResetParaStyleAs is the way that does both.
void esParaLine::CopyStylesFrom(const esParaLine* other)
{
    if (!other) return;
    m_nSpacing = other->m_nSpacing;
    m_wLineExtra = other->m_wLineExtra;
    m_wStyle = other->m_wStyle;
    m_wFont = other->m_wFont;
    m_nMargin = other->m_nMargin;
    m_compos = other->m_compos;
}

// The style belongs to the sheet's list, and other lines with the same index share it. Code that
// wants to change it clones it, changes the clone and asks the list for an index, as
// ResetParaStyle and ReadStyle do. The answer is null without a sheet.
esParaStyle* esParaLine::GetStyle(const esStyleSheet* sheet) const
{
    return sheet ? sheet->m_paraSheet.GetStyleObj(m_wStyle) : nullptr;
}

// ---------------------------------------------------------------- stored form

// Loading by version: the style index and leading always; a style index with bit 15 loses the
// bit, and from 0x01070614 on a byte follows it that is skipped; spacing from 0x01080621; mark
// word and margin from 0x02000432. Older files keep the constructor's values.
void esParaLine::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esText::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // The loading branch below reads the newest form in this same order: style, leading,
        // spacing, mark, margin. WriteStyle uses another order, so the two forms cannot be
        // exchanged.
        ar.WriteWord(m_wStyle);
        ar.WriteShort(m_wLineExtra);
        ar.WriteShort(m_nSpacing);
        ar.WriteWord(m_wMark);
        ar.WriteShort(m_nMargin);
        return;
    }
    const DWORD v = esStyleSheet::version(sheet);
    WORD style = ar.ReadWord();
    if (style & 0x8000)
    {
        // A stored 0x8005 names style 5. The byte behind it must be consumed, or the leading would
        // be read one byte too early.
        style &= 0x7FFF;
        if (v >= kVerStyleByte) ar.ReadByte();
    }
    const short leading = ar.ReadInt16();
    short spacing = m_nSpacing;
    WORD mark = m_wMark;
    short margin = m_nMargin;
    if (v >= kVerSpacing) spacing = ar.ReadInt16();
    if (v >= kVerMargin)
    {
        mark = ar.ReadWord();
        margin = ar.ReadInt16();
    }
    SetStoredFields(sheet, style, leading, spacing, mark, margin);
}

// Fields change only once the whole record has arrived; the style index is mapped through the
// sheet's list.
void esParaLine::SetStoredFields(esStyleSheet* sheet, WORD style, short leading, short spacing, WORD mark,
                                 short margin)
{
    // Update turns the stored index into the one the style has in this sheet, so it must run
    // before the index is kept.
    if (sheet) sheet->m_paraSheet.Update(style);
    m_wStyle = style;
    m_wLineExtra = leading;
    m_nSpacing = spacing;
    m_wMark = mark;
    m_nMargin = margin;
}

// ---------------------------------------------------------------- undo

void esParaLine::Undo(WORD code, zArchive& out, zArchive& in)
{
    switch (code)
    {
    case ES_PARA_STYLE_INDEX:
    {
        esUndo* undo = GetUndo();
        esStyleSheet* sheet = undo ? undo->GetStyleSheet() : nullptr;
        const esParaStyle* before = GetStyle(sheet);
        // The border and the options are noted as values before the swap, because afterwards
        // m_wStyle already names the other style and nothing would be left to compare with.
        const WORD block = before ? before->m_wBlock : 0;
        const WORD flags = before ? before->Get(0x0FFC) : 0;
        esSwapFieldValue(code, out, in, m_wStyle);
        OnParaStyleChanged(sheet);
        const esParaStyle* after = GetStyle(sheet);
        // The spacing and wrapping options decide the characters' relations.
        if (after && after->Get(0x0FFC) != flags) ReinitParaText();
        // Another border joins or parts from the neighbours: the owner lays out again whole.
        SetModifiedFlags(!after || after->m_wBlock != block ? 1 : 0);
        break;
    }
    case ES_PARA_SPACING:
        esSwapFieldValue(code, out, in, m_nSpacing);
        break;
    case ES_PARA_MARGIN:
        esSwapFieldValue(code, out, in, m_nMargin);
        break;
    case ES_PARA_MARK_WORD:
        // The present word goes out for the opposite step before the old one is read, so the same
        // case serves undo and redo. With 0x8003 in the line and 0x0001 arriving, the result is
        // 0x8001.
        out.WriteWord(code);
        out.WriteWord(m_wMark);
        // The paragraph mark is the selection's of the moment, not the history's.
        m_wMark = (WORD)((m_wMark & 0x8000) | (in.ReadWord() & 0x7FFF));
        break;
    default:
        esTextLine::Undo(code, out, in);
    }
}

// Answers 1 only when the index really changed. The old index is recorded before it is
// overwritten. Without a history OnParaStyleChanged is called with a null sheet.
int esParaLine::ResetParaSIdx(WORD index, esUndo* undo)
{
    if (index == m_wStyle) return 0;
    if (undo) undo->Rec_UShort(this, ES_PARA_STYLE_INDEX, m_wStyle);
    m_wStyle = index;
    OnParaStyleChanged(undo ? undo->GetStyleSheet() : nullptr);
    SetModifiedFlags(0);
    return 1;
}

// Records the old value and stores the new one, but does not mark the line as modified.
// ResetParaStyleAs and ResetParaStyle do that once after all their fields are set.
int esParaLine::ResetShort(short& field, short value, WORD code, esUndo* undo)
{
    if (field == value) return 0;
    if (undo) undo->Rec_Short(this, code, field);
    field = value;
    return 1;
}

int esParaLine::ResetParaStyleAs(const esParaLine* other, esUndo* undo)
{
    if (!other) return 0;
    // The results are joined with |= so that each field is still set after an earlier one has
    // changed. The mark word is not taken over.
    int changed = ResetParaSIdx(other->m_wStyle, undo);
    changed |= ResetShort(m_wLineExtra, other->m_wLineExtra, ES_PARA_LEADING, undo);
    changed |= ResetShort(m_nSpacing, other->m_nSpacing, ES_PARA_SPACING, undo);
    changed |= ResetShort(m_nMargin, other->m_nMargin, ES_PARA_MARGIN, undo);
    if (changed) SetModifiedFlags(0);
    return changed;
}

// ---------------------------------------------------------------- property items

// The kind a paragraph counts into a bag, and that an apply type names: an exam part by its
// part kind, any other paragraph by its kind and level.
static DWORD ParaApplyType(const ESCOMPOS& compos)
{
    const int part = compos.position();
    // Part 3 gives 0x30800 whatever the level is, while a paragraph of kind 8 and level 1 gives
    // 0x801. The part in the high word keeps exam parts apart from ordinary kinds.
    if (part >= 2 && part <= 4) return (DWORD)part << 16 | 8u << 8;
    return (DWORD)compos.nature() << 8 | (DWORD)compos.level();
}

// Puts the line's values into the bag for one or more families. Brush, bullets and tags are
// matched as whole values and end the call; the remaining families are tested as bits and can be
// combined.
void esParaLine::LoadProp(esPropManager* bag, DWORD flags)
{
    if (!bag) return;
    // The style brush: what the brushed paragraphs take.
    if (flags == kPropBrush)
    {
        LoadParaBrushProp(*this, bag);
        return;
    }
    // The bullets dialog: only the style's bullet, which a paragraph without one does not add.
    if (flags == kPropBullets)
    {
        const esParaStyle* style = GetStyle(bag->GetSheet());
        if (style && isKindOf(esPara::ID())) style->LoadBulletProp(bag, static_cast<esPara*>(this));
        return;
    }
    // The tag dialog: the tag shown in front of the first row, when there is one.
    if (flags == kPropTags)
    {
        if (isKindOf(esPara::ID())) LoadParaTagProp(*static_cast<esPara*>(this), bag);
        return;
    }
    // A bag of no family takes the paragraph dialog's items, as callers have long passed it.
    if ((flags & 7) || (flags & 0xFF) == 0)
    {
        // The dialogs' ApplyTo list offers the kinds of the paragraphs loaded.
        if (flags & 7) bag->CountType(ParaApplyType(m_compos), 0);
        esPropGroup* group = bag->GetPropGroup(ES_PROP_PARAGRAPH, this);
        group->AddItem(ES_PARA_LEADING, (int)m_wLineExtra);
        group->AddItem(ES_PARA_SPACING, (int)m_nSpacing);
        group->AddItem(ES_PARA_MARGIN, (int)m_nMargin);
        if (esParaStyle* style = GetStyle(bag->GetSheet())) style->LoadProp(bag, this);
    }
    // The kind is tested before each cast, because this may be a plain esParaLine, which has no
    // tab or drop-cap items of an esPara.
    if ((flags & kPropTabs) && isKindOf(esPara::ID())) LoadParaTabProp(*static_cast<esPara*>(this), bag);
    if ((flags & kPropDropcap) && isKindOf(esPara::ID())) LoadParaDropcapProp(*static_cast<esPara*>(this), bag);
}

// Applies the bag in two stages. The family functions change only the modifier, which starts with
// the line's present values; ResetParaStyle then compares it with the line and records just what
// differs. Several families in one call thus end in a single change of the style index.
void esParaLine::SaveProp(esPropManager* bag, DWORD flags)
{
    if (!bag) return;
    if ((flags & 0xFF) == 0) flags |= kPropDialog;
    // A chosen kind restricts the dialog's change to the paragraphs of that kind (or exam part).
    const DWORD applyType = bag->GetApplyType();
    // The brush value contains the dialog bit, so it has to be excluded by name or a chosen kind
    // would restrict the brush as well. An apply type of 0xFFFFFFFF restricts nothing.
    if ((flags & kPropDialog) && flags != kPropBrush && applyType != 0xFFFFFFFF &&
        applyType != ParaApplyType(m_compos))
        return;
    esStyleSheet* sheet = bag->GetSheet();
    const esParaStyle* before = GetStyle(sheet);
    // Noted before the modifier is filled, so that the options can be compared once the families
    // have made their changes.
    const WORD beforeFlags = before ? before->Get(0x0FFC) : 0;
    esPara* para = isKindOf(esPara::ID()) ? static_cast<esPara*>(this) : nullptr;
    esParaModifier modifier(this, GetStyle(sheet));
    if (flags == kPropBrush)
        SaveParaBrushProp(*this, modifier, bag);
    else if (flags == kPropTags)
    {
        if (para) SaveParaTagProp(*para, modifier, bag);
    }
    else
    {
        if (flags & kPropBullets) SaveParaBulletProp(*this, modifier, bag);
        if ((flags & kPropToolbar) && para) SaveParaToolbarProp(*para, modifier, bag);
        if (flags & kPropDialog) SavePropForDialog(modifier, bag, flags);
        if ((flags & kPropRuler) && para) SaveParaRulerProp(*para, modifier, bag);
        if ((flags & kPropTabs) && para) SaveParaTabProp(*para, modifier, bag);
        if ((flags & kPropDropcap) && para) SaveParaDropcapProp(*para, modifier, bag);
    }
    // ResetParaStyle takes the style out of the modifier, so the new options have to be read
    // before that call. Without a style the old flags stand and the text relations are left alone.
    const WORD afterFlags = modifier.m_pStyle ? modifier.m_pStyle->Get(0x0FFC) : beforeFlags;
    ResetParaStyle(sheet, modifier, GetUndo());
    // The spacing and wrapping options decide the characters' relations.
    if (afterFlags != beforeFlags) ReinitParaText();
    // A header the sheet now gives the paragraph's kind shows without a style change; a bullet
    // whose style was replaced by another of its kind shows the new one.
    if ((flags == kPropTags || (flags & kPropBullets)) && para) para->CheckBulletState(sheet);
}

// Moves the dialog's values into the modifier, style items first and then the three lengths. The
// line itself stays untouched until ResetParaStyle runs.
void esParaLine::SavePropForDialog(esParaModifier& modifier, esPropManager* bag, DWORD)
{
    SaveStyleItems(modifier, bag);
    esPropGroup* group = bag ? bag->FindGroup(ES_PROP_PARAGRAPH) : nullptr;
    if (!group) return;
    const struct
    {
        WORD id;
        short* value;
    } items[] = {{ES_PARA_LEADING, &modifier.m_nLeading},
                 {ES_PARA_SPACING, &modifier.m_nSpacing},
                 {ES_PARA_MARGIN, &modifier.m_nMargin}};
    for (const auto& item : items)
    {
        esPropItem* it = group->Find(item.id);
        // An item that was not modified leaves the line's own value in the modifier, so that field
        // is neither changed nor recorded.
        if (it && it->IsModified()) *item.value = (short)it->GetIntValue();
    }
}

// Commits a modifier to the line. The style goes to the sheet's list first, which yields the
// index; then the index and the three lengths are set, each recorded when it differs. Without a
// sheet or a style only the modifier's index and lengths are applied.
int esParaLine::ResetParaStyle(esStyleSheet* sheet, esParaModifier& modifier, esUndo* undo)
{
    if (modifier.m_pStyle && sheet)
    {
        // Choice columns are laid out at tabs; a line without one keeps none.
        if (modifier.m_pStyle->GetColumns() && !IsHasTab(1))
        {
            // Until the modifier owns its style it may point at the one in the sheet's list.
            // Clearing the columns there would change the other paragraphs that use this style.
            if (!modifier.IsOwnStyle()) modifier.m_pStyle = modifier.m_pStyle->Clone();
            modifier.m_pStyle->SetColumns(0);
        }
        // The list answers the index of an equal style, so an unchanged style keeps its index.
        const int index = sheet->m_paraSheet.GetIndex(modifier.IsOwnStyle() ? modifier.TakeStyle()
                                                                             : modifier.m_pStyle->Clone());
        // When the list gives no index the modifier keeps the one it had, so the line still names
        // a style.
        if (index >= 0) modifier.m_wIndex = (WORD)index;
        modifier.TakeStyle();
    }
    int changed = ResetParaSIdx(modifier.m_wIndex, undo);
    changed |= ResetShort(m_wLineExtra, modifier.m_nLeading, ES_PARA_LEADING, undo);
    changed |= ResetShort(m_nSpacing, modifier.m_nSpacing, ES_PARA_SPACING, undo);
    changed |= ResetShort(m_nMargin, modifier.m_nMargin, ES_PARA_MARGIN, undo);
    if (changed)
    {
        SetModifiedFlags(0);
        // The kind and level in m_compos come from the style, so they are worked out again after a
        // change, here for lines of type ES_TYPE_PARA.
        if (Is(ES_TYPE_PARA)) ResetCompos(sheet);
    }
    return changed;
}

// ---------------------------------------------------------------- comparison and styles

int esParaLine::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esTextLine::IsEqual(other, sheet) || !other->isKindOf(esParaLine::ID())) return 0;
    const esParaLine* o = static_cast<const esParaLine*>(other);
    // Styles are compared by index, not by content, which is meaningful only for two lines of the
    // same sheet. The mark word takes no part in the comparison.
    return o->m_wStyle == m_wStyle && o->m_nSpacing == m_nSpacing && o->m_nMargin == m_nMargin;
}

void esParaLine::CollectStyles(esStyleSheet* sheet) const
{
    // The short form collects with flags 255 over the whole line. The const is cast away only to
    // build the range; the line is not changed here.
    CollectStyles(sheet, 255, eRange(const_cast<esParaLine*>(this)));
}

void esParaLine::CollectStyles(esStyleSheet* sheet, WORD flags, const eRange& range) const
{
    if (!sheet) return;
    esTextLine::CollectStyles(sheet, flags, range);
    sheet->m_paraSheet.CollectStyles(m_wStyle, 1);
}

// ---------------------------------------------------------------- choices

esChrObj* esParaLine::IsChoice(int index) const
{
    if (GetAt(index) != ES_CHR_OBJECT) return nullptr;
    esChrObj* obj = GetChrObj(index);
    return obj && obj->Is(kChoiceType) ? obj : nullptr;
}

int esParaLine::IsChoosePara(const esStyleSheet* sheet) const
{
    // Only a question stem that heads no question opens with choices.
    if (sheet)
    {
        // A caller without a sheet skips this test and gets an answer from the characters alone.
        const esParaStyle* style = GetStyle(sheet);
        if (!style || style->GetNature() != 8 || style->GetExhead() != 0) return 0;
    }
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        // Characters below ES_CHR_OBJECT are passed over, and the first one at or above it
        // decides. A choice mark that follows such a character is therefore not an opening one,
        // and a line without any answers 0.
        if (c < ES_CHR_OBJECT) continue;
        return IsChoice(i) ? 1 : 0;
    }
    return 0;
}

// ================================================================ PARA_CACHE

void PARA_CACHE::SetLength(int index, int length)
{
    // Lengths are kept in steps of 16 so that they fit a WORD: 1000 and 992 are both stored as 62.
    // The upper bound 0xFFFF * 16 shifts to exactly 65535, and a negative length becomes 0.
    length = std::clamp(length, 0, 0xFFFF * 16);
    w[index] = (WORD)(length >> 4);
}

// ================================================================ esPara

esPara::esPara() : m_pBarTabs(nullptr), m_pFirstRow(nullptr), m_pLastRow(nullptr), m_pLineHead(nullptr),
                   m_pRole(nullptr), m_pQues(nullptr), m_nPosCount(0)
{
    Initialize();
}

esPara::esPara(const esPara& other)
    : esParaLine(other), m_pBarTabs(nullptr), m_pFirstRow(nullptr), m_pLastRow(nullptr), m_pLineHead(nullptr),
      m_pRole(nullptr), m_pQues(nullptr), m_nPosCount(0)
{
    // The initialisers above must have set the pointers to null, because SetBarTabs and AttachRole
    // first let go of whatever these hold.
    CopyOwn(other);
}

esPara& esPara::operator=(const esPara& other)
{
    if (this == &other) return *this;
    // CopyOwn overwrites the question link without unbinding it, so the old links and rows have to
    // be gone before the other paragraph's are taken.
    ReleaseOwned();
    esParaLine::operator=(other);
    CopyOwn(other);
    return *this;
}

esPara::~esPara()
{
    ReleaseOwned();
}

// Sets the row and tab pointers to null without freeing anything, so it fits only a paragraph that
// owns nothing yet. ReleaseOwned is the way to empty a used one.
void esPara::Initialize()
{
    m_wType = ES_TYPE_PARA;
    m_pFirstRow = m_pLastRow = nullptr;
    m_pBarTabs = nullptr;
    // Replaces the 150 of the esParaLine constructor. A new paragraph loaded from a form older
    // than kVerSpacing keeps this 100.
    m_nSpacing = 100;
    m_wLineExtra = 50;
    m_nMargin = 0;
    m_cache.Clear();
}

// Copies the bar tabs and the cache and shares the role. Rows and line head are not copied, so the
// copy starts without them.
void esPara::CopyOwn(const esPara& other)
{
    if (other.m_pBarTabs) SetBarTabs(other.m_pBarTabs + 1, other.m_pBarTabs[0]);
    AttachRole(other.m_pRole);
    // Only the link is copied and Bind is not called. Undo and SerializeProperties ask IsBoundTo
    // before they write the identifier, so a mere link is not stored as a binding.
    m_pQues = other.m_pQues;
    m_cache = other.m_cache;
}

// Each link is null afterwards, so a second run finds nothing to release. The assignment operator
// counts on this, since the destructor runs the same code later.
void esPara::ReleaseOwned()
{
    AttachRole(nullptr);
    delete[] m_pBarTabs;
    m_pBarTabs = nullptr;
    SetLineHead(nullptr);
    if (m_pQues) m_pQues->Unbind(this);
    m_pQues = nullptr;
    RemoveAllRows();
}

// ---------------------------------------------------------------- links

void esPara::AttachRole(esRole* role)
{
    // Without this test, attaching the role already held would release it first, and a last use
    // might be given up before AddRef could renew it.
    if (role == m_pRole) return;
    if (m_pRole) m_pRole->Release(this);
    m_pRole = role;
    if (m_pRole) m_pRole->AddRef();
}

int esPara::DeleteRole()
{
    if (!m_pRole) return 0;
    // The index has to be recorded while the role is still attached, since AttachRole(nullptr)
    // drops the pointer it is read from.
    RecordRoleData(m_pRole->m_wIndex);
    AttachRole(nullptr);
    return 1;
}

// Records the index to go back to: DeleteRole passes the index of the role it removes, SetRole
// passes 0xFFFF because there was none. Without an open history nothing is recorded.
void esPara::RecordRoleData(WORD index)
{
    esUndo* undo = GetUndo();
    if (!undo) return;
    WORD* data = static_cast<WORD*>(malloc(sizeof(WORD)));
    if (!data) zApiThrowMemoryException();
    *data = index;
    undo->Rec_Data(this, ES_UNDO_PARA_ROLE_DATA, data, sizeof(WORD));
}

// Gives a paragraph without a role one of this name. The answer is the type on success and also
// for a null name, where nothing is attached; it is 0 when a role is already there, the sheet is
// missing or the list gives no index.
WORD esPara::SetRole(esStyleSheet* sheet, const WCHAR* name)
{
    if (m_pRole) return 0;
    if (!name) return m_wType;
    if (!sheet) return 0;
    esRole* role = new esRole();
    role->SetName(name);
    const int index = sheet->m_roleSheet.GetIndex(role);
    if (index < 0) return 0;
    // The role is taken from the list by its index, because the list may answer with an entry of
    // its own in place of the object passed in.
    AttachRole(sheet->m_roleSheet[index]);
    m_pRole->m_wIndex = (WORD)index;
    RecordRoleData(0xFFFF);
    return m_wType;
}

void* esPara::Undata(WORD& code, void* data, int& size)
{
    if (code == 0xF001 || code == 0xF002)
    {
        UndoMove(code, data, size);
        return data;
    }
    if (code == 0x511F)
    {
        UndoBlockMove(data, size);
        return data;
    }
    if (code != ES_UNDO_PARA_ROLE_DATA) return esParaLine::Undata(code, data, size);
    esUndo* undo = GetUndo();
    esRole* role = nullptr;
    if (esSwapRoleIndex(data, size, m_pRole, undo ? undo->GetStyleSheet() : nullptr, role)) AttachRole(role);
    return data;
}

// The role record stores 0xFFFF for "no role" both ways, so that undoing a role's removal and
// redoing it never attaches role 0 to a paragraph that had none.
void esPara::Undo(WORD code, zArchive& out, zArchive& in)
{
    esUndo* undo = GetUndo();
    esStyleSheet* sheet = undo ? undo->GetStyleSheet() : nullptr;
    switch (code)
    {
    case ES_UNDO_PARA_QUES:
    {
        out.WriteWord(code);
        // 0 is written when no bound question exists. On the way back BindQuesAt takes 0 as no
        // question and only drops the present link.
        out.WriteWord(m_pQues && m_pQues->IsBoundTo(this) ? examID() : 0);
        const WORD id = in.ReadWord();
        BindQuesAt(id, sheet);
        break;
    }
    case ES_UNDO_PARA_ROLE:
        out.WriteWord(code);
        out.WriteWord(m_pRole ? m_pRole->m_wIndex : (WORD)0xFFFF);
        AttachRole(RoleAt(sheet, in.ReadWord()));
        break;
    case ES_UNDO_BASE_FONT:
        // The head is measured in the paragraph's font.
        if (m_pLineHead) m_pLineHead->Invalid(0);
        esParaLine::Undo(code, out, in);
        break;
    default:
        esParaLine::Undo(code, out, in);
    }
}

// Reacts to changes elsewhere that alter how the paragraph looks, marks it as modified where
// needed and passes the message on to esParaLine. The restored-layout message is the exception: it
// goes only to the table anchors and ends here.
int esPara::OnMessage(esMessage* msg, DWORD pass)
{
    if (!msg) return 0;
    if (msg->GetCode() == EPM_CELL_LAYOUT_RESTORED)
    {
        CloseGap();
        for (int i = 0; i < m_wObjCount; i++)
            if (m_ppObjs[i] && m_ppObjs[i]->Is(kTableAnchorType)) m_ppObjs[i]->OnMessage(msg, pass);
        set_modify_flag();
        return 1;
    }
    switch (msg->GetCode())
    {
    case EPM_HIDDEN_SWITCHED:
    {
        esStyleSheet* sheet = msg->GetSheet();
        // The state the paragraph has now, 2 for hidden, 1 for shielded and 0 for shown, is
        // compared with what the sheet asks for. Paragraphs the switch does not affect thus keep
        // their cache.
        const UINT state = IsHidden() ? 2 : IsShield() ? 1 : 0;
        if (sheet && sheet->IsHidden(m_compos) != state)
        {
            set_modify_flag();
            InvalidCache();
            // The neighbours lose their caches too, because hiding or showing this paragraph
            // changes which visible paragraph stands beside them.
            if (esPara* p = next()) p->InvalidCache();
            if (esPara* p = back()) p->InvalidCache();
        }
        break;
    }
    case EPM_PARASTYLE_CHANGED:
        if (OnParaStyleChanged((DWORD)msg->GetFirst(), reinterpret_cast<esStyleSheet*>(msg->GetSecond())))
            set_modify_flag();
        break;
    case EPM_NUMBER_SEPARATOR:
        // Only a number of several levels shows the separator.
        if (esBullet* bullet = GetBullet(); bullet && bullet->GetString().GetLength() > 1)
        {
            bullet->Invalid(1);
            set_modify_flag();
        }
        break;
    default:
        if (m_pRole && m_pRole->OnMessage(msg, pass)) set_modify_flag();
    }
    return esParaLine::OnMessage(msg, pass);
}

// Makes this paragraph like the other one. Different text replaces the whole stored content under
// one undo record; equal text changes only the style fields that differ. The answer is the
// modified flag, which may already have been set before the call.
int esPara::ResetAs(esPara* other, esStyleSheet* sheet)
{
    if (!other || other == this) return m_bModified;
    esUndo* undo = GetUndo();
    if (!esText::IsEqual(other, sheet))
    {
        // The record is made before SetObjData, while the paragraph still has the content to
        // return to.
        if (undo) undo->Rec_Add(new esUnReset(this));
        int size = 0;
        BYTE* data = other->GetObjData(size);
        SetObjData(data, size, ES_TYPE_PARA);
        free(data);
        set_modify_flag();
    }
    else if (ResetParaStyleAs(other, undo))
        set_modify_flag();
    return m_bModified;
}

// Collects the first line's text for display, with the bullet's text in front when flag is 0.
// Trimming comes last so that blanks from either part are removed at the ends.
void esPara::GetContents(zwstr& out, int flag) const
{
    if (flag == 0)
        if (const esBullet* bullet = GetBullet()) bullet->GetContents(out);
    AppendFirstLineText(out);
    out.trim();
}

void esPara::BindQues(esQues* ques)
{
    // Binding the same question again does not unbind it first. A null question drops the link and
    // leaves the paragraph without one.
    if (m_pQues && m_pQues != ques) m_pQues->Unbind(this);
    m_pQues = ques;
    if (ques) ques->Bind(this);
}

// 0 means no question, and a question at index 0 or 0xFFFF also answers 0. Identifiers that can be
// stored therefore start at 1.
WORD esPara::examID() const
{
    return m_pQues && m_pQues->m_wIndex != 0xFFFF ? m_pQues->m_wIndex : 0;
}

void esPara::SetLineHead(esLineHead* head)
{
    // The paragraph owns its head. Without this test, passing the present head again would delete
    // it and keep the dead pointer.
    if (head == m_pLineHead) return;
    delete m_pLineHead;
    m_pLineHead = head;
}

esBullet* esPara::GetBullet() const
{
    return m_pLineHead ? m_pLineHead->GetBullet() : nullptr;
}

// Clears bit 15 and tells whether it was set; the other 15 bits of the mark word stay as they are.
int esPara::Unmark()
{
    const int was = (m_wMark & 0x8000) ? 1 : 0;
    m_wMark &= 0x7FFF;
    return was;
}

esPara* esPara::back() const
{
    return m_pPrev && m_pPrev->isKindOf(esPara::ID()) ? static_cast<esPara*>(m_pPrev) : nullptr;
}

esPara* esPara::next() const
{
    return m_pNext && m_pNext->isKindOf(esPara::ID()) ? static_cast<esPara*>(m_pNext) : nullptr;
}

// Skips hidden paragraphs, but back() answers null for a neighbour that is not an esPara, so the
// search ends there and does not look past it.
esPara* esPara::GetPrevVisible() const
{
    esPara* p = back();
    while (p && p->IsHidden()) p = p->back();
    return p;
}

esPara* esPara::GetNextVisible() const
{
    esPara* p = next();
    while (p && p->IsHidden()) p = p->next();
    return p;
}

// Describes the paragraph's place by page, cell and order. It works only when the nearest cell
// belongs to a top table lying directly on a page; a paragraph in a nested table answers 0, and p
// is then left untouched.
int esPara::GetLocatingPos(LOCATIONG_POINT& p) const
{
    esObject* up = GetParent();
    while (up && !up->isKindOf(esCellEx::ID())) up = up->GetParent();
    if (!up) return 0;
    const esCellEx* cell = static_cast<const esCellEx*>(up);
    esObject* table = cell->GetParent();
    if (!table || !table->isKindOf(esTopTable::ID())) return 0;
    esObject* owner = table->GetParent();
    if (!owner || !owner->isKindOf(esDocPage::ID())) return 0;
    // The page's place in its list: page serial numbers follow creation, not the document.
    DWORD place = 0;
    for (const esDocPage* page = static_cast<const esDocPage*>(owner)->GetPrev(); page; page = page->GetPrev()) ++place;
    p.dwPage = place;
    // Row and column share one value, the row in the high word: row 3, column 2 gives 0x00030002.
    p.dwCell = ((DWORD)cell->m_wRow0 << 16) | cell->m_wCol0;
    p.dwValue = m_nOrder;
    return 1;
}

esObject* esPara::SearchUp(UINT kind)
{
    return kind == 7 ? this : esObject::SearchUp(kind);
}

void esPara::SetModifiedFlags(int force)
{
    esObject::SetModifiedFlags(force);
    // The question hears of the change only when the flag is really set after the base call.
    if (m_pQues && m_bModified) m_pQues->SetModified();
}

int esPara::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esParaLine::IsEqual(other, sheet) || !other->isKindOf(esPara::ID())) return 0;
    const esRole* a = m_pRole;
    const esRole* b = static_cast<esPara*>(other)->m_pRole;
    // Two paragraphs without a role are equal here; with a role on one side only, the comparison
    // of the pointers answers 0.
    if (!a || !b) return a == b;
    return a->IsEqual(b);
}

// ---------------------------------------------------------------- rows

void esPara::AppendRow(esBaseParaRow* row)
{
    if (!row) return;
    // The row belongs to the paragraph from here on, since RemoveAllRows deletes the whole chain.
    esLinkAppend(m_pFirstRow, m_pLastRow, row, &esBaseParaRow::m_pNextRow);
}

void esPara::RemoveAllRows()
{
    esBaseParaRow* row = m_pFirstRow;
    esDeleteRun(row, &esBaseParaRow::m_pNextRow);
    m_pFirstRow = m_pLastRow = nullptr;
}

esColumn* esPara::GetFirstColumn() const
{
    return m_pFirstRow ? m_pFirstRow->m_pColumn : nullptr;
}

esColumn* esPara::GetLastColumn() const
{
    return m_pLastRow ? m_pLastRow->m_pColumn : nullptr;
}

// Keeps the count in front of the positions: 100 and 250 are stored as 2, 100, 250. The old array
// is deleted before the new one is filled, so the positions passed in must not lie inside it. A
// null pointer or a count of 0 just removes the tabs.
void esPara::SetBarTabs(const int* positions, int n)
{
    delete[] m_pBarTabs;
    m_pBarTabs = nullptr;
    if (!positions || n <= 0) return;
    m_pBarTabs = new int[n + 1];
    m_pBarTabs[0] = n;
    std::memcpy(m_pBarTabs + 1, positions, sizeof(int) * n);
}

// ---------------------------------------------------------------- layout records

tag_ZABC* esPara::MakeChrPositions()
{
    CloseGap();
    // Records of the same length are cleared in place: every layout of the paragraph makes them.
    if (m_pPos && m_nPosCount == m_nLength + 1)
    {
        std::fill(m_pPos, m_pPos + m_nPosCount, tag_ZABC());
        return m_pPos;
    }
    delete[] m_pPos;
    // Set to null first, because new may throw and the member would then still point at the
    // deleted records.
    m_pPos = nullptr;
    // There is one record more than there are characters, so an empty paragraph has one as well.
    // move_backward_chars shifts this last record with the others.
    m_pPos = new tag_ZABC[m_nLength + 1]();
    m_nPosCount = m_nLength + 1;
    return m_pPos;
}

DWORD esPara::GetChrFlags(int i) const
{
    // An index outside the text, or a paragraph whose relations were not made yet, reads as no
    // flags.
    if (i < 0 || i >= m_nLength || !m_pRelation) return 0;
    CloseGap();
    return m_pRelation[i];
}

void esPara::SetChrFlags(int i, DWORD flags)
{
    if (i < 0 || i >= m_nLength) return;
    MakeRelations()[i] = flags;
}

void esPara::move_backward_chars(int index, int dx)
{
    tag_ZABC* pos = GetChrPositions();
    if (!pos || dx == 0) return;
    // The loop includes the record at m_nLength, so the end of the text moves together with the
    // characters before it.
    for (int i = std::max(index, 0); i <= m_nLength; i++) pos[i].x += dx;
}

int esPara::GetTabSetpSize() const
{
    // The nearest enclosing cell decides, so in nested tables the inner cell's step counts. Text
    // outside any cell uses 3000.
    for (const esObject* up = GetParent(); up; up = up->GetParent())
        if (up->isKindOf(esCellEx::ID())) return static_cast<const esCellEx*>(up)->GetTabStep();
    return 3000;
}

int esPara::GetFirstIndent() const
{
    const int first = m_cache.GetLength(PARA_CACHE::FIRST_START);
    if (!m_pLineHead) return first;
    // The text starts behind the head when that is wider than the indent: an indent of 400 and a
    // head of 650 give 650.
    return std::max(first, m_pLineHead->GetTotalSize());
}

// ---------------------------------------------------------------- lengths

int esPara::GetLeading(int a) const
{
    // A negative value is an absolute length, any other a percentage of a: 50 with a = 300 gives
    // 150, and -120 gives 120 whatever a is.
    return m_wLineExtra < 0 ? -m_wLineExtra : a * m_wLineExtra / 100;
}

int esPara::GetSpacing(int a) const
{
    // The same rule as for the leading: 150 with a = 200 gives 300, and -80 gives 80. A value of 0
    // takes the second branch and stays 0.
    return m_nSpacing > 0 ? a * m_nSpacing / 100 : -m_nSpacing;
}

int esPara::GetMargin(int a) const
{
    return m_nMargin > 0 ? a * m_nMargin / 100 : -m_nMargin;
}

// The products are taken in 64 bits; only the result is cut to 16 bits.
short esPara::CHtoDMM(int a, int b)
{
    // With b = 400, 200 becomes 20, and DMMtoCH turns 20 back into 200. Fractions are cut, so with
    // b = 1000 a 7 becomes 1 and returns as 4.
    return (short)((INT64)a * b / 4000);
}

short esPara::CHtoLMM(int a, int b)
{
    return (short)((INT64)a * b / 100);
}

short esPara::DMMtoCH(int a, int b)
{
    // A b of 0 answers 0 and avoids the division by zero.
    return b ? (short)((INT64)a * 4000 / b) : 0;
}

short esPara::LMMtoCH(int a, int b)
{
    return b ? (short)((INT64)a * 100 / b) : 0;
}

// ---------------------------------------------------------------- stored form

void esPara::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esParaLine::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // The paragraph's own tag (bit 4) is offered for storing only in exam mode. When loading,
        // the mask 0xFF accepts whatever the present byte announces.
        SerializeProperties(ar, sheet, sheet && sheet->IsExamMode() ? 7 : 3);
        return;
    }
    const DWORD v = esStyleSheet::version(sheet);
    if (v >= kVerProperties)
        SerializeProperties(ar, sheet, 0xFF);
    else
    {
        if (v >= kVerRole) ReadRole(ar, sheet);
        ReadParaExam(ar, sheet);
        if (sheet && v <= kVerOldExamBreaks) ConvertOldExamAndBreaks(sheet);
    }
    // Runs last because the steps before it may have given the paragraph another style index, and
    // the composition is derived from the style.
    ResetCompos(SheetOrHistory(sheet));
}

// Old files marked exam paragraphs by their style alone and kept a paragraph's break on the
// paragraph before it.
void esPara::ConvertOldExamAndBreaks(esStyleSheet* sheet)
{
    // Both conversions work on one clone, made only when something changes, and the list is asked
    // for an index once at the end. The paragraph before must already be linked and converted,
    // since its question and its break mark are used.
    const esParaStyle* style = GetStyle(sheet);
    if (!style) return;
    esParaStyle* clone = nullptr;
    if (style->IsExam() && !m_pQues)
    {
        esPara* prev = back();
        if (style->IsExamHead())
            BindQues(sheet->m_quesSheet.MakeExam(this));
        else if (prev && prev->m_pQues)
            TakeQues(prev->m_pQues);
        else
        {
            // An exam paragraph with no question in front of it becomes a head and opens its own
            // question.
            clone = style->Clone();
            clone->SetExamHead(1);
            BindQues(sheet->m_quesSheet.MakeExam(this));
        }
    }
    if (esPara* prev = back())
    {
        const esParaStyle* before = prev->GetStyle(sheet);
        if (before && before->GetOldBreakMark())
        {
            if (!clone) clone = style->Clone();
            // The old mark sits two bits higher than the break option, so a mark of 4 becomes
            // break 1. It is then cleared in the previous paragraph's style, so that the break
            // exists once.
            clone->SetBreaks((WORD)(before->GetOldBreakMark() >> 2));
            esParaStyle* cleared = before->Clone();
            cleared->SetOldBreakMark(0);
            const int index = sheet->m_paraSheet.GetIndex(cleared);
            if (index >= 0) prev->m_wStyle = (WORD)index;
        }
    }
    if (!clone) return;
    const int index = sheet->m_paraSheet.GetIndex(clone);
    if (index >= 0) m_wStyle = (WORD)index;
}

// Writes or reads a byte of bits followed by one word for each bit set, in the order role,
// question, tag. A role and a tag without a question give the byte 5 and two words, five bytes in
// all. The mask chooses which of them take part.
void esPara::SerializeProperties(zArchive& ar, esStyleSheet* sheet, WORD mask)
{
    if (ar.IsStoring())
    {
        BYTE present = 0;
        WORD role = 0, ques = 0;
        // Without a sheet (undo snapshots) the role always travels.
        if (m_pRole && (!sheet || ((mask & 1) && !sheet->IsExamMode())) && m_pRole->m_wIndex != 0xFFFF)
        {
            present |= 1;
            role = m_pRole->m_wIndex;
        }
        if (m_pQues && mask && m_pQues->IsBoundTo(this) && examID() != 0)
        {
            present |= 2;
            ques = examID();
        }
        // An automatic tag the style does not name travels with the paragraph.
        WORD bullet = 0;
        const esTag* tag = m_pLineHead ? m_pLineHead->GetParaTag() : nullptr;
        const esParaStyle* style = GetStyle(sheet);
        if (sheet && (mask & 4) && tag && tag->IsAutomatic() && style && !style->m_wAutoHead && tag->GetStyleIdx())
        {
            present |= 4;
            bullet = tag->GetStyleIdx();
        }
        ar.WriteByte(present);
        if (present & 1) ar.WriteWord(role);
        if (present & 2) ar.WriteWord(ques);
        if (present & 4) ar.WriteWord(bullet);
        return;
    }
    const BYTE present = ar.ReadByte();
    if (present & 1)
    {
        // A value the mask excludes is still read and dropped, or the words behind it would be
        // taken for something else.
        if (mask & 1)
            ReadRole(ar, sheet);
        else
            ar.ReadWord();
    }
    if (present & 2)
    {
        if (mask & 2)
            ReadQues(ar, sheet);
        else
            ar.ReadWord();
    }
    if (present & 4)
    {
        // The word is consumed even without a sheet. The tag then goes into a clone of the style,
        // since m_wAutoHead in the shared style would show it on other paragraphs too.
        WORD bullet = ar.ReadWord();
        if (sheet) sheet->m_bulletSheet.Update(bullet);
        esParaStyle* style = GetStyle(sheet);
        if ((mask & 4) && style && style->m_wAutoHead != bullet)
        {
            esParaStyle* clone = style->Clone();
            clone->m_wAutoHead = bullet;
            const int index = sheet->m_paraSheet.GetIndex(clone);
            if (index >= 0) m_wStyle = (WORD)index;
        }
    }
}

// A stored role index names a role of the sheet's list; an index the list does not hold leaves
// the paragraph without role. A role another object already uses is copied into the list, so
// that no two objects share one.
void esPara::ReadRole(zArchive& ar, esStyleSheet* sheet)
{
    WORD index = ar.ReadWord();
    // The paragraph's own use has to end before the users are counted below. Otherwise a role it
    // already held would look used by another object and be copied.
    AttachRole(nullptr);
    if (index == 0xFFFF) return;
    if (sheet) sheet->m_roleSheet.Update(index);
    esStyleSheet* s = SheetOrHistory(sheet);
    esRole* role = RoleAt(s, index);
    if (role && role->GetUsers() > 0)
    {
        const int copy = s->m_roleSheet.GetIndex(role->Clone());
        role = copy >= 0 ? s->m_roleSheet[copy] : nullptr;
    }
    AttachRole(role);
}

// A stored question identifier names a question of the sheet's list; an identifier the list does
// not hold leaves the paragraph without question.
void esPara::ReadQues(zArchive& ar, esStyleSheet* sheet)
{
    WORD id = ar.ReadWord();
    if (sheet) sheet->m_quesSheet.Update(id);
    BindQuesAt(id, SheetOrHistory(sheet));
}

void esPara::BindQuesAt(WORD id, esStyleSheet* sheet)
{
    // The old link goes first, so an identifier that is refused below leaves the paragraph without
    // a question and not with the former one.
    BindQues(nullptr);
    if (!sheet || id == 0 || id == 0xFFFF || id >= sheet->m_quesSheet.GetCount()) return;
    BindQues(sheet->m_quesSheet[id]);
}

// The question link of the older records (esReadParaExam): a paragraph that does not head a
// question is left without one; the paragraphs after a head take its question when their
// composition is set up (ResetupStyles).
void esPara::ReadParaExam(zArchive& ar, esStyleSheet* sheet)
{
    BindQues(esReadParaExam(this, ar, sheet));
}

// Writes the paragraph's formatting for a copied range, with a byte telling which ends lie inside
// it. For a paragraph of 10 characters, 3 to 8 sets both bits and gives 3, while 3 to 20 gives 1
// because the range runs on past the end.
void esPara::WriteStyle(zArchive& ar, esStyleSheet* sheet, const eRange& range)
{
    ar.WriteWord(m_wStyle);
    BYTE inside = 0;
    if (range.GetStart() >= 0) inside |= 1;
    if (range.GetEnd() <= m_nLength) inside |= 2;
    ar.WriteByte(inside);
    ar.WriteShort(m_wLineExtra);
    ar.WriteShort(m_nSpacing);
    // The margin comes before the mark here, the reverse of esParaLine::Serialize. ReadStyle
    // expects this order.
    if (esStyleSheet::version(sheet) >= kVerMargin)
    {
        ar.WriteShort(m_nMargin);
        ar.WriteWord(m_wMark);
    }
    SerializeProperties(ar, sheet, 7);
}

// Reads what WriteStyle wrote and also the older forms, and answers the byte of range ends: bit 1
// for the start, bit 2 for the end. An object of another type is turned into a paragraph and
// counts as having both ends.
BYTE esPara::ReadStyle(zArchive& ar, esStyleSheet* sheet)
{
    const DWORD v = esStyleSheet::version(sheet);
    if (!Is(ES_TYPE_PARA))
    {
        if (v > 0x01080620) ar.ReadWord();
        m_wType = ES_TYPE_PARA;
        return 3;
    }
    BYTE inside = 0;
    if (v >= kVerProperties)
    {
        WORD style = ar.ReadWord();
        // The stored form of a paragraph marks a following byte with bit 15 of its style word:
        // a style with that bit could not be stored again, so it is damage here.
        if (style & 0x8000) zApiThrowMemoryException();
        inside = ar.ReadByte();
        const short leading = ar.ReadInt16();
        const short spacing = ar.ReadInt16();
        short margin = m_nMargin;
        WORD mark = m_wMark;
        // Equal to testing for kVerMargin. Forms from kVerProperties up to 0x02000431 carry
        // neither value, so the paragraph keeps its own.
        if (v > 0x02000431)
        {
            margin = ar.ReadInt16();
            mark = ar.ReadWord();
        }
        SetStoredFields(sheet, style, leading, spacing, mark, margin);
        SerializeProperties(ar, sheet, 0xFF);
        return inside;
    }
    WORD style = ar.ReadWord();
    if (style & 0x8000)
    {
        style &= 0x7FFF;
        // A marked style word from before kVerStyleByte has no byte behind it and counts as
        // containing only the paragraph's end. An unmarked word leaves both bits clear.
        inside = v >= kVerStyleByte ? ar.ReadByte() : 2;
    }
    if (sheet) sheet->m_paraSheet.Update(style);
    m_wStyle = style;
    m_wLineExtra = ar.ReadInt16();
    // Forms without a spacing give 0 here, whereas esParaLine::Serialize keeps the value the line
    // already has.
    m_nSpacing = v >= kVerSpacing ? ar.ReadInt16() : 0;
    if (v >= kVerRole) ReadRole(ar, sheet);
    if (v >= kVerStyleQues) ReadParaExam(ar, sheet);
    // A paragraph pasted from its start takes no break or keep options of the old style.
    esParaStyle* s = GetStyle(sheet);
    if ((inside & 1) && s && (s->m_wStyle & 0xF000))
    {
        esParaStyle* clone = s->Clone();
        clone->m_wStyle &= 0x0FFF;
        const int index = sheet->m_paraSheet.GetIndex(clone);
        if (index >= 0) m_wStyle = (WORD)index;
    }
    return inside;
}

// Drops the break options of a paragraph about to be inserted, unless its parent is a cell. The
// index is set directly and nothing is recorded for undo at this point.
void esPara::OnPreInsert(esStyleSheet* sheet)
{
    esTextLine::OnPreInsert(sheet);
    if (m_pParent && m_pParent->isKindOf(esCellEx::ID())) return;
    const esParaStyle* style = GetStyle(sheet);
    if (!style || !style->GetBreaks()) return;
    esParaStyle* clone = style->Clone();
    clone->SetBreaks(0);
    const int index = sheet->m_paraSheet.GetIndex(clone);
    if (index >= 0) m_wStyle = (WORD)index;
}

void esPara::GetText(zArchive& ar, const eRange& range) const
{
    const esBullet* bullet = GetBullet();
    if (bullet && range.IsBulletSelected())
    {
        int written = 0;
        const zwstr& text = bullet->GetString();
        for (int i = 0; i < text.GetLength(); i++)
        {
            // Blanks and control characters of the bullet are left out, and one space is added
            // after it only if something was written: a bullet " (a) " comes out as "(a) ".
            if (text[i] <= 32) continue;
            ar.WriteWord(text[i]);
            written++;
        }
        if (written) ar.WriteWord(32);
    }
    esParaLine::GetText(ar, range);
}

// ---------------------------------------------------------------- mark-up

const WCHAR* esPara::GetEmlType(int nature)
{
    static const WCHAR* const kTypes[] = {u"ct", u"ht", u"t1",   u"t2",  u"t3",  u"sh",  u"st", u"app",
                                          u"stem", u"ans", u"exp", u"blk", u"inp", u"sp", u"dir"};
    // The position in the table is the nature's number, so 8 gives stem; new names can only go at
    // the end. Any number outside 0 to 14 falls back to inp.
    return nature >= 0 && nature < 15 ? kTypes[nature] : u"inp";
}

void esPara::OnSaveProp(ndSheet* sheet, ndNode* node) const
{
    if (!sheet || !node) return;
    node->AddPrm(sheet, u"*type", GetEmlType(m_compos.nature()), 0);
    node->AddIdx(sheet, u"sty", m_wStyle);
    node->AddIdx(sheet, u"ft", m_wFont);
}

void esPara::OnSave(ndSheet* sheet, ndNode* node, DWORD flags) const
{
    if (!sheet || !node) return;
    ndLine* line = sheet->new_line(1);
    node->AddNode(line);
    ndBuff buff(sheet, line);
    // A leading blank would be lost on reading; the accent keeps it.
    if (m_nLength > 0 && (GetAt(0) == u' ' || GetAt(0) == u'\t')) buff.AddChar(u'`');
    Save(&buff, flags);
    // The backslash ends the text of an empty paragraph too, and goes in before the flush so that
    // it is written with the rest.
    buff.AddChar(u'\\');
    buff.FlushText(0);
}

// ---------------------------------------------------------------- copies

void esParaLine::CopyFrom(esText* src, int from, int to, esStyleExchanger* exchanger)
{
    esTextLine::CopyFrom(src, from, to, exchanger);
    if (!src || src == this || !src->isKindOf(esParaLine::ID())) return;
    const esParaLine* s = static_cast<const esParaLine*>(src);
    // The exchanger maps the index into the destination's sheet. Without one the number is kept,
    // which fits only a copy within the same sheet.
    m_wStyle = exchanger ? exchanger->GetParaIdx(s->m_wStyle) : s->m_wStyle;
    m_wLineExtra = s->m_wLineExtra;
    m_nSpacing = s->m_nSpacing;
    m_wMark = s->m_wMark;
    m_nMargin = s->m_nMargin;
}

// Adds to the line's copy what depends on the destination sheet: role, bullet, tag, exam state and
// question. Without an exchanger or a destination sheet these are left as they are. The paragraph
// should already stand in its place, because the one before it is consulted.
void esPara::CopyFrom(esText* src, int from, int to, esStyleExchanger* exchanger)
{
    esParaLine::CopyFrom(src, from, to, exchanger);
    if (!src || src == this || !src->isKindOf(esPara::ID()) || !exchanger) return;
    const esPara* source = static_cast<const esPara*>(src);
    esStyleSheet* dest = exchanger->GetDestSheet();
    if (!dest) return;
    if (esRole* role = exchanger->CopyRole(source->m_pRole))
    {
        const int index = dest->m_roleSheet.GetIndex(role);
        AttachRole(index >= 0 ? dest->m_roleSheet[index] : nullptr);
        if (m_pRole) m_pRole->m_wIndex = (WORD)index;
    }
    const esParaStyle* style = GetStyle(dest);
    if (!style) return;
    esParaStyle* clone = nullptr;
    const bool bulleted = style->m_wBullet && style->m_wBullet != 0xFFFF;
    // Only a copy starting below 0 keeps a bullet. From exactly 0 the bullet is removed, while a
    // style with just an automatic tag goes to the branch below and keeps it.
    if (from > 0 || (from == 0 && bulleted))
    {
        // A part after the head shows no head of its own.
        if (bulleted || style->m_wAutoHead)
        {
            clone = style->Clone();
            clone->m_wBullet = 0;
            clone->m_wAutoHead = 0;
        }
    }
    else if (exchanger->IsFixed())
    {
        // A fixed copy shows the head as the source showed it.
        const esBullet* bullet = source->GetBullet();
        const esBultStyle* numbering = bulleted ? dest->m_bulletSheet[style->m_wBullet] : nullptr;
        if (numbering && numbering->IsNumber() && bullet && bullet->IsNumber())
        {
            esBultStyle* numbered = numbering->Clone();
            // The copied style starts counting at the number the source showed: the third item of
            // a list still shows 3 when it is pasted alone.
            numbered->SetStartNumber((int)bullet->GetNumber());
            const int index = dest->m_bulletSheet.GetIndex(numbered);
            if (index >= 0)
            {
                clone = style->Clone();
                clone->m_wBullet = (WORD)index;
            }
        }
        const esTag* tag = source->m_pLineHead ? source->m_pLineHead->GetParaTag() : nullptr;
        if (!style->m_wAutoHead && tag && tag->IsAutomatic() && tag->GetStyle())
        {
            esBultStyle* fixed = tag->GetStyle()->Clone();
            fixed->m_wCode = 127;
            if (!clone) clone = style->Clone();
            clone->m_wAutoHead = exchanger->GetBltIdx(fixed);
        }
    }
    // The clone is asked when there is one, since it is the style the paragraph will get. A
    // dependent type needs an exam paragraph before it; without one the copy becomes nature 0.
    if ((clone ? clone : style)->IsDependentType())
    {
        const esPara* prev = back();
        const esParaStyle* before = prev ? prev->GetStyle(dest) : nullptr;
        if (!before || !before->IsExam())
        {
            if (!clone) clone = style->Clone();
            clone->SetNature(0);
        }
    }
    if (clone)
    {
        // The list is asked once, after all changes, so that half-finished styles do not enter it.
        const int index = dest->m_paraSheet.GetIndex(clone);
        if (index >= 0) m_wStyle = (WORD)index;
    }
    // The style is fetched again because the index may have changed above. Only a paragraph still
    // heading a question gets a copy of the source's question.
    const esParaStyle* result = GetStyle(dest);
    if (result && result->GetExhead() && source->m_pQues) BindQues(exchanger->CopyExam(this, source->m_pQues));
}
