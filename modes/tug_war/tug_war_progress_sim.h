#pragma once
// The tug of war's progress simulation, as its row starts it.
class FakePlayerManager;

void RunTugWarProgressSimulation(FakePlayerManager& simulator, float roundTimeCount);
