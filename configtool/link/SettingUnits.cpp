/*
 * Converts between stored integers and label texts in the C locale, so the decimal point does not
 * depend on the system's language, and moves values by a Quantity's steps.
 */
#include "SettingUnits.h"

#include <QLocale>
#include <cmath>

namespace SettingUnits {

QString numberText(const Quantity& q, int stored)
{
    if (q.perUnit == 1)
        return QString::number(stored);
    return QLocale::c().toString(double(stored) / q.perUnit, 'g', QLocale::FloatingPointShortest);
}

QString label(const Quantity& q, int stored) { return numberText(q, stored) + QLatin1Char(' ') + QLatin1String(q.unit); }

std::optional<int> fromLabel(const Quantity& q, const QString& text)
{
    QString number = text.trimmed();
    const QString unit = QLatin1String(q.unit);
    if (number.endsWith(unit))
        number.chop(unit.size());
    bool ok = false;
    const double v = QLocale::c().toDouble(number.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    // Rounding matters: 0.29 * 100 comes out just below 29, and a plain cast would give 28. Limits
    // are not applied here.
    return int(std::lround(v * q.perUnit));
}

int stepUp(const Quantity& q, int stored)
{
    return clamped(q, stored + (stored < q.coarseFrom ? q.fineStep : q.coarseStep));
}

int stepDown(const Quantity& q, int stored)
{
    // "<=" here against "<" in stepUp: from 100, down is 99 but up is 110, and 110 goes back to
    // 100.
    return clamped(q, stored - (stored <= q.coarseFrom ? q.fineStep : q.coarseStep));
}

QString cpaMetreText(int hundredths)
{
    return QString::number(std::lround(double(hundredths) / CpaDistance.perUnit * MetresPerNm)) + QStringLiteral(" meter");
}

QString anchorFeetText(int metres) { return QString::number(std::lround(metres * FeetPerMetre)) + QStringLiteral(" feet"); }

} // namespace SettingUnits
