#pragma once
// The candy mode's content: its scene "Mode1_CandyChllenge" (four covered candies on tables,
// the camera poses, the stage with the needle, the gauge, the HUD and the match simulator)
// and its templates (the thirteen candies, path nodes, strokes, cloth pictures, table
// materials). The HUD's own content (RegisterHudContent) must be registered on the same engine.
void RegisterCandyContent();
