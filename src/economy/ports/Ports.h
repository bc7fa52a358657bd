// The economy's links to the rest of the game, plugged in at start-up by their owners (net/, sdk/,
// the shell's views, the audio backend) and owned here for the process.
//
// A link not plugged in: network requests fail at once with a log line (credits and withdrawals
// give false, uploads send nothing); adverts never complete and analytics are dropped; views and
// audio fall back to the in-process links of LocalLinks.h (the scene's overlays, the engine's audio
// sources, which are silent without a sound backend).
#pragma once

#include "economy/ports/AudioPort.h"
#include "economy/ports/HostPorts.h"
#include "economy/ports/ServerPorts.h"
#include "economy/ports/ViewPorts.h"

#include <memory>

namespace economy {

struct Ports {
    std::unique_ptr<CreditSender> credits;
    std::unique_ptr<RecordUploader> uploader;
    std::unique_ptr<ServerTimeSource> serverTime;
    std::unique_ptr<MoneyConfigSource> moneyConfig;
    std::unique_ptr<RequestLayer> requests;
    std::unique_ptr<AdvertSink> adverts;
    std::unique_ptr<ViewOpener> views;
    std::unique_ptr<AudioPlayer> audio;

    static Ports& Instance();
    // Drops every link (tests).
    static void Reset();

    // The plugged link or its local stand-in.
    ViewOpener& Views();
    AudioPlayer& Audio();
    AdvertSink& Adverts();
};

} // namespace economy
