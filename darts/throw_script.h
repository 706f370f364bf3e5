#pragma once
// Script commands that throw through the real input path: "throw NAME" aims at an aim point
// of "TargetList" and flicks, "flick DX DY" presses on the dart and flicks by that much.
namespace darts {

// Adds the two commands to the script player; safe to call more than once.
void RegisterThrowScript();

}  // namespace darts
