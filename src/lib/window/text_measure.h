#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lib
{

/// User-perceived characters (grapheme clusters, Unicode Standard Annex 29) of a text.
[[nodiscard]] int grapheme_count(const QString& text);

/// How long the window's one-line notice stays: 2800 ms and 45 ms per grapheme cluster.
[[nodiscard]] int notice_duration_ms(const QString& text);

/// Text measures the windows' bindings need.
class TextMeasure : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TextMeasure(QObject* parent = nullptr);

    Q_INVOKABLE [[nodiscard]] int graphemes(const QString& text) const;
    Q_INVOKABLE [[nodiscard]] int notice_duration(const QString& text) const;
};

} // namespace lib
