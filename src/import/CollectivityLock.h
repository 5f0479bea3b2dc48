#pragma once

#include <QString>
#include <functional>

namespace ostrapel {

class Connection;

// PostgreSQL: holds one collectivity for the rest of the transaction, so two
// workstations cannot both pass the check for one statement, and each one's
// clean-up sees the other's persons. SQLite's BEGIN IMMEDIATE already lets one
// writer in, so there it does nothing.
class CollectivityLock {
public:
    // The key as the statement has it; texts that are numbers lock as numbers.
    // `stopPoint` runs between tries and may throw to end the wait.
    static void hold(Connection& connection, const QString& number, const QString& sequence,
                     const std::function<void()>& stopPoint);
};

} // namespace ostrapel
