// project1: the program entry. Module initialisation puts the arithmetic
// environment in force and creates the application object; the entry then
// names the application, connects it, creates the main window and runs.
#include <string>

#include "app/application.h"
#include "layout/control_table.h"
#include "numbers/numbers.h"
#include "window/lotsplit.h"

namespace {

// Start-up before the entry's first statement and the exit sequence after
// its last, in reverse order: arithmetic first, then the application object.
struct ModuleInitialisation {
    ModuleInitialisation(int& argc, char** argv)
        : arithmetic((numbers::SetArithmeticEnvironment(), 0)), application(argc, argv) {}
    int arithmetic;
    TApplication application;
};

}  // namespace

int main(int argc, char* argv[]) {
    ModuleInitialisation modules(argc, argv);

    Application->Title = std::string(layout::kTitle);
    Application->DesktopFileName = LOTSPLIT_APP_ID;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
