#pragma once
// The shared decoding library: AIS sentence split and six-bit payload, message decoders and
// target records, value texts and coordinate formatting, log-line classification.
// Plain C++ without Qt.
//
// The two programs keep different layouts of the message-1 record and of the target records
// TDynamic/TStatic, and decode a few fields differently. Both layouts live in this one library,
// each in its own namespace, so every program links the same `codec` target:
//   configtool:             using namespace ConfigCodec;
//   sdanalysis (both builds): using namespace AnalysisCodec;
// Everything the programs share (six-bit arithmetic, sentence split, messages 5/18/24, text
// tables, log lines) is at global scope.
#include "AIS_Analysis.h"
#include "AIS_ConfigTool.h"
#include "AIS_Messages.h"
#include "AIS_Payload.h"
#include "AIS_Texts.h"
#include "LogFragments.h"
#include "LogLine.h"
#include "NMEA_VD.h"
#include "NumberText.h"
