#pragma once
// The fonts the windows are laid out for. Where Tahoma is missing (most Linux systems) a font
// of similar width stands in, so texts keep fitting the fixed window sizes.

#include <QFont>
#include <QStringList>

inline QFont UiFont(const QString& family, int pointSize = -1)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Liberation Sans")});
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}
