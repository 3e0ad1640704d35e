#pragma once

namespace engine {

// The float trigonometry that moves the game (sinf, cosf, sincosf, acosf, asinf, atan2f) is the
// engine's own, for the whole program: Bullet's libraries, glm and engine code all call
// these. The platform's maths libraries round some of their float results differently (glibc
// natively, musl in the browser), and one such bit in a spinning body's orientation or in a
// slerped aim moves a ride's end by a frame; from there the same seed plays another game.
//
// Each is evaluated in double by the platform's library and rounded once to float. Two
// libraries' double results lie within an ulp of each other, so their floats part only when a
// float rounding boundary falls between them, about once in 2^28 calls. The cost is a double
// evaluation, a few ns more a call. powf needs no such care here: the two libraries share its
// algorithm, and the same seeds play the same without it.
//
// Natively the executable's definitions take the place of the maths library's in every module,
// Bullet's shared libraries included; in the browser they are linked ahead of the C library's.
// Install() does nothing at run time: the physics calls it before its first Bullet object, which
// keeps this file in every program that links the engine.
class FloatMaths {
public:
    static void Install();
};

}  // namespace engine
