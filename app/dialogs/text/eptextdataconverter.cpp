// The text-data converter: a temporary mini document takes the pasted content through its edit
// controller, which then writes everything it holds as one run of text.
#include "app/dialogs/text/eptextdataconverter.h"

#include <vector>

#include "base/zmemory.h"
#include "document/doc/esminidoc.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/tables/escell.h"

namespace
{
const BYTE kTcText = 5;
const BYTE kTcTable = 21;
const BYTE kTcStream = 37;
} // namespace

epTextDataConverter::epTextDataConverter() = default;

epTextDataConverter::~epTextDataConverter()
{
    Destroy();
}

void epTextDataConverter::Destroy()
{
    m_doc.reset();
    m_read = FALSE;
}

BOOL epTextDataConverter::Read(const BYTE* data, size_t size)
{
    Destroy();
    if (!data || size < 5 || size > 0x7FFFFFFF) return FALSE;
    const BYTE kind = data[0] & 0x3F;
    if (kind != kTcTable && kind != kTcStream && kind != kTcText) return FALSE;
    std::vector<BYTE> copy(data, data + size);
    m_doc = std::make_unique<esMiniDoc>(0xFF02);
    m_doc->Initialize(60000, 1600, 0);
    m_read = m_doc->SetContentFromData(copy.data(), (int)copy.size()) ? TRUE : FALSE;
    if (!m_read) m_doc.reset();
    return m_read;
}

zSharedMemory* epTextDataConverter::WriteText()
{
    if (!m_read || !m_doc) return nullptr;
    esTextUI ui(m_doc->GetStyleSheet());
    if (!ui.SetTextUI(m_doc->GetMainTable())) return nullptr;
    // The body's lines from first to last: selecting from a caret left inside the pasted table
    // would take the table alone, which copies as a table again.
    esCell* body = m_doc->GetMainTable()->GetFirstCell();
    if (!body || !body->GetFirst()) return nullptr;
    ui.GetSelector()->Select(body);
    void* block = ui.GetSelData();
    ui.SetTextUI(nullptr);
    if (!block) return nullptr;
    auto* memory = new zSharedMemory(block);
    BYTE kind = 0;
    memory->Seek(0, 0);
    if (memory->Read(&kind, 1) != 1 || (kind & 0x3F) != kTcText)
    {
        delete memory;
        return nullptr;
    }
    memory->Seek(0, 0);
    return memory;
}
