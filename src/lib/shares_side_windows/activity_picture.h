#pragma once

#include <QImage>
#include <QQuickImageProvider>

namespace lib
{

/// The transfers window's picture, 256 × 256: a dark green tile with three chevrons pointing right; phase 1, 2 or 3
/// lights that chevron and dims the others, any other phase is the idle picture with all three alike.
[[nodiscard]] QImage activity_picture(int phase);

/// Serves "activity/<phase>" to the side windows' QML.
class ActivityPictureProvider final : public QQuickImageProvider
{
public:
    ActivityPictureProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requested_size) override;
};

} // namespace lib
