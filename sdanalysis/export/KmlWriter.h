#pragma once
// Writes the ship database as a KML 2.2 document for the globe viewer: labels and time-stamped
// tracks, one line per write, top to bottom.

#include "ShipDatabase.h"

#include <QString>

#include <functional>

struct TKmlOptions {
    bool OwnTrackOnly = false; // "Own Track": entry 0 only
    bool Basic = false;        // sdanalysis-basic: half-transparent yellow track points
    // Called once per database entry in each of the two folder loops (entry, number of entries),
    // so a window can move its bar and keep repainting.
    std::function<void(int, int)> progress;
};

enum class TKmlResult {
    Written,
    CannotCreate, // the file or its header could not be written
    WriteFailed,  // a later write failed (disk full); the partial file has been removed
};

// Creates or replaces `path` with the document for `db`.
TKmlResult WriteKmlFile(const QString& path, const TShipDatabase& db, const TKmlOptions& options);
