// Internal: what the printing system (CUPS) says of a document the program has just
// sent to one of its queues.
#pragma once
#include <ctime>
#include <string>

struct CupsJobOutcome {
    enum Kind { Accepted, Held, Refused } kind = Accepted;
    std::string reason;  // the queue's (or the job's) reason when held or refused
};

// Looks for the newest job of this user titled `title` on `queue`, created at
// `since` or later: none means the queue refused it; a held job, or a job on a
// stopped queue, is held. The reason is the queue's state message, else its state
// reasons, else the printing system's last error.
CupsJobOutcome AskCupsAboutJob(const std::string& queue, const std::string& title, std::time_t since);
