#pragma once
// Small ship databases for the ship list, workbook and window tests.

#include "ShipDatabase.h"

#include <string>

namespace ShipListFixture {

struct Ship {
    std::string AISclass, MMSI, ShipName, NavStatus, CallSign, ShipsType, Laenge, Breite, Draught, Destination;
    int points = 0, msg5 = 0, msg14 = 0;
};

inline AnalysisCodec::TStatic make(const Ship& s)
{
    AnalysisCodec::TStatic t;
    t.AISclass = s.AISclass;
    t.MMSI = s.MMSI;
    t.ShipName = s.ShipName;
    t.NavStatus = s.NavStatus;
    t.CallSign = s.CallSign;
    t.ShipsType = s.ShipsType;
    t.Dimension.Laenge = s.Laenge;
    t.Dimension.Breite = s.Breite;
    t.Draught = s.Draught;
    t.Destination = s.Destination;
    t.aPlot.resize(size_t(s.points));
    t.Num_Msg5 = s.msg5;
    t.Num_Msg14 = s.msg14;
    return t;
}

// Own ship, a cargo ship with a formula-like name and a destination that reads like a date, a
// SART known only from message 14, and a class B vessel without part A.
inline TShipDatabase mixedFleet()
{
    return {
        make({"A", "111111111", "Own Ship", "under way using engine", "", "", "", "", "", "", 5, 0, 0}),
        make({"A", "211234567", "=HYPERLINK(\"http://x\")", "moored", "DABC", "Cargo", "120", "20", "5.5", "3-4", 3, 2, 0}),
        make({"SART", "970123456", "", "", "", "", "", "", "", "", 2, 0, 4}),
        make({"B", "244000001", "", "", "", "", "n.a.", "n.a.", "", "", 1, 1, 0}),
    };
}

} // namespace ShipListFixture
