// Random bytes as one question record of an exam-data block (the paragraph count, the sheet's
// version, the sheet and the paragraphs), as the clipboard and drops of other programs hand it
// to the question reader: a damaged record must raise the memory exception or read cleanly,
// never crash or leak, and a record that reads must write its paragraphs again. The same bytes
// go in as a bank row's body and answer, a phrase record and a dictionary entry. The seeds hold
// a fill-in blank with content and one in the older form without content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/exam/bank/esqitem.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "document/exam/esphrase.h"
#include "document/exam/esques.h"
#include "document/exam/marks/esexamitem.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esequbox.h"
#include "document/text/eslinebox.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
// A box whose lines are paragraphs, for the seed's question.
class SeedBox : public esLineBox
{
public:
    SeedBox() { m_wType = ES_BOX_CELL; }
    esObject* CreateObject(WORD) const override { return new esPara(); }
};

// The flags word that finds the plain object in the written record.
const WORD kOldBlankMark = 0x5A28;

// A question of three paragraphs (head, answer, explanation) written from its head, as a copy
// writes it.
void SeedQuestion(const std::string& corpus)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    SeedBox box;
    const int natures[] = {8, 9, 10};
    const char16_t* texts[] = {u"Q (A)", u"A", u"x_y"};
    esPara* paras[3];
    for (int i = 0; i < 3; i++)
    {
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        style->SetNature(natures[i]);
        if (i == 0) style->SetExamHead(1);
        paras[i] = new esPara();
        paras[i]->InsertString(texts[i], (int)std::char_traits<char16_t>::length(texts[i]), 0, 0);
        box.Append(paras[i]);
        paras[i]->SetStyleIdx((WORD)sheet.m_paraSheet.GetIndex(style));
    }
    // A blank holding "42" and a plain object whose stored form is the older blank's.
    auto* blank = new esBlankBox();
    blank->InitFromText(&sheet, 0, 6, nullptr);
    if (blank->First() && blank->First()->GetFirst()) blank->First()->GetFirst()->InsertString(u"42", 2, 0, 0);
    paras[2]->AddChrObj(blank, 1, nullptr);
    auto* plain = new esWordObj();
    plain->SetStyle(kOldBlankMark);
    paras[2]->AddChrObj(plain, 3, nullptr);
    esQues* ques = sheet.m_quesSheet.MakeExam(paras[0]);
    paras[2]->BindQues(ques);
    paras[1]->BindQues(ques);
    paras[0]->BindQues(ques);
    zMemory m;
    {
        zArchive ar(&m, 0);
        if (!paras[0]->WriteExam(ar, &sheet)) std::abort();
    }
    WriteWholeFile(corpus + "/question", m.GetData(), (size_t)m.GetLength());
    // The plain object's type code written as a blank's: the older form.
    std::string old((const char*)m.GetData(), (size_t)m.GetLength());
    const char mark[] = {(char)(kOldBlankMark & 0xFF), (char)(kOldBlankMark >> 8)};
    size_t at = old.find(std::string(mark, sizeof mark));
    while (at != std::string::npos && !(at >= 4 && old[at - 4] == 35 && old[at - 3] == 0))
        at = old.find(std::string(mark, sizeof mark), at + 1);
    if (at == std::string::npos) std::abort();
    old[at - 4] = 16;
    WriteWholeFile(corpus + "/question-older-blank", old.data(), old.size());
}
} // namespace

FUZZ_SEEDED_BY(SeedQuestion)

// The same bytes as a phrase record (a dictionary entry's data) and as an entry to import: each
// reads within its length or is refused, and a phrase that reads writes a record that reads
// back the same.
void AsPhraseAndEntry(const uint8_t* data, size_t size)
{
    esFontManager fonts;
    fonts.GetFontIndex(u"Serif Sample");
    esPhrase phrase(u"key");
    if (phrase.SetData(data, (int)size, &fonts))
    {
        zMemory record;
        zArchive ar(&record, 0);
        const int written = phrase.GetData(ar, 0);
        ar.Close();
        if (written)
        {
            esPhrase back;
            if (!back.SetData(record.GetData(), (int)record.GetLength(), &fonts)) std::abort();
            if (back.m_strText.Compare(phrase.m_strText.GetString()) != 0 || back.m_wFlags != phrase.m_wFlags) std::abort();
        }
        phrase.CheckText();
    }
    esDict dict(u"fuzz", 0, 0);
    dict.Add(u"key");
    dict.Import(data, (int)size, 1);
    for (int i = 0; i < dict.GetCount(); ++i)
        if (dict.GetEntrySize(i) <= 0) std::abort();
}

// The bytes as a bank row's body, and split in two as body and answer.
void AsBankRow(const uint8_t* data, size_t size)
{
    esQExam exam;
    const size_t half = size / 2;
    if (half) exam.m_body.Write(data, (unsigned)half);
    if (size > half) exam.m_answer.Write(data + half, (unsigned)(size - half));
    exam.m_body.Seek(0, 0);
    exam.m_answer.Seek(0, 0);
    esExamItem item;
    if (item.LoadFromExam(exam, 1))
    {
        zwstr plain;
        item.GetPlainText(plain);
    }
}

FUZZ_INPUT_OF(0, 1u << 16)
{
    AsPhraseAndEntry(data, size);
    AsBankRow(data, size);
    zMemory bytes;
    if (size) bytes.Write(data, (unsigned)size);
    bytes.Seek(0, 0);
    esExamItem item;
    int read = 0;
    try
    {
        zArchive ar(&bytes, 1);
        const WORD count = ar.ReadWord();
        read = item.LoadFromData(ar, count);
    }
    catch (int)
    {
        // Damage raises the memory exception: the record is refused whole.
        read = 0;
    }
    // The reader's sheet is free again for the next record.
    if (item.GetStyleSheet()->IsLocked()) std::abort();
    if (!read) return 0;
    // What was read writes again.
    esStyleSheet* sheet = item.GetStyleSheet();
    if (!sheet->BeginSerilize(5, esStyleSheet::kCurrentVersion)) std::abort();
    zMemory out;
    {
        zArchive ar(&out, 0);
        for (int i = 0; i < item.GetParagraphCount(); i++) item.GetParagraph(i)->SerializeExam(ar, sheet);
    }
    sheet->EndSerilize();
    return 0;
}
