#pragma once

#include <QObject>

class QWidget;

namespace quillfare {

// Centres a window, frame included, in the primary screen's work area. The
// window manager's frame is known only once the window is up, so centre()
// places the window by what is known now and centres it again, frame
// included, until it is first painted. Hiding the window ends that.
class ScreenCentring : public QObject
{
public:
    explicit ScreenCentring(QWidget *window);

    void centre();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centreFrame();

    QWidget *m_window;
    bool m_refine = false;
};

} // namespace quillfare
