#pragma once
// The developer aids a scene carries when the run is started with --debug (players never see
// them): the debug console (F1 or a three-finger tap opens it), the log recorders GameLog and
// OutLog, and the developer commands, which automation scripts reach too. Every scene that
// wants the console calls AddDebugConsole in its builder; the console then survives scene loads,
// so a later scene's call finds it and adds nothing, and the log stays whole for the run.
#include "game/diagnostics/gm_instruction.h"

namespace plat {
class Scene;
class GameObject;
}  // namespace plat

namespace tangent {

class Debugger;

// Adds the console to the scene if the run has --debug and no console yet; returns the
// console's object, or null when the console is off.
plat::GameObject* AddDebugConsole(plat::Scene& scene);
// The run's console, or null.
Debugger* FindDebugConsole();

// This run's developer commands. Subsystems fill in their entries of hooks when they start and
// empty them when they go; the table exists whether or not the console is on.
GameGMInstruction& GMCommands();

}  // namespace tangent
