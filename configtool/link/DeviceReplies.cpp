#include "DeviceReplies.h"

#include <QLocale>
#include <cmath>

namespace Reply {

QString Cpa::nmText() const
{
    return QLocale::c().toString(distance / 100.0, 'g', QLocale::FloatingPointShortest) + QStringLiteral(" nm");
}

QString Cpa::metreText() const
{
    return QString::number(std::lround(distance / 100.0 * 1852.0)) + QStringLiteral(" meter");
}

QString Cpa::minuteText() const { return QString::number(minutes) + QStringLiteral(" minutes"); }

QString Anchor::metreText() const { return QString::number(metres) + QStringLiteral(" meter"); }

QString Anchor::feetText() const { return QString::number(std::lround(metres * 3.28)) + QStringLiteral(" feet"); }

} // namespace Reply
