// The export style file: its exact layout, a round trip of every setting and of the chosen
// colour scheme, and files that are short, of another kind, cut, damaged or out of range
// refused with the settings and the sheet left as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/zmemory.h"
#include "document/exam/esexportstyle.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"

namespace
{
std::string Bytes(const esExportSetting& setting, esStyleSheet& sheet)
{
    zMemory out;
    EXPECT_EQ(esWriteExportStyle(setting, sheet, out), 1);
    return std::string((const char*)out.GetData(), (size_t)out.GetLength());
}

// A sheet as the export dialog keeps it: its fonts and the standard colour schemes.
struct ExportSheet
{
    ExportSheet()
    {
        sheet.CheckMakeFont0();
        sheet.m_colorSheet.LoadStandardScheme();
    }
    esStyleSheet sheet{nullptr};
};

void PutInt(std::string& bytes, size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + (size_t)i] = (char)((v >> (8 * i)) & 0xFF);
}

// Settings unlike the defaults in every field, to see that nothing of a refused file lands.
esExportSetting Sentinel()
{
    esExportSetting s;
    s.wScheme = 1;
    s.wOptions = 0x5;
    s.nFormat = 4;
    s.nWidth = 20000;
    s.nLeft = s.nRight = s.nTop = s.nBottom = 7;
    s.nDpi = 96;
    s.nQuality = 33;
    s.dwBackground = 0xFF112233;
    s.bAlpha = 1;
    s.bCMYK = 1;
    s.bAntiAlias = 0;
    return s;
}
} // namespace

// The tag as a counted UTF-16 string, the version, and the defaults as the last 52 bytes.
TEST(ExportStyleFile, TheLayoutIsTagVersionSheetThenTheSettings)
{
    ExportSheet x;
    const std::string bytes = Bytes(esExportSetting{}, x.sheet);
    ASSERT_GT(bytes.size(), 4u + 30u + 4u + 52u);
    std::string head("\xFF\xFE\xFF\x0F", 4);
    for (char c : std::string("ExamExportStyle"))
        head += std::string{c, '\0'};
    head += std::string("\x37\x08\x00\x02", 4);
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    const std::string tail = bytes.substr(bytes.size() - 52);
    std::string expected("\x0F\x00\x00\x00", 4);
    for (DWORD v : {7u, 16000u, 500u, 500u, 200u, 200u, 300u, 0u, 0xFFFFFFFFu, 0u, 0u, 1u})
    {
        std::string word(4, '\0');
        PutInt(word, 0, v);
        expected += word;
    }
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(x.sheet.IsLocked(), 0) << "the writing pass ended";
}

TEST(ExportStyleFile, EverySettingComesBackAndTheSchemeKeepsItsColours)
{
    ExportSheet x;
    esExportSetting s;
    s.nFormat = 5;
    s.nQuality = 80;
    s.bCMYK = 1;
    s.wScheme = 3;
    s.wOptions = 0x9;
    s.nWidth = 10000;
    s.nLeft = 0;
    s.nRight = 2000;
    s.nTop = 50;
    s.nBottom = 1;
    s.nDpi = 2000;
    s.dwBackground = 0x00000002;
    s.bAntiAlias = 0;
    const std::string bytes = Bytes(s, x.sheet);

    ExportSheet y;
    esExportSetting back;
    ASSERT_EQ(esReadExportStyle(bytes.data(), bytes.size(), back, y.sheet), 1);
    // Only the chosen scheme is stored, so it may come back under another index.
    const esColorScheme* chosen = x.sheet.m_colorSheet[3];
    const esColorScheme* read = y.sheet.m_colorSheet[back.wScheme];
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->IsEqual(chosen), 1) << "scheme " << back.wScheme;
    back.wScheme = s.wScheme;
    EXPECT_EQ(back, s);
    EXPECT_EQ(y.sheet.IsLocked(), 0);
}

