// Reads random bytes as the body of an old document (the one-page form before 1.6.5.9, the
// section form up to 1.6.7.11) and as a password-protected file. The first byte picks the road:
//   0  a one-page body; the second byte is the header flags' low byte, the third their border bits
//   1  a section body of 1.6.6.0; 2 the same of 1.6.6.10 (with the frame rate)
//   3  a protected payload as it lies after the header (length, digest, check value, body)
//   4  the bytes as a body scrambled with the right password, so that the body is read
// Every road must end with a result code, never a crash, a hang or a leak, with the style sheet's
// pass ended; a document that did read is written again and reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <windows.h>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmd5.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
const char16_t kPassword[] = u"fuzz";

// A host that answers the password question with the fixed password.
class AnsweringDoc : public esDocument
{
public:
    AnsweringDoc() : esDocument(nullptr) {}
    int OnCheckPassword(DWORD*, zwstr& password) override
    {
        password = kPassword;
        return 1;
    }
};

void PutDWord(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; i++)
        out.push_back((BYTE)(v >> (8 * i)));
}

std::vector<BYTE> Header(DWORD version, DWORD flags)
{
    std::vector<BYTE> out(esBaseDoc::kMagic, esBaseDoc::kMagic + 8);
    PutDWord(out, version);
    PutDWord(out, flags);
    return out;
}

int Read(esDocument& doc, const std::vector<BYTE>& bytes)
{
    zMemory block;
    if (!bytes.empty()) block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    return doc.Serialize(ar);
}

std::vector<BYTE> Write(esDocument& doc)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        doc.Serialize(ar);
    }
    return std::vector<BYTE>(block.GetData(), block.GetData() + block.GetLength());
}

// The file the road makes of the bytes after the selector.
std::vector<BYTE> MakeFile(const uint8_t* data, size_t size)
{
    const BYTE road = size ? data[0] % 5 : 0;
    const uint8_t* rest = size ? data + 1 : data;
    size_t n = size ? size - 1 : 0;
    std::vector<BYTE> file;
    switch (road)
    {
    case 0: {
        DWORD flags = 0;
        if (n >= 2)
        {
            flags = rest[0] | ((DWORD)(rest[1] & 3) << 8);
            rest += 2;
            n -= 2;
        }
        file = Header(0x01060500, flags);
        PutDWord(file, 0);
        break;
    }
    case 1:
    case 2:
        file = Header(road == 1 ? 0x01060600 : 0x0106060A, 0);
        PutDWord(file, 0);
        break;
    case 3: file = Header(0x02000837, 0); break;
    default: {
        file = Header(0x02000837, 0);
        std::vector<BYTE> body(rest, rest + n);
        DWORD digest[4];
        esMd5(kPassword).GetDigestKey(digest);
        const DWORD check = CalcCRC(kPassword, body.data(), (int)body.size(), 0);
        PutDWord(file, (DWORD)body.size());
        for (DWORD d : digest)
            PutDWord(file, d);
        PutDWord(file, check);
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }
    }
    file.insert(file.end(), rest, rest + n);
    return file;
}

void Seed(const std::string& folder)
{
    // A protected document of each page kind, as payload (road 3) and as a body (road 4).
    for (WORD kind : {ES_KIND_WRITING, ES_KIND_DRAWING})
    {
        esDocument doc(nullptr);
        doc.InitFirstPage(kind);
        doc.SetTitle(u"Seed");
        doc.SetPassword(kPassword);
        std::vector<BYTE> bytes = Write(doc);
        std::vector<BYTE> payload(1, 3);
        payload.insert(payload.end(), bytes.begin() + 16, bytes.end());
        const std::string name = kind == ES_KIND_WRITING ? "text" : "drawing";
        WriteWholeFile(folder + "/protected-" + name, payload.data(), payload.size());
        std::vector<BYTE> body(1, 4);
        std::vector<BYTE> plain(bytes.begin() + 40, bytes.end());
        CalcCRC(kPassword, plain.data(), (int)plain.size(), 1);
        body.insert(body.end(), plain.begin(), plain.end());
        WriteWholeFile(folder + "/body-" + name, body.data(), body.size());
    }
    // Old bodies start with seven texts; the rest is left to the fuzzer.
    for (BYTE road : {0, 1, 2})
    {
        zMemory block;
        {
            zArchive ar(&block, 0);
            ar.WriteByte(road);
            if (road == 0)
            {
                ar.WriteByte(1);
                ar.WriteByte(0);
            }
            for (int i = 0; i < 7; i++)
                ar << zwstr(u"t");
            for (int i = 0; i < 16; i++)
                ar.WriteInt32(0);
        }
        WriteWholeFile(folder + "/old-" + std::to_string(road), block.GetData(), (size_t)block.GetLength());
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(0, 1u << 20)
{
    const std::vector<BYTE> file = MakeFile(data, size);
    AnsweringDoc doc;
    const int result = Read(doc, file);
    if (result < 0 || result > 6) abort();
    if (doc.GetStyleSheet()->IsLocked()) abort();
    if (result != 0) return 0;
    // A document that read whole is written (protected again when it was) and reads back whole.
    const std::vector<BYTE> again = Write(doc);
    AnsweringDoc back;
    if (Read(back, again) != 0) abort();
    return 0;
}
