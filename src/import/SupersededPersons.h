#pragma once

#include "core/CollectivityKey.h"

#include <functional>

namespace ostrapel {

class Connection;
class ImportView;

// Removes the person rows that a newer month of the same person and insurance
// group supersedes. Which collectivities still wait for that is kept in the
// database, written in the transaction of the statement's own rows: a run
// killed between its files leaves them marked, and the next run, or the next
// start, finishes them.
class SupersededPersons {
public:
    using StopPoint = std::function<void()>;

    // `stopPoint` runs every 25 persons and may throw to end the work.
    SupersededPersons(Connection& connection, ImportView& view, StopPoint stopPoint = {});

    // Inside the transaction that writes a statement of the collectivity.
    void markPending(CollectivityKey key);
    // Inside the caller's transaction: the collectivity's superseded persons
    // and its mark go together.
    void purge(CollectivityKey key);
    // Every marked collectivity, each in a transaction of its own under its
    // lock. A database error leaves that one marked for the next time; a stop
    // (from `stopPoint`) ends the work.
    void purgePending();
    // At a program's start, before anything is shown: purgePending without
    // progress, and without failing the start where the database cannot be
    // written (it then stays as it was until a run can).
    static void finishAtStart(Connection& connection);

private:
    Connection& connection_;
    ImportView& view_;
    StopPoint stopPoint_;
};

} // namespace ostrapel
