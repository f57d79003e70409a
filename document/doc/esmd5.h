#pragma once
// The password digest of protected documents. A protected file stores this digest so that the
// host can check a typed password before anything is decoded.
//
// It is the MD5 block transform (RFC 1321) applied in the file format's own way, which stored
// files depend on: the text is taken as its UTF-16LE bytes; every full 64-byte block transforms
// the text's first 64 bytes again (later full blocks count, their bytes do not), the tail is
// transformed once in a zero-filled block, and nothing is padded or appended. So it is not the
// MD5 of the text, and two texts that share their first 32 characters and their length in full
// blocks can share a digest. Changing it would lock every protected file out.
//
// Two forms: binary, four words each the state word with its bytes reversed (in the file as
// little-endian words, so each state word lies there big-endian); text, 32 lower-case hex digits.
#include <windows.h>

#include "base/zstring.h"
#include "graphics/render/egmd5.h"

class esMd5 : private eg_gi::egMd5
{
public:
    // The digest of the text; a null or empty text leaves the initial state.
    explicit esMd5(const WCHAR* text);

    // The binary form into out[0..3].
    void GetDigestKey(DWORD* out);
    // Appends the text form.
    void GetDigestKey(zwstr& s);
    // 0 when the four words equal the binary form, else 1.
    int CompCode(const DWORD* digest);
    // -1 when the code is not exactly 32 characters; 0 when it is the text form, else 1.
    int CompCode(const zwstr& code);

private:
    void TransForm(const BYTE block[64]);
};

// Scrambles (decode 0) or unscrambles (decode non-zero) the body of a protected file in place
// and returns its check value. The keystream is a CRC-32 register seeded by the password's
// UTF-16LE bytes that then runs over the plain bytes, so both directions see the same stream and
// end on the same value. Stored files depend on this form. It is weak: the register equally runs
// over the stored bytes, so after the fourth byte the keystream and the check value follow the
// stored bytes alone; a wrong password spoils only the first four plain bytes, and the check
// value sees damage only in the last four. A length of 0 leaves the data alone and returns the
// register after the password.
DWORD CalcCRC(const WCHAR* password, BYTE* data, int length, int decode);
