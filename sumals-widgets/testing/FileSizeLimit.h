// Limits the size of the regular files that this process writes, so that a test can make a
// write fail part-way, and puts the previous limit back when it goes out of scope. SIGXFSZ is
// ignored meanwhile, so that a write past the limit fails with EFBIG instead of ending the
// process. Linux only.
#pragma once

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &m_previous) != 0)
            return;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        if (!m_active)
            std::signal(SIGXFSZ, m_oldHandler);
    }
    ~FileSizeLimit()
    {
        if (m_active) {
            setrlimit(RLIMIT_FSIZE, &m_previous);
            std::signal(SIGXFSZ, m_oldHandler);
        }
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const { return m_active; }

private:
    rlimit m_previous{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_active = false;
};
