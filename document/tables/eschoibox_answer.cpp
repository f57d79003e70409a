// The answer a choice box holds, and its removal when a paper's answers are cleared.
#include <cstdlib>
#include <cstring>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/tables/esintext.h"

namespace
{
const WORD kChoiBoxUndoAnswer = 0xE060;

// The answer with its terminator in a heap block, as undo records hold data.
void* ChoiBoxAnswerBlock(const zwstr& answer, int& size)
{
    size = (answer.GetLength() + 1) * 2;
    void* block = malloc((size_t)size);
    if (!block) zApiThrowMemoryException();
    memcpy(block, answer.GetString(), (size_t)size);
    return block;
}
} // namespace

void esChoiBox::SetAnswer(const WCHAR* answer)
{
    m_bHasAnswer = answer ? 1 : 0;
    m_strAnswer = answer ? answer : u"";
    SetModifiedFlags(0);
}

int esChoiBox::Clear()
{
    if (!m_bHasAnswer) return 0;
    if (m_pUndo)
    {
        if (m_strAnswer.IsEmpty()) return 0;
        int size = 0;
        void* block = ChoiBoxAnswerBlock(m_strAnswer, size);
        m_pUndo->Rec_Data(this, kChoiBoxUndoAnswer, block, size);
    }
    m_bHasAnswer = 0;
    m_strAnswer.Empty();
    SetModifiedFlags(0);
    return 0;
}

void* esChoiBox::Undata(WORD& code, void* data, int& size)
{
    if (code != kChoiBoxUndoAnswer) return esCharEx::Undata(code, data, size);
    void* previous = nullptr;
    int previousSize = 0;
    if (m_bHasAnswer) previous = ChoiBoxAnswerBlock(m_strAnswer, previousSize);
    m_bHasAnswer = 0;
    m_strAnswer.Empty();
    if (data && size > 1)
    {
        // Only whole characters before the terminator, whatever the record's size says.
        const int count = size / 2 - 1;
        m_strAnswer = zwstr(static_cast<const WCHAR*>(data), count);
        m_bHasAnswer = 1;
    }
    SetModifiedFlags(0);
    size = previousSize;
    return previous;
}
