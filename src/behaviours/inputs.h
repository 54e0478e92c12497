#pragma once
// Inputs: turns the keyboard axes (or, on a phone, the tilt of the device), and the Q, E and space
// keys, into the drive inputs of one CarController. The controller calls Main once per physics step.

class CarController;

class Inputs {
public:
    float xAxis = 0;      ///< steering in [-1, 1], negative to the left
    float yAxis = 0;      ///< throttle in [-1, 1], negative for reverse
    float direction = 0;  ///< the sign of yAxis: 1, -1 or 0

    /// Where the raw values come from: the accelerometer (a phone: x and y of the device's
    /// acceleration in g, as reported) or the "Horizontal" and "Vertical" axes (everywhere else).
    /// True on Android builds.
    static bool readsAccelerometer;

    /// Reads the raw input, writes xAxis, yAxis, direction, and the controller's awd, abs (inverted
    /// every step Q or E is held) and brake / brakeTorque (on exactly while space is held).
    void Main(CarController& controller);
};
