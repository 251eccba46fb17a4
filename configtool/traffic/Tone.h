#pragma once
// A tone of the given pitch and length (the system beeper of old). The program plays it through
// the sound output; where there is none, nothing is heard and nothing fails.

class TonePlayer {
public:
    virtual ~TonePlayer() = default;
    virtual void play(int hz, int ms) = 0;
};
