/*
 * Passes the Telnet and FTP start functions to `setRemoteServers`, in that order.
 */
#include "gui/net/netservices.h"

#include "engine/enginemodules.h"
#include "gui/net/ftpservice.h"
#include "gui/net/zorvtelnet.h"

void registerNetServices() { setRemoteServers(ZorvTelnetService::startServer, FtpService::startServer); }
