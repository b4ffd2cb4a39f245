#pragma once

// The message boxes the modal seam recorded since the last look, each as
// "<title>|<text>": what the launcher's error box said.

#include "common/modalseam.h"

#include <QStringList>

inline QStringList errorBoxes()
{
    QStringList boxes;
    for (const auto &r : common::ModalSeam::takeRecords()) {
        if (r.kind == QLatin1String("QMessageBox"))
            boxes.append(r.title + u'|' + r.text);
    }
    return boxes;
}
