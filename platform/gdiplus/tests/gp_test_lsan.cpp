// Leak checking: fontconfig keeps a few blocks of its configuration parser that it never frees;
// they belong to the library, not to this code.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
