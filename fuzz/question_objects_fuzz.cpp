// Random bytes read as the stored form of a question object standing in a paragraph: a blank
// (16), a choice box (38) or a choice mark (39), chosen by the first byte. A damaged record must
// raise the memory exception and never crash or leak; what was read must store and read back to
// the same bytes, and its plain text, mark-up and shown answer must come out of it cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/import/ndnode.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "fuzz_object.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
const WORD kQuestionTypes[] = {16, 38, 39};

// The object of the type read from bytes (after the type code); null when they are damaged.
esChrObj* QuestionRead(esPara& para, WORD type, const void* data, size_t size)
{
    std::unique_ptr<esObject> obj(para.CreateObject(type));
    zMemory bytes;
    if (size) bytes.Write(data, static_cast<unsigned>(size));
    try
    {
        zArchive ar(&bytes, 1);
        obj->Serialize(ar, nullptr, 0);
    }
    catch (int)
    {
        return nullptr;
    }
    return static_cast<esChrObj*>(obj.release());
}

void QuestionSeed(const std::string& folder)
{
    int n = 0;
    auto store = [&](BYTE pick, esObject& obj) {
        const std::string stored = StoredObject(obj);
        WriteSeed(folder, n, (char)pick, stored.substr(2));
    };
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esBlankBox blank;
    blank.InitFromText(&sheet, 0, 8, nullptr);
    store(0, blank);
    esChoiBox box;
    box.ConfigBox(u"ABCD", u"BD", 0x2000 | 30);
    store(1, box);
    esChoice mark;
    mark.CreateItem(0, &sheet);
    store(2, mark);
}
} // namespace

FUZZ_SEEDED_BY(QuestionSeed)

FUZZ_INPUT_OF(1, 1u << 16)
{
    const WORD type = kQuestionTypes[data[0] % 3];
    esPara para;
    esChrObj* obj = QuestionRead(para, type, data + 1, size - 1);
    if (!obj) return 0;
    const std::string once = StoredObject(*obj);
    if (once.size() < 2) std::abort();
    std::unique_ptr<esChrObj> back(QuestionRead(para, type, once.data() + 2, once.size() - 2));
    if (!back || StoredObject(*back) != once) std::abort();
    // Standing in a paragraph the object answers its text and mark-up from what it read.
    if (!para.AddChrObj(obj, 0, nullptr))
    {
        delete obj;
        return 0;
    }
    zMemory text;
    {
        zArchive ar(&text, 0);
        obj->GetText(ar);
    }
    ndSheet sheet(0);
    ndLine* line = sheet.new_line(0);
    {
        ndBuff buff(&sheet, line);
        if (obj->isKindOf(esCharEx::ID())) static_cast<esCharEx*>(obj)->MakeEml(&buff, 0);
    }
    if (obj->isKindOf(esChoiBox::ID()))
    {
        auto* box = static_cast<esChoiBox*>(obj);
        box->UpdateChoices();
        box->BuildAnswer(nullptr, 1);
        box->BuildChoices(nullptr);
    }
    return 0;
}
