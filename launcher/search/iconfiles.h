#pragma once

// Icons that a desktop entry names by a file of its own ("Icon=/opt/x.png"),
// read and decoded on a thread of their own: the file is anyone's, and may be
// a pipe that never ends, a file on a mount that no longer answers, or a
// small picture that declares millions of pixels. Read by the outside-file
// rules (a plain file, never blocking, within a size) and decoded only within
// a pixel bound; until one is in, and for good when refused, a row shows its
// kind's icon.

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

namespace quillfare {

inline constexpr qint64 maxIconFileSize = qint64(2) << 20;
// No icon needs more; a larger picture is decoded smaller where its format
// can (SVG, JPEG), and refused where it would have to be decoded whole.
inline constexpr int maxIconSide = 1024;
// What is kept of an icon: it is drawn at the list's row height.
inline constexpr int keptIconSide = 64;

// The picture of an icon file's bytes, at most keptIconSide on a side; null
// when the bytes are no picture or declare more than maxIconSide on a side in
// a format that must decode them all. `path` gives the format by its suffix.
QImage decodeIconFile(const QByteArray &bytes, const QString &path);

class IconFiles : public QObject
{
    Q_OBJECT
public:
    explicit IconFiles(QObject *parent = nullptr);
    ~IconFiles() override;

    // Asks for the file once; read() follows, on this object's thread.
    void request(const QString &path);

signals:
    // The picture of `path`, null when it was refused.
    void read(const QString &path, const QImage &picture);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace quillfare
