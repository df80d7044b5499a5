// Hands the command server and the FTP server to the engine's base module,
// which the "net" command asks to start them. Idempotent.
#pragma once

void registerNetServices();
