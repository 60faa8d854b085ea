#pragma once
// The marble wall's content: the scene "Mode7_MarbleWall" (a sand lane ending at a brick
// wall, the enemy who throws first, the best-line marker with its two colours, the camera's
// viewpoints, the HUD and the match simulator).

// The wall's face: marbles lying closer to it have gone farther.
inline constexpr float kMarbleWallFaceX = 7.0f;

void RegisterMarbleWallContent();
