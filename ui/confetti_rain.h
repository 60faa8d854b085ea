#pragma once
// Screen-space confetti for the win screen: coloured paper pieces that fall, sway and spin
// over the widget's rectangle for a few seconds each time the widget is shown. It draws from
// its own generator, so it never shifts the game's random sequence.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"

class ConfettiRain : public ko::Component {
public:
    int pieceCount = 90;
    float seconds = 4.0f;  // how long a piece falls before it is gone
    std::vector<ko::Color> colors{ko::Color::Hex(0xFF4D6D), ko::Color::Hex(0xFFD23F),
                                  ko::Color::Hex(0x3BCEAC), ko::Color::Hex(0x4D96FF),
                                  ko::Color::Hex(0xB15EFF)};

    int livePieces() const;

    void OnEnable() override;
    void Update() override;

private:
    struct Piece {
        ko::Ref<ko::Image> image;
        ko::Vector2 velocity;
        float spin = 0;
        float sway = 0;
        float age = 0;
    };
    void Spawn();

    std::vector<Piece> pieces_;
    ko::SeededRandom random_;
};
