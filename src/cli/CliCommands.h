#pragma once

#include "CliCommand.h"

#include <vector>

namespace ostrapel {

// Every command of ostrapel-cli, in the order the help lists them.
const std::vector<CliCommand>& cliCommands();
// The command of that name, or nullptr.
const CliCommand* findCliCommand(const QString& name);

// The usage lines and the help, both made from the table.
QString cliUsage();
QString cliHelp();
QString cliVersion();

} // namespace ostrapel
