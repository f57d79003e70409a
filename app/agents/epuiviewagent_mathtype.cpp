// Another program's MathType equation pasted into the text being edited: the block is read
// within its own size by the edit controller, in one undo step that is dropped when nothing
// went in.
#include "app/agents/epuiviewagent.h"

#include "app/shell/epdocument.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"

namespace
{
const UINT kMathTypeAnyOwner = 31;
// The undo step of a paste.
const int kMathTypeCmdPaste = 415;
} // namespace

int epUIViewAgent::PasteMathTypeHandle(HANDLE memory)
{
    esTextUI* ui = GetTUI(kMathTypeAnyOwner);
    if (!ui || !memory || memory == INVALID_HANDLE_VALUE) return 0;
    void* data = ::GlobalLock(memory);
    if (!data) return 0;
    const SIZE_T size = ::GlobalSize(memory);
    int pasted = 0;
    if (OnBeginModify(kMathTypeCmdPaste))
    {
        pasted = ui->PasteMathType(static_cast<const BYTE*>(data), (DWORD)size);
        esUpdateRect rect(GetActiveGPage(), m_nZoom);
        const int result = OnEndModify(pasted ? 0 : 1, 0);
        if (pasted)
            Update(&rect, result);
        else if (result && m_pDocument)
            m_pDocument->OnUnset(1);
    }
    ::GlobalUnlock(memory);
    return pasted;
}
