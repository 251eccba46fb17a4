#include "Unit_ShipList.h"

#include "LogFileLines.h"

#include "AIS_Codec.h"
#include "AIS_Payload.h"
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

using namespace AnalysisCodec;

namespace {

// 30 seconds as the day fraction the reduction compares with.
constexpr double kReducedInterval = 0.000347222;

constexpr uint32_t kMaxMMSI = 999999999;

bool ValidMMSIText(const std::string& mmsi)
{
    int64_t value = 0;
    return ParseInt(mmsi, value) && value > 0 && value < kMaxMMSI;
}

bool ValidMMSI(uint32_t mmsi) { return mmsi > 0 && mmsi < kMaxMMSI; }

bool Shown(const std::string& coordinate) { return !coordinate.empty() && coordinate != "n.a." && coordinate != "0.000000"; }

// The MMSI text the decoders write for a raw value, on the stack, and compared with a text
// character by character (a library compare call costs more than these ten characters).
struct MMSIText {
    explicit MMSIText(uint32_t mmsi) { len = size_t(std::to_chars(buf, buf + sizeof buf, mmsi).ptr - buf); }
    bool operator==(const std::string& text) const
    {
        if (text.size() != len)
            return false;
        for (size_t i = 0; i < len; ++i) {
            if (text[i] != buf[i])
                return false;
        }
        return true;
    }
    char buf[12];
    size_t len;
};

// Degrees of an unsigned six-decimal text, negative in the given hemisphere.
double ParseDegrees(const std::string& degrees, std::string_view hemisphere, const char* negative)
{
    double v = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(degrees.data(), degrees.data() + degrees.size(), v);
    return hemisphere == negative ? -v : v;
}

std::string Signed(std::string degrees, std::string_view hemisphere, const char* negative)
{
    if (hemisphere == negative)
        degrees.insert(degrees.begin(), '-');
    return degrees;
}

// The entry's status text of a point: a class B report has none.
const std::string& NavStatusOf(uint8_t code)
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int c = 0; c < 16; ++c)
            t.push_back(GetNavStatus(c));
        return t;
    }();
    static const std::string none;
    return code < texts.size() ? texts[code] : none;
}

// The fields of a static report that message 5 and part B carry, besides name and call sign.
void SetVoyageFields(TStatic& to, TStatic& from)
{
    to.ShipsType = std::move(from.ShipsType);
    to.Dimension = std::move(from.Dimension);
    to.GNSS = std::move(from.GNSS);
    to.ETA = std::move(from.ETA);
    to.Draught = std::move(from.Draught);
    to.Destination = std::move(from.Destination);
    to.VendorID = std::move(from.VendorID);
    ++to.Num_Msg5;
}

} // namespace

TShipListEvaluation::TShipListEvaluation() = default;
TShipListEvaluation::~TShipListEvaluation() = default;

void TShipListEvaluation::closeLogFile()
{
    m_file.reset();
    m_fileName.clear();
}

bool IsValidPosition(const TDynamic& d) { return ValidMMSIText(d.MMSI) && Shown(d.Lat) && Shown(d.Lon); }

bool IsValidStatic(const TStatic& s) { return ValidMMSIText(s.MMSI); }

int TShipListEvaluation::MmsiIndex::find(uint32_t mmsi) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = (mmsi * 2654435761u) & mask;; i = (i + 1) & mask) {
        const uint64_t slot = m_slots[i];
        if (slot == 0)
            return -1;
        if (slot >> 32 == uint64_t(mmsi) + 1)
            return int(slot & 0xFFFFFFFFu);
    }
}

void TShipListEvaluation::MmsiIndex::insert(uint32_t mmsi, int index)
{
    if ((m_count + 1) * 2 > m_slots.size()) { // at most half full
        std::vector<uint64_t> old(std::max<size_t>(64, m_slots.size() * 2), 0);
        old.swap(m_slots);
        m_count = 0;
        for (uint64_t slot : old) {
            if (slot != 0)
                insert(uint32_t((slot >> 32) - 1), int(slot & 0xFFFFFFFFu));
        }
    }
    const size_t mask = m_slots.size() - 1;
    size_t i = (mmsi * 2654435761u) & mask;
    while (m_slots[i] != 0)
        i = (i + 1) & mask;
    m_slots[i] = (uint64_t(mmsi) + 1) << 32 | uint32_t(index);
    ++m_count;
}

