// Writes the sample document the paragraph dialog's preview shows: a mini document whose main
// table holds three paragraphs, the middle one taking the dialog's values, in the sample-file
// form the mini document reads, through the document library's own writers.
//
//   plumera-mkpreview <out.dt>
#include <iostream>
#include <string>

#include <winsave.h>

#include "base/zarchive.h"
#include "base/zencoder.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "document/doc/esminidoc.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"

namespace
{
// Long enough to wrap at the preview's width, so that first-line and hanging indents show.
const char16_t* const kSamples[] = {
    u"The paragraph before the one being formatted keeps its own indents and spacing, so that the "
    u"changes can be seen against it.",
    u"This paragraph takes the indents, the spacing, the line spacing and the alignment chosen in the "
    u"dialog. Its lines wrap at the width left to it, and its first line shows a first-line or hanging "
    u"indent.",
    u"The paragraph after it keeps its own format as well and shows the space left after the edited "
    u"paragraph.",
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: plumera-mkpreview <out.dt>\n";
        return 2;
    }
    esMiniDoc doc;
    esStyleSheet* sheet = doc.GetStyleSheet();
    sheet->CheckMakeFont0();
    doc.Initialize(50000, 2000, 0);
    esCell* cell = doc.GetMainTable()->GetFirstCell();
    cell->RemoveAllItems();
    for (const char16_t* text : kSamples)
    {
        auto* para = new esPara();
        para->InsertString((const WCHAR*)text, (int)std::u16string(text).size(), 0, -1);
        cell->Append(para);
    }

    zMemory block;
    if (!sheet->BeginSerilize(1, esStyleSheet::kCurrentVersion))
    {
        std::cerr << "plumera-mkpreview: the style sheet is busy\n";
        return 1;
    }
    {
        zArchive ar(&block, 0);
        doc.GetMainTable()->CollectStyles(sheet, 255);
        const DWORD version = sheet->version();
        ar.WriteDWord(version);
        ar.WriteDWord(doc.GetMode());
        sheet->SerializeStyles(ar, version);
        sheet->Serialize(ar, 0xFFFF);
        doc.GetMainTable()->Serialize(ar, sheet, 0);
        ar.Close();
    }
    sheet->EndSerilize();

    const zwstr out = zEncoder::Utf8ToUnicode(argv[1]).c_str();
    if (!PlatformAtomicSaveFile(out, block.GetData(), (size_t)block.GetLength()))
    {
        std::cerr << "plumera-mkpreview: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
