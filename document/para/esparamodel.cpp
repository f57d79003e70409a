// Paragraph models, their lists and the paragraph modifier.
#include "document/para/esparamodel.h"
#include <unordered_set>
#include "base/zarchive.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

const WCHAR esParaModel::classid_esParaModel[] = u"esParaModel";
const WCHAR esParaModelBox::classid_esParaModelBox[] = u"esParaModelBox";
ZOBJECT_IDENTITY(esParaModel, esParaLine)
ZOBJECT_IDENTITY(esParaModelBox, esLineBox)

namespace
{
const WORD kModelType = 260;
const WORD kModelBoxType = 15;
} // namespace

// ================================================================ esParaModifier

esParaModifier::esParaModifier()
    : m_pStyle(nullptr), m_wIndex(0), m_wFont(0), m_nLeading(50), m_nSpacing(150), m_nMargin(0)
{
}

esParaModifier::esParaModifier(const esParaLine* line, esParaStyle* style) : esParaModifier()
{
    // The delegated constructor has already set the style pointer to null, which CopyAttributeFrom
    // needs because it releases the old style first. A null line leaves the default numbers.
    CopyAttributeFrom(style, line);
}

esParaModifier::esParaModifier(const esParaModifier& other) : esParaModifier()
{
    CopyFields(other);
}

esParaModifier& esParaModifier::operator=(const esParaModifier& other)
{
    // Without this test, assigning a modifier to itself would delete its own style and then clone
    // the deleted one.
    if (this != &other)
    {
        ReleaseStyle();
        CopyFields(other);
    }
    return *this;
}

esParaModifier::~esParaModifier()
{
    ReleaseStyle();
}

// The old pointer is overwritten without being freed, so a caller that may already hold a style
// must call ReleaseStyle first, as the assignment does.
void esParaModifier::CopyFields(const esParaModifier& other)
{
    // An owned style is cloned: two modifiers never free one style.
    m_pStyle = other.IsOwnStyle() ? other.m_pStyle->Clone() : other.m_pStyle;
    m_wIndex = other.m_wIndex;
    m_wFont = other.m_wFont;
    m_nLeading = other.m_nLeading;
    m_nSpacing = other.m_nSpacing;
    m_nMargin = other.m_nMargin;
}

// Ownership is read from the style's present list index each time and kept nowhere else, so it
// ends by itself once the style carries a list index.
int esParaModifier::IsOwnStyle() const
{
    return m_pStyle && m_pStyle->m_wIndex == -1;
}

void esParaModifier::ReleaseStyle()
{
    // A listed style belongs to its list; only the pointer to it is dropped.
    if (IsOwnStyle()) delete m_pStyle;
    m_pStyle = nullptr;
}

// After this the destructor finds null and frees nothing. A caller that takes an unlisted style
// must delete it or enter it in a list.
esParaStyle* esParaModifier::TakeStyle()
{
    esParaStyle* style = m_pStyle;
    m_pStyle = nullptr;
    return style;
}

void esParaModifier::CopyAttributeFrom(esParaStyle* style, const esParaLine* line)
{
    // A null style keeps the one already held, while the line's values below are still copied.
    if (style)
    {
        ReleaseStyle();
        // A listed style is edited as a private clone.
        m_pStyle = style->m_wIndex != -1 ? style->Clone() : style;
    }
    if (!line) return;
    m_wFont = line->m_wFont;
    m_wIndex = line->GetStyleIdx();
    m_nLeading = line->GetLeadingValue();
    m_nSpacing = line->GetSpacingValue();
    m_nMargin = line->GetMarginValue();
}

// ================================================================ esParaModel

esParaModel::esParaModel() : m_wFlags(0)
{
    m_wType = kModelType;
}

// The flag is 1 whatever the source's selection was, unlike a model from MakeNew, which starts
// unselected.
esParaModel::esParaModel(const esParaModel& other) : esParaLine(), m_wFlags(1)
{
    m_wType = kModelType;
    CopyStylesFrom(&other);
}

esParaModel::esParaModel(const esParaLine* line) : esParaLine(), m_wFlags(1)
{
    m_wType = kModelType;
    if (!line) return;
    m_wFont = line->m_wFont;
    m_wStyle = line->GetStyleIdx();
    m_wLineExtra = line->GetLeadingValue();
    m_nSpacing = line->GetSpacingValue();
    m_compos = line->GetCompos();
}

