#pragma once

// Sums and unit conversions for the text field, by libqalculate. The library
// (and all it pulls in) is loaded on a thread of its own at load(), which the
// window calls the first time it shows, never at start; every calculation
// runs there too, with a time limit, so typing never waits for one. Only the
// latest text asked counts. Currencies use the rates already on the machine:
// nothing is ever downloaded.

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace quillfare {

class Calculator : public QObject
{
    Q_OBJECT
public:
    // How long one calculation may take before it counts as no answer.
    static constexpr int timeLimitMs = 100;

    // The one calculator of the process, made on the window's thread.
    static Calculator &instance();

    // Starts loading the library, once; later calls do nothing.
    void load();
    bool loaded() const;

    // Asks for `text`; answered() follows for a text that is a calculation.
    void request(const QString &text);
    // The answer for `text`, waiting at most `wait` (loading the library
    // first if need be): for Enter, which cannot do without it.
    std::optional<QString> answerNow(const QString &text, std::chrono::milliseconds wait);

signals:
    // `result` empty: `text` is no calculation.
    void answered(const QString &text, const QString &result);

private:
    Calculator();
    ~Calculator() override;

    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace quillfare
