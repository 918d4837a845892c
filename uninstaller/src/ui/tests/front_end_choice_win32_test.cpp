// The front-end choice on machines that the tests describe: which runtime families are
// installed and which package-dependency calls the system has and how they answer. Checks the
// log lines of each outcome and which calls were made.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "log/logger.h"
#include "ui/front_end_choice_win32.h"

namespace darvane {
namespace {

constexpr const char* major_family = "Microsoft.WindowsAppRuntime.2_8wekyb3d8bbwe";
constexpr const char* minor_family = "Microsoft.WindowsAppRuntime.2.0_8wekyb3d8bbwe";

class captured_lines : public log_sink {
public:
    void append(std::string_view line) override { lines->emplace_back(line); }
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
};

std::vector<std::string>& log_lines()
{
    static const std::shared_ptr<std::vector<std::string>> lines = [] {
        auto sink = std::make_unique<captured_lines>();
        auto captured = sink->lines;
        install_logger("C:\\front-end-choice-test.log", std::move(sink));
        return captured;
    }();
    return *lines;
}

// The messages logged since the last call, without time stamps.
std::vector<std::string> take_messages()
{
    std::vector<std::string> messages;
    for (const std::string& line : log_lines()) {
        // "<time stamp> <level> <message>\n"
        const std::size_t start = line.find(' ') + 1;
        messages.push_back(line.substr(start, line.size() - start - 1));
    }
    log_lines().clear();
    return messages;
}

// What the fake system was asked, in order.
std::vector<std::string> calls_made;

std::string narrow(PCWSTR text)
{
    std::string result;
    for (; *text != 0; ++text) result += static_cast<char>(*text);
    return result;
}

PWSTR heap_text(const wchar_t* text)
{
    const std::size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<PWSTR>(HeapAlloc(GetProcessHeap(), 0, bytes));
    memcpy(copy, text, bytes);
    return copy;
}

HRESULT WINAPI create_succeeds(PSID user, PCWSTR family, UINT64 version, INT32 architectures, INT32 lifetime,
                               PCWSTR artifact, INT32 options, PWSTR* id)
{
    calls_made.push_back("create " + narrow(family));
    EXPECT_EQ(user, nullptr);
    EXPECT_EQ(version, 0x0002000400000000u);
    EXPECT_EQ(architectures, 0);
    EXPECT_EQ(lifetime, 0);
    EXPECT_EQ(artifact, nullptr);
    EXPECT_EQ(options, 0);
    *id = heap_text(L"dependency-id");
    return S_OK;
}

HRESULT WINAPI create_fails(PSID, PCWSTR family, UINT64, INT32, INT32, PCWSTR, INT32, PWSTR* id)
{
    calls_made.push_back("create " + narrow(family));
    *id = nullptr;
    return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

HRESULT WINAPI create_gives_no_id(PSID, PCWSTR family, UINT64, INT32, INT32, PCWSTR, INT32, PWSTR* id)
{
    calls_made.push_back("create " + narrow(family));
    *id = nullptr;
    return S_OK;
}

HRESULT WINAPI add_succeeds(PCWSTR id, INT32 rank, INT32 options, HANDLE* context, PWSTR* full_name)
{
    calls_made.push_back("add " + narrow(id));
    EXPECT_EQ(rank, 0);
    EXPECT_EQ(options, 0);
    *context = reinterpret_cast<HANDLE>(7);
    *full_name = heap_text(L"Microsoft.WindowsAppRuntime.2_2.4.0.0_x64__8wekyb3d8bbwe");
    return S_OK;
}

HRESULT WINAPI add_fails(PCWSTR id, INT32, INT32, HANDLE*, PWSTR*)
{
    calls_made.push_back("add " + narrow(id));
    return E_ACCESSDENIED;
}

// A logged message with the system's text of a result left out: "...: (0x80070005)". The
// texts come from the system's message tables, which differ between systems.
std::string without_system_text(std::string message)
{
    const std::size_t code = message.rfind(" (0x");
    const std::size_t text = code == std::string::npos ? code : message.rfind(": ", code);
    if (text != std::string::npos) message.erase(text + 2, code + 1 - (text + 2));
    return message;
}

struct FakeSystem {
    std::vector<std::string> installed;  // families with one package each
    bool kernelbase_loaded = true;
    PackageDependencyCalls dependency{create_succeeds, add_succeeds};
};

RuntimeCalls fake_calls(const FakeSystem& system)
{
    return RuntimeCalls{
        [system](const std::wstring& family) {
            const std::string name(family.begin(), family.end());
            calls_made.push_back("count " + name);
            for (const std::string& installed : system.installed)
                if (installed == name) return 1u;
            return 0u;
        },
        [system]() -> std::optional<PackageDependencyCalls> {
            calls_made.push_back("kernelbase");
            if (!system.kernelbase_loaded) return std::nullopt;
            return system.dependency;
        },
    };
}

struct ChoiceCase {
    const char* name;
    bool packaged;
    const char* lang;
    FakeSystem system;
    bool chosen;
    std::vector<std::string> messages;
    std::vector<std::string> calls;
};

const std::string no_runtime = "INFO  no suitable Windows App Runtime; using the Win32 UI";
const std::string bound_major = std::string("INFO  bound to Windows App Runtime '") + major_family + "'";
const std::string bound_minor = std::string("INFO  bound to Windows App Runtime '") + minor_family + "'";
const std::string needs_2004 = "INFO  dynamic package dependencies need Windows 10 2004 or later";
const std::string count_major = std::string("count ") + major_family;
const std::string count_minor = std::string("count ") + minor_family;
const std::string create_major = std::string("create ") + major_family;
const std::string create_minor = std::string("create ") + minor_family;

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class FrontEndChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(FrontEndChoice, LogsTheOutcomeAndAsksOnlyWhatItNeeds)
{
    const ChoiceCase& c = GetParam();
    take_messages();
    calls_made.clear();
    EXPECT_EQ(choose_front_end(c.packaged, c.lang, fake_calls(c.system)), c.chosen);
    std::vector<std::string> messages = take_messages();
    for (std::string& message : messages) message = without_system_text(message);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(calls_made, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, FrontEndChoice,
    testing::Values(
        ChoiceCase{"PackagedNeverProbes", true, "en", {{major_family}}, false,
                   {"INFO  running inside a launcher's package; using the Win32 UI"}, {}},
        ChoiceCase{"ArabicNeverProbes", false, "ar", {{major_family}}, false,
                   {"INFO  right-to-left language ar; using the Win32 UI"}, {}},
        ChoiceCase{"HebrewNeverProbes", false, "he", {{major_family}}, false,
                   {"INFO  right-to-left language he; using the Win32 UI"}, {}},
        ChoiceCase{"NothingInstalled", false, "en", {}, false, {no_runtime}, {count_major, count_minor}},
        ChoiceCase{"MajorFamilyBound", false, "en", {{major_family, minor_family}}, true, {bound_major},
                   {count_major, "kernelbase", create_major, "add dependency-id"}},
        ChoiceCase{"OnlyTheMinorFamilySkipsTheFirstSilently", false, "en", {{minor_family}}, true, {bound_minor},
                   {count_major, count_minor, "kernelbase", create_minor, "add dependency-id"}},
        ChoiceCase{"KernelbaseNotLoadedPassesSilently", false, "en",
                   {{major_family, minor_family}, false}, false, {no_runtime},
                   {count_major, "kernelbase", count_minor, "kernelbase"}},
        ChoiceCase{"CreateMissing", false, "en", {{major_family, minor_family}, true, {nullptr, add_succeeds}},
                   false, {needs_2004, needs_2004, no_runtime},
                   {count_major, "kernelbase", count_minor, "kernelbase"}},
        ChoiceCase{"AddMissing", false, "en", {{major_family}, true, {create_succeeds, nullptr}}, false,
                   {needs_2004, no_runtime}, {count_major, "kernelbase", count_minor}},
        ChoiceCase{"CreateFails", false, "en", {{major_family, minor_family}, true, {create_fails, add_succeeds}},
                   false,
                   {std::string("INFO  no runtime for '") + major_family + "': (0x80070490)",
                    std::string("INFO  no runtime for '") + minor_family + "': (0x80070490)",
                    no_runtime},
                   {count_major, "kernelbase", create_major, count_minor, "kernelbase", create_minor}},
        ChoiceCase{"CreateGivesNoId", false, "en", {{major_family}, true, {create_gives_no_id, add_succeeds}},
                   false,
                   {std::string("INFO  no runtime for '") + major_family + "': (0x80004003)",
                    no_runtime},
                   {count_major, "kernelbase", create_major, count_minor}},
        ChoiceCase{"AddFails", false, "en", {{major_family}, true, {create_succeeds, add_fails}}, false,
                   {std::string("INFO  add package dependency '") + major_family + "': (0x80070005)",
                    no_runtime},
                   {count_major, "kernelbase", create_major, "add dependency-id", count_minor}}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// Under Wine the system has neither packages nor the family query: nothing is bound, and
// nothing ends the process.
TEST(SystemRuntimeCalls, FindNoRuntimeAndNoPackageIdentityHere)
{
    take_messages();
    EXPECT_FALSE(choose_front_end(false, "en", system_runtime_calls()));
    EXPECT_EQ(take_messages(), std::vector<std::string>{no_runtime});
    EXPECT_FALSE(process_has_package_identity());
}

}  // namespace
}  // namespace darvane
