// The document file (.qrd): reading and writing the whole file, the body, opening by path and
// plain-text import.
//
// Layout: 8 magic bytes (00 "QUARTZO"), the version DWORD, the header flags DWORD, then the
// int32 password length L (0: the body follows in plain; else a 16-byte digest, a check value
// and L scrambled bytes), the body, and a trailer of the end position and FF FF FF FF.
//
// A file is outside input: every length is checked against the bytes left before anything is
// allocated, and damage raises the memory exception, which ends the read with result 1. A read
// never ends short with success: a document read in part would later be saved over the file.
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "base/zencoder.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "base/zwipe.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/doc/esbasedoc_old.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmd5.h"
#include "document/doc/eshomework.h"
#include "document/core/epinput.h"
#include "platform/win32/include/winsave.h"
#include "platform/win32/include/wintext.h"

const BYTE esBaseDoc::kMagic[8] = {0x00, 'Q', 'U', 'A', 'R', 'T', 'Z', 'O'};

namespace
{
const DWORD kVerCurrent = esStyleSheet::kCurrentVersion;
// Versions at which the body changed (major.minor.build.revision).
const DWORD kVerOld164 = 0x01060509;
const DWORD kVerOld166 = 0x0106070B;
const DWORD kVerFrameRate = 0x01060609;
const DWORD kVerDocFlagsEarly = 0x01090124;
const DWORD kVerExamTemplatesFrom = 0x01080316;
const DWORD kVerExamTemplatesTo = 0x01090326;
const DWORD kVerMastersInSheet = 0x01080621;
const DWORD kVerManagerTwice = 0x0107000D;
const DWORD kVerDropAfterPages = 0x01090528;
const DWORD kVerBlankList1 = 0x02000836;
const DWORD kVerBlankList2 = 0x02000837;
// The version some files carry by mistake, and the one they were written as.
const DWORD kVerMislabelled = 0x01070614;
const DWORD kVerMislabelledAs = 0x01070613;

const int kSaveWaitMs = 5000;
const UINT kTextPageKind = 0x2001;
const DWORD kSheetMaskBody = 0xF311FFFF;
const DWORD kSheetMaskInsert = 0xF10FFFF;
// A file shorter than this cannot hold a header and a payload.
const LONG kMinFileLength = 24;

// The bytes the archive's store holds after its position.
LONG BytesLeft(zArchive& ar)
{
    zBaseBuffer* store = ar.GetBufferObj();
    if (!store) return 0;
    LONG left = store->GetLength() - store->GetPosition();
    return left > 0 ? left : 0;
}

// The blank list at the end of the body: written empty; on reading, an empty one is accepted
// and a stored scheme (whose form this reader does not know) ends the read as damaged.
void SerializeBlankList(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt32(0);
        return;
    }
    if (ar.ReadInt32() > 0) zApiThrowMemoryException();
}

// The body's texts in stored order.
const int kStoredTextOrder[ES_DOC_TEXTS] = {ES_DOC_ACCOUNT, ES_DOC_TITLE,  ES_DOC_TOPIC, ES_DOC_KEYWORDS,
                                            ES_DOC_REMARK,  ES_DOC_AUTHOR, ES_DOC_EMAIL, ES_DOC_SECTION};
} // namespace

DWORD esBaseDoc::BeginSave(enmSMode mode)
{
    if (!m_sheet.BeginSerilize(mode, kVerCurrent)) return 0;
    // The pages mark their format pages, so the sheet writes those and their masters.
    m_pPageList->CollectStyles(&m_sheet);
    m_sheet.CollectDocStyles(0xF0000000);
    m_pageNumber.CollectStyles(&m_sheet);
    return m_sheet.version();
}

