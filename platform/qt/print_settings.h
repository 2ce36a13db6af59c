// Internal: the printer settings record, shared by the print jobs and the print dialogs.
#pragma once
#include <QtPrintSupport/QPrinter>
#include <memory>
#include <string>

struct PrinterSettings {
    std::unique_ptr<QPrinter> printer;
    std::string pdfPath;  // set while printing to a PDF file
};
