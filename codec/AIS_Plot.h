#pragma once
// A vessel's track (`aPlot`) stored as numbers: a point of a position report keeps the raw
// message fields and its time as a date-time value, 32 bytes instead of a record of texts. The
// texts the outputs show (six-decimal degrees, the value texts of the decoders, the ISO time) are
// made when a point is read, and are byte for byte those the decoders would have made. A point
// that does not fit the numeric form (an own-track point from a GPS fix, a hand-made record)
// is kept as its record, so reading it back always gives exactly what was stored.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace AnalysisCodec {

struct TDynamic;

struct TPlotPoint {
    double Time = 0;       // TimeStampDT
    uint32_t Lat = 0;      // raw 27-bit latitude field (1/10000 minute)
    uint32_t Lon = 0;      // raw 28-bit longitude field
    uint32_t MMSI = 0;
    uint32_t Extra = 0;    // kRecord: index of the kept record; kTimeText: index of the time text
    uint16_t Speed = 0;    // raw tenths of a knot (1023 = n.a.)
    uint16_t COG = 0;      // raw tenths of a degree (3600 = n.a.)
    uint16_t TH = 0;       // raw degrees (511 = n.a.)
    uint8_t NavStatus = 0; // code 0..15, kNoNavStatus for a class B report's empty text
    uint8_t Flags = 0;

    static constexpr uint8_t kNoNavStatus = 0xFF;
    static constexpr uint8_t kRecord = 1;   // the point is a kept record
    static constexpr uint8_t kTimeText = 2; // the time text is not the ISO text of Time
};
static_assert(sizeof(TPlotPoint) == 32);

// The fields of a position report (messages 1, 2, 3 and 18) as a point; time still to be set.
TPlotPoint Msg1Point(std::string_view MsgStr);
TPlotPoint Msg18Point(std::string_view MsgStr);

// yyyy-mm-ddThh:mm:ssZ of a date-time value, rounded to the second.
std::string ISOTimeText(double value);

class TPlot {
public:
    TPlot() = default;
    TPlot(std::initializer_list<TDynamic> points);
    TPlot(const std::vector<TDynamic>& points);
    TPlot& operator=(const std::vector<TDynamic>& points);

    std::size_t size() const { return m_points.size(); }
    bool empty() const { return m_points.empty(); }
    void clear();
    // Grows with default records (empty texts, time 0).
    void resize(std::size_t n);

    // The point as the record the outputs read.
    TDynamic operator[](std::size_t i) const;
    TDynamic at(std::size_t i) const;
    TDynamic back() const;
    double timeAt(std::size_t i) const { return m_points[i].Time; }
    const TPlotPoint& point(std::size_t i) const { return m_points[i]; }

    // Any record: stored as numbers when that gives exactly its texts back, else kept whole.
    void push_back(const TDynamic& point);
    // A report's point with the time text of the log clock. `isoTime`: the text is
    // ISOTimeText(point.Time), so it need not be kept.
    void append(TPlotPoint point, const std::string& timeText, bool isoTime);

    // Heap bytes held by the track (points, kept records and time texts).
    std::size_t memoryBytes() const;

    class const_iterator {
    public:
        using value_type = TDynamic;
        using difference_type = std::ptrdiff_t;
        const_iterator(const TPlot* plot, std::size_t i) : m_plot(plot), m_i(i) {}
        TDynamic operator*() const;
        const_iterator& operator++() { ++m_i; return *this; }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
    private:
        const TPlot* m_plot;
        std::size_t m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    void grow();
    uint32_t keepTimeText(const std::string& text);

    std::vector<TPlotPoint> m_points;
    std::vector<TDynamic> m_records;       // points kept whole
    std::vector<std::string> m_timeTexts;  // time texts that are not the ISO text of the time
};

} // namespace AnalysisCodec
