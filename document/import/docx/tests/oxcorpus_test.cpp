// Real packages made at test time from Debian's packages: python3-docx's default document,
// pandoc's reference package and pandoc's .docx of the GPL-3 text base-files ships. Each imports,
// and what the reader took of styles, the font table and numbering equals python3-docx's reading
// of the same file. Without those tools the suite is skipped.
#include <gtest/gtest.h>
#include "base/zencoder.h"
#include "base/zxml.h"
#include "base/zzip.h"
#include "document/doc/esdocument.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/oxbase.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxprgstyle.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/style/esparastyle.h"
#include "document/import/docx/tests/ox_shell.h"
#include "testsupport/testsupport.h"
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// An absolute path, because Exists checks it as a file before any command is run with it.
const char* const kPython = "/usr/bin/python3";
const char* const kGpl = "/usr/share/common-licenses/GPL-3";

// What python3-docx reads of a package: "S type id name", "F face", "N numId" a line.
const char* const kReadScript = R"(import sys
import docx
from docx.oxml.ns import qn
from lxml import etree
d = docx.Document(sys.argv[1])
for s in d.styles.element.findall(qn('w:style')):
    n = s.find(qn('w:name'))
    print('S', s.get(qn('w:type')) or '', s.get(qn('w:styleId')) or '', '' if n is None else n.get(qn('w:val')), sep='\t')
for p in d.part.package.iter_parts():
    if str(p.partname) == '/word/fontTable.xml':
        for f in etree.fromstring(p.blob).findall(qn('w:font')):
            print('F', f.get(qn('w:name')) or '', sep='\t')
try:
    numbering = d.part.numbering_part.element
except Exception:
    numbering = None
if numbering is not None:
    defined = set()
    for e in numbering:
        if e.tag == qn('w:abstractNum'):
            defined.add(e.get(qn('w:abstractNumId')))
        elif e.tag == qn('w:num'):
            a = e.find(qn('w:abstractNumId'))
            if a is not None and a.get(qn('w:val')) in defined and e.get(qn('w:numId')) != '0':
                print('N', e.get(qn('w:numId')), sep='\t')
)";

// An empty file counts as missing. Shell redirection creates its target even when the command
// fails, so presence alone would prove nothing.
bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

using oxtest::Capture;
using oxtest::Shell;

// Style ids, names and paths arrive as UTF-8 bytes from the script's output, while the reader's
// lookups take UTF-16.
std::u16string Wide(const std::string& utf8)
{
    return zEncoder::Utf8ToUnicode(utf8.c_str());
}

// Sets, so an id that a package defines twice counts once.
struct Reading
{
    std::set<std::string> paraIds, charIds, faces, numIds;
    // Filled for paragraph styles only, the one kind whose names are checked through the nature
    // they give a style.
    std::map<std::string, std::string> names; // paragraph style id -> name
};

Reading PythonReading(const std::string& script, const std::string& file)
{
    Reading r;
    // The script prints one record a line with tabs between the fields, so names may contain
    // blanks.
    std::istringstream lines(Capture(std::string(kPython) + " " + script + " " + file));
    std::string line;
    while (std::getline(lines, line))
    {
        // Splitting with getline keeps empty fields in the middle but drops one at the end: a
        // paragraph style without a name gives three fields, not four.
        std::vector<std::string> f;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t')) f.push_back(field);
        // Styles without an id are left out, since no lookup could ask for them. Table and
        // numbering styles pass this test but match neither branch inside.
        if (f.size() >= 3 && f[0] == "S" && !f[2].empty())
        {
            if (f[1] == "paragraph")
            {
                r.paraIds.insert(f[2]);
                // The name is the fourth field and is missing when it was empty, as described
                // above.
                r.names[f[2]] = f.size() > 3 ? f[3] : "";
            }
            else if (f[1] == "character")
                r.charIds.insert(f[2]);
        }
        else if (f.size() >= 2 && f[0] == "F" && !f[1].empty())
            r.faces.insert(f[1]);
        else if (f.size() >= 2 && f[0] == "N")
            r.numIds.insert(f[1]);
    }
    return r;
}

