#include "removal/directory_walk_win32.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "error/unique_handle_win32.h"

namespace darvane {

found_entry_kind classify_found_entry(const WIN32_FIND_DATAW& data)
{
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") return found_entry_kind::dot;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return found_entry_kind::reparse_point;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return found_entry_kind::directory;
    return found_entry_kind::file;
}

std::vector<found_entry> list_directory(const std::filesystem::path& directory)
{
    std::vector<found_entry> entries;
    WIN32_FIND_DATAW data{};
    const unique_find_handle find(FindFirstFileExW((directory / L"*").c_str(), FindExInfoBasic, &data,
                                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find) return entries;
    do {
        const found_entry_kind kind = classify_found_entry(data);
        if (kind != found_entry_kind::dot) entries.push_back({directory / data.cFileName, data.dwFileAttributes, kind});
    } while (FindNextFileW(find.get(), &data));
    return entries;
}

void walk_tree(const std::filesystem::path& root, const entry_visitor& visit, const directory_lister& list)
{
    // An explicit stack rather than recursion: a deep tree cannot exhaust the thread's stack.
    struct pending {
        found_entry entry;
        bool listed = false;
    };
    std::vector<pending> stack;
    auto push_contents = [&](const std::filesystem::path& directory) {
        std::vector<found_entry> contents = list(directory);
        std::for_each(contents.rbegin(), contents.rend(),
                      [&](found_entry& entry) { stack.push_back({std::move(entry)}); });
    };
    push_contents(root);
    while (!stack.empty()) {
        pending& top = stack.back();
        if (top.entry.kind == found_entry_kind::directory && !top.listed) {
            top.listed = true;
            const std::filesystem::path directory = top.entry.path;
            push_contents(directory);
            continue;
        }
        const found_entry entry = std::move(top.entry);
        stack.pop_back();
        visit(entry);
    }
}

}  // namespace darvane
