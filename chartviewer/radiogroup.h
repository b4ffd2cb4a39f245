#pragma once

// A captioned group of radio items laid out in one column that share the space
// below the caption evenly, with the chosen index as its own state (-1 while
// none is chosen). clicked() is raised whenever the chosen item changes, by
// mouse, keyboard or setItemIndex().

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;

namespace gorvenne {

class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    RadioGroup(const QString &caption, const QStringList &items, QWidget *parent);

    int itemIndex() const { return m_buttons.checkedId(); }
    void setItemIndex(int index);
    QRadioButton *item(int index) const;
    int count() const { return int(m_buttons.buttons().size()); }

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void arrangeItems();

    QButtonGroup m_buttons;
};

} // namespace gorvenne