// Only the formatting numbers pass to the new model; its composition stays at the default and must
// be set by the caller if it matters.
esTextLine* esParaModel::MakeNew()
{
    esParaModel* model = new esParaModel();
    model->m_wStyle = m_wStyle;
    model->m_wFont = m_wFont;
    model->m_nMargin = m_nMargin;
    model->m_wLineExtra = m_wLineExtra;
    model->m_nSpacing = m_nSpacing;
    return model;
}

void esParaModel::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esParaLine::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // The composition follows the line part in both directions; the order must match or the
        // archive is read out of step.
        m_compos.Write(ar);
        return;
    }
    m_compos.Read(ar);
    // Older words were laid out otherwise: the style tells the fields again.
    if (sheet && esStyleSheet::version(sheet) < 0x0109082C) m_compos.normaliz_old_format(sheet, m_wStyle);
}

void esParaModel::CopyFrom(esText* src, int from, int to, esStyleExchanger* exchanger)
{
    esParaLine::CopyFrom(src, from, to, exchanger);
    // A source that is a plain line gives its line part only, and this model's composition stays.
    if (src && src != this && src->isKindOf(esParaModel::ID())) m_compos = static_cast<esParaModel*>(src)->m_compos;
}

void esParaModel::SaveProp(esPropManager* bag, DWORD flags)
{
    esParaLine::SaveProp(bag, flags);
    // This must follow the line part, which may change the style index that GetStyle looks up.
    // Without a bag or a style the composition stays as it was.
    if (const esParaStyle* style = bag ? GetStyle(bag->GetSheet()) : nullptr) style->MakeCompos(m_compos, nullptr, nullptr);
}

void esParaModel::Enable(const ESCOMPOS& ref, esStyleSheet* sheet)
{
    const esParaStyle* style = GetStyle(sheet);
    if (!style) return;
    style->MakeCompos(m_compos, nullptr, sheet);
    if (!m_compos.IsExam()) return;
    // MakeCompos has just rebuilt the whole word, so what is to be kept from ref is put back
    // afterwards, and only if the style itself describes an exam word.
    if (ref.IsExam()) m_compos.set_position(ref.position());
    if (ref.genre() == 12 && m_compos.genre() == 8) m_compos.set_genre(12);
}

void esParaModel::SerializeForHistory(int nature, zArchive& ar, esStyleSheet* sheet)
{
    const DWORD v = esStyleSheet::version(sheet);
    WORD style = ar.ReadWord();
    WORD font = ar.ReadWord();
    // Records from before 0x01080319 end after the two indexes. A read without a sheet always
    // takes the longer form.
    if (!sheet || v >= 0x01080319)
    {
        // Two bytes and a string are read and thrown away, because the leading and spacing come
        // after them in the record.
        ar.ReadByte();
        ar.ReadByte();
        zwstr dropped;
        ar >> dropped;
        m_wLineExtra = ar.ReadInt16();
        m_nSpacing = ar.ReadInt16();
    }
    // With no sheet to translate them, the indexes stay as the file has them.
    if (!sheet)
    {
        m_wStyle = style;
        m_wFont = font;
        return;
    }
    // Both indexes are brought to the sheet's present numbering before GetStyle uses the style
    // index.
    font = sheet->UpdateIndex(font);
    sheet->m_paraSheet.Update(style);
    m_wFont = font;
    m_wStyle = style;
    // Old files numbered the title natures otherwise.
    const int mapped = nature == 4 ? 1 : (nature >= 1 && nature <= 3) ? nature + 1 : nature;
    const esParaStyle* current = GetStyle(sheet);
    if (!current) return;
    // The listed style may serve other paragraphs, so nature and bullet are changed on a clone.
    esParaStyle* clone = current->Clone();
    // Stored natures 1, 2 and 3 become 2, 3 and 4, and 4 becomes 1; a stored 2, for example, is
    // set as 3. Other values pass unchanged.
    if (clone->GetNature() != mapped) clone->SetNature(mapped);
    if (mapped > 7) clone->m_wBullet = 0;
    const int index = sheet->m_paraSheet.GetIndex(clone);
    // A negative index leaves the translated style set above in place.
    if (index >= 0) m_wStyle = (WORD)index;
}

