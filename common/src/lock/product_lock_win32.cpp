/*
 * Creates the named mutex for a path and turns the outcome into a lock or nothing. Both entry
 * points share one creation helper and differ in what they do when the mutex existed already:
 * acquire_product_lock refuses, try_product_lock keeps the handle.
 */
#include "lock/product_lock_win32.h"

#include <windows.h>

#include "error/system_error_win32.h"
#include "log/logger.h"

namespace darvane {

namespace {

struct CreatedMutex {
    unique_handle handle;
    DWORD error;  // GetLastError() right after the call: ERROR_ALREADY_EXISTS or the failure
};

CreatedMutex create_named_mutex(LockNamespace name_space, std::string_view scope,
                                const std::filesystem::path& path)
{
    const std::wstring name = to_wide(lock_name(name_space, scope, path));
    // Clears any older error, so that a leftover ERROR_ALREADY_EXISTS cannot make a newly created
    // mutex look taken.
    SetLastError(ERROR_SUCCESS);
    unique_handle handle(CreateMutexW(nullptr, FALSE, name.c_str()));
    // Read at once, before another system call or a destructor can overwrite it.
    const DWORD error = GetLastError();
    return {std::move(handle), error};
}

}  // namespace

std::optional<ProductLock> acquire_product_lock(LockNamespace name_space, std::string_view scope,
                                                const std::filesystem::path& path)
{
    CreatedMutex created = create_named_mutex(name_space, scope, path);
    if (!created.handle) {
        log_warn("lock " + std::string(scope) + " unavailable: " + system_error_text(created.error));
        return std::nullopt;
    }
    // CreateMutexW returns a valid handle here too; it has to be closed, or this refused caller
    // would keep the mutex alive after the real holder ends.
    if (created.error == ERROR_ALREADY_EXISTS) return std::nullopt;  // closes our handle
    return ProductLock(std::move(created.handle));
}

std::optional<ProductLock> try_product_lock(LockNamespace name_space, std::string_view scope,
                                            const std::filesystem::path& path)
{
    CreatedMutex created = create_named_mutex(name_space, scope, path);
    if (!created.handle) return std::nullopt;
    return ProductLock(std::move(created.handle));
}

}  // namespace darvane
