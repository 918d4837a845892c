#include "elevation/elevation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace darvane {
namespace {

TEST(ElevationPipeName, CarriesTheProcessIdInDecimal)
{
    EXPECT_EQ(elevation_pipe_name(4120), R"(\\.\pipe\darvane-elevation-4120)");
    EXPECT_EQ(elevation_pipe_name(0), R"(\\.\pipe\darvane-elevation-0)");
    EXPECT_EQ(elevation_pipe_name(4294967295u), R"(\\.\pipe\darvane-elevation-4294967295)");
}

TEST(ElevationPipeName, GivesBackTheIdOnlyFromANameItMakes)
{
    struct Case {
        std::string_view name;
        std::string_view pipe_name;
        std::optional<std::uint32_t> id;
    };
    const Case cases[] = {
        {"its_own_name", R"(\\.\pipe\darvane-elevation-4120)", 4120},
        {"largest_id", R"(\\.\pipe\darvane-elevation-4294967295)", 4294967295u},
        {"zero", R"(\\.\pipe\darvane-elevation-0)", 0u},
        {"id_too_large", R"(\\.\pipe\darvane-elevation-4294967296)", std::nullopt},
        {"no_id", R"(\\.\pipe\darvane-elevation-)", std::nullopt},
        {"signed_id", R"(\\.\pipe\darvane-elevation-+12)", std::nullopt},
        {"negative_id", R"(\\.\pipe\darvane-elevation--12)", std::nullopt},
        {"leading_zero", R"(\\.\pipe\darvane-elevation-012)", std::nullopt},
        {"text_after_the_id", R"(\\.\pipe\darvane-elevation-12x)", std::nullopt},
        {"blank_after_the_id", R"(\\.\pipe\darvane-elevation-12 )", std::nullopt},
        {"another_pipe", R"(\\.\pipe\darvane-progress-12-0)", std::nullopt},
        {"remote_machine", R"(\\server\pipe\darvane-elevation-12)", std::nullopt},
        {"no_prefix", "12", std::nullopt},
    };
    for (const Case& item : cases)
        EXPECT_EQ(elevation_pipe_process_id(item.pipe_name), item.id) << item.name;
}

TEST(ElevatedWorkerParameters, QuoteThePipeNameAndTheLanguage)
{
    struct Case {
        std::string_view name;
        std::string_view pipe_name;
        std::string_view lang;
        std::string_view parameters;
    };
    const Case cases[] = {
        {"worker_pipe", R"(\\.\pipe\darvane-elevation-4120)", "de",
         R"(--elevated-worker "\\.\pipe\darvane-elevation-4120" --lang "de")"},
        // Backslashes before the closing quotation mark would escape it unless doubled.
        {"trailing_backslash", R"(\\.\pipe\x\)", "en", R"(--elevated-worker "\\.\pipe\x\\" --lang "en")"},
        {"quotation_mark_cannot_add_an_argument", R"(p" --silent ")", "en",
         R"(--elevated-worker "p\" --silent \"" --lang "en")"},
        {"empty_language_stays_an_argument", "p", "", R"(--elevated-worker "p" --lang "")"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(elevated_worker_parameters(item.pipe_name, item.lang), item.parameters) << item.name;
}

TEST(IsAccessDenied, OnlyForTheSystemsAccessDeniedCode)
{
    struct Case {
        std::string_view name;
        Error error;
        bool denied;
    };
    const Case cases[] = {
        {"access_denied", Error("Access is denied. (5)", 5), true},
        {"access_denied_under_context", Error("Access is denied. (5)", 5).context("remove C:\\App"), true},
        {"sharing_violation", Error("The process cannot access the file. (32)", 32), false},
        {"same_text_without_a_code", Error("Access is denied. (5)"), false},
        {"code_zero", Error("The operation completed successfully. (0)", 0), false},
    };
    for (const Case& item : cases) EXPECT_EQ(is_access_denied(item.error), item.denied) << item.name;
}

TEST(UacCancelledError, IsRecognisedByItsSortNotItsText)
{
    const Error cancelled = UacCancelledError{}.error();
    EXPECT_EQ(cancelled.text(), "UAC elevation was cancelled");
    EXPECT_EQ(cancelled.kind()->name, "UacCancelledError");
    EXPECT_TRUE(is_uac_cancelled(Error(cancelled).context("uninstall")));
    EXPECT_FALSE(is_uac_cancelled(Error("UAC elevation was cancelled")));
    EXPECT_FALSE(is_uac_cancelled(Error("Access is denied. (5)", 5)));
}

}  // namespace
}  // namespace darvane
