#pragma once

#include <QObject>

#include <memory>
#include <vector>

class QEvent;
class QWidget;

namespace quillfare {

// Keys handed to a window before it is shown (the global shortcut's, typed
// while the window comes up) would find no control to go to: they are kept,
// in order, and given to the window once it is shown, as if typed then.
class KeysBeforeShowing : public QObject
{
public:
    explicit KeysBeforeShowing(QWidget *window);
    ~KeysBeforeShowing() override;

    // From now on, keys reaching the hidden window are kept.
    void start();
    // The window is shown: the keys kept go to it now, and no more are kept.
    void deliver();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::vector<std::unique_ptr<QEvent>> m_kept;
    bool m_keeping = false;
};

} // namespace quillfare
