#pragma once
// Writes the vessels' tracks as GPX 1.1 for chart plotters, logbooks and navigation apps: one
// track per vessel with the same points, in the same order, as the KML file's track placemarks.

#include "ShipDatabase.h"

#include <QIODevice>
#include <QString>

struct TGpxOptions {
    bool OwnTrackOnly = false; // "Own Track": entry 0 only
};

// The document into an open device; false when a write failed.
bool WriteGpx(QIODevice& device, const TShipDatabase& db, const TGpxOptions& options);

// Creates or replaces `path` (temporary file + rename). False with a reason in `error`.
bool WriteGpxFile(const QString& path, const TShipDatabase& db, const TGpxOptions& options, QString* error);
