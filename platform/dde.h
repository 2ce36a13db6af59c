// The program-to-program service on the D-Bus session bus: a server that hands
// every transaction to one callback on the user-interface thread, and the client
// calls that the command-line tool (and tests) use to drive it.
//
// A service "Vexlar" is reached on the bus as the name "org.vexlar.Vexlar", object
// "/org/vexlar/Dde", interface "org.vexlar.Dde". Topic and item names are passed
// through as given; matching them (case, which topics exist) is the callback's job.
// Transaction data are bytes, kept exactly (a request reply carries its own
// terminating zero when the server sends one).
#pragma once
#include <string>
#include <vector>

// Data formats. Only these two have numbers; any other name arrives as DdeFormatOther.
enum DdeFormat : int { DdeFormatOther = -1, DdeFormatText = 0, DdeFormatCsv = 1 };

// Returns the format number of a format name ("TEXT" or "CSV", any case).
DdeFormat DdeFormatFromName(const std::string& name);

enum class DdeTransactionType {
    Connect,         // may the client talk about `topic`? answer with `accepted`
    ConnectConfirm,  // a connection was accepted
    Disconnect,      // a connection ended
    WildConnect,     // which service/topic pairs are there? `service` and `topic` may be empty
    Request,         // data of `item` in `format`
    Poke,            // `data` for `item` in `format`
    Execute,         // run the command text in `data`
};

struct DdeTransaction {
    DdeTransactionType type = DdeTransactionType::Connect;
    DdeFormat format = DdeFormatOther;  // Request and Poke
    std::string formatName;             // the name the client gave (Request and Poke)
    std::string service;                // WildConnect only
    std::string topic;
    std::string item;                   // Request and Poke
    std::string data;                   // Poke and Execute
};

// The answer to a poke or an execute.
enum class DdeAnswer { NotProcessed, Acknowledged, Busy };

struct DdeTopicPair {
    std::string service, topic;
};

struct DdeReply {
    bool accepted = false;                // Connect: accepted. Request: `data` is the answer
    DdeAnswer answer = DdeAnswer::NotProcessed;  // Poke, Execute
    std::string data;                     // Request
    std::vector<DdeTopicPair> pairs;      // WildConnect (an empty list refuses it)
};

// Called on the user-interface thread, also while a modal dialog or a print job
// pumps messages. The reply starts as "refused / not processed / no data".
using DdeCallback = void (*)(const DdeTransaction& transaction, DdeReply& reply, void* context);

struct DdeService;  // a registered service (opaque)

enum class DdeStartError { None, NoBus, NameTaken };

// Connects to the session bus and registers the service name. Returns nullptr
// (with the reason in *error when given) when there is no session bus or another
// program owns the name; the program then runs without the service.
DdeService* StartDdeService(const char* service, DdeCallback callback, void* context,
                            DdeStartError* error = nullptr);

// Unregisters the name and frees the service. Accepts nullptr.
void StopDdeService(DdeService* service);

// ---- Client side ---------------------------------------------------------------

enum class DdeClientStatus {
    Ok,            // request answered / poke or execute acknowledged / connect accepted
    Busy,          // poke or execute answered busy
    NotProcessed,  // poke or execute not processed, or a request not handled
    Refused,       // the connection to the topic was refused
    NoService,     // nobody offers the service
    NoBus,         // no session bus
};

struct DdeClientResult {
    DdeClientStatus status = DdeClientStatus::NoBus;
    std::string data;                  // Request
    std::vector<DdeTopicPair> pairs;   // WildConnect
    std::string error;                 // a readable reason for NoService / NoBus
};

// Each of these connects to `topic`, runs one transaction and disconnects. They
// block until the server answers (they are for tools and tests, not for the
// program's user-interface thread while it serves the same name).
DdeClientResult DdeClientConnect(const std::string& service, const std::string& topic);
DdeClientResult DdeClientExecute(const std::string& service, const std::string& topic,
                                 const std::string& command);
DdeClientResult DdeClientRequest(const std::string& service, const std::string& topic,
                                 const std::string& item, const std::string& format);
DdeClientResult DdeClientPoke(const std::string& service, const std::string& topic,
                              const std::string& item, const std::string& format,
                              const std::string& data);
// The service/topic pairs on offer; empty `service` or `topic` match any.
DdeClientResult DdeClientWildConnect(const std::string& service, const std::string& topic);

// The bus name of a service ("Vexlar" -> "org.vexlar.Vexlar").
std::string DdeBusName(const std::string& service);