int esBaseDoc::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        for (BYTE b : kMagic)
            ar.WriteByte(b);
        DWORD version = BeginSave(3);
        if (!version) return ES_DOC_FAILED;
        UINT result;
        try
        {
            ar.WriteDWord(version);
            ar.WriteDWord(m_dwHeaderFlags);
            result = OnWriteDocument(ar);
        }
        catch (int)
        {
            result = ES_DOC_FAILED;
        }
        EndSave();
        return (int)result;
    }

    BYTE magic[sizeof(kMagic)];
    if (ar.Read(magic, sizeof(magic)) != (LONG)sizeof(magic) || memcmp(magic, kMagic, sizeof(magic)) != 0)
        return ES_DOC_BAD_MAGIC;
    // Holding Ctrl while a file opens asks the style readers to correct what they read; the
    // switch belongs to this read only.
    esStyleSheet::m_bCorrectMode = (GetAsyncKeyState(VK_CONTROL) & 0x8000) ? 1 : 0;
    UINT result = ES_DOC_FAILED;
    try
    {
        DWORD version = ar.ReadDWord();
        if (version == kVerMislabelled &&
            esMsgBox(u"此文档版本号 V1.7.8 可能不正确, 尝试按 V1.7.7 格式打开?", MB_YESNO | MB_ICONQUESTION) == IDYES)
            version = kVerMislabelledAs;
        if (!esObject::IsCanRead(version, 1)) return ES_DOC_REFUSED_VERSION;
        m_dwHeaderFlags = ar.ReadDWord() & ~ES_HDR_TRANSIENT;
        if (m_sheet.BeginSerilize(4, version))
        {
            try
            {
                result = OnReadDocument(ar);
            }
            catch (int)
            {
                result = ES_DOC_FAILED;
            }
            m_sheet.EndSerilize();
        }
    }
    catch (int)
    {
        result = ES_DOC_FAILED;
    }
    esStyleSheet::m_bCorrectMode = 0;
    if (result == ES_DOC_OK && GetViewType() == 0) SetViewType(ES_HDR_ENTIRE_PAGE);
    return (int)result;
}

UINT esBaseDoc::OnWriteDocument(zArchive& ar)
{
    if (m_strPassword.IsEmpty())
    {
        try
        {
            ar.WriteInt32(0);
            return WriteDocument(ar) ? ES_DOC_OK : ES_DOC_FAILED;
        }
        catch (int)
        {
            return ES_DOC_FAILED;
        }
    }
    // A protected body is written whole into memory first: a body that fails part-way leaves
    // nothing of itself in the file.
    zMemory body(4096);
    try
    {
        zArchive mem(&body, 0);
        if (!WriteDocument(mem)) return ES_DOC_FAILED;
    }
    catch (int)
    {
        return ES_DOC_FAILED;
    }
    const int length = (int)body.GetLength();
    DWORD digest[4];
    esMd5(m_strPassword).GetDigestKey(digest);
    const DWORD check = CalcCRC(m_strPassword, body.GetData(), length, 0);
    try
    {
        ar.WriteInt32(length);
        for (DWORD d : digest)
            ar.WriteDWord(d);
        ar.WriteDWord(check);
        if (ar.Write(body.GetData(), (DWORD)length) != (LONG)length) return ES_DOC_FAILED;
    }
    catch (int)
    {
        return ES_DOC_FAILED;
    }
    return ES_DOC_OK;
}

UINT esBaseDoc::OnReadDocument(zArchive& ar)
{
    int length = ar.ReadInt32();
    if (length == 0)
    {
        m_strPassword.Empty();
        return ReadDocument(ar) ? ES_DOC_OK : ES_DOC_FAILED;
    }
    // The digest, the check value and the scrambled body must all be there (0 < L <= size - 40)
    // before the user is asked or anything is allocated.
    if (length < 0 || (long long)BytesLeft(ar) < 16 + 4 + (long long)length) return ES_DOC_FAILED;
    DWORD digest[4];
    for (DWORD& d : digest)
        d = ar.ReadDWord();
    if (!OnCheckPassword(digest, m_strPassword)) return ES_DOC_PASSWORD;
    const DWORD stored = ar.ReadDWord();
    zMemory body(4096);
    BYTE* bytes = body.GetBuffer((unsigned)length);
    if (!bytes) return ES_DOC_FAILED;
    // The plain body does not outlive the read, whichever way it ends.
    struct Wiper
    {
        BYTE* p;
        size_t n;
        ~Wiper() { zWipe(p, n); }
    } wiper{bytes, (size_t)length};
    if (ar.Read(bytes, (DWORD)length) != (LONG)length) return ES_DOC_FAILED;
    // Damage at the body's end changes the check value; a wrong password spoils the string
    // marker at its start, which the body's reader refuses.
    if (CalcCRC(m_strPassword, bytes, length, 1) != stored) return ES_DOC_FAILED;
    zArchive mem(&body, 1);
    return ReadDocument(mem) ? ES_DOC_OK : ES_DOC_FAILED;
}

