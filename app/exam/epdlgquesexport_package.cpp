// The question export package: each question laid out in a mini document under the export
// sheet, its parts drawn and encoded, and the pictures, texts and data written to a zip with
// "profile.xml" last. The zip is made in a temporary file of its own and replaces the target
// through the atomic save only once it is complete.
#include "app/exam/epdlgquesexport.h"

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "base/zxml.h"
#include "base/zzip.h"
#include "document/core/eshelper.h"
#include "document/core/esobject.h"
#include "document/doc/esminidoc.h"
#include "document/exam/marks/eqtree.h"
#include "document/exam/marks/esexamitem.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/egimageaide.h"
#include "graphics/render/egmetafile.h"

#include <windows.h>
#include <winsave.h>

#include <cstdio>
#include <string>

namespace
{
// Indexed by the picture format number, in the same order as the labels in FormatLabel; the three
// EMF kinds share one extension.
const WCHAR* const kExtensions[] = {u"emf", u"emf", u"emf", u"wmf", u"bmp", u"jpg", u"gif", u"png", u"tif"};
const WCHAR kCreateFailed[] = u"创建导出文件失败...";

const WCHAR* ExtensionOf(int format)
{
    return format >= 0 && format <= 8 ? kExtensions[format] : nullptr;
}

zwstr EntryName(int number, const WCHAR* leaf)
{
    zwstr name;
    name.Format(u"list/%d/%s", number, leaf);
    return name;
}

zwstr PictureName(int number, const WCHAR* part, const WCHAR* ext)
{
    zwstr leaf;
    leaf.Format(u"%s.%s", part, ext);
    return EntryName(number, leaf.GetString());
}

// A temporary package beside the target that nothing else has: created exclusively under a name
// no earlier run can have left, so a leftover never blocks an export.
std::unique_ptr<zipArchive> CreateTemporary(const zwstr& target, zwstr& path)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt)
    {
        zwstr candidate;
        candidate.Format(u"%s.~%08x.tmp", target.GetString(), (unsigned)(GetTickCount() * 2654435761u + attempt));
        auto zip = std::make_unique<zipArchive>(candidate.GetString());
        if (zip->Create())
        {
            path = candidate;
            return zip;
        }
        // A name that is not in use means creation failed for another reason, such as the folder,
        // and another name would not help; a taken one is worth the next attempt.
        if (GetFileAttributesW(candidate.GetString()) == INVALID_FILE_ATTRIBUTES) return nullptr;
    }
    return nullptr;
}

// The finished package copied over the target in one step: the old target stays whole until
// the copy is on the disk.
int ReplaceTarget(const zwstr& temporary, const zwstr& target)
{
    HANDLE in = CreateFileW(temporary.GetString(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) return 0;
    // The callback copies in blocks of 64 KB: TRUE at the end of the input lets the save go
    // through, FALSE after a failed read or write gives it up.
    const BOOL saved = PlatformAtomicSaveFile(target.GetString(), [&](PlatformAtomicSave& save) -> BOOL {
        char buffer[65536];
        for (;;)
        {
            DWORD got = 0;
            if (!ReadFile(in, buffer, sizeof buffer, &got, nullptr)) return FALSE;
            if (got == 0) return TRUE;
            if (!save.Write(buffer, got)) return FALSE;
        }
    });
    CloseHandle(in);
    return saved ? 1 : 0;
}

// A ".wmf" entry holds Windows-metafile records, converted for the reference device.
HGLOBAL WindowsMetafileBytes(Gdiplus::Metafile* metafile)
{
    HENHMETAFILE emf = eg_gi::ImageAide::CreateEnhMetaFileFrom(metafile);
    if (!emf) return nullptr;
    HDC reference = eg_gui::CreateOleContext(nullptr);
    HMETAFILE wmf = reference ? eg_gui::EmfToWmf(emf, reference, 1) : nullptr;
    if (reference)
        DeleteDC(reference);
    else
        DeleteEnhMetaFile(emf);
    if (!wmf) return nullptr;
    HGLOBAL block = nullptr;
    // Asked without a buffer, GetMetaFileBitsEx returns the size needed; zero leaves block null. A
    // copy that comes back with another size is freed and reported as null.
    if (const UINT size = GetMetaFileBitsEx(wmf, 0, nullptr))
        if ((block = GlobalAlloc(GMEM_MOVEABLE, size)))
        {
            void* data = GlobalLock(block);
            const UINT got = GetMetaFileBitsEx(wmf, size, data);
            GlobalUnlock(block);
            if (got != size)
            {
                GlobalFree(block);
                block = nullptr;
            }
        }
    DeleteMetaFile(wmf);
    return block;
}

// Builds the package's description: count is the number of questions written, and options gives
// one child element per set bit, so 0x5 yields answer and text, each with val "yes". ok becomes 0
// when the document could not be built or serialised, and the text is then empty.
zwstr ProfileText(int count, const WCHAR* ext, WORD options, int& ok)
{
    zXmlDocument xml;
    zXmlElement* root = xml.BeginDocument(u"list", u"55");
    zXmlElement* exportNode = root ? root->AddElement(u"export") : nullptr;
    ok = exportNode != nullptr;
    if (!ok) return zwstr();
    zwstr number;
    number.Format(u"%d", count);
    exportNode->AddAttribute(u"count", number.GetString());
    exportNode->AddAttribute(u"image_type", ext);
    const std::pair<WORD, const WCHAR*> flags[] = {
        {0x0001, u"answer"}, {0x0002, u"explain"}, {0x0008, u"blank"}, {0x0004, u"text"}};
    for (const auto& [bit, name] : flags)
        if (options & bit)
            if (zXmlElement* e = exportNode->AddElement(name)) e->AddAttribute(u"val", u"yes");
    zMemory text(4096);
    ok = xml.GetData(text);
    return ok ? zwstr((const WCHAR*)text.GetData()) : zwstr();
}
} // namespace

