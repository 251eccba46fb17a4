#pragma once
// The result of an analysis run: one entry per vessel in order of first appearance, entry 0 the
// own vessel. The KML writer and the ship list read it after the run.

#include "AIS_Codec.h"

#include <vector>

using TShipDatabase = std::vector<AnalysisCodec::TStatic>;
