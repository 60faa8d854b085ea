#pragma once
// The card duel's content: the scene "Mode6_CardGame" (a wooden floor, the two big folded
// cards with their states, the floor trigger, the opponent, the viewpoints, the HUD and the
// match simulator) and the player template "Prefab/Character/Mode6CardGame/CardGamePlayer".
void RegisterCardGameContent();