int esBaseDoc::WriteDocument(zArchive& ar)
{
    for (int which : kStoredTextOrder)
        ar << m_strTexts[which];

    // The flag follows the record; saving as a homework template always carries a fresh one.
    m_dwDocFlags = m_pHomework ? (m_dwDocFlags | ES_DOC_HOMEWORK) : (m_dwDocFlags & ~ES_DOC_HOMEWORK);
    const bool asTemplate = m_eSaveCode == 3;
    esHomework fresh(asTemplate ? 1 : 0);
    esHomework* record = asTemplate ? &fresh : m_pHomework;
    ar.WriteDWord(asTemplate ? (m_dwDocFlags | ES_DOC_HOMEWORK) : m_dwDocFlags);
    if (record) record->Serialize(ar);

    ar.WriteInt32(0);
    ar.WriteByte(m_byFrameRate);
    m_sheet.SerializeStyles(ar, kVerCurrent);
    m_sheet.Serialize(ar, kSheetMaskBody);
    ar.WriteDWord(m_crRefline);
    ar.WriteWord(m_wReflineStyle);
    m_pPageList->Serialize(ar, &m_sheet, 0);
    m_printLog.Serialize(ar);
    m_pageNumber.Serialize(ar, &m_sheet, 0);
    SerializeBlankList(ar);
    ar.WriteInt32((int)ar.GetPosition() + 8);
    ar.WriteDWord(0xFFFFFFFF);
    // The ink kept from the show goes after the trailer, where readers of the body stop.
    WriteKeptInk(ar);
    return 1;
}

int esBaseDoc::ReadDocument(zArchive& ar)
{
    // The objects that rebuild themselves while reading (embedded items) reach the host
    // through the archive, whether it is the file's or a protected body's.
    ar.SetOleDoc(m_pOleDoc);
    const DWORD v = m_sheet.version();
    if (v < kVerOld166)
    {
        esOldBodyFields fields{m_byFrameRate, m_dwHeaderFlags, m_dwDocFlags, m_crRefline, m_wReflineStyle};
        return v < kVerOld164 ? Read_OldFormat_V164(*this, fields, ar) : Read_OldFormat_V166(*this, fields, ar);
    }

    // What is read replaces the pages the document held.
    m_pPageList->RemoveAllPages();
    for (int which : kStoredTextOrder)
        ar >> m_strTexts[which];

    auto readDocFlags = [&] {
        m_dwDocFlags = ar.ReadDWord();
        if (!(m_dwDocFlags & ES_DOC_HOMEWORK)) return;
        if (!m_pHomework) m_pHomework = new esHomework(0);
        m_pHomework->Serialize(ar);
    };
    if (v > kVerDocFlagsEarly) readDocFlags();
    if (v > kVerFrameRate)
    {
        ar.ReadInt32();
        m_byFrameRate = ar.ReadByte();
    }
    m_sheet.SerializeStyles(ar, v);
    m_sheet.Serialize(ar, 0);
    if (v > kVerExamTemplatesFrom && v < kVerExamTemplatesTo) zApiThrowMemoryException();
    // The masters came with the sheet; the manager lists those the pages read below show.
    esMstPgManager* manager = m_pPageList->GetMPageManager();
    manager->SetMasterList(&m_sheet.m_mstPageSheet);
    auto dropListed = [manager] {
        for (int i = 0; i < manager->GetCount(); i++)
            if (esMstPage* master = manager->GetMstPage(manager->GetAt((UINT)i))) master->SetParent(nullptr);
        manager->RemoveAll();
    };
    dropListed();
    if (v <= kVerMastersInSheet)
    {
        // Older files store the manager's own list after the sheet, twice before 1.7.0.13: the
        // second list is the one kept.
        manager->Serialize(ar, &m_sheet, 0);
        if (v < kVerManagerTwice)
        {
            dropListed();
            manager->Serialize(ar, &m_sheet, 0);
        }
    }
    if (v <= kVerDocFlagsEarly) readDocFlags();
    m_crRefline = ar.ReadDWord();
    m_wReflineStyle = ar.ReadWord();
    m_pPageList->Serialize(ar, &m_sheet, 0);
    if (v < kVerDropAfterPages) ar.ReadInt32();
    m_printLog.Serialize(ar);
    m_pageNumber.Serialize(ar, &m_sheet, 0);
    if (v == kVerBlankList1 || v == kVerBlankList2) SerializeBlankList(ar);
    // The trailer ends every file; a file cut inside it was not written whole.
    ar.ReadInt32();
    if (ar.ReadDWord() != 0xFFFFFFFF) zApiThrowMemoryException();
    ReadKeptInk(ar);
    return m_pPageList->GetFirstPage() ? 1 : 0;
}

