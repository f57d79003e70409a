#pragma once
// DES and Triple DES (encrypt-decrypt-encrypt), ECB or CBC with a zero IV, and block padding.

class zDes
{
public:
    virtual ~zDes();

    // Encrypts (decrypt 0) or decrypts `length` bytes from in to out, ECB (cbc 0) or CBC.
    // keyLength / 8 keys of 8 bytes each (three from 32 up). 0 for null buffers, a length
    // that is 0 or not a multiple of 8, or a key shorter than 8 bytes. in may equal out.
    static int RunDes(int decrypt, int cbc, char* in, char* out, unsigned int length, const char* key,
                      unsigned char keyLength);
    // Copies in to out and pads to the next multiple of 8 (1 to 8 bytes added):
    // type 0 zeros, 1 0x80 then zeros, 2 PKCS #5. 0 when outLength is too small or the
    // type is unknown.
    static int RunPad(int type, const char* in, unsigned int length, char* out, unsigned int& outLength);

protected:
    static void SetSubKey(int (*subKeys)[16][48], const char* key);
    static void DES(char* out, char* in, int (*subKeys)[16][48], int decrypt);
};
