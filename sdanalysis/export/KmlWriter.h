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
    CannotCreate, // the target was refused, or the file or its header could not be written
    WriteFailed,  // a later write failed (disk full) or the target could not be replaced
};

// Creates or replaces `path` with the document for `db`, through a temporary file (OutputFile.h):
// on failure the previous file stays as it was and `error` says why in plain words.
TKmlResult WriteKmlFile(const QString& path, const TShipDatabase& db, const TKmlOptions& options,
                        QString* error = nullptr);