void TShipListEvaluation::MmsiIndex::clear()
{
    m_slots.clear();
    m_count = 0;
}

void TShipListEvaluation::ClearShipEntry(int index)
{
    if (index >= 0 && size_t(index) < ShipDatabase.size()) {
        ShipDatabase[size_t(index)] = TStatic{};
        m_lastPointTime.resize(ShipDatabase.size(), std::numeric_limits<double>::quiet_NaN());
        m_lastPointTime[size_t(index)] = std::numeric_limits<double>::quiet_NaN();
    }
}

void TShipListEvaluation::reset()
{
    ShipDatabase.clear();
    // Room for a busy day's vessels up front, so the records are not moved while the list grows.
    ShipDatabase.reserve(1024);
    m_lastPointTime.clear();
    m_byMmsi.clear();
    StaticCount = 0;
    DynamicCount = 0;
    OwnFromVDO = false;
    SawPeriodTime = false;
    Reception.reset();
}

bool TShipListEvaluation::ReadLogRange(const QString& fileName, int32_t LineStart, int32_t LineEnd, double StartTime,
                                       double EndTime, bool Reset, int32_t* firstLost)
{
    if (firstLost)
        *firstLost = LineStart;
    if (Reset)
        reset();
    if (m_lastPointTime.size() != ShipDatabase.size()) { // a database filled from outside
        m_lastPointTime.clear();
        for (const TStatic& e : ShipDatabase)
            m_lastPointTime.push_back(e.aPlot.empty() ? std::numeric_limits<double>::quiet_NaN() : e.aPlot.timeAt(e.aPlot.size() - 1));
    }
    // A new run counts its files anew: they may have changed since the last one.
    if (Reset || !m_file || m_fileName != fileName || m_file->failed()) {
        m_file = std::make_unique<LogFileLines>();
        m_fileName = fileName;
        if (!m_file->open(fileName)) {
            m_file.reset();
            return false;
        }
    }
    LogFileLines& file = *m_file;
    if (LineEnd >= file.lineCount())
        return false;
    TLogFragments fragments; // a message split across two ranges is lost
    for (int32_t i = LineStart; i <= LineEnd; ++i) {
        if (progress && (i - LineStart) % kProgressLines == 0)
            progress(i);
        const std::string_view line = file.line(i);
        if (file.failed())
            return false;
        evaluateLine(line, StartTime, EndTime, fragments);
        if (firstLost)
            *firstLost = i + 1;
    }
    return true;
}

void TShipListEvaluation::evaluateLine(std::string_view line, double StartTime, double EndTime,
                                       TLogFragments& fragments)
{
    const int kind = ClassifyLogLine(line, m_fields);
    switch (kind) {
    case LogLineVDM:
    case LogLineVDO: {
        if (m_fields.size() != 7 || LogTimeText.empty())
            return;
        std::string_view payload;
        if (!fragments.take(m_fields, payload) || !InPeriod)
            return;
        const bool own = kind == LogLineVDO;
        switch (const int msgId = GetMsgID(payload)) {
        case 1:
        case 2:
        case 3:
        case 18:
            positionReport(payload, msgId, own);
            break;
        case 5:
        case kMsgID24A:
        case kMsgID24B:
            staticReport(payload, msgId, own, m_fields[1] == "2");
            break;
        case 14:
            safetyReport(payload);
            break;
        default:
            break;
        }
        return;
    }
    case LogLineRMC:
    case LogLineZDA: {
        double value = 0;
        bool read = false;
        try {
            read = kind == LogLineRMC ? RMC_TimeValue(m_fields, value) : ZDA_TimeValue(m_fields, value);
        } catch (const EConvertError&) {
            read = false; // date or time fields that are no numbers: no time
        }
        timeSentence(read, value, StartTime, EndTime, kind == LogLineRMC);
        return;
    }
    default:
        return;
    }
}

void TShipListEvaluation::timeSentence(bool read, double value, double StartTime, double EndTime, bool rmc)
{
    if (!read || value < StartTime || value > EndTime) {
        InPeriod = false;
        return;
    }
    InPeriod = true;
    SawPeriodTime = true;
    LogTime = value;
    LogTimeText = rmc ? RMC_ISOTime(m_fields) : ZDA_ISOTime(m_fields);
    if (rmc && ReceptionWanted)
        ownFixForReception();
    if (rmc && !OwnFromVDO)
        ownTrackPoint();
}

