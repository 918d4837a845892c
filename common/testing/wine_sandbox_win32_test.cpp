// The Wine prefix of the tests reaches none of this machine's files: drive Z: (the root of the
// Linux file system in a default prefix) is gone; B: is the build tree, S: its scratch folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

TEST(WineSandbox, DriveZIsUnreachable)
{
    EXPECT_EQ(GetFileAttributesW(L"Z:\\"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(L"Z:\\etc\\passwd"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetDriveTypeW(L"Z:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
}

TEST(WineSandbox, ProgramsRunFromTheBuildTreeDrive)
{
    wchar_t self[MAX_PATH] = {};
    ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    EXPECT_EQ(std::wstring(self).substr(0, 3), L"B:\\");
    EXPECT_NE(GetFileAttributesW(self), INVALID_FILE_ATTRIBUTES);
    // Going up from a drive's root stays at the root.
    EXPECT_EQ(GetFileAttributesW(L"B:\\..\\..\\etc\\passwd"), INVALID_FILE_ATTRIBUTES);
}

TEST(WineSandbox, ScratchDriveIsWritable)
{
    const std::wstring path = L"S:\\wine_sandbox_probe.txt";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "probe", 5, &written, nullptr));
    EXPECT_EQ(written, 5u);
    CloseHandle(file);
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}
