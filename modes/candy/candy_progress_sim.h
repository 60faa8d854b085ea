#pragma once
// The candy's progress simulation, as its row starts it.
class FakePlayerManager;

void RunCandyProgressSimulation(FakePlayerManager& simulator, float roundTimeCount);
