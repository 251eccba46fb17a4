#pragma once
// Where an analysis run ends up outside the main window: the hint dialog before a KML run, the
// ship list window, and the document opener that shows the KML file in the globe viewer. The
// program uses the real ones; window tests put a scripted double in their place, so no modal
// window or outside program ever opens in a test.

#include "ShipDatabase.h"

#include <QString>

class TForm_Reception;
class TInfoDialog;
class TReceptionRange;
class TForm_SpreadSheet;

class AnalysisOutputs {
public:
    virtual ~AnalysisOutputs() = default;
    virtual void showHint(TInfoDialog& hint) = 0;
    virtual void showShipList(TForm_SpreadSheet& form, const TShipDatabase& db, const QString& workDir) = 0;
    // False when no program could be started for the file (none registered for its type).
    virtual bool openDocument(const QString& path) = 0;
    virtual void showReception(TForm_Reception& form, const TReceptionRange& range, const QString& period,
                               const QString& workDir) = 0;
};

class RealAnalysisOutputs final : public AnalysisOutputs {
public:
    void showHint(TInfoDialog& hint) override;
    void showShipList(TForm_SpreadSheet& form, const TShipDatabase& db, const QString& workDir) override;
    bool openDocument(const QString& path) override;
    void showReception(TForm_Reception& form, const TReceptionRange& range, const QString& period,
                       const QString& workDir) override;
};
