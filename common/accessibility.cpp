#include "accessibility.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QVariant>
#include <QWidget>

namespace common {

namespace {

// Where a value widget keeps what it shows, as dynamic properties.
constexpr char roleKey[] = "qfAccessibleValueRole";
constexpr char valueKey[] = "qfAccessibleValue";
constexpr char minimumKey[] = "qfAccessibleMinimum";
constexpr char maximumKey[] = "qfAccessibleMaximum";
constexpr char shownKey[] = "qfAccessibleShown";

QHash<QString, QAccessible::Role> &roles()
{
    static QHash<QString, QAccessible::Role> map;
    return map;
}

class ValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    ValueAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The labels that draw the value are not children of their own.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return widget()->property(shownKey).toString();
        if (t == QAccessible::Value)
            return widget()->property(shownKey).toString();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return widget()->property(valueKey); }
    void setCurrentValue(const QVariant &) override {} // shown, not set here
    QVariant maximumValue() const override { return widget()->property(maximumKey); }
    QVariant minimumValue() const override { return widget()->property(minimumKey); }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QVariant valueRole = widget->property(roleKey);
    if (valueRole.isValid())
        return new ValueAccessible(widget, QAccessible::Role(valueRole.toInt()));
    const auto found = roles().constFind(className);
    if (found != roles().cend())
        return new QAccessibleWidget(widget, *found);
    return nullptr;
}

void installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void setAccessibleRole(const char *className, QAccessible::Role role)
{
    installFactory();
    roles().insert(QString::fromLatin1(className), role);
}

void showAsValue(QWidget *widget, QAccessible::Role role)
{
    installFactory();
    widget->setProperty(roleKey, int(role));
    // An interface Qt made for the widget before (a name set while a reader
    // listened makes one) would hide the value: drop it, the next is ours.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    if (made && !made->valueInterface())
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void setShownValue(QWidget *widget, double value, double minimum, double maximum,
                   const QString &shown)
{
    const bool changed = widget->property(valueKey) != QVariant(value) ||
                         widget->property(shownKey) != QVariant(shown);
    widget->setProperty(valueKey, value);
    widget->setProperty(minimumKey, minimum);
    widget->setProperty(maximumKey, maximum);
    widget->setProperty(shownKey, shown);
    if (!changed || !QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent valueChange(widget, value);
    QAccessible::updateAccessibility(&valueChange);
    QAccessibleEvent description(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

} // namespace common
