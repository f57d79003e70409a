#include "document/shapes/esshapeole.h"

#include <cstdlib>
#include <cstring>

#include "base/zobject.h"
#include "document/canvas/esoleobject.h"
#include "document/core/esundo.h"

const WCHAR esShapeOle::classid_esShapeOle[] = u"esShapeOle";

esShapeOle::esShapeOle(esOleObject* ole) : m_pOle(ole)
{
    m_wType = ES_SHAPE_OLE;
    if (m_pOle) m_pOle->SetParent(this);
}

esShapeOle::~esShapeOle()
{
    DeleteOleItem();
}

int esShapeOle::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esShapeOle::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || esObject::isKindOf(name);
}

void esShapeOle::DeleteOleItem()
{
    if (m_pOle)
    {
        m_pOle->SetParent(nullptr);
        m_pOle->Delete(1);
        m_pOle = nullptr;
    }
    FreeSnapshot();
}

void esShapeOle::FreeSnapshot()
{
    free(m_pOpenData);
    m_pOpenData = nullptr;
    m_openDataLen = 0;
}

void esShapeOle::OnOpen()
{
    if (m_pOpenData || !m_pOle) return;
    m_pOpenData = m_pOle->GetData(m_openDataLen);
    if (!m_pOpenData) m_openDataLen = 0;
}

void esShapeOle::OnClose()
{
    if (!m_pOle) return;
    if (!m_pOpenData)
    {
        SetModifiedFlags(0);
        return;
    }
    if (esUndo* undo = esObject::GetUndo())
    {
        int length = 0;
        BYTE* now = m_pOle->GetData(length);
        const bool differs = length != m_openDataLen || (length > 0 && memcmp(now, m_pOpenData, (size_t)length) != 0);
        if (differs)
        {
            // The history takes the snapshot over.
            undo->Rec_Data(this, ES_UNDO_OLE_DATA, m_pOpenData, m_openDataLen);
            m_pOpenData = nullptr;
            SetModifiedFlags(0);
        }
        free(now);
    }
    FreeSnapshot();
}

void* esShapeOle::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_OLE_DATA) return esObject::Undata(code, data, size);
    if (!m_pOle) return data;
    return m_pOle->Reset(data, size);
}
