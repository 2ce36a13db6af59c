// Internal: for code of the platform layer that runs a toolkit modal loop of its
// own (QDialog::exec, QMessageBox::exec). While a hold lives, posted messages wait,
// in order, until it ends, as they do behind RunModalLoop.
#pragma once
#include "platform/types.h"

void PushModal(Window* modal);  // nullptr: hold every posted message
void PopModal();

class ModalHold {
public:
    explicit ModalHold(WindowHandle modal = nullptr) { PushModal(modal); }
    ~ModalHold() { PopModal(); }
    ModalHold(const ModalHold&) = delete;
    ModalHold& operator=(const ModalHold&) = delete;
};
