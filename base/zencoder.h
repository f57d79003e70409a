#pragma once
// Text encoders: encoding detection, ANSI / UTF-8 / UTF-16 conversions, percent-encoding and Base64.
#include <wintypes.h>
#include <string>

template <class T> class zSharedBuffer;
class zSharedStrBuffer;

enum zCodec
{
    zCodec_Ansi = 0,
    zCodec_Utf8 = 1,
    zCodec_Utf8Bom = 2,
    zCodec_Utf16Le = 3,
    zCodec_Utf16LeBom = 4,
    zCodec_Utf16Be = 5,
    zCodec_Utf16BeBom = 6,
};

class zEncoder
{
public:
    static int GetBomSize(unsigned char* data, int n);
    static zCodec GetCodec(unsigned char* data, int n);
    static void ExchangeUnicodeTail(unsigned char* data, int n);

    // Code page 0 is the platform's ANSI code page. Failed conversions give the empty result.
    static std::u16string AnsiToUnicode(const char* text, unsigned codePage);
    static std::string UnicodeToAnsi(const WCHAR* text, unsigned codePage);
    static std::string AnsiToUtf8(const char* text, unsigned codePage);
    static std::string Utf8ToAnsi(const char* text, unsigned codePage);
    // Strict conversions (largest code point U+10FFFF): invalid input gives the empty result.
    static std::u16string Utf8ToUnicode(const char* text);
    static std::string UnicodeToUtf8(const WCHAR* text);

    static std::string URL_Encode(const std::string& text);
    static std::string URL_Decode(const std::string& text);
    static std::u16string URL_Encode(const std::u16string& text);
    static std::u16string URL_Decode(const std::u16string& text);

protected:
    static int IsUTF8(unsigned char* data, int n);
};

class zBase64
{
public:
    static std::string Encode(const unsigned char* data, int n);
    // count is increased by the number of bytes produced.
    static std::string Decode(const unsigned char* text, int n, int& count);
    // New buffers with no references: the receiver takes ownership.
    static zSharedStrBuffer* WEncode(const unsigned char* data, unsigned n);
    static zSharedBuffer<unsigned char>* WDecode(const WCHAR* text, unsigned n);
};