int esBaseDoc::WriteDocument_ForInsert(zArchive& ar)
{
    const DWORD version = BeginSave(1);
    if (!version) return 0;
    try
    {
        ar.WriteDWord(version);
        m_sheet.Serialize(ar, kSheetMaskInsert);
        m_pPageList->Serialize(ar, &m_sheet, 0);
    }
    catch (...)
    {
        // The style sheet's pass ends on every path.
        EndSave();
        throw;
    }
    EndSave();
    return 1;
}

int esBaseDoc::ReadDocumentForInsert(zArchive& ar)
{
    if (!m_pPageList->GetActivePage()) return 0;
    const DWORD version = ar.ReadDWord();
    if (!esObject::IsCanRead(version, 1)) return 0;
    if (!m_sheet.BeginSerilize(2, version)) return 0;
    // The inserted objects read themselves for this document's host; the slot is cleared on
    // every path, since the archive belongs to the caller.
    ar.SetOleDoc(m_pOleDoc);
    try
    {
        m_sheet.Serialize(ar, kSheetMaskInsert);
        m_pPageList->SerializeForInsert(ar, &m_sheet);
    }
    catch (...)
    {
        ar.SetOleDoc(nullptr);
        m_sheet.EndSerilize();
        throw;
    }
    ar.SetOleDoc(nullptr);
    m_sheet.EndSerilize();
    SetModifiedFlags(0);
    AdjustLayoutPages(1);
    return 1;
}

int esBaseDoc::SaveDocument(const WCHAR* path)
{
    zMemory block;
    int result;
    {
        zArchive ar(&block, 0);
        result = Serialize(ar);
    }
    if (result != ES_DOC_OK) return ES_DOC_FAILED;
    return PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()) ? ES_DOC_OK : ES_DOC_FAILED;
}

int esBaseDoc::SetSaveCode(eSaveCode code)
{
    if (code == 0)
    {
        m_eSaveCode = 0;
        return 1;
    }
    DWORD start = GetTickCount();
    while (m_eSaveCode != 0)
    {
        epDoEvent(-1);
        DWORD now = GetTickCount();
        // A clock that went back starts the measurement again.
        if (now < start) start = now;
        if (now - start > (DWORD)kSaveWaitMs) return 0;
    }
    m_eSaveCode = code;
    return 1;
}

// ---------------------------------------------------------------- esDocument

const WCHAR esDocument::classid_esDocument[] = u"esDocument";

elfXPage* esDocument::GetXPage(int load)
{
    if (m_xpage.GetPageIndex() < 0)
    {
        if (!load) return nullptr;
        m_xpage.Reset();
        if (!m_xpage.Load()) return nullptr;
        // The paper's objects and their actors, which the editor selects and transforms.
        m_xpage.Reload(1);
    }
    return &m_xpage;
}

ZOBJECT_KIND(esDocument, esBaseDoc)

UINT esDocument::OpenDocument(const WCHAR* path)
{
    if (!epFileExist(path, 0)) return ES_DOC_MISSING;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return ES_DOC_CANNOT_OPEN;
    if (file.GetLength() < kMinFileLength) return ES_DOC_BAD_MAGIC;
    UINT result;
    try
    {
        zArchive ar(&file, 1);
        result = (UINT)Serialize(ar);
    }
    catch (...)
    {
        result = ES_DOC_FAILED;
    }
    return result;
}