// Reads the exam record into memory, rewinds it and parses it into doc under the export sheet.
// Both the preview and the export go through here, so they share the same width, background and
// styles. An exception counts as not loaded.
int epDlgQuesExport::LoadQuestion(esMiniDoc& doc, eqStem* stem)
{
    esExamItem* item = stem ? stem->GetExam() : nullptr;
    if (!item) return 0;
    int loaded = 0;
    try
    {
        zMemory block(256);
        // 15 sets all four part bits: stem, answer, explanation and blank.
        if (!item->GetData(block, 15, 0)) return 0;
        // Opaque white unless changed below. A PNG (format 7) with alpha gets 0, fully
        // transparent, and this takes precedence over a chosen background colour, which is looked
        // up in the chosen scheme.
        DWORD back = 0xFFFFFFFF;
        if (m_setting.bAlpha && m_setting.nFormat == 7)
            back = 0;
        else if (m_setting.dwBackground)
        {
            const esColorScheme* scheme = m_pStyle->m_colorSheet[m_setting.wScheme];
            if (scheme) back = scheme->GetColor(m_setting.dwBackground);
        }
        doc.GetMainTable()->m_dwBackColor = back;
        // The block was just written, so its position goes back to the start before the archive
        // reads. The version comes first and decides whether the rest can be read.
        block.Seek(0, 0);
        zArchive ar(&block, 1);
        const DWORD version = ar.ReadDWord();
        if (esObject::IsCanRead(version, 0))
        {
            doc.Initialize(m_setting.nWidth * 4, 4000, 1);
            doc.SetExamForExport(m_pStyle.get(), ar, version);
            loaded = 1;
        }
        else
            m_strPending.Format(u"%d.%d.%d", (int)(version >> 24), (int)((version >> 16) & 0xFF),
                                (int)((version >> 8) & 0xFF));
    }
    catch (...)
    {
        loaded = 0;
    }
    if (GetSafeHwnd()) InvalidateRect(nullptr, FALSE);
    return loaded;
}

// The margins are scaled by 4 like the layout width in LoadQuestion, so both reach the document in
// the same unit. Formats 0 to 3 are drawn as metafiles, the higher ones as bitmaps at the set
// resolution.
Gdiplus::Image* epDlgQuesExport::MakePicture(esMiniDoc& doc, WORD mask, int frame)
{
    if (doc.CheckExamVisiable(mask) <= 0) return nullptr;
    const esExportSetting& s = m_setting;
    const int left = s.nLeft * 4, top = s.nTop * 4, right = s.nRight * 4, bottom = s.nBottom * 4;
    if (s.nFormat >= 0 && s.nFormat <= 3)
        if (HDC context = eg_gui::CreateOleContext(nullptr))
        {
            Gdiplus::Image* picture = doc.MakeMetafile(s.nFormat, context, left, top, right, bottom, frame);
            DeleteDC(context);
            return picture;
        }
    return doc.MakeBitmap(s.nDpi, s.bAntiAlias, left, top, right, bottom, frame);
}

