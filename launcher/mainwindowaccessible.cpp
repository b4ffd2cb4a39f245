#include "mainwindowaccessible.h"

#include "tfrmmain.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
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

// ComboBox1: Qt names an editable combo box on Linux after its text and
// leaves its name to a label, which the design has none of; the field is
// named after the menu that acts on it instead. What the field holds is its
// value, and its list and text field are its children, as Qt has them.
class FieldAccessible : public QAccessibleWidget
{
public:
    explicit FieldAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child->object() == combo()->view())
            return 0;
        if (child && combo()->lineEdit() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = combo()->isEditable();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == showMenuAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String(TfrmMain::staticMetaObject.className())) {
        auto *form = qobject_cast<TfrmMain *>(object);
        return form ? new MainWindowAccessible(form) : nullptr;
    }
    if (className == QLatin1String("QComboBox")) {
        auto *combo = qobject_cast<QComboBox *>(object);
        auto *form = combo ? qobject_cast<TfrmMain *>(combo->window()) : nullptr;
        if (form && form->ComboBox1 == combo)
            return new FieldAccessible(combo);
    }
    return nullptr;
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
