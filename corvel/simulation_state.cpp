/*
 * Holds the one global simulation record; resetting assigns a fresh default.
 */
#include "corvel/simulation_state.h"

namespace corvel {

SimulationState simulation;

void resetSimulation() { simulation = SimulationState{}; }

}  // namespace corvel
