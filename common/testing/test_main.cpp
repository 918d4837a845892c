// The entry point of every test program. Windows programs are linked with -municode and so
// start at wmain.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#endif

#ifdef _WIN32
int wmain(int argc, wchar_t** argv)
#else
int main(int argc, char** argv)
#endif
{
#ifdef _WIN32
    // Under Wine the tests remove files: they run only in the build tree's fenced prefix, never
    // in one whose drive Z: is this machine's root (the default prefix).
    if (GetFileAttributesW(L"Z:\\") != INVALID_FILE_ATTRIBUTES) {
        std::fputs("refused: drive Z: reaches this machine's files; run the tests in the build tree's Wine prefix\n",
                   stderr);
        return 2;
    }
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