esDocument* esDocument::FromFile_(const WCHAR* path)
{
    if (!epFileExist(path, 0)) return nullptr;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return nullptr;
    esDocument* doc = new esDocument(nullptr);
    int result;
    try
    {
        zArchive ar(&file, 1);
        result = doc->Serialize(ar);
    }
    catch (...)
    {
        result = ES_DOC_FAILED;
    }
    if (result == ES_DOC_OK) return doc;
    delete doc;
    return nullptr;
}

namespace
{
// Whether UTF-16 units are text: no character up to 8, every surrogate in a pair, and neither
// of the two noncharacters a byte-swapped or binary file shows at once.
bool IsTextUnits(const std::u16string& units)
{
    for (size_t i = 0; i < units.size(); i++)
    {
        const char16_t c = units[i];
        if (c <= 8 || c == 0xFFFE || c == 0xFFFF) return false;
        if (c >= 0xD800 && c <= 0xDBFF)
        {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
            i++;
        }
        else if (c >= 0xDC00 && c <= 0xDFFF)
            return false;
    }
    return true;
}
} // namespace

int esDocument::DecodeTextFile(const BYTE* data, int length, zwstr& text)
{
    text.Empty();
    if (length <= 0) return 1;
    if (!data) return 0;
    std::vector<BYTE> bytes(data, data + length);
    zCodec codec = zEncoder::GetCodec(bytes.data(), length);
    std::u16string units;
    switch (codec)
    {
    case zCodec_Utf8:
    case zCodec_Utf8Bom: {
        int skip = codec == zCodec_Utf8Bom ? 3 : 0;
        for (int i = skip; i < length; i++)
            if (bytes[i] <= 8) return 0;
        std::string utf8(bytes.begin() + skip, bytes.end());
        units = zEncoder::Utf8ToUnicode(utf8.c_str());
        // The strict conversion refuses what the quick check let by (a mark before bytes that
        // are no UTF-8, long forms, code points past U+10FFFF): that is no text, not an empty one.
        if (units.empty() && !utf8.empty()) return 0;
        break;
    }
    case zCodec_Utf16Le:
    case zCodec_Utf16LeBom:
    case zCodec_Utf16Be:
    case zCodec_Utf16BeBom: {
        if (length % 2) return 0;
        if (codec == zCodec_Utf16Be || codec == zCodec_Utf16BeBom) zEncoder::ExchangeUnicodeTail(bytes.data(), length);
        int skip = (codec == zCodec_Utf16LeBom || codec == zCodec_Utf16BeBom) ? 1 : 0;
        for (int i = skip; i < length / 2; i++)
            units.push_back((char16_t)(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
        // Bytes taken for UTF-16 by their zero bytes alone are binary far more often than text.
        if (!IsTextUnits(units)) return 0;
        break;
    }
    default: {
        // Bytes up to 8 are refused as in the other encodings: the import drops them, and a few
        // such bytes would open as an empty page.
        for (BYTE b : bytes)
            if (b <= 8) return 0;
        // Strict: a byte sequence the code page has no character for is no text in it.
        const char* ansi = reinterpret_cast<const char*>(bytes.data());
        const int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, length, nullptr, 0);
        if (n <= 0) return 0;
        units.resize((size_t)n);
        if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, length, reinterpret_cast<LPWSTR>(units.data()), n) != n)
            return 0;
        break;
    }
    }
    text.SetString(units.c_str(), (int)units.size());
    return 1;
}

int esDocument::ReadTextFile(const WCHAR* path)
{
    if (!epFileExist(path, 0)) return 0;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return 0;
    LONG length = file.GetLength();
    std::vector<BYTE> bytes((size_t)(length > 0 ? length : 0));
    if (length > 0 && file.Read(bytes.data(), (unsigned)length) != 1) return 0;
    file.Close();
    // The document holds its new, empty text page whatever the text turns out to be; the page
    // gets A4 paper whatever the next new page would get.
    SIZE saved = m_szNewPageSize;
    m_szNewPageSize = {84000, 118800};
    InitFirstPage(kTextPageKind);
    zwstr text;
    int result = bytes.empty() ? 1 : 0;
    if (!bytes.empty() && DecodeTextFile(bytes.data(), (int)bytes.size(), text))
        result = SetTextContent(text, text.GetLength());
    m_szNewPageSize = saved;
    return result;
}
