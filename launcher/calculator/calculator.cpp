/*
 * Answers typed calculations through a module loaded on a detached worker thread. request() puts a
 * text into a single slot and wakes the worker, which calculates it, stores text and result as the
 * last answer, and posts answered() to the receiver's thread. answerNow() uses the same path but
 * blocks until that stored answer fits its text, loading has failed or the time is up. All state
 * the threads have in common is in Shared, under one mutex that is not held during a calculation.
 */
#include "calculator.h"

#include "calculationtext.h"
#include "common/diagnostics.h"
#include "common/files/pathownership.h"
#include "qalculatefolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

namespace quillfare {
namespace {

using Start = int (*)();
using Evaluate = int (*)(const char *, int, char *, int);

constexpr char pluginName[] = "libquillfare-qalculate.so";

// Beside the program, as installed; in the build, where it is made. Only a
// module no other user could have put there or could change is loaded: it
// runs as us. One of ours in a sticky folder (a checkout under /tmp) is safe,
// since nobody else can remove or rename it.
QString pluginPath()
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders.append(QCoreApplication::applicationDirPath());
    folders.append(QStringLiteral(QF_CALCULATOR_BUILD_DIR));
    // The first file that exists and passes the ownership check wins; a refused one is logged and
    // the search goes on to the next folder.
    for (const QString &folder : std::as_const(folders)) {
        const QString path = folder + u'/' + QLatin1String(pluginName);
        if (!QFileInfo::exists(path))
            continue;
        const QString why = common::whyOthersCouldReplace(path, common::StickyFolders::KeepOurs);
        if (why.isEmpty())
            return path;
        qCDebug(common::lcSearch) << "the calculator is not loaded from" << path << ":" << why;
    }
    return {};
}

} // namespace

// Owned jointly by the Calculator and its worker, so the mutex and conditions still exist if the
// object goes while a calculation is running.
struct Calculator::Shared
{
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable answeredHere;
    QString pending;
    bool hasPending = false;
    QString lastText; // the last text calculated, and its result
    // Unset until the first calculation ends; an empty string means the text was calculated and
    // gave no answer.
    std::optional<QString> lastResult;
    // Null tells the worker to stop.
    Calculator *receiver = nullptr;
    bool started = false;
    // While the module is still loading, both this and failed are false.
    bool ready = false;
    bool failed = false;

    // The thread's whole life: lower its own priority, load the module, report ready or failed,
    // then serve texts until the receiver is gone. After a failed load it keeps serving, and each
    // text gets an empty result.
    static void work(const std::shared_ptr<Shared> &shared)
    {
        ::setpriority(PRIO_PROCESS, id_t(::gettid()), 5);
        Evaluate evaluate = nullptr;
        const bool folders = qalculateFindsItsFolders();
        if (!folders)
            qCDebug(common::lcSearch) << "no calculator: libqalculate could not find its folders";
        const QString path = folders ? pluginPath() : QString();
        void *module = path.isEmpty()
                           ? nullptr
                           : ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (module) {
            const auto start = reinterpret_cast<Start>(::dlsym(module, "qf_qalculate_start"));
            evaluate = reinterpret_cast<Evaluate>(::dlsym(module, "qf_qalculate_evaluate"));
            // The module's start function runs here, once and before any evaluation, and only when
            // both functions were found.
            if (!start || !evaluate || !start())
                evaluate = nullptr;
        } else if (!path.isEmpty()) {
            qCDebug(common::lcSearch) << "the calculator could not be loaded:" << ::dlerror();
        }
        {
            std::lock_guard lock(shared->mutex);
            shared->ready = evaluate != nullptr;
            shared->failed = !evaluate;
            shared->answeredHere.notify_all();
        }
        for (;;) {
            QString text;
            {
                std::unique_lock lock(shared->mutex);
                // The condition is tested before sleeping, so a text requested during loading is
                // taken up at once.
                shared->wake.wait(lock, [&] { return shared->hasPending || !shared->receiver; });
                if (!shared->receiver)
                    return;
                text = shared->pending;
                shared->hasPending = false;
            }
            QString result;
            if (evaluate) {
                const QByteArray form = calculatorForm(text).toUtf8();
                char buffer[1024];
                // The buffer is read only after a 1, since the module leaves it unwritten when it
                // returns 0.
                if (evaluate(form.constData(), timeLimitMs, buffer, int(sizeof buffer)) == 1)
                    result = QString::fromUtf8(buffer);
                // Compared with the text as typed, not with its rewritten form: "x + 1" answered
                // by "x + 1" is cleared.
                if (sameAsTyped(text, result))
                    result.clear();
            }
            std::lock_guard lock(shared->mutex);
            shared->lastText = text;
            shared->lastResult = result;
            shared->answeredHere.notify_all();
            // The destructor needs the same mutex, so the receiver cannot vanish between this test
            // and the posting. The queued call emits the signal later on the receiver's thread,
            // outside this lock.
            if (Calculator *receiver = shared->receiver) {
                QMetaObject::invokeMethod(
                    receiver, [receiver, text, result] { emit receiver->answered(text, result); },
                    Qt::QueuedConnection);
            }
        }
    }
};

Calculator &Calculator::instance()
{
    static auto *calculator = new Calculator; // lives as long as the process
    return *calculator;
}

Calculator::Calculator() : m_shared(std::make_shared<Shared>())
{
    m_shared->receiver = this;
}

Calculator::~Calculator()
{
    // The worker is not waited for; it sees the null receiver when it next comes to wait, and
    // returns.
    std::lock_guard lock(m_shared->mutex);
    m_shared->receiver = nullptr;
    m_shared->wake.notify_all();
}

void Calculator::load()
{
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->started)
        return;
    m_shared->started = true;
    // Never joined: the library's own threads go with the process.
    std::thread(&Shared::work, m_shared).detach();
}

bool Calculator::loaded() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->ready;
}

void Calculator::request(const QString &text)
{
    if (!looksLikeCalculation(text))
        return;
    // load() takes the same mutex, which is not recursive, so it has to return before the lock
    // below.
    load();
    std::lock_guard lock(m_shared->mutex);
    m_shared->pending = text;
    m_shared->hasPending = true;
    m_shared->wake.notify_all();
}

std::optional<QString> Calculator::answerNow(const QString &text, std::chrono::milliseconds wait)
{
    if (!looksLikeCalculation(text))
        return std::nullopt;
    // Fixed before anything is asked, so time spent loading or on an earlier text counts against
    // the wait too.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    {
        // A text already calculated while typing is answered from here without asking again. The
        // block releases the mutex, which request() needs next.
        std::unique_lock lock(m_shared->mutex);
        if (m_shared->lastText == text && m_shared->lastResult)
            return m_shared->lastResult->isEmpty() ? std::nullopt : m_shared->lastResult;
    }
    request(text);
    std::unique_lock lock(m_shared->mutex);
    // The end of an earlier text's calculation also wakes this wait, but the test fails because
    // lastText differs. A failed load ends the wait at once instead of using up the time.
    const bool in = m_shared->answeredHere.wait_until(lock, deadline, [&] {
        return m_shared->failed ||
               (m_shared->lastText == text && m_shared->lastResult && !m_shared->hasPending);
    });
    if (!in || m_shared->failed || m_shared->lastText != text || m_shared->lastResult->isEmpty())
        return std::nullopt;
    return m_shared->lastResult;
}

} // namespace quillfare
