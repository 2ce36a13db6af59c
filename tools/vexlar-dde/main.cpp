// vexlar-dde: drives a running Vexlar Charts through its service on the session bus.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dde.h"

namespace {

// The defaults and exit codes quoted here are set elsewhere: service "Vexlar" and format "TEXT" at
// the top of main, 0 to 4 in Finish and 64 in Usage. A change there needs the same change in this
// text.
const char kUsage[] =
    "Usage: vexlar-dde [--service NAME] [--format TEXT|CSV] [--raw] COMMAND ARGS...\n"
    "\n"
    "Drives a running Vexlar Charts through its service on the session bus.\n"
    "\n"
    "Commands:\n"
    "  execute TOPIC TEXT        run the command text, e.g. \"[OPEN(CSV,/data,IBM.CSV)]\"\n"
    "  request TOPIC ITEM        print the item's data, e.g. request System Topics\n"
    "  poke TOPIC ITEM DATA      send data to an item, e.g. poke IBM.CSV NewData \"1/15/98,34,35,33,34\"\n"
    "  topics [TOPIC]            list the service/topic pairs on offer (all, or those of TOPIC)\n"
    "  connect TOPIC             check that the topic is offered\n"
    "\n"
    "Options:\n"
    "  --service NAME   the service (default \"Vexlar\"); for topics an empty name asks every service\n"
    "  --format F       data format of request and poke: TEXT (default) or CSV\n"
    "  --raw            print request data exactly as received, terminating zero included\n"
    "  --help           show this text\n"
    "\n"
    "Exit status: 0 acknowledged or answered, 1 not processed, 2 busy, 3 topic refused,\n"
    "4 no such service or no session bus, 64 wrong usage.\n";

// Returns 64 as well as printing, so main can leave with "return Usage(...)". Both lines go to
// stderr, which keeps stdout for answers; a null problem prints the hint alone.
int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "vexlar-dde: %s\n", problem);
    std::fputs("Try 'vexlar-dde --help'.\n", stderr);
    return 64;
}

// Turns a client result into the exit status. NACK and BUSY are printed to stdout like the ACK
// that main prints, while a refused topic or an unreachable service is reported on stderr. Ok
// prints nothing here because each command has already printed its own answer.
int Finish(const DdeClientResult& r, const std::string& topic) {
    switch (r.status) {
    case DdeClientStatus::Ok: return 0;
    case DdeClientStatus::NotProcessed: std::puts("NACK"); return 1;
    case DdeClientStatus::Busy: std::puts("BUSY"); return 2;
    case DdeClientStatus::Refused:
        std::fprintf(stderr, "vexlar-dde: topic '%s' refused\n", topic.c_str());
        return 3;
    case DdeClientStatus::NoService:
    case DdeClientStatus::NoBus:
        std::fprintf(stderr, "vexlar-dde: service not reachable (%s)\n", r.error.c_str());
        return 4;
    }
    // A status without a case above counts as not processed.
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string service = "Vexlar";
    std::string format = "TEXT";
    bool raw = false;
    std::vector<std::string> args;
    // Options may stand before, between or after the command's words, and a repeated option takes
    // its last value. Arguments are handled strictly left to right, so an unknown option ahead of
    // --help ends with 64 and shows no help.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--raw") {
            raw = true;
        } else if (a == "--service" || a == "--format") {
            // The next argument is taken as the value whatever it looks like: "--service --raw"
            // names a service "--raw" and leaves raw off. An empty value is accepted too, which
            // topics relies on to ask every service.
            if (i + 1 >= argc) return Usage(("missing value after " + a).c_str());
            (a == "--service" ? service : format) = argv[++i];
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            return Usage(("unknown option " + a).c_str());
        } else {
            // Anything else is positional, including a lone "--" and words with a single dash, so
            // "-5" can be sent as poke data.
            args.push_back(a);
        }
    }
    if (args.empty()) return Usage("no command given");
    const std::string& cmd = args[0];
    // The command itself is args[0], hence the extra one: need(2) holds when args has three
    // entries.
    auto need = [&](size_t n) { return args.size() == n + 1; };

    if (cmd == "execute") {
        if (!need(2)) return Usage("execute needs TOPIC and TEXT");
        DdeClientResult r = DdeClientExecute(service, args[1], args[2]);
        if (r.status == DdeClientStatus::Ok) std::puts("ACK");
        return Finish(r, args[1]);
    }
    if (cmd == "request") {
        if (!need(2)) return Usage("request needs TOPIC and ITEM");
        DdeClientResult r = DdeClientRequest(service, args[1], args[2], format);
        if (r.status == DdeClientStatus::Ok) {
            if (raw) {
                // Written by length, so zeros inside the data survive and no line end is added.
                std::fwrite(r.data.data(), 1, r.data.size(), stdout);
            } else {
                // Text up to the terminating zero.
                std::string text(r.data.c_str());
                // Data of "34.5" plus a zero byte and anything behind it prints as "34.5" and a
                // line end.
                std::printf("%s\n", text.c_str());
            }
        }
        return Finish(r, args[1]);
    }
    if (cmd == "poke") {
        if (!need(3)) return Usage("poke needs TOPIC, ITEM and DATA");
        DdeClientResult r = DdeClientPoke(service, args[1], args[2], format, args[3]);
        if (r.status == DdeClientStatus::Ok) std::puts("ACK");
        return Finish(r, args[1]);
    }
    if (cmd == "topics") {
        if (args.size() > 2) return Usage("topics takes at most one TOPIC");
        DdeClientResult r = DdeClientWildConnect(service, args.size() == 2 ? args[1] : "");
        // The pairs are printed before the status is looked at; an Ok result without pairs prints
        // nothing and exits with 0.
        for (const DdeTopicPair& p : r.pairs) std::printf("%s\t%s\n", p.service.c_str(), p.topic.c_str());
        return Finish(r, "");
    }
    if (cmd == "connect") {
        if (!need(1)) return Usage("connect needs TOPIC");
        DdeClientResult r = DdeClientConnect(service, args[1]);
        if (r.status == DdeClientStatus::Ok) std::puts("ACK");
        return Finish(r, args[1]);
    }
    return Usage(("unknown command " + cmd).c_str());
}