void TShipListEvaluation::ownFixForReception()
{
    double lat = 0, lon = 0;
    try {
        lat = ParseDegrees(NMEALatToDeg(m_fields[3]), m_fields[4], "S");
        lon = ParseDegrees(NMEALonToDeg(m_fields[5]), m_fields[6], "W");
    } catch (const EConvertError&) {
        return; // no position in the fix
    }
    if (std::isfinite(lat) && std::isfinite(lon))
        Reception.setOwnPosition(lat, lon);
}

void TShipListEvaluation::receptionReport(const TReportHead& head, bool own)
{
    bool lonValid = false, latValid = false;
    const double lon = LonDegrees(head.LonRaw, lonValid), lat = LatDegrees(head.LatRaw, latValid);
    if (own)
        Reception.setOwnPosition(lat, lon);
    else
        Reception.addReport(lat, lon);
}

void TShipListEvaluation::ownTrackPoint()
{
    if (ShipDatabase.empty() || ShipDatabase[0].MMSI.empty()) {
        ownEntry();
        ShipDatabase[0].ShipName = "Own Ship";
        ShipDatabase[0].MMSI = "111111111";
    }
    const std::string_view seconds = std::string_view(LogTimeText).substr(17, 2);
    if (seconds != "00" && seconds != "30")
        return;
    TDynamic p;
    try {
        p.Lon = Signed(NMEALonToDeg(m_fields[5]), m_fields[6], "W");
        p.Lat = Signed(NMEALatToDeg(m_fields[3]), m_fields[4], "S");
    } catch (const EConvertError&) {
        return; // a fix whose position fields are no numbers gives no point
    }
    p.MMSI = "111111111";
    p.Speed.assign(m_fields[7]);
    p.COG.assign(m_fields[8]);
    p.TimeStampStr = LogTimeText;
    p.TimeStampDT = LogTime;
    appendPoint(0, std::move(p));
}

void TShipListEvaluation::appendPoint(int index, const TDynamic& point)
{
    m_lastPointTime.resize(ShipDatabase.size(), std::numeric_limits<double>::quiet_NaN());
    m_lastPointTime[size_t(index)] = point.TimeStampDT;
    ShipDatabase[size_t(index)].aPlot.push_back(point);
}

void TShipListEvaluation::appendPoint(int index, const TPlotPoint& point)
{
    m_lastPointTime.resize(ShipDatabase.size(), std::numeric_limits<double>::quiet_NaN());
    m_lastPointTime[size_t(index)] = point.Time;
    ShipDatabase[size_t(index)].aPlot.append(point, LogTimeText, logTimeIsISO());
}

bool TShipListEvaluation::logTimeIsISO()
{
    if (LogTime != m_checkedTime || LogTimeText != m_checkedTimeText) {
        m_checkedTime = LogTime;
        m_checkedTimeText = LogTimeText;
        m_timeIsISO = LogTimeText == ISOTimeText(LogTime);
    }
    return m_timeIsISO;
}

int TShipListEvaluation::appendEntry(uint32_t mmsi)
{
    const int index = int(ShipDatabase.size());
    ShipDatabase.emplace_back();
    m_lastPointTime.push_back(std::numeric_limits<double>::quiet_NaN());
    if (index > 0)
        m_byMmsi.insert(mmsi, index);
    return index;
}

int TShipListEvaluation::findOrAppend(uint32_t mmsi)
{
    if (isOwnMmsi(mmsi))
        return 0;
    // Entry 0 is the own vessel's alone: another vessel's report never takes it, even before
    // the first own fix. Until that arrives it stays empty (no MMSI), and outputs leave it out.
    ownEntry();
    const int found = m_byMmsi.find(mmsi);
    return found >= 0 ? found : appendEntry(mmsi);
}

bool TShipListEvaluation::isOwnMmsi(uint32_t mmsi) const
{
    if (ShipDatabase.empty())
        return false;
    // Entry 0's MMSI is a text that own reports rewrite; its number is worked out again only
    // when the text has changed, not once per report.
    const std::string& text = ShipDatabase[0].MMSI;
    if (text != m_ownMmsiText) {
        m_ownMmsiText = text;
        uint32_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        m_ownMmsiValid = ec == std::errc() && end == text.data() + text.size() && MMSIText(value) == text;
        m_ownMmsi = value;
    }
    return m_ownMmsiValid && mmsi == m_ownMmsi;
}

