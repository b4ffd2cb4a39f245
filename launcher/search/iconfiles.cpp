/*
 * Reads and decodes icon files one at a time on a detached thread and hands each picture back to
 * the object that asked, as a queued signal. A request puts its path in a queue held in a shared
 * block; the first request starts the thread, which owns a reference to that block and so can
 * outlive the object. One mutex guards the queue, the running flag and the receiver, and is
 * released while a file is read and decoded. The thread ends once the destructor has cleared the
 * receiver.
 */
#include "iconfiles.h"

#include "common/files/outsidefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace quillfare {

QImage decodeIconFile(const QByteArray &bytes, const QString &path)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    QImageReader reader(&buffer, suffix);
    // The declared size is read from the header alone.
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        return {};
    // Nothing is enlarged: a drawing declared 2000 by 1000 gets 64 by 32, while a 48 by 48 picture
    // keeps its size.
    QSize wanted = declared;
    if (declared.width() > keptIconSide || declared.height() > keptIconSide)
        wanted = declared.scaled(keptIconSide, keptIconSide, Qt::KeepAspectRatio);
    // Drawings, and JPEG's own decoder, make a smaller picture without the
    // whole one; every other reader (PNG's among them) decodes it all first.
    const QByteArray format = reader.format();
    const bool scalesWhileDecoding =
        format == "svg" || format == "svgz" || format == "jpeg" || format == "jpg";
    if (!scalesWhileDecoding && (declared.width() > maxIconSide || declared.height() > maxIconSide))
        return {};
    if (scalesWhileDecoding)
        reader.setScaledSize(wanted);
    QImage picture = reader.read();
    if (picture.isNull())
        return {};
    // A PNG of 512 by 256 arrives here whole and is reduced to 64 by 32.
    if (picture.width() > keptIconSide || picture.height() > keptIconSide)
        picture = picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

struct IconFiles::Shared
{
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<QString> pending;
    IconFiles *receiver = nullptr; // null once the loader is gone
    bool running = false;

    static void work(const std::shared_ptr<Shared> &shared)
    {
        ::setpriority(PRIO_PROCESS, id_t(::gettid()), 10);
        for (;;) {
            QString path;
            {
                std::unique_lock lock(shared->mutex);
                shared->wake.wait(lock,
                                  [&] { return !shared->pending.empty() || !shared->receiver; });
                // Tested before the queue is, so paths still waiting are dropped when the loader
                // goes.
                if (!shared->receiver)
                    return;
                path = shared->pending.front();
                shared->pending.pop_front();
            }
            QByteArray bytes;
            QImage picture;
            if (common::readOutsideFile(path, maxIconFileSize, bytes) ==
                common::FileReadError::None)
                picture = decodeIconFile(bytes, path);
            // Held across the post: the destructor takes the same mutex, so the receiver cannot go
            // between the test and the call. A call still queued when it is destroyed is discarded
            // by Qt.
            std::lock_guard lock(shared->mutex);
            if (IconFiles *receiver = shared->receiver) {
                QMetaObject::invokeMethod(
                    receiver, [receiver, path, picture] { emit receiver->read(path, picture); },
                    Qt::QueuedConnection);
            }
        }
    }
};

IconFiles::IconFiles(QObject *parent) : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->receiver = this;
}

IconFiles::~IconFiles()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->receiver = nullptr;
    m_shared->wake.notify_all();
}

void IconFiles::request(const QString &path)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->pending.push_back(path);
    // Never cleared again: the thread sleeps between requests, so each loader starts at most one.
    if (!m_shared->running) {
        m_shared->running = true;
        // Never joined: a read stuck on a dead mount must not hold up the end.
        std::thread(&Shared::work, m_shared).detach();
    }
    m_shared->wake.notify_all();
}

} // namespace quillfare
