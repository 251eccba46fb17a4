// Log-line classifier, checksum, RMC/ZDA readers and NMEA coordinates on arbitrary lines.
#include "AIS_Codec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    TFieldList fields;
    TFieldViews views;
    const int kind = ClassifyLogLine(line, fields);
    // Both overloads must agree on kind and number of fields; a difference is made a crash so that
    // the fuzzer reports it.
    if (ClassifyLogLine(line, views) != kind || views.size() != fields.size())
        __builtin_trap();
    CheckNMEAChecksum(line);
    SameStart(line, "$GPRMC");
    std::string date, time;
    RMC_DateTime(line, date, time);
    ZDA_DateTime(line, date, time);
    double value = 0;
    // Non-numeric pieces are reported by exception; anything else is a fault.
    try { RMC_TimeValue(fields, value); } catch (const EConvertError&) {}
    // The RMC reader gets the strings and the ZDA reader the views, so both list types are
    // exercised.
    try { ZDA_TimeValue(views, value); } catch (const EConvertError&) {}
    RMC_ISOTime(fields);
    ZDA_ISOTime(views);
    for (const auto& f : views) {
        // Each conversion has its own try, since a throw from the first would otherwise skip the
        // second.
        try { NMEALatToDeg(f); } catch (const EConvertError&) {}
        try { NMEALonToDeg(f); } catch (const EConvertError&) {}
        Lat2DegMin(f);
        Lon2DegMin(f);
    }
    if (kind == LogLineVDM || kind == LogLineVDO) {
        // ClassifyLogLine keeps empty fields, so the payload of "!AIVDM,1,1,,A,x,0*hh" has index
        // 5.
        if (views.size() > 5)
            GetMsgID(views[5]);
    }
    return 0;
}
