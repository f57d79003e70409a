// A new user opens files that are not the program's documents through Ctrl+O: a UTF-8 text file
// with Chinese and Latin lines opens with one paragraph a line and shows its first line on the
// page; 3,000 random bytes named like a document are refused with the damaged-file message that
// names the file, and nothing opens; a .docx made by python3-docx opens with a message that
// names the file and says what of its body was left out.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <random>
#include <string>

#include "app/shell/epdoc.h"
#include "base/zstring.h"
#include "document/core/eshelper.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"

using scenario::Scenario;

namespace
{
// The message's text as the program's string table gives it, filled in.
template <class... Args> std::u16string Message(WORD number, Args... args)
{
    eString format(number);
    zwstr text;
    text.Format(format, args...);
    return std::u16string(text.GetString());
}
} // namespace

TEST_F(Scenario, OddFiles)
{
    ASSERT_TRUE(Start());

    // A text file: its lines become paragraphs, the page shows the first one.
    user.Documents(); // the folder, made on first use
    user.dir.Write("documents/lines.txt", "Latin \xE4\xB8\xAD\xE6\x96\x87 first line\n"
                                          "\xE7\xAC\xAC\xE4\xBA\x8C\xE8\xA1\x8C second\n"
                                          "third line\n");
    epDoc* text = OpenWithoutAMessage(UserFile("lines.txt"));
    ASSERT_NE(text, nullptr) << "the text file did not open";
    EXPECT_EQ(Text(text), u"Latin \u4E2D\u6587 first line\n\u7B2C\u4E8C\u884C second\nthird line");
    EXPECT_EQ(std::u16string(text->GetTitle()), u"lines.txt");
    EXPECT_FALSE(text->IsModified());
    const ui::Image shot = Shot("text-file");
    const RECT line = FirstLineOnFrame(text);
    ASSERT_LT(line.left, line.right) << "the first paragraph is not laid out on the view";
    EXPECT_GT(InkIn(shot, line).dark, 20) << "no dark text pixels inside the first line's box";

    // Random bytes named like a document: the damaged-file message with the name, nothing opens.
    std::mt19937 random(3000);
    std::string noise(3000, '\0');
    for (char& b : noise)
        b = (char)(random() & 0xFF);
    noise[0] = 'r'; // never the document magic's zero byte
    user.dir.Write("documents/noise.qrd", noise);
    const int documents = DocumentCount();
    size_t boxes = session.MessageBoxTexts().size();
    EXPECT_EQ(Open(UserFile("noise.qrd")), nullptr) << "random bytes opened as a document";
    EXPECT_EQ(DocumentCount(), documents);
    ASSERT_EQ(session.MessageBoxTexts().size(), boxes + 1) << "one message for the refused file";
    // The box may set the text off with a margin of its own.
    EXPECT_NE(session.MessageBoxTexts().back().find(Message(7041, u"noise.qrd")), std::u16string::npos)
        << "not the damaged-file message naming the file";
    EXPECT_EQ(ActiveDocument(), text) << "the text document stays the active one";

    // A .docx: its paragraphs and its table arrive, without a word to the user.
    const std::string docx = UserFile("letter.docx");
    ASSERT_EQ(RunPython("import docx, sys\n"
                        "d = docx.Document()\n"
                        "d.add_paragraph('First paragraph')\n"
                        "d.add_paragraph('Second')\n"
                        "d.add_table(rows=2, cols=2).cell(0, 0).text = 'cell'\n"
                        "d.save(sys.argv[1])\n",
                        "make-letter.py", {docx}),
              0)
        << "python3-docx (scripts/install-deps) made no .docx";
    epDoc* letter = OpenWithoutAMessage(docx);
    ASSERT_NE(letter, nullptr) << "the .docx did not open";
    EXPECT_FALSE(letter->IsModified());
    const std::vector<esPara*> paragraphs = Paragraphs(letter);
    ASSERT_GE(paragraphs.size(), 3u);
    auto textOf = [](esPara* p) {
        std::u16string t;
        for (int i = 0; i < p->length(); i++)
            if (p->GetAt(i) >= 0x20) t += p->GetAt(i);
        return t;
    };
    EXPECT_EQ(textOf(paragraphs[0]), u"First paragraph");
    EXPECT_EQ(textOf(paragraphs[1]), u"Second");
    // The table hangs at the end of a paragraph of its own.
    esTableAnchor* anchor = nullptr;
    for (esPara* p : paragraphs)
        for (int i = 0; !anchor && i < p->length(); i++)
            if (esChrObj* obj = p->GetChrObj(i); obj && obj->isKindOf(esTableAnchor::ID()))
                anchor = static_cast<esTableAnchor*>(obj);
    ASSERT_TRUE(anchor && anchor->GetTable()) << "the .docx's table did not arrive";
    esTable* table = anchor->GetTable();
    ASSERT_EQ(table->GetColCount(), 2);
    ASSERT_EQ(table->GetRowCount(), 2);
    const ui::Image page = Shot("docx");
    const RECT first = FirstLineOnFrame(letter);
    ASSERT_LT(first.left, first.right) << "the first paragraph is not laid out on the view";
    EXPECT_GT(InkIn(page, first).dark, 20) << "no text pixels in the .docx's first line";
    esCell* topLeft = table->GetFirstCell();
    auto* cellText = topLeft ? dynamic_cast<esPara*>(topLeft->GetFirst()) : nullptr;
    ASSERT_NE(cellText, nullptr);
    EXPECT_EQ(textOf(cellText), u"cell");
    const RECT cellLine = LineOnFrame(cellText);
    ASSERT_LT(cellLine.left, cellLine.right) << "the table's first cell is not laid out";
    EXPECT_GT(InkIn(page, cellLine).dark, 3) << "no text pixels inside the table's first cell";
    // The last cell is empty: along the middle of its line, left of it, only the table's
    // vertical grid lines are dark (the left edge and the line between the columns).
    esCell* last = table->GetLastCell();
    auto* lastText = last ? dynamic_cast<esPara*>(last->GetFirst()) : nullptr;
    ASSERT_NE(lastText, nullptr);
    const RECT lastLine = LineOnFrame(lastText);
    ASSERT_LT(lastLine.left, lastLine.right) << "the table's last cell is not laid out";
    const int y = (lastLine.top + lastLine.bottom) / 2;
    int lines = 0;
    bool inLine = false;
    for (int x = std::max<int>(cellLine.left - 40, 0); x < lastLine.left; x++)
    {
        const bool dark = InkIn(page, RECT{x, y, x + 1, y + 1}).dark > 0;
        if (dark && !inLine) lines++;
        inLine = dark;
    }
    EXPECT_GE(lines, 2) << "no grid lines left of the table's last cell";

    EXPECT_EQ(Finish(), 0);
}
