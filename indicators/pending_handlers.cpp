// Handlers of the rows whose computation has not landed yet. Each refuses creation
// with a message, so no pane ever shows a series that was not computed. Remove a
// handler from this file when its family implements it.
#include <cstdio>

#include "indicators/catalog.h"
#include "indicators/handlers.h"
#include "platform/message_box.h"

namespace {

// Turns down a create request by setting the reply to -1 and returning 1; any other request
// returns 0 with its reply untouched. It reads neither the graph nor its data, so it works before
// anything has been built.
int RefuseCreation(GraphRequest& request, int row) {
    if (request.request != ReqCreate) return 0;
    char text[160];
    // snprintf cuts the text to the buffer and terminates it. The fixed words take 32 characters,
    // so a name of up to 127 fits whole in the 160 bytes.
    std::snprintf(text, sizeof text, "%s is not available in this build.", IndicatorCatalog[row].name);
    ShowMessageBox(request.window, text, "Error", MbOk | MbIconWarning);
    // Set after the message box has closed, so the requester sees the refusal only once the user
    // has answered.
    request.reply = -1;
    return 1;
}

}  // namespace

// The row constant is an index into IndicatorCatalog and decides which name the message shows. A
// handler paired with another row would still refuse, but would name the wrong indicator.
int VolumeHandler(GraphRequest& r) { return RefuseCreation(r, RowVolume); }
int ObvHandler(GraphRequest& r) { return RefuseCreation(r, RowObv); }
int NegativeVolumeTrendHandler(GraphRequest& r) { return RefuseCreation(r, RowNegativeVolumeTrend); }
int PositiveVolumeTrendHandler(GraphRequest& r) { return RefuseCreation(r, RowPositiveVolumeTrend); }
int WeightedCloseHandler(GraphRequest& r) { return RefuseCreation(r, RowWeightedClose); }
int NegativeVolumeIndexHandler(GraphRequest& r) { return RefuseCreation(r, RowNegativeVolumeIndex); }
int PositiveVolumeIndexHandler(GraphRequest& r) { return RefuseCreation(r, RowPositiveVolumeIndex); }
int PriceRocHandler(GraphRequest& r) { return RefuseCreation(r, RowPriceRoc); }
int VolumeRocHandler(GraphRequest& r) { return RefuseCreation(r, RowVolumeRoc); }
int PriceMomentumHandler(GraphRequest& r) { return RefuseCreation(r, RowPriceMomentum); }
int PriceOscillatorHandler(GraphRequest& r) { return RefuseCreation(r, RowPriceOscillator); }
int VolumeOscillatorHandler(GraphRequest& r) { return RefuseCreation(r, RowVolumeOscillator); }
int OpenInterestHandler(GraphRequest& r) { return RefuseCreation(r, RowOpenInterest); }
int RsiHandler(GraphRequest& r) { return RefuseCreation(r, RowRsi); }
int RelativeStrengthHandler(GraphRequest& r) { return RefuseCreation(r, RowRelativeStrength); }
int MacdHandler(GraphRequest& r) { return RefuseCreation(r, RowMacd); }
int CciHandler(GraphRequest& r) { return RefuseCreation(r, RowCci); }
int StochasticHandler(GraphRequest& r) { return RefuseCreation(r, RowStochastic); }
int PerformanceHandler(GraphRequest& r) { return RefuseCreation(r, RowPerformance); }
int PointFigureHandler(GraphRequest& r) { return RefuseCreation(r, RowPointFigure); }
int VolumeAccumulationHandler(GraphRequest& r) { return RefuseCreation(r, RowVolumeAccumulation); }
int WilliamsRHandler(GraphRequest& r) { return RefuseCreation(r, RowWilliamsR); }
int ForceIndexHandler(GraphRequest& r) { return RefuseCreation(r, RowForceIndex); }
// A new handler in this list needs only its own row constant, because RefuseCreation holds the
// shared behaviour.
int StdDevHandler(GraphRequest& r) { return RefuseCreation(r, RowStdDev); }