int epDlgQuesExport::WritePartPicture(esMiniDoc& doc, WORD mask, const std::function<int(const void*, int)>& writer)
{
    esStyleSheet* sheet = doc.GetStyleSheet();
    // The stem picture (mask bit 0x1) is drawn with embedded answers hidden, the other parts with
    // them shown. The sheet is shared with the preview and the parts that follow, so the former
    // state is put back right after drawing.
    const int hidden = sheet->IsHideEmbdedAnswer();
    sheet->HideEmbdedAnswer(mask & 1);
    Gdiplus::Image* picture = MakePicture(doc, mask, 0);
    sheet->HideEmbdedAnswer(hidden);
    if (!picture) return 0;
    HGLOBAL bytes = nullptr;
    // Pictures are not polymorphic: each is deleted as what it is.
    if (picture->GetType() == Gdiplus::ImageTypeMetafile)
    {
        auto* metafile = static_cast<Gdiplus::Metafile*>(picture);
        // Format 3 is the one metafile kind that has to be converted to WMF records first.
        bytes = m_setting.nFormat == 3 ? WindowsMetafileBytes(metafile) : eg_gi::ImageAide::GetImageData(metafile);
        delete metafile;
    }
    else
    {
        auto* bitmap = static_cast<Gdiplus::Bitmap*>(picture);
        bytes = eg_gi::ImageAide::GetBitmapData(bitmap, m_setting.nFormat, m_setting.nQuality, m_setting.bCMYK);
        delete bitmap;
    }
    if (!bytes) return 0;
    int result = 0;
    if (const void* data = GlobalLock(bytes))
    {
        result = writer(data, (int)GlobalSize(bytes));
        GlobalUnlock(bytes);
    }
    GlobalFree(bytes);
    return result;
}

// Adds one question's entries and returns the mask of the parts asked for, which ExportToFile uses
// for the data entry, or 0 when the stem picture could not be written. The text and the other
// pictures are optional: a question without them still counts.
int epDlgQuesExport::AddQuestion(zipArchive& zip, esMiniDoc& doc, int number, const WCHAR* ext)
{
    auto adder = [&](const zwstr& name) {
        return [&zip, name](const void* data, int size) { return zip.AddBinaryFile(name.GetString(), data, size); };
    };
    if (!WritePartPicture(doc, 0x1, adder(PictureName(number, u"question", ext)))) return 0;
    const WORD options = m_setting.wOptions;
    if (options & 0x0004)
    {
        zwstr plain;
        if (doc.GetPlainText(plain) && !plain.IsEmpty())
            zip.AddTextFile(EntryName(number, u"text.txt").GetString(), plain.GetString());
    }
    WORD parts = 0x1;
    const std::pair<WORD, const WCHAR*> pictures[] = {{0x0001, u"answer"}, {0x0002, u"explain"}, {0x0008, u"blank"}};
    for (const auto& [option, part] : pictures)
    {
        if (!(options & option)) continue;
        // Option bits and part masks differ: answer is option 0x1 but part 0x2, explanation is
        // option 0x2 but part 0x4, blank is 0x8 in both, and option 0x4 is the text. Options 0x9
        // thus give parts 0x1 | 0x2 | 0x8 = 0xB.
        const WORD mask = option == 0x0001 ? 0x2 : option == 0x0002 ? 0x4 : 0x8;
        parts |= mask;
        WritePartPicture(doc, mask, adder(PictureName(number, part, ext)));
    }
    return parts;
}

int epDlgQuesExport::ExportToFile(const WCHAR* target)
{
    const WCHAR* ext = ExtensionOf(m_setting.nFormat);
    if (!ext || !target || !*target) return 0;
    CWaitCursor wait;
    const zwstr targetPath(target);
    zwstr temporary;
    std::unique_ptr<zipArchive> zip = CreateTemporary(targetPath, temporary);
    if (!zip)
    {
        esMsgBox(kCreateFailed, MB_ICONINFORMATION);
        return 0;
    }
    int profiled = 0;
    try
    {
        int written = 0;
        for (eqStem* stem : m_stems)
        {
            esMiniDoc doc(0xFF02);
            if (!LoadQuestion(doc, stem)) continue;
            // written goes up once the stem picture is in, so a skipped question leaves no gap in
            // the numbers: the next one takes its place.
            const int parts = AddQuestion(*zip, doc, written + 1, ext);
            if (!parts) continue;
            ++written;
            zMemory data(4096);
            if (stem->GetExam()->GetData(data, (WORD)parts, 1) && data.GetLength() > 0)
                zip->AddBinaryFile(EntryName(written, u"data.bin").GetString(), data.GetData(), (int)data.GetLength());
        }
        int ok = 0;
        const zwstr profile = ProfileText(written, ext, m_setting.wOptions, ok);
        profiled = ok && zip->AddTextFile(u"profile.xml", profile.GetString());
    }
    catch (...)
    {
        profiled = 0;
    }
    // Close is tried when the profile is in; otherwise the archive is discarded. The object is
    // destroyed before ReplaceTarget opens the file, and the temporary file is deleted afterwards
    // whether or not the target was replaced.
    const int closed = profiled && zip->Close();
    if (!closed) zip->Discard();
    zip.reset();
    int done = 0;
    if (closed) done = ReplaceTarget(temporary, targetPath);
    // A package that could not be written (a folder that refuses it, a full disk) is reported like
    // one that could not be put in place: a run that ends in silence has succeeded.
    if (profiled && !done) esMsgBox(kCreateFailed, MB_ICONINFORMATION);
    DeleteFileW(temporary.GetString());
    return done;
}
