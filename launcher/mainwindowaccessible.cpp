#include "mainwindowaccessible.h"

#include "tfrmmain.h"

#include <QAccessibleWidget>
#include <QMenu>

namespace quillfare {

namespace {

class MainWindowAccessible : public QAccessibleWidget
{
public:
    explicit MainWindowAccessible(TfrmMain *form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override
    {
        return QAccessibleWidget::childCount() + (shownMenu() ? 1 : 0);
    }

    QAccessibleInterface *child(int index) const override
    {
        QMenu *menu = shownMenu();
        if (menu && index == QAccessibleWidget::childCount())
            return QAccessible::queryAccessibleInterface(menu);
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QMenu *menu = shownMenu();
        if (menu && child && child->object() == menu)
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QMenu *shownMenu() const
    {
        auto *form = static_cast<TfrmMain *>(widget());
        return form->PopupMenu1 && form->PopupMenu1->isVisible() ? form->PopupMenu1 : nullptr;
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className != QLatin1String(TfrmMain::staticMetaObject.className()))
        return nullptr;
    auto *form = qobject_cast<TfrmMain *>(object);
    return form ? new MainWindowAccessible(form) : nullptr;
}

} // namespace

void installMainWindowAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace quillfare
