#include "document/shapes/esshapeholder.h"
#include "base/zarchive.h"
#include "base/zobject.h"
#include "document/core/esundo.h"
#include "document/segments/essegtextbox.h"

const WCHAR esShapeHolder::classid_esShapeHolder[] = u"esShapeHolder";

esShapeHolder::esShapeHolder()
{
    m_wType = 0x3908;
}

esShapeHolder::~esShapeHolder()
{
    delete m_pSeg;
}

int esShapeHolder::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esShapeHolder::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || esObject::isKindOf(name);
}

void esShapeHolder::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != ES_UNDO_SHAPE_FLAGS)
    {
        esObject::Undo(code, out, in);
        return;
    }
    out << code << m_dwFlags;
    m_dwFlags = in.ReadDWord();
    SetModifiedFlags(0);
}

int esShapeHolder::SetFlags(DWORD flags, esUndo* undo)
{
    if (flags == m_dwFlags) return 0;
    if (undo) undo->Rec_DWord(this, ES_UNDO_SHAPE_FLAGS, m_dwFlags);
    m_dwFlags = flags;
    SetModifiedFlags(0);
    return 1;
}

void esShapeHolder::SetSeg(esObject* seg)
{
    if (seg == m_pSeg) return;
    delete m_pSeg;
    m_pSeg = seg;
    if (seg) seg->SetParent(this);
}

int esShapeHolder::EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& fn, DWORD flags)
{
    return esSegTextBox::EnumParagraphsOf(m_pSeg, sheet, fn, flags);
}
