// Structural edits of the editing document beyond pages: the text area, bookmarks and whole
// documents inserted. Each is one undo step.
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esbookmarks.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/estextline.h"
#include "document/text/estextsink.h"

namespace
{
const UINT kCmdInsertBookmark = 334;
const UINT kCmdRenameBookmark = 335;
const UINT kCmdDeleteBookmark = 336;
const UINT kCmdRemoveBookmarks = 337;
const UINT kCmdInsertDocument = 500;
const UINT kCmdTextArea = 655;
const WORD kUnRenameBookmark = 0xE05A;
const UINT kMsgRenameIndex = 272;

// The mark's place in the line that holds it; -1 when no line holds it.
int MarkPosition(esTmplBookMark* mark, esTextLine*& line)
{
    esObject* parent = mark->GetParent();
    line = parent && parent->isKindOf(esTextLine::ID()) ? static_cast<esTextLine*>(parent) : nullptr;
    if (!line) return -1;
    for (int i = 0; i < line->length(); i++)
        if (line->GetChrObj(i) == mark) return i;
    return -1;
}
} // namespace

void esDocument::AdjustTextArea(int g, int side, int delta)
{
    esPageList* list = get_ppl();
    if (!list || g < 0 || g >= list->GetGPageCount()) return;
    esDocPage* page = list->GetPage(g);
    if (!page || page->type() != ES_KIND_WRITING) return;
    esTopTable* top = static_cast<esTextPage*>(page)->GetTopTable();
    if (!top) return;
    esUndoLogger logger(this, kCmdTextArea, 1, 0);
    if (!logger.IsOpen()) return;
    top->AdjustTextArea(side, delta);
    logger.EndLogger();
}

int esDocument::InsertBookMark(const WCHAR* name)
{
    esPageList* list = get_ppl();
    esTextSink* ui = esSinkOf(GetTUI(ES_TUI_BODY));
    if (!list || !ui || !ui->IsSingleLineMode(0) || !name || !*name || list->GetBookMark(name)) return 0;
    esUndoLogger logger(this, kCmdInsertBookmark, 1, 0);
    if (!logger.IsOpen()) return 0;
    const WORD index = list->GetBookMarks()->AddName(name);
    if (!index || !ui->InsertBookMark(index)) return 0;
    return logger.EndLogger();
}

int esDocument::RenameBookMark(esTmplBookMark* mark, const WCHAR* name)
{
    esPageList* list = get_ppl();
    if (!list || !mark || !name || !*name || !mark->IsRegistered()) return 0;
    // Another bookmark of that name would share its index and become indistinguishable.
    esTmplBookMark* named = list->GetBookMark(name);
    if (named && named != mark) return 0;
    const WORD oldIndex = mark->GetNameIndex();
    // The current name in other letters is no new name: the names are found without regard to case.
    const WCHAR* current = list->GetBookMarks()->GetName(oldIndex);
    if (current && zwstr(current).CompareNoCase(name) == 0) return 0;
    const WORD newIndex = list->GetBookMarks()->AddName(name);
    if (!newIndex) return 0;
    if (newIndex == oldIndex) return 0;
    esUndoLogger logger(this, kCmdRenameBookmark, 1, 0);
    if (!logger.IsOpen()) return 0;
    if (esUndo* undo = esObject::GetUndo())
    {
        // Undone the record renames from the new index back to the old one.
        auto* words = static_cast<WORD*>(malloc(2 * sizeof(WORD)));
        if (words)
        {
            words[0] = newIndex;
            words[1] = oldIndex;
            undo->Rec_Data(list, kUnRenameBookmark, words, 2 * sizeof(WORD));
        }
    }
    list->SendEpMessage(GetStyleSheet(), kMsgRenameIndex, oldIndex, newIndex);
    list->SetModifiedFlags(0);
    return logger.EndLogger();
}

int esDocument::DeleteBookMark(const WCHAR* name)
{
    esPageList* list = get_ppl();
    esTmplBookMark* mark = (list && name) ? list->GetBookMark(name) : nullptr;
    if (!mark) return 0;
    esTextLine* line = nullptr;
    const int pos = MarkPosition(mark, line);
    if (pos < 0) return 0;
    if (esTextSink* ui = esSinkOf(GetTUI(ES_TUI_ANY))) ui->CancelSelection();
    esUndoLogger logger(this, kCmdDeleteBookmark, 1, 0);
    if (!logger.IsOpen()) return 0;
    line->DeleteContent(eRange(line, pos, pos + 1), 1);
    line->SetModifiedFlags(0);
    return logger.EndLogger();
}

int esDocument::RemoveAllBookmarks()
{
    esPageList* list = get_ppl();
    if (!list) return 0;
    esUndoLogger logger(this, kCmdRemoveBookmarks, 1, 0);
    if (!logger.IsOpen()) return 0;
    // Copied: each deletion leaves the registry.
    const std::vector<esTmplBookMark*> marks = list->GetBookMarks()->GetMarks();
    int removed = 0;
    for (esTmplBookMark* mark : marks)
    {
        esTextLine* line = nullptr;
        const int pos = MarkPosition(mark, line);
        if (pos < 0) continue;
        line->DeleteContent(eRange(line, pos, pos + 1), 1);
        line->SetModifiedFlags(0);
        removed++;
    }
    if (!removed) return 0;
    if (esTextSink* ui = esSinkOf(GetTUI(ES_TUI_ANY))) ui->CancelSelection();
    logger.EndLogger();
    return 1;
}

int esDocument::InsertDocument(esDocument* other)
{
    esPageList* list = get_ppl();
    if (!other || other == this || !list || !list->GetActivePage()) return 0;
    // The other document keeps its password: its own stream carries none, and clearing it
    // would let a later save of that document drop its protection.
    zMemory block(4096);
    {
        zArchive ar(&block, 0);
        ar.SetOleDoc(other->GetOleDoc());
        const int written = other->WriteDocument_ForInsert(ar);
        ar.SetOleDoc(nullptr);
        if (!written) return 0;
    }
    esUndoLogger logger(this, kCmdInsertDocument, 1, 0);
    if (!logger.IsOpen()) return 0;
    int read = 0;
    try
    {
        zArchive ar(&block, 1);
        read = ReadDocumentForInsert(ar);
    }
    catch (...)
    {
        // A damaged stream inserts what was read before the damage; the step keeps it.
        read = 0;
    }
    return logger.EndLogger() && read ? 1 : 0;
}
