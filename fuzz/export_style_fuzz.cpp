// Random bytes as an export style file, read the way the question export dialog loads one: a
// file that is refused must leave the settings and the sheet as they were, one that is taken
// must hold only values the dialogs can set and must save and read again to the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/zmemory.h"
#include "document/exam/esexportstyle.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"

namespace
{
void PrepareSheet(esStyleSheet& sheet)
{
    sheet.CheckMakeFont0();
    sheet.m_colorSheet.LoadStandardScheme();
}

esExportSetting Sentinel()
{
    esExportSetting s;
    s.wScheme = 2;
    s.nFormat = 4;
    s.nDpi = 77;
    s.dwBackground = 0xFF445566;
    return s;
}

void Seed(const std::string& corpus, const char* name, const esExportSetting& setting)
{
    esStyleSheet sheet(nullptr);
    PrepareSheet(sheet);
    zMemory out;
    if (esWriteExportStyle(setting, sheet, out)) WriteWholeFile(corpus + "/" + name, out.GetData(), out.GetLength());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (corpus.empty()) return 0;
    Seed(corpus, "defaults", esExportSetting{});
    esExportSetting jpeg;
    jpeg.nFormat = 5;
    jpeg.nQuality = 80;
    jpeg.bCMYK = 1;
    jpeg.wScheme = 4;
    Seed(corpus, "cmyk-jpeg", jpeg);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    esStyleSheet sheet(nullptr);
    PrepareSheet(sheet);
    const int schemes = sheet.m_colorSheet.GetCount();
    esExportSetting setting = Sentinel();
    if (!esReadExportStyle(data, size, setting, sheet))
    {
        if (!(setting == Sentinel()) || sheet.m_colorSheet.GetCount() != schemes || sheet.IsLocked()) abort();
        return 0;
    }
    if (!setting.IsInRange() || sheet.IsLocked()) abort();
    zMemory again;
    if (!esWriteExportStyle(setting, sheet, again)) abort();
    esStyleSheet other(nullptr);
    PrepareSheet(other);
    esExportSetting back;
    if (!esReadExportStyle(again.GetData(), (size_t)again.GetLength(), back, other)) abort();
    // The scheme may come back under another index; everything else as it was.
    back.wScheme = setting.wScheme;
    if (!(back == setting)) abort();
    return 0;
}
