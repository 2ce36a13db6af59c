/*
 * Asks CUPS what became of a document just submitted and turns the answer into a kind and a reason
 * text. The job is looked up first, by title and start time, in the queue's job list; then an IPP
 * request fetches the state of the queue itself. The two are weighed together: a missing, aborted
 * or cancelled job is refused, and a held job or a stopped queue gives held. The call must come
 * right after the submission, because the last CUPS error is read before any new request.
 */
#include "platform/qt/print_cups.h"

#include <cups/cups.h>

#include <vector>

namespace {

struct QueueState {
    int state = 0;  // IPP printer-state: 3 idle, 4 processing, 5 stopped
    bool accepting = true;
    std::string message;  // printer-state-message
    std::string reasons;  // printer-state-reasons other than "none", joined by ", "
};

// When CUPS gives no response the defaults stand: state 0, accepting, no texts, so the queue
// counts as neither stopped nor closed.
QueueState AskQueue(const std::string& queue) {
    QueueState q;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-state-message", "printer-state-reasons",
                                         "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    // cupsDoRequest frees the request, so only the response is deleted here.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response) return q;
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM)) q.state = ippGetInteger(a, 0);
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        q.accepting = ippGetBoolean(a, 0) != 0;
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        if (const char* text = ippGetString(a, 0, nullptr)) q.message = text;
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD))
        for (int i = 0; i < ippGetCount(a); ++i) {
            const char* reason = ippGetString(a, i, nullptr);
            if (!reason || std::string(reason) == "none") continue;
            // "media-low", "none", "toner-low" become "media-low, toner-low".
            q.reasons += (q.reasons.empty() ? "" : ", ") + std::string(reason);
        }
    ippDelete(response);
    return q;
}

}  // namespace

CupsJobOutcome AskCupsAboutJob(const std::string& queue, const std::string& title, std::time_t since) {
    // The submission was the last request: its error, before the questions replace it.
    const std::string submitError = cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE ? cupsLastErrorString() : "";
    cups_job_t* jobs = nullptr;
    // All jobs are listed, not just active ones, so a short job that has already finished is still
    // found.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 1, CUPS_WHICHJOBS_ALL);
    const cups_job_t* job = nullptr;
    for (int i = 0; i < count; ++i)
        if (jobs[i].title && title == jobs[i].title && jobs[i].creation_time >= since - 1 && (!job || jobs[i].id > job->id))
            job = &jobs[i];
    // `job` points into the array freed below, so its state is copied out first.
    const ipp_jstate_t jobState = job ? job->state : IPP_JSTATE_PENDING;
    const bool found = job != nullptr;
    cupsFreeJobs(count, jobs);

    const QueueState q = AskQueue(queue);
    CupsJobOutcome outcome;
    std::string reason = !q.message.empty() ? q.message : q.reasons;
    if (!found || jobState == IPP_JSTATE_ABORTED || jobState == IPP_JSTATE_CANCELED) {
        outcome.kind = CupsJobOutcome::Refused;
        if (reason.empty()) reason = submitError;
        if (reason.empty()) reason = q.accepting ? "the job was not accepted" : "the queue does not accept jobs";
    } else if (jobState == IPP_JSTATE_HELD || q.state == IPP_PSTATE_STOPPED) {
        outcome.kind = CupsJobOutcome::Held;
        // A stopped queue with the message "Paused" gives "the queue is stopped (Paused)".
        if (q.state == IPP_PSTATE_STOPPED) reason = "the queue is stopped" + (reason.empty() ? "" : " (" + reason + ")");
        else if (reason.empty()) reason = "the job is held";
    } else {
        reason.clear();
    }
    outcome.reason = reason;
    return outcome;
}
