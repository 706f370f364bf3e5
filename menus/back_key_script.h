#pragma once
// The script command "back": presses the back key (Escape) for one frame.
namespace darts {

// Adds the command to the script player; safe to call more than once.
void RegisterBackKeyScript();

}  // namespace darts
