#pragma once
// The shared decoding library: AIS sentence split and six-bit payload, message decoders and
// target records, value texts and coordinate formatting, log-line classification.
// Plain C++ without Qt.
