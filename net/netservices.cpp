/*
 * Passes both servers' start functions to the engine, command server first.
 */
#include "net/netservices.h"

#include "engine/enginemodules.h"
#include "net/ftpservice.h"
#include "net/zorvtelnet.h"

void registerNetServices() { setRemoteServers(ZorvTelnetService::startServer, FtpService::startServer); }
