// The exam style edited through its dialog as one undo step.
#include "app/agents/epuiagent.h"

#include <cstdlib>
#include <cstring>

#include "app/exam/epdlgexam.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"

namespace
{
constexpr int kUndoExamStyle = 662;
// The document's undo data for a change of the exam style.
constexpr int kUndataExamStyle = 0x4100;
// Every paragraph lays out again.
constexpr DWORD kApplyAll = 0x1FFFF;

// The old style's fields that changed, as the document's undo data.
void RecordOldExamStyle(esUndo* undo, esDocument* doc, const esQuesStyle& old, DWORD changed)
{
    zMemory bytes(256);
    old.GetData(bytes, changed);
    const int length = (int)bytes.GetLength();
    void* data = std::malloc((size_t)length);
    if (!data) return;
    std::memcpy(data, bytes.GetData(), (size_t)length);
    undo->Rec_Data(doc, kUndataExamStyle, data, length);
}
} // namespace

int epUIAgent::EditExamStyle()
{
    esStyleSheet* sheet = GetStyleSheet();
    esDocument* doc = GetDocument();
    if (!sheet || !doc) return 0;
    esQuesStyle* style = sheet->GetExamStyle();
    const esQuesStyle old(*style);
    epDlgExam dialog(sheet, nullptr);
    if (DoModal(&dialog, FALSE) != IDOK) return 0;
    const DWORD changed = old.GetModifyFlags(*style);
    esUndo* undo = OnBeginModify(kUndoExamStyle);
    if (!undo)
    {
        // A refused step keeps the document as it was.
        *style = old;
        return 0;
    }
    if (changed) RecordOldExamStyle(undo, doc, old, changed);
    const DWORD apply = dialog.IsApplyAll() ? kApplyAll : esQuesStyle::GetApplyFlags(changed, 0);
    if (apply) doc->OnParaStyleChanged(apply);
    OnEndModify(1, 0);
    if (dialog.IsSetDefault()) sheet->SaveAsDefaultExamStyles();
    return 1;
}