bool TShipListEvaluation::skipsOtherEntry(uint32_t mmsi) const
{
    return OwnEntryOnly && !isOwnMmsi(mmsi);
}

int TShipListEvaluation::ownEntry()
{
    if (ShipDatabase.empty()) {
        ShipDatabase.emplace_back();
        m_lastPointTime.assign(1, std::numeric_limits<double>::quiet_NaN());
    }
    return 0;
}

void TShipListEvaluation::positionReport(std::string_view payload, int msgId, bool own)
{
    ++DynamicCount;
    // Type, MMSI and position first: the texts are built only for a point that is kept.
    const TReportHead head = msgId == 18 ? Msg18Head(payload) : Msg1Head(payload);
    if (!ValidMMSI(head.MMSI) || !head.HasPosition)
        return;
    if (ReceptionWanted)
        receptionReport(head, own); // every valid report, stored or not
    if (own)
        OwnFromVDO = true;
    else if (skipsOtherEntry(head.MMSI))
        return;
    const int index = own ? ownEntry() : findOrAppend(head.MMSI);
    if (ReducedData) {
        // A file listed out of date order gives negative differences: those points stay. (An
        // empty track's NaN fails both comparisons.)
        const double difference = LogTime - m_lastPointTime[size_t(index)];
        if (difference >= 0 && difference <= kReducedInterval)
            return;
    }
    // The point keeps the report's raw fields; its texts are made when an output reads it.
    TPlotPoint p = msgId == 18 ? Msg18Point(payload) : Msg1Point(payload);
    p.Time = LogTime;
    TStatic& target = ShipDatabase[size_t(index)];
    const MMSIText mmsi(p.MMSI);
    if (!(mmsi == target.MMSI))
        target.MMSI.assign(mmsi.buf, mmsi.len);
    const std::string& status = NavStatusOf(p.NavStatus);
    if (target.NavStatus != status)
        target.NavStatus = status;
    appendPoint(index, p);
}

void TShipListEvaluation::staticReport(std::string_view payload, int msgId, bool own, bool twoFragments)
{
    // Message 5 counts only when joined from its two fragments.
    if (msgId == 5 && !twoFragments)
        return;
    const uint32_t mmsi = MsgMMSI(payload);
    if (!ValidMMSI(mmsi))
        return; // neither counted nor stored, so its texts are not even built
    if (!own && skipsOtherEntry(mmsi)) {
        ++StaticCount;
        return;
    }
    TStatic s = msgId == 5 ? Msg5_To_Stat(Msg5Decode(payload))
        : msgId == kMsgID24A ? Msg24A_To_Stat(Msg24ADecode(payload))
                             : Msg24B_To_Stat(Msg24BDecode(payload));
    if (!IsValidStatic(s))
        return;
    ++StaticCount;
    if (own) {
        TStatic& e = ShipDatabase[size_t(ownEntry())];
        e.MMSI = std::move(s.MMSI);
        if (msgId == kMsgID24A) {
            e.ShipName = std::move(s.ShipName);
        } else {
            e.AISclass = std::move(s.AISclass);
            SetVoyageFields(e, s);
        }
        return;
    }
    TStatic& e = ShipDatabase[size_t(findOrAppend(mmsi))];
    e.MMSI = std::move(s.MMSI);
    e.AISclass = std::move(s.AISclass);
    e.IMO = std::move(s.IMO);
    e.CallSign = std::move(s.CallSign);
    if (Basic || msgId != kMsgID24B)
        e.ShipName = std::move(s.ShipName);
    if (Basic || msgId != kMsgID24A)
        SetVoyageFields(e, s);
}

void TShipListEvaluation::safetyReport(std::string_view payload)
{
    const uint32_t mmsi = MsgMMSI(payload);
    if (skipsOtherEntry(mmsi))
        return;
    TStatic s = Msg14_To_Stat(Msg14Decode(payload));
    TStatic& e = ShipDatabase[size_t(findOrAppend(mmsi))];
    e.MMSI = std::move(s.MMSI);
    e.AISclass = std::move(s.AISclass);
    ++e.Num_Msg14;
}
