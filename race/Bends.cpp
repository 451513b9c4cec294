#include "window/Form1.h"

#include "platform/Numeric.h"

using platform::Int;

// Every hundredth tick: one of five bends, equally likely. Only the two full
// bends show on the road and push the car outwards; the gentle ones still
// turn the enemy car through curve.
void Form1::corner()
{
    curve = Int(Rnd() * 5) - 2;
    cornertime = 0;
    if (curve == -2) {
        setPicture(con[3].Picture());
        drift = -97;
    } else if (curve == 2) {
        setPicture(con[2].Picture());
        drift = 97;
    } else {
        setPicture(con[1].Picture());
        drift = 0;
    }
}