// Margin and selection are not compared: two models that differ only in margin count as equal. A
// null model equals nothing.
int esParaModel::IsEqualModel(const esParaModel* other) const
{
    return other && other->m_compos == m_compos && other->m_wStyle == m_wStyle && other->m_wFont == m_wFont &&
           other->m_wLineExtra == m_wLineExtra && other->m_nSpacing == m_nSpacing;
}

void esParaModel::Reset(const esParaModel* other, esUndo* undo)
{
    if (!other) return;
    // The old font must be recorded before the next line overwrites it.
    if (undo && m_wFont != other->m_wFont) undo->Rec_UShort(this, ES_UNDO_BASE_FONT, m_wFont);
    m_wFont = other->m_wFont;
    ResetParaStyleAs(other, undo);
    m_compos = other->m_compos;
}

void esParaModel::StoreStyle(zArchive& ar) const
{
    ar.WriteWord(m_wStyle);
    ar.WriteWord(m_wFont);
    ar.WriteShort(m_wLineExtra);
    ar.WriteShort(m_nSpacing);
    ar.WriteShort(m_nMargin);
    // The selection bit is written into a copy, so storing leaves the model's own composition
    // unchanged.
    ESCOMPOS word = m_compos;
    word.set_perfected(IsSelected() ? 1 : 0);
    word.Write(ar);
}

// ================================================================ esParaModelBox

esParaModelBox::esParaModelBox()
{
    m_wType = kModelBoxType;
}

esObject* esParaModelBox::CreateObject(WORD) const
{
    return new esParaModel();
}

// A callback that wants to visit every model must return 0. It must not delete the model it is
// given and return 0, since the loop then reads that line's next pointer.
esParaModel* esParaModelBox::EnumModels(const std::function<int(esParaModel*)>& fn) const
{
    for (esTextLine* line = m_pFirst; line; line = line->m_pNext)
        if (line->isKindOf(esParaModel::ID()) && fn(static_cast<esParaModel*>(line)))
            return static_cast<esParaModel*>(line);
    return nullptr;
}

esParaModel* esParaModelBox::FindModel(const esParaModel* model) const
{
    return EnumModels([model](esParaModel* m) { return m->IsEqualModel(model); });
}

esParaModel* esParaModelBox::FindModel(const ESCOMPOS& compos) const
{
    return EnumModels([&compos](esParaModel* m) { return m->GetCompos().CheckSimilar(compos) == 6 ? 1 : 0; });
}

void esParaModelBox::RemoveSelected()
{
    esTextLine* line = m_pFirst;
    while (line)
    {
        // The next line is fetched first, because the current one may be deleted below.
        esTextLine* next = line->m_pNext;
        if (line->isKindOf(esParaModel::ID()) && static_cast<esParaModel*>(line)->IsSelected())
        {
            line->Detach();
            delete line;
        }
        line = next;
    }
}

void esParaModelBox::Reset(esParaModelBox* other)
{
    if (!other || other == this) return;
    std::unordered_set<const esParaModel*> kept;
    other->EnumModels([&](esParaModel* theirs) {
        esParaModel* mine = FindModel(theirs);
        // Equal models in the other list all find the same first match here, and only the first of
        // them resets it. With A, A, B here and A, C there, the first A stays, the second A and B
        // go, and C is not added.
        if (mine && !kept.count(mine))
        {
            kept.insert(mine);
            // The match already agrees in style, font, leading, spacing and composition, so the
            // margin is what this can still change.
            mine->Reset(theirs, esObject::m_pUndo);
        }
        return 0;
    });
    esTextLine* line = m_pFirst;
    while (line)
    {
        esTextLine* next = line->m_pNext;
        // The cast pointer serves only as a lookup key. A line that is no model is never in the
        // set and is removed too.
        if (!kept.count(static_cast<esParaModel*>(line)))
        {
            // The deletion is recorded while the line still stands in the list, before Detach
            // takes it out.
            line->SetUnDelInfo();
            line->Detach();
            delete line;
        }
        line = next;
    }
}
