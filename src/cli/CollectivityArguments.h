#pragma once

#include "CliPrompts.h"

#include "core/Connection.h"

#include <QStringList>
#include <optional>

namespace ostrapel {

// A command about one collectivity, parsed, and refused with the message when its
// arguments are wrong or the database does not hold the collectivity.
template <class Command>
std::optional<Command> parsedForCollectivity(Connection& connection, CliPrompts& prompts,
                                             const QStringList& args) {
    QString error;
    std::optional<Command> command = Command::parse(args, &error);
    if (!command) {
        prompts.error(error);
        return std::nullopt;
    }
    if (const QString unknown = command->unknownCollectivity(connection); !unknown.isEmpty()) {
        prompts.error(unknown);
        return std::nullopt;
    }
    return command;
}

} // namespace ostrapel
