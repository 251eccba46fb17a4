/*
 * Builds the bytes of sentences to send, and sorts and cuts lines that come back. Routing looks at
 * the scan status before the text, so a line that arrives while a request is outstanding skips the
 * head table; otherwise the table is tried from top to bottom. The functions share no state and
 * work from their arguments alone.
 */
#include "NmeaFraming.h"

#include "NMEAChecksum.h"

namespace NmeaFraming {

QByteArray frame(const QString& body)
{
    const QByteArray bytes = body.toLatin1();
    return QByteArray::fromStdString(NMEAFrame(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

bool hasAt(const QString& line, int pos, QLatin1StringView text)
{
    return line.size() >= pos + text.size() && QStringView(line).mid(pos, text.size()) == text;
}

namespace {

    struct HeadRule {
        int pos;
        QLatin1StringView text;
        LineHandler handler;
    };

    // Position 0 ("$" or "!") and the talker of ALR are deliberately not looked at.
    constexpr HeadRule HeadTable[] = {
        {1, QLatin1StringView("AITXT,"), LineHandler::TXT},
        {6, QLatin1StringView("RES,"), LineHandler::RES},
        {1, QLatin1StringView("GP"), LineHandler::GPS},
        {3, QLatin1StringView("ALR,"), LineHandler::ALR},
        {1, QLatin1StringView("AIVDM,"), LineHandler::VDM},
        {1, QLatin1StringView("AIVDO,"), LineHandler::VDO},
    };

} // namespace

LineHandler route(const QString& line, TScanStatus status)
{
    if (isAwaitingState(status))
        return LineHandler::Misc;
    // The order of the entries decides when two of them fit: "$GPALR," matches "GP" at position 1
    // and goes to GPS before the ALR entry is tried.
    for (const HeadRule& rule : HeadTable)
        if (hasAt(line, rule.pos, rule.text))
            return rule.handler;
    return LineHandler::None;
}

QStringList splitFields(const QString& text)
{
    QStringList fields;
    QString field;
    QChar quote;
    auto flush = [&] {
        qsizetype start = 0;
        while (start < field.size() && field.at(start).isSpace())
            ++start;
        QString f = field.mid(start);
        if (f.size() >= 2 && (f.front() == QLatin1Char('"') || f.front() == QLatin1Char('\'')) && f.back() == f.front())
            f = f.mid(1, f.size() - 2);
        if (!f.isEmpty())
            fields << f;
        field.clear();
    };
    // Example: a, "b,c"*5 gives the fields a and b,c and 5. The comma inside the quotes does not
    // cut because quote is set there, and flush strips the blank and then the quotes.
    for (const QChar c : text) {
        if (quote.isNull() && (c == QLatin1Char(',') || c == QLatin1Char('*'))) {
            flush();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            if (quote.isNull() && field.trimmed().isEmpty())
                quote = c;
            else if (c == quote)
                quote = QChar();
        }
        field += c;
    }
    flush();
    return fields;
}

} // namespace NmeaFraming
