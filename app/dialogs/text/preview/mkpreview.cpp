// Writes the sample document the paragraph dialog's preview shows: a mini document whose main
// table holds three paragraphs, the middle one taking the dialog's values, in the sample-file
// form the mini document reads, through the document library's own writers.
//
//   plumera-mkpreview <out.dt> [sample]
//
// The sample "a" (the default) is the indent page's; "b_cn" holds Chinese text mixed with Latin
// words, numbers and punctuation for the Asian typography page; "c" three short paragraphs for
// the background page, whose every paragraph takes the edited block; "ques" the exam style
// dialog's sample questions: a choice question with its options, a fill-in and a true/false.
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
#include "document/tables/esintext.h"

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
// Mixed text: Latin words that may wrap inside, numbers beside Chinese, and punctuation that
// may hang at the line's end.
const char16_t* const kAsianSamples[] = {
    u"示例文字Sample text，排版中的数字123与字母ABC之间的间距随设置而改变。中文标点“引号”和句号。",
    u"这一段落同样显示Asian typography的效果：行首行尾的字符、悬挂标点，以及中文与English之间的空隙2027年。",
};
const char16_t* const kBlockSamples[] = {
    u"The background, the pattern and the frame chosen are drawn behind this paragraph.",
    u"A second paragraph takes the same block, so that a frame around both can be seen.",
    u"The third paragraph ends the sample.",
};

struct Sample
{
    const char* name;
    const char16_t* const* texts;
    int count;
};
const Sample kSampleSets[] = {{"a", kSamples, 3}, {"b_cn", kAsianSamples, 2}, {"c", kBlockSamples, 3}, {"ques", nullptr, 0}};
void AppendText(esPara* para, const char16_t* text)
{
    para->InsertString((const WCHAR*)text, (int)std::u16string(text).size(), 0, -1);
}

// The exam style's objects in their paragraphs: answer boxes, option labels and a blank.
void FillQuestions(esCell* cell, esStyleSheet* sheet)
{
    auto* question = new esPara();
    AppendText(question, u"1. The smallest prime number is ");
    auto* choice = new esChoiBox();
    choice->Create(sheet, 0x1000, u"B", 0);
    question->AppendChrObj(choice);
    AppendText(question, u".");
    cell->Append(question);
    auto* options = new esPara();
    esChoice* previous = nullptr;
    for (const char16_t* option : {u"1    ", u"2    ", u"3    ", u"4"})
    {
        auto* mark = new esChoice();
        mark->CreateItem(0, sheet);
        options->AppendChrObj(mark);
        mark->UpdateNumber(previous);
        previous = mark;
        AppendText(options, option);
    }
    cell->Append(options);
    auto* blank = new esPara();
    AppendText(blank, u"2. Water boils at ");
    auto* box = new esBlankBox();
    box->CreateItem(30, sheet);
    blank->AppendChrObj(box);
    AppendText(blank, u" degrees Celsius at sea level.");
    cell->Append(blank);
    auto* judge = new esPara();
    AppendText(judge, u"3. The Earth goes round the Sun. ");
    auto* mark = new esChoiBox();
    mark->Create(sheet, 0x3000, u"T", 0);
    judge->AppendChrObj(mark);
    cell->Append(judge);
}
} // namespace

int main(int argc, char** argv)
{
    const Sample* sample = nullptr;
    for (const Sample& s : kSampleSets)
        if (argc == 2 ? std::string(s.name) == "a" : argc == 3 && std::string(s.name) == argv[2]) sample = &s;
    if (!sample)
    {
        std::cerr << "usage: plumera-mkpreview <out.dt> [a|b_cn|c|ques]\n";
        return 2;
    }
    esMiniDoc doc;
    esStyleSheet* sheet = doc.GetStyleSheet();
    sheet->CheckMakeFont0();
    doc.Initialize(50000, 2000, 0);
    esCell* cell = doc.GetMainTable()->GetFirstCell();
    cell->RemoveAllItems();
    if (!sample->texts) FillQuestions(cell, sheet);
    for (int i = 0; i < sample->count; ++i)
    {
        const char16_t* text = sample->texts[i];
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
