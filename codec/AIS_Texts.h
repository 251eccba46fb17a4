#pragma once
// English texts of AIS code values and the degrees-and-minutes form of coordinates.
#include <string>
#include <string_view>

// Navigational status; the text of code 15 is the one place where the two programs differ, so
// the per-program GetNavStatus (ConfigCodec / AnalysisCodec) passes its own.
std::string NavStatusText(int code, std::string_view text15);

std::string GetTypeOfGNSS(int code);
std::string GetTypeOfShip(int code);

// "53° 30.0000' N" from a decimal-degree text; "n.a." for an empty, "n.a." or non-numeric text.
// Minutes are truncated to four decimals, never rounded. The degree sign is UTF-8.
std::string Lat2DegMin(std::string_view lat);
std::string Lon2DegMin(std::string_view lon);
