// One operation at a time per installation: a named mutex (see lock_name.h) that is never
// waited on or owned; that it exists is the mark. The holder keeps its ProductLock until the
// operation ends; the system destroys the mutex when the last handle to it closes.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "error/unique_handle_win32.h"
#include "lock/lock_name.h"

namespace darvane {

class ProductLock {
public:
    explicit ProductLock(unique_handle mutex) : mutex_(std::move(mutex)) {}
    HANDLE handle() const { return mutex_.get(); }

private:
    unique_handle mutex_;
};

// The lock when this call created the mutex; nothing when it existed already (another
// operation runs) or could not be created (logged as a warning). Creation and the existence
// test are one system call, so two processes starting together cannot both acquire.
std::optional<ProductLock> acquire_product_lock(LockNamespace name_space, std::string_view scope,
                                                const std::filesystem::path& path);

// A handle to the mutex whether or not it existed before; nothing when creation fails.
std::optional<ProductLock> try_product_lock(LockNamespace name_space, std::string_view scope,
                                            const std::filesystem::path& path);

}  // namespace darvane