// The packages are made once for the whole suite and shared by its tests. Without the tools the
// list stays short, and SetUp turns that into a skip instead of a failure.
class DocxCorpus : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Both objects are made before the tools are looked for, because SetUp reads the list even
        // after the early return.
        folder = new testsupport::TempDir("docxcorpus");
        files = new std::vector<std::string>;
        // The checks run from left to right, so Python is not started when its file is absent.
        if (!Exists(kPython) || Shell(std::string(kPython) + " -c 'import docx'") != 0 || Shell("pandoc --version") != 0)
            return;
        const std::string script = folder->Native("read.py");
        // The stream is a temporary, so the script is written out and closed at the end of this
        // statement, before a command can run it.
        std::ofstream(script) << kReadScript;
        // end="" keeps the line break out of the output, which is used as a path as it stands.
        const std::string fromPython = Capture(std::string(kPython) +
                                               " -c 'import docx, os; print(os.path.join(os.path.dirname("
                                               "docx.__file__), \"templates\", \"default.docx\"), end=\"\")'");
        const std::string reference = folder->Native("reference.docx");
        const std::string gpl = folder->Native("gpl-3.docx");
        // When pandoc fails, this leaves an empty reference.docx behind, which Exists then
        // refuses.
        std::system(("pandoc --print-default-data-file reference.docx > " + reference + " 2>/dev/null").c_str());
        Shell(std::string("pandoc -f markdown -t docx -o ") + gpl + " " + kGpl);
        // The order matters: python3-docx's default document comes first, and the last test takes
        // it with front().
        for (const std::string& f : {fromPython, reference, gpl})
            if (Exists(f)) files->push_back(f);
    }
    static void TearDownTestSuite()
    {
        delete files;
        delete folder;
    }
    void SetUp() override
    {
        // All three packages or none: with one missing the whole suite is skipped, so front() and
        // the loop over the files always see the full list.
        if (files->size() < 3) GTEST_SKIP() << "python3-docx and pandoc make the corpus (" << files->size() << " made)";
    }

    // Static, because gtest builds a new fixture object for each test while the packages have to
    // outlast them all.
    static testsupport::TempDir* folder;
    static std::vector<std::string>* files;
};
testsupport::TempDir* DocxCorpus::folder = nullptr;
std::vector<std::string>* DocxCorpus::files = nullptr;

// Reads the part's root into the context with the reader; 1 when the part was there and read.
int ReadRoot(oxContext& context, const WCHAR* name, int (oxContext::*reader)(const zXmlElement*))
{
    // The parsed part lives only for this call, so the reader has to take what it needs before it
    // returns.
    zXmlDocument document;
    // A missing part gives 0, as does a part without a root element; callers decide whether the
    // part was optional.
    if (context.LoadPart(name, document) != 1) return 0;
    // The document's children may include nodes other than elements, so the first element is taken
    // as the root.
    for (const zXmlNode* n = document.FirstChild(); n; n = n->NextSibling())
        if (n->isOf(zXmlElement::ID())) return (context.*reader)(static_cast<const zXmlElement*>(n));
    return 0;
}

