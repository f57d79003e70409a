// The header and footer readers of the .docx import.
#include "document/import/docx/oxhfreader.h"
#include "base/zxml.h"
#include "document/import/docx/oxbase.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include <string_view>

const WCHAR oxBaseHFReader::classid_oxBaseHFReader[] = u"oxBaseHFReader";
const WCHAR oxHeaderReader::classid_oxHeaderReader[] = u"oxHeaderReader";
const WCHAR oxFooterReader::classid_oxFooterReader[] = u"oxFooterReader";

ZOBJECT_IDENTITY(oxBaseHFReader, oxReader)
ZOBJECT_IDENTITY(oxHeaderReader, oxBaseHFReader)
ZOBJECT_IDENTITY(oxFooterReader, oxBaseHFReader)

oxBaseHFReader::oxBaseHFReader(esFrameTable* frame, esCanvas* canvas, int x, int y)
    : oxReader(0, nullptr), m_pFrame(frame), m_pFloatCanvas(canvas), m_nFloatX(x), m_nFloatY(y)
{
}

oxBaseHFReader::~oxBaseHFReader() {}

int oxBaseHFReader::ReadContent(const zXmlElement* part, oxContext* context)
{
    esCell* box = m_pFrame ? m_pFrame->GetFirstCell() : nullptr;
    if (!box) return 1;
    box->RemoveAllItems();
    if (part)
    {
        part->EachElement(
            [&](const zXmlElement* e)
            {
                const std::u16string_view name = oxName(e);
                if (name == u"w:p")
                {
                    esPara* para = new esPara();
                    box->Append(para);
                    ReadParagraph(para, e, context);
                }
                else if (name == u"w:tbl")
                {
                    esPara* para = new esPara();
                    box->Append(para);
                    ReadAnchoredTable(para, e, context);
                }
                else if (name == u"w:sdt")
                    ReadSdtBlock(box, e, context);
            });
    }
    // A header or footer always has a paragraph.
    if (!box->GetFirst()) box->Append(new esPara());
    return 1;
}
