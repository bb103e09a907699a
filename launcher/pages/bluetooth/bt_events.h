// The seam through which the Bluetooth control reaches the UI thread. The
// launcher's adapter turns each event into its user event (the page is the
// only consumer); this module knows neither SDL nor windows.
#pragma once

enum class BtEvent {
    ScanFailed,     // a scan answered an error
    DeviceFound,    // a scan answer was merged into the lists
    StatusChanged,  // a known device changed (info answer, suspend)
    ConnectOk,      // a connect answer with success
    ConnectFailed,  // a connect answer without it
    Removed,        // a remove answer
    SwitchedOff,    // the stack went down (also when switching on failed)
    SwitchedOn,     // the stack came up and the known list was read
};

class BtEventSink {
public:
    virtual ~BtEventSink() = default;
    // 0, or -1 when the event could not be queued (the list change stays).
    virtual int push(BtEvent event) = 0;
};

// Pushes through sink (none: dropped); a failure is logged with `from`.
void pushBtEvent(BtEventSink* sink, BtEvent event, const char* from);