// Each file is first imported as a whole, then its styles, fonts and numbering are read into a
// fresh context and compared with the script's reading of the same file.
TEST_F(DocxCorpus, EachPackageImportsAndReadsAsPythonDocxReadsIt)
{
    oxInitNameTables();
    const std::string script = folder->Native("read.py");
    for (const std::string& file : *files)
    {
        // Names the package in a failure, as the same checks run for all three.
        SCOPED_TRACE(file);
        zipArchive zip(Wide(file).c_str());
        ASSERT_EQ(1, zip.Open());
        {
            // The full import has its own scope, so its document is gone before the parts are read
            // again into a new one.
            esDocument doc(nullptr);
            EXPECT_EQ(1, esOxmlReader(doc).ReadDocument(&zip));
            ASSERT_NE(nullptr, doc.get_ppl()->GetFirstPage());
        }

        const Reading expected = PythonReading(script, file);
        // Without output from the script the loops below would have nothing to check, so an empty
        // reading has to fail here.
        EXPECT_FALSE(expected.paraIds.empty());
        esDocument doc(nullptr);
        oxContext context(&doc, &zip);
        // The results of the font table and the numbering are not checked, since a package may
        // lack either part; the styles are required.
        ReadRoot(context, u"word/fontTable.xml", &oxContext::ReadFonts);
        ReadRoot(context, u"word/numbering.xml", &oxContext::ReadNumbering);
        ASSERT_EQ(1, ReadRoot(context, u"word/styles.xml", &oxContext::ReadStyles));
        oxStyles* styles = context.GetStyles();

        // Equal counts, together with each expected id being found, mean that the reader took
        // neither too few styles nor too many.
        EXPECT_EQ((int)expected.paraIds.size(), styles->GetParaStyleCount());
        for (const std::string& id : expected.paraIds)
            EXPECT_NE(&styles->defaults, context.FindParaStyle(Wide(id).c_str())) << id;
        // An unknown id is answered with the default run, not with null, so found means a
        // different address than defaultRun.
        EXPECT_EQ((int)expected.charIds.size(), styles->GetCharStyleCount());
        for (const std::string& id : expected.charIds)
            EXPECT_NE(&styles->defaultRun, context.FindCharStyle(Wide(id).c_str())) << id;
        // Names reach the styles through what they make of them: headings and titles.
        for (const auto& [id, name] : expected.names)
        {
            // FindParaStyle does not answer null for an unknown id but gives the defaults, so the
            // result can be used directly.
            esParaStyle* style = context.FindParaStyle(Wide(id).c_str())->GetParaStyle(&context);
            ASSERT_NE(nullptr, style) << id;
            // Exactly "heading " and one digit from 1 to 9; "heading 10" has ten characters and is
            // left out.
            if (name.size() == 9 && name.compare(0, 8, "heading ") == 0 && name[8] >= '1' && name[8] <= '9')
            {
                // Levels 1 and 2 share nature 1 and the deeper ones have nature 2: "heading 2"
                // gives 1, "heading 3" gives 2.
                EXPECT_EQ(name[8] <= '2' ? 1 : 2, style->GetNature()) << name;
            }
            else if (name == "Title" || name == "Subtitle" || name == "title" || name == "subtitle")
            {
                EXPECT_EQ(3, style->GetNature()) << name;
            }
        }
        for (const std::string& face : expected.faces)
            EXPECT_NE(nullptr, context.FindFont(Wide(face).c_str())) << face;
        for (const std::string& numId : expected.numIds)
            EXPECT_NE(nullptr, context.GetNumbering(std::stoi(numId))) << numId;
        zip.Discard();
    }
}

TEST_F(DocxCorpus, TheFirstHeadingOfTheDefaultDocumentIsAHeadingOfNatureOne)
{
    oxInitNameTables();
    // The front of the list is python3-docx's default document, the first one SetUpTestSuite adds.
    zipArchive zip(Wide(files->front()).c_str());
    ASSERT_EQ(1, zip.Open());
    esDocument doc(nullptr);
    oxContext context(&doc, &zip);
    ASSERT_EQ(1, ReadRoot(context, u"word/styles.xml", &oxContext::ReadStyles));
    oxPrgStyle* heading = context.FindParaStyle(u"Heading1");
    // Checked first, because the defaults also give a paragraph style and an unknown id would
    // otherwise fail only further down, with a less clear message.
    ASSERT_NE(&context.GetStyles()->defaults, heading);
    ASSERT_NE(nullptr, heading->GetParaStyle(&context));
    EXPECT_EQ(1, heading->GetParaStyle(&context)->GetNature());
    // The level is checked only here; the test over all packages looks at the nature alone.
    EXPECT_EQ(1, heading->GetParaStyle(&context)->GetLevel());
    zip.Discard();
}
} // namespace
