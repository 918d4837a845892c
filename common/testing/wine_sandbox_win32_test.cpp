// The Wine prefix of the tests reaches none of this machine's files: drive Z: (the root of the
// Linux file system in a default prefix) is gone, and S: is the build tree's scratch folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

TEST(WineSandbox, DriveZIsUnreachable)
{
    EXPECT_EQ(GetFileAttributesW(L"Z:\\"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(L"Z:\\etc\\passwd"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetDriveTypeW(L"Z:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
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
