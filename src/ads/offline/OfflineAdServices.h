#pragma once

#include "ads/AdServices.h"

// This game's offline services: the ad network plays on the context's overlay, waits run on its
// host, the event log goes under its data folder (none when empty) and the remote server file is
// read from the content folder.
AdServices MakeOfflineAdServices(const AdServicesContext& context);
