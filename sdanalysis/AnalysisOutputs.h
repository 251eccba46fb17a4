#pragma once
// Where an analysis run ends up outside the main window: the hint dialog before a KML run, the
// ship list window, and the document opener that shows the KML file in the globe viewer. The
// program uses the real ones; window tests put a scripted double in their place, so no modal
// window or outside program ever opens in a test.

#include "ShipDatabase.h"

#include <QString>

class TInfoDialog;
class TForm_SpreadSheet;

class AnalysisOutputs {
public:
    virtual ~AnalysisOutputs() = default;
    virtual void showHint(TInfoDialog& hint) = 0;
    virtual void showShipList(TForm_SpreadSheet& form, const TShipDatabase& db, const QString& workDir) = 0;
    virtual void openDocument(const QString& path) = 0;
};

class RealAnalysisOutputs final : public AnalysisOutputs {
public:
    void showHint(TInfoDialog& hint) override;
    void showShipList(TForm_SpreadSheet& form, const TShipDatabase& db, const QString& workDir) override;
    void openDocument(const QString& path) override;
};
