#pragma once
// What every track output (KML, GPX) agrees on: which vessels have a track, which of their
// points can be drawn, and the name a track is shown under.

#include "ShipDatabase.h"

#include <string>

// The ship name; else "SART " + MMSI for a search-and-rescue transmitter; else the MMSI.
std::string TrackDisplayName(const AnalysisCodec::TStatic& ship);

// Both coordinates present: neither empty, "n.a." nor "0.000000".
bool HasPlotPosition(const AnalysisCodec::TDynamic& p);

// The vessel gets a track folder: a usable MMSI and at least one stored point.
bool HasTrack(const AnalysisCodec::TStatic& ship);

// The entries a track output writes: all of them, or entry 0 alone for "Own Track" (none when
// the database is empty).
int LastTrackEntry(const TShipDatabase& db, bool ownTrackOnly);
