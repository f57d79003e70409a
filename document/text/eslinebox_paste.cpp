// Pasting stored lines into a box: the lines record (from the source type on) is read whole,
// then its lines go in as one run at the caret. The record is outside input: a damaged or
// truncated one raises the memory exception before anything is inserted, so the box stays as it
// was.
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/text/escaret.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace eslinebox_paste_detail
{
// The first stored form of lines that carries each line's type code.
const DWORD kVersionLineTypes = 0x02000634;
// The smallest stored line (base font and an empty count): bounds the count by the bytes left.
const int kSmallestLine = 6;
const WORD kRunFirst = 0x0010;
const WORD kRunLast = 0x0020;
const WORD kSameStyleMerges = 0x0080;
} // namespace eslinebox_paste_detail

void esLineBox::PastLines(esCaret* caret, zArchive& ar, esStyleSheet* sheet, int merge, int keepFonts)
{
    using namespace eslinebox_paste_detail;
    const WORD source = ar.ReadWord();
    const WORD defaultCode = (source & 0xFF) == ES_BOX_EQUATION ? ES_TYPE_EQLINE : ES_TYPE_PARA;
    const bool paraBox = isKindOf(u"esParaBox");
    (void)ar.ReadInt32(); // the width the lines were laid out in
    const DWORD count = ar.ReadDWord();
    if (count == 0) return;
    if (count > (DWORD)(esArchiveBytesLeft(ar) / kSmallestLine)) zApiThrowMemoryException();
    struct Read
    {
        std::unique_ptr<esTextLine> line;
        WORD flags;
    };
    std::vector<Read> lines;
    lines.reserve(count);
    const bool typed = esStyleSheet::version(sheet) >= kVersionLineTypes;
    for (DWORD i = 0; i < count; i++)
    {
        esObject* made = CreateObject(paraBox ? ES_TYPE_PARA : ES_TYPE_EQLINE);
        std::unique_ptr<esTextLine> line(made && made->isKindOf(esTextLine::ID()) ? static_cast<esTextLine*>(made) : nullptr);
        if (!line)
        {
            delete made;
            zApiThrowMemoryException();
        }
        line->SetParent(this);
        // The stored kind tells how the line's style record reads (an equation line's is a
        // word, a paragraph's a record); afterwards the class the box made decides the kind.
        line->SetType(typed ? ar.ReadWord() : defaultCode);
        line->ReadText(ar, sheet);
        WORD flags = i == 0 ? kRunFirst : 0;
        flags |= line->ReadStyle(ar, sheet);
        line->NoramlizeType();
        if (i + 1 == count) flags |= kRunLast;
        if (merge) flags |= kSameStyleMerges;
        line->OnPreInsert(sheet);
        line->SetParent(nullptr);
        // Typed runs (math, symbols) take this document's fonts of their kind.
        if (!keepFonts) line->LocalizeTypeFonts(sheet);
        lines.push_back(Read{std::move(line), flags});
    }
    if (!caret) return;
    esInsertRun run;
    for (Read& r : lines) InsertEx(sheet, r.line.release(), caret, r.flags, keepFonts, run);
    if (esTextLine* at = caret->Owner(); at && at->isKindOf(esPara::ID()))
        static_cast<esPara*>(at)->NormalExams(sheet, esObject::GetUndo());
    SetModifiedFlags(1);
}
