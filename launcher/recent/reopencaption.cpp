#include "reopencaption.h"

namespace quillfare {

QString reopenCaption(const QString &entry, MenuShownBy shownBy)
{
    QString caption = entry;
    if (shownBy == MenuShownBy::OwnPopup)
        return caption.replace(u'&', QLatin1String("&&"));
    caption.replace(u'_', QLatin1String("__"));
    // The one "&" Qt converts becomes "_" before the entry's own "&": an access
    // key on that "&", which the host shows as itself. Later ones stay as they are.
    const qsizetype ampersand = caption.indexOf(u'&');
    if (ampersand >= 0)
        caption.insert(ampersand, u'&');
    return caption;
}

} // namespace quillfare
