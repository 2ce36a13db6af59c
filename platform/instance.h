// The single-instance check on the session bus. The first start of the program
// owns the name; a later start asks that one to come forward and exits.
#pragma once
#include <string>
#include <vector>

enum class InstanceCheck {
    First,       // this process is the running instance now
    HandedOver,  // another instance runs and was asked to come forward: exit
    NoBus,       // no session bus: run as the only instance, nothing is checked
};

// Called on the user-interface thread when a later start asks this instance to come forward.
using InstanceActivateCallback = void (*)(void* context);

// Called on the user-interface thread, once the later start has had its answer,
// with the files it was given: absolute paths, in their order.
using InstanceOpenFilesCallback = void (*)(const std::vector<std::string>& paths, void* context);

// Claims the instance name `name` (the frame's class name, "VexlarApp"), or hands
// over to the instance that holds it: `files` (made absolute against the working
// directory) go to that instance's `openFiles`, then it is asked to come forward.
InstanceCheck ClaimSingleInstance(const char* name, InstanceActivateCallback activate, void* context,
                                  const std::vector<std::string>& files = {},
                                  InstanceOpenFilesCallback openFiles = nullptr);

// Gives the name up (at the end of the program). Does nothing when none is held.
void ReleaseSingleInstance();
