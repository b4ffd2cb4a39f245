/*
 * Hands text or a picture to the system clipboard through Qt, replacing what was there, so a
 * running QGuiApplication is needed before either call.
 */
#include "previewclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace report {

void copyText(const QString &plain, const QString &html)
{
    auto *data = new QMimeData;
    data->setText(plain);
    data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data); // the clipboard owns it
}

void copyImage(const QImage &image)
{
    QGuiApplication::clipboard()->setImage(image);
}

} // namespace report
