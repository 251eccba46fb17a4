#include "KmlWriter.h"

// Placeholder until the writer lands.
TKmlResult WriteKmlFile(const QString&, const TShipDatabase&, const TKmlOptions&)
{
    return TKmlResult::CannotCreate;
}
