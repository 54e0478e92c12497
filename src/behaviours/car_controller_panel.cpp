// The developer panel of CarController: per-axle boxes with wheel speed, torque and brake bars,
// switches for the driven axles, AWD and ABS, the gear, speed and rpm, and a legend.

#include <charconv>
#include <cmath>
#include <string>

#include "behaviours/car_controller.h"
#include "platform/core/world.h"
#include "platform/vehicles/player_vehicle.h"

namespace {

// Gives the fewest digits that read back as the same float, so 0.1f prints as "0.1". to_chars
// writes no terminating zero, hence the string is built up to r.ptr.
std::string shortest(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

const hr::Color kPanel{0, 0, 0, 0.5f};
const hr::Color kGreen{0, 1, 0, 1};
const hr::Color kRed{1, 0, 0, 1};
const hr::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

void CarController::GUIDrawRect(hr::Gui& gui, hr::Rect rect, hr::Color color) {
    if (!_staticRectTexture) _staticRectTexture = std::make_shared<hr::Texture>(1, 1);
    if (!_staticRectStyle) _staticRectStyle = std::make_shared<hr::GuiStyle>();
    _staticRectTexture->setPixel(0, 0, color);
    _staticRectTexture->apply();
    gui.box(rect, color);
}

// Drawing and click handling happen in the same pass. The switches change the fields that the
// drive model reads at its next physics step, and the bars show what the last step left behind.
void CarController::onGui(hr::Gui& gui) {
    // A vehicle of the vehicle package shows the panel only while its debug switch is on.
    if (gameObject().getComponent<hr::PlayerVehicle>() && !hr::PlayerVehicle::devPanelShown()) return;
    for (size_t k = 0; k < axleInfos.size(); ++k) {
        AxleInfo& axle = axleInfos[k];
        // Anchor of this axle's block, 220 pixels apart: the first block spans y 40 to 250 and the
        // second starts at 260.
        const float b = 230.0f + 220.0f * float(k);
        GUIDrawRect(gui, {10, b - 190, 200, 140}, kPanel);
        GUIDrawRect(gui, {10, b - 190, 200, 20}, kPanel);
        gui.label({90, b - 188, 100, 18}, "AXLE " + std::to_string(k + 1), whiteText);

        // 1000 rpm fills the 100 pixels up to the box's right edge, so 500 rpm draws 50. The
        // torque bar below reaches the same length at 7000 N·m.
        GUIDrawRect(gui, {110, b - 80, axle.axleRpm / 1000 * 100, 5}, kGreen);
        GUIDrawRect(gui, {110, b - 70, axle.torque / 7000 * 100, 5}, kRed);
        GUIDrawRect(gui, {110, b - 82, 1, 24}, hr::Color::white());

        // The check uses the count from the last recount, and countPoweredAxles() refreshes it at
        // the next physics step.
        if (gui.button({25, b - 150, 15, 15}, content)) {
            // The last driven axle stays driven.
            if (!(axle.motor && motorAxleCount < 2)) axle.motor = !axle.motor;
        }
        gui.label({45, b - 150, 15, 15}, "Powered", whiteText);
        // Drawn after the button, so it covers it and already shows the state a click has just
        // set.
        GUIDrawRect(gui, {25, b - 150, 15, 15}, axle.motor ? kGreen : hr::Color::black());

        GUIDrawRect(gui, {10, b - 40, 90, 60}, axle.leftWheel.slip ? hr::Color(0.5f, 0, 0, 0.5f) : kPanel);
        GUIDrawRect(gui, {120, b - 40, 90, 60}, axle.rightWheel.slip ? hr::Color(0.5f, 0, 0, 0.5f) : kPanel);
        gui.label({15, b - 37, 50, 20}, "L", whiteText);
        gui.label({125, b - 37, 90, 60}, "R", whiteText);

        const WheelInfo* wheels[2] = {&axle.leftWheel, &axle.rightWheel};
        // The x of each wheel's zero line, the middle of its 90 pixel box: 10 + 45 and 120 + 45.
        const float xs[2] = {55, 165};
        for (int side = 0; side < 2; ++side) {
            const hr::WheelCollider* w = wheels[side]->collider.get();
            // Read from the collider, so the bars show the torque actually applied, after any slip
            // override. A missing collider draws empty bars.
            float rpm = w ? w->rpm() : 0, motor = w ? w->motorTorque : 0, brakeT = w ? w->brakeTorque : 0;
            GUIDrawRect(gui, {xs[side], b - 20, rpm / 500 * 50, 5}, kGreen);
            GUIDrawRect(gui, {xs[side], b - 10, motor / 4000 * 50, 5}, kRed);
            // 8000 N·m makes 50 pixels, so the 7500 that a default full brake puts on one wheel
            // draws about 47.
            GUIDrawRect(gui, {xs[side], b, brakeT / 8000 * 50, 5}, kYellow);
        }
        GUIDrawRect(gui, {55, b - 22, 1, 34}, hr::Color::white());
        GUIDrawRect(gui, {165, b - 22, 1, 34}, hr::Color::white());
    }

    if (gui.button({15, 20, 15, 15}, content)) awd = !awd;
    gui.label({35, 20, 50, 20}, "AWD", whiteText);
    GUIDrawRect(gui, {15, 20, 15, 15}, awd ? kGreen : hr::Color::black());
    if (gui.button({90, 20, 15, 15}, content)) abs = !abs;
    gui.label({110, 20, 50, 20}, "ABS", whiteText);
    GUIDrawRect(gui, {90, 20, 15, 15}, abs ? kGreen : hr::Color::black());

    const float W = float(world().screenWidth()), H = float(world().screenHeight());
    const int gear = transmission.gear;
    // Gear numbers are offset by two special positions: 0 shows "R", 1 shows "N", and 2 shows "1".
    std::string gearText = gear == 0 ? "R" : (gear == 1 ? "N" : std::to_string(gear - 1));
    // One style serves all three read-outs, so size and weight are set before each use: large and
    // bold for the gear, then back to small for speed and rpm.
    blackText.fontSize = 35;
    blackText.bold = true;
    gui.label({W - 100, H - 100, 60, 50}, gearText, blackText);
    blackText.fontSize = 20;
    blackText.bold = false;
    // Whole km/h, halves to even (the current rounding mode).
    long kmh = std::lrint(speed * 3.6f);
    gui.label({W - 200, H - 50, 60, 50}, "SPEED:\t" + std::to_string(kmh) + "km/h", blackText);
    gui.label({W - 200, H - 20, 60, 50}, "RPM:\t" + shortest(engine.currentRpm), blackText);

    // Each entry carries its own y, and the jump from 65 to 100 separates the controls from the
    // colour key.
    const struct {
        float y;
        const char* text;
    } legend[] = {{20, "CONTROLS"},
                  {35, "Drive - arrows/WASD"},
                  {50, "Brake - space/reverse"},
                  {65, "Camera - LMB"},
                  {100, "COLORS"},
                  {115, "Green - wheel RPM"},
                  {130, "Red - torque"},
                  {145, "Yellow - brake torque"},
                  {160, "Red background - wheel slip"}};
    for (const auto& line : legend) gui.label({W - 150, line.y, 190, 20}, line.text, whiteText);
}