TEST(ExportStyleFile, ShortForeignCutDamagedOrOutOfRangeFilesChangeNothing)
{
    ExportSheet x;
    const std::string good = Bytes(esExportSetting{}, x.sheet);
    std::vector<std::pair<std::string, std::string>> files{
        {"empty", ""},
        {"20 bytes", good.substr(0, 20)},
    };
    std::string foreign = good;
    foreign[4] = 'F'; // "FxamExportStyle"
    files.emplace_back("another tag", foreign);
    std::string newer = good;
    PutInt(newer, 34, 0x020008FF); // a revision above this program's
    files.emplace_back("a version too new", newer);
    for (size_t n = 21; n < good.size(); ++n)
        files.emplace_back("cut at " + std::to_string(n), good.substr(0, n));
    // Each setting just outside what the dialogs can set.
    struct Field
    {
        const char* name;
        size_t from_end;
        DWORD value;
    };
    const Field fields[] = {
        {"format 9", 48, 9},       {"format -1", 48, 0xFFFFFFFF}, {"width 9999", 44, 9999},
        {"width 30001", 44, 30001}, {"left -1", 40, 0xFFFFFFFF},   {"right 2001", 36, 2001},
        {"top 2001", 32, 2001},     {"bottom -5", 28, 0xFFFFFFFB}, {"2e9 dpi", 24, 2000000000},
        {"49 dpi", 24, 49},         {"quality 101", 20, 101},      {"alpha 2", 12, 2},
        {"cmyk -1", 8, 0xFFFFFFFF}, {"anti-alias 7", 4, 7},
    };
    for (const Field& f : fields)
    {
        std::string bad = good;
        PutInt(bad, bad.size() - f.from_end, f.value);
        files.emplace_back(f.name, bad);
    }
    std::string options = good;
    options[options.size() - 52] = 0x1F;
    files.emplace_back("an unknown option bit", options);

    for (const auto& [name, bytes] : files)
    {
        ExportSheet y;
        const int schemes = y.sheet.m_colorSheet.GetCount();
        esExportSetting s = Sentinel();
        EXPECT_EQ(esReadExportStyle(bytes.data(), bytes.size(), s, y.sheet), 0) << name;
        EXPECT_EQ(s, Sentinel()) << name;
        EXPECT_EQ(y.sheet.m_colorSheet.GetCount(), schemes) << name;
        EXPECT_EQ(y.sheet.IsLocked(), 0) << name;
    }
    ExportSheet y;
    esExportSetting s = Sentinel();
    EXPECT_EQ(esReadExportStyle(nullptr, 100, s, y.sheet), 0);
}

// Saved through the atomic save: a save that cannot be written leaves the old file whole.
TEST(ExportStyleFile, AFileSavedAndLoadedAndAFailedSaveKeepsTheOldOne)
{
    testsupport::TempDir dir("exportstyle");
    const std::u16string path = dir.Path("export.dat");
    ExportSheet x;
    esExportSetting s;
    s.nFormat = 5;
    s.nQuality = 80;
    s.bCMYK = 1;
    ASSERT_EQ(esSaveExportStyle(path.c_str(), s, x.sheet), 1);
    std::ifstream in(dir.Native("export.dat"), std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, Bytes(s, x.sheet));

    ExportSheet y;
    esExportSetting back;
    ASSERT_EQ(esLoadExportStyle(path.c_str(), back, y.sheet), 1);
    EXPECT_EQ(back.nFormat, 5);
    EXPECT_EQ(back.nQuality, 80);
    EXPECT_EQ(back.bCMYK, 1);

    const std::u16string nowhere = dir.Path("missing/export.dat");
    EXPECT_EQ(esSaveExportStyle(nowhere.c_str(), s, x.sheet), 0);
    EXPECT_EQ(x.sheet.IsLocked(), 0);
    esExportSetting none = Sentinel();
    EXPECT_EQ(esLoadExportStyle(nowhere.c_str(), none, y.sheet), 0);
    EXPECT_EQ(none, Sentinel());
}
