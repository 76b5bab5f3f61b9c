/*
 * Sets up file faults and undoes them: a lowered file-size limit, a folder without write bits, a
 * named pipe with a watchdog thread, and a sparse file. Each constructor keeps what it changes,
 * and its destructor puts that back. As root, the folder also needs CAP_DAC_OVERRIDE dropped from
 * this thread's effective set, since write bits alone do not stop root.
 */
#include "FileFaults.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace mostarium::test {

FullDisk::FullDisk(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit lim = m_old;
    // Only the soft limit changes; the hard limit stays, so the destructor can raise it back.
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
}

FullDisk::~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_old); }

namespace {

// Sets or clears CAP_DAC_OVERRIDE in this thread's effective set; it stays in
// the permitted set, so it can be taken up again.
bool setDacOverride(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // CAP_DAC_OVERRIDE is below 32, so its bit lives in the first data word.
    const __u32 bit = 1u << CAP_DAC_OVERRIDE;
    // It is only raised again if the permitted set still holds it.
    if (on)
        data[0].effective |= bit & data[0].permitted;
    else
        data[0].effective &= ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

UnwritableFolder::UnwritableFolder(const QString &path) : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    // Only the permission bits are kept, which is what chmod takes back.
    m_oldMode = st.st_mode & 07777;
    if (::chmod(native.constData(), m_oldMode & ~unsigned(S_IWUSR | S_IWGRP | S_IWOTH)) != 0)
        return;
    // Root passes over the write bits, so the folder only counts as made once the override is
    // dropped.
    if (::geteuid() == 0) {
        m_droppedOverride = setDacOverride(false);
        m_made = m_droppedOverride;
        return;
    }
    m_made = true;
}

UnwritableFolder::~UnwritableFolder()
{
    if (m_droppedOverride)
        setDacOverride(true);
    if (m_oldMode)
        ::chmod(QFile::encodeName(m_path).constData(), m_oldMode);
}

Fifo::Fifo(const QString &path) : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    m_made = ::mkfifo(native.constData(), 0600) == 0;
    if (!m_made)
        return;
    m_watch = std::thread([this, native] {
        using namespace std::chrono;
        // The watchdog waits three seconds, checking every 50 ms whether it should stop, before it
        // tries to open the writing end.
        const auto start = steady_clock::now();
        while (!m_stop) {
            std::this_thread::sleep_for(milliseconds(50));
            if (steady_clock::now() - start < seconds(3))
                continue;
            // Succeeds only while someone waits to read: give them an end of file.
            const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_unblocked = true;
                ::close(fd);
            }
        }
    });
}

Fifo::~Fifo()
{
    // Without the stop flag the thread would loop forever, and join would never return.
    m_stop = true;
    if (m_watch.joinable())
        m_watch.join();
    // Only a pipe this object made is removed, so a file already at that path stays.
    if (m_made)
        QFile::remove(m_path);
}

bool makeLargeFile(const QString &path, qint64 bytes)
{
    QFile f(path);
    // Truncate empties the file first; resize then extends it to the full size without writing any
    // data.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.resize(bytes);
}

}  // namespace mostarium::test
