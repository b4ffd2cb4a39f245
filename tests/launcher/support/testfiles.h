#pragma once

// Small helpers the launcher's tests share: a file's bytes and a combo box's items.

#include "filestate.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

inline QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}
