#include "simulation_state.h"

SimulationState simulation;

void resetSimulation() { simulation = SimulationState{}; }
