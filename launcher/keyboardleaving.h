#pragma once

#include <QObject>

class QWidget;

namespace quillfare {

// Whether the platform has yet to report that the keyboard left our window,
// which hid while it held it. Qt closes every popup when the application goes
// inactive, so a menu popped in that moment would close as soon as it showed.
// At any other moment (a menu closed a moment ago, Escape, a click elsewhere,
// another window activated) nothing is pending, whatever the application's
// state says: without a focus window of ours it may count as active for good.
class KeyboardLeaving : public QObject
{
    Q_OBJECT
public:
    explicit KeyboardLeaving(QWidget *window);

    bool pending() const;

signals:
    // The platform's report came (the keyboard is elsewhere, or the
    // application's state changed): nothing is pending any more.
    void reported();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report();

    QWidget *m_window;
    bool m_hidWithKeyboard = false;
};

} // namespace quillfare
