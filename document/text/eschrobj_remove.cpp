// Removing an in-text object from its text so that undo brings it back.
#include "document/text/eschrobj.h"

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"
#include "document/text/estextsink.h"

void* esChrObj::GetReviveData(int& size)
{
    zMemory memory(4096);
    zArchive ar(&memory, 0);
    SerializeForRevive(ar);
    ar.Close();
    size = (int)memory.GetLength();
    return memory.Detach();
}

void esChrObj::RemoveSelf()
{
    esObject* parent = GetParent();
    if (!parent || !parent->Is(ES_TYPE_EQLINE, ES_TYPE_PARA)) return;
    esUndo* undo = esObject::m_pUndo;
    // Paragraphs and equation lines are lines; the object is destroyed with its character.
    auto* text = static_cast<esTextLine*>(parent);
    const int pos = m_nPos;
    text->SetModifiedFlags(0);
    if (esTextSink* ui = text->GetTextSink())
    {
        ui->OnCharDel(text, pos, 1);
        ui->CancelSelection();
    }
    // Without a history nothing can bring the object back: it is only deleted.
    if (undo)
    {
        int size = 0;
        void* revive = GetReviveData(size);
        undo->Rec_Data(text, ES_UNDO_OBJECT_DATA, revive, size);
    }
    text->DeleteForRange(pos, pos + 1, 1);
}
