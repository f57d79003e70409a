// A mini document takes pasted content through an edit controller, which lives on this floor:
// the mini document itself stays below it.
#include "document/doc/esminidoc.h"

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/edit/estextui.h"

namespace
{
// The kinds of clipboard data a mini document takes: drawings, text, tables and paragraphs.
bool IsContentKind(BYTE kind)
{
    return kind == 4 || kind == 5 || kind == 21 || kind == 37;
}
} // namespace

int esMiniDoc::SetContentFromData(unsigned char* data, int length)
{
    if (!data || length <= 0) return 0;
    // Over the caller's bytes: neither copied nor freed here.
    zMemory block;
    block.Attach(data, (unsigned)length);
    int result = 0;
    // The sample's changes are not a document's: nothing is recorded while the content goes in.
    esUndo* undo = esObject::m_pUndo;
    esObject::m_pUndo = nullptr;
    try
    {
        zArchive ar(&block, 1);
        const BYTE kind = ar.ReadByte() & 0x3F;
        const DWORD version = ar.ReadDWord();
        if (esObject::IsCanRead(version, 1) && IsContentKind(kind) && m_mainTable.GetFirstCell() &&
            m_sheet.BeginSerilize(2, version))
        {
            // The content names the styles as read: it goes in while the read pass still maps them.
            try
            {
                m_sheet.Serialize(ar, 0xFFFF);
                esTextUI ui(&m_sheet);
                if (ui.SetTextUI(&m_mainTable))
                {
                    ui.PastData(ar, kind, 1, 1);
                    ui.SetTextUI(nullptr);
                    result = 1;
                }
            }
            catch (...)
            {
                m_sheet.EndSerilize();
                throw;
            }
            m_sheet.EndSerilize();
            m_mainTable.SetModifiedFlags(0);
        }
    }
    catch (...)
    {
        result = 0;
    }
    esObject::m_pUndo = undo;
    block.Detach();
    return result;
}
