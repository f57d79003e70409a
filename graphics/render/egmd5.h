#pragma once
// Picture digests: the MD5 (RFC 1321) of a picture's encoded bytes, by which documents, the
// presentation scene and the PDF writer recognise one picture wherever it is used.
//
// Besides the 16 digest bytes the object keeps the bit count MD5 ended with (padding and
// length included: 512 per 64-byte block). Both are stored in the 24-byte binary form and
// must round-trip byte for byte, since stored digests are used as they were read. Equality
// of digests compares the 16 bytes only; image sources (egImgSrc) compare the count too.
#include <windows.h>

#include "base/zstring.h"

class zArchive;
class zMemory;
class zSharedMemory;

namespace eg_gi
{
// The digest as a plain value: A, B, C, D.
struct es_md5_code
{
    DWORD a;
    DWORD b;
    DWORD c;
    DWORD d;
};

class egMd5
{
public:
    // The initial state (MD5's start values, count 0): no data given.
    egMd5();
    // The digest of size bytes; a null pointer leaves the initial state.
    egMd5(const void* data, int size);
    explicit egMd5(zMemory* block);
    explicit egMd5(zSharedMemory* block);
    egMd5(const egMd5& other);
    egMd5& operator=(const egMd5& other);
    virtual ~egMd5();

    void CopyFrom(const egMd5* other);
    // A new copy; the caller deletes it.
    egMd5* Clone() const;

    // Restarts; with data (even of size 0) computes the digest of size bytes.
    void Reset(const void* data, int size);
    // Restarts; computes the digest of the block's bytes when the block can be locked.
    void Reset(zSharedMemory* block);

    // 1 when the 16 digest bytes are equal; the counts take no part.
    int IsEqual(const egMd5& other) const;
    bool operator==(const egMd5& other) const { return IsEqual(other) != 0; }

    es_md5_code GetCode() const;
    // Each byte as two lower-case hex digits, low digit first.
    zwstr ToStr32() const;
    // 26 characters over digits and capitals without I, L, O and Q.
    zwstr ToStr26() const;
    // The 24-byte binary form: digest A..D then the count, low word first. Loading from an
    // archive that ends early raises the memory exception.
    void Serialize(zArchive& ar);

    // The 16 digest bytes and the 8 count bytes as stored.
    void GetDigestBytes(BYTE out[16]) const;
    void GetCountBytes(BYTE out[8]) const;
    DWORD GetCountLow() const { return m_count[0]; }
    DWORD GetCountHigh() const { return m_count[1]; }

protected:
    void Initialize();
    // The whole message in one call: full blocks are transformed, the tail is kept for Final.
    void Update(const BYTE* bytes, size_t count);
    void Final();
    void Transform(const BYTE block[64]);

    DWORD m_state[4];
    DWORD m_count[2];

private:
    // The partial last block carried from Update to Final.
    BYTE m_tail[64];
    size_t m_tailLength = 0;
};

} // namespace eg_gi
