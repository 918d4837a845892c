/*
 * Runs copy_with_retries on real files in a scratch folder and checks both the Result it returns
 * and the bytes found at the destination afterwards. The successful cases cover missing
 * destination folders, a destination that is overwritten and a source that is locked for a while.
 * The failing cases compare the full error text, attempt count and system message included, so a
 * change of wording or of the number of attempts shows up here.
 */
#include "removal/file_copy_win32.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "error/utf.h"
#include "removal/tests/removal_fixtures_win32.h"

namespace darvane {
namespace {

using testing_support::scratch_folder;

std::string content_of(const std::filesystem::path& path)
{
    // Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
    // string, so a missing copy fails the comparison instead of throwing.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CopyWithRetries, CreatesTheMissingFoldersOfTheDestination)
{
    const scratch_folder scratch;
    const std::filesystem::path source = scratch.file("uninstall.exe", "MZ program");
    const std::filesystem::path destination = scratch.path() / L"temp\\darvane-uninstall-1\\uninstall.exe";

    ASSERT_TRUE(copy_with_retries(source, destination));
    EXPECT_EQ(content_of(destination), "MZ program");
}

TEST(CopyWithRetries, OverwritesTheDestination)
{
    const scratch_folder scratch;
    const std::filesystem::path source = scratch.file("new.exe", "new");
    // The old content is longer than the new on purpose: a copy that wrote over it without
    // truncating would leave "new and longer".
    const std::filesystem::path destination = scratch.file("copy.exe", "old and longer");

    ASSERT_TRUE(copy_with_retries(source, destination));
    EXPECT_EQ(content_of(destination), "new");
}

// A file that someone placed at the destination beforehand is never written: the copy fails.
TEST(CopyWithRetries, KeptDestinationIsLeftAsItIs)
{
    const scratch_folder scratch;
    const std::filesystem::path source = scratch.file("uninstall.exe", "MZ program");
    const std::filesystem::path destination = scratch.file("planted.exe", "planted");

    const Result<void> copied = copy_with_retries(source, destination, ExistingDestination::keep);

    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().text(), "could not copy " + path_to_utf8(source) + " -> " + path_to_utf8(destination) +
                                         " after 50 attempts: " + system_error_text(ERROR_FILE_EXISTS));
    EXPECT_EQ(content_of(destination), "planted");
}

// The source is held without read sharing for a while, as a program being updated would be.
TEST(CopyWithRetries, TriesAgainWhileTheSourceIsHeld)
{
    const scratch_folder scratch;
    const std::filesystem::path source = scratch.file("held.exe", "held");
    // Share mode 0 makes every other open of the file fail until this handle is closed.
    HANDLE held = CreateFileW(source.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The copy has to be still retrying after these 300 ms, so shortening the waits between
    // attempts too far breaks this test.
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CloseHandle(held);
    });

    const Result<void> copied = copy_with_retries(source, scratch.path() / L"copy.exe");
    // Joined before any ASSERT, which returns from the test on failure: destroying a thread that
    // is still joinable ends the whole program.
    release.join();

    ASSERT_TRUE(copied) << copied.error().text();
    EXPECT_EQ(content_of(scratch.path() / L"copy.exe"), "held");
}

TEST(CopyWithRetries, MissingSourceFailsAfterEveryAttempt)
{
    const scratch_folder scratch;
    const std::filesystem::path source = scratch.path() / L"missing.exe";
    const std::filesystem::path destination = scratch.path() / L"copy.exe";

    const Result<void> copied = copy_with_retries(source, destination);

    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().text(), "could not copy " + path_to_utf8(source) + " -> " + path_to_utf8(destination) +
                                         " after 50 attempts: " + system_error_text(ERROR_FILE_NOT_FOUND));
}

// A file stands where the destination's folder, or one of its parents, should be made: that
// error comes back as it is, without the copy's context and without retries.
TEST(CopyWithRetries, FolderThatCannotBeMadeIsReturnedAsItIs)
{
    const scratch_folder scratch;
    const std::filesystem::path source = scratch.file("a.exe");
    scratch.file("blocker");

    // In the first path the blocking file is the destination's own folder; in the second it is the
    // parent of that folder.
    for (const wchar_t* destination : {L"blocker\\a.exe", L"blocker\\sub\\a.exe"}) {
        const Result<void> copied = copy_with_retries(source, scratch.path() / destination);

        ASSERT_FALSE(copied) << path_to_utf8(destination);
        // A single message shows that no "could not copy" context was put around the error.
        EXPECT_EQ(copied.error().messages().size(), 1u) << copied.error().text();
        EXPECT_TRUE(copied.error().system_code().has_value());
    }
}

}  // namespace
}  // namespace darvane
