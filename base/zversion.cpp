// The base library's own build identity.
extern "C" const char* tamrix_build_id()
{
    return "tamrix";
}
